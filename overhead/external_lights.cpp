// External_Lights_and_Cabin: the overhead's exterior lights and cabin signs. The exterior light
// switches toggle the simulator's own lights and show the states it reports back; the panel
// saves those states at kill and, at install, toggles each light whose state differs from the
// saved one, so a flight starts with the lights as the last one left them. Also the storm light,
// and the seat-belt and no-smoking signs, each change of which sounds the cabin chime.
//
// Reads:  main_power_state, dome_light, light_overhead; simulator variables 11, 14, 368, 369,
//         619, 620, 621 (exterior light states).
// Writes: LIGHTS keys (storm_lights_pos, the seven saved light states, seatbelt_pos,
//         no_smoking_pos).
// Sends:  the seven light toggles.  Sounds: Switch_Push, Switch_Flip, Switch_Turn, Sign.
#include <algorithm>

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/external_lights.h"
#include "overhead/panel_kit.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::external_lights {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;

// The exterior lights as the simulator reported them at this tick's update, each asked once a tick
// however many pictures show it. A light is on when the simulator says so; a state it cannot give
// (NaN) reads as off.
struct Reported {
    double landing = 0, taxi = 0, wing = 0, logo = 0, beacon = 0, nav = 0, strobe = 0;
};
Reported g_reported;

double reported(SimVar light) { return sim::read(light) != 0 ? 1 : 0; }

void read_reported() {
    g_reported = {.landing = reported(SimVar::kLandingLights),
                  .taxi = reported(SimVar::kTaxiLights),
                  .wing = reported(SimVar::kWingInspectionLights),
                  .logo = reported(SimVar::kLogoLights),
                  .beacon = reported(SimVar::kBeaconLights),
                  .nav = reported(SimVar::kNavLights),
                  .strobe = reported(SimVar::kStrobeLights)};
}

