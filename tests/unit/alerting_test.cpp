// The alerting as the crew meets it: the annunciator's lamps from the aircraft's state, its
// inhibits and lamp tests, the master lights and tones, the fire handles and the test panel, all
// installed beside the systems simulator and the electric panel that powers them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "alerting/annunciator_lamps.h"
#include "alerting/cap.h"
#include "alerting/mcw.h"
#include "alerting/test_panel.h"
#include "overhead/engine_fire.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace alerting;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The CAP's child that shows a given annunciator slot.
constexpr uint32_t lamp(Slot slot) { return uint32_t(cap::kFirstLamp) + uint32_t(slot); }

// Every test starts without power and with the engines stopped. Most then call power_up() and,
// where engine lamps would get in the way, engines_running(), in that order, since the generators
// need the supply and its lamp tests to be over before a test can judge single lamps.
class Alerting : public FakeCockpit {
protected:
    host::GaugeHeader& cap_ = module::gauge_header_CAP;
    host::GaugeHeader& mcw_ = module::gauge_header_MCW;
    host::GaugeHeader& fire1_ = module::gauge_header_EngineFire1;
    host::GaugeHeader& fire2_ = module::gauge_header_EngineFire2;
    host::GaugeHeader& test_ = module::gauge_header_Test_Panel;

    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric,
                &module::gauge_header_Options,          &module::gauge_header_CAP,
                &module::gauge_header_MCW,              &module::gauge_header_EngineFire1,
                &module::gauge_header_EngineFire2,      &module::gauge_header_Test_Panel,
                &module::gauge_header_CAP_Panel};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    // Battery on, through the interruption and both power-up lamp tests.
    void power_up() {
        // This clicks the battery switch, which toggles: a second call in the same test would turn
        // the power off again.
        click(module::gauge_header_Electric, 80, 160);
        tick(22);
        ASSERT_EQ(main_power_state, 2);
        // The lamp tests last two seconds, 36 ticks, so 40 ticks leave them behind. Before that
        // every lamp is lit and no condition can be told apart.
        tick(40);
    }
    // Engines turning at flight idle with oil pressure and fuel levers forward: no engine lamp.
    void engines_running() {
        for (SimVar v : {SimVar::kNh1, SimVar::kNh2}) set(v, 70);
        for (SimVar v : {SimVar::kPropRpm1, SimVar::kPropRpm2}) set(v, 1200);
        for (SimVar v : {SimVar::kOilPressure1, SimVar::kOilPressure2}) set(v, 20000);
        // The propellers at rated speed switch the engine pumps on; they give 3000 psi.
        for (SimVar v : {SimVar::kNp1, SimVar::kNp2}) set(v, 1.0);
        for (SimVar v : {SimVar::kHydPumpPressure1, SimVar::kHydPumpPressure2}) set(v, 3000 * 130);
        // At 1 the levers raise no ENG OUT. At 0 a stopped engine lights its lamp, which several
        // tests below use as a ready-made warning.
        fuel_control_left_pos = fuel_control_right_pos = 1;
        // The generators come on line: through the interruption and the lamp test once more;
        // the engine pumps bring the pressure up from nothing at 13 psi a tick.
        tick(240);
        // The 240 ticks cover the pressure's climb, as 3000 / 13 is about 231, and state 2 shows
        // that the interruption for the generators is over too.
        ASSERT_EQ(main_power_state, 2);
    }
    // Lists the slots in ascending order, so expected lists must be written in that order too. It
    // reads the lamps' variables and not their pictures, so a lamp hidden for lack of power still
    // counts.
    std::vector<int> lit_slots() const {
        std::vector<int> lit_now;
        for (int n = 0; n < kLampCount; ++n)
            if (*kLamps[n] != 0) lit_now.push_back(n);
        return lit_now;
    }
    // True once the host has been asked for window 10005. A test that wants to know about a new
    // opening clears host_->windows first.
    bool window_opened() const { return host_->windows.count(10005) != 0; }
};

