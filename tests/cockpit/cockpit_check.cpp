// cockpit-check: what the cockpit window test needs of the X display and of pictures.
//
//   cockpit-check screenshot FILE.png       the display's whole screen, as a user's screenshot
//   cockpit-check close WINDOW              asks the window to close, as a window manager does
//   cockpit-check same A.png AX AY B.png BX BY W H
//                                           exit 0 when the W x H region at (AX, AY) of A has
//                                           the pixels of the region at (BX, BY) of B
//   cockpit-check heard OUTPUT.raw RUN.wav  exit 0 when the audio output (16-bit samples, as
//                                           SDL's disk driver writes them) played what the run's
//                                           mix holds: its loudest sample, and nearly all its sound
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/png_file.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "cockpit-check: %s\n", message.c_str());
    return 2;
}

int screenshot(const char* path) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail("cannot open the display");
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return fail("cannot read the screen");
    }
    // Whatever the visual's masks, each pixel becomes 0x00RRGGBB.
    auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
    };
    std::vector<uint32_t> pixels(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            pixels[static_cast<size_t>(y) * image->width + x] =
                channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
        }
    std::string error;
    bool ok = kestova::bench::write_png(path, pixels.data(), image->width, image->height, image->width * 4, error);
    XDestroyImage(image);
    XCloseDisplay(display);
    return ok ? 0 : fail(error);
}

int close_window(const char* id) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail("cannot open the display");
    Window window = static_cast<Window>(std::strtoul(id, nullptr, 0));
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

struct Picture {
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    int32_t width = 0, height = 0;
};

// Any PNG: the screenshots are ours, the snapshots Cairo's.
bool read_picture(const char* path, Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cockpit-check: cannot read %s: %s\n", path,
                     cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.pixels[static_cast<size_t>(y) * p.width + x] =
                reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] & 0xffffff;
    cairo_surface_destroy(s);
    return true;
}

int same(char** argv) {
    Picture a, b;
    if (!read_picture(argv[0], a) || !read_picture(argv[3], b)) return 2;
    int ax = std::atoi(argv[1]), ay = std::atoi(argv[2]), bx = std::atoi(argv[4]), by = std::atoi(argv[5]);
    int w = std::atoi(argv[6]), h = std::atoi(argv[7]);
    if (w <= 0 || h <= 0 || ax < 0 || ay < 0 || bx < 0 || by < 0 || ax + w > a.width || ay + h > a.height ||
        bx + w > b.width || by + h > b.height)
        return fail("the region lies outside a picture");
    long differ = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t pa = a.pixels[static_cast<size_t>(ay + y) * a.width + ax + x] & 0xffffff;
            uint32_t pb = b.pixels[static_cast<size_t>(by + y) * b.width + bx + x] & 0xffffff;
            if (pa == pb) continue;
            if (differ++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    if (differ == 0) return 0;
    std::fprintf(stderr, "cockpit-check: %ld of %d pixels differ; the first at (%d, %d) of the region\n", differ, w * h,
                 first_x, first_y);
    return 1;
}

std::vector<int16_t> samples_of(const char* path, size_t skip) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out;
    for (size_t i = skip; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return out;
}

int heard(const char* output, const char* run) {
    constexpr size_t kWavHeader = 44;  // the bench's own WAV writer
    std::vector<int16_t> played = samples_of(output, 0), mixed = samples_of(run, kWavHeader);
    auto loudest = [](const std::vector<int16_t>& v) {
        int m = 0;
        for (int16_t s : v) m = std::max(m, std::abs(static_cast<int>(s)));
        return m;
    };
    auto sounding = [](const std::vector<int16_t>& v) {
        return std::count_if(v.begin(), v.end(), [](int16_t s) { return s != 0; });
    };
    long played_sound = sounding(played), mixed_sound = sounding(mixed);
    std::printf("cockpit-check: the output played %zu samples, %ld of them sound, loudest %d; the run's mix %ld, loudest %d\n",
                played.size(), played_sound, loudest(played), mixed_sound, loudest(mixed));
    if (mixed_sound == 0) return fail("the run's mix is silent: nothing to listen for");
    // The output may stop a tick or two before the mix does, when the window closes.
    if (loudest(played) != loudest(mixed) || played_sound * 10 < mixed_sound * 8) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "screenshot" && argc == 3) return screenshot(argv[2]);
    if (command == "close" && argc == 3) return close_window(argv[2]);
    if (command == "same" && argc == 10) return same(argv + 2);
    if (command == "heard" && argc == 4) return heard(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: cockpit-check screenshot FILE.png | close WINDOW | same A.png AX AY B.png BX BY W H |\n"
                 "                     heard OUTPUT.raw RUN.wav\n");
    return 2;
}
