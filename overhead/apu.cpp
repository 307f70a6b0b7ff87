// APU: the overhead's auxiliary power unit panel. The master selector (OFF, ON, START), the APU
// generator and bleed pushbuttons, and the start sequence they drive: a 10 s self-test at ON,
// a start at START that spools up for 45 s, then the generator and, two minutes later, the bleed
// become available. START during the self-test locks the APU out for two minutes with its fault
// lamp lit. On the simulator's clock; in flight the APU cannot run.
//
// Reads:  main_power_state, no_delays_status, dome_light, light_overhead; simulator variables
//         3, 4, 5 (clock), 60 (on ground).
// Writes: APU keys (apu_status, apu_gen, apu_bleed_avail, apu_generator_avail_status,
//         apu_bleed_avail_status, apu_master_switch_status), apu_running, apu_fault_lamp.
// Sends:  nothing (the systems simulation plays the APU's sounds while it runs).
// Sounds: Switch_Push, Switch_Turn.
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/apu.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/tick_start.h"
#include "systems/logic/timer.h"

namespace kestova::overhead::apu {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
using systems::logic::TickTimer;

// ---------------------------------------------------------------------------------------------
// Lamps: 2 with the pushbutton in, 1 when available, else dark; drawn without power.

double KESTOVA_HOSTCALL bleed_lamp(ElementHeader*) {
    if (apu_bleed_avail != 0) return 2;
    return apu_bleed_avail_status != 0 ? 1 : 0;
}
double KESTOVA_HOSTCALL generator_lamp(ElementHeader*) {
    if (apu_gen != 0) return 2;
    return apu_generator_avail_status != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of apu.h, its children.

host::StaticImage g_overlay = kit::image(352, 1, 1, kit::kLit);
host::Icon g_bleed = kit::icon(353, 62, 74, 3, &bleed_lamp, kit::kLit);
host::Icon g_generator = kit::icon(353, 62, 24, 3, &generator_lamp, kit::kLit);
auto g_fault = kit::shown_icon(359, 23, 14, 2, apu_fault_lamp, kit::kLit);
auto g_master_lit = kit::shown_icon(1175, 13, 42, 3, apu_master_switch_status, kit::kLit);
auto g_master_day = kit::shown_icon(356, 13, 42, 3, apu_master_switch_status);

ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay.header, &g_bleed.header, &g_generator.header, &g_fault.header, &g_master_lit.header,
    &g_master_day.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::APU, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(APU, apu_status, apu_gen, apu_bleed_avail, apu_generator_avail_status, apu_bleed_avail_status,
                     apu_master_switch_status, apu_running, apu_fault_lamp);

// ---------------------------------------------------------------------------------------------
// Controls.

bool generator_available() { return apu_generator_avail_status != 0; }
bool bleed_available() { return apu_bleed_avail_status != 0; }

// OFF takes the generator and the bleed off line at once.
void after_master_off() { apu_generator_avail_status = apu_gen = apu_bleed_avail_status = apu_bleed_avail = 0; }

using kit::Click;
using kit::Kind;

constexpr kit::Control kGenerator{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(apu_gen), .condition = &generator_available};
constexpr kit::Control kBleed{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(apu_bleed_avail), .condition = &bleed_available};
constexpr kit::Control kMasterDown{.kind = Kind::SetValue, .click = Click::Turn, .position = kit::at(apu_master_switch_status), .last = kMasterStart, .value = kMasterOff, .after = &after_master_off};
constexpr kit::Control kMasterUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(apu_master_switch_status), .step = +1, .first = kMasterOff, .last = kMasterStart};
// Only for holding a stored sequence state to its range.
constexpr kit::Control kSequence{.kind = Kind::SelectorClamped, .click = Click::None, .position = kit::at(apu_status), .first = kOff, .last = kBleedAvailable};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(173, 103),
    kit::control_rect(59, 21, 26, 25, kCursorHand, &kit::mouse<kGenerator>),
    kit::control_rect(59, 71, 26, 25, kCursorHand, &kit::mouse<kBleed>),
    kit::control_rect(3, 32, 25, 50, kCursorDown, &kit::mouse<kMasterDown>),
    kit::control_rect(28, 32, 25, 50, kCursorUp, &kit::mouse<kMasterUp>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// The sequence, on the simulator's clock.

constexpr double kDaySeconds = 86400;

// Seconds of the simulator day, counted on across midnight so that a wait begun before it ends
// after it rather than never.
struct Clock {
    double last = 0;
    double days = 0;
    double read() {
        double t = sim::read(SimVar::kClockHour) * 3600 + sim::read(SimVar::kClockMinute) * 60 +
                   sim::read(SimVar::kClockSecond);
        if (t < last - kDaySeconds / 2) days += 1;  // the clock passed midnight
        last = t;
        return t + days * kDaySeconds;
    }
};
Clock g_clock;
TickTimer g_wait = TickTimer::at_least(0);

// The clock is three look-ups of the host's, so a tick asks for it only when a step waits or
// starts a wait: an APU off, ready or fully available reads nothing. Every tick of a wait reads
// it (see `waits`), so the midnight count still sees the wait through.
class Now {
public:
    double get() {
        if (!read_) t_ = g_clock.read(), read_ = true;
        return t_;
    }

private:
    bool read_ = false;
    double t_ = 0;
};

void wait(double seconds, Now& now) { g_wait = TickTimer::at_least(seconds).started_at(now.get()); }
bool waited(Now& now) { return no_delays_status != 0 || g_wait.done(now.get()); }

void set_state(Sequence s) { apu_status = s; }

void master_on(int32_t state, Now& now) {
    switch (state) {
        case kOff: set_state(kSelfTest), wait(kSelfTestSeconds, now); break;
        case kSelfTest:
            if (waited(now)) set_state(kReadyToStart);
            break;
        case kFaultLockout: apu_master_switch_status = kMasterOff; break;
        case kSpoolingUp:
            if (waited(now)) {
                apu_generator_avail_status = 1;
                set_state(kGeneratorAvailable);
                wait(kBleedWarmUpSeconds, now);
            }
            break;
        case kGeneratorAvailable:
            if (waited(now)) {
                set_state(kBleedAvailable);
                apu_bleed_avail_status = 1;
            }
            break;
        default: break;  // ready, starting, bleed available: nothing to do at ON
    }
}

void master_start(int32_t state, Now& now) {
    switch (state) {
        case kOff: break;
        case kSelfTest:  // too early
            set_state(kFaultLockout);
            apu_fault_lamp = 1;
            wait(kLockoutSeconds, now);
            break;
        case kFaultLockout: apu_master_switch_status = kMasterOff; break;
        case kReadyToStart: set_state(kStarting), wait(kStartSeconds, now); break;
        case kStarting:
            if (waited(now)) {
                set_state(kSpoolingUp);
                apu_master_switch_status = kMasterOn;  // the selector springs back
                wait(kSpoolUpSeconds, now);
            }
            break;
        default: apu_master_switch_status = kMasterOn; break;
    }
}

// The states with a wait under way.
bool waits(int32_t state) {
    return state == kSelfTest || state == kFaultLockout || state == kStarting || state == kSpoolingUp ||
           state == kGeneratorAvailable;
}

// Anything the flight reset would take away.
bool anything_to_reset() {
    return module::to_int32(apu_status) != kOff || apu_gen != 0 || apu_bleed_avail != 0 || apu_generator_avail_status != 0 ||
           apu_bleed_avail_status != 0;
}

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::APU);
    kit::hold_in_range({&kSequence, &kMasterUp, &kGenerator, &kBleed});
    int32_t state = module::to_int32(apu_status);
    systems::logic::forget_tick_start<apu_running>();
    apu_running = state >= kStarting ? 1 : 0;
    apu_fault_lamp = state == kFaultLockout ? 1 : 0;
    // A wait under way when the panel was closed starts again from now.
    g_clock = Clock{};
    Now now;
    switch (state) {
        case kSelfTest: wait(kSelfTestSeconds, now); break;
        case kFaultLockout: wait(kLockoutSeconds, now); break;
        case kStarting: wait(kStartSeconds, now); break;
        case kSpoolingUp: wait(kSpoolUpSeconds, now); break;
        case kGeneratorAvailable: wait(kBleedWarmUpSeconds, now); break;
        default: g_wait.stop(); break;
    }
}

