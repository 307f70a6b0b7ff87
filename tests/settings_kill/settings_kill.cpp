// The end of a flight, killed at random points: the settings file must hold either the last
// flight's values or the new flight's, never a mix, and the next flight must start clean.
//
//   settings_kill [--runs N] [--pad BYTES] [--folder DIR]
//
// Each run starts a child process that plays one flight through the module's settings code: every
// gauge installed, every key read, every cockpit variable set to the flight's number, every gauge
// killed (each writing its keys). The parent kills the child (SIGKILL, or TerminateProcess on
// Windows) after a random delay inside the end of the flight, then reads the file back and checks
// that every key holds the same flight's number. --pad grows the file with unknown lines the
// cockpit must keep (a user's or another add-on's), as a large file makes the end of a flight long.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "module/registry.h"
#include "state/cockpit_state.h"
#include "state/ini_file.h"
#include "state/settings_catalogue.h"

using namespace kestova;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Rows whose value the flight's number decides (a light's state comes from the simulator).
bool checked(const settings::Row& row) { return row.held != settings::Held::LightState; }

// A flight's mark in every key: one digit, so that the four-digit keys hold it in each place.
int mark(int flight) { return flight % 10; }

void set_every_variable(int flight) {
    for (const settings::Row& row : settings::rows()) {
        if (!checked(row)) continue;
        const settings::Target& t = row.target;
        int n = row.held == settings::Held::FourDigits ? 4 : 1;
        for (int i = 0; i < n; ++i) {
            switch (t.type) {
                case seam::VariableType::Float64: *static_cast<double*>(t.address[i]) = mark(flight); break;
                case seam::VariableType::Int32: *static_cast<int32_t*>(t.address[i]) = mark(flight); break;
                case seam::VariableType::UInt32: *static_cast<uint32_t*>(t.address[i]) = static_cast<uint32_t>(mark(flight)); break;
            }
        }
    }
}

// Every checked key's flight mark as the file holds it, or -1 when they do not all agree.
int flight_in_file(std::string& detail) {
    // Read as the next flight reads it: the file once, and a crash's leftover taken away.
    module::forget_flight_for_new_load();
    state::reset_cockpit_state();
    settings::begin_flight();
    for (const module::GaugeRow& g : module::kGaugeRows) settings::read_rows(static_cast<module::GaugeId>(g.index));
    settings::abandon_flight();
    int seen = -2;
    for (const settings::Row& row : settings::rows()) {
        if (!checked(row)) continue;
        const settings::Target& t = row.target;
        double v = seam::read_variable({nullptr, t.type, t.address[0]});
        int value = static_cast<int>(v);
        if (seen == -2) seen = value;
        if (value != seen) {
            detail = std::string(row.section) + "/" + row.key + " holds " + std::to_string(value) + ", others " +
                     std::to_string(seen);
            return -1;
        }
    }
    return seen;
}

// One flight, as the host would make it. Tells the parent (one byte on `ready`) when the flight's
// end begins.
void play_flight(int flight, void (*ready)()) {
    module::forget_flight_for_new_load();
    for (const module::GaugeRow& g : module::kGaugeRows) {
        module::gauge_installing(module::kGaugeHeaders[g.index - 1]);
        settings::read_rows(static_cast<module::GaugeId>(g.index));
    }
    set_every_variable(flight);
    ready();
    for (const module::GaugeRow& g : module::kGaugeRows) {
        settings::write_rows(static_cast<module::GaugeId>(g.index));
        module::gauge_killed(module::kGaugeHeaders[g.index - 1]);
    }
}

struct Options {
    int runs = 200;
    size_t pad = 0;
    fs::path folder = fs::temp_directory_path() / "kestova-settings-kill";
};

std::string g_path;

void point_at(const fs::path& folder) {
    g_path = (folder / "Gauges" / "Kestova.ini").string();
    settings::set_file_path_for_testing(g_path.c_str());
}

#if defined(_WIN32)
HANDLE g_ready_write = nullptr;
void say_ready() {
    DWORD n = 0;
    WriteFile(g_ready_write, "r", 1, &n, nullptr);
}

// Starts this program as the child of one flight; returns its process and the read end of its
// ready pipe.
bool start_child(const Options& o, int flight, PROCESS_INFORMATION& pi, HANDLE& ready_read) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE ready_write = nullptr;
    if (!CreatePipe(&ready_read, &ready_write, &sa, 0)) return false;
    SetHandleInformation(ready_read, HANDLE_FLAG_INHERIT, 0);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command;
    command.append("\"").append(self).append("\" --child \"").append(o.folder.string()).append("\" ");
    command.append(std::to_string(flight)).append(" ").append(std::to_string(reinterpret_cast<uintptr_t>(ready_write)));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    bool ok = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(ready_write);
    return ok;
}

