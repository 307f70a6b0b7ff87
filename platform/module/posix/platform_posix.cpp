// On Linux the host supplies the platform through the module seam; without a host the keys are
// up and the seed comes from the clock.
#include <ctime>

#include "module/seam_services.h"
#include "platform/platform.h"

namespace kestova::platform {

int16_t key_state(int32_t virtual_key) {
    const seam::PlatformServices* s = module::host_platform();
    return s && s->key_state ? s->key_state(s->context, virtual_key) : 0;
}

uint32_t clock_seed() {
    const seam::PlatformServices* s = module::host_platform();
    if (s && s->clock_seed) return s->clock_seed(s->context);
    return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace kestova::platform
