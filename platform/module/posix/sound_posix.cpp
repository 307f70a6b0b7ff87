// On Linux the sound device is the host's: every request goes through the module seam. A host
// without a device (or an older one whose services end before the sound fields) gives silence.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "module/seam_services.h"
#include "platform/sound_device.h"

namespace kestova::platform {
namespace {

const seam::PlatformServices* device() {
    const seam::PlatformServices* s = module::host_platform();
    constexpr size_t kNeeded = offsetof(seam::PlatformServices, sound_release) + sizeof(s->sound_release);
    if (!s || s->size < kNeeded) return nullptr;
    if (!s->sound_open || !s->sound_create || !s->sound_write || !s->sound_status || !s->sound_rewind ||
        !s->sound_play || !s->sound_stop || !s->sound_set_volume || !s->sound_release)
        return nullptr;
    return s;
}

void* handle(SoundBuffer b) { return static_cast<void*>(b); }

}  // namespace

bool sound_open_device() {
    const seam::PlatformServices* s = device();
    return s && s->sound_open(s->context) != 0;
}

SoundBuffer sound_create_buffer(const SoundFormat& f, uint32_t bytes, const char* name) {
    const seam::PlatformServices* s = device();
    if (!s) return nullptr;
    return static_cast<SoundBuffer>(s->sound_create(s->context, &f, bytes, name));
}

bool sound_lock(SoundBuffer b, uint32_t bytes, uint8_t** data, uint32_t* locked) {
    // Install time only: the module writes into a copy that unlock hands to the host.
    *data = nullptr;
    *locked = 0;
    if (!device() || !b || bytes == 0) return false;
    *data = static_cast<uint8_t*>(std::malloc(bytes));
    if (!*data) return false;
    *locked = bytes;
    return true;
}

void sound_unlock(SoundBuffer b, uint8_t* data, uint32_t bytes) {
    if (const seam::PlatformServices* s = device(); s && b && data) s->sound_write(s->context, handle(b), 0, data, bytes);
    std::free(data);
}

uint32_t sound_status(SoundBuffer b) {
    const seam::PlatformServices* s = device();
    return s && b ? s->sound_status(s->context, handle(b)) : 0;
}
void sound_rewind(SoundBuffer b) {
    if (const seam::PlatformServices* s = device(); s && b) s->sound_rewind(s->context, handle(b));
}
void sound_play(SoundBuffer b, bool looped) {
    if (const seam::PlatformServices* s = device(); s && b) s->sound_play(s->context, handle(b), looped ? 1 : 0);
}
void sound_stop(SoundBuffer b) {
    if (const seam::PlatformServices* s = device(); s && b) s->sound_stop(s->context, handle(b));
}
void sound_set_volume(SoundBuffer b, int32_t hundredths_db) {
    if (const seam::PlatformServices* s = device(); s && b) s->sound_set_volume(s->context, handle(b), hundredths_db);
}
void sound_release(SoundBuffer b) {
    if (const seam::PlatformServices* s = device(); s && b) s->sound_release(s->context, handle(b));
}

}  // namespace kestova::platform
