// The simulator variables and key events the systems use, by name.
#pragma once

#include <cstdint>

namespace kestova::systems::sim {

// Simulator variables.
inline constexpr uint32_t kTickCounter = 1;          // 18 per second
inline constexpr uint32_t kOnGround = 60;            // non-zero on the ground
inline constexpr uint32_t kPitch = 77;               // degrees
inline constexpr uint32_t kBank = 79;                // degrees
inline constexpr uint32_t kThrottle1 = 128;          // 0 .. 16384
inline constexpr uint32_t kThrottle2 = 163;
inline constexpr uint32_t kParkingBrake = 323;       // 0 released
inline constexpr uint32_t kMainDoorOpen = 325;
inline constexpr uint32_t kVerticalLoad = 351;
inline constexpr uint32_t kHeldSwitch363 = 363;
inline constexpr uint32_t kHeldSwitch364 = 364;
inline constexpr uint32_t kMotion = 551;             // ground power needs it below 1
inline constexpr uint32_t kSimulationTime = 557;     // seconds
inline constexpr uint32_t kEngine1Nh = 624;          // percent
inline constexpr uint32_t kEngine2Nh = 643;
inline constexpr uint32_t kEngine1Np = 701;          // fraction of rated
inline constexpr uint32_t kEngine2Np = 709;
inline constexpr uint32_t kHeldSwitch740 = 740;

// Key events.
inline constexpr uint32_t kNav1CourseDown = 0x1007e;
inline constexpr uint32_t kNav1CourseUp = 0x1007f;
inline constexpr uint32_t kPanelWindow1 = 0x10173;
inline constexpr uint32_t kPanelWindow2 = 0x10174;
inline constexpr uint32_t kSetThrottle1 = 0x1017f;
inline constexpr uint32_t kSetThrottle2 = 0x10180;
inline constexpr uint32_t kMainDoorOpenEvent = 0x10210;
inline constexpr uint32_t kMainDoorClosedEvent = 0x10211;
inline constexpr uint32_t kHoldSwitch364 = 0x102c1;
inline constexpr uint32_t kHoldSwitch363 = 0x102c2;
inline constexpr uint32_t kHoldSwitch740 = 0x102f5;
inline constexpr uint32_t kEngine1Starter = 0x102fc;
inline constexpr uint32_t kEngine2Starter = 0x102fd;

}  // namespace kestova::systems::sim
