// A machine's sound: its start-up sound when it comes on, its running loop once a delay has
// passed, and on switching off the loop stops and its run-down plays. The APU and the avionics
// hum sound this way.
#pragma once

#include "sound/sound.h"
#include "systems/logic/timer.h"

namespace kestova::systems::logic {

enum class MachinePhase { Off, Starting, Running };

class MachineSound {
public:
    MachineSound(sound::SoundId starting, sound::SoundId running, sound::SoundId stopping, double delay_ticks)
        : starting_(starting), running_(running), stopping_(stopping), delay_(TickTimer::more_than(delay_ticks)) {}

    // One tick: `on` is whether the machine runs, `ticks` the host's tick counter. The loop
    // starts on the first tick more than the delay after the start-up sound.
    void step(bool on, double ticks);
    // Off, without a sound: what the next start finds after an install.
    void reset();
    MachinePhase phase() const { return phase_; }

private:
    sound::SoundId starting_;
    sound::SoundId running_;
    sound::SoundId stopping_;
    TickTimer delay_;
    MachinePhase phase_ = MachinePhase::Off;
};

}  // namespace kestova::systems::logic
