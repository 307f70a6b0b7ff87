// The surfaces the bench makes for canvas images (static images with the host's drawing-surface
// flag), on which the EFIS displays draw. Linux: Cairo image surfaces the bench owns, drawn
// through the module seam's canvas services. Windows: a memory device context with a DIB
// selected into it, on which the module draws with GDI itself. Either way the image's record
// carries the context, the bitmap and a picture record of the pixels, as the host fills them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "module/seam.h"

namespace kestova::bench::canvas {

// The drawing services for the Linux module (null on Windows: the DLL draws with GDI).
const seam::CanvasServices* services();

// The pixel size of a bitmap resource; false when the bench has no such picture.
using PictureSize = std::function<bool(uint32_t resource, int32_t& width, int32_t& height)>;

// Gives every canvas image of the placed gauges a surface of its picture's size. A canvas whose
// picture is unknown gets none: the display finds no device context and draws nothing.
void attach(const std::vector<Gauge>& gauges, const PictureSize& size_of);
// Writes each canvas as DIR/<gauge name in lower case>.png when a folder was set, then takes
// every surface back. Called at kill.
void release();
// After the pre-draws of a tick: every canvas holds the frame as drawn (what a surface keeps
// pending, such as figures drawn under a clip, is painted).
void finish_frames();
void set_png_folder(const std::string& folder);
// The surfaces handed out and not yet taken back.
size_t surface_count();

}  // namespace kestova::bench::canvas
