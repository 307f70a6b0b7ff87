// The bench as a host: mouse routing, element evaluation and call order, on a fixture gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "module/elements.h"
#include "module/host_ops.h"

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

}  // namespace
}  // namespace kestova
