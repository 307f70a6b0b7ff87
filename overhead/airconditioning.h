// The Airconditioning panel's element tree as the host reaches it: the children of the day
// background, by their fixed place. The panel's update and its tests name the elements through
// this one list.
#pragma once

#include <cstdint>

namespace kestova::overhead::airconditioning {

enum Child : uint32_t {
    kLitOverlay,
    kTemperatureReadout,
    kEconomyLamp,
    kBleedRightLamp,
    kBleedLeftLamp,
    kPackRightLamp,
    kRecirculationRightLamp,
    kRecirculationLeftLamp,
    kPackLeftLamp,
    kCabinSelectorDay,
    kCabinSelectorLit,
    kFlightDeckSelectorDay,
    kFlightDeckSelectorLit,
    kIndicationSelectorDay,
    kIndicationSelectorLit,
    kAutomaticCoverLit,
    kAutomaticCoverDay,
    kAutomaticLamp,
    kHeaterLamp,
    kChildCount,
};

// The readout's indication selector: 0 flight deck, 1 cabin, 2 the duct (cabin less 12 °C).
inline constexpr double kDuctBelowCabin = 12;

}  // namespace kestova::overhead::airconditioning
