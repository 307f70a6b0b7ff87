#include "bench/scenario.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sound/sound.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

struct Verb {
    const char* name;
    int min_args;
    int max_args;
    const char* usage;
};

constexpr Verb kVerbs[] = {
    {"set", 2, 2, "set TOKEN VALUE"},
    {"ramp", 3, 3, "ramp TOKEN VALUE SECONDS"},
    {"tick", 1, 1, "tick N"},
    {"wait", 1, 1, "wait SECONDS"},
    {"click", 3, 3, "click GAUGE X Y"},
    {"hold", 4, 4, "hold GAUGE X Y TICKS"},
    {"drag", 5, 5, "drag GAUGE X0 Y0 X1 Y1"},
    {"key", 2, 2, "key NAME down|up"},
    {"expect", 3, 3, "expect VAR OP VALUE"},
    {"setvar", 2, 2, "setvar VAR VALUE"},
    {"expect-key", 1, 2, "expect-key EVENT [VALUE]"},
    {"expect-no-key", 1, 1, "expect-no-key EVENT"},
    {"expect-sound", 2, 2, "expect-sound NAME started|playing|stopped"},
    {"expect-shown", 2, 2, "expect-shown GAUGE RESOURCE"},
    {"expect-hidden", 2, 2, "expect-hidden GAUGE RESOURCE"},
    {"expect-icon", 3, 3, "expect-icon GAUGE RESOURCE STATE"},
    {"expect-text", 3, 3, "expect-text GAUGE N \"TEXT\""},
    {"expect-window", 1, 1, "expect-window IDENT"},
    {"kill", 0, 0, "kill"},
    {"requires", 1, 1, "requires variables"},
    {"settings", 3, 3, "settings SECTION KEY VALUE"},
    {"reinstall", 0, 0, "reinstall"},
    {"snapshot", 1, 2, "snapshot GAUGE|WINDOW [FILE.png]"},
};

struct KeyName {
    const char* name;
    int32_t vk;
};
constexpr KeyName kKeys[] = {
    {"Q", 'Q'}, {"W", 'W'}, {"E", 'E'}, {"R", 'R'}, {"T", 'T'}, {"Y", 'Y'}, {"U", 'U'},
    {"I", 'I'}, {"O", 'O'}, {"A", 'A'}, {"CTRL", 0x11}, {"SPACE", 0x20},
};

const Verb* find_verb(const std::string& name) {
    for (const Verb& v : kVerbs)
        if (name == v.name) return &v;
    return nullptr;
}

bool split_words(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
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

bool to_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool to_integer(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 0);
    return end && *end == '\0' && errno == 0;
}

// A catalogue name; a second buffer of the same sound (Radio_Noise) is NAME#2.
bool known_sound(const std::string& name) {
    std::string base = name.substr(0, name.find('#'));
    if (base.size() != name.size() && name.substr(base.size()) != "#2") return false;
    for (const sound::SoundRow& row : sound::kSoundRows)
        if (base == row.file_name) return true;
    return false;
}

std::string where(const Action& a) { return a.file + ":" + std::to_string(a.line) + ": "; }

std::string format_value(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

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
    auto bad = [&](const std::string& what) {
        error = where(a) + what;
        return false;
    };
    double d;
    long long n;
    const std::string& v = a.verb;
    if (v == "set" || v == "ramp") {
        if (!to_integer(a.args[0], n) || n < 0 || !state::find_sim_variable(static_cast<uint32_t>(n)))
            return bad("unknown simulator variable '" + a.args[0] + "'");
        if (!to_number(a.args[1], d)) return bad("not a number: '" + a.args[1] + "'");
        if (v == "ramp" && (!to_number(a.args[2], d) || !(d >= 0))) return bad("not a duration: '" + a.args[2] + "'");
    } else if (v == "tick" || v == "hold") {
        const std::string& count = v == "tick" ? a.args[0] : a.args[3];
        if (!to_integer(count, n) || n < 0 || n > 100000000) return bad("not a tick count: '" + count + "'");
    } else if (v == "wait") {
        if (!to_number(a.args[0], d) || !(d >= 0) || d > 1e7) return bad("not a duration: '" + a.args[0] + "'");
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
        if (!to_integer(a.args[0], n) || n < 0 || n > 0xffffffffLL) return bad("not a key event: '" + a.args[0] + "'");
        if (a.args.size() > 1 && !to_integer(a.args[1], n)) return bad("not a value: '" + a.args[1] + "'");
    } else if (v == "expect-sound") {
        if (!known_sound(a.args[0])) return bad("unknown sound '" + a.args[0] + "'");
        if (a.args[1] != "started" && a.args[1] != "playing" && a.args[1] != "stopped")
            return bad("sound state must be started, playing or stopped");
    } else if (v == "expect-shown" || v == "expect-hidden" || v == "expect-icon") {
        if (!to_integer(a.args[1], n) || n < 0) return bad("not a resource number: '" + a.args[1] + "'");
        if (v == "expect-icon" && !to_integer(a.args[2], n)) return bad("not an icon state: '" + a.args[2] + "'");
    } else if (v == "expect-text") {
        if (!to_integer(a.args[1], n) || n < 0) return bad("not a string index: '" + a.args[1] + "'");
    } else if (v == "expect-window") {
        if (!to_integer(a.args[0], n) || n < 0) return bad("not a window ident: '" + a.args[0] + "'");
    } else if (v == "click" || v == "drag") {
        for (size_t i = 1; i < a.args.size(); ++i)
            if (!to_integer(a.args[i], n)) return bad("not a coordinate: '" + a.args[i] + "'");
    } else if (v == "requires") {
        if (a.args[0] != "variables") return bad("unknown requirement '" + a.args[0] + "'");
    } else if (v == "snapshot" && a.args.size() > 1) {
        const std::string& file = a.args[1];
        bool plain = file.find_first_of("/\\:") == std::string::npos && file != ".." &&
                     file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
        if (!plain) return bad("snapshot file must be a plain file name ending in .png: '" + file + "'");
    }
    if (v == "hold")
        for (size_t i = 1; i < 3; ++i)
            if (!to_integer(a.args[i], n)) return bad("not a coordinate: '" + a.args[i] + "'");
    return true;
}

}  // namespace

