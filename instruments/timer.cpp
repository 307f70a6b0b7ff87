// Timer: the panel clock. The upper window shows the time of day or, alternating each second,
// the date and the year; the lower window the chronometer (with the sweep second hand) or the
// elapsed-time counter. Buttons set the clock's hours and minutes, run, stop and reset the
// chronometer, and switch the date on; the elapsed-time switch runs, holds and resets its
// counter. The windows need power.
//
// Reads:  simulator variables 3, 4, 5 (clock hour, minute, second), 6 (hour offset), 8 (day of
//         the year), 9 (year); light_main_panel, flood_light, main_power_state.
// Writes: nothing shared: the chronometer, elapsed-time and date-mode state are the clock's own.
// Sends:  0x10079, 0x1007A (clock hours down, up), 0x1007B, 0x1007C (minutes down, up).
// Sounds: none.
#include "instruments/timer.h"

#include <algorithm>
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::timer {

namespace {
constexpr int64_t kSecondsPerHour = 3600, kSecondsPerMinute = 60;
int64_t whole_seconds(double seconds) { return seconds > 0 ? module::saturating_cast<int64_t>(seconds) : 0; }
}  // namespace

Text minutes_and_seconds(double seconds) {
    int64_t v = whole_seconds(seconds);
    Text t{};
    std::snprintf(t.text, sizeof t.text, "%02d:%02d", static_cast<int>(v % kSecondsPerHour / kSecondsPerMinute),
                  static_cast<int>(v % kSecondsPerMinute));
    return t;
}

Text hours_and_minutes(double seconds) {
    int64_t v = whole_seconds(seconds);
    // Past 99 hours the counter starts again at 00: the window has two hour digits.
    Text t{};
    std::snprintf(t.text, sizeof t.text, "%02d:%02d", static_cast<int>(v / kSecondsPerHour % 100),
                  static_cast<int>(v % kSecondsPerHour / kSecondsPerMinute));
    return t;
}

Text date_of(int32_t day_of_year) {
    constexpr int32_t kMonthEnds[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    int32_t d = std::clamp(day_of_year, 1, kMonthEnds[11]);
    int32_t month = 0;
    while (kMonthEnds[month] < d) ++month;
    int32_t before = month == 0 ? 0 : kMonthEnds[month - 1];
    Text t{};
    std::snprintf(t.text, sizeof t.text, "%02d.%02d", static_cast<int>(d - before), static_cast<int>(month + 1));
    return t;
}

namespace {

using namespace state;
namespace kit = overhead::kit;

// Chronometer and elapsed-time counter.
enum class Chronometer : int32_t { Reset = 0, Running = 1, Stopped = 2 };
enum class Elapsed : int32_t { Reset = 0, Running = 1, Held = 2 };
Chronometer g_chr_state = Chronometer::Reset;
double g_chr_start = 0, g_chr_elapsed = 0, g_chr_seconds = 0;
Elapsed g_et_state = Elapsed::Reset;
double g_et_start = 0, g_et_accumulated = 0;
int32_t g_clock_date_mode = 0;

// The clock's time base in seconds: day of the year and time of day.
double now() {
    return sim::read(SimVar::kDayOfYear) * 86400 + sim::read(SimVar::kClockHour) * 3600 +
           sim::read(SimVar::kClockMinute) * 60 + sim::read(SimVar::kClockSecond);
}
double since(double start) { return std::max(0.0, now() - start); }

void show(host::ElementHeader* e, const char* text) { module::write_text(reinterpret_cast<host::String*>(e), text); }

// A window's text, made again only when what it shows has moved: the clock is read once a tick
// in the update, and the windows' pictures take the text it left.
struct Window {
    int32_t kind = -1;  // nothing shown yet
    int64_t value = 0;
    Text text{};
    template <typename Format>
    void show(int32_t k, int64_t v, Format format) {
        if (k == kind && v == value) return;
        kind = k;
        value = v;
        text = format();
    }
};
Window g_lower, g_upper;

enum LowerShows : int32_t { kChronometerTime, kElapsedTime, kNoTime };
void read_lower_window(double time_now) {
    auto since_then = [time_now](double start) { return std::max(0.0, time_now - start); };
    double seconds = 0;
    LowerShows kind = kChronometerTime;
    switch (g_chr_state) {
        case Chronometer::Running: seconds = since_then(g_chr_start); break;
        case Chronometer::Stopped: seconds = g_chr_elapsed; break;
        case Chronometer::Reset:
            kind = kElapsedTime;
            switch (g_et_state) {
                case Elapsed::Reset: kind = kNoTime; break;
                case Elapsed::Running: seconds = since_then(g_et_start) + g_et_accumulated; break;
                case Elapsed::Held: seconds = g_et_accumulated; break;
            }
            break;
    }
    const int64_t whole = whole_seconds(seconds);
    if (g_chr_state == Chronometer::Running) g_chr_seconds = static_cast<double>(whole % kSecondsPerMinute);
    g_lower.show(kind, whole, [kind, whole] {
        const double s = static_cast<double>(whole);
        return kind == kChronometerTime ? minutes_and_seconds(s) : kind == kElapsedTime ? hours_and_minutes(s) : Text{"00:00"};
    });
}

enum class UpperShows : int32_t { TimeOfDay, Year, Date };
constexpr int32_t kYearShownOnOddSeconds = 1;
void read_upper_window(int32_t hour, int32_t minute, int32_t second) {
    if (g_clock_date_mode == 0) {
        int32_t h = module::to_int32(static_cast<double>(hour) - sim::read(SimVar::kClockHourOffset));
        if (h > 24) h -= 24;
        if (h < 0) h += 24;  // an offset past the clock hour is the day before
        g_upper.show(static_cast<int32_t>(UpperShows::TimeOfDay), int64_t{h} * 60 + minute, [h, minute] {
            Text t{};
            std::snprintf(t.text, sizeof t.text, "%02d:%02d", static_cast<int>(h), static_cast<int>(minute));
            return t;
        });
    } else if (second % 2 == kYearShownOnOddSeconds) {
        const int32_t year = module::to_int32(sim::read(SimVar::kYear));
        g_upper.show(static_cast<int32_t>(UpperShows::Year), year, [year] {
            Text t{};
            std::snprintf(t.text, sizeof t.text, "%5d", static_cast<int>(year));
            return t;
        });
    } else {
        const int32_t day = module::to_int32(sim::read(SimVar::kDayOfYear));
        g_upper.show(static_cast<int32_t>(UpperShows::Date), day, [day] { return date_of(day); });
    }
}

// Only what the windows show is read: the whole time base while a counter runs, the seconds for
// the date's alternation; a clock at rest showing the time of day needs its hours and minutes.
void read_the_clock() {
    const bool counting = g_chr_state == Chronometer::Running ||
                          (g_chr_state == Chronometer::Reset && g_et_state == Elapsed::Running);
    const double hour = sim::read(SimVar::kClockHour), minute = sim::read(SimVar::kClockMinute);
    const bool seconds_needed = counting || g_clock_date_mode != 0;
    const double second = seconds_needed ? sim::read(SimVar::kClockSecond) : 0;
    const double day = counting ? sim::read(SimVar::kDayOfYear) : 0;
    read_lower_window(day * 86400 + hour * 3600 + minute * 60 + second);
    read_upper_window(module::to_int32(hour), module::to_int32(minute), module::to_int32(second));
}

double KESTOVA_HOSTCALL lower_window(host::ElementHeader* e) {
    show(e, g_lower.text.text);
    return 0;
}
double KESTOVA_HOSTCALL upper_window(host::ElementHeader* e) {
    show(e, g_upper.text.text);
    return 0;
}

// The sweep hand turns with the chronometer's seconds, from twelve o'clock (270 in the host's
// needle degrees, zero at three o'clock); reset, or without power, it stands at twelve.
constexpr double kTwelveOClock = 270, kDegreesPerSecond = 6;
double KESTOVA_HOSTCALL sweep_hand(host::ElementHeader*) {
    bool sweeping = g_chr_state != Chronometer::Reset && systems::logic::powered();
    return sweeping ? g_chr_seconds * kDegreesPerSecond + kTwelveOClock : kTwelveOClock;
}
double KESTOVA_HOSTCALL elapsed_switch(host::ElementHeader*) { return static_cast<double>(g_et_state); }

constexpr host::PixelPoint kPivot{59, 59}, kHandAxis{10, 3};
host::StaticImage g_lit_face = module::static_image(153, 0, 0, host::kImageBright);
host::Icon g_lit_elapsed_switch = kit::icon(1169, -10, 101, 3, &elapsed_switch, kit::kLit);
host::Icon g_elapsed_switch = kit::icon(156, -10, 101, 3, &elapsed_switch);
host::String g_lower_window = kit::readout(29, 71, 61, 26, 5, &lower_window);
host::String g_upper_window = kit::readout(29, 23, 61, 26, 5, &upper_window);
host::Needle g_hand = module::needle(154, kPivot, kHandAxis, &sweep_hand, nullptr, 0, 0, host::kImageTransparent);
host::Needle g_lit_hand = module::needle(155, kPivot, kHandAxis, &sweep_hand, nullptr, 0, 0, kit::kLit);
host::StaticImage g_lit_plate = kit::image(1168, 102, 101, host::kImageBright);
host::StaticImage g_plate = kit::image(159, 102, 101);
host::ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_face.header,   &g_lit_elapsed_switch.header, &g_elapsed_switch.header, &g_lower_window.header,
    &g_upper_window.header, &g_hand.header,             &g_lit_hand.header,       &g_lit_plate.header,
    &g_plate.header,      nullptr,
};
host::StaticImage g_face = module::make_root(module::GaugeId::Timer, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

// ---------------------------------------------------------------------------------------------
// Buttons.
void chronometer_button() {
    switch (g_chr_state) {
        case Chronometer::Reset:
            g_chr_start = now();
            g_chr_state = Chronometer::Running;
            break;
        case Chronometer::Running:
            g_chr_elapsed = since(g_chr_start);
            g_chr_state = Chronometer::Stopped;
            break;
        case Chronometer::Stopped: g_chr_state = Chronometer::Reset; break;
    }
}
void date_button() { g_clock_date_mode = g_clock_date_mode == 0 ? 1 : 0; }
// The elapsed-time switch: up runs, and holds a running counter; down resets a running counter
// and runs a held one again.
void elapsed_up() {
    if (g_et_state == Elapsed::Reset) {
        g_et_start = now();
        g_et_state = Elapsed::Running;
    } else if (g_et_state == Elapsed::Running) {
        g_et_accumulated += since(g_et_start);
        g_et_state = Elapsed::Held;
    }
}
void elapsed_down() {
    if (g_et_state == Elapsed::Running) {
        g_et_accumulated = 0;
        g_et_state = Elapsed::Reset;
    } else if (g_et_state == Elapsed::Held) {
        g_et_start = now();
        g_et_state = Elapsed::Running;
    }
}

using kit::Click;
using kit::Kind;
constexpr kit::Control button(void (*action)()) { return {.kind = Kind::SetValue, .click = Click::None, .after = action}; }
constexpr kit::Control clock_key(KeyEvent event) { return {.kind = Kind::SetValue, .click = Click::None, .key_event = event}; }
constexpr kit::Control kHoursDown = clock_key(KeyEvent::kClockHoursDown), kHoursUp = clock_key(KeyEvent::kClockHoursUp);
constexpr kit::Control kMinutesDown = clock_key(KeyEvent::kClockMinutesDown), kMinutesUp = clock_key(KeyEvent::kClockMinutesUp);
constexpr kit::Control kChronometer = button(&chronometer_button), kDate = button(&date_button);
constexpr kit::Control kElapsedUp = button(&elapsed_up), kElapsedDown = button(&elapsed_down);

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;
host::MouseRect g_rects[] = {
    kit::parent_rect(119, 119),
    kit::control_rect(28, 21, 15, 28, kCursorDown, &kit::mouse<kHoursDown>, kit::kRepeatMask),
    kit::control_rect(44, 20, 15, 28, kCursorUp, &kit::mouse<kHoursUp>, kit::kRepeatMask),
    kit::control_rect(60, 20, 15, 28, kCursorDown, &kit::mouse<kMinutesDown>, kit::kRepeatMask),
    kit::control_rect(76, 20, 15, 28, kCursorUp, &kit::mouse<kMinutesUp>, kit::kRepeatMask),
    kit::control_rect(-15, -15, 40, 40, kCursorHand, &kit::mouse<kChronometer>),
    kit::control_rect(95, 0, 40, 40, kCursorHand, &kit::mouse<kDate>),
    kit::control_rect(-15, 95, 20, 40, kCursorUp, &kit::mouse<kElapsedUp>),
    kit::control_rect(5, 95, 20, 40, kCursorDown, &kit::mouse<kElapsedDown>),
    kit::end_rect(),
    kit::list_end(),
};

void install() {
    g_chr_state = Chronometer::Reset;
    g_chr_start = g_chr_elapsed = g_chr_seconds = 0;
    g_et_state = Elapsed::Reset;
    g_et_start = g_et_accumulated = 0;
    g_clock_date_mode = 0;
    g_lower = g_upper = Window{};
}

void update(host::GaugeHeader* gauge) {
    namespace logic = systems::logic;
    const module::Children child(gauge);
    read_the_clock();
    const bool powered = logic::powered();
    logic::show_if(child[kLowerWindow], powered);
    logic::show_if(child[kUpperWindow], powered);
    const bool dial_lit = logic::lit(light_main_panel), switches_lit = logic::lit(flood_light);
    logic::show_twin(child.root, child[kLitFace], dial_lit);
    logic::show_twin(child[kSweepHand], child[kLitSweepHand], dial_lit);
    logic::show_twin(child[kElapsedSwitch], child[kLitElapsedSwitch], switches_lit);
    logic::show_twin(child[kSwitchPlate], child[kLitSwitchPlate], switches_lit);
}

constexpr host::GaugeCallback kCallback = &module::install_and_update<&install, &update>;

}  // namespace
}  // namespace kestova::instruments::timer

KESTOVA_DEFINE_GAUGE(Timer, kestova::instruments::timer::g_elements, kestova::instruments::timer::g_rects,
                     kestova::instruments::timer::kCallback);
