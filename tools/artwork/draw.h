// Drawing one manifest row. One code path per kind draws every picture of that kind from the
// row's legend and colour columns.
#pragma once

#include <cairo.h>

#include <string>

#include "artwork/manifest.h"

namespace kestova::artwork_tool {

// Draws `r` onto `cr` (a fresh transparent surface of the row's size). Overlays reach the
// panel they light through `manifest`. Returns false with `error` for a kind it does not know.
bool draw_resource(cairo_t* cr, const kestova::artwork::Resource& r, const kestova::artwork::Manifest& manifest,
                   std::string& error);

void draw_dial(cairo_t* cr, const kestova::artwork::Resource& r);
void draw_checklist_part(cairo_t* cr, const kestova::artwork::Resource& r);  // clipboard, card, tab, marker

}  // namespace kestova::artwork_tool
