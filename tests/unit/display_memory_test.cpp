// Both displays leave an unchanged picture in the bitmap instead of drawing it again: driven
// through the same random and hostile inputs with frames kept and with every frame drawn, a
// frame that reaches the canvas is exactly the full repaint, and a frame left out is one whose
// full repaint is the picture already there. Either way the host is told the bitmap changed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "efis/frame_memory.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "state/sim_catalogue.h"
#include "tests/unit/display_fixture.h"
#include "tests/unit/display_inputs.h"

namespace kestova::testing {
namespace {

// A primitive as text, with what decides its pixels: the pen of lines, the pen and brush of
// filled figures, the font, colours and alignment of text, and the clip in force. Two frames are
// the same picture when their lists are equal.
std::string describe(const Primitive& p) {
    std::ostringstream s;
    s << static_cast<int>(p.shape);
    switch (p.shape) {
        case Shape::Line:
        case Shape::Polyline: s << " pen " << p.pen.colour << "/" << p.pen.width; break;
        case Shape::Polygon:
        case Shape::Ellipse:
        case Shape::Rectangle:
            s << " pen " << p.pen.colour << "/" << p.pen.width << " brush " << p.brush.kind << "/" << p.brush.colour;
            break;
        case Shape::Text:
            s << " font " << p.font.height << "/" << p.font.weight << "/" << p.font.escapement << " colours "
              << p.text_colour << "/" << p.background_colour << " '" << p.text << "' " << static_cast<int>(p.align);
            break;
        case Shape::Clip: break;
    }
    s << " at";
    for (efis::CanvasPoint q : p.points) s << " " << q.x << "," << q.y;
    s << " clip";
    for (efis::CanvasPoint q : p.clip) s << " " << q.x << "," << q.y;
    return s.str();
}

struct Frame {
    std::vector<std::string> picture;  // empty: nothing reached the canvas
    bool marked;                       // the host's on-screen bit cleared
};

class DisplayMemory : public DisplayTest, public ::testing::WithParamInterface<host::GaugeHeader*> {
protected:
    DisplayMemory() : DisplayTest(GetParam()) {}
    void TearDown() override {
        DisplayTest::TearDown();
        efis::testing::keep_frames(true);
    }

    // One flight of `frames` frames: inputs changed at random on about half of them, left alone
    // on the others.
    std::vector<Frame> fly(bool keep, uint32_t seed, int frames) {
        efis::testing::keep_frames(keep);
        call(host::kServiceKill);
        state::reset_cockpit_state();
        for (const state::SimVariableInfo& v : state::kSimVariables) host.sim.set(static_cast<state::SimVar>(v.token), 0);
        state::main_power_state = 2;
        give_surface(214, 173);
        call(host::kServiceInstall);
        state::avionics_sg1_pos = 1;
        call(host::kServiceInitialize);
        call(host::kServicePreDraw);  // finds the canvas

        std::mt19937 rng(seed);
        auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
        std::vector<Frame> out;
        for (int f = 0; f < frames; ++f) {
            if (pick(2)) {
                for (uint32_t changes = 1 + pick(3); changes > 0; --changes) {
                    change_display_input(rng, [&](uint32_t token, double value) {
                        host.sim.set(static_cast<state::SimVar>(token), value);
                    });
                }
            }
            call(host::kServiceUpdate);
            frame();
            Frame drawn{{}, (canvas_element()->header.image_flags & efis::kImageOnScreen) == 0};
            for (const Primitive& p : canvas.primitives) drawn.picture.push_back(describe(p));
            out.push_back(std::move(drawn));
        }
        return out;
    }
};

TEST_P(DisplayMemory, a_frame_left_out_is_one_whose_full_repaint_is_the_picture_already_there) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        const std::vector<Frame> full = fly(false, seed, 300);
        const std::vector<Frame> kept = fly(true, seed, 300);
        int left_out = 0;
        size_t shown = 0;  // the frame whose picture the bitmap holds
        for (size_t i = 0; i < full.size(); ++i) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", frame " + std::to_string(i));
            ASSERT_FALSE(full[i].picture.empty());
            EXPECT_TRUE(kept[i].marked);
            if (kept[i].picture.empty()) {
                ++left_out;
                ASSERT_GT(i, 0u) << "the first frame is always drawn";
                EXPECT_EQ(full[i].picture, full[shown].picture);
            } else {
                EXPECT_EQ(kept[i].picture, full[i].picture);
                shown = i;
            }
        }
        EXPECT_GT(left_out, 30) << "seed " << seed;  // the unchanged frames were left out
        EXPECT_LT(left_out, 290) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, DisplayMemory,
                         ::testing::Values(&module::gauge_header_EHSI, &module::gauge_header_EADI),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace kestova::testing
