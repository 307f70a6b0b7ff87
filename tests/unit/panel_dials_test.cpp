// The small instruments of the main panel: vertical speed, brake pressure, standby horizon, slip,
// landing gear and flaps.
#include <gtest/gtest.h>

#include "instruments/brake_pressure.h"
#include "instruments/flaps.h"
#include "instruments/gear.h"
#include "instruments/standby_horizon.h"
#include "lighting/shared_families.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/element_values.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using lighting::DialChild;
// child() and shown() address an element by its plain index, and the enumerator's value is that
// index.
constexpr uint32_t place(DialChild c) { return static_cast<uint32_t>(c); }

class PanelDials : public FakeCockpit {
protected:
    // This list replaces the base class's instead of adding to it. There is no electric panel in
    // it, which is why power() writes the battery switch directly.
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_VSI,
                &module::gauge_header_Brake_Pressure_Alternate, &module::gauge_header_Brake_Pressure_Normal,
                &module::gauge_header_Standby_Horizon, &module::gauge_header_Slip,
                &module::gauge_header_Gear, &module::gauge_header_Flaps};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    // The ticks let the power state settle before a test looks at a gauge; a shorter wait could
    // catch the interruption that follows switching on.
    void power(bool on) {
        batt_switch = on ? 1 : 0;
        tick(25);
    }
    host::GaugeHeader& vsi_ = module::gauge_header_VSI;
    host::GaugeHeader& alternate_ = module::gauge_header_Brake_Pressure_Alternate;
    host::GaugeHeader& normal_ = module::gauge_header_Brake_Pressure_Normal;
    host::GaugeHeader& horizon_ = module::gauge_header_Standby_Horizon;
    host::GaugeHeader& slip_ = module::gauge_header_Slip;
    host::GaugeHeader& gear_ = module::gauge_header_Gear;
    host::GaugeHeader& flaps_ = module::gauge_header_Flaps;
};

TEST_F(PanelDials, the_vsi_rests_on_its_stops_beyond_7800_feet_a_minute) {
    struct Case {
        double fpm, shown;
    } cases[] = {{0, 0}, {-1300, -1300}, {7800, 7800}, {9000, 7800}, {-12000, -7800}, {1e9, 7800}};
    // The needles are read straight after the variable is set, with no tick between, so both must
    // follow it directly. Beyond the stops the sign is kept: -12000 shows -7800.
    for (const Case& c : cases) {
        set(SimVar::kVerticalSpeed, c.fpm);
        EXPECT_EQ(needle_value(child(vsi_, place(DialChild::UnlitNeedle))), c.shown) << c.fpm;
        EXPECT_EQ(needle_value(child(vsi_, place(DialChild::LitNeedle))), c.shown) << c.fpm;
    }
}

TEST_F(PanelDials, each_brake_gauge_shows_what_its_valve_leaves_and_nothing_without_power) {
    struct Case {
        bool powered;
        // With power, the alternate gauge shows the hydraulic pressure less 250 and the normal one
        // less 100, neither going below zero: 3000 gives 2750 and 2900, while 200 gives 0 and 100.
        double hydraulic, alternate, normal;
    } cases[] = {{true, 200, 0, 100}, {true, 3000, 2750, 2900}, {true, 0, 0, 0}, {false, 3000, 0, 0}};
    for (const Case& c : cases) {
        power(c.powered);
        // Set after power(), so nothing that happens during its ticks can change the pressure
        // before the needles are read.
        hyd_pressure = c.hydraulic;
        SCOPED_TRACE(::testing::Message() << "powered " << c.powered << ", " << c.hydraulic << " psi");
        EXPECT_EQ(needle_value(child(alternate_, place(DialChild::UnlitNeedle))), c.alternate);
        EXPECT_EQ(needle_value(child(normal_, place(DialChild::LitNeedle))), c.normal);
    }
}

