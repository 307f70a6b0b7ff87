// The settings catalogue: the first start, the conversions of each kind of value, and a full
// kill-then-install round trip through the file.
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>

#include "settings_fixture.h"
#include "tests/unit/fake_host.h"
#include "state/sim_catalogue.h"

namespace kestova::testing {
namespace {

using module::GaugeId;
using settings::Held;

// Finds a cockpit variable by its name in the state directory, or returns nullptr if there is
// none.
const seam::VariableInfo* variable(std::string_view name) {
    for (const auto& v : state::directory())
        if (name == v.name) return &v;
    return nullptr;
}

// An unknown name is reported and then yields NaN, which equals nothing, so the caller's
// comparison fails too instead of reading through a null pointer.
double value_of(std::string_view name) {
    const seam::VariableInfo* v = variable(name);
    EXPECT_NE(v, nullptr) << name;
    return v ? seam::read_variable(*v) : NAN;
}

// Does the settings part of installing the panel, without running any gauge code: each gauge id
// from 1 to 87 reads its own rows.
void install_every_gauge() {
    for (uint32_t g = 1; g <= 87; ++g) settings::read_rows(static_cast<GaugeId>(g));
}

// The counterpart of install_every_gauge: each gauge id writes the rows it owns, as at a kill.
void kill_every_gauge() {
    for (uint32_t g = 1; g <= 87; ++g) settings::write_rows(static_cast<GaugeId>(g));
}

// Returns the first writer of a key. Rows without a writer are passed over, because a key can also
// have a row that is only read.
GaugeId owner_of(std::string_view key) {
    for (const auto& r : settings::rows())
        if (key == r.key && r.writers[0] != settings::kNoGauge) return r.writers[0];
    ADD_FAILURE() << key;
    return settings::kNoGauge;
}

// The key alone is not enough to find a row, since one key can have two rows with different
// readers, defaults and targets. On failure it returns the first row, just to have a valid
// reference to give back.
const settings::Row& row_of(std::string_view key, GaugeId reader) {
    for (const auto& r : settings::rows())
        if (key == r.key && settings::reads(r, reader)) return r;
    ADD_FAILURE() << key;
    return settings::rows()[0];
}

// One expected starting value. Four-digit keys appear here as four separate variables, with the
// suffixes _1 to _4.
struct Default {
    const char* variable;
    double value;
};

// What every variable holds after the first start without a settings file.
const Default kFirstStart[] = {
    {"bug_1", 212},
    {"bug_2", 184},
    {"bug_3", 96},
    {"adf1_knob_pos", 0},
    {"adf2_knob_pos", 0},
    {"adf1_stby_freq_1", 3},
    {"adf1_stby_freq_2", 3},
    {"adf1_stby_freq_3", 6},
    {"adf1_stby_freq_4", 0},
    {"adf2_stby_freq_1", 3},
    {"adf2_stby_freq_2", 3},
    {"adf2_stby_freq_3", 6},
    {"adf2_stby_freq_4", 0},
    {"tts_mode_pos", 0},
    {"selectedNAV", 1},
    {"selectedDH", 10},
    {"speed_tts_mode", 1},
    {"EFISCPNeedle1", 0},
    {"EFISCPNeedle2", 0},
    {"EFISCPEHSIMode", 1},
    {"nav1_stby_freq_1", 1},
    {"nav1_stby_freq_2", 5},
    {"nav1_stby_freq_3", 5},
    {"nav1_stby_freq_4", 5},
    {"nav2_stby_freq_1", 1},
    {"nav2_stby_freq_2", 5},
    {"nav2_stby_freq_3", 5},
    {"nav2_stby_freq_4", 5},
    {"nav1_knob", 0},
    {"nav2_knob", 0},
    {"ap_altitude", 6000},
    {"ap_left_state", 1},
    {"ap_right_state", 0},
    {"gs_override_pos", 0},
    {"flaps_override_pos", 0},
    {"active_erp_mode", 0},
    {"aircraft_weight_mod", 0},
    {"avionics_sg1_pos", 0},
    {"avionics_sg2_pos", 0},
    {"avionics_duxfr1_pos", 0},
    {"avionics_duxfr2_pos", 0},
    {"pfd_font_size", 0},
    {"fuel_control_left_pos", 80},
    {"fuel_control_right_pos", 80},
    {"com1_standby_frequency", 6144},
    {"com1_knob_pos", 0},
    {"com2_stby_freq", 6144},
    {"com2_knob", 0},
    {"active", 0},
    {"tpr1_knob", 0},
    {"tpr1_nonactive_freq_1", 7},
    {"tpr1_nonactive_freq_2", 0},
    {"tpr1_nonactive_freq_3", 0},
    {"tpr1_nonactive_freq_4", 0},
    {"tpr_vfr_1", 7},
    {"tpr_vfr_2", 0},
    {"tpr_vfr_3", 0},
    {"tpr_vfr_4", 0},
    {"tpr2_vfr_1", 2},
    {"tpr2_vfr_2", 0},
    {"tpr2_vfr_3", 0},
    {"tpr2_vfr_4", 0},
    {"tpr2_knob", 0},
    {"tpr2_nonactive_freq_1", 2},
    {"tpr2_nonactive_freq_2", 0},
    {"tpr2_nonactive_freq_3", 0},
    {"tpr2_nonactive_freq_4", 0},
    {"fltlock_handle_pos", 0},
    {"altgear_handle_pos", 0},
    {"speaker_switch_pos", 0},
    {"storm_lights_pos", 0},
    {"landing_lights_pos", 0},
    {"taxi_lights_pos", 0},
    {"wing_insp_lights_pos", 0},
    {"logo_lights_pos", 0},
    {"beacon_lights_pos", 0},
    {"nav_lights_pos", 0},
    {"strobe_lights_pos", 0},
    {"seatbelt_pos", 0},
    {"no_smoking_pos", 0},
    {"aircond_cabin_temp_aut_cover_pos", 0},
    {"aircond_supply_switch_pos", 0},
    {"flight_deck_temp_pos", 6},
    {"cabin_temp_pos", 6},
    {"pack_left_pos", 0},
    {"aircond_recirc_left_pos", 0},
    {"aircond_recirc_right_pos", 0},
    {"pack_right_pos", 0},
    {"bleed_left_pos", 0},
    {"bleed_right_pos", 0},
    {"aircond_economy_pos", 0},
    {"flight_deck_heater_pos", 0},
    {"cabin_temp_aut_pos", 0},
    {"temperature_cabin", 15.0},
    {"temperature_flight_deck", 15.0},
    {"pitot_1_pos", 1},
    {"pitot_2_pos", 1},
    {"pitot_3_pos", 1},
    {"pitot_4_pos", 1},
    {"vane_pos", 1},
    {"heater_switch_pos", 0},
    {"manual_heater_pos", 1},
    {"window_heat_left_pos", 1},
    {"window_heat_right_pos", 1},
    {"apu_status", 0},
    {"apu_gen", 0},
    {"apu_bleed_avail", 0},
    {"apu_generator_avail_status", 0},
    {"apu_bleed_avail_status", 0},
    {"apu_master_switch_status", 0},
    {"landing_altitude", 0},
    {"manual_control_status", 0},
    {"man_rate_control_value", 0},
    {"rate_uint_value", 0},
    {"press3_direction_control_status", 1},
    {"emer_switch_pos", 0},
    {"elt_light_pos", 0},
    {"elt_cover_pos", 0},
    {"fuelpump_left_1_pos", 1},
    {"fuelpump_left_2_pos", 1},
    {"fuelpump_right_1_pos", 1},
    {"fuelpump_right_2_pos", 1},
    {"fuel_xfeed_pos", 0},
    {"starter_master_start_pos", 0},
    {"starter_ignition_left_pos", 0},
    {"starter_ignition_right_pos", 0},
    {"hyd_electric_power_init", 0},
    {"eng_pump_left_pos", 1},
    {"eng_pump_right_pos", 1},
    {"elec_pump_pos", 0},
    {"elec_pump_cover_pos", 0},
    {"readout_switch_pos", 1},
    {"el_pwr_on_system", 0},
    {"batt_switch", 0},
    {"batt1", 1},
    {"batt2", 1},
    {"dc_xfeed", 0},
    {"tru1", 1},
    {"tru2", 1},
    {"ac_xfeed", 1},
    {"gen1", 1},
    {"gen2", 1},
    {"ext_pwr", 0},
    {"indicator_switch_pos", 0},
    {"engfire1_loop1_pos", 0},
    {"engfire1_loop2_pos", 0},
    {"engfire1_handle_pos", 1},
    {"engfire2_loop1_pos", 0},
    {"engfire2_loop2_pos", 0},
    {"engfire2_handle_pos", 1},
    {"pb_distance_value", 40},
    {"no_delays_status", 0},
    {"no_spacebar_status", 0},
    {"popup_cap_status", 0},
    {"option_sound", 1},
    {"keyboard_commands_enabled", 0},
    {"doors_open", 1},
    {"flood_light", 0},
    {"dome_light", 0},
    {"light_overhead", 0},
    {"light_glareshield", 0},
    {"light_main_panel", 0},
    {"light_pedestal", 0},
};

TEST_F(SettingsTest, first_start_without_a_file_gives_every_default) {
    // Start from values no default has, so that a row that is never read shows.
    for (const auto& v : state::directory()) {
        // Signed and unsigned variables share the second branch because they have the same width.
        // In an unsigned one the mark reads as 4294967219, which is no default either.
        if (v.type == seam::VariableType::Float64) *static_cast<double*>(v.address) = -77;
        else *static_cast<int32_t*>(v.address) = -77;
    }
    install_every_gauge();
    for (const Default& d : kFirstStart) EXPECT_DOUBLE_EQ(value_of(d.variable), d.value) << d.variable;
    // Guards the table against losing an entry. Eight four-digit rows fill 32 variables and the
    // other 131 rows one each, which makes 163 variables from 139 rows.
    EXPECT_EQ(std::size(kFirstStart), 163u);
    EXPECT_FALSE(std::filesystem::exists(file_)) << "installs never write";
}

TEST_F(SettingsTest, catalogue_holds_every_key_once_bound_to_the_variable_of_its_name) {
    std::set<std::string> keys, sections;
    for (const auto& r : settings::rows()) {
        keys.insert(r.key);
        sections.insert(r.section);
        // Stored text is cut to the row's character count, so a longer default could not survive
        // being written and read back.
        EXPECT_LE(std::strlen(r.fallback), r.chars) << r.key;
        // The key of a four-digit row, such as nav1_stby_freq, is not itself the name of a
        // variable.
        if (r.held == Held::FourDigits) continue;
        const seam::VariableInfo* v = variable(r.key);
        ASSERT_NE(v, nullptr) << r.key;
        EXPECT_EQ(v->address, r.target.address[0]) << r.key;
        EXPECT_EQ(v->type, r.target.type) << r.key;
    }
    EXPECT_EQ(settings::rows().size(), 139u);
    // One fewer than the rows, because tpr_vfr has a row for each transponder head, with different
    // defaults and targets.
    EXPECT_EQ(keys.size(), 138u);
    EXPECT_EQ(sections.size(), 31u);
}

TEST_F(SettingsTest, reader_of_another_gauges_key_uses_its_own_default) {
    // The sections exist but the keys do not, so the default must apply to each missing key and
    // not just to a missing file or section.
    spill(file_, "[TPR]\r\nactive=0\r\n[ADF]\r\n[AVIONICS]\r\n");
    settings::read_rows(GaugeId::Transponder1);
    settings::read_rows(GaugeId::Transponder2);
    settings::read_rows(GaugeId::RMI);
    settings::read_rows(GaugeId::EADI);
    EXPECT_EQ(state::tpr_vfr_1, 7);
    EXPECT_EQ(state::tpr2_vfr_1, 2);
    EXPECT_EQ(state::adf1_knob_pos, 0);
    EXPECT_EQ(state::avionics_sg1_pos, 0);

    // Once Transponder1 has written it, both heads read the stored code.
    state::tpr_vfr_1 = 1, state::tpr_vfr_2 = 2, state::tpr_vfr_3 = 0, state::tpr_vfr_4 = 0;
    settings::write_rows(GaugeId::Transponder1);
    // The second head must not write the shared key. If it did, its own code, still 2000, would
    // replace the 1200 just stored.
    settings::write_rows(GaugeId::Transponder2);
    settings::read_rows(GaugeId::Transponder2);
    EXPECT_EQ(state::tpr2_vfr_1 * 1000 + state::tpr2_vfr_2 * 100, 1200);
    // The first and last places where the key is found coincide when it stands in the file once.
    EXPECT_EQ(slurp(file_).find("tpr_vfr=") , slurp(file_).rfind("tpr_vfr=")) << "written once";
}

// One stored text and the value it must give. A four-character key cuts 12345 to 1234, and a key
// held in tenths turns 214 into 21.4. Four-digit keys go character by character: anything but a
// digit counts as 0 and missing places are 0, so 1a9 gives 1, 0, 9, 0.
struct ReadConversion {
    const char* key;
    const char* stored;
    double d[4];  // the variable, or the four digits
};

// The stored text, cut to the key's Chars and converted as the C library converts decimals.
const ReadConversion kReadConversions[] = {
    {"bug_1", "12345", {1234}},               // 4 characters
    {"fltlock_handle_pos", "123", {12}},      // 2 characters
    {"ap_altitude", "1234567890", {1234567}}, // 7 characters
    {"batt_switch", "  -5", {-5}},
    {"batt_switch", "+3", {3}},
    {"batt_switch", "abc", {0}},
    {"batt_switch", "7x", {7}},
    {"batt_switch", "", {0}},
    {"tts_mode_pos", "-2", {-2}},
    {"temperature_cabin", "214", {21.4}},
    {"temperature_cabin", "-35", {-3.5}},
    {"com1_standby_frequency", "6144", {0x1800}},
    {"com1_standby_frequency", "-1", {0}},        // a 16-bit word: no negative
    {"com1_standby_frequency", "99999", {0xFFFF}},
    {"pfd_font_size", "99999", {32767}},          // a 16-bit value stops at its end
    {"nav1_stby_freq", "1a9", {1, 0, 9, 0}},
    {"adf1_stby_freq", "3365", {3, 3, 6, 5}},
    {"adf1_stby_freq", "-1", {0, 1, 0, 0}},
    {"EFISCPNeedle1", "2", {2}},
    {"landing_lights_pos", "1", {1}},
};

// A key's number is its row's position in the catalogue. The argument must be a reference into
// settings::rows(), because the subtraction has no meaning for a copied row.
settings::Key key_of(const settings::Row& r) { return static_cast<settings::Key>(&r - settings::rows().data()); }

TEST_F(SettingsTest, stored_text_converts_as_its_kind_says) {
    for (const ReadConversion& c : kReadConversions) {
        // Reading through the key's owner picks the right row where two gauges share a key.
        const settings::Row& r = row_of(c.key, owner_of(c.key));
        std::string text = std::string("[") + r.section + "]\r\n" + c.key + "=" + c.stored + "\r\n";
        // The file holds just this one key, so nothing left from an earlier case can affect the
        // result.
        spill(file_, text);
        settings::read_key(r.writers[0], key_of(r));
        if (r.held == Held::FourDigits) {
            // Each digit has its own variable, reached through the four target addresses in order.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(*static_cast<int32_t*>(r.target.address[i]), c.d[i]) << c.key << " " << c.stored;
        } else {
            // The tolerance is for values in tenths, such as 21.4, which have no exact binary
            // form.
            EXPECT_NEAR(value_of(c.key), c.d[0], 1e-9) << c.key << " " << c.stored;
        }
    }
}

// One variable value and the text it must leave in the file. Tenths are scaled and then truncated:
// 21.46 becomes 214.6 and is written as 214. A number too large for 32 bits stops at 2147483647,
// and four digits are joined into one text.
struct WriteConversion {
    const char* key;
    double d[4];
    const char* written;
};

const WriteConversion kWriteConversions[] = {
    {"batt_switch", {2.7}, "2"},   // truncated toward zero
    {"batt_switch", {-0.5}, "0"},
    {"batt_switch", {-2.7}, "-2"},
    {"batt_switch", {NAN}, "0"},   // never an undefined cast
    {"ap_altitude", {1e12}, "2147483647"},
    {"temperature_cabin", {21.46}, "214"},
    {"temperature_cabin", {-3.59}, "-35"},
    {"com1_standby_frequency", {0x1800}, "6144"},
    {"com1_standby_frequency", {0x9999}, "39321"},
    {"nav1_stby_freq", {1, 0, 9, 0}, "1090"},
    {"tts_mode_pos", {-3}, "-3"},
    {"pfd_font_size", {1}, "1"},
};

// Puts test values straight into a row's variables, four for a four-digit row and otherwise just
// the first.
void set_target(const settings::Row& r, const double (&d)[4]) {
    for (int i = 0; i < (r.held == Held::FourDigits ? 4 : 1); ++i) {
        switch (r.target.type) {
            case seam::VariableType::Float64: *static_cast<double*>(r.target.address[i]) = d[i]; break;
            // Converting NaN or an out-of-range number to an integer type is undefined, so a table
            // entry with such a value needs a key whose variable is a Float64.
            case seam::VariableType::Int32: *static_cast<int32_t*>(r.target.address[i]) = static_cast<int32_t>(d[i]); break;
            case seam::VariableType::UInt32: *static_cast<uint32_t*>(r.target.address[i]) = static_cast<uint32_t>(d[i]); break;
        }
    }
}

TEST_F(SettingsTest, variables_are_written_as_their_kind_says) {
    for (const WriteConversion& c : kWriteConversions) {
        const settings::Row& r = row_of(c.key, owner_of(c.key));
        set_target(r, c.d);
        settings::write_key(r.writers[0], key_of(r));
        char got[16];
        // The fallback "?" is no expected text, so a key that was never written fails the
        // comparison.
        ini::get(slurp(file_), r.section, c.key, "?", got, sizeof got);
        EXPECT_STREQ(got, c.written) << c.key;
    }
}

TEST_F(SettingsTest, light_keys_store_the_simulators_light_state) {
    // Light keys are written from the simulator's variables, which this host supplies.
    FakeHost host;
    host.sim.set(state::SimVar::kLandingLights, 1);
    host.sim.set(state::SimVar::kStrobeLights, 1.9);
    state::landing_lights_pos = 0;  // the variable only holds what install read
    settings::write_rows(GaugeId::External_Lights_and_Cabin);
    settings::read_rows(GaugeId::External_Lights_and_Cabin);
    EXPECT_EQ(state::landing_lights_pos, 1);
    // The light state is cut to a whole number, so 1.9 is stored as 1.
    EXPECT_EQ(state::strobe_lights_pos, 1);
    // The simulator was given no taxi light state, so it is written as 0 and read back as 0.
    EXPECT_EQ(state::taxi_lights_pos, 0);
}

TEST_F(SettingsTest, every_value_survives_kill_and_install) {
    FakeHost host;
    // Distinct values that each kind stores exactly; light keys come from the simulator.
    int n = 0;
    for (const auto& r : settings::rows()) {
        ++n;
        // All four values stay between 0 and 9, so each fits a single character when the row holds
        // four digits.
        double d[4] = {double(n % 7 + 1), double(n % 5), double(n % 3 + 2), double(n % 9)};
        // A half is exact both in binary and with one decimal, so nothing is lost when it is
        // stored in tenths.
        if (r.held == Held::DoubleTenths) d[0] = n + 0.5;
        if (r.held == Held::LightState) host.sim.set(r.light_token, n % 2);
        // Gives signed values a minus sign to carry through the file. Row 139 becomes -139, four
        // characters, while a key of three or fewer characters gets one digit and the sign.
        // Unsigned variables keep their positive value.
        if ((r.held == Held::Double || r.held == Held::Int32) && r.target.type != seam::VariableType::UInt32)
            d[0] = r.chars > 3 ? -n : -(n % 10);  // the value must fit the key's Chars
        set_target(r, d);
    }
    // The second transponder head reads the VFR code the first one wrote.
    state::tpr2_vfr_1 = state::tpr_vfr_1, state::tpr2_vfr_2 = state::tpr_vfr_2;
    state::tpr2_vfr_3 = state::tpr_vfr_3, state::tpr2_vfr_4 = state::tpr_vfr_4;
    std::vector<double> before;
    // The snapshot is taken after the second head's code is matched to the first, because that is
    // what the install will give it.
    for (const auto& v : state::directory()) before.push_back(seam::read_variable(v));
    kill_every_gauge();
    const std::string written = slurp(file_);
    // Clears the variables, so that a value which matches afterwards must have come from the file.
    state::reset_cockpit_state();
    // The values after a reset are what variables without a settings row must still hold once
    // everything is installed.
    std::vector<double> initial;
    for (const auto& v : state::directory()) initial.push_back(seam::read_variable(v));
    install_every_gauge();
    size_t i = 0;
    // Walks the directory in the same order as the two snapshots, so i selects the same variable
    // in both.
    for (const auto& v : state::directory()) {
        double expected = before[i], start = initial[i];
        ++i;
        const settings::Row* r = nullptr;
        // Finds the row by address and not by name, since the variables of a four-digit row do not
        // bear the name of its key.
        for (const auto& row : settings::rows())
            for (void* a : row.target.address)
                if (a == v.address) r = &row;
        // A light variable comes back as the simulator's state at the kill, not as the value
        // set_target gave it.
        if (r && r->held == Held::LightState) expected = host.sim.get(r->light_token);
        if (!r) expected = start;  // not persisted: install leaves it alone
        EXPECT_DOUBLE_EQ(seam::read_variable(v), expected) << v.name;
    }
    // A second kill with nothing changed rewrites the same text.
    kill_every_gauge();
    // Equal text shows that no value drifts, for example by losing a tenth each time it is read
    // and written.
    EXPECT_EQ(slurp(file_), written);
}

}  // namespace
}  // namespace kestova::testing