// A cold APU with its selector at OFF, as most of a flight finds it: nothing to reset in flight, no
// wait under way, and the sequence and the running flag already stand at off, so the steps below
// would change nothing.
bool cold_and_off() {
    return apu_master_switch_status == double{kMasterOff} && apu_status == double{kOff} && apu_running == 0 && apu_gen == 0 &&
           apu_bleed_avail == 0 && apu_generator_avail_status == 0 && apu_bleed_avail_status == 0;
}

void show_lit_pictures(host::GaugeHeader* gauge) {
    static constexpr kit::Visibility kRules{.overlays = {kOverlay}, .floodlight = &light_overhead, .twins = {{kMasterDay, kMasterLit}}};
    kit::apply(gauge, kRules);
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    if (cold_and_off()) [[likely]]
        return show_lit_pictures(gauge);  // 6
    Now now;
    // 1: in flight; a cold APU has nothing to reset, and the on-ground flag is not asked for.
    if (anything_to_reset() && sim::read(SimVar::kOnGround) == 0) {
        set_state(kOff);
        after_master_off();
    }
    int32_t state = module::to_int32(apu_status);
    int32_t master = module::to_int32(apu_master_switch_status);
    bool power = main_power_state != 0;
    // Also on a tick whose step does not look at it (no power, the selector elsewhere), so that a
    // wait across midnight is counted on.
    if (waits(state)) now.get();
    if (master == kMasterOff) {  // 2
        if (state != kFaultLockout) {
            set_state(kOff);
        } else if (waited(now)) {
            apu_fault_lamp = 0;
            set_state(kOff);
        }
    } else if (master == kMasterOn && power) {
        master_on(state, now);  // 3
    } else if (master == kMasterStart && power) {
        master_start(state, now);  // 4
    }
    // 5: the systems simulation's APU sound reads it as the tick began
    systems::logic::set_noting_tick_start<apu_running>(module::to_int32(apu_status) >= kStarting ? 1.0 : 0.0);

    show_lit_pictures(gauge);  // 6
}

constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::APU, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::apu

KESTOVA_DEFINE_GAUGE(APU, kestova::overhead::apu::g_elements, kestova::overhead::apu::g_rects,
                     kestova::overhead::apu::kCallback);
