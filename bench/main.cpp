// kestova-bench: loads a gauge module, installs a panel, runs a scenario and writes the timeline.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench.h"
#include "bench/canvas_host.h"
#include "bench/panel_config.h"
#include "bench/scenario.h"
#include "bench/settings_seed.h"
#include "bench/sound_files.h"
#if defined(KESTOVA_RENDER)
#include "bench/render.h"
#endif
#if defined(KESTOVA_COCKPIT)
#include "bench/cockpit/cockpit.h"
#endif

namespace fs = std::filesystem;
using namespace kestova;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // an expectation failed
constexpr int kExitError = 2;   // the run could not mean anything

void usage() {
    std::fprintf(stderr,
                 "usage: kestova-bench --module PATH [--panel FILE] [--workdir DIR] [--scenario FILE]\n"
                 "                     [--out DIR] [--order table|reverse|shuffle:SEED] [--list]\n"
                 "                     [--list-shared-variables]\n"
                 "                     [--art DIR] [--snapshot NAME[,NAME...]] [--canvas-png DIR] [--sounds DIR]\n"
                 "                     [--audio FILE] [--keep-settings] [--state FILE] [--profile]\n"
                 "                     [--cockpit [--record FILE]]\n"
                 "  --panel     panel configuration (default: panel.cfg beside the module, if there)\n"
                 "  --art       bitmap folder, <resource>.bmp (default: artwork/ beside the module)\n"
                 "  --snapshot  after the run, PNG pictures in --out of these gauges or panel windows\n"
                 "              (\"Main Panel\" or Main_Panel, Window01, 10005, Airspeed, ...)\n"
                 "  --canvas-png  at kill, each EFIS canvas as DIR/<gauge>.png\n"
                 "  --sounds    sound folder whose zK37_*.wav files go into the work folder's Sound\n"
                 "  --audio     after the run, a WAV file of everything the cockpit played\n"
                 "  --keep-settings  start from the work folder's settings file of the last run\n"
                 "  --state     a start state (scenarios/states/NAME.scn) run before the scenario\n"
                 "  --list-shared-variables  the cockpit variables more than one gauge writes, one a line\n"
                 "  --profile   after the run, each gauge's cost in microseconds per tick, printed and\n"
                 "              written to profile.txt in --out\n"
                 "  --cockpit   after the state and scenario, fly the panel in a window (F1 there: keys)\n"
                 "  --record    the flight in the window as a scenario file that replays it\n");
}

int error(const std::string& message) {
    std::fprintf(stderr, "kestova-bench: %s\n", message.c_str());
    return kExitError;
}

// Ties a path to the folder the program was started in, because main may move to the work folder
// later. An empty path stays empty, as that means the option was not given. Dots are taken out by
// text alone, so /a/b/../c becomes /a/c; on an error the path is returned as it came.
std::string absolute(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

void list(const host::Linkage& linkage) {
    // The list ends at its first null entry; the bound leaves room for that entry after
    // kGaugeCount gauges.
    for (uint32_t i = 0; i < host::kGaugeCount + 1 && linkage.gauges[i]; ++i) {
        const host::GaugeHeader& h = *linkage.gauges[i];
        // A gauge without a list of rectangles prints none, while one whose list holds no child
        // rectangle prints 0.
        std::string rects = "none";
        if (h.mouse_rects) {
            int children = 0;
            for (const host::MouseRect* r = h.mouse_rects; r->kind != host::kMouseListEnd; ++r)
                children += r->kind == host::kMouseChild;
            rects = std::to_string(children);
        }
        std::printf("%u\t%s\t%u\t%s\t%s\n", i + 1, h.name ? h.name : "", h.size_x_mm, rects.c_str(),
                    h.callback ? "yes" : "no");
    }
}

}  // namespace

