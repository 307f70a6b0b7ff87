// The bench as a host: mouse routing, element evaluation and call order, on a fixture gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/scenario.h"
#include "bench/sim_store.h"
#include "module/elements.h"
#include "module/exports.h"
#include "module/host_ops.h"
#include "module/mouse_rows.h"
#include "state/cockpit_state.h"
#include "state/sim_catalogue.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova {
namespace {

struct MouseCall {
    int rect;
    int32_t x, y;
    uint32_t flags;
    const host::GaugeHeader* gauge;  // from the whole record the host passes behind the point
    const host::MouseRect* rectangle;
};
std::vector<MouseCall> g_calls;

template <int Rect>
int32_t KESTOVA_HOSTCALL record(host::MousePoint* p, uint32_t flags) {
    const auto* event = reinterpret_cast<const host::MouseEvent*>(p);
    g_calls.push_back({Rect, p->x, p->y, flags, event->gauge, event->rect});
    return 1;
}

constexpr uint32_t kClick = host::kMouseLeftClick;

// Two overlapping buttons, a release-only rectangle that must never take a click, and a
// repeating knob; the parent covers 100 x 50 and has no function of its own.
host::MouseRect g_rects[] = {
    {host::kMouseParent, 0, 0, 100, 50, host::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {host::kMouseChild, 0, 0, 20, 20, host::kCursorHand, 0, host::kMouseLeftRelease, 0, &record<9>, nullptr},
    {host::kMouseChild, 0, 0, 40, 40, host::kCursorHand, 0, kClick, 0, &record<1>, nullptr},
    {host::kMouseChild, 10, 10, 40, 40, host::kCursorHand, 0, kClick | host::kMouseLeftRelease, 0, &record<2>, nullptr},
    {host::kMouseChild, 60, 0, 30, 30, host::kCursorUp, 0, kClick | host::kMouseRepeat | host::kMouseLeftDrag, 0,
     &record<3>, nullptr},
    host::mouse_parent_end(),
    host::mouse_list_end(),
};

double g_value = 0;
double KESTOVA_HOSTCALL value_of(host::ElementHeader*) { return g_value; }

host::NeedleRow g_dial[] = {{{0, 50}, 0, 0}, {{50, 0}, 100, 0}};  // 0 at nine o'clock, 100 at twelve

// A readout that writes more than its four-character field.
double KESTOVA_HOSTCALL long_text(host::ElementHeader* e) {
    host::String* s = reinterpret_cast<host::String*>(e);
    if (s->text) std::snprintf(s->text, s->max_length + 1u, "%s", "123456");
    return 0;
}

host::Needle g_needle = module::needle(201, {50, 50}, {0, 0}, &value_of, g_dial, 2, 10);
host::Icon g_lamp = module::icon(300, 0, 0, 3, &value_of, 0);
host::ElementHeader* g_overlay_children[] = {&g_lamp.header, nullptr};
host::StaticImage g_overlay = module::static_image(202, 0, 0, host::kImageHidden, g_overlay_children);
host::String g_readout = module::string(0, 0, 40, 10, 4, &long_text, {"Quartz", 400, 1, 0, 0, 0, 0}, 10);
host::ElementHeader* g_children[] = {&g_needle.header, &g_overlay.header, &g_readout.header, nullptr};
host::StaticImage g_root = module::static_image(200, 0, 0, 0, g_children);
host::ElementHeader* g_elements[] = {&g_root.header, nullptr};

std::vector<std::string> g_order;
void KESTOVA_HOSTCALL note_a(host::GaugeHeader*, uint32_t s, uint32_t) { if (s == host::kServiceUpdate) g_order.push_back("a"); }
void KESTOVA_HOSTCALL note_b(host::GaugeHeader*, uint32_t s, uint32_t) { if (s == host::kServiceUpdate) g_order.push_back("b"); }
void KESTOVA_HOSTCALL note_c(host::GaugeHeader*, uint32_t s, uint32_t) { if (s == host::kServiceUpdate) g_order.push_back("c"); }

host::GaugeHeader fixture(const char* name, host::GaugeCallback cb = nullptr) {
    host::GaugeHeader h{};
    h.version = host::kGaugeHeaderVersion;
    h.name = name;
    h.elements = g_elements;
    h.mouse_rects = g_rects;
    h.callback = cb;
    return h;
}

class BenchHost : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_value = 0;
        g_overlay.header.image_flags = host::kImageHidden;
        header = fixture("Fixture");
        bench.add_gauge(&header);
        gauge = bench.find_gauge("Fixture");
        ASSERT_NE(gauge, nullptr);
    }
    host::GaugeHeader header{};
    bench::Bench bench;
    bench::Gauge* gauge = nullptr;
};

