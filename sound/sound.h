// Stand-in for the sound table until the sound engine lands: the same names, no device.
#pragma once

#include <cstdint>

namespace kestova::sound {

enum class SoundId : uint16_t {
    Switch_Flip, Switch_Push, Switch_Turn, Overhead_Ventilation, APU_1, APU_2, APU_3,
    System_1, System_2, System_3, Radio_Noise_COM1, Radio_Noise_COM2, Alert_Level_3,
};
#define KESTOVA_STANDIN(n) inline constexpr SoundId n = SoundId::n;
KESTOVA_STANDIN(Switch_Flip) KESTOVA_STANDIN(Switch_Push) KESTOVA_STANDIN(Switch_Turn)
KESTOVA_STANDIN(Overhead_Ventilation) KESTOVA_STANDIN(APU_1) KESTOVA_STANDIN(APU_2)
KESTOVA_STANDIN(APU_3) KESTOVA_STANDIN(System_1) KESTOVA_STANDIN(System_2)
KESTOVA_STANDIN(System_3) KESTOVA_STANDIN(Radio_Noise_COM1) KESTOVA_STANDIN(Radio_Noise_COM2)
KESTOVA_STANDIN(Alert_Level_3)
#undef KESTOVA_STANDIN

inline void play_once(SoundId) {}
inline void play_looped(SoundId) {}
inline void stop_loop(SoundId) {}
inline void release_all() {}
enum class SoundGroup : uint8_t { Clicks, Checklist, Remaining };
inline void open_device() {}
inline void load_group(SoundGroup) {}

}  // namespace kestova::sound
