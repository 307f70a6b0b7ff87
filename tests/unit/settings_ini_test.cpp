// The text format: what a read finds and what a write changes.
#include <gtest/gtest.h>

#include <string>

#include "state/ini_file.h"

namespace kestova {
namespace {

std::string get(const std::string& text, const char* section, const char* key, size_t room = 63) {
    char buf[64];
    ini::get(text, section, key, "DEF", buf, room + 1);
    return buf;
}

struct ReadCase {
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    size_t room;
    const char* expected;
};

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
};

TEST(IniRead, finds_what_the_profile_read_finds) {
    for (const ReadCase& c : kReads)
        EXPECT_EQ(get(c.text, c.section, c.key, c.room), c.expected) << c.what;
}

struct WriteCase {
    const char* what;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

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
        EXPECT_EQ(get(text, c.section, c.key), c.value) << c.what;
    }
}

}  // namespace
}  // namespace kestova
