// Random and hostile inputs for the two EFIS displays, for tests that fly them through many
// frames: any simulator value, sensible or hostile, the format and receiver, the bearing
// sources and readout modes, and now and then a dark screen.
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

#include "state/cockpit_state.h"
#include "state/sim_catalogue.h"

namespace kestova::testing {

inline constexpr double kHostileValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity(),
                                            1e300, -1e300, -1, 0, 0.5, 359.99, 360, 720.5, 65535, 4294967296.0};

// One change; `set_sim(token, value)` gives a simulator variable its value.
template <typename SetSim>
void change_display_input(std::mt19937& rng, SetSim set_sim) {
    auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    switch (pick(4)) {
        case 0: {
            const state::SimVariableInfo& v = state::kSimVariables[pick(state::kSimVariableCount)];
            double value = pick(3) ? static_cast<double>(pick(720)) - 360.0 + pick(100) / 100.0
                                   : kHostileValues[pick(std::size(kHostileValues))];
            set_sim(v.token, value);
            break;
        }
        case 1:
            state::EFISCPEHSIMode = pick(5);
            state::selectedNAV = 1 + pick(2);
            break;
        case 2:
            state::EFISCPNeedle1 = pick(3);
            state::EFISCPNeedle2 = pick(3);
            state::speed_tts_mode = pick(2);
            state::selectedDH = static_cast<int32_t>(pick(3000));
            break;
        case 3:  // now and then the screen goes black
            state::main_power_state = pick(8) ? 2 : pick(2);
            state::avionics_sg1_pos = pick(8) ? 1 : 0;
            break;
    }
}

}  // namespace kestova::testing
