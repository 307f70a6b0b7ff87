// The surfaces the bench makes for canvas images (static images with the canvas flag), on which
// the EFIS displays draw. Linux: Cairo image surfaces the bench owns, drawn through the module
// seam's canvas services. Windows: a memory device context with a DIB selected into it, on which
// the module draws with GDI itself.
#pragma once

#include <string>
#include <vector>

#include "bench/bench.h"
#include "module/seam.h"

namespace kestova::bench::canvas {

// The drawing services for the Linux module (null on Windows: the DLL draws with GDI).
const seam::CanvasServices* services();

// Gives every canvas image of the placed gauges a surface of the image's size.
void attach(const std::vector<Gauge>& gauges);
// Writes each canvas as DIR/<gauge name in lower case>.png when a folder was set, then frees
// every surface. Called at kill.
void release();
void set_png_folder(const std::string& folder);

}  // namespace kestova::bench::canvas
