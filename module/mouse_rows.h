// The two rows that frame every gauge's mouse rectangle list: the parent row first, covering the
// whole gauge, and the end row last. The child rows between them are the gauge's own.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::module {

constexpr host::MouseRect parent_rect(int32_t width, int32_t height) {
    return {host::kMouseParent, 0, 0, width, height, host::kCursorNone, 0, 0, 0, nullptr, 0};
}
constexpr host::MouseRect end_rect() { return {host::kMouseEnd, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0}; }

}  // namespace kestova::module
