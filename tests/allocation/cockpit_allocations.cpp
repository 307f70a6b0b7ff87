// No allocation after install, across the whole cockpit: the module binary, loaded as the bench
// loads it, is brought to a start state, then every gauge is ticked and every one of its mouse
// rectangles clicked and dragged while this program counts every heap allocation. Each one is
// put down to whoever asked for it, by the innermost frame of its call stack outside the C and
// C++ runtimes: the module (must be none), the host on the module's behalf (the canvas libraries
// or the bench's own services, called from a module call: reported per frame), or the bench on
// its own account (not counted).
//
//   cockpit_allocations MODULE STATE_SCENARIO ART_DIR WORK_DIR [SOUND_SET]
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/scenario.h"
#include "bench/settings_seed.h"
#include "bench/sound_files.h"

// glibc lets a program replace malloc; these forward to glibc's own allocator.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Where code lives: the module, the canvas libraries, the runtimes, or anything else (the bench).
enum class Owner { Module, Canvas, Runtime, Other };

struct Range {
    uintptr_t begin, end;
    Owner owner;
};
Range g_ranges[256];
int g_range_count = 0;

Owner owner_of_object(const char* name) {
    if (!name || !*name) return Owner::Other;  // the program itself
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    if (std::strcmp(base, "Kestova.so") == 0) return Owner::Module;
    for (const char* lib : {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux", "libdl.so", "libpthread.so"})
        if (std::strncmp(base, lib, std::strlen(lib)) == 0) return Owner::Runtime;
    for (const char* lib : {"libcairo", "libpixman", "libfreetype", "libfontconfig", "libpng", "libz.so", "libexpat",
                            "libbrotli", "libbz2", "libxcb", "libX", "libuuid"})
        if (std::strncmp(base, lib, std::strlen(lib)) == 0) return Owner::Canvas;
    return Owner::Other;
}

void map_code() {
    g_range_count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            for (int i = 0; i < info->dlpi_phnum && g_range_count < 256; ++i) {
                const auto& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
                uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
                g_ranges[g_range_count++] = {begin, begin + ph.p_memsz, owner_of_object(info->dlpi_name)};
            }
            return 0;
        },
        nullptr);
}

Owner owner_of(void* address) {
    auto a = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < g_range_count; ++i)
        if (a >= g_ranges[i].begin && a < g_ranges[i].end) return g_ranges[i].owner;
    return Owner::Other;
}

bool g_counting = false;
bool g_in_hook = false;
long g_module = 0, g_canvas = 0, g_host_services = 0;
constexpr int kKeptStacks = 8, kFrames = 24;
void* g_module_stacks[kKeptStacks][kFrames];
int g_module_stack_sizes[kKeptStacks];

__attribute__((noinline)) void count_allocation() {
    if (!g_counting || g_in_hook) return;
    g_in_hook = true;
    void* frames[64];
    int n = backtrace(frames, 64);
    Owner innermost = Owner::Runtime;
    bool in_module_call = false;
    // Frames 0 and 1 are this function and the allocation function that called it.
    for (int i = 2; i < n; ++i) {
        Owner o = owner_of(frames[i]);
        if (innermost == Owner::Runtime && o != Owner::Runtime) innermost = o;
        in_module_call = in_module_call || o == Owner::Module;
    }
    if (innermost == Owner::Module) {
        if (g_module < kKeptStacks) {
            int keep = n - 2 < kFrames ? n - 2 : kFrames;
            std::memcpy(g_module_stacks[g_module], frames + 2, sizeof(void*) * keep);
            g_module_stack_sizes[g_module] = keep;
        }
        ++g_module;
    } else if (in_module_call) {
        ++(innermost == Owner::Canvas ? g_canvas : g_host_services);
    }
    g_in_hook = false;
}

}  // namespace

