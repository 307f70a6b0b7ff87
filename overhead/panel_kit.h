// The mechanics every switch panel shares, written once: what a click does to each kind of
// control, the click sound before the change and the key event after it, the element and mouse
// rectangle builders, the readout style, and the visibility rules for lamps, readouts, lit twins
// and lit overlays. A panel is then a table of controls, lamps and readouts plus its own rules.
//
//   constexpr kit::Control kBattery1{.kind = kit::Kind::ConditionalToggle, .click = kit::Click::Push,
//                                    .position = kit::at(state::batt1), .condition = &battery_may_come_in};
//   host::MouseRect rects[] = {kit::parent_rect(177, 296),
//                              kit::control_rect(36, 152, 26, 25, host::kCursorHand, &kit::mouse<kBattery1>),
//                              kit::end_rect(), kit::list_end()};
//
// Positions persist through the settings catalogue: a panel reads its rows on install and writes
// them on kill (settings::read_rows / write_rows with its own gauge id).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "module/elements.h"
#include "module/host_interface.h"
#include "module/mouse_rows.h"
#include "state/settings_catalogue.h"
#include "state/sim_catalogue.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::kit {

// ---------------------------------------------------------------------------------------------
// Controls.

// Flip for levers and guards, Push for pushbuttons, Turn for knobs and selectors.
enum class Click : uint8_t { None, Flip, Push, Turn };

// Plays the click once (it does not restart a click still sounding; silent with option_sound 0).
void play_click(Click click);

// Where a control keeps its position: a double, or one of the few 32-bit integer selectors
// (signed, or unsigned like the EFIS bearing-pointer sources).
struct Position {
    double* number = nullptr;
    int32_t* integer = nullptr;
    uint32_t* unsigned_integer = nullptr;

    double get() const;
    void set(double value) const;
    bool present() const { return number || integer || unsigned_integer; }
};
constexpr Position at(double& v) { return Position{.number = &v}; }
constexpr Position at(int32_t& v) { return Position{.integer = &v}; }
constexpr Position at(uint32_t& v) { return Position{.unsigned_integer = &v}; }

enum class Kind : uint8_t {
    Toggle,             // 0 becomes 1, anything else 0
    ConditionalToggle,  // on becomes 0 always; 0 becomes 1 only while `condition` holds
    CheckBox,           // exactly 1 becomes 0, anything else 1
    Guard,              // a cover: 0 and 1 swap
    GuardedToggle,      // a toggle that moves only while its `cover` is 1
    SelectorWrapping,   // `step` through first..last, past an end to the other end
    SelectorClamped,    // `step` through first..last, stopping at the ends
    SteppingKnob,       // clamped steps, one per click and one per repeat while held
    DragLever,          // follows the pointer: drag_offset + drag_scale × pointer, then `shape`
    SetValue,           // a button that selects one `value` (NAV 1, NAV 2)
    Action,             // a button or arrow whose whole effect is the panel's own `after` (a radio
                        // head's digit steps on a BCD word); `position` is left alone
};

// How a clamped selector or a stepping knob meets the end it steps toward.
enum class Ends : uint8_t {
    Clamp,       // a step that would pass the end stops on it; a value beyond the range comes back to it
    StepInside,  // whole steps while short of the end, none from the end on: a value off the step
                 // grid (a hand-edited settings file) may pass the end by less than a step, and a
                 // value already beyond it stays where it is
};

enum class Axis : uint8_t { X, Y };

// A control that sends no key event.
inline constexpr state::KeyEvent kNoKeyEvent{};

struct Control {
    Kind kind;
    Click click;
    Position position;
    double step = 0;   // selectors and knobs: -1 down, +1 up (or a larger step)
    double first = 0;  // range of selectors, knobs and levers
    double last = 1;
    Ends ends = Ends::Clamp;
    double value = 0;  // set-value buttons
    Position cover{};                 // guarded toggles
    bool (*condition)() = nullptr;    // conditional toggles
    void (*after)() = nullptr;        // the panel's own consequences, after the change
    state::KeyEvent key_event = kNoKeyEvent;  // sent after the change
    uint32_t key_value = 0;           // drag levers send their new value instead
    Axis drag_axis = Axis::Y;
    double drag_scale = 1;
    double drag_offset = 0;
    double (*shape)(double) = nullptr;  // drag levers: detents and limits
};

// The position a click (or a drag to `pointer`) gives the control, from its present position.
double next_position(const Control& control, double current, const host::MousePoint* pointer);