// Runs one flight in a child and kills it `delay` after its end began (or lets it finish when
// `delay` is negative). Returns the time from the end's start to the child's exit.
bool run_child(const Options& o, int flight, std::chrono::nanoseconds delay, std::chrono::nanoseconds& took) {
    PROCESS_INFORMATION pi{};
    HANDLE ready = nullptr;
    if (!start_child(o, flight, pi, ready)) return false;
    char byte;
    DWORD n = 0;
    bool got = ReadFile(ready, &byte, 1, &n, nullptr) && n == 1;
    Clock::time_point start = Clock::now();
    if (got && delay.count() >= 0) {
        while (Clock::now() - start < delay) {
        }
        TerminateProcess(pi.hProcess, 9);
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    took = Clock::now() - start;
    CloseHandle(ready);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return got;
}
#else
int g_ready_fd = -1;
void say_ready() { (void)!write(g_ready_fd, "r", 1); }

bool run_child(const Options&, int flight, std::chrono::nanoseconds delay, std::chrono::nanoseconds& took) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        g_ready_fd = fds[1];
        play_flight(flight, &say_ready);
        _exit(0);
    }
    close(fds[1]);
    char byte;
    bool got = read(fds[0], &byte, 1) == 1;
    Clock::time_point start = Clock::now();
    if (got && delay.count() >= 0) {
        while (Clock::now() - start < delay) {
        }
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    took = Clock::now() - start;
    close(fds[0]);
    return got;
}
#endif

int fail(const std::string& why) {
    std::fprintf(stderr, "settings_kill: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--child" && i + 3 < argc) {
#if defined(_WIN32)
            point_at(argv[i + 1]);
            g_ready_write = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::strtoull(argv[i + 3], nullptr, 10)));
            play_flight(std::atoi(argv[i + 2]), &say_ready);
            return 0;
#else
            return fail("--child is for the Windows build");
#endif
        } else if (a == "--runs" && i + 1 < argc) {
            o.runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--pad" && i + 1 < argc) {
            o.pad = static_cast<size_t>(std::strtoull(argv[++i], nullptr, 10));
        } else if (a == "--folder" && i + 1 < argc) {
            o.folder = argv[++i];
        } else {
            return fail("unknown argument " + a + " (usage: settings_kill [--runs N] [--pad BYTES] [--folder DIR])");
        }
    }
    std::error_code ec;
    fs::remove_all(o.folder, ec);
    fs::create_directories(o.folder / "Gauges", ec);
    if (ec) return fail("cannot create " + o.folder.string() + ": " + ec.message());
    point_at(o.folder);

    // The last flight's file: flight 1 in every key, after the user's own lines.
    {
        std::ofstream out(g_path, std::ios::binary);
        out << "; kept by the user\r\n[PADDING]\r\n";
        for (size_t n = 0; n < o.pad;) {
            std::string line = "unknown_key_" + std::to_string(n) + "=some text the cockpit must keep\r\n";
            out << line;
            n += line.size();
        }
    }
    std::chrono::nanoseconds took{};
    if (!run_child(o, 1, std::chrono::nanoseconds(-1), took)) return fail("the first flight did not run");
    std::string detail;
    if (flight_in_file(detail) != mark(1)) return fail("the first flight's file is not whole: " + detail);
    const uintmax_t size = fs::file_size(g_path, ec);

    // How long the end of a flight that changes every key takes here, so the kills land inside it.
    std::chrono::nanoseconds end_of_flight{0};
    int flight = 1;
    for (int i = 0; i < 3; ++i) {
        if (!run_child(o, ++flight, std::chrono::nanoseconds(-1), took)) return fail("a timing flight did not run");
        if (flight_in_file(detail) != mark(flight)) return fail("a whole flight did not land: " + detail);
        end_of_flight = std::max(end_of_flight, took);
    }

    std::mt19937_64 rng(12345);
    int old_kept = 0, new_kept = 0;
    for (int run = 0; run < o.runs; ++run) {
        // Anywhere from the first gauge's kill to the child's exit.
        auto delay = std::chrono::nanoseconds(static_cast<int64_t>(rng() % static_cast<uint64_t>(end_of_flight.count() + 1)));
        if (!run_child(o, flight + 1, delay, took)) return fail("run " + std::to_string(run) + ": the child did not start");
        int found = flight_in_file(detail);
        if (found < 0) return fail("run " + std::to_string(run) + ": a mix of two flights: " + detail);
        if (found != mark(flight) && found != mark(flight + 1))
            return fail("run " + std::to_string(run) + ": the file holds flight mark " + std::to_string(found));
        bool kept_old = found == mark(flight);
        (kept_old ? old_kept : new_kept)++;
        if (!kept_old) ++flight;
        if (fs::exists(g_path + ".tmp")) return fail("run " + std::to_string(run) + ": the next flight left " + g_path + ".tmp");
        std::string text;
        {
            std::ifstream in(g_path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (text.rfind("; kept by the user\r\n[PADDING]\r\n", 0) != 0)
            return fail("run " + std::to_string(run) + ": the user's lines are gone");
    }
    std::printf("%d kills within the end of a flight (%.2f ms, file %ju bytes): %d left the last flight's file, "
                "%d the new one, none a mix\n",
                o.runs, end_of_flight.count() / 1e6, size, old_kept, new_kept);
    return 0;
}