// The options are read and checked first, then the scenario files, the folders and the module. The
// panel is placed and installed, the scenario run, the window flown, the pictures taken and the
// gauges killed, and the reports come last. An error before the install returns at once; failed
// checks and pictures are counted and decide the exit status at the end.
int main(int argc, char** argv) {
    std::string module_path, panel_path, workdir, scenario_path, out_dir = "out", order = "table";
    std::string art_dir, snapshot_names, canvas_png;
    std::string audio_path, sounds_dir, state_path;
    std::string record_path;
    // The option for shared variables sets both list flags: like the plain list it only prints,
    // and list_shared chooses what.
    bool list_only = false, keep_settings = false, list_shared = false, cockpit = false, profile = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the next argument and stores it as it is, even if it begins with a dash.
        // When the option is the last argument it stores nothing and returns false.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--module") ok = value(module_path);
        else if (a == "--panel") ok = value(panel_path);
        else if (a == "--workdir") ok = value(workdir);
        else if (a == "--scenario") ok = value(scenario_path);
        else if (a == "--out") ok = value(out_dir);
        else if (a == "--order") ok = value(order);
        else if (a == "--audio") ok = value(audio_path);
        else if (a == "--sounds") ok = value(sounds_dir);
        else if (a == "--art") ok = value(art_dir);
        else if (a == "--snapshot") ok = value(snapshot_names);
        else if (a == "--canvas-png") ok = value(canvas_png);
        else if (a == "--state") ok = value(state_path);
        else if (a == "--record") ok = value(record_path);
        else if (a == "--cockpit") cockpit = true;
        else if (a == "--list") list_only = true;
        else if (a == "--list-shared-variables") list_only = list_shared = true;
        else if (a == "--keep-settings") keep_settings = true;
        else if (a == "--profile") profile = true;
        else if (a == "--help" || a == "-h") {
            usage();
            return kExitOk;
        } else {
            usage();
            return error("unknown option '" + a + "'");
        }
        if (!ok) {
            usage();
            return error("option " + a + " needs a value");
        }
    }
    if (module_path.empty()) {
        usage();
        return error("--module is required");
    }

    if (!record_path.empty() && !cockpit) return error("--record records a flight in the window: it needs --cockpit");
    // The recording's path is tried in append mode, which creates a missing file but leaves the
    // contents of an existing one alone until the flight has ended.
    if (cockpit) {
#if defined(KESTOVA_COCKPIT)
        // Before anything is loaded or written: without a display nothing of the run happens.
        std::string why;
        if (!bench::cockpit_display_available(why)) return error(why + "; the scenario runner needs no display");
        // A recording that could not be written would be lost only when the flight ends.
        if (!record_path.empty() && !std::ofstream(record_path, std::ios::app))
            return error("cannot write the recording " + record_path);
#else
        return error("this bench has no cockpit window: the Linux bench built with SDL2 has it");
#endif
    }

    bench::CallOrder call_order = bench::CallOrder::Table;
    uint32_t seed = 0;
    if (order == "reverse") call_order = bench::CallOrder::Reverse;
    else if (order.rfind("shuffle:", 0) == 0) {
        char* end = nullptr;
        unsigned long s = std::strtoul(order.c_str() + 8, &end, 10);
        // For shuffle:12x the number stops at the x and is refused. A bare shuffle: leaves end at
        // the terminator just as a good number does, so its length of 8 is checked apart.
        if (order.size() == 8 || *end != '\0') return error("--order shuffle:SEED needs a number");
        call_order = bench::CallOrder::Shuffle;
        seed = static_cast<uint32_t>(s);
    } else if (order != "table") {
        return error("--order must be table, reverse or shuffle:SEED");
    }

    // Read the inputs before anything changes directory.
    module_path = absolute(module_path);
    canvas_png = absolute(canvas_png);
    audio_path = absolute(audio_path);
    sounds_dir = absolute(sounds_dir);
    record_path = absolute(record_path);
    std::vector<std::string> started_from;  // what a recording of the window's flight includes
    // The state comes before the scenario, the order in which they run, and a recording includes
    // them in that order.
    for (const std::string& file : {state_path, scenario_path})
        if (!file.empty()) started_from.push_back(absolute(file));
    std::vector<bench::Action> actions;
    std::string why;
    // A start state runs first; the scenario's settings lines are still written before the panel loads.
    if (!state_path.empty() && !bench::parse_scenario(state_path, actions, why)) return error(why);
    if (!scenario_path.empty() && !bench::parse_scenario(scenario_path, actions, why)) return error(why);

    // The sample panel and the artwork live beside the module binary unless the user names others.
    fs::path module_dir = fs::path(module_path).parent_path();
    // Without the option and without a file beside the module the path stays empty, and then all
    // the module's gauges are placed instead of a panel's.
    if (panel_path.empty()) {
        std::error_code ec;
        if (fs::exists(module_dir / "panel.cfg", ec)) panel_path = (module_dir / "panel.cfg").string();
    }
    art_dir = art_dir.empty() ? (module_dir / "artwork").string() : absolute(art_dir);
    std::vector<std::string> snapshots;
    // Cuts the list at its commas and skips empty names. In A,,B the names start at 0, 2 and 3,
    // and the one at 2 is empty. The start may equal the length, as after a comma at the end.
    for (size_t start = 0; !snapshot_names.empty() && start <= snapshot_names.size();) {
        size_t comma = snapshot_names.find(',', start);
        std::string name = snapshot_names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!name.empty()) snapshots.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }

    bench::PanelConfig panel;
    if (!panel_path.empty()) {
        std::string stem = fs::path(module_path).stem().string();
        if (!bench::read_panel_config(panel_path, stem, panel, why)) return error(why);
    }

    bench::Bench b;
    // The list options skip all of this, so they need no output folder and open no timeline.
    if (!list_only) {
        // Must be absolute before the work folder is entered, or the profile written at the end
        // would land there instead.
        out_dir = absolute(out_dir);
        std::error_code ec;
        fs::create_directories(out_dir, ec);
        if (ec) return error("cannot create output folder " + out_dir + ": " + ec.message());
        if (!b.timeline().open((fs::path(out_dir) / "timeline.jsonl").string(), why)) return error(why);
        // Without a work folder the current one stays, no sounds are provided, and no settings
        // file is removed or seeded.
        if (!workdir.empty()) {
            // Each folder on its own: a second call would overwrite the first one's error.
            for (const char* folder : {"Gauges", "Sound"}) {
                fs::path path = fs::path(workdir) / folder;
                fs::create_directories(path, ec);
                if (ec || !fs::is_directory(path, ec))
                    return error("cannot create work folder " + path.string() + ": " +
                                 (ec ? ec.message() : std::string("a file of that name is in the way")));
            }
            if (!sounds_dir.empty() && !bench::provide_sounds(sounds_dir, fs::path(workdir) / "Sound", why))
                return error(why);
            fs::current_path(workdir, ec);
            if (ec) return error("cannot enter work folder " + workdir + ": " + ec.message());
            // Each run is a first flight unless asked otherwise.
            if (!keep_settings) fs::remove(bench::kSettingsFile, ec);
            // Must follow the removal above, which would otherwise take the scenario's settings
            // away with the old file.
            if (!bench::seed_settings(actions, why)) return error(why);
        }
    }

    if (!b.load(module_path, why)) return error(why);
    if (list_shared) {
        if (!b.seam()) return error("this module has no variable directory: its writers are not known");
        for (uint32_t i = 0; i < b.seam()->variable_count(); ++i) {
            const seam::VariableInfo* v = b.seam()->variable(i);
            // A variable that one gauge alone writes is not shared and is left out.
            if (v->writer_count > 1) std::printf("%s\n", v->name);
        }
        return kExitOk;
    }
    if (list_only) {
        list(*b.linkage());
        return kExitOk;
    }
    if (!b.seam())
        std::printf("cockpit writes not traced: this module has no variable directory\n");

    if (panel_path.empty()) {
        b.place_all();
    } else {
        // The gauges are placed in the order of the panel configuration, which is why the first
        // name can be checked below.
        std::vector<std::string> names;
        for (const bench::PlacedGauge& g : panel.gauges()) names.push_back(g.name);
        if (!b.place(names, why)) return error(panel_path + ": " + why);
        // The systems simulation owns the sound device: a gauge installed before it plays nothing.
        if (!names.empty() && names.front() != "System_Simulator")
            std::fprintf(stderr, "kestova-bench: %s: %s is installed before System_Simulator; its install sounds stay silent\n",
                         panel_path.c_str(), names.front().c_str());
    }
    b.set_order(call_order, seed);
    b.set_art_dir(art_dir);

    // Decided before the install, so there are no gauges to kill. A skipped scenario ends with the
    // status of a good run, not of a failed one.
    if (bench::requires_variables(actions) && !b.seam()) {
        std::printf("%s: skipped: the scenario needs the cockpit's variable directory, which this module does not offer\n",
                    scenario_path.c_str());
        return kExitOk;
    }

    // Stays empty in a bench built without rendering; that is tested before the pictures are taken
    // after the run.
    bench::SnapshotFunction snapshot;
