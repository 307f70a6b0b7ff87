// The annunciator's rules, apart from its elements so that the enlarged pop-up copy shares its
// push-buttons and the tests and the benchmark can run a tick of it directly.
#pragma once

#include "alerting/tick_inputs.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"

namespace kestova::alerting::cap {

// The simulator values the lamps read each tick, tamed on the way in.
struct Aircraft {
    double tick = 0, simulation_time = 0;
    double on_ground = 0, airspeed = 0, vertical_speed = 0, altitude_metres = 0, ground_elevation = 0;
    double elevator_trim = 0, rudder_trim = 0, flap_handle = 0, flap_left = 0, flap_right = 0, gear_handle = 0;
    double parking_brake = 0, main_door = 0, beacon = 0;
    double throttle[2] = {}, nh[2] = {}, itt_rankine[2] = {}, oil_pressure[2] = {}, torque[2] = {};
    double propeller_rpm[2] = {}, engine_fire[2] = {};
    double fuel_tank[2] = {}, fuel_pounds_per_gallon = 0;
};
Aircraft read_aircraft();

// The annunciator's own memory between ticks and its update, step by step.
class Annunciator {
public:
    void install();
    void tick(const TickInputs& in, const Aircraft& a);

private:
    void evaluate(const TickInputs& in, const Aircraft& a);
    void inhibit(const Aircraft& a);
    void power_up_test(const TickInputs& in, double tick);
    void sequential_test(double tick);
    void override_tests(const TickInputs& in);

    bool takeoff_latch_ = true;      // re-armed by every slow ground phase
    double inhibit_end_time_ = 0;    // simulation seconds; 0 while airborne time is not counted
    bool power_test_pending_ = false;
    bool power_test_active_ = false;
    double power_test_end_tick_ = 0;
};

// Every conditional lamp and alerting flag from the state as the tick began (the annunciator's
// step 4, apart for the benchmark).
void evaluate_conditions(const TickInputs& in, const Aircraft& a);

// Push-buttons shared by the annunciator and its pop-up copy. They click silently.
void inhibit_cancel_pressed();
inline constexpr overhead::kit::Control kAnnunciatorWindow{
    .kind = overhead::kit::Kind::SetValue, .click = overhead::kit::Click::None, .position = {},
    .key_event = state::KeyEvent::kPanelWindow4};
inline constexpr overhead::kit::Control kFaultBackupButton{
    .kind = overhead::kit::Kind::Toggle, .click = overhead::kit::Click::None,
    .position = overhead::kit::at(state::cap_fault_backup)};
inline constexpr overhead::kit::Control kInhibitCancelButton{
    .kind = overhead::kit::Kind::SetValue, .click = overhead::kit::Click::None, .position = {},
    .after = &inhibit_cancel_pressed};

}  // namespace kestova::alerting::cap
