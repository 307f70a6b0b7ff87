// The altimeter: drums, pointer and barometric windows, below zero and at hostile values, the
// setting knob and the lit artwork.
#include <gtest/gtest.h>

#include <limits>

#include "instruments/altimeter.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/element_values.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace instruments::altimeter;

// The digit a drum shows at a position: the strip reads 0 9 8 ... 1 0 from the top, a digit per
// 100; halfway between two digits reads as the half.
double digit_shown(double position) {
    double cells = position / 100.0;  // 0 at the top
    double d = 10.0 - cells;
    return d >= 10 ? d - 10 : d;
}

TEST(AltimeterDrums, read_the_altitude_and_roll_over_the_last_hundred_feet_before_a_digit) {
    struct Case {
        double feet;
        double ten_thousands, thousands, hundreds;  // digits shown, in tenths where rolling
    } cases[] = {
        {0, 0, 0, 0},
        {500, 0, 0, 5},
        {12950, 1, 2.5, 9.5},   // the thousands drum halfway from 2 to 3
        {9950, 0.5, 9.5, 9.5},  // both upper drums rolling
        {9900, 0, 9, 9},        // rolling starts past 900 (and 9900)
        {25000, 2, 5, 0},
        {-300, 0, 0, 0},        // below zero the drums stand at zero
    };
    for (const Case& c : cases) {
        Drums d = drums_for(c.feet);
        SCOPED_TRACE(c.feet);
        EXPECT_NEAR(digit_shown(d.ten_thousands), c.ten_thousands, 0.011);
        EXPECT_NEAR(digit_shown(d.thousands), c.thousands, 0.011);
        EXPECT_NEAR(digit_shown(d.hundreds), c.hundreds, 0.011);
    }
}

TEST(AltimeterDrums, hostile_altitudes_keep_every_drum_on_its_strip) {
    for (double feet : {1e9, -1e9, 99999.0, 123456.0, std::numeric_limits<double>::quiet_NaN()}) {
        Drums d = drums_for(feet);
        for (double p : {d.ten_thousands, d.thousands, d.hundreds}) {
            EXPECT_GE(p, 0) << feet;
            EXPECT_LE(p, 999) << feet;
        }
    }
}

TEST(AltimeterPointer, turns_once_per_thousand_feet_from_twelve_oclock) {
    // The host's needle degrees: 270 is twelve o'clock, 0 three o'clock.
    struct Case {
        double feet, angle;
    } cases[] = {{0, 270}, {250, 0}, {500, 90}, {1000, 270}, {-250, 180}, {-300, 162}, {12750, 180}};
    for (const Case& c : cases) EXPECT_NEAR(pointer_angle(c.feet), c.angle, 1e-9) << c.feet;
    double huge = pointer_angle(1e9);
    EXPECT_TRUE(huge >= 0 && huge < 360);
}

class Altimeter : public FakeCockpit {
protected:
    host::GaugeHeader& gauge_ = module::gauge_header_Altimeter;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Altimeter};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    host::ElementHeader* under(UnderInchWindow p) { return child(gauge_, kInchWindow)->children[p]; }
};

TEST_F(Altimeter, the_windows_show_the_setting_in_inches_and_hectopascals) {
    struct Case {
        double hpa, inches;
        const char* hpa_text;
        const char* inch_text;
    } cases[] = {{1013.25, 29.92, "1013", "29.92"}, {998.6, 29.49, " 998", "29.49"}, {1e9, 1e9, "9999", "99.99"}, {-5, -5, "   0", "0.00"}};
    for (const Case& c : cases) {
        set(SimVar::kBaroHpa, c.hpa);
        set(SimVar::kBaroInHg, c.inches);
        tick();
        EXPECT_EQ(text(gauge_, kHectopascalWindow), c.hpa_text);
        EXPECT_EQ(text(gauge_, kInchWindow), c.inch_text);
    }
}

TEST_F(Altimeter, the_elements_read_the_simulator_altitude) {
    set(SimVar::kAltitudeFeet, 12950);
    tick();
    EXPECT_EQ(moving_y(under(kThousandsDrum)), drums_for(12950).thousands);
    EXPECT_EQ(moving_y(under(kLitHundredsDrum)), drums_for(12950).hundreds);
    EXPECT_EQ(needle_value(under(kPointer)), pointer_angle(12950));
}

TEST_F(Altimeter, the_knob_sends_the_setting_down_on_the_left_and_up_on_the_right) {
    mark();
    click(gauge_, 10, 160);
    EXPECT_EQ(sent(KeyEvent::kBaroDown), 1);
    click(gauge_, 30, 160);
    EXPECT_EQ(sent(KeyEvent::kBaroUp), 1);
    EXPECT_TRUE(sent(KeyEvent::kBaroUp, 0));
}

TEST_F(Altimeter, lit_drums_and_pointer_with_the_panel_lights_and_power_and_the_windows_always) {
    for (bool lit : {false, true}) {
        batt_switch = lit ? 1 : 0;
        tick(25);
        light_main_panel = 1;
        tick();
        EXPECT_EQ(shown(gauge_, kLitFace), lit);
        EXPECT_EQ(module::is_hidden(under(kLitTenThousandsDrum)), !lit);
        EXPECT_EQ(module::is_hidden(under(kTenThousandsDrum)), lit);
        EXPECT_EQ(module::is_hidden(under(kLitPointer)), !lit);
        EXPECT_EQ(module::is_hidden(under(kHundredsDrum)), lit);
        EXPECT_TRUE(shown(gauge_, kInchWindow) && shown(gauge_, kHectopascalWindow));
    }
}

}  // namespace
}  // namespace kestova::testing
