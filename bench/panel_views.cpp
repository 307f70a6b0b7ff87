/*
 * Lays out the configured windows, picks one as the main panel and keeps the others as pop-ups in
 * a stack that gives both drawing and mouse order. open() comes first, since the main view is
 * looked up by index; follow() then applies new commands and requests from the bench, and find()
 * turns a screen point into a gauge pixel. Views point into the panel configuration, which has to
 * outlive them, and a Target points into the views, so it lasts only until the next open().
 */
#include "bench/panel_views.h"

#include <algorithm>
#include <cmath>

namespace kestova::bench {
namespace {

// The host's show-or-hide commands of the pop-up windows.
constexpr uint32_t kFirstWindowCommand = 0x10173;
constexpr int kWindowCommands = 7;

// A gauge 100 pixels wide natively and placed 200 wide at 100 maps screen 150 to 25. floor keeps
// points before the origin negative: 99 gives -1, where truncation would give 0.
int32_t gauge_pixel(double screen, double origin, double placed, int32_t native) {
    if (placed <= 0) return 0;
    return static_cast<int32_t>(std::floor((screen - origin) * native / placed));
}

}  // namespace

bool PanelViews::open(Bench& bench, const PanelConfig& panel, ArtLibrary& art, std::string& error) {
    *this = PanelViews{};
    if (panel.windows.empty()) {
        error = "the panel configuration has no window to show";
        return false;
    }
    for (const PanelWindow& w : panel.windows) views_.push_back(View{&w});
    // If no window is marked visible, main_ stays 0 and the first one becomes the main panel.
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i].window->visible) {
            main_ = i;
            break;
        }
    for (size_t i = 0; i < views_.size(); ++i) {
        View& v = views_[i];
        std::string why;
        if (!layout_window(bench, *v.window, art, v.layout, why)) {
            if (i == main_) {
                error = why;
                return false;
            }
            problems_.push_back(why + "; that pop-up stays closed");
            v.layout = WindowLayout{};
        }
        // A pop-up that failed to lay out still takes its place, so the command numbers of later
        // ones do not shift.
        if (i != main_) popups_.push_back(i);
    }
    View& m = views_[main_];
    m.shown = true;
    for (size_t i : popups_) {
        View& v = views_[i];
        // With a main panel 1600 wide and a pop-up 400 wide, a share of 0.9 gives 1440, clamped to
        // 1200. The inner max keeps the upper bound from going below 0 when the pop-up is the
        // larger, which std::clamp does not allow.
        v.x = std::clamp(static_cast<int32_t>(std::lround(v.window->pos_x * m.layout.width)), 0,
                         std::max(0, m.layout.width - v.layout.width));
        v.y = std::clamp(static_cast<int32_t>(std::lround(v.window->pos_y * m.layout.height)), 0,
                         std::max(0, m.layout.height - v.layout.height));
        if (v.window->visible) show(i);
    }
    return true;
}

std::vector<const PanelViews::View*> PanelViews::drawing_order() const {
    std::vector<const View*> order{&views_[main_]};
    for (size_t i : stack_) order.push_back(&views_[i]);
    return order;
}

void PanelViews::show(size_t index) {
    View& v = views_[index];
    if (v.layout.width <= 0) return;
    v.shown = true;
    // Removing the index first lets a window already shown move to the top without being listed
    // twice.
    stack_.erase(std::remove(stack_.begin(), stack_.end(), index), stack_.end());
    stack_.push_back(index);
}

void PanelViews::hide(size_t index) {
    views_[index].shown = false;
    stack_.erase(std::remove(stack_.begin(), stack_.end(), index), stack_.end());
}

void PanelViews::toggle(int command) {
    if (command < 1 || static_cast<size_t>(command) > popups_.size()) return;
    size_t index = popups_[static_cast<size_t>(command - 1)];
    if (views_[index].shown) hide(index);
    else show(index);
}

void PanelViews::show_ident(int ident) {
    for (size_t i : popups_)
        if (views_[i].window->ident == ident) show(i);
}

void PanelViews::follow(const Bench& bench) {
    const auto& events = bench.key_events();
    // The counter survives between calls, so an event toggles a window once; open() resets it, and
    // the bench's list is then read from its start.
    for (; key_events_seen_ < events.size(); ++key_events_seen_) {
        uint32_t e = events[key_events_seen_].event;
        // Event 0x10175 is 2 past the first command, so it toggles pop-up 3.
        if (e >= kFirstWindowCommand && e < kFirstWindowCommand + kWindowCommands)
            toggle(static_cast<int>(e - kFirstWindowCommand) + 1);
    }
    const auto& requests = bench.window_requests();
    for (; window_requests_seen_ < requests.size(); ++window_requests_seen_)
        show_ident(static_cast<int>(requests[window_requests_seen_]));
}

bool PanelViews::find(const Bench& bench, int32_t px, int32_t py, Target& target) const {
    std::vector<const View*> order = drawing_order();
    for (auto v = order.rbegin(); v != order.rend(); ++v) {
        if (!(*v)->contains(px, py)) continue;
        const std::vector<PlacedItem>& items = (*v)->layout.items;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            double left = (*v)->x + it->x, top = (*v)->y + it->y;
            // Right and bottom edges are excluded, so a point between two touching gauges belongs
            // to one of them.
            if (px < left || py < top || px >= left + it->w || py >= top + it->h) continue;
            Target t{&*it, *v, 0, 0};
            to_gauge(t, px, py, t.x, t.y);
            if (!bench.mouse_rect_at(*it->gauge, t.x, t.y, host::kMouseLeftClick | host::kMouseLeftDrag)) continue;
            target = t;
            return true;
        }
        // The topmost window under the point ends the search even when none of its gauges takes
        // the click; target is then left unchanged.
        return false;
    }
    return false;
}

void PanelViews::to_gauge(const Target& t, int32_t px, int32_t py, int32_t& gx, int32_t& gy) {
    gx = gauge_pixel(px, t.view->x + t.item->x, t.item->w, t.item->native.width);
    gy = gauge_pixel(py, t.view->y + t.item->y, t.item->h, t.item->native.height);
}

}  // namespace kestova::bench