#if defined(KESTOVA_RENDER)
    // The function below holds a reference to this object, so it must live as long as pictures may
    // be asked for, here to the end of main.
    bench::Snapshots pictures(b, panel, art_dir, out_dir);
    snapshot = [&pictures](const std::string& name, const std::string& file, std::string& written, std::string& why) {
        return pictures.take(name, file, written, why);
    };
#endif

    // The folder must be known before the gauges are killed, since the pictures are written then.
    if (!canvas_png.empty()) {
        std::error_code ec;
        fs::create_directories(canvas_png, ec);
        if (ec) return error("cannot create picture folder " + canvas_png + ": " + ec.message());
        bench::canvas::set_png_folder(canvas_png);
    }
    if (profile) b.enable_profile();
    b.install();
    bench::RunResult result = bench::run_scenario(b, actions, out_dir, snapshot);
#if defined(KESTOVA_COCKPIT)
    // A start that stopped, or a scenario that killed the gauges itself, leaves nothing to fly.
    // The run still goes on to its reports.
    if (cockpit && (result.stopped || b.killed()))
        std::printf("no flight in the window: the start %s\n",
                    result.stopped ? "failed" : "killed the panel");
    // The window flies the same bench the scenario has just run on, so the flight goes on from the
    // state reached there, with the tick count still rising.
    if (cockpit && !result.stopped && !b.killed()) {
        bench::CockpitOptions options;
        options.art_dir = art_dir;
        options.record_path = record_path;
        options.started_from = started_from;
        if (!bench::run_cockpit(b, panel, options, why)) {
            // The gauges still write their settings, as when the simulator stops.
            if (!b.killed()) b.kill();
            // Ends the run here, so no pictures, profile, audio or summary follow a flight that
            // failed.
            return error(why);
        }
    }