TEST_F(BenchHost, a_click_goes_to_the_first_child_that_covers_the_point_and_takes_clicks) {
    struct Case {
        int32_t x, y;
        bool hit;
        std::vector<int> rects;  // rectangles called, in order (click, then release where asked)
    } cases[] = {
        {5, 5, true, {1}},       // release-only rectangle 9 is skipped; 1 comes before 2
        {45, 45, true, {2, 2}},  // only 2 covers it; it also asks for the release
        {70, 10, true, {3}},
        {95, 45, false, {}},     // inside the parent, which has no function
        {150, 10, false, {}},    // outside every rectangle
    };
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(bench.click(*gauge, c.x, c.y), c.hit) << c.x << "," << c.y;
        std::vector<int> called;
        for (const MouseCall& m : g_calls) called.push_back(m.rect);
        EXPECT_EQ(called, c.rects) << c.x << "," << c.y;
    }
    // The point reaches the function relative to the gauge, with the event's flags.
    g_calls.clear();
    bench.click(*gauge, 45, 45);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].x, 45);
    EXPECT_EQ(g_calls[0].flags, kClick);
    EXPECT_EQ(g_calls[0].gauge, &header);
    EXPECT_EQ(g_calls[0].rectangle, &g_rects[3]);
    EXPECT_EQ(g_calls[1].flags, host::kMouseLeftRelease);
}

TEST_F(BenchHost, holding_repeats_only_where_the_rectangle_asks) {
    bench.hold(*gauge, 70, 10, 5);  // repeating knob: the click and four repeats
    EXPECT_EQ(g_calls.size(), 5u);
    g_calls.clear();
    bench.hold(*gauge, 5, 5, 5);  // plain button: one click
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(bench.tick_count(), 10u);
}

TEST_F(BenchHost, a_drag_stays_with_the_rectangle_where_it_began) {
    bench.drag(*gauge, 70, 10, 70, 200);
    ASSERT_EQ(g_calls.size(), 11u);  // the press and ten moves
    EXPECT_EQ(g_calls.back().flags, host::kMouseLeftDrag);
    EXPECT_EQ(g_calls.back().y, 200);
    for (const MouseCall& m : g_calls) EXPECT_EQ(m.rect, 3);
}

// The left button one event at a time (the cockpit window's and the scenario's press, move and
// release) must give what click, hold and drag give, so that a flight in the window replays.
struct Call {
    int rect;
    uint32_t flags;
    int32_t x, y;
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Call& c) {
    return o << "{" << c.rect << " 0x" << std::hex << c.flags << std::dec << " " << c.x << "," << c.y << "}";
}

std::vector<Call> calls_of(bench::Bench& b, const std::string& text, int& failures) {
    std::vector<bench::Action> actions;
    std::string error;
    EXPECT_TRUE(bench::parse_scenario_text("test.scn", text, actions, error)) << error;
    g_calls.clear();
    failures = bench::run_scenario(b, actions, "").failures;
    std::vector<Call> out;
    for (const MouseCall& m : g_calls) out.push_back({m.rect, m.flags, m.x, m.y});
    return out;
}

