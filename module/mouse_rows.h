// The rows that frame every gauge's mouse rectangle list: the parent row first, covering the whole
// gauge, then the gauge's own child rows, the end of the parent, and last the row of kind 0 at
// which the host stops reading.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::module {

// `help_id`: the host's tooltip for the whole gauge (0: none).
constexpr host::MouseRect parent_rect(int32_t width, int32_t height, int32_t help_id = 0) {
    return {host::kMouseParent, 0, 0, width, height, host::kCursorNone, help_id, 0, 0, nullptr, nullptr};
}
constexpr host::MouseRect end_rect() { return host::mouse_parent_end(); }
constexpr host::MouseRect list_end() { return host::mouse_list_end(); }

}  // namespace kestova::module