TEST_F(Alerting, power_up_lights_every_lamp_for_two_seconds_then_only_the_engines_out) {
    fuel_control_left_pos = fuel_control_right_pos = 0;  // levers at run, engines stopped
    click(module::gauge_header_Electric, 80, 160);
    // 22 ticks reach past the interruption and into the lamp test. The 38 that follow are just
    // over two seconds, so by then only real conditions are left.
    tick(22);
    ASSERT_EQ(main_power_state, 2);
    EXPECT_EQ(lit_slots().size(), 42u);
    EXPECT_TRUE(shown(cap_, cap::kFirstLamp));
    tick(38);
    EXPECT_EQ(lit_slots(), (std::vector<int>{kLEngOut, kREngOut}));
    EXPECT_EQ(icon(cap_, lamp(kLEngOut)), 1);
    EXPECT_EQ(icon(cap_, lamp(kToConf)), 0);
}

// The annunciator goes on working out its conditions without power and merely hides the pictures.
// The lamp's variable must be 1 even though nothing is shown.
TEST_F(Alerting, lamps_hide_without_power_but_keep_their_conditions) {
    fuel_control_left_pos = 0;
    tick(2);
    EXPECT_FALSE(shown(cap_, lamp(kLEngOut)));
    EXPECT_FALSE(shown(mcw_, mcw::kWarningLight));
    EXPECT_EQ(cap_l_eng_out, 1);
}

// One row of the table below: stage changes a quiet cockpit in one respect, and the lamp named
// must then be on or off as lit says.
struct LampCase {
    const char* what;
    std::function<void(Alerting&)> stage;
    Slot lamp;
    bool lit;
};

class LampConditions : public Alerting, public ::testing::WithParamInterface<LampCase> {
public:
    // Public, so that the lambdas in the table, which are written outside the class, can set
    // simulator variables. They receive an Alerting and cast it to this class, which holds because
    // this suite's tests run on no other fixture.
    void sim(SimVar v, double value) { set(v, value); }
};

TEST_P(LampConditions, follow_the_aircraft) {
    power_up();
    engines_running();
    fuel_control_left_pos = fuel_control_right_pos = 1;
    // Pitot heat, the emergency switch and the beacon would each keep a lamp lit if left off, so
    // they are set before the baseline is checked.
    for (double* p : {&pitot_1_pos, &pitot_2_pos, &pitot_3_pos, &pitot_4_pos}) *p = 1;
    emer_switch_pos = 1;
    set(SimVar::kBeaconLights, 1);
    tick(2);
    // Requires every lamp to be out first. Otherwise a row that expects a lit lamp could pass
    // because of something its stage did not do.
    ASSERT_EQ(lit_slots(), std::vector<int>{}) << "a quiet cockpit to start from";
    GetParam().stage(*this);
    tick(2);
    EXPECT_EQ(*kLamps[GetParam().lamp] != 0, GetParam().lit) << GetParam().what;
}

