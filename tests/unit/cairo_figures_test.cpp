// The bench's Cairo canvas writes a shape it has met before straight into the picture from the
// pixels it worked out for it. Both displays, flown through the same random and hostile inputs
// (the card and pointers turning, readouts changing, formats and sources switched, the screen
// going dark), must give the very same pixels frame after frame as when Cairo draws every call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"
#include "bench/eadi_reference.h"
#include "bench/sim_store.h"
#include "efis/frame_memory.h"
#include "module/exports.h"
#include "module/registry.h"
#include "module/seam.h"
#include "state/cockpit_state.h"
#include "tests/unit/display_inputs.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova {
namespace {

// The host's lookup callback receives nothing but the record, so the store it reads has to be
// reachable through a global. fly() points it at its local store and clears it before returning.
bench::SimStore* g_sim = nullptr;
void KESTOVA_HOSTCALL lookup(host::VarRecord* record) { bench::fill_variable(*record, g_sim->get(record->token)); }

struct Flight {
    host::GaugeHeader* gauge;
    int32_t width, height;
    uint32_t seed;
};

// Every frame's pixels, as a digest of the surface's bytes.
std::vector<uint64_t> fly(const Flight& f, bool cache, int frames) {
    bench::canvas::testing::cache_figures(cache);
    // A frame kept from before would be shown without drawing, and the comparison would then say
    // nothing about the figures.
    efis::testing::keep_frames(false);  // every frame drawn
    bench::SimStore sim;
    g_sim = &sim;
    // Static storage keeps the table valid for as long as the import table points to it, and
    // leaves the slots not filled here null.
    static host::PanelFunctionTable table{};
    table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
    ImportTable.panels.pointer = &table;
    static seam::PlatformServices services{};
    services.size = sizeof services;
    services.canvas = bench::canvas::services();
    kestova_host_seam()->set_platform(&services);

    std::vector<uint64_t> digests;
    auto* image = reinterpret_cast<host::StaticImage*>(f.gauge->elements[0]->children[0]);
    bench::canvas::CanvasImage canvas;
    // If the hand-over fails, the digests stay empty; the test catches that by asserting 250 of
    // them.
    if (bench::canvas::hand_over(*image, f.width, f.height, canvas)) {
        f.gauge->callback(f.gauge, host::kServiceInstall, 0);
        // Cockpit state is global and outlives a flight. Both flights must start from the same
        // values, and the power settings have to come after the reset to survive it.
        state::reset_cockpit_state();
        bench::stage_eadi_reference(sim);
        state::main_power_state = 2;
        state::avionics_sg1_pos = 1;
        for (uint32_t service : {host::kServiceInitialize, host::kServicePreDraw}) f.gauge->callback(f.gauge, service, 0);

        std::mt19937 rng(f.seed);
        // The raw generator with a modulo gives the same numbers for the same seed, so the two
        // flights of a pair see identical inputs in identical order. An extra draw in one of them
        // would shift all that follow.
        auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
        double heading = 0;
        for (int frame = 0; frame < frames; ++frame) {
            // Between 0 and 3.9 degrees a frame. The heading is not wrapped, so the gauge may also
            // be handed values beyond 360.
            heading += pick(40) / 10.0;  // a turn, now slow, now brisk, banked and climbing
            sim.set(state::SimVar::kHeading, heading);
            for (state::SimVar v : {state::SimVar::kPitchAngle, state::SimVar::kPitchAttitude})
                sim.set(v, std::sin(heading / 40) * 20);
            for (state::SimVar v : {state::SimVar::kBankAngle, state::SimVar::kBankAttitude})
                sim.set(v, std::cos(heading / 30) * 35);
            // None to three further inputs change before each drawing.
            for (uint32_t changes = pick(4); changes > 0; --changes)
                testing::change_display_input(rng, [&](uint32_t token, double value) { sim.set(token, value); });
            f.gauge->callback(f.gauge, host::kServicePreDraw, 0);
            // Drawing has to be completed before the pixels are read directly from memory.
            bench::canvas::finish_drawing(canvas.surface);
            const auto* bytes = static_cast<const unsigned char*>(canvas.surface.pixels);
            // The stride may exceed the visible width, so any padding at the end of a row is part
            // of the digest too.
            const size_t size = static_cast<size_t>(bench::canvas::surface_stride(canvas.surface)) * f.height;
            uint64_t h = 1469598103934665603ull;
            for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
            digests.push_back(h);
        }
        // The gauge is shut down while its canvas is still in place; the surface is taken back
        // afterwards.
        f.gauge->callback(f.gauge, host::kServiceKill, 0);
        bench::canvas::take_back(*image, canvas);
    }
    // Undoes the global settings for the tests that follow; the store in particular is about to go
    // out of scope.
    kestova_host_seam()->set_platform(nullptr);
    ImportTable.panels.pointer = nullptr;
    efis::testing::keep_frames(true);
    bench::canvas::testing::cache_figures(true);
    g_sim = nullptr;
    return digests;
}

TEST(CairoFigures, shapes_written_from_what_was_worked_out_are_the_pixels_cairo_draws) {
    const Flight flights[] = {
        {&module::gauge_header_EHSI, 214, 173, 1}, {&module::gauge_header_EHSI, 214, 173, 2},
        {&module::gauge_header_EHSI, 428, 346, 3}, {&module::gauge_header_EHSI, 173, 214, 4},
        {&module::gauge_header_EADI, 214, 173, 5}, {&module::gauge_header_EADI, 428, 346, 6},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(std::string(f.gauge->name) + " " + std::to_string(f.width) + "x" + std::to_string(f.height) +
                     ", seed " + std::to_string(f.seed));
        const std::vector<uint64_t> drawn = fly(f, false, 250);
        // The counter runs on across flights, so the cached flight's share is the difference.
        const uint64_t written_before = bench::canvas::testing::figures_written();
        const std::vector<uint64_t> written = fly(f, true, 250);
        // Guards against an empty success: if the cache were hardly used, both flights would match
        // trivially. 1000 in 250 frames is four figures a frame.
        EXPECT_GT(bench::canvas::testing::figures_written() - written_before, 1000u);
        EXPECT_GT(std::set<uint64_t>(drawn.begin(), drawn.end()).size(), 150u) << "the pictures moved";
        ASSERT_EQ(drawn.size(), 250u);
        ASSERT_EQ(written.size(), drawn.size());
        // Counting the differences gives one failure message with the first bad frame instead of
        // up to 250.
        int differing = 0, first = -1;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != written[i]) {
                ++differing;
                if (first < 0) first = static_cast<int>(i);
            }
        EXPECT_EQ(differing, 0) << "first at frame " << first;
    }
}

}  // namespace
}  // namespace kestova
