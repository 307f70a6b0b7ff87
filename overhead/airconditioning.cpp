// Airconditioning: the overhead's air-conditioning panel. Pack, recirculation, bleed and economy
// pushbuttons, the flight-deck heater, the guarded automatic cabin-temperature switch, the
// flight-deck and cabin temperature selectors (twelve positions each) and a three-position
// indication selector with its three-digit temperature readout. The systems simulation moves the
// temperatures and opens the bleeds as the engines come up; the panel sets the positions, drops
// its pushbuttons when the power goes, and shows.
//
// Reads:  main_power_state, dome_light, light_overhead, temperature_flight_deck_whole,
//         temperature_cabin_whole, option_sound.
// Writes: AIRCONDITIONING keys (aircond_cabin_temp_aut_cover_pos, aircond_supply_switch_pos,
//         flight_deck_temp_pos, cabin_temp_pos, pack_left_pos, aircond_recirc_left_pos,
//         aircond_recirc_right_pos, pack_right_pos, bleed_left_pos, bleed_right_pos,
//         aircond_economy_pos, flight_deck_heater_pos, cabin_temp_aut_pos).
// Sends:  nothing.  Sounds: Switch_Push, Switch_Turn.

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/readout_text.h"
#include "module/registry.h"
#include "overhead/airconditioning.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::airconditioning {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace logic = systems::logic;

// ---------------------------------------------------------------------------------------------
// The temperature readout, by the indication selector; another position leaves the text.