TEST_F(BenchHost, press_move_and_release_give_what_click_hold_and_drag_give) {
    struct Case {
        const char* events;
        const char* same_as;
    } cases[] = {
        {"press Fixture 45 45\nrelease\n", "click Fixture 45 45\n"},
        {"press Fixture 70 10\ntick 5\nrelease\n", "hold Fixture 70 10 5\n"},  // the knob repeats
        {"press Fixture 45 45\ntick 3\nrelease\n", "hold Fixture 45 45 3\n"},
    };
    for (const Case& c : cases) {
        int failures = 0, expected_failures = 0;
        uint64_t start = bench.tick_count();
        std::vector<Call> got = calls_of(bench, c.events, failures);
        uint64_t ticks = bench.tick_count() - start;
        std::vector<Call> want = calls_of(bench, c.same_as, expected_failures);
        uint64_t want_ticks = bench.tick_count() - start - ticks;
        EXPECT_EQ(failures + expected_failures, 0) << c.events;
        EXPECT_FALSE(got.empty()) << c.events;
        EXPECT_EQ(got, want) << c.events;
        EXPECT_EQ(ticks, want_ticks) << c.events;
    }
}

TEST_F(BenchHost, a_pressed_button_moves_only_a_rectangle_that_drags_and_releases_where_it_last_was) {
    int failures = 0;
    // The button does not drag: the move is not passed on and the release stays at the press.
    EXPECT_EQ(calls_of(bench, "press Fixture 45 45\nmove 30 30\nrelease\n", failures),
              (std::vector<Call>{{2, kClick, 45, 45}, {2, host::kMouseLeftRelease, 45, 45}}));
    // The knob follows the pointer, and repeats where the pointer now is.
    EXPECT_EQ(calls_of(bench, "press Fixture 70 10\nmove 75 20\ntick 2\nrelease\n", failures),
              (std::vector<Call>{{3, kClick, 70, 10}, {3, host::kMouseLeftDrag, 75, 20}, {3, kClick, 75, 20}}));
    // A press no rectangle takes leaves the button up.
    EXPECT_TRUE(calls_of(bench, "press Fixture 95 45\ntick 2\n", failures).empty());
    EXPECT_EQ(failures, 0);
}

TEST_F(BenchHost, button_lines_out_of_turn_stop_the_run) {
    const char* cases[] = {
        "move 1 1\n",
        "release\n",
        "press Fixture 45 45\npress Fixture 45 45\n",
        "press Fixture 45 45\nclick Fixture 45 45\n",
        "press Fixture 45 45\nhold Fixture 45 45 2\n",
        "press Fixture 45 45\nrelease\nrelease\n",
        "press Fixture 95 45\nrelease\n",  // the press missed: nothing holds the button
    };
    for (const char* text : cases) {
        std::vector<bench::Action> actions;
        std::string error;
        ASSERT_TRUE(bench::parse_scenario_text("test.scn", text, actions, error)) << error;
        bench::RunResult r = bench::run_scenario(bench, actions, "");
        EXPECT_EQ(r.failures, 1) << text;
        EXPECT_TRUE(r.stopped) << text;
    }
}

TEST_F(BenchHost, needles_turn_at_their_rate_and_hidden_elements_are_not_evaluated) {
    g_value = 0;
    bench.tick();
    const bench::ElementState* needle = bench.state_of(&g_needle.header);
    ASSERT_NE(needle, nullptr);
    EXPECT_DOUBLE_EQ(needle->angle, 270);  // the first evaluation sets the needle on its value
    g_value = 100;
    bench.tick();
    EXPECT_DOUBLE_EQ(needle->angle, 280);  // then at most 10 degrees a tick
    for (int i = 0; i < 20; ++i) bench.tick();
    EXPECT_DOUBLE_EQ(needle->angle, 0);
    // The overlay is hidden and has no state; its child lamp keeps its own and is evaluated.
    EXPECT_EQ(bench.state_of(&g_overlay.header), nullptr);
    const bench::ElementState* lamp = bench.state_of(&g_lamp.header);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->icon, 2);  // 100 clamped to the last of three images
    g_value = -5;
    bench.tick();
    EXPECT_EQ(lamp->icon, 0);
}

// The host makes every string element's text buffer (field width plus the terminator) when it
// installs, shows at most the field width, and takes the buffer back at kill.
TEST_F(BenchHost, strings_write_into_the_buffer_the_host_made_and_show_their_field_width) {
    EXPECT_EQ(g_readout.text, nullptr);
    bench.tick();  // not installed: no buffer, and the callback copes
    EXPECT_EQ(g_readout.text, nullptr);
    bench.install();
    ASSERT_NE(g_readout.text, nullptr);
    bench.tick();
    EXPECT_STREQ(g_readout.text, "1234");
    bench.kill();
    EXPECT_EQ(g_readout.text, nullptr);
}