TEST_F(PanelDials, the_family_dials_light_with_the_panel_lights_and_power) {
    light_main_panel = 1;
    // The panel light switch stays on throughout and power alone changes, so the lit parts must
    // wait for power and the unlit needle must give way to the lit one.
    for (bool on : {false, true}) {
        power(on);
        for (host::GaugeHeader* g : {&vsi_, &alternate_, &normal_}) {
            SCOPED_TRACE(g->name);
            EXPECT_EQ(shown(*g, place(DialChild::LitFace)), on);
            EXPECT_EQ(shown(*g, place(DialChild::LitNeedle)), on);
            EXPECT_EQ(shown(*g, place(DialChild::UnlitNeedle)), !on);
        }
    }
}

TEST_F(PanelDials, the_horizon_ball_moves_with_pitch_up_to_its_stop_and_turns_against_the_bank) {
    using namespace instruments::standby_horizon;
    struct Case {
        double pitch, bank;
        // The shift is 1.2 pixels for each degree of pitch, so 10 gives 12. Pitch counts up to 65
        // degrees either way: 80 gives 78 and -700 gives -78. The turn is the bank with its sign
        // reversed.
        double shift, turn;  // pixels along the host's y, host's turn
    } cases[] = {{0, 0, 0, 0}, {10, 20, 12, -20}, {-65, -30, -78, 30}, {80, 0, 78, 0}, {-700, 0, -78, 0}};
    for (const Case& c : cases) {
        set(SimVar::kPitchAttitude, c.pitch);
        set(SimVar::kBankAttitude, c.bank);
        tick();
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << ", bank " << c.bank);
        EXPECT_NEAR(sprite_y(child(horizon_, kHorizon)), c.shift, 1e-9);
        EXPECT_NEAR(sprite_turn(child(horizon_, kLitHorizon)), c.turn, 1e-9);
        EXPECT_NEAR(sprite_turn(child(horizon_, kBankIndex)), c.turn, 1e-9);
    }
    // child() hands back a general element; the cast holds only as long as kHorizon names a
    // sprite. The ball's texture is scaled while the bank index keeps its own size.
    const auto* ball = reinterpret_cast<host::Sprite*>(child(horizon_, kHorizon));
    EXPECT_FLOAT_EQ(ball->texture_scale_x, 0.45f);
    EXPECT_FLOAT_EQ(reinterpret_cast<host::Sprite*>(child(horizon_, kBankIndex))->texture_scale_x, 1.0f);
}

TEST_F(PanelDials, the_slip_ball_runs_along_the_tube_rises_at_either_side_and_stops_at_its_ends) {
    struct Case {
        // x is an eighth of the deflection, held to 16 either side, so 128 already reaches the
        // end. y is -0.04 times the distance from the middle, whichever the side: 8 along gives
        // -0.32, and 16 gives -0.64.
        double deflection, x, y;
    } cases[] = {{0, 0, 0}, {64, 8, -0.32}, {-64, -8, -0.32}, {128, 16, -0.64}, {1e9, 16, -0.64}, {-500, -16, -0.64}};
    for (const Case& c : cases) {
        set(SimVar::kSlipBall, c.deflection);
        EXPECT_NEAR(slider_x(child(slip_, 0)), c.x, 1e-9) << c.deflection;
        EXPECT_NEAR(slider_y(child(slip_, 0)), c.y, 1e-9) << c.deflection;
    }
    EXPECT_EQ(slip_.callback, nullptr) << "no lighting: the tube is always as it is";
}

