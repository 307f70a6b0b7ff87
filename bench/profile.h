// What each gauge costs the simulator's frame: the time spent in its update and pre-draw calls
// and in its elements' value callbacks, tick by tick, with the rest of the bench's tick (the
// aircraft, the bench's own bookkeeping) kept apart. The report is a table in microseconds per
// tick, the dearest gauge first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestova::bench {

class Profile {
public:
    enum Part { Update, PreDraw, Elements, kParts };

    explicit Profile(std::vector<std::string> gauge_names);

    // A monotonic clock in nanoseconds.
    static int64_t now_ns();
    // What one reading of the clock costs: taken off every timed call, so that a gauge of many
    // small callbacks is not charged for the clock.
    int64_t clock_cost_ns() const { return clock_cost_ns_; }
    void set_clock_cost_ns(int64_t ns) { clock_cost_ns_ = ns; }

    // Adds a call timed from `start_ns` to now.
    void add_since(size_t gauge, Part part, int64_t start_ns) { add(gauge, part, now_ns() - start_ns - clock_cost_ns_); }
    void add(size_t gauge, Part part, int64_t ns);
    // Closes a tick of the bench that took `tick_ns` in all.
    void end_tick(int64_t tick_ns);

    uint64_t ticks() const { return ticks_; }
    // The table, of the gauges that were called (a gauge with no calls of its own costs nothing);
    // a run without ticks says so.
    std::string report() const;

private:
    struct Gauge {
        std::string name;
        int64_t part_ns[kParts] = {};
        int64_t this_tick_ns = 0;
        uint64_t calls = 0;
        std::vector<int64_t> tick_ns;  // the gauge's whole cost, tick by tick
    };
    std::vector<Gauge> gauges_;
    std::vector<int64_t> cockpit_tick_ns_;  // every gauge of a tick together
    int64_t bench_tick_ns_ = 0;             // whole bench ticks, summed
    int64_t clock_cost_ns_ = 0;
    uint64_t ticks_ = 0;
};

}  // namespace kestova::bench
