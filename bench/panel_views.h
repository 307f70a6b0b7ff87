// The panel windows as the cockpit window shows them: the main panel (the window shown when the
// panel loads) fills the screen, and the pop-ups open over it at their own pixel size, their
// top-left corner where window_pos puts it (kept on the screen), the last opened on top. The
// host's panel-window commands count the pop-ups in the panel configuration's order after the
// main panel; the module's request to show a window by ident shows it.
//
// The mouse goes to the topmost window under the pointer, and in it to the topmost gauge with a
// rectangle at that point: a pop-up hides whatever lies beneath it, and a gauge without a
// rectangle there (the night-lighting overlays) lets the point through to the gauges below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/panel_config.h"
#include "bench/render.h"

namespace kestova::bench {

class PanelViews {
public:
    struct View {
        const PanelWindow* window = nullptr;
        WindowLayout layout;
        int32_t x = 0, y = 0;  // on the screen
        bool shown = false;
        bool contains(int32_t px, int32_t py) const {
            return px >= x && py >= y && px < x + layout.width && py < y + layout.height;
        }
    };
    // Where a point of the screen falls: a placed gauge, in its own pixels.
    struct Target {
        const PlacedItem* item = nullptr;
        const View* view = nullptr;
        int32_t x = 0, y = 0;
    };

    // Lays out every window. False when the main panel cannot be drawn; a pop-up that cannot is
    // left closed and named in `problems`.
    bool open(Bench& bench, const PanelConfig& panel, ArtLibrary& art, std::string& error);

    const View& main() const { return views_[main_]; }
    size_t popup_count() const { return popups_.size(); }
    const View& popup(size_t index) const { return views_[popups_[index]]; }  // command index + 1
    // The windows to draw, bottom first: the main panel, then the shown pop-ups.
    std::vector<const View*> drawing_order() const;
    const std::vector<std::string>& problems() const { return problems_; }

    // The host's panel-window command `command` (1 = the first pop-up): shows or hides it.
    void toggle(int command);
    void show_ident(int ident);
    // Follows what the module asked of the host since the last call: panel-window commands it
    // sent as key events, and windows it asked to show.
    void follow(const Bench& bench);

    bool find(const Bench& bench, int32_t px, int32_t py, Target& target) const;
    // A screen point in the pixels of the gauge the target lies on (beyond its edges too: a drag
    // goes on outside the rectangle that took the press).
    static void to_gauge(const Target& target, int32_t px, int32_t py, int32_t& gx, int32_t& gy);

private:
    void show(size_t index);
    void hide(size_t index);

    std::vector<View> views_;
    size_t main_ = 0;
    std::vector<size_t> popups_;  // views_ index of each pop-up, in command order
    std::vector<size_t> stack_;   // shown pop-ups, the last on top
    std::vector<std::string> problems_;
    size_t key_events_seen_ = 0;
    size_t window_requests_seen_ = 0;
};

}  // namespace kestova::bench
