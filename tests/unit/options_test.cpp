// The Options card: check-box toggle rule, persistence, and the sound switch silencing loops.
#include <gtest/gtest.h>

#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

constexpr int32_t kBoxX = 295;
// The boxes share one column, 28 apart down the card, so a test picks its option by y alone.
constexpr int32_t kNoDelaysY = 100, kNoSpacebarY = 128, kPopupCapY = 156, kSoundY = 184;

class Options : public FakeCockpit {
protected:
    host::GaugeHeader& card_ = module::gauge_header_Options;
};

TEST_F(Options, first_start_without_a_settings_file_has_only_sound_on) {
    install();
    EXPECT_EQ(option_sound, 1);
    EXPECT_EQ(no_delays_status, 0);
    EXPECT_EQ(no_spacebar_status, 0);
    EXPECT_EQ(popup_cap_status, 0);
    EXPECT_EQ(icon(card_, 3), 1);
    EXPECT_EQ(icon(card_, 0), 0);
}

TEST_F(Options, exactly_one_becomes_zero_and_anything_else_one) {
    install();
    struct Case {
        double before, after;
    };
    // The value is overwritten before each click, so the cases don't lean on one another. The 2 is
    // the telling one: a plain zero or non-zero flip would turn it into 0, while the rule here
    // gives 1.
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{2, 1}, Case{0.5, 1}, Case{-1, 1}}) {
        popup_cap_status = c.before;
        click(card_, kBoxX, kPopupCapY);
        EXPECT_EQ(popup_cap_status, c.after) << "from " << c.before;
    }
}

TEST_F(Options, a_stored_value_other_than_one_takes_one_click_to_become_one) {
    seed_setting("OPTIONS", "no_delays_status", "7");
    install();
    // Loading keeps the 7 as it was stored; it is the click that brings it to 1.
    EXPECT_EQ(no_delays_status, 7);
    click(card_, kBoxX, kNoDelaysY);
    EXPECT_EQ(no_delays_status, 1);
    click(card_, kBoxX, kNoSpacebarY);
    kill();
    // The text is read after kill(), once the flight has ended. It must also hold option_sound,
    // which this test neither seeded nor clicked.
    const std::string file = settings_text();
    EXPECT_NE(file.find("no_delays_status=1"), std::string::npos);
    EXPECT_NE(file.find("no_spacebar_status=1"), std::string::npos);
    EXPECT_NE(file.find("option_sound=1"), std::string::npos);
}

TEST_F(Options, sound_off_silences_the_running_loops_at_once_and_on_starts_nothing) {
    install();
    batt_switch = 1;
    apu_running = 1;
    tick(120);
    // Asserted rather than expected: if the loops had never started, the silence checked below
    // would prove nothing.
    ASSERT_TRUE(playing("System_1"));
    ASSERT_TRUE(playing("APU_1"));
    click(card_, kBoxX, kSoundY);
    EXPECT_EQ(option_sound, 0);
    EXPECT_FALSE(playing("System_1"));
    EXPECT_FALSE(playing("APU_1"));
    click(card_, kBoxX, kSoundY);
    EXPECT_EQ(option_sound, 1);
    tick(30);
    EXPECT_FALSE(playing("System_1"));  // back only when the hum is next started
    EXPECT_FALSE(playing("APU_1"));
}

}  // namespace
}  // namespace kestova::testing
