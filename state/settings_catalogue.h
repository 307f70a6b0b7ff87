// Stand-in for the settings catalogue until it lands: the same calls, no file.
#pragma once

#include <string_view>

#include "module/gauge_table.h"

namespace kestova::settings {
using module::GaugeId;
inline void read_rows(GaugeId) {}
inline void read_key(GaugeId, std::string_view) {}
inline void write_rows(GaugeId) {}
}  // namespace kestova::settings
