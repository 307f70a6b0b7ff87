// The five gauge callbacks that several gauges share. Each one works only on the elements of the
// header the host passes in (its root, then the root's children in the order below), so one
// function serves every gauge of its family.
//
// Families A to D are the main-panel dials. Each carries its artwork twice, unlit and lit: the
// lit set shows while light_main_panel is on and the buses are powered, else the unlit one, so
// exactly one face and one of each pointer pair show. Digital readouts and their decimal points
// show only while powered. The unlit face is the root.
// Family E is the dome light's overlay over a whole panel window: its one image, the root, shows
// while dome_light is on and the buses are powered.
//
// A gauge of a family builds its element tree in its family's order, then names the callback in
// its header: KESTOVA_DEFINE_GAUGE(Nl1, elements, nullptr, &lighting::family_a).
#pragma once

#include <cstdint>

#include "module/host_interface.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::lighting {

// A: round dial without readout (VSI, Brake_Pressure_Alternate, Brake_Pressure_Normal, Nl1, Nl2,
// Oil_Pressure1, Oil_Pressure2, Oil_Temperature1, Oil_Temperature2).
enum class DialChild : uint32_t { LitFace, LitNeedle, UnlitNeedle };
// B: round dial with readout (Fuel_Quantity, ITT1, ITT2).
enum class ReadoutDialChild : uint32_t { LitFace, Readout, LitNeedle, UnlitNeedle };
// C: vertical torque tape with readout and target bug (Torque1, Torque2).
enum class TapeChild : uint32_t { LitFace, Readout, LitTape, UnlitTape, LitBug, UnlitBug, DecimalPoint };
// D: round dial with readout and decimal point (Np1, Np2, Nh1, Nh2).
enum class PointDialChild : uint32_t { LitFace, Readout, LitNeedle, UnlitNeedle, DecimalPoint };
// E: the overlay is the root alone (Overhead_Night_lighting, Pedestal_Night_lighting).

namespace detail {
enum class Dial : uint32_t { A, B, C, D };
// A dial's pass over its pictures: the lit or the unlit set, and the readouts while powered.
void light_dial(host::GaugeHeader* gauge, Dial dial, bool use_lit, bool powered);
// The overlay shown or hidden.
void light_overlay(host::GaugeHeader* gauge, bool lit);

// Each tick a family's pass runs only when its light or the power has changed since the last one
// (or since the gauge's install): nothing else shows or hides these pictures. The check is inline,
// in each gauge's entry, as the host calls every dial twice a frame and a dial has nothing else to
// do.
template <Dial D>
inline void dial_tick(host::GaugeHeader* gauge, uint32_t service) {
    if (service != host::kServiceUpdate || !gauge) return;
    const bool use_lit = systems::logic::lit(state::light_main_panel);
    const bool powered = systems::logic::powered();
    if (systems::logic::visibility_inputs_changed(gauge, 1 + use_lit + 2 * powered)) light_dial(gauge, D, use_lit, powered);
}
}  // namespace detail

inline void KESTOVA_HOSTCALL family_a(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    detail::dial_tick<detail::Dial::A>(gauge, service);
}
inline void KESTOVA_HOSTCALL family_b(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    detail::dial_tick<detail::Dial::B>(gauge, service);
}
inline void KESTOVA_HOSTCALL family_c(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    detail::dial_tick<detail::Dial::C>(gauge, service);
}
inline void KESTOVA_HOSTCALL family_d(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    detail::dial_tick<detail::Dial::D>(gauge, service);
}
inline void KESTOVA_HOSTCALL family_e(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate || !gauge) return;
    const bool lit = systems::logic::lit(state::dome_light);
    if (systems::logic::visibility_inputs_changed(gauge, 1 + lit)) detail::light_overlay(gauge, lit);
}

}  // namespace kestova::lighting
