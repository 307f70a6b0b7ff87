// The flap position indicator's element tree as the host reaches it.
#pragma once

#include <cstdint>

namespace kestova::instruments::flaps {

enum Child : uint32_t { kLitFace, kLitPointer, kPointer, kChildCount };

}  // namespace kestova::instruments::flaps