TEST(BenchOrder, table_reverse_and_shuffle_call_every_gauge_once_a_tick) {
    host::GaugeHeader a = fixture("A", &note_a), b = fixture("B", &note_b), c = fixture("C", &note_c);
    auto run = [&](bench::CallOrder order, uint32_t seed) {
        bench::Bench bench;
        bench.add_gauge(&a);
        bench.add_gauge(&b);
        bench.add_gauge(&c);
        bench.set_order(order, seed);
        g_order.clear();
        for (int i = 0; i < 4; ++i) bench.tick();
        return g_order;
    };
    EXPECT_EQ(run(bench::CallOrder::Table, 0), (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a", "b", "c", "a", "b", "c"}));
    std::vector<std::string> reverse = run(bench::CallOrder::Reverse, 0);
    EXPECT_EQ(std::vector<std::string>(reverse.begin(), reverse.begin() + 3), (std::vector<std::string>{"c", "b", "a"}));
    std::vector<std::string> shuffled = run(bench::CallOrder::Shuffle, 7);
    EXPECT_EQ(shuffled, run(bench::CallOrder::Shuffle, 7));  // a seed repeats exactly
    for (size_t t = 0; t < 4; ++t) {
        std::vector<std::string> tick(shuffled.begin() + 3 * t, shuffled.begin() + 3 * t + 3);
        std::sort(tick.begin(), tick.end());
        EXPECT_EQ(tick, (std::vector<std::string>{"a", "b", "c"}));
    }
}

// The write tracer, with the in-process module's variable directory and a fixture gauge that
// bears the name of Options: it may write the four options, and nothing else.
enum class Writes { Nothing, Declared, Undeclared };
Writes g_update_writes = Writes::Nothing;
Writes g_element_writes = Writes::Nothing;

void KESTOVA_HOSTCALL options_fixture(host::GaugeHeader*, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    if (g_update_writes == Writes::Declared) state::option_sound = state::option_sound == 0 ? 1 : 0;
    if (g_update_writes == Writes::Undeclared) state::main_power_state += 1;
}
double KESTOVA_HOSTCALL writing_lamp(host::ElementHeader*) {
    if (g_element_writes == Writes::Undeclared) state::hyd_pressure += 1;
    return 0;
}
int32_t KESTOVA_HOSTCALL writing_button(host::MousePoint*, uint32_t) {
    state::cabin_altitude += 100;
    return 1;
}

host::Icon g_writing_lamp = module::icon(300, 0, 0, 2, &writing_lamp, 0);
host::ElementHeader* g_writing_elements[] = {&g_writing_lamp.header, nullptr};
host::MouseRect g_writing_rects[] = {
    module::parent_rect(100, 50),
    {host::kMouseChild, 0, 0, 20, 20, host::kCursorHand, 0, kClick, 0, &writing_button, nullptr},
    module::end_rect(),
    module::list_end(),
};

class WriteTracing : public ::testing::Test {
protected:
    void SetUp() override {
        state::reset_cockpit_state();
        g_update_writes = g_element_writes = Writes::Nothing;
        std::string error;
        ASSERT_TRUE(bench.attach(&Linkage, &ImportTable, kestova_host_seam(), "in-process module", error)) << error;
        ASSERT_TRUE(bench.timeline().open(path, error)) << error;
        header = fixture("Options", &options_fixture);
        header.elements = g_writing_elements;
        header.mouse_rects = g_writing_rects;
        bench.add_gauge(&header);
        bench.install();
    }
    void TearDown() override { state::reset_cockpit_state(); }

    // The timeline's var records, as "tick name by".
    std::vector<std::string> var_records() {
        bench.timeline().close();
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"kind\":\"var\"") == std::string::npos) continue;
            auto field = [&](const std::string& key) {
                size_t at = line.find("\"" + key + "\":");
                if (at == std::string::npos) return std::string("?");
                at += key.size() + 3;
                size_t end = line.find_first_of(",}", at);
                std::string v = line.substr(at, end - at);
                v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
                return v;
            };
            out.push_back(field("tick") + " " + field("name") + " " + field("by"));
        }
        return out;
    }

    // One file per process and test: ctest runs the tests side by side.
    std::string path = ::testing::TempDir() + "write_tracing_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
    host::GaugeHeader header{};
    bench::Bench bench;
};

