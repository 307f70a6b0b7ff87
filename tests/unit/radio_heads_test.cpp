// The radio heads: COM, ADF and transponder digits, transfers, knobs and what they keep in the
// settings file, with the systems simulator beside them as in the cockpit.
#include <gtest/gtest.h>

#include <vector>

#include "pedestal/radio_head.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace pedestal::radio;

// A COM word holds four decimal digits, one per hex digit, without the leading 1: 0x2250 is
// 122.50. Megahertz run from 18 to 36 and wrap, keeping the decimals. The step from 0x2945 must
// give 0x3045, where plain hex addition would give 0x2A45. A decimal going from 9 to 0 carries
// nothing, so 0x2295 becomes 0x2205.
TEST(RadioDigits, com_megahertz_carry_and_wrap_and_decimals_step_alone) {
    struct Case {
        uint32_t (*step)(uint32_t);
        uint32_t from, to;
    };
    // The second argument picks the digit, 1 for the first decimal and 0 for the last. Wrapping
    // the call gives it the one-argument shape of the table's function pointer.
    auto first_decimal = [](uint32_t w) { return com_decimal_up(w, 1); };
    auto second_decimal = [](uint32_t w) { return com_decimal_up(w, 0); };
    const Case cases[] = {
        {com_mhz_up, 0x3695, 0x1895},   {com_mhz_down, 0x1800, 0x3600}, {com_mhz_up, 0x2945, 0x3045},
        {com_mhz_down, 0x3000, 0x2900}, {first_decimal, 0x2295, 0x2205}, {second_decimal, 0x2299, 0x2290},
    };
    for (const Case& c : cases) EXPECT_EQ(c.step(c.from), c.to) << std::hex << c.from;
}

// Letters are brought down to 9 digit by digit and the megahertz are then held between 18 and 36:
// 0x1A00 becomes 0x1900, and 0x9999 becomes 0x3699 with its decimals untouched.
TEST(RadioDigits, a_com_word_off_the_band_or_with_letters_is_held_inside_it) {
    const uint32_t cases[][2] = {{0x2250, 0x2250}, {0x1A00, 0x1900}, {0x0500, 0x1800}, {0x9999, 0x3699}, {0x22AF, 0x2299}};
    for (const auto& c : cases) EXPECT_EQ(held_com_word(c[0]), c[1]) << std::hex << c[0];
}

// Unlike a fixture that installs in SetUp, this one leaves install() to the tests, because many of
// them seed the settings file first and the gauges read it as they install.
class RadioHeads : public FakeCockpit {
protected:
    host::GaugeHeader& com1_ = module::gauge_header_COM1;
    host::GaugeHeader& com2_ = module::gauge_header_COM2;
    host::GaugeHeader& adf1_ = module::gauge_header_ADF1;
    host::GaugeHeader& adf2_ = module::gauge_header_ADF2;
    host::GaugeHeader& tpr1_ = module::gauge_header_Transponder1;
    host::GaugeHeader& tpr2_ = module::gauge_header_Transponder2;

    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &com1_, &com2_,
                &adf1_, &adf2_, &tpr1_, &tpr2_};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        set(SimVar::kComActiveFrequency, 0x2250);
        set(SimVar::kAdfFrequency, 0x0350);
        set(SimVar::kTransponderCode, 0x1200);
    }
    void power_up() {
        click(module::gauge_header_Electric, 80, 160);
        tick(22);
        // A failed ASSERT in a helper ends the helper alone; the calling test goes on without
        // power.
        ASSERT_EQ(main_power_state, 2);
    }
};

// COM1 rectangles.
constexpr int32_t kMhzDown[] = {25, 30}, kMhzUp[] = {40, 30}, kTransfer[] = {10, 45}, kKnobDown[] = {10, 70},
                  kKnobUp[] = {30, 70};