template <double Reported::*Light>
double KESTOVA_HOSTCALL light_state(ElementHeader*) {
    return g_reported.*Light;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of external_lights.h, its children.

constexpr uint32_t kLeverDay = 298, kLeverLit = 1181;

host::StaticImage g_overlay = kit::image(297, 0, 0, kit::kLit);
auto g_no_smoking_lit = kit::shown_icon(1183, 489, 21, 3, no_smoking_pos, kit::kLit);
auto g_no_smoking_day = kit::shown_icon(302, 489, 21, 3, no_smoking_pos);
auto g_seatbelt_lit = kit::shown_icon(kLeverLit, 444, 17, 2, seatbelt_pos, kit::kLit);
auto g_seatbelt_day = kit::shown_icon(kLeverDay, 444, 17, 2, seatbelt_pos);
host::Icon g_strobe_lit = kit::icon(kLeverLit, 397, 17, 2, &light_state<&Reported::strobe>, kit::kLit);
host::Icon g_strobe_day = kit::icon(kLeverDay, 397, 17, 2, &light_state<&Reported::strobe>);
host::Icon g_nav_lit = kit::icon(kLeverLit, 351, 17, 2, &light_state<&Reported::nav>, kit::kLit);
host::Icon g_nav_day = kit::icon(kLeverDay, 351, 17, 2, &light_state<&Reported::nav>);
host::Icon g_beacon = kit::icon(307, 303, 35, 2, &light_state<&Reported::beacon>, kit::kLit);
host::Icon g_logo_lit = kit::icon(kLeverLit, 267, 17, 2, &light_state<&Reported::logo>, kit::kLit);
host::Icon g_logo_day = kit::icon(kLeverDay, 267, 17, 2, &light_state<&Reported::logo>);
host::Icon g_wing = kit::icon(305, 219, 25, 2, &light_state<&Reported::wing>, kit::kLit);
host::Icon g_taxi_lit = kit::icon(kLeverLit, 183, 17, 2, &light_state<&Reported::taxi>, kit::kLit);
host::Icon g_taxi_day = kit::icon(kLeverDay, 183, 17, 2, &light_state<&Reported::taxi>);
host::Icon g_landing_right_lit = kit::icon(1186, 117, 13, 2, &light_state<&Reported::landing>, kit::kLit);
host::Icon g_landing_right_day = kit::icon(300, 117, 13, 2, &light_state<&Reported::landing>);
host::Icon g_landing_left_lit = kit::icon(1186, 74, 13, 2, &light_state<&Reported::landing>, kit::kLit);
host::Icon g_landing_left_day = kit::icon(300, 74, 13, 2, &light_state<&Reported::landing>);
auto g_storm = kit::shown_icon(305, 25, 25, 2, storm_lights_pos, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay.header,          &g_no_smoking_lit.header,   &g_no_smoking_day.header,  &g_seatbelt_lit.header,
    &g_seatbelt_day.header,     &g_strobe_lit.header,       &g_strobe_day.header,      &g_nav_lit.header,
    &g_nav_day.header,          &g_beacon.header,           &g_logo_lit.header,        &g_logo_day.header,
    &g_wing.header,             &g_taxi_lit.header,         &g_taxi_day.header,        &g_landing_right_lit.header,
    &g_landing_right_day.header, &g_landing_left_lit.header, &g_landing_left_day.header, &g_storm.header,
    nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::External_Lights_and_Cabin, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(External_Lights_and_Cabin, storm_lights_pos, landing_lights_pos, taxi_lights_pos,
                     wing_insp_lights_pos, logo_lights_pos, beacon_lights_pos, nav_lights_pos, strobe_lights_pos,
                     seatbelt_pos, no_smoking_pos);

// ---------------------------------------------------------------------------------------------
// Controls.

// The cabin hears every touch of a sign switch, whether or not it moved.
void chime() { sound::play_once(sound::Sign); }

using kit::Click;
using kit::Kind;

// A light switch only asks the simulator to toggle its light.
constexpr kit::Control light_switch(Click click, KeyEvent toggle) {
    return {.kind = Kind::Toggle, .click = click, .position = {}, .key_event = toggle};
}

constexpr kit::Control kStorm{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(storm_lights_pos)};
constexpr kit::Control kLanding = light_switch(Click::Flip, KeyEvent::kLandingLightsToggle);
constexpr kit::Control kTaxi = light_switch(Click::Flip, KeyEvent::kTaxiLightsToggle);
constexpr kit::Control kWing = light_switch(Click::Push, KeyEvent::kWingInspectionLightsToggle);
constexpr kit::Control kLogo = light_switch(Click::Flip, KeyEvent::kLogoLightsToggle);
constexpr kit::Control kBeacon = light_switch(Click::Push, KeyEvent::kBeaconToggle);
constexpr kit::Control kNav = light_switch(Click::Flip, KeyEvent::kNavLightsToggle);
constexpr kit::Control kStrobe = light_switch(Click::Flip, KeyEvent::kStrobesToggle);
constexpr kit::Control kSeatbelt{.kind = Kind::CheckBox, .click = Click::Flip, .position = kit::at(seatbelt_pos), .after = &chime};
constexpr kit::Control kNoSmokingDown{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(no_smoking_pos), .step = -1, .first = 0, .last = 2, .after = &chime};
constexpr kit::Control kNoSmokingUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(no_smoking_pos), .step = +1, .first = 0, .last = 2, .after = &chime};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(540, 70),
    kit::control_rect(22, 22, 26, 25, kCursorHand, &kit::mouse<kStorm>),
    kit::control_rect(77, 7, 70, 57, kCursorHand, &kit::mouse<kLanding>),
    kit::control_rect(174, 7, 26, 57, kCursorHand, &kit::mouse<kTaxi>),
    kit::control_rect(216, 22, 26, 25, kCursorHand, &kit::mouse<kWing>),
    kit::control_rect(258, 7, 26, 57, kCursorHand, &kit::mouse<kLogo>),
    kit::control_rect(300, 7, 26, 57, kCursorHand, &kit::mouse<kBeacon>),
    kit::control_rect(342, 7, 26, 57, kCursorHand, &kit::mouse<kNav>),
    kit::control_rect(388, 7, 26, 57, kCursorHand, &kit::mouse<kStrobe>),
    kit::control_rect(432, 20, 42, 30, kCursorHand, &kit::mouse<kSeatbelt>),
    kit::control_rect(479, 10, 25, 50, kCursorDown, &kit::mouse<kNoSmokingDown>),
    kit::control_rect(504, 10, 25, 50, kCursorUp, &kit::mouse<kNoSmokingUp>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

struct SavedLight {
    double& saved;
    SimVar state;
    KeyEvent toggle;
};
// In the order the install restores them.
const SavedLight kSavedLights[] = {
    {landing_lights_pos, SimVar::kLandingLights, KeyEvent::kLandingLightsToggle},
    {taxi_lights_pos, SimVar::kTaxiLights, KeyEvent::kTaxiLightsToggle},
    {wing_insp_lights_pos, SimVar::kWingInspectionLights, KeyEvent::kWingInspectionLightsToggle},
    {logo_lights_pos, SimVar::kLogoLights, KeyEvent::kLogoLightsToggle},
    {beacon_lights_pos, SimVar::kBeaconLights, KeyEvent::kBeaconToggle},
    {nav_lights_pos, SimVar::kNavLights, KeyEvent::kNavLightsToggle},
    {strobe_lights_pos, SimVar::kStrobeLights, KeyEvent::kStrobesToggle},
};

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::External_Lights_and_Cabin);
    kit::hold_in_range({&kStorm, &kSeatbelt, &kNoSmokingUp});
    for (const SavedLight& l : kSavedLights) {
        l.saved = std::clamp(l.saved, 0.0, 1.0);
        double now = sim::read(l.state) != 0 ? 1 : 0;
        if (l.saved != now) sim::send(l.toggle, 0);
    }
    g_reported = {};  // the toggles take effect in the simulator; the first update reads them back
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    read_reported();
    if (systems::logic::power_lost()) storm_lights_pos = 0;
    static constexpr kit::Visibility kRules{.lamps_and_readouts = {kStormLamp, kWingInspectionLamp, kBeaconLamp},
                                            .overlays = {kOverlay},
                                            .floodlight = &light_overhead,
                                            .twins = {{kNoSmokingDay, kNoSmokingLit},
                                                      {kSeatbeltDay, kSeatbeltLit},
                                                      {kStrobeDay, kStrobeLit},
                                                      {kNavDay, kNavLit},
                                                      {kLogoDay, kLogoLit},
                                                      {kTaxiDay, kTaxiLit},
                                                      {kLandingRightDay, kLandingRightLit},
                                                      {kLandingLeftDay, kLandingLeftLit}}};
    kit::apply(gauge, kRules);
}

constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::External_Lights_and_Cabin, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::external_lights

KESTOVA_DEFINE_GAUGE(External_Lights_and_Cabin, kestova::overhead::external_lights::g_elements,
                     kestova::overhead::external_lights::g_rects, kestova::overhead::external_lights::kCallback);
