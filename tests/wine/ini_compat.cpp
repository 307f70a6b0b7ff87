// Our settings reader and writer against the Windows profile functions, on a corpus of awkward
// settings files. Run under Wine (./kestova test). For every file, every query must read the same
// with both readers, and every write made by one must read back the same with the other.
// Prints each disagreement; exits 1 when there is one that is not listed as a known difference.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "state/ini_file.h"

namespace {

using namespace std::literals;
using kestova::ini::Encoding;

struct Case {
    const char* name;
    std::string_view text;  // as our reader sees it; the file holds it in `encoding`
    Encoding encoding = Encoding::Bytes;
};

// Files a user, an editor or an older version of the module may leave behind.
const Case kCorpus[] = {
    {"plain_crlf", "[EPCP]\r\nbatt_switch=1\r\nbatt1=0\r\n[AIRSPEED]\r\nbug_1=200\r\n"},
    {"plain_lf", "[EPCP]\nbatt_switch=1\nbatt1=0\n[AIRSPEED]\nbug_1=200\n"},
    {"no_final_newline", "[EPCP]\r\nbatt_switch=1\r\nbatt1=0"},
    {"comments_and_blanks",
     "; written by hand\r\n\r\n[EPCP]\r\n; battery\r\nbatt_switch=1\r\n\r\n# not a comment in INI\r\n"
     "batt1=0\r\n\r\n[AIRSPEED]\r\nbug_1=200\r\n"},
    {"blanks_around", "[ EPCP ]\r\n  batt_switch  =  1  \r\n\tbatt1\t=\t0\t\r\n[AIRSPEED]\r\nbug_1 =200\r\n"},
    {"duplicate_keys", "[EPCP]\r\nbatt_switch=1\r\nbatt_switch=0\r\nbatt1=5\r\nBATT1=6\r\n"},
    {"section_twice", "[EPCP]\r\nbatt_switch=1\r\n[AIRSPEED]\r\nbug_1=200\r\n[EPCP]\r\nbatt1=0\r\nbatt_switch=7\r\n"},
    {"mixed_case", "[epcp]\r\nBATT_SWITCH=1\r\nBatt1=0\r\n[Airspeed]\r\nBUG_1=200\r\n"},
    {"mixed_endings", "[EPCP]\r\nbatt_switch=1\nbatt1=0\r\n[AIRSPEED]\nbug_1=200"},
    {"long_values", "[EPCP]\r\nbatt_switch=123456789\r\n[AIRSPEED]\r\nbug_1=12345\r\n"},
    {"negative_and_letters", "[EPCP]\r\nbatt_switch=-5\r\nbatt1=1a9\r\ntru1=abc\r\n[AIRSPEED]\r\nbug_1= -0\r\n"},
    {"empty_values", "[EPCP]\r\nbatt_switch=\r\nbatt1=   \r\n"},
    {"spaces_in_names", "[PEDESTAL HANDLES]\r\nfltlock_handle_pos=1\r\n[EFIS CP]\r\nselectedDH=200\r\n"},
    {"key_without_equals", "[EPCP]\r\nbatt_switch\r\nbatt1=3\r\n"},
    {"keys_before_any_section", "batt_switch=9\r\n[EPCP]\r\nbatt1=2\r\n"},
    {"empty_file", ""},
    {"only_comment", "; nothing here\r\n"},
    {"equals_in_value", "[EPCP]\r\nbatt_switch=1=2\r\n"},
    {"unknown_sections", "[OTHER]\r\nx=1\r\n[EPCP]\r\nbatt_switch=1\r\n[MORE]\r\ny=2\r\n"},
    {"quoted_values", "[EPCP]\r\nbatt_switch=\"1\"\r\nbatt1='2'\r\n"},
    {"section_trailing_text", "[EPCP] trailing\r\nbatt_switch=4\r\n"},
    {"empty_section_at_end", "[AIRSPEED]\r\nbug_1=200\r\n[EPCP]\r\n"},
    {"quoted_exact", "[AIRSPEED]\r\nbug_1=\"1234\"\r\nbug_2=\"12\r\nbug_3='96'\r\n"},
    {"stray_carriage_returns", "[EPCP]\r\r\nbatt_switch=1\r\r\nbatt1 \r= 2\r\r\n[AIRSPEED]\rbug_1=3\r"},
    {"blank_lines_end_of_section", "[EPCP]\r\nbatt_switch=1\r\n\r\n\r\n[AIRSPEED]\r\nbug_1=200\r\n"},
    {"utf8_bom", "\xEF\xBB\xBF[EPCP]\r\nbatt_switch=1\r\n[AIRSPEED]\r\nbug_1=200\r\n"},
    // Saved as "Unicode" by a Windows editor, with a comment beyond ASCII.
    {"utf16le", "; caf\xC3\xA9\r\n[EPCP]\r\nbatt_switch=1\r\nbatt1=0\r\n[AIRSPEED]\r\nbug_1=200\r\n", Encoding::Utf16Le},
    {"utf16be", "; caf\xC3\xA9\r\n[EPCP]\r\nbatt_switch=1\r\nbatt1=0\r\n[AIRSPEED]\r\nbug_1=200\r\n", Encoding::Utf16Be},
    {"nul_in_line", "[EPCP]\r\nx=1\0batt_switch=3\r\nbatt1=2\0\r\n[AIRSPEED]\r\nbug_1=200\r\n"sv},
};

struct Query {
    const char* section;
    const char* key;
    DWORD size;  // the read buffer, Chars + 1
};

const Query kQueries[] = {
    {"EPCP", "batt_switch", 6},  {"EPCP", "batt1", 6},       {"EPCP", "tru1", 6},
    {"epcp", "BATT_SWITCH", 6},  {"AIRSPEED", "bug_1", 5},   {"AIRSPEED", "bug_1", 64},
    {"EPCP", "batt_switch", 64}, {"EPCP", "missing", 6},     {"NOSUCH", "batt1", 6},
    {"PEDESTAL HANDLES", "fltlock_handle_pos", 3},           {"EFIS CP", "selectedDH", 6},
    {"OTHER", "x", 6},           {"MORE", "y", 6},            {"EPCP", "batt_switch", 2},
    {"AIRSPEED", "bug_2", 5},    {"AIRSPEED", "bug_3", 5},
};

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

const Write kWrites[] = {
    {"EPCP", "batt_switch", "0"},         // an existing key
    {"epcp", "BATT1", "1"},               // an existing key, other case
    {"EPCP", "gen1", "1"},                // a new key in an existing section
    {"FUEL", "fuel_xfeed_pos", "1"},      // a new section
    {"AIRSPEED", "bug_1", "-12"},         // a negative value
    {"PEDESTAL HANDLES", "altgear_handle_pos", "1"},
};

// Differences we keep on purpose because the platform loses data there: {case, query}, at every
// stage (read, after either write).
struct Known {
    const char* case_name;
    const char* query;
    const char* why;
};
const Known kKnown[] = {
    // A quoted value exactly as long as the buffer's room loses its last character to the
    // platform ("1234" in a 4-character key reads 123); ours reads the whole value.
    {"quoted_exact", "AIRSPEED/bug_1/4", "quoted value exactly filling the buffer"},
    {"quoted_values", "EPCP/batt_switch/1", "quoted value exactly filling the buffer"},
    // The platform stops reading a file at its first NUL byte, so everything after it is lost to
    // it; ours ends the line there and reads on (empty query: every query of the case).
    {"nul_in_line", "", "the platform reads nothing past a NUL byte"},
};

bool known(const std::string& what) {
    for (const Known& k : kKnown) {
        const std::string prefix = std::string(k.case_name) + "/", suffix = std::string("/") + k.query;
        if (what.rfind(prefix, 0) == 0 && !*k.query) return true;
        if (what.rfind(prefix, 0) == 0 && what.size() >= suffix.size() &&
            what.compare(what.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

int g_unexpected = 0, g_known = 0, g_checks = 0;

void report(const std::string& what, const std::string& ours, const std::string& theirs) {
    bool k = known(what);
    (k ? g_known : g_unexpected)++;
    std::printf("  %s %s: ours \"%s\", platform \"%s\"\n", k ? "known" : "DIFFERS", what.c_str(),
                ours.c_str(), theirs.c_str());
}

std::string read_file(const std::string& path) { return kestova::ini::load(path.c_str()); }

// The file's bytes for a case: UTF-16 with its byte-order mark where the case says so.
std::string file_bytes(const Case& c) {
    switch (c.encoding) {
        case Encoding::Utf16Le: return "\xFF\xFE"s + kestova::ini::to_utf16(c.text, false);
        case Encoding::Utf16Be: return "\xFE\xFF"s + kestova::ini::to_utf16(c.text, true);
        case Encoding::Bytes: break;
    }
    return std::string(c.text);
}

void write_file(const std::string& path, std::string_view text) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    if (!text.empty()) WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(f);
}

std::string ours(const std::string& path, const Query& q) {
    char buf[128];
    kestova::ini::get(read_file(path), q.section, q.key, "DEF", buf, q.size);
    return buf;
}

std::string theirs(const std::string& path, const Query& q) {
    char buf[128];
    GetPrivateProfileStringA(q.section, q.key, "DEF", buf, q.size, path.c_str());
    return buf;
}

std::string label(const Query& q) {
    return std::string(q.section) + "/" + q.key + "/" + std::to_string(q.size - 1);
}

void compare_reads(const std::string& what, const std::string& path, const std::vector<Query>& queries) {
    for (const Query& q : queries) {
        ++g_checks;
        std::string a = ours(path, q), b = theirs(path, q);
        if (a != b) report(what + "/" + label(q), a, b);
    }
}

}  // namespace

int main() {
    CreateDirectoryA(".\\compat", nullptr);
    int n = 0;
    for (const Case& c : kCorpus) {
        std::printf("%s\n", c.name);
        std::vector<Query> queries(std::begin(kQueries), std::end(kQueries));
        for (const Write& w : kWrites) queries.push_back({w.section, w.key, 64});

        // Reading the file as it stands.
        const std::string base = ".\\compat\\" + std::to_string(++n) + "_" + c.name;
        const std::string bytes = file_bytes(c);
        write_file(base + ".ini", bytes);
        compare_reads(std::string(c.name) + "/read", base + ".ini", queries);

        // Each write on its own, on a fresh copy: ours on one file, the platform's on another;
        // then both readers read both files.
        int w_index = 0;
        for (const Write& w : kWrites) {
            const std::string tag = std::string(c.name) + "/write" + std::to_string(++w_index);
            const std::string mine = base + "_w" + std::to_string(w_index) + "_ours.ini";
            const std::string platform = base + "_w" + std::to_string(w_index) + "_platform.ini";
            write_file(mine, bytes);
            kestova::ini::Contents file = kestova::ini::load_file(mine.c_str());
            kestova::ini::set(file.text, w.section, w.key, w.value);
            kestova::ini::store(mine.c_str(), file.text, file.encoding);
            write_file(platform, bytes);
            WritePrivateProfileStringA(w.section, w.key, w.value, platform.c_str());
            WritePrivateProfileStringA(nullptr, nullptr, nullptr, platform.c_str());  // flush the cache
            compare_reads(tag + "/ours-written", mine, queries);
            compare_reads(tag + "/platform-written", platform, queries);
            for (const Query& q : queries) {
                ++g_checks;
                std::string a = ours(mine, q), b = theirs(platform, q);
                if (a != b) report(tag + "/after-write/" + label(q), a, b);
            }
        }
    }
    std::printf("%d checks, %d known differences, %d unexpected\n", g_checks, g_known, g_unexpected);
    return g_unexpected == 0 ? 0 : 1;
}
