// The per-gauge cost report: the dearest gauge first, per-tick figures, the cockpit's total and
// the bench's own share, from known timings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/profile.h"

namespace kestova {
namespace {

using bench::Profile;

// The report's rows by name: the numbers after the name.
std::vector<double> row(const std::string& report, const std::string& name) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(name + " ", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size()));
        std::vector<double> numbers;
        for (double v; fields >> v;) numbers.push_back(v);
        return numbers;
    }
    return {};
}

TEST(BenchProfile, lists_called_gauges_dearest_first_with_means_medians_maxima_and_the_benchs_share) {
    Profile p({"Cheap", "Idle", "Dear"});
    p.set_clock_cost_ns(0);
    // Three ticks of 100 us each at the bench. Dear: 10 + 30 + 20 us of pre-draw; Cheap: 1 us of
    // update and 2 us of elements each tick; Idle is never called.
    const int64_t dear[] = {10000, 30000, 20000};
    for (int64_t d : dear) {
        p.add(0, Profile::Update, 1000);
        p.add(0, Profile::Elements, 2000);
        p.add(2, Profile::PreDraw, d);
        p.add(2, Profile::Update, -50);  // a reading below the clock's cost counts as nothing
        p.end_tick(100000);
    }
    const std::string r = p.report();
    EXPECT_LT(r.find("Dear "), r.find("Cheap ")) << r;
    EXPECT_EQ(r.find("Idle"), std::string::npos) << r;
    EXPECT_NE(r.find("over 3 ticks"), std::string::npos) << r;
    EXPECT_NE(r.find("1 gauges without calls"), std::string::npos) << r;
    struct Case {
        const char* name;
        std::vector<double> numbers;  // update, pre-draw, elements, total, median, max
    };
    const Case cases[] = {
        {"Dear", {0, 20, 0, 20, 20, 30}},
        {"Cheap", {1, 0, 2, 3, 3, 3}},
        {"all gauges", {1, 20, 2, 23, 23, 33}},
        {"bench's own", {77}},
    };
    for (const Case& c : cases) {
        std::vector<double> got = row(r, c.name);
        ASSERT_EQ(got.size(), c.numbers.size()) << c.name << "\n" << r;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.numbers[i], 0.005) << c.name << " column " << i;
    }
}

TEST(BenchProfile, a_run_without_ticks_says_so_and_the_clock_cost_is_taken_off) {
    Profile p({"Airspeed"});
    EXPECT_NE(p.report().find("no ticks"), std::string::npos);
    EXPECT_GE(p.clock_cost_ns(), 0);
    EXPECT_LT(p.clock_cost_ns(), 10000);
    p.set_clock_cost_ns(1'000'000'000);  // dearer than any call: every timed call counts as nothing
    p.add_since(0, Profile::Update, Profile::now_ns());
    p.end_tick(0);
    EXPECT_EQ(row(p.report(), "Airspeed"), (std::vector<double>{0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kestova