extern "C" {
void* malloc(size_t n) {
    count_allocation();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    count_allocation();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    count_allocation();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
int posix_memalign(void** out, size_t alignment, size_t n) {
    count_allocation();
    *out = __libc_memalign(alignment, n);
    return *out ? 0 : ENOMEM;
}
void* aligned_alloc(size_t alignment, size_t n) {
    count_allocation();
    return __libc_memalign(alignment, n);
}
}

void* operator new(size_t n) {
    count_allocation();
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    count_allocation();
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    count_allocation();
    return __libc_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    count_allocation();
    return __libc_malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

using namespace kestova;

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: cockpit_allocations MODULE STATE_SCENARIO ART_DIR WORK_DIR [SOUND_SET]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string module = fs::absolute(argv[1]).string(), art = fs::absolute(argv[3]).string();
    std::vector<bench::Action> actions;
    std::string why;
    if (!bench::parse_scenario(argv[2], actions, why)) return std::fprintf(stderr, "%s\n", why.c_str()), 2;
    fs::remove_all(argv[4]);
    fs::create_directories(fs::path(argv[4]) / "Gauges");
    fs::create_directories(fs::path(argv[4]) / "Sound");
    if (argc == 6 && !bench::provide_sounds(argv[5], fs::path(argv[4]) / "Sound", why))
        return std::fprintf(stderr, "%s\n", why.c_str()), 2;
    fs::current_path(argv[4]);
    if (!bench::seed_settings(actions, why)) return std::fprintf(stderr, "%s\n", why.c_str()), 2;

    bench::Bench b;
    if (!b.load(module, why)) return std::fprintf(stderr, "%s\n", why.c_str()), 2;
    b.place_all();
    b.set_art_dir(art);
    b.install();
    bench::RunResult state = bench::run_scenario(b, actions, (fs::path(argv[4]) / "out").string());
    if (state.stopped || state.failures) return std::fprintf(stderr, "the start state did not run\n"), 2;
    // Both displays showing their pictures: the symbol generator on, as the avionics panel turns
    // it on (staged until that panel is built).
    if (const seam::VariableInfo* sg = b.find_variable("avionics_sg1_pos")) b.set_variable(*sg, 1);
    // A first frame of everything before counting: the host's own first-use work stays out.
    for (int i = 0; i < 36; ++i) b.tick();
    map_code();
    void* prime[4];
    backtrace(prime, 4);  // the unwinder loads itself on first use

    std::vector<std::string> names;
    for (const bench::Gauge& g : b.gauges()) names.push_back(g.name);
    g_counting = true;
    const uint64_t first_tick = b.tick_count();
    int touched = 0, rectangles = 0;
    for (const std::string& name : names) {
        bench::Gauge& g = *b.find_gauge(name);
        const host::MouseRect* list = g.header->mouse_rects;
        bool any = false;
        for (const host::MouseRect* r = list; r && r->kind != host::kMouseListEnd; ++r) {
            if (r->kind != host::kMouseChild) continue;
            const int32_t x = r->x + r->width / 2, y = r->y + r->height / 2;
            if (r->event_mask & host::kMouseLeftClick) any |= b.click(g, x, y);
            if (r->event_mask & host::kMouseLeftDrag) any |= b.drag(g, x, y, x + r->width / 2, y - r->height / 2);
            ++rectangles;
            b.tick();
        }
        touched += any;
    }
    for (int i = 0; i < 180; ++i) b.tick();
    g_counting = false;
    const uint64_t frames = b.tick_count() - first_tick;

    std::printf("%d gauges, %d of them clicked through %d rectangles, %llu frames\n",
                static_cast<int>(b.gauges().size()), touched, rectangles, static_cast<unsigned long long>(frames));
    std::printf("on the module's behalf: canvas libraries %.1f allocations a frame, the bench's services %.1f\n",
                static_cast<double>(g_canvas) / static_cast<double>(frames),
                static_cast<double>(g_host_services) / static_cast<double>(frames));
    if (g_module == 0) {
        std::printf("the module allocated nothing after install\n");
        b.kill();
        return 0;
    }
    std::printf("the module allocated %ld times after install; the first of them:\n", g_module);
    for (long i = 0; i < g_module && i < kKeptStacks; ++i) {
        std::printf("allocation %ld:\n", i + 1);
        std::fflush(stdout);
        backtrace_symbols_fd(g_module_stacks[i], g_module_stack_sizes[i], STDOUT_FILENO);
    }
    b.kill();
    return 1;
}
