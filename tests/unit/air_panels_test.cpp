// The air-conditioning and pressurisation panels: their controls, lamps, readout and needles, with
// the systems simulator running beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overhead/airconditioning.h"
#include "overhead/cabin_pressure_1.h"
#include "overhead/cabin_pressure_2.h"
#include "overhead/cabin_pressure_3.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
namespace ac = overhead::airconditioning;
namespace cp1 = overhead::cabin_pressure_1;
namespace cp2 = overhead::cabin_pressure_2;
namespace cp3 = overhead::cabin_pressure_3;

// A click position on a gauge. The tables below store these so that a row can name its control,
// and click() gets the two coordinates separately.
struct Point {
    int32_t x, y;
};

// Each test starts from SetUp's state: the six gauges installed, one tick run and no power yet.
// Tests that look at lamps or lit artwork call power_up() first. The simulator and the electric
// panel are on the list because the panels' lamps and pushbuttons depend on the power state those
// two work out.
class AirPanels : public FakeCockpit {
protected:
    host::GaugeHeader& aircond_ = module::gauge_header_Airconditioning;
    host::GaugeHeader& cabin1_ = module::gauge_header_Cabin_Pressure_1;
    host::GaugeHeader& cabin2_ = module::gauge_header_Cabin_Pressure_2;
    host::GaugeHeader& cabin3_ = module::gauge_header_Cabin_Pressure_3;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &aircond_, &cabin1_, &cabin2_,
                &cabin3_};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    // Asks the needle for its value at this moment, through the element's own callback, so a test
    // can change a variable and read the needle without a tick between. The cast is unchecked: n
    // must be the number of a child that really is a needle.
    double needle_value(host::GaugeHeader& g, uint32_t n) {
        host::ElementHeader* e = child(g, n);
        return reinterpret_cast<host::Needle*>(e)->value(e);
    }
};

// Selectors have two click points on one row, the left one stepping down and the right one up. The
// flight deck knob, for instance, is lowered at x 30 and raised at x 55, both at y 100.
constexpr Point kHeater{20, 50}, kCover{140, 20}, kAutomatic{140, 50}, kIndicationDown{65, 60},
    kIndicationUp{95, 60}, kFlightDeckDown{30, 100}, kFlightDeckUp{55, 100}, kCabinDown{110, 100},
    kCabinUp{135, 100}, kPackLeft{25, 165}, kRecirculationLeft{60, 165}, kRecirculationRight{100, 165},
    kPackRight{135, 165}, kBleedLeft{25, 200}, kBleedRight{135, 200}, kEconomy{80, 205};

// Power comes first because the lamps hide without it. Each position is 0 beforehand, so one click
// must give 1. No tick runs between the click and the checks, so the lamp has to follow the
// position directly. A tick would also run the simulator's bleed step, which closes the bleeds of
// stopped engines.
TEST_F(AirPanels, each_pushbutton_toggles_its_position_and_its_lamp_follows) {
    power_up();
    struct Case {
        Point button;
        // A reference to the state variable itself, so the check after the click reads the new
        // value and not a copy made when the table was built.
        double& position;
        uint32_t lamp;
    } const cases[] = {
        {kHeater, flight_deck_heater_pos, ac::kHeaterLamp},
        {kPackLeft, pack_left_pos, ac::kPackLeftLamp},
        {kRecirculationLeft, aircond_recirc_left_pos, ac::kRecirculationLeftLamp},
        {kRecirculationRight, aircond_recirc_right_pos, ac::kRecirculationRightLamp},
        {kPackRight, pack_right_pos, ac::kPackRightLamp},
        {kBleedLeft, bleed_left_pos, ac::kBleedLeftLamp},
        {kBleedRight, bleed_right_pos, ac::kBleedRightLamp},
        {kEconomy, aircond_economy_pos, ac::kEconomyLamp},
    };
    for (const Case& c : cases) {
        click(aircond_, c.button.x, c.button.y);
        EXPECT_EQ(c.position, 1) << c.lamp;
        EXPECT_EQ(icon(aircond_, c.lamp), 1) << c.lamp;
        EXPECT_TRUE(shown(aircond_, c.lamp)) << c.lamp;
    }
}

