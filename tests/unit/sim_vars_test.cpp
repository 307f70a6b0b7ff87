// Simulator variables are refreshed from the host once per reading (a pass of the host over the
// gauges, a mouse function, a key event sent); key events carry 0 unless given.
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "module/host_ops.h"
#include "settings_fixture.h"
#include "tests/unit/fake_host.h"
#include "state/held_reads.h"
#include "state/sim_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::testing {
namespace {

using namespace state;

TEST(SimVars, every_read_asks_the_host_for_the_current_value) {
    FakeHost host;
    host.sim.set(SimVar::kNh1, 54.5);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 54.5);
    host.sim.set(SimVar::kNh1, 56.25);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 56.25);
}

TEST(SimVars, integer_tokens_arrive_as_integers) {
    FakeHost host;
    host.sim.set(SimVar::kNav1ToFrom, 2);
    EXPECT_EQ(sim::read_int(SimVar::kNav1ToFrom), 2);
    EXPECT_EQ(sim::record(SimVar::kNav1ToFrom)->type, host::VarType::SInt32);  // as the host wrote it
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNav1ToFrom), 2.0);
}

// The value is read at the width and sign the host's type code names, from the value's first
// bytes; a code that holds no number gives nothing.
TEST(SimVars, the_host_type_code_decides_how_the_value_is_read) {
    double pointed = 12.5;
    struct Case {
        host::VarType type;
        uint64_t bits;  // the value's eight bytes, little-endian
        bool readable;
        double value;
        bool through_pointer = false;
    };
    const Case cases[] = {
        {host::VarType::UInt8, 0xFFFFFF01, true, 1},
        {host::VarType::SInt8, 0xFF, true, -1},
        {host::VarType::Enum16, 0xAAAA0002, true, 2},
        {host::VarType::SInt16, 0xFFFE, true, -2},
        {host::VarType::Bcd16, 0x1234, true, 0x1234},
        {host::VarType::UInt32, 0xFFFFFFFF, true, 4294967295.0},
        {host::VarType::SInt32, 0xFFFFFFFB, true, -5},
        {host::VarType::Flags, 0x00010001, true, 65537},
        {host::VarType::SInt48, 0x0000FFFFFFFFFFFF, true, -1},
        {host::VarType::Angle48, 0xFFFF000000000010, true, 16},
        {host::VarType::SInt64, 0xFFFFFFFFFFFFFFFF, true, -1},
        {host::VarType::Float64, 0x4029000000000000, true, 12.5},
        {host::VarType::PointerFloat64, 0, true, 12.5, true},
        {host::VarType::PointerFloat64, 0, false, 0},  // a null value pointer
        {host::VarType::None, 0x4029000000000000, false, 0},
        {host::VarType::Void, 1, false, 0},
        {host::VarType::PointerVoid, 1, false, 0},
        {host::VarType::Max, 1, false, 0},
        {static_cast<host::VarType>(99), 1, false, 0},
    };
    for (const Case& c : cases) {
        host::VarRecord r{};
        r.type = c.type;
        std::memcpy(r.value.bytes, &c.bits, sizeof c.bits);
        if (c.through_pointer) r.value.pointer = &pointed;
        double v = -123;
        EXPECT_EQ(module::decode_value(r, v), c.readable) << static_cast<uint32_t>(c.type);
        EXPECT_EQ(v, c.readable ? c.value : -123) << static_cast<uint32_t>(c.type);
    }
}

// A host that answers a look-up without a type code, or with a pointer type and no pointer, has
// given nothing: the variable keeps the last value it gave.
TEST(SimVars, a_lookup_that_gives_no_readable_value_keeps_the_last_one) {
    FakeHost host;
    host.sim.set(SimVar::kNh1, 54.5);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 54.5);
    host.sim.set(SimVar::kNh1, 60);
    const std::function<void(host::VarRecord&)> bad_answers[] = {
        [](host::VarRecord& r) { r.type = host::VarType::None; },  // the code left as the module set it
        [](host::VarRecord& r) {
            r.type = host::VarType::PointerFloat64;
            r.value.pointer = nullptr;
        },
        [](host::VarRecord& r) { r.type = host::VarType::Void; },
    };
    for (const auto& answer : bad_answers) {
        host.lookup_answer = answer;
        sim::new_reading();
        EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 54.5);
    }
    host.lookup_answer = nullptr;
    sim::new_reading();
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 60);
}

// The host calls each gauge once per pass and moves the simulator only between passes: within one
// the module looks a variable up once, and it reads afresh at the next pass, after a key event it
// sent and after anything else that read outside the pass (an install, a mouse function). Here the
// simulator moves as a real host's does, without telling the module.
TEST(SimVars, a_variable_is_looked_up_once_per_pass_and_afresh_after_anything_that_may_move_it) {
    FakeHost host;
    int lookups = 0;
    host.lookup_answer = [&](host::VarRecord& r) {
        if (r.token == token_of(SimVar::kNh1)) ++lookups;
    };
    auto move_to = [&](double nh) { host.sim.bench::SimStore::set(SimVar::kNh1, nh); };
    double gauge_a = 0, gauge_b = 0;  // each gauge's note of the pass it was last called in

    move_to(50);
    sim::pass_call(gauge_a);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 50);
    sim::pass_call(gauge_b);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 50);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 50);
    EXPECT_EQ(lookups, 1) << "one look-up for the whole pass";

    move_to(55);
    sim::pass_call(gauge_b);  // called again: the host's next pass, in any order
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 55);
    EXPECT_EQ(lookups, 2);

    sim::send(KeyEvent::kStarter1);
    move_to(57);  // the simulator answers the key event at once
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 57);
    sim::pass_call(gauge_a);  // the pass goes on, on a reading of its own
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 57);
    EXPECT_EQ(lookups, 4);

    move_to(60);
    sim::pass_call(gauge_b);  // a repeat, though gauge_a was called after the key event
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 60);

    sim::new_reading();  // a mouse function, an install
    move_to(61);
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 61);
    move_to(62);
    sim::pass_call(gauge_a);  // the first gauge after it reads afresh, though no repeat
    EXPECT_DOUBLE_EQ(sim::read(SimVar::kNh1), 62);
    EXPECT_EQ(lookups, 7);
}

