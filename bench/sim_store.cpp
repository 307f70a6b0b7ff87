#include "bench/sim_store.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "module/numeric.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {
namespace {

// The aircraft at rest on the apron: standard day, parking brake set, engines stopped, tanks
// half full.
using state::SimVar;
constexpr std::pair<SimVar, double> kAtRest[] = {
    {SimVar::kClockHourOffset, 0},        // clock hours shown as they are
    {SimVar::kDayOfYear, 355},      // day of the year
    {SimVar::kYear, 2026},     // year
    {SimVar::kNav1DmeDistance, -1}, {SimVar::kNav1DmeSpeed, -1}, {SimVar::kNav2DmeDistance, -1}, {SimVar::kNav2DmeSpeed, -1},  // no DME station
    {SimVar::kOnGround, 1},       // on the ground
    {SimVar::kBaroHpa, 1013.25}, // hPa
    {SimVar::kBaroInHg, 29.92},   // inHg
    {SimVar::kFuelTankA, 300}, {SimVar::kFuelTankB, 300},  // gallons in each main tank
    {SimVar::kFuelWeight, 6.7},    // pounds per gallon
    {SimVar::kParkingBrake, 1},      // parking brake set
    {SimVar::kOutsideAirTemperature, 15 / 256.0},  // 15 °C: the value × 256 is °C
    {SimVar::kOilTemperature1, 520}, {SimVar::kOilTemperature2, 520},  // oil at ambient, Rankine
    {SimVar::kItt1, 520}, {SimVar::kItt2, 520},  // ITT at ambient
    {SimVar::kComActiveFrequency, 0x2250},  // COM on 122.50 MHz
    {SimVar::kAdfFrequency, 0x0350},        // ADF on 350.0 kHz
    {SimVar::kTransponderCode, 0x1200},     // squawking 1200
    {SimVar::kHydQuantity1, 0.1}, {SimVar::kHydQuantity2, 0.1},  // hydraulic reservoirs full
    {SimVar::kGearHandle, 16383}, {SimVar::kGearNose, 16383}, {SimVar::kGearLeft, 16383}, {SimVar::kGearRight, 16383},  // gear down
};

// The type code a look-up of a catalogued variable answers with: a signed 32-bit integer for the
// catalogue's integer variables, else a 64-bit float.
host::VarType host_type(const state::SimVariableInfo& v) {
    return v.type == state::SimValueType::Int32 ? host::VarType::SInt32 : host::VarType::Float64;
}

}  // namespace

SimStore::SimStore() {
    for (const auto& v : state::kSimVariables) {
        slot(v.token) = 0;
        if (v.token < kDenseTokens) kinds_[v.token] = host_type(v);
    }
    for (const auto& [v, value] : kAtRest) slot(state::token_of(v)) = value;
    slot(state::token_of(SimVar::kClockHour)) = 12;
}

namespace {

// The catalogue's entry for a token, without a search: the host answers many look-ups a tick.
const state::SimVariableInfo* info_of(uint32_t token) {
    static const auto table = [] {
        std::array<const state::SimVariableInfo*, 1024> t{};
        for (const auto& v : state::kSimVariables)
            if (v.token < t.size()) t[v.token] = &v;
        return t;
    }();
    return token < table.size() ? table[token] : state::find_sim_variable(token);
}

}  // namespace

bool SimStore::known(uint32_t token) const { return info_of(token) != nullptr; }

namespace {

// The answer itself: the previous value moves to its field, and the value is written as `type`
// (a signed 32-bit integer, or a 64-bit float).
void write_answer(host::VarRecord& record, host::VarType type, double value) {
    record.previous = record.value;
    record.value = {};
    record.type = type;
    if (type == host::VarType::SInt32)
        record.value.i32 = module::to_int32(value);
    else
        record.value.d = value;
}

}  // namespace

bool SimStore::answer(host::VarRecord& record) const {
    const uint32_t token = record.token;
    if (token >= kDenseTokens || kinds_[token] == host::VarType::None) return false;
    write_answer(record, kinds_[token], dense_[token]);
    return true;
}

double SimStore::get(uint32_t token) const {
    if (token < kDenseTokens) return dense_[token];
    auto it = sparse_.find(token);
    return it == sparse_.end() ? 0.0 : it->second;
}

void SimStore::set(uint32_t token, double value) {
    ramps_.erase(token);
    slot(token) = value;
    const auto v = static_cast<SimVar>(token);
    if (v == SimVar::kClockHour || v == SimVar::kClockMinute || v == SimVar::kClockSecond) {
        double h = module::finite_or(get(SimVar::kClockHour), 0), m = module::finite_or(get(SimVar::kClockMinute), 0),
               s = module::finite_or(get(SimVar::kClockSecond), 0);
        clock_seconds_ = h * 3600 + m * 60 + s;
    }
}

void SimStore::ramp(uint32_t token, double target, double seconds) {
    // Held to a day of ticks at most, so that a huge or infinite duration never reaches the cast.
    constexpr double kLongestRamp = 86400.0 * 365;
    double ticks = std::clamp(module::finite_or(seconds, kLongestRamp), 0.0, kLongestRamp) * kTicksPerSecond;
    ramps_[token] = Ramp{get(token), target, steps_, static_cast<uint64_t>(std::max(1.0, std::round(ticks)))};
}

void SimStore::advance_tick(bool paused) {
    ++tick_;
    slot(state::token_of(SimVar::kTickCount)) = static_cast<double>(tick_);
    if (!paused) advance_time(1.0 / kTicksPerSecond, 1, false);
}

void SimStore::jump(double seconds) {
    if (!(seconds > 0)) return;
    advance_time(seconds, static_cast<uint64_t>(std::llround(seconds * kTicksPerSecond)), true);
}

void SimStore::advance_time(double seconds, uint64_t steps, bool jumped) {
    steps_ += steps;
    if (jumped) jumped_seconds_ += seconds;
    else ++running_ticks_;
    slot(state::token_of(SimVar::kSimulationTime)) =
        static_cast<double>(running_ticks_) / kTicksPerSecond + jumped_seconds_;
    // A scenario may set the clock fields to anything; the clock itself stays within a day.
    clock_seconds_ = std::fmod(module::finite_or(clock_seconds_, 0) + seconds, 86400.0);
    if (clock_seconds_ < 0) clock_seconds_ += 86400;
    // Whole clock fields, as the simulator reports them.
    uint32_t whole = static_cast<uint32_t>(clock_seconds_ + 1e-9);
    slot(state::token_of(SimVar::kClockHour)) = whole / 3600;
    slot(state::token_of(SimVar::kClockMinute)) = (whole / 60) % 60;
    slot(state::token_of(SimVar::kClockSecond)) = whole % 60;
    for (auto it = ramps_.begin(); it != ramps_.end();) {
        const Ramp& r = it->second;
        uint64_t done = steps_ - r.start_tick;
        if (done >= r.ticks) {
            slot(it->first) = r.target;
            it = ramps_.erase(it);
        } else {
            slot(it->first) = r.start + (r.target - r.start) * static_cast<double>(done) / static_cast<double>(r.ticks);
            ++it;
        }
    }
}

void SimStore::note_unknown(uint32_t token) {
    if (std::find(unknown_.begin(), unknown_.end(), token) == unknown_.end()) unknown_.push_back(token);
}

void fill_variable(host::VarRecord& record, double value) {
    const state::SimVariableInfo* info = info_of(record.token);
    write_answer(record, info ? host_type(*info) : host::VarType::Float64, value);
}

}  // namespace kestova::bench