// The mouse function's steps in order: the click sound, the state change, the panel's
// consequences, the key event. Returns 1 (handled) in every case.
int32_t operate(const Control& control, const host::MousePoint* pointer, uint32_t flags);

// A stored position outside the control's range (a hand-edited settings file) is held to it:
// a toggle to 0 or 1, a selector to first..last. Called at install, after the panel's reads.
void hold_in_range(std::initializer_list<const Control*> controls);

// One mouse function per control, as the host calls it.
template <const Control& C>
int32_t KESTOVA_HOSTCALL mouse(host::MousePoint* pointer, uint32_t flags) {
    return operate(C, pointer, flags);
}

// ---------------------------------------------------------------------------------------------
// Mouse rectangles.

inline constexpr uint32_t kClickMask = host::kMouseLeftClick;
inline constexpr uint32_t kRepeatMask = host::kMouseLeftClick | host::kMouseRepeat;
inline constexpr uint32_t kDragMask = host::kMouseLeftDrag;

using module::parent_rect;
constexpr host::MouseRect control_rect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor,
                                       host::MouseFunction fn, uint32_t mask = kClickMask) {
    return {host::kMouseChild, x, y, w, h, cursor, 0, mask, 0, fn, nullptr};
}
using module::end_rect;
using module::list_end;

// ---------------------------------------------------------------------------------------------
// Elements.

// A picture at (x, y), of the bitmap's own size: the host takes the size from the picture, not
// from the record.
constexpr host::StaticImage image(uint32_t resource, int32_t x, int32_t y, uint32_t flags = 0,
                                  host::ElementList children = nullptr) {
    return module::static_image(resource, x, y, flags, children);
}

// A lit background overlay, a lit twin or a lamp: drawn with the bright flag.
inline constexpr uint32_t kLit = host::kImageBright | host::kImageTransparent;

constexpr host::Icon icon(uint32_t first_resource, int32_t x, int32_t y, uint32_t states,
                          host::ElementCallback value, uint32_t flags = host::kImageTransparent) {
    return module::icon(first_resource, x, y, static_cast<int32_t>(states), value, flags);
}

// Readout style: "Quartz", weight 400, amber on dark brown, one centred line of `chars` characters.
inline constexpr const char* kReadoutFont = "Quartz";
inline constexpr int32_t kReadoutWeight = 400;
inline constexpr uint8_t kReadoutCharset = 1;  // the platform's default character set
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
inline constexpr uint32_t kReadoutAmber = rgb(220, 150, 50);
inline constexpr uint32_t kReadoutBackground = rgb(50, 20, 0);
inline constexpr module::TextStyle kReadoutStyle{
    kReadoutFont,  kReadoutWeight, kReadoutCharset, kReadoutAmber, kReadoutBackground, kReadoutAmber,
    host::kTextCentre | host::kTextMiddle | host::kTextSingleLine};

// A readout cell; its callback writes the text into the host's buffer (module::write_text). The
// characters are as tall as the cell.
constexpr host::String readout(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t chars,
                               host::ElementCallback value) {
    return module::string(x, y, w, h, static_cast<uint16_t>(chars), value, kReadoutStyle, h);
}

namespace detail {
// On an icon the value is held to its images: a hand-edited settings file must not make the
// host index past them.
constexpr double last_picture(int32_t pictures) { return pictures > 0 ? static_cast<double>(pictures - 1) : 0.0; }
inline double held_to(double last, double value) {
    if (!(value >= 0)) return 0;  // also NaN
    return value > last ? last : value;
}
inline double held_to_pictures(const host::Icon& icon, double value) {
    return held_to(last_picture(icon.icon_count), value);
}
}  // namespace detail

// Element callback that shows a variable (a control's position, or a lamp that follows one), for
// an element that is not a plain control icon (a control icon is a `shown_icon`).
template <auto& V>
double KESTOVA_HOSTCALL shows(host::ElementHeader* element) {
    const double value = static_cast<double>(V);
    if (element && element->kind == host::ElementKind::Icon)
        return detail::held_to_pictures(*reinterpret_cast<const host::Icon*>(element), value);
    return value;
}

// A control icon that shows a cockpit variable: the icon record the host reads, then the
// variable, where the host never looks. The icons of every panel share one callback for each
// kind of variable, which finds its variable there: the host asks a panel's icons one after
// another each frame, and one small function serving them all is the cheapest thing it can call.
// Beside it, its last picture, worked out once where the icon is built (the host never changes an
// icon's count), so that the callback reads only what sits next to the variable. Declare such an
// icon as itself (`auto g_pump = kit::shown_icon(...)`), never copy it into a plain host::Icon:
// the copy would keep the shared callback but lose what it reads.
template <class T>
struct ShownIcon : host::Icon {
    const T* variable;
    double last;
};