#endif
    if (!snapshots.empty() && !result.stopped) {
        if (!snapshot) {
            std::printf("snapshots skipped: this bench does not draw pictures; the Linux bench does\n");
        } else {
            // Taken while the gauges are still alive, unless the scenario or the flight's start
            // has killed them, so a picture shows the state at the end of the run.
            for (const std::string& name : snapshots) {
                std::string written;
                if (snapshot(name, "", written, why)) {
                    std::printf("snapshot of %s: %s\n", name.c_str(), written.c_str());
                } else {
                    std::fprintf(stderr, "kestova-bench: snapshot %s: %s\n", name.c_str(), why.c_str());
                    // A picture that could not be taken counts as a failed check, so the run ends
                    // with status 1 even if its scenario passed.
                    ++result.failures;
                }
            }
        }
    }
    // A scenario may have killed the gauges already, and they are not killed twice. After a
    // stopped run they are not killed at all.
    if (!b.killed() && !result.stopped) b.kill();
    // What was measured, whether the run passed or not.
    bool profile_unwritten = false;
    if (b.profile()) {
        const std::string report = b.profile()->report();
        std::fputs(report.c_str(), stdout);
        const fs::path file = fs::path(out_dir) / "profile.txt";
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        // A short write counts like a file that did not open. It is only noted here, so that the
        // audio and the results of the checks still come out.
        if (!f || std::fwrite(report.data(), 1, report.size(), f) != report.size()) {
            std::fprintf(stderr, "kestova-bench: cannot write %s\n", file.string().c_str());
            profile_unwritten = true;
        }
        if (f) std::fclose(f);
    }

    int status = kExitOk;
    // Covers the whole run up to the last tick, the flight in the window included.
    if (!audio_path.empty()) {
        // The Windows module plays through DirectSound; only the bench's own device can be recorded.
        if (!b.sound_observed()) std::printf("no audio written: this module plays through a sound device the bench cannot watch\n");
        else if (!b.sound().write_audio(audio_path, b.tick_count(), why)) return error(why);
    }
    // An unlisted variable fails the run even when every check passed, and all the tokens are
    // printed so that they can be looked up together.
    if (!b.sim().unknown_lookups().empty()) {
        std::string tokens;
        for (uint32_t t : b.sim().unknown_lookups()) tokens += " " + std::to_string(t);
        std::fprintf(stderr, "kestova-bench: the module looked up simulator variables the catalogue does not list:%s\n",
                     tokens.c_str());
        status = kExitFailed;
    }
    std::printf("%s: %llu ticks, %d checks, %d failed, %d skipped; timeline %s\n",
                scenario_path.empty() ? "(no scenario)" : scenario_path.c_str(),
                static_cast<unsigned long long>(b.tick_count()), result.checked, result.failures, result.skipped,
                (fs::path(out_dir) / "timeline.jsonl").string().c_str());
    // Any such write fails the run; the first is printed with its gauge, variable and tick, the
    // others only as part of the count.
    if (!b.undeclared_writes().empty()) {
        std::fprintf(stderr, "kestova-bench: %zu undeclared write(s) of cockpit variables; the first: %s wrote %s at tick %llu\n",
                     b.undeclared_writes().size(), b.undeclared_writes()[0].gauge.c_str(),
                     b.undeclared_writes()[0].variable.c_str(),
                     static_cast<unsigned long long>(b.undeclared_writes()[0].tick));
        status = kExitFailed;
    }
    if (result.failures > 0 || result.stopped) status = kExitFailed;
    // A profile that could not be written outranks a failed check: with both, the status is 2 and
    // not 1.
    return profile_unwritten ? kExitError : status;
}
