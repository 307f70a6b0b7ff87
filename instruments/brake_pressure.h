// The brake pressure gauges' rule, shared by the two gauges and their tests.
#pragma once

namespace kestova::instruments::brake_pressure {

// What each brake circuit's valve holds back of the main hydraulic pressure, psi.
inline constexpr double kAlternateHeldBack = 250;
inline constexpr double kNormalHeldBack = 100;

// The pressure a gauge shows: what is left after its valve, never below zero, and zero without
// power.
double shown_pressure(double hydraulic_pressure, double held_back);

}  // namespace kestova::instruments::brake_pressure