TEST_F(WriteTracing, each_change_names_the_gauge_or_the_scenario_or_the_bench_that_made_it) {
    g_update_writes = Writes::Declared;
    bench.tick();  // the fixture's tick turns sound off
    g_update_writes = Writes::Nothing;
    bench.set_variable(*bench.find_variable("ext_pwr"), 1);
    state::apu_gen = 1;  // between the bench's calls: no gauge made it
    bench.tick();
    EXPECT_EQ(var_records(), (std::vector<std::string>{"1 option_sound Options", "1 ext_pwr scenario", "2 apu_gen bench"}));
    EXPECT_TRUE(bench.undeclared_writes().empty());
}

TEST_F(WriteTracing, a_gauge_writing_a_variable_it_does_not_declare_is_reported_once_with_its_tick) {
    struct Case {
        const char* what;
        Writes update, element;
        bool click;
        const char* variable;
    } cases[] = {
        {"service callback", Writes::Undeclared, Writes::Nothing, false, "main_power_state"},
        {"element callback", Writes::Nothing, Writes::Undeclared, false, "hyd_pressure"},
        {"mouse function", Writes::Nothing, Writes::Nothing, true, "cabin_altitude"},
    };
    for (const Case& c : cases) {
        size_t before = bench.undeclared_writes().size();
        uint64_t first_tick = bench.tick_count() + (c.click ? 0 : 1);  // a click lands before the next tick
        g_update_writes = c.update;
        g_element_writes = c.element;
        for (int i = 0; i < 3; ++i) {
            if (c.click) bench.click(*bench.find_gauge("Options"), 5, 5);
            bench.tick();
        }
        g_update_writes = g_element_writes = Writes::Nothing;
        ASSERT_EQ(bench.undeclared_writes().size(), before + 1) << c.what;
        const bench::UndeclaredWrite& w = bench.undeclared_writes().back();
        EXPECT_EQ(w.gauge, "Options") << c.what;
        EXPECT_EQ(w.variable, c.variable) << c.what;
        EXPECT_EQ(w.tick, first_tick) << c.what;
    }
}

// The store's one-step answer to a look-up is the answer fill_variable gives, for every
// catalogued token and any value, hostile ones included; a token outside the catalogue is left to
// the bench's slow path (which reports it).
TEST(BenchLookup, the_one_step_answer_is_the_plain_answer_for_every_catalogued_token) {
    const double values[] = {0, -1, 12.5, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 4294967296.0};
    for (double value : values) {
        bench::SimStore store;
        for (const auto& v : state::kSimVariables) {
            store.set(v.token, value);
            host::VarRecord fast{}, plain{};
            fast.token = plain.token = v.token;
            fast.value.d = plain.value.d = 7;  // an earlier answer, moved to `previous`
            ASSERT_TRUE(store.answer(fast)) << v.token;
            bench::fill_variable(plain, store.get(v.token));
            EXPECT_EQ(fast.type, plain.type) << v.token;
            EXPECT_EQ(std::memcmp(&fast.value, &plain.value, sizeof fast.value), 0) << v.token << " " << value;
            EXPECT_EQ(std::memcmp(&fast.previous, &plain.previous, sizeof fast.previous), 0) << v.token;
        }
        for (uint32_t token : {0u, 7u, 886u, 5000u}) {
            ASSERT_FALSE(store.known(token)) << token;
            host::VarRecord stranger{};
            stranger.token = token;
            EXPECT_FALSE(store.answer(stranger)) << token;
            EXPECT_EQ(stranger.type, host::VarType::None);
        }
    }
}

}  // namespace
}  // namespace kestova
