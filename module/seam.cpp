/*
 * Keeps the platform services a host hands over and gives the host a way to the cockpit's named
 * variables. Both ways in, the exported function outside Windows and the answered directory
 * request, lead to the same constant table kSeam. Its set_platform fills the stored copy that
 * host_platform returns; before that call, or after one with null, host_platform returns null.
 */
#include "module/seam.h"

#include "module/export.h"
#include "module/seam_services.h"
#include "state/cockpit_state.h"

namespace kestova::module {
namespace {

seam::PlatformServices g_platform{};
bool g_have_platform = false;

void set_platform(const seam::PlatformServices* services) {
    g_platform = {};
    g_have_platform = services != nullptr;
    if (!services) return;
    // Copy only what both sides know, so an older or newer host stays safe.
    uint32_t n = services->size < sizeof(g_platform) ? services->size : sizeof(g_platform);
    const auto* src = reinterpret_cast<const unsigned char*>(services);
    auto* dst = reinterpret_cast<unsigned char*>(&g_platform);
    // With n the smaller of the two sizes, fields beyond it keep the null set above: a host whose
    // record ends before sound_open leaves the cockpit without a sound device.
    for (uint32_t i = 0; i < n; ++i) dst[i] = src[i];
    g_platform.size = n;
}

uint32_t variable_count() { return static_cast<uint32_t>(state::directory().size()); }

const seam::VariableInfo* variable(uint32_t index) {
    auto dir = state::directory();
    return index < dir.size() ? &dir[index] : nullptr;
}

const seam::ModuleSeam kSeam = {seam::kSeamVersion, &set_platform, &variable_count, &variable};

}  // namespace

const seam::PlatformServices* host_platform() { return g_have_platform ? &g_platform : nullptr; }

bool answer_directory_request(uint32_t service, uintptr_t extra) {
    if (service != seam::kDirectoryService || extra == 0) return false;
    auto* request = reinterpret_cast<seam::DirectoryRequest*>(extra);
    if (request->mark != seam::kDirectoryRequestMark || request->size != sizeof(seam::DirectoryRequest)) return false;
    request->seam = &kSeam;
    return true;
}

}  // namespace kestova::module

#if !defined(_WIN32)
extern "C" KESTOVA_EXPORT const kestova::seam::ModuleSeam* kestova_host_seam() {
    return &kestova::module::kSeam;
}
#endif
