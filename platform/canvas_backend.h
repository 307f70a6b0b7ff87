// The platform's drawing backend for the EFIS displays.
#pragma once

#include "efis/canvas.h"

namespace kestova::platform {

// One backend for the whole module: GDI on Windows, the host's canvas services elsewhere.
efis::Canvas& canvas();

}  // namespace kestova::platform
