// The APU panel's element tree as the host reaches it, and the APU's start sequence.
#pragma once

#include <cstdint>

namespace kestova::overhead::apu {

enum Child : uint32_t {
    kOverlay,
    kBleedLamp,
    kGeneratorLamp,
    kFaultLamp,
    kMasterLit,
    kMasterDay,
    kChildCount,
};

// The master selector.
enum Master : int32_t { kMasterOff, kMasterOn, kMasterStart };

// The sequence, kept in apu_status; the APU runs from kStarting on.
enum Sequence : int32_t {
    kOff,
    kSelfTest,        // 10 s after ON
    kFaultLockout,    // 120 s, for START selected during the self-test
    kReadyToStart,
    kStarting,        // 1 s
    kSpoolingUp,      // 45 s
    kGeneratorAvailable,  // the bleed warms up for 120 s
    kBleedAvailable,
};

inline constexpr double kSelfTestSeconds = 10;
inline constexpr double kLockoutSeconds = 120;
inline constexpr double kStartSeconds = 1;
inline constexpr double kSpoolUpSeconds = 45;
inline constexpr double kBleedWarmUpSeconds = 120;

}  // namespace kestova::overhead::apu