// The first click meets a closed cover and must change nothing. The same click works once the
// cover is open. Power is off throughout, so the cover alone decides here.
TEST_F(AirPanels, the_automatic_switch_moves_only_with_its_cover_open) {
    click(aircond_, kAutomatic.x, kAutomatic.y);
    EXPECT_EQ(cabin_temp_aut_pos, 0);
    click(aircond_, kCover.x, kCover.y);
    click(aircond_, kAutomatic.x, kAutomatic.y);
    EXPECT_EQ(cabin_temp_aut_pos, 1);
}

// The temperature selectors have twelve positions, 0 to 11, and go round: down from 0 gives 11, up
// from 11 gives 0. The indication selector has three, 0 to 2, and a click beyond an end leaves it
// where it is.
TEST_F(AirPanels, the_temperature_selectors_wrap_and_the_indication_selector_stops_at_its_ends) {
    struct Case {
        Point knob;
        double& position;
        double from, to;
    } const cases[] = {
        {kFlightDeckDown, flight_deck_temp_pos, 0, 11}, {kFlightDeckUp, flight_deck_temp_pos, 11, 0},
        {kCabinDown, cabin_temp_pos, 0, 11},            {kCabinUp, cabin_temp_pos, 11, 0},
        {kCabinUp, cabin_temp_pos, 5, 6},               {kIndicationDown, aircond_supply_switch_pos, 0, 0},
        {kIndicationUp, aircond_supply_switch_pos, 2, 2}, {kIndicationUp, aircond_supply_switch_pos, 1, 2},
    };
    for (const Case& c : cases) {
        // Every row sets its own starting position, so rows that share a variable do not depend on
        // each other.
        c.position = c.from;
        click(aircond_, c.knob.x, c.knob.y);
        EXPECT_EQ(c.position, c.to) << "from " << c.from;
    }
}

// The number is cut to whole degrees and padded to three characters: 21.7 reads " 21", not 22. The
// duct is the cabin less 12, so 18.2 gives 6 and reads "  6". The temperatures are set after
// power_up() because its ticks could move them. The single tick then lets the simulator refresh
// its whole-degree copies, and both values lie far enough from a whole degree that a step of a few
// hundredths would not show.
TEST_F(AirPanels, the_readout_shows_the_flight_deck_the_cabin_or_the_duct_at_cabin_less_12) {
    power_up();
    temperature_flight_deck = 21.7;
    temperature_cabin = 18.2;
    tick();
    struct Case {
        double selector;
        const char* text;
    } const cases[] = {{0, " 21"}, {1, " 18"}, {2, "  6"}, {7, "  6"}};  // another position leaves the text
    // The order of the rows matters. Position 7 selects nothing, so it must still show the text
    // that position 2 left before it.
    for (const Case& c : cases) {
        aircond_supply_switch_pos = c.selector;
        EXPECT_EQ(text(aircond_, ac::kTemperatureReadout), c.text) << c.selector;
    }
}

TEST_F(AirPanels, losing_power_drops_the_pushbuttons_but_keeps_the_cover_and_the_selectors) {
    power_up();
    // The cover has to come before the automatic switch in this list, or the switch would not move
    // and its check after the power loss would prove nothing.
    for (Point p : {kHeater, kCover, kAutomatic, kPackLeft, kPackRight, kBleedLeft, kEconomy, kCabinUp})
        click(aircond_, p.x, p.y);
    batt_switch = 0;
    tick();
    // One tick without power is enough to release these pushbuttons and the automatic switch. The
    // cover and the temperature selector, checked next, stay where the crew put them.
    for (double v : {flight_deck_heater_pos, cabin_temp_aut_pos, pack_left_pos, pack_right_pos, bleed_left_pos,
                     aircond_economy_pos})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(aircond_cabin_temp_aut_cover_pos, 1);
    // One click up from the starting position 6.
    EXPECT_EQ(cabin_temp_pos, 7);
    for (uint32_t lamp : {ac::kPackLeftLamp, ac::kHeaterLamp, ac::kTemperatureReadout}) EXPECT_FALSE(shown(aircond_, lamp));
}