using A = LampConditions;
// Limits are covered from both sides where the rows come in pairs: oil pressure lights at 10856
// and not at 10857, torque at 1.16 and not at 1.15. The ITT is set in degrees Rankine, so 801 °C
// becomes 801 * 1.8 + 491.67 = 1933.47. A value that is not a number must leave its lamp dark. The
// door rows show that the parking brake separates the plain door lamp from the red DOORS warning.
INSTANTIATE_TEST_SUITE_P(
    Alerting, LampConditions,
    ::testing::Values(
        LampCase{"engine 1 below 55 % with its lever at 0", [](Alerting&) { fuel_control_left_pos = 0; }, kLEngOut, false},
        LampCase{"engine 1 spooled down, lever at 0",
                 [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kNh1, 40), fuel_control_left_pos = 0; }, kLEngOut, true},
        LampCase{"ITT 2 at 801 °C", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kItt2, 801 * 1.8 + 491.67); }, kREngItt, true},
        LampCase{"ITT 2 at 799 °C", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kItt2, 799 * 1.8 + 491.67); }, kREngItt, false},
        LampCase{"oil pressure 1 just low", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kOilPressure1, 10856); }, kLEngOilPr, true},
        LampCase{"oil pressure 1 at the limit", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kOilPressure1, 10857); }, kLEngOilPr, false},
        LampCase{"torque 2 over 115 %", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kTorque2, 1.16); }, kREngTrq, true},
        LampCase{"torque 2 at 115 %", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kTorque2, 1.15); }, kREngTrq, false},
        LampCase{"engine 1 fire", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kEngine1Fire, 1); }, kLEngFire, true},
        LampCase{"cabin at 10 001 ft", [](Alerting&) { cabin_altitude = 10001; }, kCabinAlt, true},
        LampCase{"cabin altitude not a number", [](Alerting&) { cabin_altitude = kNaN; }, kCabinAlt, false},
        LampCase{"flaps split", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kFlapLeft, 100); }, kFlapAsym, true},
        LampCase{"both engine pumps off", [](Alerting&) { eng_pump_left_pos = eng_pump_right_pos = 0; }, kHydrSyst, true},
        LampCase{"one engine pump off", [](Alerting&) { eng_pump_left_pos = 0; }, kHydrSyst, false},
        LampCase{"pitot 3 off, brake released",
                 [](Alerting& t) { pitot_3_pos = 0, static_cast<A&>(t).sim(SimVar::kParkingBrake, 0); }, kPitotHeat, true},
        LampCase{"pitot 3 off, brake set", [](Alerting&) { pitot_3_pos = 0; }, kPitotHeat, false},
        LampCase{"door open, brake set", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kMainDoor, 1); }, kPaxDoor, true},
        LampCase{"door open, brake set: no red DOORS", [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kMainDoor, 1); }, kDoorsWarning, false},
        LampCase{"door open, brake released",
                 [](Alerting& t) { static_cast<A&>(t).sim(SimVar::kMainDoor, 1), static_cast<A&>(t).sim(SimVar::kParkingBrake, 0); },
                 kDoorsWarning, true}));

// Descending at 500 ft/min, 700 ft above the ground, throttles back: the gear lamp with the gear
// up, none with it down.
TEST_F(Alerting, gear_lamp_wants_the_gear_down_on_a_low_descent_at_idle) {
    power_up();
    engines_running();
    set(SimVar::kGearHandle, 0);
    set(SimVar::kOnGround, 0);
    set(SimVar::kVerticalSpeed, -500);
    set(SimVar::kAltitudeMetres, 700 / 3.280833);
    set(SimVar::kIndicatedAirspeed, 150);
    // The altitude variable is in metres, so 700 ft was set as about 213.4. The handle alone
    // changes before the second check, so the lamp's going out is due to the gear.
    tick(2);
    EXPECT_EQ(cap_lg, 1);
    set(SimVar::kGearHandle, 16383);
    tick(2);
    EXPECT_EQ(cap_lg, 0);
}

// Starts with one fault, the parking brake, although a rating is selected. Releasing it clears the
// lamp, and taking the rating away brings it back, so either fault is enough alone.
TEST_F(Alerting, take_off_configuration_lamp_needs_the_brake_off_and_a_rating_selected) {
    power_up();
    erp_to = 1;
    set(SimVar::kThrottle1, 14000);
    set(SimVar::kFlapPosition, 5000);
    tick(2);
    EXPECT_EQ(cap_to_conf, 1) << "parking brake set";
    set(SimVar::kParkingBrake, 0);
    tick(2);
    EXPECT_EQ(cap_to_conf, 0);
    erp_to = 0;
    tick(2);
    EXPECT_EQ(cap_to_conf, 1) << "no rating selected";
}

TEST_F(Alerting, fuel_caution_for_low_or_unbalanced_tanks) {
    struct Case {
        double kg_a, kg_b;
        double caution;
    } cases[] = {{1000, 1260, 1}, {1000, 1240, 0}, {199, 900, 1}, {201, 201, 0}};
    power_up();
    engines_running();
    // 6.7 pounds a gallon times 0.4536 kg a pound, about 3.04 kg a gallon. The tanks are set in
    // gallons while the cases are written in kg. A difference of 260 kg lights the caution and one
    // of 240 does not; two tanks at 201 kg each are not yet low.
    const double kg_per_gallon = 6.7 * 0.4536;
    for (const Case& c : cases) {
        set(SimVar::kFuelTankA, c.kg_a / kg_per_gallon);
        set(SimVar::kFuelTankB, c.kg_b / kg_per_gallon);
        tick(2);
        EXPECT_EQ(cap_fuel_caution, c.caution) << c.kg_a << " and " << c.kg_b << " kg";
    }
}

