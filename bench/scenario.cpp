/*
 * Turns a scenario, a text of one action per line, into a flat list of Action records and then
 * plays that list against a bench. Reading goes from parse_file to parse_text, which splits each
 * line into words, checks the word count against a table, checks the arguments and calls
 * parse_file again for included files. Because bad arguments are refused there, run_scenario
 * converts them again without looking at the result, so lists must come from the parser. While
 * running, expectations compare the bench with marks taken before the latest action that was not
 * an expectation; failures are counted and mostly do not end the run.
 */
#include "bench/scenario.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <cctype>
#include <climits>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>

#include "bench/child_names.h"
#include "bench/pointer.h"
#include "bench/settings_seed.h"
#include "sound/sound.h"
#include "state/ini_file.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

// One action word with the number of arguments it takes, the word itself not counted. The usage
// text is what the user sees when the count is wrong.
struct Verb {
    const char* name;
    int min_args;
    int max_args;
    const char* usage;
};

// The counts here are what lets validate and run_scenario index args without checking its size. A
// verb added here also needs a branch in run_scenario: the chain there has no final else, so a
// verb without one would pass and do nothing.
constexpr Verb kVerbs[] = {
    {"set", 2, 2, "set TOKEN VALUE"},
    {"ramp", 3, 3, "ramp TOKEN VALUE SECONDS"},
    {"tick", 1, 1, "tick N"},
    {"wait", 1, 1, "wait SECONDS"},
    {"click", 3, 3, "click GAUGE X Y"},
    {"hold", 4, 4, "hold GAUGE X Y TICKS"},
    {"drag", 5, 5, "drag GAUGE X0 Y0 X1 Y1"},
    {"press", 3, 3, "press GAUGE X Y"},
    {"move", 2, 2, "move X Y"},
    {"release", 0, 0, "release"},
    {"key", 2, 2, "key NAME down|up"},
    {"expect", 3, 3, "expect VAR OP VALUE"},
    {"setvar", 2, 2, "setvar VAR VALUE"},
    {"expect-key", 1, 2, "expect-key EVENT [VALUE]"},
    {"expect-no-key", 1, 2, "expect-no-key EVENT [VALUE]"},
    {"expect-keys", 1, 64, "expect-keys EVENT[=VALUE] ..."},
    {"expect-sim", 3, 3, "expect-sim TOKEN OP VALUE"},
    {"expect-setting", 3, 3, "expect-setting SECTION KEY VALUE"},
    {"expect-sound", 2, 2, "expect-sound NAME started|not-started|playing|stopped"},
    {"expect-shown", 2, 2, "expect-shown GAUGE RESOURCE|@PATH"},
    {"expect-hidden", 2, 2, "expect-hidden GAUGE RESOURCE|@PATH"},
    {"expect-icon", 3, 3, "expect-icon GAUGE RESOURCE|@PATH STATE"},
    {"expect-text", 3, 4, "expect-text GAUGE N [like] \"TEXT\""},
    {"pause", 1, 1, "pause N"},
    {"jump", 1, 1, "jump SECONDS"},
    {"include", 1, 1, "include FILE"},
    {"state", 1, 1, "state NAME"},
    {"expect-window", 1, 1, "expect-window IDENT"},
    {"expect-panel-window", 2, 2, "expect-panel-window N shown|hidden"},
    {"kill", 0, 0, "kill"},
    {"requires", 1, 1, "requires variables"},
    {"settings", 3, 3, "settings SECTION KEY VALUE"},
    {"reinstall", 0, 0, "reinstall"},
    {"snapshot", 1, 2, "snapshot GAUGE|WINDOW [FILE.png]"},
};

// A key a scenario may press and the code handed to Bench::set_key. Letters use their character
// code, which is also their Windows virtual-key code.
struct KeyName {
    const char* name;
    int32_t vk;
};
// The error text in validate lists these names by hand, so a key added here must be added there
// too. Names are matched exactly, in capitals.
constexpr KeyName kKeys[] = {
    {"Q", 'Q'}, {"W", 'W'}, {"E", 'E'}, {"R", 'R'}, {"T", 'T'}, {"Y", 'Y'}, {"U", 'U'},
    {"I", 'I'}, {"O", 'O'}, {"A", 'A'}, {"CTRL", 0x11}, {"SPACE", 0x20},
};

// The match is exact and case counts, so "Tick" is an unknown action. Null means the verb is not
// in the table.
const Verb* find_verb(const std::string& name) {
    for (const Verb& v : kVerbs)
        if (name == v.name) return &v;
    return nullptr;
}

// Splits a line at blanks and tabs. A quote groups words only where a word begins: `expect-text G
// 0 "A B"` gives four words, the last being A B without its quotes, while a quote inside a bare
// word is an ordinary character. An empty pair of quotes gives an empty word, so an empty text can
// be expected.
bool split_words(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # starts a comment only where a word would begin. That is why the sound name
        // Radio_Noise#2 and the pattern "##.#" come through whole.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Within quotes a backslash takes the next character as it is, which is how a
                // quote or a backslash gets into a text. There are no other escapes: \n gives the
                // letter n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

// The whole text must be a number, so "12x" is refused. strtod also takes "inf" and "nan", which
// is why callers that need a range test it themselves.
bool to_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Base 0 lets the prefix choose the notation: "0x11" is 17, "17" is 17 and "010" is octal 8.
// Values too large for long long set errno and are refused.
bool to_integer(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 0);
    return end && *end == '\0' && errno == 0;
}

