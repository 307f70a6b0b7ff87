// The External_Lights_and_Cabin panel's element tree as the host reaches it: the children of the
// day background, by their fixed place.
#pragma once

#include <cstdint>

namespace kestova::overhead::external_lights {

enum Child : uint32_t {
    kOverlay,
    kNoSmokingLit,
    kNoSmokingDay,
    kSeatbeltLit,
    kSeatbeltDay,
    kStrobeLit,
    kStrobeDay,
    kNavLit,
    kNavDay,
    kBeaconLamp,
    kLogoLit,
    kLogoDay,
    kWingInspectionLamp,
    kTaxiLit,
    kTaxiDay,
    kLandingRightLit,
    kLandingRightDay,
    kLandingLeftLit,
    kLandingLeftDay,
    kStormLamp,
    kChildCount,
};

}  // namespace kestova::overhead::external_lights