TEST_F(Alerting, take_off_roll_inhibits_all_but_engine_out_fire_and_oil_until_forty_seconds_after_lift_off) {
    power_up();
    engines_running();
    set(SimVar::kThrottle1, 15000);
    set(SimVar::kThrottle2, 15000);
    set(SimVar::kParkingBrake, 0);
    set(SimVar::kItt1, 900 * 1.8 + 491.67);
    set(SimVar::kOilPressure2, 100);
    tick(2);
    // Checked before the speed is raised, to show that the lamp was really lit and that the
    // inhibit is what puts it out.
    ASSERT_EQ(cap_to_conf, 1);
    set(SimVar::kIndicatedAirspeed, 81);
    tick(2);
    EXPECT_EQ(cap_inhibit_state, 1);
    EXPECT_EQ(icon(cap_, cap::kInhibitCancel), 1);
    // Of the conditions staged, the ITT of engine 1, the take-off configuration and the oil
    // pressure of engine 2, only the oil pressure may remain.
    EXPECT_EQ(lit_slots(), std::vector<int>{kREngOilPr});
    EXPECT_EQ(eng1_warning, 1) << "the fuel lever still sees the ITT";
    set(SimVar::kOnGround, 0);
    // 18 ticks make a second: 39 seconds after lift-off the inhibit still stands, and at 41 it is
    // over. The ITT lamp then lights without a new event, because its condition was held back and
    // not forgotten.
    tick(39 * 18);
    EXPECT_EQ(cap_inhibit_state, 1);
    tick(2 * 18);
    EXPECT_EQ(cap_inhibit_state, 0);
    EXPECT_EQ(cap_l_eng_itt, 1);
}

// Pulling back one of the two throttles is enough, and the aircraft is still on the ground at 81
// knots, so no delay applies.
TEST_F(Alerting, pulling_a_throttle_ends_the_take_off_inhibit_at_once) {
    power_up();
    engines_running();
    set(SimVar::kThrottle1, 15000);
    set(SimVar::kThrottle2, 15000);
    set(SimVar::kIndicatedAirspeed, 81);
    tick(2);
    ASSERT_EQ(cap_inhibit_state, 1);
    set(SimVar::kThrottle2, 12000);
    tick(2);
    EXPECT_EQ(cap_inhibit_state, 0);
}

// One slow propeller is enough for inhibit state 2, which holds back the low oil pressure and the
// low hydraulic pressure. CANCEL changes the state to 3 at the click itself. State 3 must last
// through further ticks although the propeller is still slow, or the cancelled lamps would
// disappear again. A second press returns to 0.
TEST_F(Alerting, stopped_propellers_inhibit_oil_and_hydraulics_and_cancel_freezes_the_inhibit) {
    power_up();
    engines_running();
    set(SimVar::kOilPressure1, 100);
    hyd_pressure = 1000;
    set(SimVar::kPropRpm2, 600);
    tick(2);
    EXPECT_EQ(cap_inhibit_state, 2);
    EXPECT_EQ(cap_l_eng_oil_pr, 0);
    EXPECT_EQ(cap_hyd_press_caution, 0);
    click(cap_, 45, 190);
    EXPECT_EQ(cap_inhibit_state, 3);
    tick(2);
    EXPECT_EQ(cap_inhibit_state, 3);
    EXPECT_EQ(icon(cap_, cap::kInhibitCancel), 3);
    EXPECT_EQ(cap_l_eng_oil_pr, 1) << "CANCEL suppresses nothing";
    click(cap_, 45, 190);
    EXPECT_EQ(cap_inhibit_state, 0);
}