double KESTOVA_HOSTCALL temperature_readout(ElementHeader* e) {
    int32_t shown;
    switch (module::to_int32(aircond_supply_switch_pos)) {
        case 0: shown = temperature_flight_deck_whole; break;
        case 1: shown = temperature_cabin_whole; break;
        // The duct temperature is derived from the cabin's, so a cabin at 24 reads 12. The
        // constant is a double, and the cast keeps the subtraction in integers.
        case 2: shown = temperature_cabin_whole - static_cast<int32_t>(kDuctBelowCabin); break;
        default: return aircond_supply_switch_pos;
    }
    // put_int returns the place after its last character, where the terminator goes. A 32-bit
    // number has at most eleven characters with its sign, so number and terminator fit in sixteen
    // bytes.
    char text[16];
    *module::put_int(text, shown, 3) = '\0';
    // The host passes the element only by its header. The cast back to String holds because this
    // callback is attached to g_readout, which is one; attached to another kind of element it
    // would write text over a different record.
    module::write_text(reinterpret_cast<host::String*>(e), text);
    return shown;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of airconditioning.h, its children.
// The lit overlay comes first, so that the controls and lamps are drawn over it.

host::StaticImage g_overlay = kit::image(310, 0, 0, kit::kLit);
host::String g_readout = kit::readout(72, 20, 30, 14, 3, &temperature_readout);
// Each lamp takes its picture from the position variable itself, so neither a click nor the drop
// in update has to touch the lamp.
auto g_economy_lamp = kit::shown_icon(315, 76, 208, 2, aircond_economy_pos, kit::kLit);
auto g_bleed_right_lamp = kit::shown_icon(313, 130, 202, 2, bleed_right_pos, kit::kLit);
auto g_bleed_left_lamp = kit::shown_icon(313, 22, 202, 2, bleed_left_pos, kit::kLit);
auto g_pack_right_lamp = kit::shown_icon(313, 130, 169, 2, pack_right_pos, kit::kLit);
auto g_recirc_right_lamp = kit::shown_icon(313, 95, 169, 2, aircond_recirc_right_pos, kit::kLit);
auto g_recirc_left_lamp = kit::shown_icon(313, 57, 169, 2, aircond_recirc_left_pos, kit::kLit);
auto g_pack_left_lamp = kit::shown_icon(313, 22, 169, 2, pack_left_pos, kit::kLit);
// The day and lit icons of a selector share place, picture count and variable, so both stand for
// the same position; the twin rule in update decides between them. Twelve pictures match positions
// 0 to 11 of the cabin and flight-deck controls.
auto g_cabin_day = kit::shown_icon(318, 106, 89, 12, cabin_temp_pos);
auto g_cabin_lit = kit::shown_icon(1064, 106, 89, 12, cabin_temp_pos, kit::kLit);
auto g_flight_deck_day = kit::shown_icon(318, 24, 89, 12, flight_deck_temp_pos);
auto g_flight_deck_lit = kit::shown_icon(1064, 24, 89, 12, flight_deck_temp_pos, kit::kLit);
auto g_indication_day = kit::shown_icon(330, 72, 53, 3, aircond_supply_switch_pos);
auto g_indication_lit = kit::shown_icon(1076, 72, 53, 3, aircond_supply_switch_pos, kit::kLit);
// Here the lit twin comes before the day one, the reverse of the selectors; Child lists them in
// the same reversed order.
auto g_cover_lit = kit::shown_icon(1156, 131, 27, 2, aircond_cabin_temp_aut_cover_pos, kit::kLit);
auto g_cover_day = kit::shown_icon(335, 131, 27, 2, aircond_cabin_temp_aut_cover_pos);
auto g_automatic_lamp = kit::shown_icon(333, 135, 53, 2, cabin_temp_aut_pos, kit::kLit);
auto g_heater_lamp = kit::shown_icon(311, 19, 53, 2, flight_deck_heater_pos, kit::kLit);

// The index of each entry must equal its Child value, because update finds the elements by that
// number: entry 1 is the readout, kTemperatureReadout. The place beyond kChildCount holds the
// closing null. Swapping two entries here alone would compile and apply the visibility rules to
// the wrong elements.
ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay.header,          &g_readout.header,           &g_economy_lamp.header,
    &g_bleed_right_lamp.header, &g_bleed_left_lamp.header,   &g_pack_right_lamp.header,
    &g_recirc_right_lamp.header, &g_recirc_left_lamp.header, &g_pack_left_lamp.header,
    &g_cabin_day.header,        &g_cabin_lit.header,         &g_flight_deck_day.header,
    &g_flight_deck_lit.header,  &g_indication_day.header,    &g_indication_lit.header,
    &g_cover_lit.header,        &g_cover_day.header,         &g_automatic_lamp.header,
    &g_heater_lamp.header,      nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Airconditioning, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// Its AIRCONDITIONING positions; shared with the systems simulation, which opens the bleeds with
// the engines and reads the selectors, the heater and the automatic switch at its install.
KESTOVA_GAUGE_WRITES(Airconditioning, aircond_cabin_temp_aut_cover_pos, aircond_supply_switch_pos, pack_left_pos,
                     pack_right_pos, aircond_recirc_left_pos, aircond_recirc_right_pos, aircond_economy_pos,
                     Shared(bleed_left_pos), Shared(bleed_right_pos), Shared(flight_deck_temp_pos),
                     Shared(cabin_temp_pos), Shared(flight_deck_heater_pos), Shared(cabin_temp_aut_pos));

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

// Controls are constexpr because each is a template argument of kit::mouse, which makes a separate
// handler for each one. They hold no state: position names the variable to change, and the lamps
// read that same variable.
constexpr kit::Control kHeater{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(flight_deck_heater_pos)};
constexpr kit::Control kAutomaticCover{.kind = Kind::Guard, .click = Click::Push, .position = kit::at(aircond_cabin_temp_aut_cover_pos)};
// Two variables take part: the button's own position and that of the cover, which kAutomaticCover
// moves. As the cover has its own variable, it stays where it is when a power loss releases the
// button.
constexpr kit::Control kAutomatic{.kind = Kind::GuardedToggle, .click = Click::Push, .position = kit::at(cabin_temp_aut_pos), .cover = kit::at(aircond_cabin_temp_aut_cover_pos)};
// The down and up controls of a selector share variable and range and differ only in step. The
// range 0 to 2 has to agree with the cases of temperature_readout and with the three pictures of
// the indication icons.
constexpr kit::Control kIndicationDown{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(aircond_supply_switch_pos), .step = -1, .first = 0, .last = 2};
constexpr kit::Control kIndicationUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(aircond_supply_switch_pos), .step = +1, .first = 0, .last = 2};
constexpr kit::Control kFlightDeckDown{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(flight_deck_temp_pos), .step = -1, .first = 0, .last = 11};
constexpr kit::Control kFlightDeckUp{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(flight_deck_temp_pos), .step = +1, .first = 0, .last = 11};
constexpr kit::Control kCabinDown{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(cabin_temp_pos), .step = -1, .first = 0, .last = 11};
constexpr kit::Control kCabinUp{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(cabin_temp_pos), .step = +1, .first = 0, .last = 11};
constexpr kit::Control kPackLeft{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(pack_left_pos)};
constexpr kit::Control kRecirculationLeft{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(aircond_recirc_left_pos)};
constexpr kit::Control kRecirculationRight{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(aircond_recirc_right_pos)};
constexpr kit::Control kPackRight{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(pack_right_pos)};
constexpr kit::Control kBleedLeft{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(bleed_left_pos)};
constexpr kit::Control kBleedRight{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(bleed_right_pos)};
constexpr kit::Control kEconomy{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(aircond_economy_pos)};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

