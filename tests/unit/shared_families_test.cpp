// The five shared gauge callbacks on small fixture gauges of our own, built in each family's
// element order: which artwork shows with and without power and light, and that a callback
// touches only the gauge it is given.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "lighting/shared_families.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"

namespace kestova::testing {
namespace {

using lighting::DialChild;
using lighting::PointDialChild;
using lighting::ReadoutDialChild;
using lighting::TapeChild;

// What an element of a family is, for the rule: lit artwork, unlit artwork, or a readout (or
// its decimal point) that needs only power.
enum class Role { Lit, Unlit, Readout };

template <typename Child>
constexpr uint32_t at(Child c) {
    return static_cast<uint32_t>(c);
}

struct Family {
    const char* name;
    host::GaugeCallback callback;
    std::vector<Role> children;  // the root is always the unlit face (family E: the overlay)
    bool dome_overlay = false;
};

// The roles of a family's children, each placed by the header's own child names.
struct Placed {
    uint32_t child;
    Role role;
};
std::vector<Role> roles(std::initializer_list<Placed> placed) {
    std::vector<Role> r(placed.size(), Role::Readout);
    std::vector<bool> seen(placed.size(), false);
    for (const Placed& p : placed) {
        EXPECT_LT(p.child, r.size()) << "the header's child names leave a gap";
        if (p.child >= r.size()) continue;
        EXPECT_FALSE(seen[p.child]) << "two child names share place " << p.child;
        seen[p.child] = true;
        r[p.child] = p.role;
    }
    return r;
}

std::vector<Family> families() {
    using enum Role;
    return {
        {"A (round dial)", &lighting::family_a,
         roles({{at(DialChild::LitFace), Lit}, {at(DialChild::LitNeedle), Lit}, {at(DialChild::UnlitNeedle), Unlit}})},
        {"B (dial with readout)", &lighting::family_b,
         roles({{at(ReadoutDialChild::LitFace), Lit},
                {at(ReadoutDialChild::Readout), Readout},
                {at(ReadoutDialChild::LitNeedle), Lit},
                {at(ReadoutDialChild::UnlitNeedle), Unlit}})},
        {"C (torque tape)", &lighting::family_c,
         roles({{at(TapeChild::LitFace), Lit},
                {at(TapeChild::Readout), Readout},
                {at(TapeChild::LitTape), Lit},
                {at(TapeChild::UnlitTape), Unlit},
                {at(TapeChild::LitBug), Lit},
                {at(TapeChild::UnlitBug), Unlit},
                {at(TapeChild::DecimalPoint), Readout}})},
        {"D (dial with readout and decimal point)", &lighting::family_d,
         roles({{at(PointDialChild::LitFace), Lit},
                {at(PointDialChild::Readout), Readout},
                {at(PointDialChild::LitNeedle), Lit},
                {at(PointDialChild::UnlitNeedle), Unlit},
                {at(PointDialChild::DecimalPoint), Readout}})},
        {"E (dome-light overlay)", &lighting::family_e, {}, true},
    };
}

// A gauge of our own: a root image and its children, every element starting shown or hidden.
class FixtureGauge {
public:
    FixtureGauge(const Family& family, bool start_hidden) : count_(family.children.size()) {
        for (size_t i = 0; i <= count_; ++i) {
            images_[i].header.kind = host::ElementKind::StaticImage;
            images_[i].header.resource = 100 + static_cast<uint32_t>(i);
            if (start_hidden) module::hide(&images_[i].header);
        }
        for (size_t i = 0; i < count_; ++i) children_[i] = &images_[i + 1].header;
        children_[count_] = nullptr;
        images_[0].header.children = count_ ? children_.data() : nullptr;
        roots_[0] = &images_[0].header;
        header_.elements = roots_;
        header_.callback = family.callback;
    }
    FixtureGauge(const FixtureGauge&) = delete;
    FixtureGauge& operator=(const FixtureGauge&) = delete;