TEST_F(Alerting, sequential_test_shows_fault_then_walks_one_lamp_through_the_panel_and_reports_complete) {
    power_up();
    click(test_, 80, 60);
    // The result is 1 while TEST is lit, 2 for complete and 0 for dark.
    EXPECT_EQ(test_result_state, 1);
    click(test_, 80, 60);
    EXPECT_EQ(test_result_state, 1) << "a second press while TEST is lit";
    tick(2);
    ASSERT_EQ(cap_test_running, 1);
    // All times below count from the tick at which the test began. FAULT shows up to tick 53, tick
    // 54 has no lamp at all, and from tick 55 one lamp at a time is lit for six ticks. Slot n
    // therefore starts at 55 + 6n, and slot 20 at 175.
    const double t0 = cap_test_start_tick;
    // Advances to an absolute tick count, so the targets have to be given in rising order.
    auto run_to = [&](double t) { tick(static_cast<int>(t - get(SimVar::kTickCount))); };
    run_to(t0 + 53);
    EXPECT_EQ(mcw_warning_flash, 1) << "both master lights lit under FAULT";
    EXPECT_EQ(mcw_caution_flash, 1);
    run_to(t0 + 54);
    EXPECT_EQ(cap_fault_backup, 2);
    EXPECT_EQ(lit_slots(), std::vector<int>{});
    run_to(t0 + 55);
    EXPECT_EQ(cap_fault_backup, 0);
    EXPECT_EQ(lit_slots(), std::vector<int>{0});
    EXPECT_EQ(mcw_warning_flash, 0);
    run_to(t0 + 54 + 6 * 20 + 1);
    EXPECT_EQ(lit_slots(), std::vector<int>{20});
    EXPECT_EQ(starts("Alert_Level_3"), 0u) << "no tone while the test runs";
    run_to(t0 + 324);
    EXPECT_EQ(starts("Alert_Level_1"), 0u);
    run_to(t0 + 325);
    // The test ends with a single tone at tick 325, one tick after the check that found none. The
    // complete light then lasts 540 ticks, or 30 seconds.
    EXPECT_EQ(starts("Alert_Level_1"), 1u);
    EXPECT_EQ(cap_test_running, 0);
    EXPECT_EQ(test_result_state, 2);
    EXPECT_EQ(icon(test_, test_panel::kTestResult), 2);
    tick(541);
    EXPECT_EQ(test_result_state, 0);
}

TEST_F(Alerting, pressing_the_lamp_test_while_complete_puts_the_light_out_without_a_new_test) {
    power_up();
    test_result_state = 2;
    // The end lies 540 ticks ahead, so when the light goes out two ticks later the press has done
    // it and not the time.
    test_result_end_tick = get(SimVar::kTickCount) + 540;
    click(test_, 80, 60);
    tick(2);
    EXPECT_EQ(test_result_state, 0);
    EXPECT_EQ(cap_test_running, 0);
}

// With several tests at once the last of fire, smoke and take-off configuration decides.
TEST_F(Alerting, a_running_test_hides_every_real_condition) {
    // Engine 2 has a real fire throughout. It shows in the "off again" row, where no test runs,
    // and has to vanish in the others, except where the fire test lights the same lamp. The
    // warning of engine 1 follows the fire selector itself: it stays 1 in the "fire and smoke" row
    // although the smoke test decides the lamps.
    struct Case {
        const char* what;
        double selector;
        int32_t smoke, to_config;
        std::vector<int> lit;
        int32_t eng1_warning;
    } cases[] = {
        {"fire test engine 1", 0, 0, 0, {kLEngFire}, 1},
        {"fire test engine 2", 2, 0, 0, {kREngFire}, 0},
        {"off again", 1, 0, 0, {kREngFire}, 0},
        {"smoke test", 1, 1, 0, {kSmkFwdCargo, kSmkAftCargo, kSmkToilet}, 0},
        {"fire and smoke", 0, 1, 0, {kSmkFwdCargo, kSmkAftCargo, kSmkToilet}, 1},
        {"smoke and take-off configuration", 1, 1, 1, {kToConf}, 0},
    };
    power_up();
    set(SimVar::kEngine2Fire, 1);
    // Each row writes all three test inputs, so none is left on from the row before.
    for (const Case& c : cases) {
        fire_test_selector = c.selector;
        smoke_test = c.smoke;
        to_config_test = c.to_config;
        tick(3);
        EXPECT_EQ(lit_slots(), c.lit) << c.what;
        EXPECT_EQ(eng1_warning, c.eng1_warning) << c.what;
    }
}

