// Panel configurations in the simulator's format: [WindowNN] sections whose gaugeNN entries
// place "Module!Gauge, x, y[, width[, height]]". The bench installs the gauges of this module in
// the order the file places them.
#pragma once

#include <string>
#include <vector>

namespace kestova::bench {

struct PlacedGauge {
    std::string window;  // section name
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

struct PanelWindow {
    std::string section;
    std::string title;
    int ident = -1;
    int size_x = 0, size_y = 0;
    double pos_x = 0, pos_y = 0;  // window_pos: top-left corner as a share of the screen
    bool visible = false;  // shown when the panel loads
    std::vector<PlacedGauge> gauges;
};

struct PanelConfig {
    std::vector<PanelWindow> windows;
    std::vector<PlacedGauge> gauges() const;  // all placements, file order
};

// `module` is the module's file name without extension ("Kestova"); gauges of other modules are
// left out. On a line that cannot be read, `error` names the file and line.
bool read_panel_config(const std::string& path, const std::string& module, PanelConfig& config,
                       std::string& error);

}  // namespace kestova::bench