// A catalogue name; a second buffer of the same sound (Radio_Noise) is NAME#2.
bool known_sound(const std::string& name) {
    // Without a # find gives npos and base is the whole name. For Radio_Noise#2 the # is at 11, so
    // base is Radio_Noise and the rest is "#2", the one suffix accepted.
    std::string base = name.substr(0, name.find('#'));
    if (base.size() != name.size() && name.substr(base.size()) != "#2") return false;
    for (const sound::SoundRow& row : sound::kSoundRows)
        if (base == row.file_name) return true;
    return false;
}

// A simulator variable by its token or its catalogue name (kNh1).
bool to_token(const std::string& s, uint32_t& token) {
    long long n;
    // A token given as a number must still be in the catalogue, so a mistyped number fails at
    // parse time just as a mistyped name does.
    if (to_integer(s, n)) {
        if (n < 0 || n > 0xffffffffLL || !state::find_sim_variable(static_cast<uint32_t>(n))) return false;
        token = static_cast<uint32_t>(n);
        return true;
    }
    for (const auto& v : state::kSimVariables)
        if (s == v.name) {
            token = v.token;
            return true;
        }
    return false;
}

// A key event by its number (0x1011c) or its catalogue name (kStarter1), with "=VALUE" where
// `with_value` allows it.
struct KeyWant {
    // What a scenario line asks of a key event. With has_value false, an event with the right
    // number matches whatever value it carries.
    uint32_t event = 0;
    bool has_value = false;
    uint32_t value = 0;
};

// Splits at the first "=", so "kStarter1=1" becomes the event kStarter1 and the value 1. Where
// with_value is false, an "=" makes the word invalid rather than being ignored.
bool to_key_event(const std::string& s, KeyWant& want, bool with_value) {
    std::string name = s;
    size_t eq = s.find('=');
    if (eq != std::string::npos) {
        if (!with_value) return false;
        name = s.substr(0, eq);
        long long v;
        // The range covers both signed and unsigned 32-bit notation. A negative value wraps in the
        // cast below: -1 is stored as 4294967295, the form in which sent values are compared.
        if (!to_integer(s.substr(eq + 1), v) || v < INT32_MIN || v > 0xffffffffLL) return false;
        want.has_value = true;
        want.value = static_cast<uint32_t>(v);
    }
    long long n;
    // Unlike a simulator token, an event given as a number need not be in the catalogue; it only
    // has to fit 32 bits.
    if (to_integer(name, n)) {
        if (n < 0 || n > 0xffffffffLL) return false;
        want.event = static_cast<uint32_t>(n);
        return true;
    }
    for (const auto& k : state::kKeyEvents)
        if (name == k.name) {
            want.event = k.event;
            return true;
        }
    return false;
}

// Equality without regard to case, byte by byte. The casts matter: std::tolower is undefined for a
// negative char.
bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The settings file's sections and keys, as the module's catalogue lists them.
struct SectionName {
    // The id is the identifier from the .def file turned into a string, and links a section to its
    // keys; the text is the section's name as a scenario writes it.
    const char* id;
    const char* text;
};
// The list is built by including the module's own .def file with a macro that keeps just the two
// names, so a section added there is known here without further work.
constexpr SectionName kSections[] = {
#define KESTOVA_SETTINGS_SECTION(name, text) {#name, text},
#include "state/settings_sections.def"
#undef KESTOVA_SETTINGS_SECTION
};
// The section_id holds the same identifier as SectionName::id, not the section's text;
// section_has_key joins the two tables on it.
struct SettingName {
    const char* section_id;
    const char* key;
};
constexpr SettingName kSettingKeys[] = {
#define KESTOVA_SETTING(name, section, key, ...) {#section, key},
#include "state/settings_catalogue.def"
#undef KESTOVA_SETTING
};

const SectionName* find_section(const std::string& text) {
    for (const SectionName& s : kSections)
        if (same_text(text, s.text)) return &s;
    return nullptr;
}

// The ids are compared exactly because both come from identifiers in the .def files; the key comes
// from the scenario, so its case is ignored.
bool section_has_key(const SectionName& section, const std::string& key) {
    for (const SettingName& k : kSettingKeys)
        if (std::string_view(k.section_id) == section.id && same_text(key, k.key)) return true;
    return false;
}

// An element by its index path, "@0.2": the first element of the gauge's list, then its third
// child. Empty when the text is not a path.
bool to_path(const std::string& s, std::vector<size_t>& path) {
    path.clear();
    if (s.size() < 2 || s[0] != '@') return false;
    size_t i = 1;
    // The bound is <= so that a trailing dot is caught. For "@0." the second round starts at i =
    // 3, equal to the size, finds an empty part and refuses the text. For "@0.2" i goes 1, 3, 5
    // and the loop ends with the path 0, 2.
    while (i <= s.size()) {
        size_t end = s.find('.', i);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(i, end - i);
        long long n;
        // The digit test keeps out signs, blanks and hex, which to_integer would accept. A leading
        // zero still means octal there, so "08" is refused.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || !to_integer(part, n) ||
            n > 4096)
            return false;
        path.push_back(static_cast<size_t>(n));
        i = end + 1;
    }
    return !path.empty();
}