// The click steps first and holds the result afterwards: 7 goes to 6 and is held at 2, and -3 goes
// to -2 and is held at 0. Holding first would give 1 in both cases.
TEST_F(Alerting, fire_test_selector_steps_between_its_ends_and_holds_a_staged_value) {
    struct Case {
        double before;
        int32_t x;
        double after;
    } cases[] = {{1, 105, 0}, {0, 105, 0}, {1, 120, 2}, {2, 120, 2}, {7, 105, 2}, {-3, 120, 0}};
    for (const Case& c : cases) {
        fire_test_selector = c.before;
        click(test_, c.x, 60);
        EXPECT_EQ(fire_test_selector, c.after) << "from " << c.before << " at x " << c.x;
    }
    // A value that is not a number cannot be stepped or compared, so the tick puts the selector
    // back to its off position, 1, and neither fire test may start.
    fire_test_selector = kNaN;
    tick();
    EXPECT_EQ(fire_test_selector, 1);
    EXPECT_EQ(fire_test_1 + fire_test_2, 0);
}

TEST_F(Alerting, a_new_engine_fire_flashes_warning_loops_the_tone_and_pops_up_the_annunciator) {
    popup_cap_status = 1;
    fuel_control_left_pos = fuel_control_right_pos = 0;
    power_up();
    tick(2);
    ASSERT_TRUE(playing("Alert_Level_3")) << "the engines stand at ENG OUT";
    // Cancels the ENG OUT warning first. The tone and the flash must be gone, or the fire could
    // not be shown to start them afresh.
    click(mcw_, 10, 10);
    tick();
    ASSERT_FALSE(playing("Alert_Level_3"));
    // Forgets windows opened by the earlier warning, so that the check below answers for the fire
    // alone.
    host_->windows.clear();
    set(SimVar::kEngine1Fire, 1);
    tick(3);
    EXPECT_EQ(mcw_warning_flash, 1);
    EXPECT_TRUE(playing("Alert_Level_3"));
    EXPECT_TRUE(window_opened());
    int lit_ticks = 0;
    // Six ticks are one full blink, so the count is 3 at whatever point of the blink the loop
    // begins.
    for (int i = 0; i < 6; ++i, tick()) lit_ticks += icon(mcw_, mcw::kWarningLight);
    EXPECT_EQ(lit_ticks, 3) << "the light blinks, three ticks on and three off";
    click(mcw_, 10, 10);
    EXPECT_EQ(starts("Switch_Push"), 2u);
    tick();
    EXPECT_EQ(mcw_warning_flash, 0);
    EXPECT_FALSE(playing("Alert_Level_3"));
}

// The configuration warning ends only with its cause. A click leaves flash and tone as they are,
// while closing the throttle puts both out without another click.
TEST_F(Alerting, warning_cannot_be_cancelled_while_take_off_configuration_stands) {
    power_up();
    engines_running();
    fuel_control_left_pos = fuel_control_right_pos = 1;
    set(SimVar::kThrottle1, 14000);
    tick(3);
    ASSERT_EQ(mcw_warning_flash, 1);
    click(mcw_, 10, 10);
    tick();
    EXPECT_EQ(mcw_warning_flash, 1);
    EXPECT_TRUE(playing("Alert_Level_3"));
    set(SimVar::kThrottle1, 0);
    tick(3);
    EXPECT_EQ(mcw_warning_flash, 0) << "the word fell";
    EXPECT_FALSE(playing("Alert_Level_3"));
}

TEST_F(Alerting, one_of_two_warnings_going_out_stops_the_flashing) {
    fuel_control_left_pos = fuel_control_right_pos = 0;
    power_up();
    tick(2);
    // Each engine's ENG OUT has its own bit in the warning word, 1 and 4, so both together make 5.
    ASSERT_EQ(mcw_warning_word, 1 + 4);
    fuel_control_right_pos = 1;
    tick(3);
    EXPECT_EQ(cap_l_eng_out, 1);
    // The left lamp is still lit, yet the flashing and the tone end: the word has changed without
    // gaining a new warning.
    EXPECT_EQ(mcw_warning_flash, 0);
    EXPECT_FALSE(playing("Alert_Level_3"));
}

