// The audio panel's element tree: the children of its day background, by their fixed place.
#pragma once

#include <cstdint>

namespace kestova::pedestal::audio_panel {

enum Child : uint32_t {
    kSpeakerDay,
    kSpeakerLit,
    kKey1Day,
    kKey1Lit,
    kKey2Day,
    kKey2Lit,
    kKey3Day,
    kKey3Lit,
    kKey4Day,
    kKey4Lit,
    kKey5Day,
    kKey5Lit,
    kKey6Day,
    kKey6Lit,
    kChildCount,
};

}  // namespace kestova::pedestal::audio_panel
