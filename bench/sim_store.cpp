#include "bench/sim_store.h"

#include <algorithm>
#include <cmath>

#include "module/numeric.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

// The aircraft at rest on the apron: standard day, parking brake set, engines stopped, tanks
// half full.
constexpr std::pair<uint32_t, double> kAtRest[] = {
    {6, 0},        // clock hours shown as they are
    {8, 355},      // day of the year
    {9, 2026},     // year
    {31, -1}, {32, -1}, {35, -1}, {36, -1},  // no DME station
    {60, 1},       // on the ground
    {75, 1013.25}, // hPa
    {76, 29.92},   // inHg
    {303, 300}, {304, 300},  // gallons in each main tank
    {306, 6.7},    // pounds per gallon
    {323, 1},      // parking brake set
    {350, 15 * 256.0},  // 15 °C
    {561, 520}, {571, 520},  // oil at ambient, Rankine
    {631, 520}, {650, 520},  // ITT at ambient
};

}  // namespace

SimStore::SimStore() {
    for (const auto& v : state::kSimVariables) values_[v.token] = 0;
    for (const auto& [token, value] : kAtRest) values_[token] = value;
    values_[3] = 12;
}

bool SimStore::known(uint32_t token) const { return state::find_sim_variable(token) != nullptr; }

double SimStore::get(uint32_t token) const {
    auto it = values_.find(token);
    return it == values_.end() ? 0.0 : it->second;
}

void SimStore::set(uint32_t token, double value) {
    ramps_.erase(token);
    values_[token] = value;
    if (token == 3 || token == 4 || token == 5) {
        double h = std::isfinite(get(3)) ? get(3) : 0, m = std::isfinite(get(4)) ? get(4) : 0,
               s = std::isfinite(get(5)) ? get(5) : 0;
        clock_seconds_ = h * 3600 + m * 60 + s;
    }
}

void SimStore::ramp(uint32_t token, double target, double seconds) {
    uint64_t ticks = static_cast<uint64_t>(std::max(1.0, std::round(seconds * kTicksPerSecond)));
    ramps_[token] = Ramp{get(token), target, tick_, ticks};
}

void SimStore::advance_tick() {
    ++tick_;
    values_[1] = static_cast<double>(tick_);
    values_[557] = static_cast<double>(tick_) / kTicksPerSecond;
    // A scenario may set the clock fields to anything; the clock itself stays within a day.
    clock_seconds_ = std::fmod(module::finite_or(clock_seconds_, 0) + 1.0 / kTicksPerSecond, 86400.0);
    if (clock_seconds_ < 0) clock_seconds_ += 86400;
    // Whole clock fields, as the simulator reports them.
    uint32_t whole = static_cast<uint32_t>(clock_seconds_ + 1e-9);
    values_[3] = whole / 3600;
    values_[4] = (whole / 60) % 60;
    values_[5] = whole % 60;
    for (auto it = ramps_.begin(); it != ramps_.end();) {
        const Ramp& r = it->second;
        uint64_t done = tick_ - r.start_tick;
        if (done >= r.ticks) {
            values_[it->first] = r.target;
            it = ramps_.erase(it);
        } else {
            values_[it->first] = r.start + (r.target - r.start) * static_cast<double>(done) / r.ticks;
            ++it;
        }
    }
}

void SimStore::note_unknown(uint32_t token) {
    if (std::find(unknown_.begin(), unknown_.end(), token) == unknown_.end()) unknown_.push_back(token);
}

}  // namespace kestova::bench
