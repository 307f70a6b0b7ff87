// A fixture for one EFIS display on the recording canvas: the platform's canvas is the recording
// one, the host gives the display's canvas image a surface of a chosen size (a device context and
// the picture record that carries the size), and the gauge is called service by service.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "efis/display_frame.h"
#include "module/host_interface.h"
#include "module/seam.h"
#include "tests/unit/fake_host.h"
#include "tests/unit/recording_canvas.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova::testing {

class DisplayTest : public ::testing::Test {
protected:
    explicit DisplayTest(host::GaugeHeader* gauge) : gauge_(gauge) {}

    void SetUp() override {
        // Every frame as the display works it out: these tests read what one frame draws.
        // Leaving an unchanged picture in the bitmap is tested on its own.
        efis::testing::keep_frames(false);
        services.size = sizeof services;
        services.canvas = canvas.services();
        kestova_host_seam()->set_platform(&services);
    }
    void TearDown() override {
        call(host::kServiceKill);
        kestova_host_seam()->set_platform(nullptr);
        take_surface();
        efis::testing::keep_frames(true);
    }

    host::StaticImage* canvas_element() const {
        return reinterpret_cast<host::StaticImage*>(gauge_->elements[0]->children[0]);
    }
    void call(uint32_t service) { gauge_->callback(gauge_, service, 0); }

    void give_surface(int32_t width, int32_t height) {
        picture = {};
        picture.format = host::kImage32;
        picture.size = {width, height};
        canvas_element()->device_context = &surface_tag;
        canvas_element()->image.final_image = &picture;
    }
    void take_surface() {
        canvas_element()->device_context = nullptr;
        canvas_element()->image.final_image = nullptr;
    }

    // One repaint from a clean recording, with the bitmap marked as on screen before it.
    void frame() {
        canvas.clear();
        canvas_element()->header.image_flags |= efis::kImageOnScreen;
        call(host::kServicePreDraw);
    }

    FakeHost host;
    RecordingCanvas canvas;
    seam::PlatformServices services{};
    int surface_tag = 0;
    host::ImageRecord picture{};

private:
    host::GaugeHeader* gauge_;
};

}  // namespace kestova::testing
