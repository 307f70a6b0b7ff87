/*
 * Keeps a fixed table of what each meter position can show and uses it at two moments.
 * draw_readouts turns a seed into stored numbers, and readout_text later returns a stored number
 * or dashes by the cockpit state of that instant. A source that goes and comes back therefore
 * brings back the same figures. The draw has to precede the first reading.
 */
#include "overhead/electric_readouts.h"

#include <cstdio>

#include "state/cockpit_state.h"

namespace kestova::overhead::electric {
namespace {

enum class Source : uint8_t { Generator, GroundPower, MainPower, Battery };

struct Row {
    Source source;
    Cell cell[2];  // left, right
    bool decimal_point;
};

// Position: what must be there to read anything, left and right values (base, offsets).
constexpr Row kRows[kPositions] = {
    {Source::Generator, {{550, 1}, {550, 1}}, true},
    {Source::Generator, {{114, 3}, {114, 3}}, false},
    {Source::Generator, {{390, 21}, {390, 21}}, false},
    {Source::GroundPower, {{113, 5}, {390, 21}}, false},
    {Source::MainPower, {{114, 3}, {114, 3}}, false},
    {Source::MainPower, {{114, 3}, {114, 3}}, false},
    {Source::MainPower, {{260, 21}, {260, 21}}, true},
    {Source::MainPower, {{260, 21}, {260, 21}}, true},
    {Source::MainPower, {{550, 1}, {550, 1}}, true},
    {Source::MainPower, {{260, 21}, {260, 21}}, false},
    {Source::Battery, {{550, 1}, {550, 1}}, true},
    {Source::Battery, {{260, 21}, {260, 21}}, false},
};

// A small generator of our own (Park and Miller's minimal standard), so that a seed gives the
// same draws on every platform.
struct Generator {
    uint32_t state;
    // A state of 0 would stay 0 through every multiplication, so seeds 0 and 2147483647 start at
    // 1.
    explicit Generator(uint32_t seed) : state(seed % 2147483647u == 0 ? 1 : seed % 2147483647u) {}
    uint32_t next() {
        state = static_cast<uint32_t>((static_cast<uint64_t>(state) * 48271u) % 2147483647u);
        return state;
    }
};

bool source_present(Source source, Side side) {
    switch (source) {
        // The side matters only here: with gen1 on and gen2 off, the left shows a value and the
        // right dashes.
        case Source::Generator: return (side == Side::Left ? state::gen1 : state::gen2) != 0;
        case Source::GroundPower: return state::ext_pwr_available != 0;
        case Source::MainPower: return state::main_power_state != 0;
        case Source::Battery: return state::batt_switch != 0;
    }
    return false;
}

}  // namespace

// Position is not checked here; the caller keeps it in 0..11.
Cell readout_cell(int position, Side side) { return kRows[position].cell[static_cast<int>(side)]; }

void draw_readouts(Readouts& readouts, uint32_t seed) {
    Generator g(seed);
    for (int p = 0; p < kPositions; ++p)
        for (int s = 0; s < 2; ++s) {
            const Cell& c = kRows[p].cell[s];
            // Spread 21 gives offsets 0 to 20, so base 390 becomes 390 to 410. Spread 1 consumes
            // no draw; changing that shifts all later cells for a given seed.
            readouts.value[p][s] = c.base + (c.spread > 1 ? static_cast<int32_t>(g.next() % c.spread) : 0);
        }
}

Text readout_text(const Readouts& readouts, int32_t position, Side side) {
    Text t{"---"};
    // The range tests come first because kRows is indexed by position.
    if (position < 0 || position >= kPositions || !source_present(kRows[position].source, side)) return t;
    std::snprintf(t.text, sizeof t.text, "%3d", static_cast<int>(readouts.value[position][static_cast<int>(side)]));
    return t;
}

bool decimal_point_shown(int32_t position) {
    return position >= 0 && position < kPositions && kRows[position].decimal_point;
}

}  // namespace kestova::overhead::electric