TEST_F(RadioHeads, com_transfer_twice_brings_back_the_first_standby) {
    install();
    ASSERT_EQ(com1_standby_frequency, 0x1800u);
    mark();
    // The transfer sends the old standby 0x1800 to the radio and keeps the active 0x2250 as the
    // new standby. The active frequency belongs to the simulator, so the test has to set it by
    // hand before the second transfer.
    click(com1_, kTransfer[0], kTransfer[1]);
    EXPECT_EQ(com1_standby_frequency, 0x2250u);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kComFrequencySet, 0x1800}}));
    set(SimVar::kComActiveFrequency, 0x1800);  // the radio took it
    mark();
    click(com1_, kTransfer[0], kTransfer[1]);
    EXPECT_EQ(com1_standby_frequency, 0x1800u);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kComFrequencySet, 0x2250}}));
}

TEST_F(RadioHeads, com_lines_show_with_power_and_the_knob_on) {
    install();
    power_up();
    // Power alone is not enough: the knob is still at its off position.
    EXPECT_FALSE(shown(com1_, kActiveLine));
    click(com1_, kKnobUp[0], kKnobUp[1]);
    // One step down from the default 118 wraps to 136, which the standby line below shows as
    // "136.00".
    click(com1_, kMhzDown[0], kMhzDown[1]);
    tick();
    EXPECT_TRUE(shown(com1_, kActiveLine));
    EXPECT_EQ(text(com1_, kActiveLine), "122.50");
    EXPECT_EQ(text(com1_, kStandbyLine), "136.00");
    EXPECT_FALSE(shown(com2_, kStandbyLine));  // its own knob is still off
}

// The noise belongs to position 2. The third click on COM1 leaves the knob there and the start
// count at 1, and turning COM1 down stops its own noise while COM2's goes on.
TEST_F(RadioHeads, each_com_head_runs_its_own_noise_at_the_last_knob_position) {
    install();
    click(com1_, kKnobUp[0], kKnobUp[1]);
    EXPECT_FALSE(playing("Radio_Noise"));
    click(com1_, kKnobUp[0], kKnobUp[1]);
    click(com1_, kKnobUp[0], kKnobUp[1]);  // held at the stop: not restarted
    EXPECT_EQ(com1_knob_pos, 2);
    EXPECT_EQ(starts("Radio_Noise"), 1u);
    click(com2_, kKnobUp[0], kKnobUp[1]);
    click(com2_, kKnobUp[0], kKnobUp[1]);
    EXPECT_EQ(starts("Radio_Noise#2"), 1u);
    click(com1_, kKnobDown[0], kKnobDown[1]);
    EXPECT_FALSE(playing("Radio_Noise"));
    EXPECT_TRUE(playing("Radio_Noise#2"));
}

TEST_F(RadioHeads, a_hand_edited_com_file_is_held_to_the_band_and_kept_across_a_reload) {
    // The file holds the word as a decimal number. Every A is brought to 9 and the megahertz 99 to
    // 36, giving 0x3699.
    seed_setting("COM", "com1_standby_frequency", "43690");  // 0xAAAA
    seed_setting("COM", "com1_knob_pos", "9");
    install();
    EXPECT_EQ(com1_standby_frequency, 0x3699u);
    EXPECT_EQ(com1_knob_pos, 2);
    // Steps 36 up to 18, so the value found after the reload differs from both the seeded and the
    // held one.
    click(com1_, kMhzUp[0], kMhzUp[1]);
    reinstall();
    EXPECT_EQ(com1_standby_frequency, 0x1899u);
}

// ADF1 rectangles.
constexpr int32_t kHundredsUp[] = {33, 20}, kHundredsDown[] = {33, 35}, kTenths[] = {70, 40}, kAdfTransfer[] = {10, 45};

// The first digit runs from 2 to 9 and wraps either way. The last one knows two values, 0 and 5,
// so two clicks bring it back.
TEST_F(RadioHeads, adf_digits_wrap_in_their_ranges) {
    seed_setting("ADF", "adf1_stby_freq", "9995");
    install();
    click(adf1_, kHundredsUp[0], kHundredsUp[1]);
    EXPECT_EQ(adf1_stby_freq_1, 2);
    click(adf1_, kHundredsDown[0], kHundredsDown[1]);
    EXPECT_EQ(adf1_stby_freq_1, 9);
    click(adf1_, kTenths[0], kTenths[1]);
    EXPECT_EQ(adf1_stby_freq_4, 0);
    click(adf1_, kTenths[0], kTenths[1]);
    EXPECT_EQ(adf1_stby_freq_4, 5);
}

