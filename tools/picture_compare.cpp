// picture-compare: how alike two pictures of the same frame are, drawn by two canvases (Cairo
// and GDI). The two rasterisers place an edge pixel differently and draw text with different
// glyph renderers, so pixels are not compared one to one: a pixel of either picture counts as
// matched when the other picture has a colour within DISTANCE (largest channel difference) at
// the same place or one of its 8 neighbours. The figure is the share of matched pixels among
// those that are not black in either picture (the black background would flatter it).
//
//   picture-compare A.png B.png [THRESHOLD [DISTANCE]]   exit 0 when the share >= THRESHOLD
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/png_file.h"

namespace {

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

int channel_distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) {
        int c = std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
        d = c > d ? c : d;
    }
    return d;
}

bool matched(const Picture& a, const Picture& b, int32_t x, int32_t y, int distance) {
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            int32_t nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
            if (channel_distance(a.at(x, y), b.at(nx, ny)) <= distance) return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: picture-compare A.png B.png [THRESHOLD [DISTANCE]]\n");
        return 2;
    }
    double threshold = argc > 3 ? std::atof(argv[3]) : 0.0;
    int distance = argc > 4 ? std::atoi(argv[4]) : 64;
    Picture p[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (!kestova::bench::read_png(argv[1 + i], p[i].pixels, p[i].width, p[i].height, error)) {
            std::fprintf(stderr, "picture-compare: %s\n", error.c_str());
            return 2;
        }
    }
    if (p[0].width != p[1].width || p[0].height != p[1].height) {
        std::fprintf(stderr, "picture-compare: sizes differ (%dx%d, %dx%d)\n", p[0].width, p[0].height, p[1].width,
                     p[1].height);
        return 1;
    }
    long counted = 0, good = 0;
    for (int32_t y = 0; y < p[0].height; ++y)
        for (int32_t x = 0; x < p[0].width; ++x) {
            if (p[0].at(x, y) == 0 && p[1].at(x, y) == 0) continue;
            counted += 2;
            good += matched(p[0], p[1], x, y, distance) + matched(p[1], p[0], x, y, distance);
        }
    double share = counted ? static_cast<double>(good) / counted : 1.0;
    std::printf("picture-compare: %.4f of %ld drawn pixels matched within distance %d (threshold %.4f)\n", share,
                counted / 2, distance, threshold);
    return share >= threshold ? 0 : 1;
}