// Power state 1 is the short break while a new source takes over, as opposed to the full loss in
// the test above. The pack button must survive it, or every change of source would release the
// crew's selections. The selector's day picture is no lamp and stays visible.
TEST_F(AirPanels, during_the_power_interruption_lamps_hide_but_the_pushbuttons_stay_in) {
    power_up();
    click(aircond_, kPackLeft.x, kPackLeft.y);
    ext_pwr = 1;  // a new source: a second without power
    tick();
    // The checks below mean something only during the break, so the test stops here if the tick
    // did not land in it.
    ASSERT_EQ(main_power_state, 1);
    EXPECT_EQ(pack_left_pos, 1);
    EXPECT_FALSE(shown(aircond_, ac::kPackLeftLamp));
    EXPECT_TRUE(shown(aircond_, ac::kCabinSelectorDay));
}

// Both light switches are on from the start, so power is the one thing that changes between the
// two halves.
TEST_F(AirPanels, lit_overlay_and_lit_twins_follow_their_light_switches_with_power) {
    light_overhead = 1;
    dome_light = 1;
    tick();
    EXPECT_FALSE(shown(aircond_, ac::kLitOverlay));
    EXPECT_TRUE(shown(aircond_, ac::kFlightDeckSelectorDay));
    power_up();
    EXPECT_TRUE(shown(aircond_, ac::kLitOverlay));
    // Of each day and lit pair exactly one may show. With both visible the pictures would overlap,
    // and with neither the control would vanish from the panel.
    for (auto [day, lit] : {std::pair{ac::kCabinSelectorDay, ac::kCabinSelectorLit},
                            std::pair{ac::kAutomaticCoverDay, ac::kAutomaticCoverLit},
                            std::pair{ac::kIndicationSelectorDay, ac::kIndicationSelectorLit}}) {
        EXPECT_FALSE(shown(aircond_, day));
        EXPECT_TRUE(shown(aircond_, lit));
    }
    EXPECT_TRUE(shown(cabin1_, cp1::kLitFace));
    EXPECT_TRUE(shown(cabin1_, cp1::kCabinRateLit));
    EXPECT_FALSE(shown(cabin1_, cp1::kCabinRateDay));
    EXPECT_TRUE(shown(cabin2_, cp2::kLandingAltitudeLit));
    EXPECT_TRUE(shown(cabin3_, cp3::kLeverLit));
}

// The difference needle shows the distance between aircraft and cabin without a sign: 25000 - 6000
// gives 19000, and an aircraft at 1000 ft gives 5000. An absurd altitude is held at 60000. The
// cabin rate is kept in feet a second and shown per minute, so 25 reads 25 * 60 = 1500. No tick
// runs, so the simulator cannot move the cabin values meanwhile.
TEST_F(AirPanels, the_cabin_needles_read_altitude_rate_per_minute_and_height_above_the_cabin) {
    cabin_altitude = 6000;
    cabin_rate = 25;
    struct Case {
        double aircraft;
        double difference;
    } const cases[] = {{25000, 19000}, {1000, 5000}, {1e9, 60000}};
    for (const Case& c : cases) {
        set(SimVar::kAltitudeFeet, c.aircraft);
        EXPECT_EQ(needle_value(cabin1_, cp1::kDifferenceDay), c.difference);
    }
    EXPECT_EQ(needle_value(cabin1_, cp1::kCabinAltitudeLit), 6000);
    EXPECT_EQ(needle_value(cabin1_, cp1::kCabinRateDay), 1500);  // the 1500 ft/min mark
    // The rate needle is damped to a degree a tick; the others turn faster.
    EXPECT_EQ(reinterpret_cast<host::Needle*>(child(cabin1_, cp1::kCabinRateDay))->max_degrees_per_tick, 1);
    EXPECT_GT(reinterpret_cast<host::Needle*>(child(cabin1_, cp1::kCabinAltitudeDay))->max_degrees_per_tick, 1);
}