    host::GaugeHeader* header() { return &header_; }
    void call(uint32_t service) { header_.callback(&header_, service, 0); }
    bool root_shown() const { return !module::is_hidden(&images_[0].header); }
    bool child_shown(size_t i) const { return !module::is_hidden(&images_[i + 1].header); }
    std::vector<uint32_t> flags() const {
        std::vector<uint32_t> f;
        for (size_t i = 0; i <= count_; ++i) f.push_back(images_[i].header.image_flags);
        return f;
    }

private:
    size_t count_;
    std::array<host::StaticImage, 9> images_{};
    std::array<host::ElementHeader*, 9> children_{};
    host::ElementHeader* roots_[2] = {nullptr, nullptr};
    host::GaugeHeader header_{};
};

class SharedFamilies : public ::testing::Test {
protected:
    void TearDown() override { state::reset_cockpit_state(); }
};

TEST_F(SharedFamilies, each_family_shows_its_lit_set_only_with_its_light_and_power) {
    struct Case {
        double power;
        double main_panel;
        double dome;
        bool lit_dials;      // families A to D
        bool readouts;
        bool dome_overlay;   // family E
    };
    const Case cases[] = {
        {2, 1, 0, true, true, false},
        {2, 0, 1, false, true, true},     // each family follows its own switch only
        {2, 0, 0, false, true, false},
        {2, 1, 1, true, true, true},
        {1, 1, 1, false, false, false},   // the interruption after a change of source: no power
        {0, 1, 1, false, false, false},
        {0, 0, 0, false, false, false},
    };
    for (const Family& f : families()) {
        for (bool start_hidden : {false, true}) {
            FixtureGauge g(f, start_hidden);
            for (const Case& c : cases) {
                state::main_power_state = c.power;
                state::light_main_panel = c.main_panel;
                state::dome_light = c.dome;
                g.call(host::kServiceUpdate);
                auto where = [&] {
                    return ::testing::Message() << f.name << ": power " << c.power << ", main panel light "
                                                << c.main_panel << ", dome light " << c.dome;
                };
                if (f.dome_overlay) {
                    EXPECT_EQ(g.root_shown(), c.dome_overlay) << where();
                    continue;
                }
                EXPECT_EQ(g.root_shown(), !c.lit_dials) << where() << ": the unlit face";
                for (size_t i = 0; i < f.children.size(); ++i) {
                    bool expected = f.children[i] == Role::Lit     ? c.lit_dials
                                    : f.children[i] == Role::Unlit ? !c.lit_dials
                                                                   : c.readouts;
                    EXPECT_EQ(g.child_shown(i), expected) << where() << ": child " << i;
                }
            }
        }
    }
}

TEST_F(SharedFamilies, a_callback_touches_only_the_gauge_it_is_given_and_only_on_update) {
    state::main_power_state = 2;
    state::light_main_panel = 1;
    state::dome_light = 1;
    for (const Family& f : families()) {
        // Both gauges start all hidden; a lit tick would show elements of each.
        FixtureGauge target(f, true), other(f, true);
        const std::vector<uint32_t> other_before = other.flags();
        const std::vector<uint32_t> target_before = target.flags();
        for (uint32_t service : {uint32_t{host::kServiceInstall}, uint32_t{host::kServiceInitialize},
                                 uint32_t{host::kServicePreDraw}, uint32_t{host::kServiceKill}, uint32_t{99}}) {
            target.call(service);
            EXPECT_EQ(target.flags(), target_before) << f.name << ": service " << service << " changed something";
        }
        target.call(host::kServiceUpdate);
        EXPECT_NE(target.flags(), target_before) << f.name << ": the update did nothing to its own gauge";
        EXPECT_EQ(other.flags(), other_before) << f.name << ": the update reached the other gauge";
        other.call(host::kServiceUpdate);
        EXPECT_EQ(other.flags(), target.flags()) << f.name << ": the same state gives the same picture";
    }
}

TEST_F(SharedFamilies, a_gauge_with_fewer_elements_than_its_family_is_lit_as_far_as_it_goes) {
    state::main_power_state = 2;
    state::light_main_panel = 1;
    for (const Family& f : families()) {
        Family cut = f;
        if (!cut.children.empty()) cut.children.pop_back();
        FixtureGauge g(cut, false);
        g.call(host::kServiceUpdate);  // must not reach past the end of the child list
        if (!f.dome_overlay) {
            EXPECT_FALSE(g.root_shown()) << f.name;
        }
    }
    host::GaugeHeader empty{};
    for (const Family& f : families()) f.callback(&empty, host::kServiceUpdate, 0);  // no elements at all
    for (const Family& f : families()) f.callback(nullptr, host::kServiceUpdate, 0);
}

}  // namespace
}  // namespace kestova::testing
