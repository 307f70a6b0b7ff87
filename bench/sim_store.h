// The simulator's variables as the bench plays them: a store keyed by token, with the tick
// counter, simulation time and clock advanced by the bench, ramps set by scenarios, and a simple
// aircraft moved by the key events the cockpit sends.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "module/host_interface.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {

inline constexpr int kTicksPerSecond = 18;

class SimStore {
public:
    SimStore();  // on the ground, at rest, engines stopped, noon

    bool known(uint32_t token) const;
    double get(uint32_t token) const;
    // Answers a look-up of a catalogued token as fill_variable does with its value, in one step:
    // the host's most frequent call. False, and the record untouched, for any other token.
    bool answer(host::VarRecord& record) const;
    void set(uint32_t token, double value);  // also ends a ramp of that token
    void ramp(uint32_t token, double target, double seconds);
    // The same by the catalogue's names, as the bench's aircraft and the tests use them.
    double get(state::SimVar v) const { return get(state::token_of(v)); }
    void set(state::SimVar v, double value) { set(state::token_of(v), value); }
    void ramp(state::SimVar v, double target, double seconds) { ramp(state::token_of(v), target, seconds); }

    // One host tick: tick counter, simulation time, clock, ramps. While the simulator is paused
    // the host still counts its ticks and updates the panels, but simulation time, the clock and
    // every ramp stand still.
    void advance_tick(bool paused = false);
    uint64_t tick() const { return tick_; }
    // Simulation time and the clock move ahead by `seconds` at once (ramps too), with no tick in
    // between: a slew or a time jump. The tick counter does not move.
    void jump(double seconds);

    // Tokens the module asked for that the catalogue does not list.
    const std::vector<uint32_t>& unknown_lookups() const { return unknown_; }
    void note_unknown(uint32_t token);

private:
    struct Ramp {
        double start;
        double target;
        uint64_t start_tick;
        uint64_t ticks;
    };
    // A look-up is the host's most frequent call: every token the catalogue can hold sits in an
    // array, and only tokens beyond it (a scenario's own) in a map.
    static constexpr uint32_t kDenseTokens = 1024;
    std::vector<double> dense_ = std::vector<double>(kDenseTokens, 0.0);
    // Each dense token's kind as the catalogue gives it: 0 not catalogued, else its host type.
    std::vector<host::VarType> kinds_ = std::vector<host::VarType>(kDenseTokens, host::VarType::None);
    std::map<uint32_t, double> sparse_;
    double& slot(uint32_t token) { return token < kDenseTokens ? dense_[token] : sparse_[token]; }
    std::map<uint32_t, Ramp> ramps_;
    std::vector<uint32_t> unknown_;
    void advance_time(double seconds, uint64_t steps, bool jumped);

    uint64_t tick_ = 0;
    uint64_t steps_ = 0;  // ticks of running simulation time: ramps count these
    uint64_t running_ticks_ = 0;  // ticks not paused
    double jumped_seconds_ = 0;
    double clock_seconds_ = 12 * 3600.0;
};

// Answers a look-up as the host does: the previous value moves to its field, and the type code
// and value are written for the variable's kind (a 64-bit float, or a signed 32-bit integer for
// the catalogue's integer variables).
void fill_variable(host::VarRecord& record, double value);

}  // namespace kestova::bench
