// The fuel computer (Fuel_Flow): its children under the panel picture, its display modes, and the
// texts of its three readouts.
#pragma once

#include <cstdint>

#include "engines/engine_dial.h"

namespace kestova::engines::fuel_flow {

enum Child : uint32_t { kLeftReadout, kRightReadout, kLowerReadout, kDecimalPoint, kChildCount };

// fuel_flow_display_mode. Every mode but the flows returns to them a few seconds after its button.
enum class Mode : int32_t { Flows = 0, Weight = 1, FuelUsed = 2, Reference = 3, Test = 4 };

inline constexpr double kEmptyWeight = 12170;  // kilograms, the gross weight with nothing entered
inline constexpr double kMaxGrossWeight = 25000;
inline constexpr double kMaxWeightAddend = 20000;
inline constexpr double kWeightStep = 100;

// Gross weight: the entered addend on the empty weight, less the fuel used, within the
// aircraft's range.
double gross_weight(double weight_addend, double fuel_used_kg);

// The left or right readout: the engine's fuel flow in kg/h (the simulator gives pounds an hour).
dial::Text flow_text(Mode mode, double pounds_per_hour);
// The lower readout.
dial::Text lower_text(Mode mode, bool weight_unset, double weight_addend, double fuel_used_kg);

// A stored weight addend as the computer takes it: within 0 .. 20000, on the 100 kg steps.
double held_weight_addend(double stored);

}  // namespace kestova::engines::fuel_flow