namespace detail {
template <class T>
double KESTOVA_HOSTCALL shown(host::ElementHeader* element) {
    if (!element) return 0;
    const auto& icon = static_cast<const ShownIcon<T>&>(*reinterpret_cast<const host::Icon*>(element));
    return held_to(icon.last, static_cast<double>(*icon.variable));
}
}  // namespace detail

template <class T>
constexpr ShownIcon<T> shown_icon(uint32_t first_resource, int32_t x, int32_t y, uint32_t states, const T& variable,
                                  uint32_t flags = host::kImageTransparent) {
    return {icon(first_resource, x, y, states, &detail::shown<T>, flags), &variable,
            detail::last_picture(static_cast<int32_t>(states))};
}

// ---------------------------------------------------------------------------------------------
// Visibility. Lamps, readouts and lit overlays follow the cockpit's one power and lighting rule
// (systems/logic/lighting.h: logic::powered, logic::show_when_powered, logic::lit_overlay); the
// kit adds only the panels' own pairing:

// Exactly one of a control's day icon and its lit twin shows: the lit one with the dome light on
// and power. `controls_lit` is that rule's answer, for a pass that sets many twins.
inline bool controls_lit() { return systems::logic::lit(state::dome_light); }
void lit_twin_rule(host::ElementHeader* day, host::ElementHeader* lit);

// A panel's per-tick visibility over its children by their places in its child enum, in one pass:
// lamps and readouts on the power rule, lit overlays under their floodlight switch, the lit twins
// of its controls on the dome light. The panel calls it once a tick with the same rules, and
// nothing else shows or hides the children it names: the pass runs only when the power or one of
// the lights has changed since the last one (or since the gauge's install).
//
//   static constexpr kit::Visibility kRules{.lamps_and_readouts = {kPumpLamp, kQuantity}, .overlays = {kOverlay},
//                                           .floodlight = &light_overhead, .twins = {{kSelectorDay, kSelectorLit}}};
//   kit::apply(gauge, kRules);
//
// The rules are the panel's own constants, built once: a tick that finds nothing changed costs only
// the asking.
struct Twin {
    uint32_t day;
    uint32_t lit;
};
struct Visibility {
    std::initializer_list<uint32_t> lamps_and_readouts;
    std::initializer_list<uint32_t> overlays;
    const double* floodlight = nullptr;  // the switch the overlays follow; none leaves them dark
    std::initializer_list<Twin> twins;
};
namespace detail {
// The pass itself, given each rule's answer.
void apply_pass(host::GaugeHeader* gauge, const Visibility& rules, bool powered, bool overlays_lit, bool twins_lit);
}  // namespace detail

// Each rule is asked once for the whole pass: it is the same for every element it governs. The
// asking is written here, where the panel's update can see it, because on almost every tick it is
// all there is to do.
inline void apply(host::GaugeHeader* gauge, const Visibility& rules) {
    if (!gauge) return;
    const bool powered = systems::logic::powered();
    const bool overlays_lit = rules.floodlight && systems::logic::lit(*rules.floodlight);
    const bool twins_lit = controls_lit();
    // A panel's one pass with its fixed rules: nothing to do while the power and lights stand.
    if (!systems::logic::visibility_inputs_changed(gauge, 1 + powered + 2 * overlays_lit + 4 * twins_lit)) return;
    detail::apply_pass(gauge, rules, powered, overlays_lit, twins_lit);
}

// ---------------------------------------------------------------------------------------------
// The callback of a panel with nothing to draw whose settings rows are its own: its update first,
// the pre-draw answered at once (the host calls every panel twice a frame, and a pre-draw has
// nothing to set up), the install (which reads the rows) and the kill (which writes them) out of
// the way of both.
//
//   constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::Fuel, &install, &update>;
template <module::GaugeId Id, void (*Install)(), void (*Update)(host::GaugeHeader*)>
void KESTOVA_HOSTCALL panel_callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceUpdate) [[likely]]
        return Update(gauge);
    if (service == host::kServiceInstall) [[unlikely]]
        Install();
    else if (service == host::kServiceKill) [[unlikely]]
        settings::write_rows(Id);
}

}  // namespace kestova::overhead::kit