TEST_F(RadioHeads, adf_transfer_sets_the_frequency_then_steps_the_tenths_and_takes_the_old_one) {
    seed_setting("ADF", "adf2_stby_freq", "2745");
    install();
    mark();
    click(adf2_, kAdfTransfer[0], kAdfTransfer[1]);
    // The set word has room for 274, and the remaining 5 tenths follow as five single steps. They
    // come after the set and its follow-up event, and the comparison fixes that order. The standby
    // then takes the simulator's 0x0350 as the digits 3, 5, 0 with 0 tenths.
    std::vector<SentKey> expected = {{KeyEvent::kAdfFrequencySet, 0x0274}, {KeyEvent::kAdfAfterSet, 0}};
    for (int i = 0; i < 5; ++i) expected.push_back({KeyEvent::kAdfTenthsUp, 0});
    EXPECT_EQ(events(), expected);
    EXPECT_EQ((std::vector<int32_t>{adf2_stby_freq_1, adf2_stby_freq_2, adf2_stby_freq_3, adf2_stby_freq_4}),
              (std::vector<int32_t>{3, 5, 0, 0}));
}

TEST_F(RadioHeads, adf_lower_line_by_knob_position) {
    install();
    power_up();
    for (int i = 0; i < 3; ++i) click(adf1_, kKnobUp[0], kKnobUp[1]);
    ASSERT_EQ(adf1_knob_pos, 3);
    tick();
    // No signal has been set yet, so the line shows dashes in place of a bearing.
    EXPECT_EQ(text(adf1_, kStandbyLine), "  ---\xBA");
    struct Case {
        double relative, heading;
        const char* text;
    };
    // The line shows relative bearing plus heading, brought into 1 to 360: 100 + 260 stays 360 and
    // not 0, 101 + 260 = 361 becomes 1, and -30 + 20 = -10 becomes 350.
    const Case cases[] = {{100, 260, "  360\xBA"}, {101, 260, "  001\xBA"}, {-30, 20, "  350\xBA"}};
    set(SimVar::kAdfSignal, 3500);
    for (const Case& c : cases) {
        set(SimVar::kAdfRelativeBearing, c.relative);
        set(SimVar::kHeadingRadio, c.heading);
        EXPECT_EQ(text(adf1_, kStandbyLine), c.text) << c.relative << " + " << c.heading;
    }
    // Two clicks further the same line shows the signal as a number. An enormous signal reads 17,
    // so the figure still fits its place.
    click(adf1_, kKnobUp[0], kKnobUp[1]);
    click(adf1_, kKnobUp[0], kKnobUp[1]);
    EXPECT_EQ(text(adf1_, kStandbyLine), "  L 13");
    set(SimVar::kAdfSignal, 1e9);
    EXPECT_EQ(text(adf1_, kStandbyLine), "  L 17");
}

// The two heads are not equal here: ADF1 leaving position 2 keeps the receiver on, ADF2 leaving it
// switches the receiver off although ADF1 is back at 2.
TEST_F(RadioHeads, the_second_adf_head_switches_the_receiver_off_whatever_the_first_shows) {
    install();
    for (int i = 0; i < 2; ++i) click(adf1_, kKnobUp[0], kKnobUp[1]);
    for (int i = 0; i < 2; ++i) click(adf2_, kKnobUp[0], kKnobUp[1]);
    EXPECT_EQ(adf_receiver_on, 1);
    click(adf1_, kKnobDown[0], kKnobDown[1]);
    EXPECT_EQ(adf_receiver_on, 1);  // ADF2 still at ANT
    click(adf1_, kKnobUp[0], kKnobUp[1]);
    click(adf2_, kKnobDown[0], kKnobDown[1]);
    EXPECT_EQ(adf_receiver_on, 0);
}

TEST_F(RadioHeads, a_hand_edited_adf_frequency_is_held_to_the_heads_digits) {
    // Each character is judged alone: 1 is below the lowest first digit and becomes 2, the letter
    // becomes 0, 9 stays, and 7 is neither 0 nor 5 and becomes 0.
    seed_setting("ADF", "adf1_stby_freq", "1a97");
    install();
    EXPECT_EQ((std::vector<int32_t>{adf1_stby_freq_1, adf1_stby_freq_2, adf1_stby_freq_3, adf1_stby_freq_4}),
              (std::vector<int32_t>{2, 0, 9, 0}));
}

