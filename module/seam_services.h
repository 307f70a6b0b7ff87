// The platform services a Linux host handed over through the seam (null on Windows, or before
// the host calls set_platform).
#pragma once

#include "module/seam.h"

namespace kestova::module {

const seam::PlatformServices* host_platform();

// Answers a host's request for the seam (seam::kDirectoryService, see module/seam.h); every other
// service is left alone. Returns whether the service was that request.
bool answer_directory_request(uint32_t service, uintptr_t extra);

}  // namespace kestova::module
