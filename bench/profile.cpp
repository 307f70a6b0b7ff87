/*
 * Gathers call times in two steps. add puts a call's nanoseconds into its gauge's part sums and
 * running tick sum; end_tick then moves the running sums into the per-tick lists and clears them,
 * so it belongs after the calls of its tick. report takes its means from the part sums divided by
 * the tick count, and its medians and maxima from the lists. The clock's own cost is measured
 * once, in the constructor, and taken off by add_since.
 */
#include "bench/profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kestova::bench {
namespace {

// Takes a copy because nth_element reorders its input. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
int64_t median(std::vector<int64_t> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The smallest of many back-to-back readings: the clock's own cost, free of preemption.
int64_t measure_clock_cost() {
    int64_t best = INT64_MAX;
    for (int i = 0; i < 2000; ++i) {
        int64_t a = Profile::now_ns();
        int64_t b = Profile::now_ns();
        best = std::min(best, b - a);
    }
    return std::max<int64_t>(best, 0);
}

double us(int64_t ns) { return static_cast<double>(ns) / 1000.0; }

}  // namespace

Profile::Profile(std::vector<std::string> gauge_names) : clock_cost_ns_(measure_clock_cost()) {
    for (std::string& n : gauge_names) gauges_.push_back(Gauge{std::move(n)});
}

int64_t Profile::now_ns() {
#if defined(_WIN32)
    // The performance counter itself: the C++ clock of this runtime counts whole microseconds,
    // coarser than most element callbacks.
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<int64_t>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    const int64_t ticks = static_cast<int64_t>(t.QuadPart);
    // Whole seconds and the rest are scaled apart, because ticks * 1000000000 overflows 64 bits
    // after about 15 minutes at 10,000,000 ticks a second. At that rate 25,000,000 ticks make 2 s
    // plus 500,000,000 ns.
    return ticks / frequency * 1000000000 + ticks % frequency * 1000000000 / frequency;
#else
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

void Profile::add(size_t gauge, Part part, int64_t ns) {
    if (gauge >= gauges_.size()) return;
    // With the clock's cost taken off, a very short call can come out negative; it counts as 0 ns
    // but still as a call.
    ns = std::max<int64_t>(ns, 0);
    gauges_[gauge].part_ns[part] += ns;
    gauges_[gauge].this_tick_ns += ns;
    ++gauges_[gauge].calls;
}

void Profile::end_tick(int64_t tick_ns) {
    int64_t cockpit = 0;
    for (Gauge& g : gauges_) {
        // Pushed even when 0, so a gauge called in fewer than half of the ticks has a median of 0.
        g.tick_ns.push_back(g.this_tick_ns);
        cockpit += g.this_tick_ns;
        g.this_tick_ns = 0;
    }
    cockpit_tick_ns_.push_back(cockpit);
    bench_tick_ns_ += std::max<int64_t>(tick_ns, 0);
    ++ticks_;
}

std::string Profile::report() const {
    std::string out;
    char line[256];
    // Past this point ticks_ divides and cockpit_tick_ns_ has at least one entry, which the
    // max_element in the closing row needs.
    if (ticks_ == 0) return "per-gauge cost: no ticks were run\n";
    const auto per_tick = [this](int64_t ns) { return us(ns) / static_cast<double>(ticks_); };
    std::snprintf(line, sizeof line, "per-gauge cost in microseconds per tick, over %llu ticks (mean; median and max of the tick total)\n",
                  static_cast<unsigned long long>(ticks_));
    out += line;
    std::snprintf(line, sizeof line, "%-26s %10s %10s %10s %10s %10s %10s\n", "gauge", "update", "pre-draw", "elements",
                  "total", "median", "max");
    out += line;

    std::vector<const Gauge*> sorted;
    size_t uncalled = 0;
    for (const Gauge& g : gauges_) {
        if (g.calls) sorted.push_back(&g);
        else ++uncalled;
    }
    const auto total = [](const Gauge& g) { return std::accumulate(std::begin(g.part_ns), std::end(g.part_ns), int64_t{0}); };
    // The stable sort leaves gauges of equal cost in the order the constructor got them.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Gauge* a, const Gauge* b) { return total(*a) > total(*b); });
    int64_t parts[kParts] = {};
    for (const Gauge* g : sorted) {
        for (int p = 0; p < kParts; ++p) parts[p] += g->part_ns[p];
        std::snprintf(line, sizeof line, "%-26s %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f\n", g->name.c_str(),
                      per_tick(g->part_ns[Update]), per_tick(g->part_ns[PreDraw]), per_tick(g->part_ns[Elements]),
                      per_tick(total(*g)), us(median(g->tick_ns)),
                      us(g->tick_ns.empty() ? 0 : *std::max_element(g->tick_ns.begin(), g->tick_ns.end())));
        out += line;
    }
    const int64_t all = parts[Update] + parts[PreDraw] + parts[Elements];
    std::snprintf(line, sizeof line, "%-26s %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f\n", "all gauges",
                  per_tick(parts[Update]), per_tick(parts[PreDraw]), per_tick(parts[Elements]), per_tick(all),
                  us(median(cockpit_tick_ns_)), us(*std::max_element(cockpit_tick_ns_.begin(), cockpit_tick_ns_.end())));
    out += line;
    std::snprintf(line, sizeof line, "%-26s %32s %10.2f\n", "bench's own", "", per_tick(std::max<int64_t>(bench_tick_ns_ - all, 0)));
    out += line;
    std::snprintf(line, sizeof line,
                  "(the bench's own: the aircraft and the bench's bookkeeping; %llu gauges without calls not listed;"
                  " %lld ns of clock taken off each timed call)\n",
                  static_cast<unsigned long long>(uncalled), static_cast<long long>(clock_cost_ns_));
    out += line;
    return out;
}

}  // namespace kestova::bench
