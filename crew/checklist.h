// The checklist card's element tree: the item marker (its second picture is the first's child),
// the ten tabs and the printed card.
#pragma once

#include <cstdint>

namespace kestova::crew::checklist {

enum Child : uint32_t {
    kMarker,  // marker image 453; its child is marker image 454
    kTab1, kTab2, kTab3, kTab4, kTab5, kTab6, kTab7, kTab8, kTab9, kTab10,
    kCard,
    kChildCount
};

inline constexpr int32_t kMarkerRowPixels = 24;

}  // namespace kestova::crew::checklist