// What a value the simulator should not give reads as, one kind of variable a row.
TEST(SimVars, hostile_values_read_as_their_kind_says) {
    struct Case {
        SimVar variable;
        double raw;
        double reads;
    };
    const Case cases[] = {
        // Flags and states: off.
        {SimVar::kOnGround, NAN, 0},
        {SimVar::kParkingBrake, INFINITY, 0},
        {SimVar::kMainDoor, -INFINITY, 0},
        {SimVar::kOnGround, 1, 1},
        {SimVar::kMarkerBeacon, 1e308, 2147483647.0},  // a finite state stays an integer
        {SimVar::kAdfTenths, 12, 9},
        {SimVar::kComActiveFrequency, -5, 0},
        // Positions: the nearest end; NaN at rest.
        {SimVar::kThrottle1, 1e20, 16384},
        {SimVar::kThrottle1, -INFINITY, -16384},
        {SimVar::kFlapPosition, NAN, 0},
        {SimVar::kNh1, NAN, 0},  // a stopped engine
        {SimVar::kNh1, INFINITY, 1000},
        {SimVar::kTorque1, NAN, 0},
        {SimVar::kHeading, 1e308, 720},
        {SimVar::kHeading, 359.5, 359.5},
        // Speeds and distances: none.
        {SimVar::kNav1DmeSpeed, NAN, -1},
        {SimVar::kNav1DmeDistance, INFINITY, -1},
        {SimVar::kIndicatedAirspeed, -INFINITY, -1},
        {SimVar::kIndicatedAirspeed, 140, 140},
        {SimVar::kVerticalSpeed, NAN, 0},
        // Counters and times: their nearest end.
        {SimVar::kTickCount, -1, 0},
        {SimVar::kSimulationTime, INFINITY, 2147483647.0},
        // Everything else: the nearest end of a wide range.
        {SimVar::kVerticalLoad, -1e308, -1e9},
        {SimVar::kOilTemperature1, NAN, 0},
    };
    FakeHost host;
    for (const Case& c : cases) {
        host.sim.set(c.variable, c.raw);
        EXPECT_EQ(sim::read(c.variable), c.reads) << info(c.variable).name << " raw " << c.raw;
    }
}

TEST(SimVars, integer_reads_never_meet_an_out_of_range_value) {
    FakeHost host;
    for (const auto& v : kSimVariables) {
        for (double raw : {double(NAN), double(INFINITY), -double(INFINITY), 1e308, -1e308}) {
            host.sim.set(v.token, raw);
            const double read = sim::read(static_cast<SimVar>(v.token));
            EXPECT_TRUE(std::isfinite(read)) << v.name;
            EXPECT_GE(read, -2147483648.0) << v.name;
            EXPECT_LE(read, 2147483647.0) << v.name;
        }
    }
}

TEST(SimVars, without_a_host_a_record_keeps_its_last_value) {
    {
        FakeHost host;
        host.sim.set(SimVar::kNh2, 42.5);
        EXPECT_EQ(sim::read(SimVar::kNh2), 42.5);
    }
    EXPECT_EQ(sim::read(SimVar::kNh2), 42.5);
}

TEST(SimVars, key_events_carry_zero_unless_given) {
    FakeHost host;
    sim::send(KeyEvent::kStarter1);
    sim::send(KeyEvent::kThrottle1Position, 16384);
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{KeyEvent::kStarter1, 0}, {KeyEvent::kThrottle1Position, 16384}}));
}

TEST(SimCatalogue, names_and_numbers_are_unique_and_events_are_key_events) {
    std::set<uint32_t> tokens, events;
    std::set<std::string> names;
    for (const auto& v : kSimVariables) {
        tokens.insert(v.token);
        names.insert(v.name);
        EXPECT_EQ(sim::record(static_cast<SimVar>(v.token))->token, v.token);
    }
    for (const auto& k : kKeyEvents) {
        events.insert(k.event);
        names.insert(k.name);
        EXPECT_EQ(k.event & 0xFFFF0000u, host::kKeyEventBase) << k.name;
    }
    EXPECT_EQ(tokens.size(), 134u);
    EXPECT_EQ(events.size(), 117u);
    EXPECT_EQ(names.size(), 134u + 117u);
}

TEST(CockpitState, directory_names_every_variable_once_and_reset_restores_the_start) {
    std::set<std::string> names;
    for (const auto& v : directory()) EXPECT_TRUE(names.insert(v.name).second) << v.name;
    for (const char* n : {"slow_cycle_tick", "main_power_state", "mcw_power_test_running", "EFISCPNeedle1",
                          "cap_l_eng_out", "temperature_cabin", "doors_open", "bug_1", "tpr_vfr_4", "tpr2_vfr_1"})
        EXPECT_EQ(names.count(n), 1u) << n;
    main_power_state = 2;
    reset_cockpit_state();
    EXPECT_EQ(main_power_state, 0);
}

}  // namespace
}  // namespace kestova::testing
