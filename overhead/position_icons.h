// The icons of the overhead and light panels that show a variable: a control's position, or a lamp
// that follows one. The host asks every shown icon for its picture on every frame, so the picture
// count is fixed where the icon is built and the value callback holds the variable to it without
// looking into the element: a hand-edited settings file must still not make the host index past
// the pictures, and the host never changes an icon's count.
//
//   host::Icon g_pump = icons::showing<fuelpump_left_1_pos, 2>(411, 22, 83, kit::kLit);
#pragma once

#include <cstdint>

#include "module/host_interface.h"
#include "overhead/panel_kit.h"

namespace kestova::overhead::icons {

// The variable as picture 0 .. Pictures - 1: a negative value or a NaN shows the first, a value
// past the last the last; the picture the kit's own `shows` gives the same icon.
template <auto& V, uint32_t Pictures>
double KESTOVA_HOSTCALL picture(host::ElementHeader*) {
    static_assert(Pictures > 0, "an icon has at least one picture");
    constexpr double kLast = static_cast<double>(Pictures - 1);
    const double value = static_cast<double>(V);
    if (!(value >= 0)) return 0;  // also NaN
    return value > kLast ? kLast : value;
}

// An icon of `Pictures` pictures from `first_resource` on, at (x, y), showing V.
template <auto& V, uint32_t Pictures>
constexpr host::Icon showing(uint32_t first_resource, int32_t x, int32_t y,
                             uint32_t flags = host::kImageTransparent) {
    return kit::icon(first_resource, x, y, Pictures, &picture<V, Pictures>, flags);
}

}  // namespace kestova::overhead::icons
