// System_Simulator: the invisible gauge that owns the aircraft systems and the sound device.
//
// Reads:   nothing yet
// Writes:  the sound table (loads it at install, releases it at kill)
// Sounds:  all 187, loaded in three groups
//
// For now it carries only its sound duties; the systems themselves join its install and tick in
// the order the aircraft needs them.
#include "module/registry.h"
#include "sound/sound.h"

namespace kestova::systems {
namespace {

// The gauge never shows; its one image is there because every gauge has a background.
host::StaticImage g_background = module::make_root(module::GaugeId::System_Simulator);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// No clickable rectangles: the list holds only the enclosing parent and the end marker.
host::MouseRect g_mouse_rects[] = {
    {host::kMouseParent, 0, 0, module::row(module::GaugeId::System_Simulator).root_width,
     module::row(module::GaugeId::System_Simulator).root_height, host::kCursorNone, 0, 0, 0, nullptr, 0},
    {host::kMouseEnd, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

void install() {
    // The clicks come first so that panels installed after this gauge can click at once; the
    // checklist voice and the rest follow as the install proceeds.
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
    sound::load_group(sound::SoundGroup::Checklist);
    sound::load_group(sound::SoundGroup::Remaining);
}

void kill() { sound::release_all(); }

void KESTOVA_HOSTCALL callback(host::GaugeHeader*, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceKill: kill(); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::systems

KESTOVA_DEFINE_GAUGE(System_Simulator, kestova::systems::g_elements, kestova::systems::g_mouse_rects,
                     &kestova::systems::callback);