TEST(GearLever, picture_follows_the_lever_and_the_three_gears) {
    using instruments::gear::LeverPicture;
    using instruments::gear::lever_picture;
    struct Case {
        double lever, nose, left, right;
        // With the lever down, one gear still at 8000 is enough for InTransit. With it up, the
        // nose gear alone decides between Up and UpNoseMoving. A lever halfway gives InTransit
        // even when the three gears are at their ends.
        LeverPicture picture;
    } cases[] = {
        {16383, 16383, 16383, 16383, LeverPicture::Down},
        {16383, 16383, 8000, 16383, LeverPicture::InTransit},
        {16383, 0, 0, 0, LeverPicture::Down},  // at their ends, whichever
        {0, 0, 0, 0, LeverPicture::Up},
        {0, 0, 8000, 3000, LeverPicture::Up},  // the nose gear up: the mains may still move
        {0, 9000, 0, 0, LeverPicture::UpNoseMoving},
        {8000, 16383, 16383, 16383, LeverPicture::InTransit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lever_picture(c.lever, c.nose, c.left, c.right), c.picture)
            << c.lever << " " << c.nose << " " << c.left << " " << c.right;
}

TEST_F(PanelDials, gear_down_and_locked_lights_three_greens_on_four_lamps_with_power) {
    using namespace instruments::gear;
    // The handle and all gears start down, then the left one is put back to 8000. That one gear
    // keeps the lever on picture 2 and its own lamp on 0, until it reaches 16383.
    for (SimVar g : {SimVar::kGearHandle, SimVar::kGearNose, SimVar::kGearLeft, SimVar::kGearRight}) set(g, 16383);
    set(SimVar::kGearLeft, 8000);
    tick();
    EXPECT_EQ(icon(gear_, kLever), 2);
    EXPECT_EQ(icon(gear_, kLeftLamp), 0);
    set(SimVar::kGearLeft, 16383);
    tick();
    EXPECT_EQ(icon(gear_, kLitLever), 3);
    // A lamp's picture and its visibility are separate: the picture turns to 1 with the gear even
    // without power, but the lamp stays hidden until power comes.
    for (Child lamp : {kNoseLampUpper, kNoseLamp, kLeftLamp, kRightLamp}) EXPECT_EQ(icon(gear_, lamp), 1);
    EXPECT_FALSE(shown(gear_, kNoseLamp)) << "no power, no lamps";
    // Set before power(), so its ticks see both the floodlight and the battery. Together they swap
    // the unlit lever for the lit one.
    flood_light = 1;
    power(true);
    for (Child lamp : {kNoseLampUpper, kNoseLamp, kLeftLamp, kRightLamp}) EXPECT_TRUE(shown(gear_, lamp));
    EXPECT_TRUE(shown(gear_, kLitLever));
    EXPECT_FALSE(shown(gear_, kLever));
    mark();
    click(gear_, 25, 120);
    EXPECT_TRUE(sent(KeyEvent::kGearToggle, 0));
}

TEST_F(PanelDials, each_flap_button_sends_the_step_count_then_its_step_and_the_pointer_follows_the_flaps) {
    using namespace instruments::flaps;
    struct Case {
        int32_t x;
        KeyEvent step;
    } buttons[] = {{20, KeyEvent::kFlapsUpStep}, {80, KeyEvent::kFlapsDownStep}};
    for (const Case& b : buttons) {
        // Needed for every button: without a fresh mark the second list would still hold the first
        // button's two events, and the exact comparison would fail.
        mark();
        click(flaps_, b.x, 50);
        // The order matters to the comparison: first the prefix with the count of 7, then the step
        // itself with 0.
        std::vector<SentKey> want = {{KeyEvent::kFlapStepPrefix, 7}, {b.step, 0}};
        EXPECT_EQ(events(), want) << b.x;
    }
    set(SimVar::kFlapPosition, 8191);
    EXPECT_EQ(needle_value(child(flaps_, kPointer)), 8191);
    // The pointer's value jumps to the new position at once; the slow sweep comes from this limit
    // of one degree a tick.
    EXPECT_EQ(reinterpret_cast<host::Needle*>(child(flaps_, kLitPointer))->max_degrees_per_tick, 1);
}

TEST_F(PanelDials, the_flaps_tell_the_simulator_the_seven_steps_at_install) {
    // SetUp has already installed the gauges once. The mark leaves that installation's event out,
    // so the one found below must come from reinstall().
    mark();
    reinstall();
    EXPECT_TRUE(sent(KeyEvent::kFlapStepPrefix, 7));
}

}  // namespace
}  // namespace kestova::testing
