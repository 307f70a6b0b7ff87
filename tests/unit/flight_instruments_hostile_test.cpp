// Hostile simulator values on the flight instruments: every one of them powered, lit, with every
// source selected and every counter running, then every variable they read set to one hostile
// value at a time. Each picture the host would ask for must be a finite number, an icon's picture
// one it has, and a window's text printable and within the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

// Runs the instruments on hostile values and then walks their element trees, calling each value
// function directly as a drawing host would. System_Simulator is installed and ticked with them,
// but the test leaves it out of the walk.
class HostileFlightValues : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Airspeed,
                &module::gauge_header_Altimeter,         &module::gauge_header_RMI,
                &module::gauge_header_RMI_Selector,      &module::gauge_header_DME,
                &module::gauge_header_Timer,             &module::gauge_header_VSI,
                &module::gauge_header_Brake_Pressure_Alternate, &module::gauge_header_Brake_Pressure_Normal,
                &module::gauge_header_Standby_Horizon,   &module::gauge_header_Slip,
                &module::gauge_header_Gear,              &module::gauge_header_Flaps,
                &module::gauge_header_GPWS,              &module::gauge_header_GPWS_Light};
    }
    // The Electric gauge is not in panel(), so power_up() and its click cannot be used and the
    // battery switch is set directly. 25 ticks are about 1.4 s, a little more than the 22 that
    // power_up() waits. The sources are selected after that, and the last tick lets the gauges
    // take them up before the test begins.
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        batt_switch = 1;
        light_main_panel = 1;
        tick(25);
        rmi_vor_select = 3;
        rmi_adf_select = 3;
        nav1_on = nav2_on = adf_receiver_on = 1;
        tts_mode_pos = 1;
        click(module::gauge_header_Timer, 5, 5);  // the chronometer runs
        tick();
    }

    // Every element of a gauge's tree that the host asks for a value, with what it gives.
    void check_tree(host::ElementHeader* e, const std::string& where) {
        // Visits the element before its children, to any depth. A gauge without a root element and
        // an element without a child list both end the descent, and a child list ends at its null
        // entry.
        if (!e) return;
        check(e, where);
        if (e->children)
            for (host::ElementList c = e->children; *c; ++c) check_tree(*c, where);
    }
    void finite(double v, const std::string& where, const char* what) {
        // Counted before the check, so a failing picture still counts as one that was asked for.
        ++asked_;
        EXPECT_TRUE(std::isfinite(v)) << where << ": " << what << " gives " << v;
    }
    // The kind decides which structure the header is cast to. Elements with no value function are
    // skipped without being counted, so asked_ holds real questions only.
    void check(host::ElementHeader* e, const std::string& where) {
        switch (e->kind) {
            case host::ElementKind::Needle: {
                auto* n = reinterpret_cast<host::Needle*>(e);
                if (n->value) finite(n->value(e), where, "a needle");
                break;
            }
            case host::ElementKind::Icon: {
                auto* i = reinterpret_cast<host::Icon*>(e);
                if (!i->value) break;
                double v = i->value(e);
                ++asked_;
                // The raw value is compared, without the clamping that icon() applies, so a wrong
                // one cannot hide. An icon of 3 pictures accepts 0 to 2. NaN fails both
                // comparisons and is caught here without a check of its own.
                EXPECT_TRUE(v >= 0 && v <= i->icon_count - 1) << where << ": an icon of " << i->icon_count
                                                               << " pictures asks for " << v;
                break;
            }
            case host::ElementKind::String: {
                auto* s = reinterpret_cast<host::String*>(e);
                if (!s->value || !s->text) break;
                // This call also writes the window's text, so it has to come before the text is
                // measured.
                finite(s->value(e), where, "a window");
                // The limit is the size of the whole buffer, one more than max_length. With a
                // max_length of 5, five characters and a null give 5 and pass, while six bytes
                // without a null give 6 and fail the next check.
                size_t n = strnlen(s->text, s->max_length + 1);
                EXPECT_LE(n, s->max_length) << where;
                // Printable means codes 32 to 126. A byte of 128 or more fails whether char is
                // signed or not: it is either negative, so below the space, or above 126.
                for (size_t k = 0; k < n; ++k)
                    EXPECT_TRUE(s->text[k] >= ' ' && s->text[k] < 127) << where << ": \"" << s->text << "\"";
                break;
            }
            case host::ElementKind::Slider: {
                auto* s = reinterpret_cast<host::Slider*>(e);
                if (s->value_x) finite(s->value_x(e), where, "a slider across");
                if (s->value_y) finite(s->value_y(e), where, "a slider along");
                break;
            }
            case host::ElementKind::MovingImage: {
                auto* m = reinterpret_cast<host::MovingImage*>(e);
                if (m->value_x) finite(m->value_x(e), where, "a moving image across");
                if (m->value_y) finite(m->value_y(e), where, "a moving image along");
                break;
            }
            // A sprite can ask for up to three numbers, two for its place and one for its turn,
            // and each counts separately.
            case host::ElementKind::Sprite: {
                auto* s = reinterpret_cast<host::Sprite*>(e);
                if (s->value_x) finite(s->value_x(e), where, "a sprite across");
                if (s->value_y) finite(s->value_y(e), where, "a sprite along");
                if (s->value_rotation) finite(s->value_rotation(e), where, "a sprite's turn");
                break;
            }
            // Has no value function, so there is nothing to ask.
            case host::ElementKind::StaticImage: break;
        }
    }
    // The test compares this with 60 for each of the 7 hostile values, 420 in all. Without that
    // floor, a walk that found no elements or no value functions would pass with nothing checked.
    int asked_ = 0;  // pictures asked for
};

