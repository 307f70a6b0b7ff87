// The settings benchmark's workload, shared by the Linux benchmark and the Wine comparison: a
// settings file holding every catalogue row, then the install of every gauge (the flight begins,
// each gauge reads its rows) and the kill of every gauge (each writes its rows, the flight ends).
#pragma once

#include <string>

#include "module/gauge_table.h"
#include "state/ini_file.h"
#include "state/settings_catalogue.h"

namespace kestova::perf {

// The file a full run of the cockpit leaves: every row at its default.
inline std::string full_settings_text() {
    std::string text;
    for (const auto& row : settings::rows()) ini::set(text, row.section, row.key, row.fallback);
    return text;
}

inline void install_every_gauge() {
    settings::begin_flight();
    for (const auto& g : module::kGaugeRows) settings::read_rows(static_cast<module::GaugeId>(g.index));
}

// After `install_every_gauge`: the file is replaced once, or left alone when nothing changed.
inline void kill_every_gauge() {
    for (const auto& g : module::kGaugeRows) settings::write_rows(static_cast<module::GaugeId>(g.index));
    settings::end_flight();
}

// Every setting the cockpit holds moved to one of two values, so that alternate calls leave each
// kill something to write.
inline void change_every_setting(int turn) {
    for (const auto& row : settings::rows()) settings::convert_in(row, turn % 2 ? "1" : "2");
}

}  // namespace kestova::perf
