// The airspeed indicator: its pointers' limits, the speed bugs' knobs and their persistence, and
// the lit artwork.
#include <gtest/gtest.h>

#include "instruments/airspeed.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/element_values.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace instruments::airspeed;

// Has the simulator but no electric panel, so the tests switch the battery through batt_switch
// directly.
class Airspeed : public FakeCockpit {
protected:
    host::GaugeHeader& gauge_ = module::gauge_header_Airspeed;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Airspeed};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    double needle(Child c) { return needle_value(child(gauge_, c)); }
};

// Values are held to the dial's ends, 20 and 300: 19.9 and -1 both show 20, and 420 shows 300. The
// maximum speed comes in units of 1/128 knot and its pointer keeps that unit, so 145 knots is sent
// as 18560 and shown as 18560.
TEST_F(Airspeed, pointers_rest_on_the_end_marks_beyond_the_dial) {
    struct Case {
        double knots, shown;
    } cases[] = {{0, 20}, {19.9, 20}, {20, 20}, {145, 145}, {300, 300}, {420, 300}, {-1, 20}};
    for (const Case& c : cases) {
        set(SimVar::kIndicatedAirspeed, c.knots);
        set(SimVar::kMaximumSpeed, c.knots * 128);
        EXPECT_EQ(needle(kAirspeedPointer), c.shown) << c.knots;
        EXPECT_EQ(needle(kLitAirspeedPointer), c.shown) << c.knots;
        EXPECT_EQ(needle(kMaximumSpeedPointer), c.shown * 128) << c.knots;
    }
}

// A pointer's value is the bug plus 270. The sum is not wrapped at 360: a bug at 96 gives 366.
TEST_F(Airspeed, first_flight_bugs_start_at_their_defaults_and_point_from_twelve_oclock) {
    EXPECT_EQ(bug_1, 212);
    EXPECT_EQ(bug_2, 184);
    EXPECT_EQ(bug_3, 96);
    bug_1 = 0;
    EXPECT_EQ(needle(kBug1), 270) << "the host's 270 is twelve o'clock";
    EXPECT_EQ(needle(kBug3), 96 + 270);
}

// Each bug has two click areas, one for each direction. From 100 a click gives 101 or 99, and from
// the end of travel in that direction it changes nothing.
TEST_F(Airspeed, each_knob_steps_its_bug_a_degree_and_stops_at_the_ends_of_travel) {
    struct Knob {
        int32_t x, y;
        double* bug;
        double step;
    } knobs[] = {{50, 50, &bug_1, +1},   {120, 80, &bug_1, -1}, {150, 145, &bug_2, +1},
                 {150, 165, &bug_2, -1}, {150, 5, &bug_3, +1},  {150, 25, &bug_3, -1}};
    for (const Knob& k : knobs) {
        SCOPED_TRACE(::testing::Message() << "knob at " << k.x << "," << k.y);
        *k.bug = 100;
        click(gauge_, k.x, k.y);
        EXPECT_EQ(*k.bug, 100 + k.step);
        double end = k.step > 0 ? kBugHighest : kBugLowest;
        *k.bug = end;
        click(gauge_, k.x, k.y);
        EXPECT_EQ(*k.bug, end) << "no step past the end";
    }
}

// The file holds whole degrees with the fraction cut off, so 300.7 comes back as 300. The zero
// shows that a stored 0 is kept and not replaced by the default of 96.
TEST_F(Airspeed, the_bugs_are_kept_across_a_reload_as_whole_degrees) {
    bug_1 = 17;
    bug_2 = 300.7;
    bug_3 = 0;
    reinstall();
    EXPECT_EQ(bug_1, 17);
    EXPECT_EQ(bug_2, 300);
    EXPECT_EQ(bug_3, 0);
    EXPECT_NE(settings_text().find("bug_2=300"), std::string::npos) << settings_text();
}

// The lit artwork needs both battery and lights, so each is missing once before the row that has
// both. The day face is the gauge's root and hides while the lit face shows. Each pointer swaps
// with its lit twin, but the bugs have none and must stay visible in every row.
TEST_F(Airspeed, the_lit_face_and_pointers_show_only_with_the_panel_lights_and_power) {
    struct Case {
        bool battery;
        double lights;
        bool lit;
    } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        batt_switch = c.battery ? 1 : 0;
        // 25 ticks are more than the one second of interruption after the battery comes on, so the
        // power is steady before the lights are judged.
        tick(25);
        light_main_panel = c.lights;
        tick();
        SCOPED_TRACE(::testing::Message() << "battery " << c.battery << ", lights " << c.lights);
        EXPECT_EQ(module::is_hidden(module::root_of(&gauge_)), c.lit);
        EXPECT_EQ(shown(gauge_, kLitFace), c.lit);
        EXPECT_EQ(shown(gauge_, kLitAirspeedPointer), c.lit);
        EXPECT_EQ(shown(gauge_, kAirspeedPointer), !c.lit);
        EXPECT_EQ(shown(gauge_, kLitMaximumSpeedPointer), c.lit);
        EXPECT_EQ(shown(gauge_, kMaximumSpeedPointer), !c.lit);
        EXPECT_TRUE(shown(gauge_, kBug1) && shown(gauge_, kBug2) && shown(gauge_, kBug3));
    }
}

}  // namespace
}  // namespace kestova::testing
