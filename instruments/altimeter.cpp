// Altimeter: the drum-pointer altimeter. A pointer turning once per 1000 ft, three drums for the
// ten-thousands, thousands and hundreds, the barometric setting in inches of mercury and in
// hectopascals, and the setting knob. Pneumatic: power and the main-panel lights only choose the
// lit artwork; the windows always show.
//
// Reads:  simulator variables 74 (altitude, ft), 75 (setting, hPa), 76 (setting, inHg);
//         light_main_panel, main_power_state.
// Writes: nothing.  Sends: 0x1015C (setting down), 0x1015B (setting up).  Sounds: none.
#include "instruments/altimeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::altimeter {

namespace {
constexpr double kDrumTop = 0, kDrumBottom = 999;
constexpr double kTwelveOClock = 270;
constexpr double kDegreesPerFoot = 0.36;
double drum(double value) { return std::clamp(value, kDrumTop, kDrumBottom); }
}  // namespace

Drums drums_for(double altitude_feet) {
    if (!(altitude_feet > 0)) return {kDrumBottom, kDrumBottom, kDrumBottom};
    const uint32_t n = module::to_uint32(altitude_feet);
    const uint32_t thousands = module::to_uint32(altitude_feet * 0.001);
    const uint32_t ten_thousands = module::to_uint32(altitude_feet * 0.0001);
    const double thousands_roll = n % 1000 > 900 ? n % 100 : 0;
    const double ten_thousands_roll = n % 10000 > 9900 ? n % 100 : 0;
    return {drum(kDrumBottom - (100.0 * ten_thousands + ten_thousands_roll)),
            drum(kDrumBottom - (100.0 * (thousands % 10) + thousands_roll)), drum(kDrumBottom - n % 1000)};
}

double pointer_angle(double altitude_feet) {
    double a = std::fmod(altitude_feet * kDegreesPerFoot + kTwelveOClock, 360.0);
    return a < 0 ? a + 360 : a;
}

