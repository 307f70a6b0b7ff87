// The soak run: the whole cockpit, installed in-process under the sanitizers, ticked for a long
// time while simulator variables take random and hostile values (NaN, infinities, huge numbers)
// and the mouse clicks, holds and drags at random inside the gauges' rectangles. Any out-of-bounds
// access, undefined behaviour or crash aborts the run.
//   soak TICKS SEED
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "module/exports.h"
#include "state/cockpit_state.h"
#include "state/sim_catalogue.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

using namespace kestova;

int main(int argc, char** argv) {
    long ticks = argc > 1 ? std::atol(argv[1]) : 20000;
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };

    bench::Bench b;
    std::string error;
    if (!b.attach(&Linkage, &ImportTable, kestova_host_seam(), "in-process module", error)) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 2;
    }
    b.place_all();
    b.install();
    // The avionics panel is not in the cockpit yet: its symbol generator is switched on here, so
    // that both displays draw whenever the random clicks have the buses powered.
    if (const seam::VariableInfo* sg1 = b.find_variable("avionics_sg1_pos")) b.set_variable(*sg1, 1);

    const double hostile[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1e308, -1e308, 4294967296.0, -2147483649.0, -1, 0, 16384, 65536};
    std::vector<bench::Gauge*> clickable;
    for (const bench::Gauge& g : b.gauges())
        if (g.header->mouse_rects) clickable.push_back(const_cast<bench::Gauge*>(&g));
    const int32_t keys[] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'A', 0x11, 0x20};
    std::uniform_real_distribution<double> plain(-20000, 20000);

    long powered_ticks = 0;
    for (long t = 0; t < ticks; ++t) {
        // A few variables move every tick; one in eight takes a hostile value.
        for (int i = 0; i < 4; ++i) {
            uint32_t token = state::kSimVariables[pick(std::size(state::kSimVariables))].token;
            if (token == 1 || token == 557) continue;  // the bench's own clock
            b.sim().set(token, pick(8) == 0 ? hostile[pick(std::size(hostile))] : plain(rng) / (1 + pick(1000)));
        }
        if (!clickable.empty() && pick(6) == 0) {
            bench::Gauge& g = *clickable[pick(clickable.size())];
            const host::MouseRect* r = g.header->mouse_rects;
            size_t n = 0;
            while (r[n].kind != host::kMouseListEnd) ++n;
            const host::MouseRect& rect = r[pick(n)];
            int32_t x = rect.x + static_cast<int32_t>(pick(rect.width > 0 ? rect.width : 1));
            int32_t y = rect.y + static_cast<int32_t>(pick(rect.height > 0 ? rect.height : 1));
            switch (pick(4)) {
                case 0: b.hold(g, x, y, 1 + static_cast<uint32_t>(pick(20))); break;
                case 1: b.drag(g, x, y, x + static_cast<int32_t>(pick(200)) - 100, y + static_cast<int32_t>(pick(200)) - 100); break;
                default: b.click(g, x, y); break;
            }
        }
        if (pick(30) == 0) b.set_key(keys[pick(std::size(keys))], pick(2) == 0);
        b.tick();
        powered_ticks += state::main_power_state == 2.0 ? 1 : 0;
    }
    b.kill();
    if (!b.undeclared_writes().empty()) {
        std::fprintf(stderr, "soak: %zu undeclared write(s) of cockpit variables\n", b.undeclared_writes().size());
        return 1;
    }
    std::printf("soak: %ld ticks (%ld powered), seed %u, %zu gauges, %zu clickable, no fault\n", ticks, powered_ticks,
                seed, b.gauges().size(), clickable.size());
    return 0;
}