// Transponder rectangles.
constexpr int32_t kDigit1[] = {40, 10}, kDigit4[] = {68, 10}, kMakeActive[] = {10, 45};

TEST_F(RadioHeads, the_head_that_is_not_active_steps_its_own_octal_digits) {
    seed_setting("TPR", "tpr2_nonactive_freq", "7777");
    install();
    mark();
    // Transponder digits are octal, so 7 steps to 0. The inactive head changes its own digit and
    // sends no event.
    click(tpr2_, kDigit1[0], kDigit1[1]);
    EXPECT_EQ(tpr2_nonactive_freq_1, 0);
    EXPECT_TRUE(events().empty());
    click(tpr1_, kDigit4[0], kDigit4[1]);  // the active head asks the simulator
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kTransponderDigit4Up, 0}}));
    EXPECT_EQ(tpr1_nonactive_freq_1, 1);  // the simulator's 1200
}

TEST_F(RadioHeads, vfr_puts_its_code_in_and_brings_the_previous_one_back) {
    install();
    // Four clicks stop one short of VFR, so the fifth, after the mark, is the one under test.
    for (int i = 0; i < 4; ++i) click(tpr1_, kKnobUp[0], kKnobUp[1]);
    mark();
    click(tpr1_, kKnobUp[0], kKnobUp[1]);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kTransponderSet, 0x7000}}));
    set(SimVar::kTransponderCode, 0x7000);
    mark();
    // If this click counted as entering VFR again, 7000 would be saved as the previous code and
    // the 1200 would be lost.
    click(tpr1_, kKnobUp[0], kKnobUp[1]);  // held at VFR: nothing moves
    EXPECT_TRUE(events().empty());
    set(SimVar::kTransponderCode, 0x7001);  // the crew adjusts the VFR code
    tick();
    mark();
    // Leaving VFR does two things: it sends the saved 1200 back and keeps the adjusted 7001 as the
    // VFR code for the next time.
    click(tpr1_, kKnobDown[0], kKnobDown[1]);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kTransponderSet, 0x1200}}));
    EXPECT_EQ((std::vector<int32_t>{tpr_vfr_1, tpr_vfr_2, tpr_vfr_3, tpr_vfr_4}), (std::vector<int32_t>{7, 0, 0, 1}));
}

TEST_F(RadioHeads, making_the_second_head_active_sends_its_code_and_lights_both_lamps) {
    seed_setting("TPR", "tpr2_nonactive_freq", "4527");
    install();
    power_up();
    // The stored digits 4527 go out with one digit per hex digit, as 0x4527. An `active` of 1
    // stands for the second head.
    click(tpr2_, kMakeActive[0], kMakeActive[1]);
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(sent(KeyEvent::kTransponderSet, 0x4527));
    EXPECT_EQ(icon(tpr1_, kIndicatorLamp), 1);
    EXPECT_EQ(icon(tpr2_, kIndicatorLamp), 1);
}

TEST_F(RadioHeads, stored_codes_with_digits_above_seven_are_held_and_each_head_has_its_vfr_default) {
    seed_setting("TPR", "tpr1_nonactive_freq", "9898");
    // With the second head active, the first keeps its stored code rather than taking the
    // simulator's, so the holding of 9898 to 7777 can be seen.
    seed_setting("TPR", "active", "1");
    install();
    EXPECT_EQ((std::vector<int32_t>{tpr1_nonactive_freq_1, tpr1_nonactive_freq_2, tpr1_nonactive_freq_3, tpr1_nonactive_freq_4}),
              (std::vector<int32_t>{7, 7, 7, 7}));
    // Neither VFR code is seeded, so these are the defaults: the first head's begins with 7, the
    // second's with 2.
    EXPECT_EQ(tpr_vfr_1, 7);
    EXPECT_EQ(tpr2_vfr_1, 2);
    EXPECT_EQ(tpr2_nonactive_freq_1, 1);  // the active head took the simulator's 1200
}

}  // namespace
}  // namespace kestova::testing