// Neighbouring areas do not overlap, so one click reaches one control. The indication's left half
// covers x 57 to 86 and its right half starts at 87; the cover's area ends at y 39, just above the
// automatic switch, which starts at 40.
host::MouseRect g_rects[] = {
    kit::parent_rect(173, 238),
    kit::control_rect(16, 40, 26, 25, kCursorHand, &kit::mouse<kHeater>),
    kit::control_rect(132, 15, 26, 25, kCursorHand, &kit::mouse<kAutomaticCover>),
    kit::control_rect(132, 40, 26, 25, kCursorHand, &kit::mouse<kAutomatic>),
    kit::control_rect(57, 42, 30, 42, kCursorDown, &kit::mouse<kIndicationDown>),
    kit::control_rect(87, 42, 30, 42, kCursorUp, &kit::mouse<kIndicationUp>),
    kit::control_rect(20, 85, 25, 50, kCursorDown, &kit::mouse<kFlightDeckDown>),
    kit::control_rect(46, 85, 25, 50, kCursorUp, &kit::mouse<kFlightDeckUp>),
    kit::control_rect(102, 85, 25, 50, kCursorDown, &kit::mouse<kCabinDown>),
    kit::control_rect(128, 85, 25, 50, kCursorUp, &kit::mouse<kCabinUp>),
    kit::control_rect(19, 156, 26, 25, kCursorHand, &kit::mouse<kPackLeft>),
    kit::control_rect(54, 156, 26, 25, kCursorHand, &kit::mouse<kRecirculationLeft>),
    kit::control_rect(92, 156, 26, 25, kCursorHand, &kit::mouse<kRecirculationRight>),
    kit::control_rect(127, 156, 26, 25, kCursorHand, &kit::mouse<kPackRight>),
    kit::control_rect(19, 189, 26, 25, kCursorHand, &kit::mouse<kBleedLeft>),
    kit::control_rect(127, 189, 26, 25, kCursorHand, &kit::mouse<kBleedRight>),
    kit::control_rect(73, 195, 26, 25, kCursorHand, &kit::mouse<kEconomy>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };

    // Without power the pushbuttons drop out; the cover and the selectors stay where they are.
    if (main_power_state == 0) {
        // This runs at every update while the power is off, so a button pushed in the meantime is
        // released again at the next one. Bleeds opened by the systems simulation are closed here
        // in the same way.
        flight_deck_heater_pos = cabin_temp_aut_pos = 0;
        pack_left_pos = pack_right_pos = 0;
        aircond_recirc_left_pos = aircond_recirc_right_pos = 0;
        bleed_left_pos = bleed_right_pos = 0;
        aircond_economy_pos = 0;
    }
    // Ten of the nineteen children follow the power here; the overlay and the four day and lit
    // pairs below make up the rest. A new child needs a place in one of these groups, or nothing
    // in update sets its visibility.
    for (Child c : {kTemperatureReadout, kEconomyLamp, kBleedRightLamp, kBleedLeftLamp, kPackRightLamp,
                    kRecirculationRightLamp, kRecirculationLeftLamp, kPackLeftLamp, kAutomaticLamp, kHeaterLamp})
        logic::show_when_powered(child(c));

    logic::lit_overlay(child(kLitOverlay), light_overhead);

    kit::lit_twin_rule(child(kAutomaticCoverDay), child(kAutomaticCoverLit));
    kit::lit_twin_rule(child(kCabinSelectorDay), child(kCabinSelectorLit));
    kit::lit_twin_rule(child(kFlightDeckSelectorDay), child(kFlightDeckSelectorLit));
    kit::lit_twin_rule(child(kIndicationSelectorDay), child(kIndicationSelectorLit));
}

// gauge_entry calls this for an update after its own work for the pass. Services not named here,
// pre-draw among them, do nothing.
void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: settings::read_rows(GaugeId::Airconditioning); break;
        case host::kServiceUpdate: update(gauge); break;
        // Handing over the rows at kill fits the flight's bookkeeping, which replaces the settings
        // file once, at the last installed gauge's kill.
        case host::kServiceKill: settings::write_rows(GaugeId::Airconditioning); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::overhead::airconditioning

// This stands outside the namespaces because the macro defines
// kestova::module::gauge_header_Airconditioning by its qualified name, which C++ allows only from
// an enclosing namespace.
KESTOVA_DEFINE_GAUGE(Airconditioning, kestova::overhead::airconditioning::g_elements,
                     kestova::overhead::airconditioning::g_rects, &kestova::overhead::airconditioning::callback);