// The rows next to an end check that the last step lands exactly on it, and the rows at an end
// check that a further click does nothing. The sound count at the bottom covers all five clicks.
TEST_F(AirPanels, the_landing_altitude_steps_by_50_between_minus_1000_and_14600) {
    constexpr Point kDown{0, 150}, kUp{40, 150};
    struct Case {
        Point knob;
        double from, to;
    } const cases[] = {{kDown, -950, -1000}, {kDown, -1000, -1000}, {kUp, 14550, 14600}, {kUp, 14600, 14600},
                       {kUp, 0, 50}};
    for (const Case& c : cases) {
        landing_altitude = c.from;
        click(cabin2_, c.knob.x, c.knob.y);
        EXPECT_EQ(landing_altitude, c.to) << "from " << c.from;
    }
    EXPECT_EQ(sounds_started(), 0u);  // the knobs are silent
}

// The left half of the knob, x 130, sends the down event and the right half, x 190, the up event.
// One click down and two up must give counts of 1 and 2, so each click sends one event.
TEST_F(AirPanels, the_barometric_knob_sends_the_altimeters_setting_events) {
    mark();
    click(cabin2_, 130, 150);
    click(cabin2_, 190, 150);
    click(cabin2_, 190, 150);
    EXPECT_EQ(sent(KeyEvent::kBaroDown), 1);
    EXPECT_EQ(sent(KeyEvent::kBaroUp), 2);
}

constexpr Point kManual{15, 25}, kLeverUp{45, 15}, kLeverDown{45, 35}, kRateDown{35, 60}, kRateUp{55, 60};

// The rate is the knob's value with a sign taken from the lever: plus at 0, nothing at 1, minus at
// 2. A knob at 25 with the lever at 2 gives -25, and a knob at 20 with the lever at 0 gives 20.
// The rows follow on from one another, so their order matters. The rate is already right after the
// click, without a tick.
TEST_F(AirPanels, the_manual_rate_follows_the_lever_side_and_the_knob) {
    struct Step {
        Point control;
        int clicks;
        double knob, lever, rate;
    } const steps[] = {
        {kRateUp, 30, 25, 1, 0},   // the knob stops at 25; the lever at neutral commands nothing
        {kLeverDown, 3, 25, 2, -25},  // descend side, stops at 2
        {kLeverUp, 1, 25, 1, 0},
        {kLeverUp, 2, 25, 0, 25},     // climb side
        {kRateDown, 5, 20, 0, 20},
        {kRateDown, 30, 0, 0, 0},
    };
    for (const Step& s : steps) {
        // Several rows click more often than the control has steps, such as 30 clicks on a knob
        // that ends at 25, to show that it stops instead of running on or wrapping.
        for (int i = 0; i < s.clicks; ++i) click(cabin3_, s.control.x, s.control.y);
        EXPECT_EQ(rate_uint_value, s.knob);
        EXPECT_EQ(press3_direction_control_status, s.lever);
        EXPECT_EQ(man_rate_control_value, s.rate);
    }
}