// A readout pattern: `#` a digit, `?` any one character, `*` any run of characters; anything
// else stands for itself.
bool matches(const char* pattern, const char* text) {
    // Walks pattern and text together and recurses at a star. With "1#*" against "12.5", 1 matches
    // itself, # takes the 2, and the star tries longer and longer runs until nothing is left of
    // either. There is no escape, so a pattern cannot insist on a literal # or star.
    for (; *pattern; ++pattern, ++text) {
        if (*pattern == '*') {
            // Tries the rest of the pattern at every remaining position, the end of the text
            // included, so a star may stand for nothing. The loop leaves only by returning.
            for (const char* t = text;; ++t) {
                if (matches(pattern + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*text) return false;
        // For # the character must be a digit; for the other pattern characters it must be equal
        // unless the pattern has a question mark.
        if (*pattern == '#' ? !std::isdigit(static_cast<unsigned char>(*text)) : *pattern != '?' && *pattern != *text)
            return false;
    }
    return *text == '\0';
}

// A message may quote a word of the file: bytes that are not printable show as \xNN, and a very
// long message is cut, so that a binary file gives a readable error.
std::string printable(const std::string& message) {
    // The limit is tested before each byte against the text already written. An escape adds four
    // characters at once, so the result can run slightly past 300, plus the three dots.
    constexpr size_t kLongest = 300;
    std::string out;
    for (unsigned char c : message) {
        if (out.size() >= kLongest) {
            out += "...";
            break;
        }
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

// One event as failure messages list it, for example 0x1011c=0. All but the first get a leading
// blank, so callers can simply append.
std::string key_text(uint32_t event, uint32_t value, bool first) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s0x%05x=%u", first ? "" : " ", event, value);
    return buf;
}

// The "FILE:LINE: " prefix of messages. For an action from an included file it names that file,
// not the scenario that included it.
std::string where(const Action& a) { return a.file + ":" + std::to_string(a.line) + ": "; }

// Ten significant digits keep messages short: a sum of 0.1 and 0.2 shows as 0.3. Since compare is
// exact, a failed == can therefore show two numbers that look alike.
std::string format_value(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// The return value says whether the operator is known, and ok receives the outcome. validate
// relies on this split by comparing 0 with 0 just to test the operator. Equality is exact, with no
// tolerance, so a computed value is better checked with a pair of bounds.
bool compare(double seen, const std::string& op, double want, bool& ok) {
    if (op == "==") ok = seen == want;
    else if (op == "!=") ok = seen != want;
    else if (op == "<") ok = seen < want;
    else if (op == "<=") ok = seen <= want;
    else if (op == ">") ok = seen > want;
    else if (op == ">=") ok = seen >= want;
    else return false;
    return true;
}

// Checks the arguments of one action once, at parse time, so that a typo fails before the run.
bool validate(const Action& a, std::string& error) {
    // Sets the error with its file and line and returns false, so each check below can be a single
    // return. Gauge and variable names are left to run_scenario, which has a bench to look them up
    // in.
    auto bad = [&](const std::string& what) {
        error = where(a) + what;
        return false;
    };
    double d;
    long long n;
    const std::string& v = a.verb;
    uint32_t token;
    KeyWant key;
    std::vector<size_t> path;
    if (v == "set" || v == "ramp" || v == "expect-sim") {
        if (!to_token(a.args[0], token)) return bad("unknown simulator variable '" + a.args[0] + "'");
        // The value is the second argument of set and ramp, but the third of expect-sim, where the
        // operator stands between.
        const std::string& value = v == "expect-sim" ? a.args[2] : a.args[1];
        if (!to_number(value, d)) return bad("not a number: '" + value + "'");
        if (v == "ramp" && (!to_number(a.args[2], d) || !(d >= 0) || d > 1e7))
            return bad("not a duration: '" + a.args[2] + "'");
        bool ok;
        if (v == "expect-sim" && !compare(0, a.args[1], 0, ok)) return bad("unknown comparison '" + a.args[1] + "'");
    } else if (v == "tick" || v == "hold") {
        const std::string& count = v == "tick" ? a.args[0] : a.args[3];
        if (!to_integer(count, n) || n < 0 || n > 100000000) return bad("not a tick count: '" + count + "'");
    } else if (v == "wait" || v == "jump") {
        // Written as !(d >= 0) rather than d < 0 so that "nan" is refused too: every ordered
        // comparison with it is false.
        if (!to_number(a.args[0], d) || !(d >= 0) || d > 1e7) return bad("not a duration: '" + a.args[0] + "'");
    } else if (v == "pause") {
        if (!to_integer(a.args[0], n) || n < 0 || n > 100000000) return bad("not a tick count: '" + a.args[0] + "'");
    } else if (v == "expect-setting") {
        const SectionName* section = find_section(a.args[0]);
        if (!section) return bad("unknown settings section '" + a.args[0] + "'");
        if (!section_has_key(*section, a.args[1]))
            return bad("section [" + std::string(section->text) + "] has no key '" + a.args[1] + "'");
    } else if (v == "expect-keys") {
        for (const std::string& word : a.args)
            if (!to_key_event(word, key, true)) return bad("not a key event: '" + word + "'");
    } else if (v == "state" || v == "include") {
        if (a.args[0].empty()) return bad("no file named");
        // With no dots or slashes allowed, a state name cannot lead out of the states folder, and
        // the .scn ending is added by included_path.
        if (v == "state" && a.args[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
            return bad("a start state is a name of lower-case letters, digits, '_' and '-': '" + a.args[0] + "'");
    } else if (v == "key") {
        bool known = false;
        for (const KeyName& k : kKeys) known |= a.args[0] == k.name;
        if (!known) return bad("unknown key '" + a.args[0] + "' (Q W E R T Y U I O A CTRL SPACE)");
        if (a.args[1] != "down" && a.args[1] != "up") return bad("key state must be down or up");
    } else if (v == "expect") {
        bool ok;
        if (!compare(0, a.args[1], 0, ok)) return bad("unknown comparison '" + a.args[1] + "'");
        if (!to_number(a.args[2], d)) return bad("not a number: '" + a.args[2] + "'");
    } else if (v == "setvar") {
        if (!to_number(a.args[1], d)) return bad("not a number: '" + a.args[1] + "'");
    } else if (v == "expect-key" || v == "expect-no-key") {
        if (!to_key_event(a.args[0], key, false)) return bad("not a key event: '" + a.args[0] + "'");
        if (a.args.size() > 1 && !to_integer(a.args[1], n)) return bad("not a value: '" + a.args[1] + "'");
    } else if (v == "expect-sound") {
        if (!known_sound(a.args[0])) return bad("unknown sound '" + a.args[0] + "'");
        if (a.args[1] != "started" && a.args[1] != "not-started" && a.args[1] != "playing" && a.args[1] != "stopped")
            return bad("sound state must be started, not-started, playing or stopped");
    } else if (v == "expect-shown" || v == "expect-hidden" || v == "expect-icon") {
        std::string named;
        // A "k" followed by a capital marks a child name such as those child_path knows. Neither a
        // resource number nor an @ path can begin that way, so the three notations do not collide.
        if (a.args[1].size() > 1 && a.args[1][0] == 'k' && std::isupper(static_cast<unsigned char>(a.args[1][1]))) {
            if (!child_path(a.args[0], a.args[1], named))
                return bad(a.args[0] + " has no child named '" + a.args[1] + "'");
        } else if (!to_path(a.args[1], path) && (!to_integer(a.args[1], n) || n < 0)) {
            return bad("not a resource number or element path (@0.1): '" + a.args[1] + "'");
        }
        if (v == "expect-icon" && !to_integer(a.args[2], n)) return bad("not an icon state: '" + a.args[2] + "'");
    } else if (v == "expect-text") {
        if (!to_integer(a.args[1], n) || n < 0) return bad("not a string index: '" + a.args[1] + "'");
        if (a.args.size() == 4 && a.args[2] != "like") return bad("expected: expect-text GAUGE N [like] \"TEXT\"");
    } else if (v == "expect-window") {
        if (!to_integer(a.args[0], n) || n < 0) return bad("not a window ident: '" + a.args[0] + "'");
    } else if (v == "expect-panel-window") {
        if (!to_integer(a.args[0], n) || n < 1 || n > Bench::kPanelWindowCommands)
            return bad("not a panel window number (1 to " + std::to_string(Bench::kPanelWindowCommands) + "): '" +
                       a.args[0] + "'");
        if (a.args[1] != "shown" && a.args[1] != "hidden") return bad("expected shown or hidden: '" + a.args[1] + "'");
    } else if (v == "click" || v == "drag" || v == "press" || v == "move") {
        // move takes only X and Y; the others have a gauge name first, so their coordinates start
        // at index 1.
        for (size_t i = v == "move" ? 0 : 1; i < a.args.size(); ++i)
            if (!to_integer(a.args[i], n) || n < INT32_MIN || n > INT32_MAX) return bad("not a coordinate: '" + a.args[i] + "'");
    } else if (v == "requires") {
        if (a.args[0] != "variables") return bad("unknown requirement '" + a.args[0] + "'");
    } else if (v == "snapshot" && a.args.size() > 1) {
        const std::string& file = a.args[1];
        // The name may hold no separator or drive colon. The size test makes sure something stands
        // before the ending, so ".png" alone is refused.
        bool plain = file.find_first_of("/\\:") == std::string::npos && file != ".." &&
                     file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
        if (!plain) return bad("snapshot file must be a plain file name ending in .png: '" + file + "'");
    }
    // The chain above takes one branch per verb, and for hold that was the tick count. Its X and
    // Y, arguments 1 and 2, are checked here.
    if (v == "hold")
        for (size_t i = 1; i < 3; ++i)
            if (!to_integer(a.args[i], n) || n < INT32_MIN || n > INT32_MAX) return bad("not a coordinate: '" + a.args[i] + "'");
    return true;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Declared ahead because parse_text and parse_file call each other. open_files is the stack of
// files being read at the moment, innermost last.
bool parse_file(const std::string& path, const std::string& from, std::vector<Action>& actions, std::string& error,
                std::vector<std::string>& open_files);

// The file a line `include FILE` or `state NAME` reads: FILE beside the including file; a start
// state from the `states` folder beside it (or, within that folder, beside it).
std::string included_path(const Action& a) {
    fs::path here = fs::path(a.file).parent_path();
    if (a.verb == "include") {
        // A relative name is taken from the folder of the file with the include line, not from the
        // working directory: in tests/a.scn, `include sub/b.scn` reads tests/sub/b.scn.
        fs::path p(a.args[0]);
        return (p.is_absolute() ? p : here / p).lexically_normal().string();
    }
    // From tests/a.scn, `state cold` reads tests/states/cold.scn. From within tests/states the
    // folder is not added again, so one start state can build on another.
    fs::path folder = here.filename() == "states" ? here : here / "states";
    return (folder / (a.args[0] + ".scn")).lexically_normal().string();
}

// Appends the actions of one file to the list, stopping at the first bad line. On failure the list
// keeps what was read before that line, so callers must not run it.
bool parse_text(const std::string& name, const std::string& text, std::vector<Action>& actions, std::string& error,
                std::vector<std::string>& open_files) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Files are opened in binary, so a line with a Windows ending still carries its carriage
        // return; left in, it would become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string why;
        if (!split_words(line, words, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (words.empty()) continue;
        Action a{name, number, words[0], std::vector<std::string>(words.begin() + 1, words.end())};
        const Verb* verb = find_verb(a.verb);
        if (!verb) {
            error = where(a) + "unknown action '" + a.verb + "'";
            return false;
        }
        int n = static_cast<int>(a.args.size());
        // This check must come before validate, which reads arguments by position.
        if (n < verb->min_args || n > verb->max_args) {
            error = where(a) + "expected: " + verb->usage;
            return false;
        }
        if (!validate(a, error)) return false;
        // The list is flat, so this looks back across file borders: a settings line in an included
        // file is refused when the including file already had, say, a tick line. Only settings and
        // requires may come before it.
        if (a.verb == "settings")
            for (const Action& before : actions)
                if (before.verb != "settings" && before.verb != "requires") {
                    error = where(a) + "settings lines come before every other action: they are written before the panel loads";
                    return false;
                }
        // The include line itself is not kept. The actions of the named file are added in its
        // place, so run_scenario never meets these two verbs.
        if (a.verb == "include" || a.verb == "state") {
            if (!parse_file(included_path(a), where(a), actions, error, open_files)) return false;
            continue;
        }
        actions.push_back(std::move(a));
    }
    return true;
}

// `from` is "FILE:LINE: " of the line that includes the file, or empty for the scenario itself.
bool parse_file(const std::string& path, const std::string& from, std::vector<Action>& actions, std::string& error,
                std::vector<std::string>& open_files) {
    std::error_code ec;
    // The canonical path gives one key for different spellings of the same file, such as a.scn and
    // sub/../a.scn. If it cannot be worked out, the path as given serves.
    fs::path canonical = fs::weakly_canonical(path, ec);
    std::string key = ec ? path : canonical.string();
    // Only files still being read count as a loop. A file included twice, one after the other, is
    // read twice and its actions appear twice.
    for (const std::string& open : open_files)
        if (open == key) {
            error = from + "include loop: " + path + " is already being read";
            return false;
        }
    std::ifstream in(path, std::ios::binary);
    // The directory test is needed because on Linux opening a directory as a stream can succeed,
    // and it would then read as an empty scenario.
    if (!in || fs::is_directory(path, ec)) {
        error = from.empty() ? path + ": cannot read scenario" : from + "cannot read included file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The key is on the stack just while its text is parsed, and is taken off on failure too, so
    // the stack matches the nesting at all times.
    open_files.push_back(key);
    bool ok = parse_text(path, text.str(), actions, error, open_files);
    open_files.pop_back();
    return ok;
}

}  // namespace

bool parse_scenario_text(const std::string& name, const std::string& text, std::vector<Action>& actions,
                         std::string& error) {
    // The name stands in for a path: it is shown in messages, and include lines in the text are
    // resolved against its folder. It also starts the stack of open files.
    std::vector<std::string> open_files{name};
    bool ok = parse_text(name, text, actions, error, open_files);
    if (!ok) error = printable(error);
    return ok;
}

bool parse_scenario(const std::string& path, std::vector<Action>& actions, std::string& error) {
    std::vector<std::string> open_files;
    bool ok = parse_file(path, "", actions, error, open_files);
    // Cleaned here, at the outermost call, so that a message passed up through several includes is
    // escaped once and not again at each level.
    if (!ok) error = printable(error);
    return ok;
}

// Lets a caller ask before running whether the scenario needs the module's variables. A requires
// line in an included file counts as well, the list being flat.
bool requires_variables(const std::vector<Action>& actions) {
    for (const Action& a : actions)
        if (a.verb == "requires" && a.args[0] == "variables") return true;
    return false;
}

RunResult run_scenario(Bench& bench, const std::vector<Action>& actions, const std::string&,
                       const SnapshotFunction& snapshot) {
    RunResult result;
    Pointer pointer(bench);  // the left button of press, move and release lines
    size_t key_mark = 0;  // key events before this index were sent before the previous action
    std::vector<uint64_t> sound_marks;  // starts of each sound buffer before the previous action
    // Reports to stderr and the bench's timeline and counts the failure, but does not end the run;
    // a caller that wants that sets result.stopped as well.
    auto fail = [&](const Action& a, const std::string& what) {
        std::fprintf(stderr, "%sFAILED %s: %s\n", where(a).c_str(), a.verb.c_str(), what.c_str());
        bench.timeline().add(bench.tick_count(), "expect-failed",
                             {Timeline::text("line", a.file + ":" + std::to_string(a.line)), Timeline::text("seen", what)});
        ++result.failures;
    };
    // For checks this bench or module cannot make. A skip is counted apart from failures and stays
    // out of the timeline, but a skipped expectation has already been counted as checked.
    auto skip = [&](const Action& a, const std::string& why) {
        std::fprintf(stderr, "%sskipped %s: %s\n", where(a).c_str(), a.verb.c_str(), why.c_str());
        ++result.skipped;
    };
    // A null return has already been reported and has stopped the run, so callers just leave the
    // loop.
    auto gauge_of = [&](const Action& a) -> Gauge* {
        Gauge* g = bench.find_gauge(a.args[0]);
        if (!g) {
            fail(a, "no gauge named \"" + a.args[0] + "\" on this panel");
            result.stopped = true;
        }
        return g;
    };
    // This and the two helpers below ignore the conversion's result because validate has accepted
    // the same text; the starting zero is only a fallback.
    auto number = [](const std::string& s) {
        double d = 0;
        to_number(s, d);
        return d;
    };
    auto integer = [](const std::string& s) {
        long long n = 0;
        to_integer(s, n);
        return n;
    };
    auto token = [](const std::string& s) {
        uint32_t t = 0;
        to_token(s, t);
        return t;
    };
    // The element at an index path: list positions from the gauge's root list down.
    auto element_at = [](const Gauge& g, const std::vector<size_t>& path) -> host::ElementHeader* {
        host::ElementList list = g.header->elements;
        host::ElementHeader* e = nullptr;
        for (size_t index : path) {
            // A null list means the element above has no children, so the path leads nowhere.
            if (!list) return nullptr;
            // Lists end with a null entry and carry no length. Every entry up to the index is
            // tested in turn, since reading list[index] directly could go past the end.
            for (size_t i = 0; i <= index; ++i)
                if (!list[i]) return nullptr;
            e = list[index];
            list = e->children;
        }
        return e;
    };

    for (const Action& a : actions) {
        if (result.stopped) break;
        const std::string& v = a.verb;
        // Decided by the name alone: a new verb that begins with "expect" is counted as a check
        // and leaves the marks below where they are.
        bool is_expectation = v.rfind("expect", 0) == 0;
        // Marks are moved just before an action runs, so several expectations in a row all look at
        // the same stretch. After `click`, two expect-key lines both search the events since
        // before that click.
        if (!is_expectation && v != "requires") {
            key_mark = bench.key_events().size();
            // One entry per buffer in the order of buffers(); expect-sound looks its mark up by
            // the same index.
            sound_marks.clear();
            for (const VirtualSound::Buffer& b : bench.sound().buffers()) sound_marks.push_back(b.starts);
        }
        if (bench.killed() && v != "requires" && v != "reinstall" && v != "setvar" && v != "key" && !is_expectation) {
            fail(a, "the panel has been killed; nothing can follow but expectations, keys, setvar and reinstall");
            result.stopped = true;
            break;
        }
        if (is_expectation) ++result.checked;

        // Nothing to do at this point: settings lines have to reach the settings file before the
        // panel loads, and requires is answered by requires_variables.
        if (v == "requires" || v == "settings") {
            continue;
        } else if (v == "reinstall") {
            bench.reinstall();
        } else if (v == "set") {
            bench.sim().set(token(a.args[0]), number(a.args[1]));
        } else if (v == "ramp") {
            bench.sim().ramp(token(a.args[0]), number(a.args[1]), number(a.args[2]));
        } else if (v == "tick" || v == "pause") {
            for (long long i = 0; i < integer(a.args[0]); ++i) pointer.tick(v == "pause");
        } else if (v == "jump") {
            bench.sim().jump(number(a.args[0]));
        } else if (v == "expect-sim") {
            double seen = bench.sim().get(token(a.args[0]));
            bool ok = false;
            compare(seen, a.args[1], number(a.args[2]), ok);
            if (!ok) fail(a, "simulator variable " + a.args[0] + " is " + format_value(seen) + ", not " + a.args[1] + " " + a.args[2]);
        } else if (v == "expect-setting") {
            // Read as the module reads it: sections and keys without regard to case, blanks trimmed.
            std::string text = ini::load(kSettingsFile);
            // The default handed to ini::get, chosen so that a real value is unlikely to equal it;
            // an empty value thus stays distinct from a missing key. The literal is in two pieces
            // because \x01 would otherwise take the a and b of "absent" as further hex digits.
            constexpr const char* kAbsent = "\x01" "absent";
            char value[256];
            ini::get(text, a.args[0], a.args[1], kAbsent, value, sizeof value);
            std::string seen = value;
            if (seen == kAbsent)
                fail(a, "the settings file has no key " + a.args[1] + " in [" + a.args[0] + "]" +
                            (text.empty() ? " (no settings file)" : ""));
            else if (seen != a.args[2])
                fail(a, "[" + a.args[0] + "] " + a.args[1] + " is \"" + seen + "\", not \"" + a.args[2] + "\"");
        } else if (v == "expect-keys") {
            // The events named, in this order, and no other events of those kinds.
            std::vector<KeyWant> want(a.args.size());
            // Named events must come in the order given, while others in between are passed over.
            // For `expect-keys A=1 B`, the events A=1, C, B=0 succeed: C is not named, and B may
            // carry any value. B before A fails, and so does a second A.
            for (size_t i = 0; i < a.args.size(); ++i) to_key_event(a.args[i], want[i], true);
            auto named = [&](uint32_t event) {
                for (const KeyWant& w : want)
                    if (w.event == event) return true;
                return false;
            };
            const auto& sent = bench.key_events();
            std::string seen;
            size_t next = 0;
            bool ok = true;
            for (size_t i = key_mark; i < sent.size(); ++i) {
                if (!named(sent[i].event)) continue;
                seen += key_text(sent[i].event, sent[i].value, seen.empty());
                // Null once more named events have been sent than were asked for, which also
                // counts as a failure.
                const KeyWant* w = next < want.size() ? &want[next] : nullptr;
                if (!w || w->event != sent[i].event || (w->has_value && w->value != sent[i].value)) ok = false;
                // Moves on after a mismatch too, so that the message lists the whole sequence and
                // the count below still tells whether events were missing.
                ++next;
            }
            if (!ok || next != want.size())
                fail(a, "sent since the previous action, of these events: " + (seen.empty() ? std::string("none") : seen));
        } else if (v == "wait") {
            // Rounded to the nearest tick, so a wait shorter than half a tick lets none pass.
            long long ticks = std::llround(number(a.args[0]) * kTicksPerSecond);
            for (long long i = 0; i < ticks; ++i) pointer.tick();
        } else if ((v == "click" || v == "hold" || v == "drag" || v == "press") && pointer.held()) {
            // This branch and the next come before the ones that do the work, so a line that does
            // not fit the state of the button never reaches the bench. The run stops because the
            // lines after it count on that state.
            fail(a, "the mouse button is still held from a press line; release it first");
            result.stopped = true;
        } else if ((v == "move" || v == "release") && !pointer.held()) {
            fail(a, "no press holds the mouse button");
            result.stopped = true;
        } else if (v == "move") {
            pointer.move(static_cast<int32_t>(integer(a.args[0])), static_cast<int32_t>(integer(a.args[1])));
        } else if (v == "release") {
            pointer.release();
        } else if (v == "click" || v == "hold" || v == "drag" || v == "press") {
            Gauge* g = gauge_of(a);
            // Leaves the loop over the actions, not just this branch; gauge_of has reported the
            // name.
            if (!g) break;
            int32_t x = static_cast<int32_t>(integer(a.args[1])), y = static_cast<int32_t>(integer(a.args[2]));
            bool hit;
            // Of the four only press goes through the pointer, whose held state then decides
            // whether move, release or another click is allowed.
            if (v == "click") hit = bench.click(*g, x, y);
            else if (v == "press") hit = pointer.press(*g, x, y);
            else if (v == "hold") hit = bench.hold(*g, x, y, static_cast<uint32_t>(integer(a.args[3])));
            else
                hit = bench.drag(*g, x, y, static_cast<int32_t>(integer(a.args[3])),
                                 static_cast<int32_t>(integer(a.args[4])));
            // A miss is only a note on stderr, neither a failure nor a timeline entry. A scenario
            // that depends on the click should follow it with an expectation.
            if (!hit)
                std::fprintf(stderr, "%s%s at (%d, %d) hits no mouse rectangle of %s; ignored\n", where(a).c_str(),
                             v.c_str(), x, y, a.args[0].c_str());
        } else if (v == "key") {
            int32_t vk = 0;
            for (const KeyName& k : kKeys)
                if (a.args[0] == k.name) vk = k.vk;
            bench.set_key(vk, a.args[1] == "down");
        } else if (v == "kill") {
            bench.kill();
        } else if (v == "snapshot") {
            // The drawing is passed in as a function, so that a bench without it can still run the
            // rest of the scenario.
            if (!snapshot) {
                skip(a, "this bench does not draw pictures; the Linux bench does");
                continue;
            }
            std::string written, why;
            if (!snapshot(a.args[0], a.args.size() > 1 ? a.args[1] : "", written, why)) {
                fail(a, why);
                continue;
            }
            // The file name only: runs into different output folders keep the same timeline.
            size_t slash = written.find_last_of("/\\");
            std::string file = slash == std::string::npos ? written : written.substr(slash + 1);
            bench.timeline().add(bench.tick_count(), "snapshot", {Timeline::text("name", a.args[0]), Timeline::text("file", file)});
            std::printf("%ssnapshot of %s: %s\n", where(a).c_str(), a.args[0].c_str(), written.c_str());
        } else if (v == "setvar" || v == "expect") {
            // Without the module's variable directory these lines are skipped, not failed, so a
            // scenario can also run against a module that lacks one.
            if (!bench.seam()) {
                skip(a, "this module has no variable directory");
                continue;
            }
            const seam::VariableInfo* var = bench.find_variable(a.args[0]);
            // An unknown name ends the run, unlike a wrong value further down: it points to a
            // mistake in the scenario or a different module.
            if (!var) {
                fail(a, "no cockpit variable named \"" + a.args[0] + "\"");
                result.stopped = true;
                break;
            }
            if (v == "setvar") {
                bench.set_variable(*var, number(a.args[1]));
            } else {
                double seen = seam::read_variable(*var);
                bool ok = false;
                compare(seen, a.args[1], number(a.args[2]), ok);
                if (!ok) fail(a, a.args[0] + " is " + format_value(seen) + ", not " + a.args[1] + " " + a.args[2]);
            }
        } else if (v == "expect-key" || v == "expect-no-key") {
            KeyWant key;
            to_key_event(a.args[0], key, false);
            uint32_t event = key.event;
            bool want_value = a.args.size() > 1;
            // The cast wraps negative numbers as to_key_event does, so -1 finds an event sent with
            // 4294967295.
            uint32_t value = want_value ? static_cast<uint32_t>(integer(a.args[1])) : 0;
            const auto& sent = bench.key_events();
            bool found = false;
            std::string seen;
            // One match anywhere since the mark is enough, in any order and among other events;
            // expect-keys is the strict form. All events are gathered, not only those of the kind
            // asked for, to make the message useful.
            for (size_t i = key_mark; i < sent.size(); ++i) {
                seen += key_text(sent[i].event, sent[i].value, seen.empty());
                if (sent[i].event == event && (!want_value || sent[i].value == value)) found = true;
            }
            if (seen.empty()) seen = "none";
            if (v == "expect-key" && !found) fail(a, "key event not sent; sent since the previous action: " + seen);
            if (v == "expect-no-key" && found) fail(a, "key event was sent; sent since the previous action: " + seen);
        } else if (v == "expect-window") {
            uint32_t ident = static_cast<uint32_t>(integer(a.args[0]));
            if (!bench.open_windows().count(ident)) fail(a, "panel window " + a.args[0] + " is not shown");
        } else if (v == "expect-panel-window") {
            const bool shown = bench.panel_window_shown(static_cast<int>(integer(a.args[0])));
            if (shown != (a.args[1] == "shown"))
                fail(a, "panel window " + a.args[0] + " is " + (shown ? "shown" : "hidden"));
        } else if (v == "expect-shown" || v == "expect-hidden" || v == "expect-icon") {
            Gauge* g = gauge_of(a);
            if (!g) break;
            host::ElementHeader* found = nullptr;
            std::vector<size_t> path;
            std::string named;
            // A child name is first turned into its index path. If that fails the argument itself
            // is tried as a path, and if it is not one it must be a resource number.
            if (to_path(child_path(g->name, a.args[1], named) ? named : a.args[1], path)) {
                found = element_at(*g, path);
                // A path can end at an element of any kind, so an icon check has to look at the
                // kind; the search by resource below does that as it goes.
                if (found && v == "expect-icon" && found->kind != host::ElementKind::Icon) {
                    fail(a, "element " + a.args[1] + " of " + g->name + " is not an icon");
                    continue;
                }
            } else {
                uint32_t resource = static_cast<uint32_t>(integer(a.args[1]));
                // The first element with the resource wins. To reach a later one that shows the
                // same resource, the scenario has to use a path.
                for (host::ElementHeader* e : bench.elements_of(*g))
                    if (e->resource == resource && (v != "expect-icon" || e->kind == host::ElementKind::Icon)) {
                        found = e;
                        break;
                    }
            }
            if (!found) {
                fail(a, g->name + " has no " + (v == "expect-icon" ? "icon" : "element") +
                            (path.empty() ? " with resource " : " at ") + a.args[1]);
                continue;
            }
            // Only the element's own flag counts. A hidden parent does not make its children
            // hidden, in keeping with how gauges are drawn.
            bool hidden = (found->image_flags & host::kImageHidden) != 0;
            if (v == "expect-shown" && hidden) fail(a, "resource " + a.args[1] + " of " + g->name + " is hidden");
            if (v == "expect-hidden" && !hidden) fail(a, "resource " + a.args[1] + " of " + g->name + " is shown");
            if (v == "expect-icon") {
                const ElementState* s = bench.state_of(found);
                long long want = integer(a.args[2]);
                // The icon number means nothing until the bench has evaluated the element, so a
                // missing or unevaluated state fails even if the number would match.
                if (!s || !s->evaluated) fail(a, "icon " + a.args[1] + " of " + g->name + " has not been evaluated (hidden?)");
                else if (s->icon != want)
                    fail(a, "icon " + a.args[1] + " of " + g->name + " shows state " + std::to_string(s->icon));
            }
        } else if (v == "expect-text") {
            Gauge* g = gauge_of(a);
            if (!g) break;
            long long index = integer(a.args[1]);
            host::String* str = nullptr;
            long long n = 0;
            // N counts string elements only, from 0: in a gauge with an icon and two strings,
            // index 1 is the second string. The kind is tested first so that n moves on strings
            // alone, and it is also what makes the cast below valid.
            for (host::ElementHeader* e : bench.elements_of(*g))
                if (e->kind == host::ElementKind::String && n++ == index) {
                    str = reinterpret_cast<host::String*>(e);
                    break;
                }
            if (!str) {
                fail(a, g->name + " has no string element " + a.args[1]);
                continue;
            }
            // strnlen stops at max_length, so a text that fills its buffer without a terminating
            // zero is not read past its end. A null text counts as empty.
            std::string text = str->text ? std::string(str->text, strnlen(str->text, str->max_length)) : "";
            bool like = a.args.size() == 4;
            // The text is the last argument in both forms, with or without "like".
            const std::string& want = a.args.back();
            if (like ? !matches(want.c_str(), text.c_str()) : text != want)
                fail(a, "string " + a.args[1] + " of " + g->name + " shows \"" + text + "\"" +
                            (like ? ", which is not like \"" + want + "\"" : ""));
        } else if (v == "expect-sound") {
            if (!bench.sound_observed()) {
                skip(a, "this module plays through a DirectSound the bench cannot watch (not the recording one)");
                continue;
            }
            const VirtualSound& device = bench.sound();
            const VirtualSound::Buffer* b = device.find(a.args[0]);
            if (!b) {
                fail(a, "sound " + a.args[0] + " is not loaded (" + std::to_string(device.live_count()) +
                            " sounds loaded)");
                continue;
            }
            // The buffer's position in the device's list, found by pointer difference; it matches
            // the order in which the marks were taken.
            size_t index = static_cast<size_t>(b - device.buffers().data());
            // A buffer created since the marks were taken has none, so its count is measured from
            // 0 and any start is new. With a mark of 3 and 5 starts now, the sound was started
            // twice.
            uint64_t before = index < sound_marks.size() ? sound_marks[index] : 0;
            bool playing = device.playing(a.args[0]);
            const std::string& want = a.args[1];
            if (want == "started" && b->starts == before) fail(a, a.args[0] + " was not started since the previous action");
            if (want == "not-started" && b->starts != before)
                fail(a, a.args[0] + " was started since the previous action (" + std::to_string(b->starts - before) + " times)");
            // playing and stopped look at the present moment, whereas started and not-started look
            // at what happened since the mark: a short sound can be both started and stopped.
            if (want == "playing" && !playing) fail(a, a.args[0] + " is not playing");
            if (want == "stopped" && playing) fail(a, a.args[0] + " is playing");
        }
    }
    return result;
}

}  // namespace kestova::bench
