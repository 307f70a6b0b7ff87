// The text format: what a read finds and what a write changes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "state/ini_file.h"

namespace kestova {
namespace {

using namespace std::literals;

// room counts characters without the terminating NUL, hence the + 1 in the call. It must not
// exceed 63, or the call would promise more than buf holds.
std::string get(const std::string& text, const char* section, const char* key, size_t room = 63) {
    char buf[64];
    ini::get(text, section, key, "DEF", buf, room + 1);
    return buf;
}

struct ReadCase {
    const char* what;
    // A view carries its own length, so a text can hold NUL bytes. Those cases use the sv suffix,
    // since a plain literal would end at the first NUL.
    std::string_view text;
    const char* section;
    const char* key;
    size_t room;
    const char* expected;
};

// Each row is a whole file, one lookup and its answer. With room 4 the value 12345 comes back as
// 1234, and with room 2 the default DEF comes back as DE. Only the first section of a name counts:
// when it lacks the key, the answer is the default even if a later section of that name has it.
const ReadCase kReads[] = {
    {"plain", "[EPCP]\r\nbatt1=1\r\n", "EPCP", "batt1", 5, "1"},
    {"LF file", "[EPCP]\nbatt1=1\n", "EPCP", "batt1", 5, "1"},
    {"section and key without regard to case", "[epcp]\r\nBATT1=1\r\n", "EPCP", "batt1", 5, "1"},
    {"first matching key wins", "[EPCP]\r\nbatt1=1\r\nBatt1=2\r\n", "EPCP", "batt1", 5, "1"},
    {"blanks around key and value", "[ EPCP ]\r\n  batt1 \t=  7 \r\n", "EPCP", "batt1", 5, "7"},
    {"value cut to the room", "[AIRSPEED]\r\nbug_1=12345\r\n", "AIRSPEED", "bug_1", 4, "1234"},
    {"missing key gives the default", "[EPCP]\r\nbatt2=1\r\n", "EPCP", "batt1", 5, "DEF"},
    {"missing section gives the default", "[FUEL]\r\nbatt1=1\r\n", "EPCP", "batt1", 5, "DEF"},
    {"default is cut too", "", "EPCP", "batt1", 2, "DE"},
    {"key of another section does not count", "[FUEL]\r\nbatt1=4\r\n[EPCP]\r\n", "EPCP", "batt1", 5, "DEF"},
    {"later section of the same name is not read", "[EPCP]\r\nx=1\r\n[FUEL]\r\n[EPCP]\r\nbatt1=2\r\n", "EPCP", "batt1", 5, "DEF"},
    {"bare key reads as absent", "[EPCP]\r\nbatt1\r\n", "EPCP", "batt1", 5, "DEF"},
    {"empty value is empty", "[EPCP]\r\nbatt1=\r\n", "EPCP", "batt1", 5, ""},
    {"quotes taken off", "[EPCP]\r\nbatt1=\" 1 \"\r\n", "EPCP", "batt1", 5, " 1 "},
    {"unmatched quote kept", "[EPCP]\r\nbatt1=\"1\r\n", "EPCP", "batt1", 5, "\"1"},
    {"comment line is not a key", "[EPCP]\r\n;batt1=3\r\nbatt1=4\r\n", "EPCP", "batt1", 5, "4"},
    {"no final newline", "[EPCP]\r\nbatt1=9", "EPCP", "batt1", 5, "9"},
    {"byte-order mark before the first section", "\xEF\xBB\xBF[EPCP]\r\nbatt1=5\r\n", "EPCP", "batt1", 5, "5"},
    {"section with a blank in its name", "[PEDESTAL HANDLES]\r\nfltlock_handle_pos=1\r\n", "PEDESTAL HANDLES", "fltlock_handle_pos", 2, "1"},
    {"a carriage return on its own ends a line", "[EPCP]\rbatt1=6\r\r\nbatt2=1", "EPCP", "batt1", 5, "6"},
    {"equals sign inside the value", "[EPCP]\r\nbatt1=1=2\r\n", "EPCP", "batt1", 5, "1=2"},
    {"a NUL byte ends a line: the section after it counts", "junk\0[EPCP]\r\nbatt1=3\r\n"sv, "EPCP", "batt1", 5, "3"},
    {"a NUL byte ends a line: the key after it counts", "[EPCP]\r\nx=1\0batt1=4\r\n"sv, "EPCP", "batt1", 5, "4"},
    {"a NUL byte ends the value", "[EPCP]\r\nbatt1=5\0junk\r\n"sv, "EPCP", "batt1", 5, "5"},
};

TEST(IniRead, finds_what_the_profile_read_finds) {
    for (const ReadCase& c : kReads) {
        EXPECT_EQ(get(std::string(c.text), c.section, c.key, c.room), c.expected) << c.what;
        // The index a flight reads through answers the same.
        char buf[64];
        // The same table runs against the plain read and the index, so a rule added to one and not
        // the other fails here under the name of its case.
        ini::Index(c.text).get(c.section, c.key, "DEF", buf, c.room + 1);
        EXPECT_EQ(std::string(buf), c.expected) << c.what << " (index)";
        // Kept to the sections a reader asks for, it answers the same for those, and nothing else.
        const char* const asked[] = {"ANOTHER", c.section};
        // ANOTHER occurs in none of the texts. It checks that asking for an absent section does
        // not disturb the one asked for beside it.
        ini::Index(c.text, asked).get(c.section, c.key, "DEF", buf, c.room + 1);
        EXPECT_EQ(std::string(buf), c.expected) << c.what << " (index of the asked sections)";
        const char* const others[] = {"ANOTHER"};
        ini::Index(c.text, others).get(c.section, c.key, "DEF", buf, c.room + 1);
        // A section left out of the index answers as a missing one does, and the default is still
        // cut: with room 2 the expected text is DE.
        EXPECT_EQ(std::string(buf), std::string("DEF").substr(0, c.room)) << c.what << " (index of other sections)";
    }
}

// before and after are complete texts, so any stray change to another line shows up as a
// difference. They are plain C strings and cannot hold a NUL byte.
struct WriteCase {
    const char* what;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// Blanks around a replaced value stay, and new lines take the ending the text already uses, or
// CRLF when the text is empty. A key missing from the first section of its name is added there
// even if a later section of that name has it, which matches where a read looks.
const WriteCase kWrites[] = {
    {"replaces only the value", "; mine\r\n[EPCP]\r\n  batt1 = 1 \r\nbatt2=1\r\n", "EPCP", "batt1", "0",
     "; mine\r\n[EPCP]\r\n  batt1 = 0 \r\nbatt2=1\r\n"},
    {"replaces the first of two keys", "[EPCP]\r\nbatt1=1\r\nBATT1=2\r\n", "epcp", "batt1", "5",
     "[EPCP]\r\nbatt1=5\r\nBATT1=2\r\n"},
    {"adds a key at the end of its section, before the blank lines",
     "[EPCP]\r\nbatt1=1\r\n; note\r\n\r\n[FUEL]\r\nx=1\r\n", "EPCP", "gen1", "1",
     "[EPCP]\r\nbatt1=1\r\n; note\r\ngen1=1\r\n\r\n[FUEL]\r\nx=1\r\n"},
    {"adds a section at the end", "[EPCP]\r\nbatt1=1\r\n", "FUEL", "fuel_xfeed_pos", "1",
     "[EPCP]\r\nbatt1=1\r\n[FUEL]\r\nfuel_xfeed_pos=1\r\n"},
    {"keeps LF endings", "[EPCP]\nbatt1=1\n", "FUEL", "x", "2", "[EPCP]\nbatt1=1\n[FUEL]\nx=2\n"},
    {"ends an unterminated last line first", "[EPCP]\r\nbatt1=1", "EPCP", "gen1", "1",
     "[EPCP]\r\nbatt1=1\r\ngen1=1\r\n"},
    {"keeps CR endings", "[EPCP]\rbatt1=1\r", "EPCP", "gen1", "1", "[EPCP]\rbatt1=1\rgen1=1\r"},
    {"new text uses CRLF", "", "EPCP", "batt1", "1", "[EPCP]\r\nbatt1=1\r\n"},
    {"gives a bare key its value in place", "[EPCP]\r\nbatt1\r\nbatt2=1\r\n", "EPCP", "batt1", "1",
     "[EPCP]\r\nbatt1=1\r\nbatt2=1\r\n"},
    {"fills an empty value", "[EPCP]\r\nbatt1=\r\n", "EPCP", "batt1", "1", "[EPCP]\r\nbatt1=1\r\n"},
    {"leaves a later section of the same name alone", "[EPCP]\r\n[FUEL]\r\n[EPCP]\r\nbatt1=1\r\n", "EPCP", "batt1", "2",
     "[EPCP]\r\nbatt1=2\r\n[FUEL]\r\n[EPCP]\r\nbatt1=1\r\n"},
    {"keeps unknown sections and keys", "[OTHER]\r\nx = y\r\n", "EPCP", "batt1", "1",
     "[OTHER]\r\nx = y\r\n[EPCP]\r\nbatt1=1\r\n"},
};

TEST(IniWrite, changes_one_value_and_keeps_every_other_line) {
    for (const WriteCase& c : kWrites) {
        std::string text = c.before;
        ini::set(text, c.section, c.key, c.value);
        EXPECT_EQ(text, c.after) << c.what;
        // Reading the value back ties the two tables together: a write that landed in a later
        // section of the same name would read as DEF here.
        EXPECT_EQ(get(text, c.section, c.key), c.value) << c.what;
    }
}

// Texts made of the lines a settings file meets, in any order: sections (some twice, in another
// case), keys with and without values, comments, blanks, NUL bytes, a byte-order mark, no final
// newline. One kind of line ending a file, as an editor saves it (a lone CR written in front of
// an LF would make one CRLF of them, whichever way it is written).
std::string random_text(std::mt19937& rng) {
    // The length given with the NUL piece is needed, as the constructor would otherwise stop after
    // "ju". It also takes in the literal's own terminator, so that piece ends in a NUL as well.
    static const std::vector<std::string> kPieces = {
        "[EPCP]", "[epcp]", "[FUEL]", "[ PEDESTAL HANDLES ]", "[OTHER", "batt1=1", "BATT1 = 2", "batt1", "batt2=",
        "gen1=\"3\"", "x = y", ";batt1=9", "", "  ", "\t", std::string("ju\0nk", 6), "fltlock_handle_pos=1"};
    static const std::vector<std::string> kEnds = {"\r\n", "\n", "\r", std::string("\0", 1)};
    std::string text = rng() % 8 == 0 ? "\xEF\xBB\xBF" : "";
    // The modulus 3 leaves out the fourth entry, the NUL, which is mixed in line by line below
    // instead of being the ending of a whole file.
    const std::string& eol = kEnds[rng() % 3];
    int lines = static_cast<int>(rng() % 9);
    for (int i = 0; i < lines; ++i) {
        text += kPieces[rng() % kPieces.size()];
        // Lines in between always get an ending, or two pieces would run together. The last line
        // gets one about two times in three. About one ending in six is a NUL in place of the
        // file's own.
        if (i + 1 < lines || rng() % 3) text += rng() % 6 ? eol : kEnds[3];
    }
    return text;
}

TEST(IniWrite, a_batch_of_writes_gives_what_the_writes_give_one_by_one) {
    // "NEW" and "new " differ only in case and a trailing blank, and random_text has neither. A
    // batch that has to create the section must treat the pair just as single writes do.
    static const char* const kSections[] = {"EPCP", "Fuel", "PEDESTAL HANDLES", "NEW", "new "};
    static const char* const kKeys[] = {"batt1", "Batt2", "gen1", "x", "fltlock_handle_pos", "fresh"};
    // The seed is fixed and the standard defines the mt19937 sequence, so a failing round number
    // points to the same text on each run.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string before = random_text(rng);
        std::vector<ini::Write> writes;
        // Zero to six writes are drawn, and the same key can come up twice. The batch must then
        // let the later value win, as it does one by one.
        for (int n = static_cast<int>(rng() % 7); n > 0; --n)
            writes.push_back({kSections[rng() % std::size(kSections)], kKeys[rng() % std::size(kKeys)],
                              std::to_string(rng() % 100)});
        std::string one_by_one = before, batch = before;
        // set is the reference here, with its own results pinned by the table above. set_all has
        // to match it byte for byte, including the order in which new keys and sections are added.
        for (const ini::Write& w : writes) ini::set(one_by_one, w.section, w.key, w.value);
        ini::set_all(batch, writes);
        ASSERT_EQ(batch, one_by_one) << "round " << round << ", before: [" << before << "]";
    }
}

TEST(IniFile, utf16_converts_both_ways_byte_for_byte) {
    const std::string utf8 = "; \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\xA9\r\n[EPCP]\r\nbatt1=1\r\n";
    for (bool big : {false, true}) {
        const std::string wide = ini::to_utf16(utf8, big);
        // The count is 10 units for the comment text, with two of them for the last character, 2
        // for its line ending, 8 for the section line and 9 for the key line. That makes 29 units
        // of two bytes.
        EXPECT_EQ(wide.size(), 2 * 29u);  // the plane above the first takes a surrogate pair
        EXPECT_EQ(ini::from_utf16(wide, big), utf8);
        // A damaged file's lone surrogate comes back as it was.
        const std::string lone = big ? std::string("\xD8\x01\x00\x41", 4) : std::string("\x01\xD8\x41\x00", 4);
        EXPECT_EQ(ini::to_utf16(ini::from_utf16(lone, big), big), lone);
    }
}

}  // namespace
}  // namespace kestova
