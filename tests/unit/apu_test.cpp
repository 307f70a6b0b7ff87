// The APU panel: its start sequence on the simulator's clock, the fault lockout, the generator and
// bleed pushbuttons, the flight reset, and a sequence reloaded half-way.
#include <gtest/gtest.h>

#include "overhead/apu.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace overhead::apu;

constexpr int32_t kTicksPerSecond = 18;
struct Point {
    int32_t x, y;
};
constexpr Point kGenerator{70, 30}, kBleed{70, 80}, kMasterDown{10, 50}, kMasterUp{40, 50};

class Apu : public OverheadPanel {
protected:
    Apu() : OverheadPanel({&module::gauge_header_APU}) {}
    host::GaugeHeader& panel_ = module::gauge_header_APU;
    void press(Point p) { click(panel_, p.x, p.y); }
    void seconds(double s) { tick(static_cast<int>(s * kTicksPerSecond)); }
    void self_test_done() {
        press(kMasterUp);  // ON
        seconds(11);
        ASSERT_EQ(apu_status, kReadyToStart);
    }
};

TEST_F(Apu, a_normal_start_makes_the_generator_and_then_the_bleed_available) {
    power_up();
    press(kMasterUp);
    tick();
    EXPECT_EQ(apu_status, kSelfTest);
    seconds(9);
    EXPECT_EQ(apu_status, kSelfTest);
    seconds(1.5);
    EXPECT_EQ(apu_status, kReadyToStart);
    press(kMasterUp);  // START
    tick();
    EXPECT_EQ(apu_status, kStarting);
    EXPECT_EQ(apu_running, 1);
    seconds(1.5);
    EXPECT_EQ(apu_status, kSpoolingUp);
    EXPECT_EQ(apu_master_switch_status, kMasterOn);  // sprung back
    EXPECT_EQ(starts("APU_3"), 1u);                   // the systems simulation's start sound
    press(kGenerator);
    EXPECT_EQ(apu_gen, 0);  // not available yet
    seconds(45);
    EXPECT_EQ(apu_generator_avail_status, 1);
    EXPECT_EQ(icon(panel_, kGeneratorLamp), 1);
    press(kGenerator);
    EXPECT_EQ(apu_gen, 1);
    EXPECT_EQ(icon(panel_, kGeneratorLamp), 2);
    press(kBleed);
    EXPECT_EQ(apu_bleed_avail, 0);
    seconds(120);
    EXPECT_EQ(apu_status, kBleedAvailable);
    press(kBleed);
    EXPECT_EQ(icon(panel_, kBleedLamp), 2);

    press(kMasterDown);  // OFF takes everything off line at once
    for (double v : {apu_gen, apu_bleed_avail, apu_generator_avail_status, apu_bleed_avail_status}) EXPECT_EQ(v, 0);
    tick();
    EXPECT_EQ(apu_status, kOff);
    EXPECT_EQ(apu_running, 0);
}

TEST_F(Apu, start_during_the_self_test_locks_the_apu_out_for_two_minutes) {
    power_up();
    press(kMasterUp);
    tick();
    press(kMasterUp);  // START during the self-test
    tick();
    EXPECT_EQ(apu_status, kFaultLockout);
    EXPECT_EQ(icon(panel_, kFaultLamp), 1);
    tick();
    EXPECT_EQ(apu_master_switch_status, kMasterOff);  // thrown back
    press(kMasterUp);
    tick();
    EXPECT_EQ(apu_master_switch_status, kMasterOff);  // and again while locked out
    seconds(60);
    EXPECT_EQ(apu_status, kFaultLockout);
    seconds(61);
    EXPECT_EQ(apu_status, kOff);
    EXPECT_EQ(apu_fault_lamp, 0);
}

TEST_F(Apu, it_cannot_run_in_flight_nor_step_without_power) {
    power_up();
    self_test_done();
    press(kMasterUp);
    tick(2);
    ASSERT_EQ(apu_running, 1);
    set(SimVar::kOnGround, 0);
    tick();
    EXPECT_EQ(apu_running, 0);
    EXPECT_EQ(apu_status, kOff);
    set(SimVar::kOnGround, 1);
    seconds(2);
    EXPECT_EQ(apu_status, kOff);  // START does not start a stopped APU
    press(kMasterDown);
    press(kMasterUp);
    seconds(11);
    ASSERT_EQ(apu_status, kReadyToStart);
    power_off();
    press(kMasterUp);  // START with no power: nothing moves
    seconds(2);
    EXPECT_EQ(apu_status, kReadyToStart);
    EXPECT_TRUE(shown(panel_, kFaultLamp));  // its lamps need no power
}

TEST_F(Apu, with_no_delays_every_timed_step_completes_on_the_next_tick) {
    no_delays_status = 1;
    power_up();
    press(kMasterUp);
    tick(2);
    EXPECT_EQ(apu_status, kReadyToStart);
    press(kMasterUp);
    tick(4);
    EXPECT_EQ(apu_status, kBleedAvailable);
}

TEST_F(Apu, a_wait_begun_before_midnight_ends_after_it) {
    set(SimVar::kClockHour, 23);
    set(SimVar::kClockMinute, 59);
    set(SimVar::kClockSecond, 55);
    power_up();  // 23:59:56 or so
    press(kMasterUp);
    seconds(11);
    EXPECT_EQ(apu_status, kReadyToStart);
}

TEST_F(Apu, a_reload_keeps_the_running_apu_and_restarts_an_unfinished_wait) {
    reload({{"APU", "apu_status", "5"}, {"APU", "apu_master_switch_status", "1"}});
    EXPECT_EQ(apu_running, 1);
    power_up();  // 1.2 s of the 45 s spool-up, counted again from the load
    seconds(43);
    EXPECT_EQ(apu_status, kSpoolingUp);
    seconds(2);
    EXPECT_EQ(apu_status, kGeneratorAvailable);
    reload({{"APU", "apu_status", "12"}, {"APU", "apu_master_switch_status", "7"}});
    EXPECT_EQ(apu_status, kBleedAvailable);
    EXPECT_EQ(apu_master_switch_status, kMasterStart);
    EXPECT_EQ(icon(panel_, kMasterDay), 2);
}

}  // namespace
}  // namespace kestova::testing