bool parse_scenario_text(const std::string& name, const std::string& text, std::vector<Action>& actions,
                         std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
        if (n < verb->min_args || n > verb->max_args) {
            error = where(a) + "expected: " + verb->usage;
            return false;
        }
        if (!validate(a, error)) return false;
        if (a.verb == "settings")
            for (const Action& before : actions)
                if (before.verb != "settings" && before.verb != "requires") {
                    error = where(a) + "settings lines come before every other action: they are written before the panel loads";
                    return false;
                }
        actions.push_back(std::move(a));
    }
    return true;
}

bool parse_scenario(const std::string& path, std::vector<Action>& actions, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read scenario";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_scenario_text(path, text.str(), actions, error);
}

bool requires_variables(const std::vector<Action>& actions) {
    for (const Action& a : actions)
        if (a.verb == "requires" && a.args[0] == "variables") return true;
    return false;
}

RunResult run_scenario(Bench& bench, const std::vector<Action>& actions, const std::string&,
                       const SnapshotFunction& snapshot) {
    RunResult result;
    size_t key_mark = 0;  // key events before this index were sent before the previous action
    std::vector<uint64_t> sound_marks;  // starts of each sound buffer before the previous action
    auto fail = [&](const Action& a, const std::string& what) {
        std::fprintf(stderr, "%sFAILED %s: %s\n", where(a).c_str(), a.verb.c_str(), what.c_str());
        bench.timeline().add(bench.tick_count(), "expect-failed",
                             {Timeline::text("line", a.file + ":" + std::to_string(a.line)), Timeline::text("seen", what)});
        ++result.failures;
    };
    auto skip = [&](const Action& a, const std::string& why) {
        std::fprintf(stderr, "%sskipped %s: %s\n", where(a).c_str(), a.verb.c_str(), why.c_str());
        ++result.skipped;
    };
    auto gauge_of = [&](const Action& a) -> Gauge* {
        Gauge* g = bench.find_gauge(a.args[0]);
        if (!g) {
            fail(a, "no gauge named \"" + a.args[0] + "\" on this panel");
            result.stopped = true;
        }
        return g;
    };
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

    for (const Action& a : actions) {
        if (result.stopped) break;
        const std::string& v = a.verb;
        bool is_expectation = v.rfind("expect", 0) == 0;
        if (!is_expectation && v != "requires") {
            key_mark = bench.key_events().size();
            sound_marks.clear();
            for (const VirtualSound::Buffer& b : bench.sound().buffers()) sound_marks.push_back(b.starts);
        }
        if (bench.killed() && v != "requires" && v != "reinstall" && v != "setvar" && !is_expectation) {
            fail(a, "the panel has been killed; nothing can follow but expectations");
            result.stopped = true;
            break;
        }
        if (is_expectation) ++result.checked;

        if (v == "requires" || v == "settings") {
            continue;
        } else if (v == "reinstall") {
            bench.reinstall();
        } else if (v == "set") {
            bench.sim().set(static_cast<uint32_t>(integer(a.args[0])), number(a.args[1]));
        } else if (v == "ramp") {
            bench.sim().ramp(static_cast<uint32_t>(integer(a.args[0])), number(a.args[1]), number(a.args[2]));
        } else if (v == "tick") {
            for (long long i = 0; i < integer(a.args[0]); ++i) bench.tick();
        } else if (v == "wait") {
            long long ticks = std::llround(number(a.args[0]) * kTicksPerSecond);
            for (long long i = 0; i < ticks; ++i) bench.tick();
        } else if (v == "click" || v == "hold" || v == "drag") {
            Gauge* g = gauge_of(a);
            if (!g) break;
            int32_t x = static_cast<int32_t>(integer(a.args[1])), y = static_cast<int32_t>(integer(a.args[2]));
            bool hit;
            if (v == "click") hit = bench.click(*g, x, y);
            else if (v == "hold") hit = bench.hold(*g, x, y, static_cast<uint32_t>(integer(a.args[3])));
            else
                hit = bench.drag(*g, x, y, static_cast<int32_t>(integer(a.args[3])),
                                 static_cast<int32_t>(integer(a.args[4])));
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
            if (!bench.seam()) {
                skip(a, "this module has no variable directory");
                continue;
            }
            const seam::VariableInfo* var = bench.find_variable(a.args[0]);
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
            uint32_t event = static_cast<uint32_t>(integer(a.args[0]));
            bool want_value = a.args.size() > 1;
            uint32_t value = want_value ? static_cast<uint32_t>(integer(a.args[1])) : 0;
            const auto& sent = bench.key_events();
            bool found = false;
            std::string seen;
            for (size_t i = key_mark; i < sent.size(); ++i) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%s0x%05x=%u", seen.empty() ? "" : " ", sent[i].event, sent[i].value);
                seen += buf;
                if (sent[i].event == event && (!want_value || sent[i].value == value)) found = true;
            }
            if (seen.empty()) seen = "none";
            if (v == "expect-key" && !found) fail(a, "key event not sent; sent since the previous action: " + seen);
            if (v == "expect-no-key" && found) fail(a, "key event was sent; sent since the previous action: " + seen);
        } else if (v == "expect-window") {
            uint32_t ident = static_cast<uint32_t>(integer(a.args[0]));
            if (!bench.open_windows().count(ident)) fail(a, "panel window " + a.args[0] + " is not shown");
        } else if (v == "expect-shown" || v == "expect-hidden" || v == "expect-icon") {
            Gauge* g = gauge_of(a);
            if (!g) break;
            uint32_t resource = static_cast<uint32_t>(integer(a.args[1]));
            host::ElementHeader* found = nullptr;
            for (host::ElementHeader* e : bench.elements_of(*g))
                if (e->resource == resource && (v != "expect-icon" || e->kind == host::ElementKind::Icon)) {
                    found = e;
                    break;
                }
            if (!found) {
                fail(a, g->name + " has no " + (v == "expect-icon" ? "icon" : "element") + " with resource " + a.args[1]);
                continue;
            }
            bool hidden = (found->image_flags & host::kImageHidden) != 0;
            if (v == "expect-shown" && hidden) fail(a, "resource " + a.args[1] + " of " + g->name + " is hidden");
            if (v == "expect-hidden" && !hidden) fail(a, "resource " + a.args[1] + " of " + g->name + " is shown");
            if (v == "expect-icon") {
                const ElementState* s = bench.state_of(found);
                long long want = integer(a.args[2]);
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
            for (host::ElementHeader* e : bench.elements_of(*g))
                if (e->kind == host::ElementKind::String && n++ == index) {
                    str = reinterpret_cast<host::String*>(e);
                    break;
                }
            if (!str) {
                fail(a, g->name + " has no string element " + a.args[1]);
                continue;
            }
            std::string text = str->text ? std::string(str->text, strnlen(str->text, str->max_length)) : "";
            if (text != a.args[2]) fail(a, "string " + a.args[1] + " of " + g->name + " shows \"" + text + "\"");
        } else if (v == "expect-sound") {
            if (!bench.seam()) {
                skip(a, "this module plays through its own sound device (DirectSound) and reports no sounds");
                continue;
            }
            const VirtualSound& device = bench.sound();
            const VirtualSound::Buffer* b = device.find(a.args[0]);
            if (!b) {
                fail(a, "sound " + a.args[0] + " is not loaded (" + std::to_string(device.live_count()) +
                            " sounds loaded)");
                continue;
            }
            size_t index = static_cast<size_t>(b - device.buffers().data());
            uint64_t before = index < sound_marks.size() ? sound_marks[index] : 0;
            bool playing = device.playing(a.args[0]);
            const std::string& want = a.args[1];
            if (want == "started" && b->starts == before) fail(a, a.args[0] + " was not started since the previous action");
            if (want == "playing" && !playing) fail(a, a.args[0] + " is not playing");
            if (want == "stopped" && playing) fail(a, a.args[0] + " is playing");
        }
    }
    return result;
}

}  // namespace kestova::bench
