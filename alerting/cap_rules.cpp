/*
 * Turns one reading of the simulator and the systems into the annunciator's lamps and alerting
 * flags, once per tick. evaluate_conditions() rewrites the lamps that have a real condition,
 * inhibit() then darkens those that do not matter in the current phase, and the tests paint over
 * the result last. The steps pass their work on through the shared lamp variables, so their order
 * decides what finally shows. The inhibit state and the sequential test's clock live in the
 * cockpit state too, while the take-off latch and the power-up timer belong to Annunciator.
 */
#include "alerting/cap_rules.h"

#include <cmath>
#include <iterator>

#include "alerting/annunciator_lamps.h"
#include "alerting/cap.h"
#include "sound/sound.h"
#include "state/sim_vars.h"

namespace kestova::alerting::cap {
namespace {

using namespace state;

constexpr double kEngineRunningNh = 55;          // percent
constexpr double kIttLimitCelsius = 800;
constexpr double kLowOilPressure = 10857;        // host units
constexpr double kTorqueLimit = 1.15;            // fraction of rated
// Between 13000 and 13107 a lever counts neither as take-off power nor as pulled back.
constexpr double kTakeOffThrottle = 13107;       // a lever above this is take-off power
constexpr double kIdleThrottle = 13000;          // a lever below this is pulled back
constexpr double kMaxTakeOffFlapHandle = 13600;
constexpr double kElevatorTrimBand = 0.06, kRudderTrimBand = 0.03;
constexpr double kGearWarningRadioHeightFt = 830, kGearWarningAirspeed = 140, kGearWarningDescent = -200;
constexpr double kCabinAltitudeLimit = 10000;    // ft
constexpr double kLowHydraulicPressure = 2500;   // psi
constexpr double kLowFuelKg = 200, kFuelImbalanceKg = 250;
constexpr double kKgPerPound = 0.4536;
constexpr double kPropellerTurning = 675;        // rpm
constexpr double kTakeOffRollAirspeed = 80;      // kt
constexpr double kTakeOffInhibitSeconds = 40;    // after lift-off
constexpr double kPowerUpTestTicks = 36;
// The fault phase and the walk take 54 + 42 × 6 = 306 ticks, so the total of 324 leaves 18 dark
// ticks before the test ends.
constexpr double kFaultTicks = 54, kTicksPerLamp = 6, kSequentialTestTicks = 324;
constexpr double kResultShownTicks = 540;

// A switch or flag that is on: non-zero and a number.
constexpr bool on(double v) { return v > 0 || v < 0; }
constexpr double lamp(bool lit) { return lit ? 1 : 0; }

// A reading that is negative or not a number becomes 0 °R, about -273 °C, and so cannot light the
// lamp. The 800 °C limit corresponds to 1931.67 °R: (1931.67 - 491.67) × 5 / 9 = 800.
double itt_celsius(double rankine) {
    if (!(rankine > 0)) rankine = 0;
    return (rankine - 491.67) * 5 * 0.1111111111111111;
}

// Altitude comes in metres and ground elevation in 1/256 m, hence the two factors to feet. With
// 300 m and 25600 units (100 m) the height is about 984 - 328 = 656 ft.
double radio_height_ft(const Aircraft& a) { return a.altitude_metres * 3.280833 - a.ground_elevation * 0.0128157; }

bool takeoff_configuration(const TickInputs& in, const Aircraft& a) {
    return std::fabs(a.elevator_trim) <= kElevatorTrimBand && std::fabs(a.rudder_trim) <= kRudderTrimBand &&
           a.flap_handle <= kMaxTakeOffFlapHandle && (on(in.erp_to) || on(in.erp_ga)) && !on(a.parking_brake);
}

// Touches the 42 panel lamps alone; flags such as cap_fuel_caution are not in kLamps and must be
// cleared by name.
void set_all_lamps(double value) {
    for (double* l : kLamps) *l = value;
}

// Lamps that only the tests light.
constexpr Slot kTestsOnly[] = {kApuFire, kSmkFwdCargo, kSmkAftCargo, kLBatOvht, kRBatOvht, kAcSupply,
                               kSmkToilet, kBarLeft, kBarRight, kAsc, kCompareAtt, kErp, kLEngEc, kREngEc,
                               kLPropAc, kFlap, kRPropAc, kLEngAice, kSkidCtl, kREngAice, kAltAlert,
                               kDoorsCaution};
// These 22 and the 20 lamps that evaluate_conditions() sets make up the 42. A lamp in neither
// group would keep what a test left in it.
static_assert(std::size(kTestsOnly) == 22);

// What a take-off roll leaves showing: the engines out, on fire or losing oil.
constexpr Slot kShownInTakeOff[] = {kLEngOut, kREngOut, kLEngFire, kREngFire, kLEngOilPr, kREngOilPr};

// The state is stored as a double that the push-button also writes, so it is matched by exact
// value here.
Inhibit inhibit_state() {
    double s = cap_inhibit_state;
    if (s == 1) return Inhibit::TakeOff;
    if (s == 2) return Inhibit::EngineSpeed;
    if (s == 3) return Inhibit::Cancel;
    return Inhibit::None;  // also a state no rule makes
}

}  // namespace

// Taken once per update, so that the steps of a tick all judge the same values. Index 0 is the
// left engine and 1 the right.
Aircraft read_aircraft() {
    Aircraft a;
    a.tick = sim::read(SimVar::kTickCount);
    a.simulation_time = sim::read(SimVar::kSimulationTime);
    a.on_ground = sim::read(SimVar::kOnGround);
    a.airspeed = sim::read(SimVar::kIndicatedAirspeed);
    a.vertical_speed = sim::read(SimVar::kVerticalSpeed);
    a.altitude_metres = sim::read(SimVar::kAltitudeMetres);
    a.ground_elevation = sim::read(SimVar::kGroundElevation);
    a.elevator_trim = sim::read(SimVar::kElevatorTrim);
    a.rudder_trim = sim::read(SimVar::kRudderTrim);
    a.flap_handle = sim::read(SimVar::kFlapPosition);
    a.flap_left = sim::read(SimVar::kFlapLeft);
    a.flap_right = sim::read(SimVar::kFlapRight);
    a.gear_handle = sim::read(SimVar::kGearHandle);
    a.parking_brake = sim::read(SimVar::kParkingBrake);
    a.main_door = sim::read(SimVar::kMainDoor);
    a.beacon = sim::read(SimVar::kBeaconLights);
    a.throttle[0] = sim::read(SimVar::kThrottle1);
    a.throttle[1] = sim::read(SimVar::kThrottle2);
    a.nh[0] = sim::read(SimVar::kNh1);
    a.nh[1] = sim::read(SimVar::kNh2);
    a.itt_rankine[0] = sim::read(SimVar::kItt1);
    a.itt_rankine[1] = sim::read(SimVar::kItt2);
    a.oil_pressure[0] = sim::read(SimVar::kOilPressure1);
    a.oil_pressure[1] = sim::read(SimVar::kOilPressure2);
    a.torque[0] = sim::read(SimVar::kTorque1);
    a.torque[1] = sim::read(SimVar::kTorque2);
    a.propeller_rpm[0] = sim::read(SimVar::kPropRpm1);
    a.propeller_rpm[1] = sim::read(SimVar::kPropRpm2);
    a.engine_fire[0] = sim::read(SimVar::kEngine1Fire);
    a.engine_fire[1] = sim::read(SimVar::kEngine2Fire);
    a.fuel_tank[0] = sim::read(SimVar::kFuelTankA);
    a.fuel_tank[1] = sim::read(SimVar::kFuelTankB);
    a.fuel_pounds_per_gallon = sim::read(SimVar::kFuelWeight);
    return a;
}

void evaluate_conditions(const TickInputs& in, const Aircraft& a) {
    const bool ground = on(a.on_ground);
    const bool brake = on(a.parking_brake);
    const bool door = on(a.main_door);
    // At exactly 55 percent an engine is neither running here nor out below, as both comparisons
    // are strict.
    const bool running[2] = {a.nh[0] > kEngineRunningNh, a.nh[1] > kEngineRunningNh};

    cap_l_eng_out = lamp(a.nh[0] < kEngineRunningNh && in.fuel_control_left_pos == 0);
    cap_r_eng_out = lamp(a.nh[1] < kEngineRunningNh && in.fuel_control_right_pos == 0);
    // One lever at take-off power is enough; the configuration is judged only on the ground.
    cap_to_conf = lamp(ground && (a.throttle[0] > kTakeOffThrottle || a.throttle[1] > kTakeOffThrottle) &&
                       !takeoff_configuration(in, a));
    cap_l_eng_fire = lamp(on(a.engine_fire[0]));
    cap_r_eng_fire = lamp(on(a.engine_fire[1]));
    cap_l_eng_itt = lamp(itt_celsius(a.itt_rankine[0]) > kIttLimitCelsius);
    cap_r_eng_itt = lamp(itt_celsius(a.itt_rankine[1]) > kIttLimitCelsius);
    // Requiring a running engine keeps a shut-down one, whose oil pressure is naturally low, from
    // lighting the lamp.
    cap_l_eng_oil_pr = lamp(running[0] && a.oil_pressure[0] < kLowOilPressure);
    cap_r_eng_oil_pr = lamp(running[1] && a.oil_pressure[1] < kLowOilPressure);
    // Height and airspeed are alternatives: a descent at 700 ft/min and 130 kt with a lever pulled
    // back and the gear handle at 0 warns even at 2000 ft.
    cap_lg = lamp(a.vertical_speed < kGearWarningDescent &&
                  (radio_height_ft(a) < kGearWarningRadioHeightFt || a.airspeed < kGearWarningAirspeed) &&
                  (a.throttle[0] < kIdleThrottle || a.throttle[1] < kIdleThrottle) && a.gear_handle == 0);
    cap_cabin_alt = lamp(in.cabin_altitude > kCabinAltitudeLimit);
    cap_doors_warning = lamp(door && !brake);
    cap_flap_asym = lamp(a.flap_left != a.flap_right);
    cap_l_eng_trq = lamp(a.torque[0] > kTorqueLimit);
    cap_r_eng_trq = lamp(a.torque[1] > kTorqueLimit);
    bool pitot_off = false;
    // A single position at 0 is enough to count as off.
    for (double p : in.pitot_pos) pitot_off = pitot_off || p == 0;
    cap_pitot_heat = lamp(pitot_off && ground && !brake);
    cap_hydr_syst = lamp(running[0] && running[1] && in.eng_pump_left_pos == 0 && in.eng_pump_right_pos == 0);
    cap_pax_door = cap_aft_door = cap_fwd_cargo = lamp(door);

    // At 6.7 lb per gallon a gallon weighs about 3.04 kg. Tanks of 300 and 210 gallons hold about
    // 912 and 638 kg: neither is low, but the difference of 274 kg lights the caution.
    double kg_per_gallon = a.fuel_pounds_per_gallon * kKgPerPound;
    double tank_kg[2] = {a.fuel_tank[0] * kg_per_gallon, a.fuel_tank[1] * kg_per_gallon};
    cap_fuel_caution = lamp(tank_kg[0] < kLowFuelKg || tank_kg[1] < kLowFuelKg ||
                            std::fabs(tank_kg[0] - tank_kg[1]) > kFuelImbalanceKg);
    cap_hyd_press_caution = lamp(in.hyd_pressure < kLowHydraulicPressure);
    const bool engines_wanted = on(in.starter_master_start_pos) || running[0] || running[1];
    cap_beacon_caution = lamp(!on(a.beacon) && engines_wanted);
    cap_emer_lights_caution = lamp(in.emer_switch_pos == 0 && engines_wanted);

    // Read before inhibit() runs, so an engine over its ITT limit still raises its warning flag
    // when the take-off inhibit darkens the ITT lamp.
    const bool left = lit(cap_l_eng_fire) || lit(cap_l_eng_itt) || lit(cap_l_eng_oil_pr) || lit(cap_l_eng_trq);
    const bool right = lit(cap_r_eng_fire) || lit(cap_r_eng_itt) || lit(cap_r_eng_oil_pr) || lit(cap_r_eng_trq);
    eng1_warning = !on(cap_test_request) && left ? 1 : 0;
    eng2_warning = right ? 1 : 0;
}

// From any state but Cancel a press selects Cancel; a second press returns to None, and the next
// tick may inhibit again.
void inhibit_cancel_pressed() { cap_inhibit_state = inhibit_state() == Inhibit::Cancel ? 0 : 3; }

void Annunciator::install() {
    // A latch that starts set prevents a take-off inhibit until a tick on the ground below 80 kt
    // has cleared it.
    takeoff_latch_ = true;
    inhibit_end_time_ = 0;
    cap_test_request = 0;
    power_test_pending_ = false;
    power_test_active_ = false;
    cap_test_running = 0;
    cap_fault_backup = 0;
    cap_inhibit_state = 0;
}

// Later steps win: the sequential test blanks the lamps of the power-up test, and the fire, smoke
// and configuration tests cover both while the clocks underneath run on.
void Annunciator::tick(const TickInputs& in, const Aircraft& a) {
    for (Slot s : kTestsOnly) *kLamps[s] = 0;
    evaluate(in, a);
    inhibit(a);
    power_up_test(in, a.tick);
    sequential_test(a.tick);
    override_tests(in);
}

void Annunciator::evaluate(const TickInputs& in, const Aircraft& a) { evaluate_conditions(in, a); }

void Annunciator::inhibit(const Aircraft& a) {
    Inhibit s = inhibit_state();
    const bool ground = on(a.on_ground);
    // Cancel skips the automatic changes and matches neither suppression below, so conditions show
    // unfiltered until the button is pressed again.
    if (s != Inhibit::Cancel) {
        bool slow = a.propeller_rpm[0] < kPropellerTurning || a.propeller_rpm[1] < kPropellerTurning;
        bool turning = a.propeller_rpm[0] > kPropellerTurning && a.propeller_rpm[1] > kPropellerTurning;
        if (slow) s = Inhibit::EngineSpeed;
        if (s == Inhibit::EngineSpeed && turning) s = Inhibit::None;
    }
    if (s == Inhibit::None) {
        // The latch allows one take-off inhibit per roll. Without it, pulling a lever back above
        // 80 kt on the ground would end the inhibit only for the next tick to start it again.
        if (!takeoff_latch_ && a.airspeed > kTakeOffRollAirspeed && ground) {
            takeoff_latch_ = true;
            s = Inhibit::TakeOff;
            inhibit_end_time_ = 0;
        }
        if (a.airspeed < kTakeOffRollAirspeed && ground) takeoff_latch_ = false;
    }
    bool suppress = true;
    if (s == Inhibit::TakeOff) {
        // The 40 seconds count from the first airborne tick, with 0 meaning not yet started.
        // Leaving the ground at 1000 s ends the inhibit on the first tick after 1040 s.
        if (inhibit_end_time_ == 0 && !ground) {
            inhibit_end_time_ = a.simulation_time + kTakeOffInhibitSeconds;
        } else if (inhibit_end_time_ != 0 && a.simulation_time > inhibit_end_time_) {
            s = Inhibit::None;
        }
        if (a.throttle[0] < kIdleThrottle || a.throttle[1] < kIdleThrottle) {
            s = Inhibit::None;
            suppress = false;
        }
    }
    cap_inhibit_state = static_cast<double>(s);
    if (!suppress) return;
    if (s == Inhibit::EngineSpeed) {
        cap_l_eng_oil_pr = cap_r_eng_oil_pr = cap_hydr_syst = cap_hyd_press_caution = 0;
    } else if (s == Inhibit::TakeOff) {
        // set_all_lamps() would also wipe the six engine lamps that must stay visible, so their
        // values are saved first and put back afterwards.
        double kept[std::size(kShownInTakeOff)];
        for (size_t i = 0; i < std::size(kShownInTakeOff); ++i) kept[i] = *kLamps[kShownInTakeOff[i]];
        set_all_lamps(0);
        for (size_t i = 0; i < std::size(kShownInTakeOff); ++i) *kLamps[kShownInTakeOff[i]] = kept[i];
        cap_hyd_press_caution = cap_fuel_caution = 0;
    }
}

void Annunciator::power_up_test(const TickInputs& in, double tick) {
    if (!(in.main_power_state >= 2)) power_test_pending_ = true;
    if (in.main_power_state > 0 && power_test_pending_) {
        power_test_active_ = true;
        // A test begun at tick 100 lights the panel through tick 136. The first later tick blanks
        // it, and real conditions return on the one after.
        power_test_end_tick_ = tick + kPowerUpTestTicks;
        power_test_pending_ = false;
    }
    if (!power_test_active_) return;
    if (tick > power_test_end_tick_) {
        set_all_lamps(0);
        power_test_active_ = false;
    } else {
        set_all_lamps(1);
    }
}

void Annunciator::sequential_test(double tick) {
    if (on(cap_test_request) && cap_test_running == 0) {
        cap_test_running = 1;
        cap_test_start_tick = tick;
    }
    // Once started, the test no longer looks at the request and runs to its end.
    if (cap_test_running != 1) return;
    const double t0 = cap_test_start_tick;
    set_all_lamps(0);
    if (tick > t0 + kFaultTicks)
        cap_fault_backup = 0;
    else if (t0 < tick)
        cap_fault_backup = 2;
    // One lamp at a time walks through the panel in slot order.
    for (int n = 0; n < kLampCount; ++n) {
        // The lower bound is excluded and the upper included, so neighbouring lamps never overlap.
        // With t0 = 1000, lamp 0 is lit for ticks 1055 to 1060 and lamp 41 for 1301 to 1306.
        double from = t0 + kFaultTicks + kTicksPerLamp * n;
        *kLamps[n] = lamp(from < tick && tick <= from + kTicksPerLamp);
    }
    if (tick > t0 + kSequentialTestTicks) {
        sound::play_once(sound::Alert_Level_1);
        cap_test_running = 0;
        // Clearing the request together with the running flag keeps the next tick from starting
        // the test over.
        cap_test_request = 0;
        test_result_state = 2;
        test_result_end_tick = tick + kResultShownTicks;
        set_all_lamps(0);
    }
}

// A running test hides every real condition; of several at once the last decides.
void Annunciator::override_tests(const TickInputs& in) {
    // Both fire tests share one blanking, so their two lamps can be lit together. A smoke or
    // configuration test then blanks these lamps, but leaves the engine warning flags set here.
    if (in.fire_test_1 != 0 || in.fire_test_2 != 0) {
        set_all_lamps(0);
        if (in.fire_test_1 != 0) {
            cap_l_eng_fire = 1;
            eng1_warning = 1;
        }
        if (in.fire_test_2 != 0) {
            cap_r_eng_fire = 1;
            eng2_warning = 1;
        }
    }
    if (in.smoke_test != 0) {
        set_all_lamps(0);
        cap_smk_fwd_cargo = cap_smk_aft_cargo = cap_smk_toilet = 1;
    }
    if (in.to_config_test != 0) {
        set_all_lamps(0);
        cap_to_conf = 1;
    }
}

}  // namespace kestova::alerting::cap
