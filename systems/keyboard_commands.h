// Optional keyboard commands of the systems simulator: Q W E R T Y U I O and A (Ctrl+A), for
// crews who fly without clicking the overhead. A command fires once per press, on the tick the
// key is seen released, so holding a key does nothing until it comes up. The commands are read
// only when OPTIONS keyboard_commands_enabled was non-zero when the panel loaded.
//
// Reads:  OPTIONS keyboard_commands_enabled (install), key states (platform), simulator
//         variable 557.
// Writes: batt_switch, batt1, batt2, tru1, tru2, ac_xfeed, fuelpump_*_pos,
//         starter_master_start_pos, starter_ignition_left_pos, starter_ignition_right_pos,
//         start_selector_pos, start_selector_time, engine_start_request, fuel_control_*_pos;
//         OPTIONS keyboard_commands_enabled (kill).
// Sends:  0x1007f / 0x1007e (NAV 1 course up / down).  Sounds: Switch_Flip, Switch_Push, Switch_Turn.
#pragma once

#include <cstdint>

namespace kestova::systems {

// Windows key-state semantics: exactly these two values mean down (the low bit is the toggle).
constexpr bool key_is_down(int32_t state) { return state == -128 || state == -127; }

}  // namespace kestova::systems
