/*
 * Stages one fixed cockpit state: the simulator's values go into the store it is given, the
 * cockpit's own into global variables. Those are reset before they are set, so that nothing from
 * an earlier state shows; the reset must stay ahead of the assignments.
 */
#include "bench/eadi_reference.h"

#include <utility>

#include "efis/flight_mode_panel.h"
#include "state/cockpit_state.h"

namespace kestova::bench {

void stage_eadi_reference(SimStore& sim) {
    using state::SimVar;
    constexpr double kFeetPerMetre = 3.280833;
    // The altitude is kept in metres: 450 ft / 3.280833 is about 137.16.
    const std::pair<SimVar, double> values[] = {
        {SimVar::kBankAttitude, 12},         {SimVar::kPitchAttitude, 2.5},
        {SimVar::kAltitudeMetres, 450 / kFeetPerMetre}, {SimVar::kGroundElevation, 0},
        {SimVar::kNav1GlideSlopeValid, 1},   {SimVar::kNav1GlideSlopeDeviation, 20},
        {SimVar::kNav1CourseDeviation, -30}, {SimVar::kMarkerBeacon, 2},
        {SimVar::kAutopilotEngaged, 1},      {SimVar::kAutopilotAirspeed, 140},
        {SimVar::kFlightDirectorActive, 1},  {SimVar::kFlightDirectorPitch, 4},
        {SimVar::kFlightDirectorBank, 5}};
    for (auto [token, value] : values) sim.set(token, value);
    state::reset_cockpit_state();
    state::main_power_state = 2;
    state::avionics_sg1_pos = 1;
    state::selectedDH = 200;
    namespace fm = efis::flight_mode;
    state::ap_ref_mode = fm::kAirspeedReference;
    state::fmp_lateral_modes = fm::lateral::kNav;
    state::fmp_vertical_modes = fm::vertical::kGlideSlope | fm::vertical::kAirspeed;
}

}  // namespace kestova::bench
