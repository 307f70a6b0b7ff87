#include "systems/logic/machine_sound.h"

#include "state/cockpit_state.h"

namespace kestova::systems::logic {

void MachineSound::step(bool on, double ticks) {
    if (on && phase_ == MachinePhase::Off) {
        phase_ = MachinePhase::Starting;
        delay_.start(ticks);
        sound::play_once(starting_);
    }
    if (phase_ == MachinePhase::Starting && delay_.done(ticks)) {
        sound::play_looped(running_);
        delay_.stop();
        phase_ = MachinePhase::Running;
    }
    if (!on && phase_ != MachinePhase::Off) {
        // With sound off the run-down is silent, and the loop is the sound option's to stop.
        if (state::option_sound != 0) {
            sound::stop_loop(running_);
            sound::play_once(stopping_);
        }
        delay_.stop();
        phase_ = MachinePhase::Off;
    }
}

void MachineSound::reset() {
    delay_.stop();
    phase_ = MachinePhase::Off;
}

}  // namespace kestova::systems::logic