namespace {

using namespace state;
namespace kit = overhead::kit;

// What the last update read, for every element of the frame: the drums, the pointer and the two
// windows read the simulator once a tick, not once per picture. A window's text is made again
// only when its setting has moved.
struct Reading {
    Drums drums{kDrumBottom, kDrumBottom, kDrumBottom};
    double pointer = kTwelveOClock;
    double inches = -1, hectopascals = -1;  // no setting shown yet
    char inch_text[8] = "", hectopascal_text[8] = "";
};
Reading g_reading;

// Each window has room for four digits: a setting no knob can reach stays on the last of them.
constexpr double kMostInches = 99.99, kMostHectopascals = 9999;
void read_the_simulator() {
    Reading& r = g_reading;
    const double feet = sim::read(SimVar::kAltitudeFeet);
    r.drums = drums_for(feet);
    r.pointer = pointer_angle(feet);
    const double inches = std::clamp(sim::read(SimVar::kBaroInHg), 0.0, kMostInches);
    if (inches != r.inches) {
        r.inches = inches;
        std::snprintf(r.inch_text, sizeof r.inch_text, "%4.2f", inches);
    }
    const double hectopascals = std::clamp(sim::read(SimVar::kBaroHpa), 0.0, kMostHectopascals);
    if (hectopascals != r.hectopascals) {
        r.hectopascals = hectopascals;
        std::snprintf(r.hectopascal_text, sizeof r.hectopascal_text, "%4d", module::to_int32(hectopascals));
    }
}

double KESTOVA_HOSTCALL fixed_across(host::ElementHeader*) { return 1; }
double KESTOVA_HOSTCALL ten_thousands(host::ElementHeader*) { return g_reading.drums.ten_thousands; }
double KESTOVA_HOSTCALL thousands(host::ElementHeader*) { return g_reading.drums.thousands; }
double KESTOVA_HOSTCALL hundreds(host::ElementHeader*) { return g_reading.drums.hundreds; }
double KESTOVA_HOSTCALL pointer(host::ElementHeader*) { return g_reading.pointer; }
double KESTOVA_HOSTCALL inches(host::ElementHeader* e) {
    module::write_text(reinterpret_cast<host::String*>(e), g_reading.inch_text);
    return 0;
}
double KESTOVA_HOSTCALL hectopascals(host::ElementHeader* e) {
    module::write_text(reinterpret_cast<host::String*>(e), g_reading.hectopascal_text);
    return 0;
}

constexpr module::Range kAcross{0, 1}, kAlong{kDrumTop, kDrumBottom};
constexpr host::MovingImage drum_image(uint32_t resource, int32_t x, int32_t y, host::ElementCallback value,
                                       uint32_t flags) {
    return module::moving_image(resource, x, y, &fixed_across, kAcross, value, kAlong, flags);
}
constexpr uint32_t kLit = host::kImageBright;
constexpr uint32_t kPointerFlags = host::kImageTransparent;
constexpr host::PixelPoint kPivot{90, 90}, kPointerAxis{12, 9};

host::MovingImage g_lit_ten_thousands = drum_image(113, 49, 65, &ten_thousands, kLit);
host::MovingImage g_ten_thousands = drum_image(111, 49, 65, &ten_thousands, 0);
host::MovingImage g_lit_thousands = drum_image(117, 68, 65, &thousands, kLit);
host::MovingImage g_thousands = drum_image(115, 68, 65, &thousands, 0);
host::MovingImage g_lit_hundreds = drum_image(121, 97, 62, &hundreds, kLit);
host::MovingImage g_hundreds = drum_image(119, 97, 62, &hundreds, 0);
host::Needle g_lit_pointer = module::needle(110, kPivot, kPointerAxis, &pointer, nullptr, 0, 0, kPointerFlags | kLit);
host::Needle g_pointer = module::needle(109, kPivot, kPointerAxis, &pointer, nullptr, 0, 0, kPointerFlags);
host::ElementHeader* g_under_inch_window[kUnderInchWindowCount + 1] = {
    &g_lit_ten_thousands.header, &g_ten_thousands.header, &g_lit_thousands.header, &g_thousands.header,
    &g_lit_hundreds.header,      &g_hundreds.header,      &g_lit_pointer.header,   &g_pointer.header,
    nullptr,
};

constexpr module::TextStyle kWindowStyle{"Courier New", 400, 1, kit::rgb(255, 255, 255), kit::rgb(0, 0, 0),
                                         kit::rgb(255, 255, 255), host::kTextCentre | host::kTextMiddle | host::kTextSingleLine};
constexpr int32_t kWindowWidth = 50, kWindowHeight = 25, kWindowChars = 5, kCharHeight = 18;
host::StaticImage g_lit_face = module::static_image(108, 0, 0, kLit);
host::String g_hectopascal_window = module::string(93, 127, kWindowWidth, kWindowHeight, kWindowChars, &hectopascals, kWindowStyle, kCharHeight);
host::String g_inch_window = module::string(44, 127, kWindowWidth, kWindowHeight, kWindowChars, &inches, kWindowStyle, kCharHeight, 0, g_under_inch_window);
host::ElementHeader* g_children[kChildCount + 1] = {&g_lit_face.header, &g_hectopascal_window.header,
                                                    &g_inch_window.header, nullptr};
host::StaticImage g_face = module::make_root(module::GaugeId::Altimeter, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

// The setting knob: each click and each repeat while held moves the simulator's setting a step.
constexpr kit::Control kSettingDown{.kind = kit::Kind::SetValue, .click = kit::Click::None, .key_event = KeyEvent::kBaroDown};
constexpr kit::Control kSettingUp{.kind = kit::Kind::SetValue, .click = kit::Click::None, .key_event = KeyEvent::kBaroUp};

host::MouseRect g_rects[] = {
    kit::parent_rect(181, 181),
    kit::control_rect(0, 140, 20, 40, host::kCursorLeft, &kit::mouse<kSettingDown>, kit::kRepeatMask),
    kit::control_rect(20, 140, 20, 40, host::kCursorRight, &kit::mouse<kSettingUp>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

void update(host::GaugeHeader* gauge) {
    namespace logic = systems::logic;
    read_the_simulator();
    const module::Children child(gauge);
    host::ElementHeader* window = child[kInchWindow];
    host::ElementHeader* const* under = window && window->children ? window->children : nullptr;
    auto at = [under](UnderInchWindow p) { return under ? under[p] : nullptr; };
    const bool lit = logic::lit(light_main_panel);
    logic::show_twin(child.root, child[kLitFace], lit);
    logic::show_twin(at(kTenThousandsDrum), at(kLitTenThousandsDrum), lit);
    logic::show_twin(at(kThousandsDrum), at(kLitThousandsDrum), lit);
    logic::show_twin(at(kHundredsDrum), at(kLitHundredsDrum), lit);
    logic::show_twin(at(kPointer), at(kLitPointer), lit);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceInstall) g_reading = Reading{};
    if (service == host::kServiceUpdate) update(gauge);
}

}  // namespace
}  // namespace kestova::instruments::altimeter

KESTOVA_DEFINE_GAUGE(Altimeter, kestova::instruments::altimeter::g_elements, kestova::instruments::altimeter::g_rects,
                     &kestova::instruments::altimeter::callback);