TEST_F(HostileFlightValues, every_picture_stays_finite_and_every_window_readable) {
    const SimVar read[] = {
        SimVar::kIndicatedAirspeed, SimVar::kMaximumSpeed,      SimVar::kAltitudeFeet,      SimVar::kAltitudeMetres,
        SimVar::kGroundElevation,   SimVar::kBaroHpa,           SimVar::kBaroInHg,          SimVar::kVerticalSpeed,
        SimVar::kPitchAttitude,     SimVar::kBankAttitude,      SimVar::kSlipBall,          SimVar::kHeading,
        SimVar::kVor1Radial,        SimVar::kNav1StationFlags,  SimVar::kVor2RelativeBearing, SimVar::kAdfRelativeBearing,
        SimVar::kDmeSelector,       SimVar::kNav1DmeDistance,   SimVar::kNav1DmeSpeed,      SimVar::kNav2DmeDistance,
        SimVar::kNav2DmeSpeed,      SimVar::kFlapPosition,      SimVar::kGearHandle,        SimVar::kGearNose,
        SimVar::kGearLeft,          SimVar::kGearRight,         SimVar::kNav1GlideSlopeValid, SimVar::kNav1GlideSlopeDeviation,
        SimVar::kOnGround,          SimVar::kClockHour,         SimVar::kClockMinute,       SimVar::kClockSecond,
        SimVar::kClockHourOffset,   SimVar::kDayOfYear,         SimVar::kYear,
    };
    // The two values of 1e308 are finite, but doubling them overflows to infinity, so they test
    // the arithmetic and not just the input check. 4294967296 is 2 to the power 32, one more than
    // an unsigned 32-bit integer holds, and -300 is an ordinary number with an unexpected sign.
    const double hostile[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e308, -1e308, -300, 4294967296.0};
    for (double value : hostile) {
        // All the listed variables take the same value together. Nothing is restored between
        // rounds, as the next value overwrites every one of them, but counters and other module
        // state carry over from round to round.
        for (SimVar v : read) set(v, value);
        // The values only reach the module's own state when the gauges update, so the ticks have
        // to come before the walk.
        tick(2);
        // The date's window alternates with the year each second: see both.
        click(module::gauge_header_Timer, 110, 20);
        tick();
        for (host::GaugeHeader* g : panel()) {
            if (g == &module::gauge_header_System_Simulator) continue;
            // The gauge's name and the value go into every failure message, which otherwise would
            // not tell which of the rounds failed.
            check_tree(module::root_of(g), std::string(g->name) + " at " + std::to_string(value));
        }
        click(module::gauge_header_Timer, 110, 20);
    }
    // Some sixty pictures across the fifteen instruments at each value: the walk reached them all.
    EXPECT_GE(asked_, 60 * static_cast<int>(std::size(hostile)));
}

}  // namespace
}  // namespace kestova::testing
