// The OAT gauge's one child, under its background.
#pragma once

#include <cstdint>

namespace kestova::engines::oat {

enum Child : uint32_t { kReadout, kChildCount };

}  // namespace kestova::engines::oat
