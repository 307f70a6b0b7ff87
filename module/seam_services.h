// The platform services a Linux host handed over through the seam (null on Windows, or before
// the host calls set_platform).
#pragma once

#include "module/seam.h"

namespace kestova::module {

const seam::PlatformServices* host_platform();

}  // namespace kestova::module
