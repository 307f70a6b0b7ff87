// Once the panel is installed no gauge allocates: the host calls every gauge's update and every
// element's value each frame, and the mouse functions inside its message loop, where a heap
// allocation could stall the frame or fail. The whole cockpit is installed in-process against a
// host and a sound device that allocate nothing of their own in the frame, then flown: power,
// engines, packs, a climb with the cabin following, hydraulic pressure lost, every control
// clicked; every allocation counted meanwhile is the module's.
#include <gtest/gtest.h>

#include "bench/element_call.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/allocation_counter.h"
#include "tests/unit/fake_cockpit.h"
#include "tests/unit/fixed_sound_device.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova::testing {
namespace {

using namespace state;

void call_tree(host::ElementHeader* e) {
    if (!e) return;
    bench::call_element(e);
    for (uint32_t n = 0; e->children && e->children[n]; ++n) call_tree(e->children[n]);
}

class CockpitAllocation : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {std::begin(module::kGaugeHeaders), std::end(module::kGaugeHeaders)};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        FixedDevice::fill_services(services_);
        kestova_host_seam()->set_platform(&services_);
        install();
        gauges_ = panel();
        // The host's own records of what the module sent made big enough once, the panel
        // windows it may open listed already: what the host keeps is not the module's doing.
        host_->keys.reserve(1 << 20);
        host_->list_calls.reserve(1 << 12);
        for (uint32_t ident : {10000u, 10001u, 10002u, 10003u, 10004u, 10005u, 10006u, 10007u, 10008u, 10009u})
            host_->windows.insert(ident);
    }
    // A host frame: the clock, every gauge's update and pre-draw, every element's value.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            host_->sim.advance_tick();
            for (host::GaugeHeader* g : gauges_)
                if (g->callback) g->callback(g, host::kServiceUpdate, 0);
            for (host::GaugeHeader* g : gauges_)
                if (g->callback) g->callback(g, host::kServicePreDraw, 0);
            for (host::GaugeHeader* g : gauges_)
                for (host::ElementHeader** e = g->elements; e && *e; ++e) call_tree(*e);
        }
    }
    // Every control rectangle of every gauge, clicked once at its middle.
    void click_everything() {
        for (host::GaugeHeader* g : gauges_) {
            for (const host::MouseRect* r = g->mouse_rects; r && r->kind != host::kMouseListEnd; ++r) {
                if (r->kind != host::kMouseChild || !r->function) continue;
                host::PixelPoint at{r->x + r->width / 2, r->y + r->height / 2};
                host::MouseEvent event{at, g, r, at, nullptr};
                r->function(&event.relative, host::kMouseLeftClick);
            }
        }
    }
    std::vector<host::GaugeHeader*> gauges_;  // the panel, asked for once
};

TEST_F(CockpitAllocation, a_flight_after_install_allocates_nothing) {
    constexpr SimVar kStaged[] = {SimVar::kNh1, SimVar::kNh2, SimVar::kNp1, SimVar::kNp2, SimVar::kHydPumpPressure1,
                                  SimVar::kHydPumpPressure2, SimVar::kOnGround, SimVar::kAltitudeFeet,
                                  SimVar::kFlapPosition};
    // The host's store makes room for a variable the first time it is set.
    for (SimVar v : kStaged) set(v, get(v));
    frame();
    start_counting_allocations();
    batt_switch = 1;
    frame(60);
    for (SimVar v : {SimVar::kNh1, SimVar::kNh2}) set(v, 72);
    for (SimVar v : {SimVar::kNp1, SimVar::kNp2}) set(v, 0.65);
    for (SimVar v : {SimVar::kHydPumpPressure1, SimVar::kHydPumpPressure2}) set(v, 3000 * 130);
    pack_left_pos = pack_right_pos = 1;
    frame(300);
    set(SimVar::kOnGround, 0);
    for (int second = 0; second < 60; ++second) {
        set(SimVar::kAltitudeFeet, 2000 + 400 * second);
        frame(18);
    }
    for (SimVar v : {SimVar::kHydPumpPressure1, SimVar::kHydPumpPressure2}) set(v, 0);
    set(SimVar::kFlapPosition, 8191);
    frame(60);
    click_everything();
    frame(60);
    click_everything();
    frame(60);
    long counted = stop_counting_allocations();
    EXPECT_GT(cabin_altitude, 0) << "the cockpit did fly";
    EXPECT_EQ(counted, 0);
}

}  // namespace
}  // namespace kestova::testing
