// The radios read back what the cockpit tunes: the COM, NAV and ADF frequencies and the
// transponder code take the value of their set events, the ADF tenths and the code digits step
// on theirs, and the audio keys switch their channels.
#include "bench/aircraft/aircraft.h"
#include "module/numeric.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr uint32_t kBcdWord = 0xFFFF;
constexpr uint32_t kAdfWord = 0x0FFF;  // hundreds, tens, units
constexpr double kTenthsPerKilohertz = 10;

struct Setting {
    KeyEvent event;
    SimVar token;
    uint32_t mask;
};
constexpr Setting kSettings[] = {
    {KeyEvent::kComFrequencySet, SimVar::kComActiveFrequency, kBcdWord},
    {KeyEvent::kNav1FrequencySet, SimVar::kNav1ActiveFrequency, kBcdWord},
    {KeyEvent::kNav2FrequencySet, SimVar::kNav2ActiveFrequency, kBcdWord},
    {KeyEvent::kAdfFrequencySet, SimVar::kAdfFrequency, kAdfWord},
    {KeyEvent::kTransponderSet, SimVar::kTransponderCode, kBcdWord},
};

struct Toggle {
    KeyEvent event;
    SimVar token;
};
constexpr Toggle kAudioKeys[] = {
    {KeyEvent::kAudioKey1Toggle, SimVar::kAudioChannel1}, {KeyEvent::kAudioKey2Toggle, SimVar::kAudioChannel2},
    {KeyEvent::kAudioKey3Toggle, SimVar::kAudioChannel3}, {KeyEvent::kAudioKey4Toggle, SimVar::kAudioChannel4},
    {KeyEvent::kAudioKey5Toggle, SimVar::kAudioChannel5}, {KeyEvent::kAudioKey6Toggle, SimVar::kAudioChannel6},
};

constexpr KeyEvent kCodeDigitUp[4] = {KeyEvent::kTransponderDigit1Up, KeyEvent::kTransponderDigit2Up,
                                      KeyEvent::kTransponderDigit3Up, KeyEvent::kTransponderDigit4Up};

// One octal digit of the code steps 7 to 0; digit 1 is the most significant group.
uint32_t code_digit_up(uint32_t code, int digit) {
    int shift = 4 * (3 - digit);
    uint32_t d = (code >> shift) & 0xF;
    d = d >= 7 ? 0 : d + 1;
    return (code & ~(0xFu << shift)) | (d << shift);
}

class Radios : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t value, SimStore& sim) override {
        for (const Setting& s : kSettings)
            if (event == s.event) sim.set(s.token, value & s.mask);
        for (const Toggle& t : kAudioKeys)
            if (event == t.event) sim.set(t.token, sim.get(t.token) != 0 ? 0 : 1);
        for (int i = 0; i < 4; ++i)
            if (event == kCodeDigitUp[i]) {
                // A scenario may have left any value there, even a hostile one.
                uint32_t code = module::to_uint32(sim.get(SimVar::kTransponderCode)) & kBcdWord;
                sim.set(SimVar::kTransponderCode, code_digit_up(code, i));
            }
        // The event that follows every ADF frequency set puts the tenths at its value (0);
        // each tenths step then adds one, 9 round to 0.
        if (event == KeyEvent::kAdfAfterSet) sim.set(SimVar::kAdfTenths, value % 10);
        if (event == KeyEvent::kAdfTenthsUp) {
            double t = sim.get(SimVar::kAdfTenths) + 1;
            sim.set(SimVar::kAdfTenths, t >= kTenthsPerKilohertz ? 0 : t);
        }
    }
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(90, Radios)

}  // namespace kestova::bench