// Minor cautions ring Alert_Level_1 and major ones Alert_Level_2, and neither may start the
// warning tone. The lines before power_up() remove the other causes, so that each row brings one
// new caution.
TEST_F(Alerting, cautions_flash_caution_with_a_minor_or_major_tone) {
    struct Case {
        const char* what;
        std::function<void(Alerting&)> stage;
        const char* tone;
    } cases[] = {
        {"pitot heat", [](Alerting&) { pitot_2_pos = 0; }, "Alert_Level_1"},
        {"flap asymmetry", [](Alerting&) { pitot_2_pos = 1; }, "Alert_Level_2"},
    };
    for (double* p : {&pitot_1_pos, &pitot_2_pos, &pitot_3_pos, &pitot_4_pos}) *p = 1;
    emer_switch_pos = 1;
    set(SimVar::kBeaconLights, 1);
    set(SimVar::kParkingBrake, 0);
    power_up();
    engines_running();
    ASSERT_EQ(mcw_caution_word, 0);
    // While the engine pumps brought the pressure up, its minor caution rang once; cancelled.
    ASSERT_EQ(starts("Alert_Level_1"), 1u);
    ASSERT_EQ(starts("Alert_Level_2"), 0u);
    // The light at y 35 is the caution light, the one at y 10 the warning light. This click clears
    // the flash left from the pressure's rise, which would otherwise satisfy the first row's
    // check.
    click(mcw_, 10, 35);
    ASSERT_EQ(mcw_caution_flash, 0);
    // The flap row gets its stage here, where set() can be reached through this. Pitot 2 stays off
    // from the first row, so the flap caution has to flash and ring on top of one that is still
    // standing.
    cases[1].stage = [this](Alerting&) { set(SimVar::kFlapLeft, 500); };
    for (const Case& c : cases) {
        // Counts from the present number of starts, because Alert_Level_1 has already rung once.
        uint64_t before = starts(c.tone);
        c.stage(*this);
        tick(3);
        EXPECT_EQ(mcw_caution_flash, 1) << c.what;
        EXPECT_EQ(starts(c.tone), before + 1) << c.what;
        click(mcw_, 10, 35);
        EXPECT_EQ(mcw_caution_flash, 0) << c.what;
    }
    EXPECT_EQ(starts("Alert_Level_3"), 0u);
}

TEST_F(Alerting, master_lights_are_steady_and_silent_through_the_power_up_test) {
    fuel_control_left_pos = fuel_control_right_pos = 0;
    click(module::gauge_header_Electric, 80, 160);
    tick(23);
    ASSERT_EQ(mcw_power_test_running, 1);
    // Checked on every tick for 30 ticks. A blinking light would be dark for three ticks in six,
    // so steady light cannot be mistaken for it.
    for (int i = 0; i < 30; ++i, tick()) {
        EXPECT_EQ(icon(mcw_, mcw::kWarningLight), 1);
        EXPECT_EQ(icon(mcw_, mcw::kCautionLight), 1);
    }
    EXPECT_EQ(starts("Alert_Level_3"), 0u);
    tick(10);
    EXPECT_EQ(mcw_power_test_running, 0);
    // The engines are out throughout, but the tone must wait for the end of the test and then
    // start exactly once. A second start would be heard as a stutter.
    EXPECT_EQ(starts("Alert_Level_3"), 1u) << "one start, no blip as the test ends";
    EXPECT_TRUE(playing("Alert_Level_3")) << "the engines out are announced afresh";
}

