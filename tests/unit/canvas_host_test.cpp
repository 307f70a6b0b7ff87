#include <gtest/gtest.h>

#include "bench/canvas_host.h"

namespace kestova {
namespace {

// A display gauge placed several times shares one element tree, so it gets one drawing surface,
// not one per placement: a panel of many placements would otherwise hold a surface for each.
TEST(CanvasSurfaces, a_display_placed_many_times_gets_one_surface) {
    host::StaticImage canvas{};
    canvas.header.kind = host::ElementKind::StaticImage;
    canvas.header.resource = 4242;
    canvas.header.image_flags = host::kImageCanvas;
    host::ElementHeader* list[] = {&canvas.header, nullptr};
    host::GaugeHeader header{};
    header.elements = list;
    std::vector<bench::Gauge> placed(5, bench::Gauge{&header, "Display", 1});
    auto size_of = [](uint32_t, int32_t& w, int32_t& h) {
        w = 16;
        h = 8;
        return true;
    };
    bench::canvas::attach(placed, size_of);
    EXPECT_EQ(bench::canvas::surface_count(), 1u);
    bench::canvas::attach(placed, size_of);
    EXPECT_EQ(bench::canvas::surface_count(), 1u);
    bench::canvas::release();
    EXPECT_EQ(bench::canvas::surface_count(), 0u);
}

}  // namespace
}  // namespace kestova
