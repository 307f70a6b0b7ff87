// The exterior lights and cabin signs panel: the lights restored at install from the saved states,
// the states saved from the simulator at kill, the toggles, and the cabin chime.
#include <gtest/gtest.h>

#include <limits>

#include "overhead/external_lights.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::external_lights::Child;

// Puts a single gauge under test, so the install, the kill and the ticks reach no other gauge of
// the overhead panel. press takes gauge pixels, and the tests below pick a switch by the point it
// covers.
class ExternalLights : public OverheadPanel {
protected:
    ExternalLights() : OverheadPanel({&module::gauge_header_External_Lights_and_Cabin}) {}
    host::GaugeHeader& panel_ = module::gauge_header_External_Lights_and_Cabin;
    void press(int32_t x, int32_t y) { click(panel_, x, y); }
};

// Landing lights are off but saved on, and taxi lights are on but saved off, so each gets one
// toggle. The nav lights' saved 5 is held to 1 against a NaN that counts as 0, so they are toggled
// as well.
TEST_F(ExternalLights, the_install_toggles_each_light_whose_state_differs_from_the_saved_one) {
    set(SimVar::kLandingLights, 0);
    set(SimVar::kTaxiLights, 1);
    set(SimVar::kBeaconLights, 1);
    set(SimVar::kNavLights, std::numeric_limits<double>::quiet_NaN());  // counts as off
    // The mark goes just before the reload, so the counts below hold only what the reload sent.
    mark();
    reload({{"LIGHTS", "landing_lights_pos", "1"},
            {"LIGHTS", "taxi_lights_pos", "0"},
            {"LIGHTS", "beacon_lights_pos", "1"},
            {"LIGHTS", "nav_lights_pos", "5"}});  // held to on
    EXPECT_EQ(sent(KeyEvent::kLandingLightsToggle), 1);
    EXPECT_EQ(sent(KeyEvent::kTaxiLightsToggle), 1);
    EXPECT_EQ(sent(KeyEvent::kNavLightsToggle), 1);
    // The beacon is on and saved on. As the event is a toggle, sending it here would switch the
    // light off.
    EXPECT_EQ(sent(KeyEvent::kBeaconToggle), 0);
    EXPECT_EQ(sent(KeyEvent::kStrobesToggle), 0);
    EXPECT_EQ(sent(KeyEvent::kLogoLightsToggle), 0);
}

TEST_F(ExternalLights, the_kill_saves_the_states_the_simulator_reports) {
    set(SimVar::kStrobeLights, 1);
    set(SimVar::kLogoLights, std::numeric_limits<double>::infinity());
    seatbelt_pos = 1;
    kill();
    // The file is read after the kill, as the kill is what writes the positions. The infinite logo
    // light value has to come out as 0.
    std::string file = settings_text();
    EXPECT_NE(file.find("strobe_lights_pos=1"), std::string::npos) << file;
    EXPECT_NE(file.find("logo_lights_pos=0"), std::string::npos) << file;
    EXPECT_NE(file.find("seatbelt_pos=1"), std::string::npos) << file;
    install();
}

TEST_F(ExternalLights, a_light_switch_only_asks_for_a_toggle_and_shows_what_the_simulator_reports) {
    power_up();
    struct Case {
        int32_t x, y;
        KeyEvent toggle;
        const char* click;
    } cases[] = {{100, 30, KeyEvent::kLandingLightsToggle, "Switch_Flip"},
                 {186, 30, KeyEvent::kTaxiLightsToggle, "Switch_Flip"},
                 {228, 30, KeyEvent::kWingInspectionLightsToggle, "Switch_Push"},
                 {270, 30, KeyEvent::kLogoLightsToggle, "Switch_Flip"},
                 {312, 30, KeyEvent::kBeaconToggle, "Switch_Push"},
                 {354, 30, KeyEvent::kNavLightsToggle, "Switch_Flip"},
                 {400, 30, KeyEvent::kStrobesToggle, "Switch_Flip"}};
    for (const Case& c : cases) {
        mark();
        uint64_t clicks = starts(c.click);
        press(c.x, c.y);
        // The test sounds last 3 s and 60 ticks are about 3.3 s. Neighbouring switches share
        // Switch_Flip, so the next press must find it silent for its start to be counted.
        tick(60);  // let the click sound end
        EXPECT_EQ(sent(c.toggle), 1) << c.x;
        int toggles = 0;
        // The seven events all differ, so a sum of 1 shows that the press sent its own toggle and
        // none of the others.
        for (const Case& other : cases) toggles += sent(other.toggle);
        EXPECT_EQ(toggles, 1) << c.x;
        EXPECT_EQ(starts(c.click), clicks + 1) << c.x;
    }
    set(SimVar::kBeaconLights, 1);
    set(SimVar::kTaxiLights, 1);
    tick();  // the panel reads the simulator's reports once a tick, before the pictures
    EXPECT_EQ(icon(panel_, kBeaconLamp), 1);
    EXPECT_EQ(icon(panel_, kTaxiDay), 1);
    // The strobe switch was pressed above too, but the simulator never reported the strobes on, so
    // the picture stays at 0.
    EXPECT_EQ(icon(panel_, kStrobeDay), 0);
}

TEST_F(ExternalLights, every_touch_of_a_sign_switch_chimes_without_restarting_a_chime) {
    press(450, 30);  // seat belts
    EXPECT_EQ(seatbelt_pos, 1);
    EXPECT_EQ(starts("Sign"), 1u);
    press(450, 30);
    EXPECT_EQ(seatbelt_pos, 0);
    EXPECT_EQ(starts("Sign"), 1u);  // still sounding
    tick(60);
    // 2 is the upper end of this switch: the press leaves the position alone and still has to
    // chime.
    no_smoking_pos = 2;
    press(515, 30);  // up at the end
    EXPECT_EQ(no_smoking_pos, 2);
    EXPECT_EQ(starts("Sign"), 2u);
    tick(60);
    press(490, 30);
    EXPECT_EQ(no_smoking_pos, 1);
    EXPECT_EQ(starts("Sign"), 3u);
}

TEST_F(ExternalLights, the_storm_light_drops_out_and_the_lamps_go_dark_without_power) {
    power_up();
    press(35, 34);
    tick();
    EXPECT_TRUE(shown(panel_, kStormLamp));
    EXPECT_EQ(icon(panel_, kStormLamp), 1);
    power_off();
    EXPECT_EQ(storm_lights_pos, 0);
    // Without power the lamps are hidden altogether, while the taxi switch's day picture stays
    // visible.
    for (uint32_t lamp : {kStormLamp, kBeaconLamp, kWingInspectionLamp}) EXPECT_FALSE(shown(panel_, lamp));
    EXPECT_TRUE(shown(panel_, kTaxiDay));
}

}  // namespace
}  // namespace kestova::testing