// Handle clicks at the up-arrow (left) and down-arrow (right) halves of engine 1's handle.
TEST_F(Alerting, fire_handle_out_of_normal_cuts_the_fuel) {
    // Position 1 is normal, and both 0 and 2 shut the fuel off. The rows continue from one
    // another: two clicks left stop at 0, three clicks right pass 1, where the fuel returns, and
    // stop at 2. The shutoff follows at the click, without a tick.
    struct Case {
        int32_t x;
        double handle, shutoff;
    } cases[] = {{100, 0, 1}, {100, 0, 1}, {130, 1, 0}, {130, 2, 1}, {130, 2, 1}, {100, 1, 0}};
    EXPECT_EQ(engfire1_handle_pos, 1);
    for (const Case& c : cases) {
        click(fire1_, c.x, 40);
        EXPECT_EQ(engfire1_handle_pos, c.handle) << "at x " << c.x;
        EXPECT_EQ(engfire1_fuel_shutoff, c.shutoff) << "at x " << c.x;
    }
    // Turning engine 2's handle must leave engine 1's fuel alone.
    click(fire2_, 30, 40);
    EXPECT_EQ(engfire2_fuel_shutoff, 1);
    EXPECT_EQ(engfire1_fuel_shutoff, 0);
}

TEST_F(Alerting, fire_handle_light_flashes_with_the_fire_but_not_in_a_lamp_test) {
    // The power-up test lights L ENG FIRE with every other lamp: the handle stays dark.
    click(module::gauge_header_Electric, 80, 160);
    tick(24);
    ASSERT_EQ(cap_l_eng_fire, 1);
    ASSERT_EQ(mcw_power_test_running, 1);
    // The picture number is the handle's position, plus 3 when lit: position 1 is 1 dark and 4
    // lit. The lamp variable is 1 during the test, so the handle has to look at more than that
    // lamp.
    for (int i = 0; i < 6; ++i, tick()) EXPECT_EQ(icon(fire1_, overhead::engine_fire::kHandleDay), 1);
    tick(40);
    set(SimVar::kEngine1Fire, 1);
    tick(3);
    int lit = 0;
    for (int i = 0; i < 6; ++i, tick()) lit += icon(fire1_, overhead::engine_fire::kHandleDay) == 4;
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(icon(fire2_, overhead::engine_fire::kHandleDay), 1);
    click(fire1_, 100, 40);
    tick();
    // At position 0 the picture is 0 or 3 depending on the blink, and both leave no remainder when
    // divided by 3.
    EXPECT_EQ(icon(fire1_, overhead::engine_fire::kHandleDay) % 3, 0) << "turned to 0, lit or not";
    EXPECT_EQ(engfire1_fuel_shutoff, 1);
}

TEST_F(Alerting, loop_buttons_drop_out_with_the_power_and_stay_out) {
    power_up();
    click(fire1_, 30, 60);
    click(fire1_, 60, 60);
    EXPECT_EQ(engfire1_loop1_pos + engfire1_loop2_pos, 2);
    // The second click on the battery switch turns it off, and the third, below, turns it on
    // again. The 30 ticks after that outlast the interruption, so the buttons would have had time
    // to come back if they were remembered.
    click(module::gauge_header_Electric, 80, 160);
    tick(3);
    EXPECT_EQ(engfire1_loop1_pos + engfire1_loop2_pos, 0);
    click(module::gauge_header_Electric, 80, 160);
    tick(30);
    EXPECT_EQ(engfire1_loop1_pos + engfire1_loop2_pos, 0);
}

// Positions are held as they are read: 7 becomes 2, -4 becomes 0, and a loop button at 5 becomes
// 1. The handle's picture is picked by its position, so 7 would ask for a picture that does not
// match.
TEST_F(Alerting, hand_edited_handle_and_loop_positions_are_held_to_their_ranges) {
    kill();
    seed_setting("ENGINE_FIRE", "engfire1_handle_pos", "7");
    seed_setting("ENGINE_FIRE", "engfire1_loop1_pos", "5");
    seed_setting("ENGINE_FIRE", "engfire2_handle_pos", "-4");
    install();
    EXPECT_EQ(engfire1_handle_pos, 2);
    EXPECT_EQ(engfire1_loop1_pos, 1);
    EXPECT_EQ(engfire2_handle_pos, 0);
    tick();
    EXPECT_EQ(icon(fire1_, overhead::engine_fire::kHandleDay), 2);
    kill();
    // The next kill writes the held value, so the number from the hand edit is gone from the file
    // for good.
    EXPECT_NE(settings_text().find("engfire1_handle_pos=2"), std::string::npos);
    install();
}

}  // namespace
}  // namespace kestova::testing