// The unpowered row matters most: the press does not bring manual mode on, yet it still zeroes the
// knob and the rate. The last row leaves the mode off, and the lamp checks after the loop start
// from there.
TEST_F(AirPanels, manual_mode_comes_on_only_with_power_and_either_way_zeroes_the_knob_and_rate) {
    struct Case {
        bool powered;
        double before, after;
    } const cases[] = {{false, 0, 0}, {true, 0, 1}, {true, 1, 0}};
    for (const Case& c : cases) {
        // Powers up once, before the first row that needs it. The next row finds state 2 and goes
        // on with the same supply.
        if (c.powered && main_power_state != 2) power_up();
        manual_control_status = c.before;
        rate_uint_value = 12;
        press3_direction_control_status = 0;
        man_rate_control_value = 12;
        click(cabin3_, kManual.x, kManual.y);
        EXPECT_EQ(manual_control_status, c.after);
        EXPECT_EQ(rate_uint_value, 0);
        EXPECT_EQ(man_rate_control_value, 0);
        EXPECT_EQ(press3_direction_control_status, 0);  // the lever keeps its side
    }
    tick();
    EXPECT_EQ(icon(cabin3_, cp3::kManualLamp), 0);
    click(cabin3_, kManual.x, kManual.y);
    EXPECT_EQ(icon(cabin3_, cp3::kManualLamp), 1);
    batt_switch = 0;
    tick();
    EXPECT_EQ(manual_control_status, 0);  // it drops with the power
    EXPECT_EQ(icon(cabin3_, cp3::kManualLamp), 0);
}

// Each key is held to its own range as install() reads it: 99 becomes 25, -4 becomes 0, -300
// becomes -25 and 99999 becomes 14600. The rate is not worked out again from knob and lever, for a
// knob at 25 with the lever on the climb side would give +25 and not -25.
TEST_F(AirPanels, a_hand_edited_file_cannot_put_knob_lever_rate_or_field_beyond_their_ends) {
    // The kill comes before the seeding because it writes the pressurisation keys itself and would
    // replace the seeded values.
    kill();
    seed_setting("CABIN PRESSURE", "rate_uint_value", "99");
    seed_setting("CABIN PRESSURE", "press3_direction_control_status", "-4");
    seed_setting("CABIN PRESSURE", "man_rate_control_value", "-300");
    seed_setting("CABIN PRESSURE", "landing_altitude", "99999");
    install();
    EXPECT_EQ(rate_uint_value, 25);
    EXPECT_EQ(press3_direction_control_status, 0);
    EXPECT_EQ(man_rate_control_value, -25);
    EXPECT_EQ(landing_altitude, 14600);
}

// Add a row here for each new key these panels keep. Every value is different from 0, so it cannot
// be confused with the cleared state.
TEST_F(AirPanels, every_air_conditioning_and_cabin_pressure_key_survives_a_reload) {
    struct Key {
        const char* name;
        double& variable;
        double value;
    } const keys[] = {
        {"aircond_cabin_temp_aut_cover_pos", aircond_cabin_temp_aut_cover_pos, 1},
        {"aircond_supply_switch_pos", aircond_supply_switch_pos, 2},
        {"flight_deck_temp_pos", flight_deck_temp_pos, 3},
        {"cabin_temp_pos", cabin_temp_pos, 11},
        {"pack_left_pos", pack_left_pos, 1},
        {"aircond_recirc_left_pos", aircond_recirc_left_pos, 1},
        {"aircond_recirc_right_pos", aircond_recirc_right_pos, 1},
        {"pack_right_pos", pack_right_pos, 1},
        {"bleed_left_pos", bleed_left_pos, 1},
        {"bleed_right_pos", bleed_right_pos, 1},
        {"aircond_economy_pos", aircond_economy_pos, 1},
        {"flight_deck_heater_pos", flight_deck_heater_pos, 1},
        {"cabin_temp_aut_pos", cabin_temp_aut_pos, 1},
        {"landing_altitude", landing_altitude, 4550},
        {"manual_control_status", manual_control_status, 1},
        {"man_rate_control_value", man_rate_control_value, -7},
        {"rate_uint_value", rate_uint_value, 7},
        {"press3_direction_control_status", press3_direction_control_status, 2},
    };
    for (const Key& k : keys) k.variable = k.value;
    kill();
    // Clearing the variables after the kill has written them leaves the settings file as the one
    // place the values can come back from. No tick runs before the final check: this cockpit has
    // no power, and a tick would release the pushbuttons.
    for (const Key& k : keys) k.variable = 0;
    install();
    for (const Key& k : keys) EXPECT_EQ(k.variable, k.value) << k.name;
}

}  // namespace
}  // namespace kestova::testing
