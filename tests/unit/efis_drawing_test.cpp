// The EFIS displays' shared drawing helpers: turning about a centre, whole degrees round the
// circle, and the dial ticks made from one quadrant.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "efis/drawing.h"
#include "module/numeric.h"

namespace kestova::testing {
namespace {

using efis::CanvasPoint;
using efis::DesignPoint;

TEST(EfisDrawing, a_turn_goes_clockwise_on_the_screen_about_the_centre_at_the_frame_scale) {
    efis::Geometry g;
    g.sx = 2;
    g.sy = 3;
    const DesignPoint centre{10, 20};  // pixels (20, 60)
    const DesignPoint offset{3, -5};   // above and right of the centre
    struct Case {
        double degrees;
        double x, y;  // pixels
    } cases[] = {
        {0, 20 + 3 * 2, 60 - 5 * 3},     // unturned
        {90, 20 + 5 * 2, 60 + 3 * 3},    // up turns to the right
        {180, 20 - 3 * 2, 60 + 5 * 3},   // upside down
        {-90, 20 - 5 * 2, 60 - 3 * 3},   // up turns to the left
        {270, 20 - 5 * 2, 60 - 3 * 3},   // the same as -90
        {360, 20 + 3 * 2, 60 - 5 * 3},   // once round
        {-450, 20 - 5 * 2, 60 - 3 * 3},  // more than once round the other way
    };
    for (const Case& c : cases) {
        efis::ExactPixel p = efis::rotated_exact(efis::rotation(g, centre, c.degrees), offset);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.degrees;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.degrees;
    }
}

TEST(EfisDrawing, an_unturned_point_lands_on_the_pixel_the_frame_puts_it_on) {
    // Truncated toward zero, as the frame's own conversion: a shape drawn turned by 0 meets
    // the fixed shapes beside it exactly.
    efis::Geometry g;
    g.sx = 1.5;
    g.sy = 0.75;
    efis::Rotation r = efis::rotation(g, {0, 0}, 0);
    const DesignPoint points[] = {{1, 1}, {0.5, 2.5}, {-0.5, -1.2}, {-3, 7}, {141, 113}};
    for (DesignPoint p : points) {
        CanvasPoint want{module::to_int32(p.x * g.sx), module::to_int32(p.y * g.sy)};
        EXPECT_EQ(efis::rotated(r, p), want) << p.x << ", " << p.y;
    }
}

TEST(EfisDrawing, whole_degrees_wrap_into_one_circle) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    const int32_t cases[][2] = {{0, 0},     {359, 359}, {360, 0},    {361, 1},     {-1, 359},
                                {-360, 0},  {-361, 359}, {-721, 359}, {kMax, 127}, {kMin, 232}};
    for (const auto& c : cases) EXPECT_EQ(efis::wrap_degrees(c[0]), c[1]) << c[0];
}

TEST(EfisDrawing, a_circle_of_ticks_mirrors_its_first_quadrant) {
    efis::Tick quadrant[efis::kQuadrantTicks];
    // Tick i of the quadrant (at 5 i degrees) is told apart by its numbers alone.
    for (int i = 0; i < efis::kQuadrantTicks; ++i)
        quadrant[i] = {{double(i), -100.0 - i}, {double(i) + 0.5, -200.0 - i}};
    efis::TickCircle circle = efis::ticks_from_quadrant(quadrant);
    struct Case {
        int degrees;
        int from;      // the quadrant tick it mirrors
        double fx, fy;
    } cases[] = {
        {0, 0, 1, 1},     {5, 1, 1, 1},     {90, 18, 1, 1},   {95, 17, 1, -1}, {175, 1, 1, -1},
        {180, 0, -1, -1}, {185, 1, -1, -1}, {265, 17, -1, -1}, {270, 18, -1, 1}, {355, 1, -1, 1},
    };
    for (const Case& c : cases) {
        const efis::Tick& t = circle.ticks[c.degrees / 5];
        const efis::Tick& q = quadrant[c.from];
        EXPECT_EQ(t.inner.x, q.inner.x * c.fx) << c.degrees;
        EXPECT_EQ(t.inner.y, q.inner.y * c.fy) << c.degrees;
        EXPECT_EQ(t.outer.x, q.outer.x * c.fx) << c.degrees;
        EXPECT_EQ(t.outer.y, q.outer.y * c.fy) << c.degrees;
    }
}

}  // namespace
}  // namespace kestova::testing
