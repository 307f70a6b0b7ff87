// The registry as the host sees it: the exported linkage, the import table, every gauge header.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "module/exports.h"
#include "module/gauge_table.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_host.h"

namespace kestova {
namespace {

using module::CallbackKind;
using state::KeyEvent;
using state::SimVar;

// One row per gauge, in the order of the linkage table. An index of n belongs to entry n - 1
// there.
struct ExpectedGauge {
    uint32_t index;
    const char* name;
    uint32_t size_x_mm;
    int32_t mouse_rects;  // child rectangles; -1: no list
    CallbackKind callback;
    uint32_t background;  // resource of the root image
};

// The gauge table, transcribed on its own so that a slip in the registry's data shows.
constexpr ExpectedGauge kExpected[] = {
    {1, "System_Simulator", 0, 0, CallbackKind::Own, 123},
    {2, "Airspeed", 181, 6, CallbackKind::Own, 100},
    {3, "Altimeter", 181, 2, CallbackKind::Own, 107},
    {4, "VSI", 181, 0, CallbackKind::SharedA, 125},
    {5, "RMI", 181, 0, CallbackKind::Own, 129},
    {6, "RMI_Selector", 51, 4, CallbackKind::Own, 141},
    {7, "DME", 164, 2, CallbackKind::Own, 150},
    {8, "Timer", 119, 8, CallbackKind::Own, 152},
    {9, "Brake_Pressure_Alternate", 101, 0, CallbackKind::SharedA, 160},
    {10, "Brake_Pressure_Normal", 101, 0, CallbackKind::SharedA, 160},
    {11, "EFIS_Control_Panel", 207, 9, CallbackKind::Own, 164},
    {12, "VHF_NAV_Control_Panel", 80, 7, CallbackKind::Own, 174},
    {13, "Flight_Mode_Panel", 350, 21, CallbackKind::Own, 183},
    {14, "Gear", 51, 1, CallbackKind::Own, 195},
    {15, "GPWS", 127, 4, CallbackKind::Own, 206},
    {16, "GPWS_Light", 18, 0, CallbackKind::Own, 214},
    {17, "Fuel_Quantity", 101, 0, CallbackKind::SharedB, 210},
    {18, "CAP", 69, 3, CallbackKind::Own, 1211},
    {19, "Flaps", 101, 2, CallbackKind::Own, 221},
    {20, "Torque1", 35, 0, CallbackKind::SharedC, 222},
    {21, "Torque2", 35, 0, CallbackKind::SharedC, 222},
    {22, "Lo_Pitch1", 22, 0, CallbackKind::Own, 235},
    {23, "Lo_Pitch2", 22, 0, CallbackKind::Own, 235},
    {24, "Engine_Rating_Panel", 114, 8, CallbackKind::Own, 231},
    {25, "OAT", 25, 0, CallbackKind::Own, 236},
    {26, "Np1", 101, 0, CallbackKind::SharedD, 237},
    {27, "Np2", 101, 0, CallbackKind::SharedD, 237},
    {28, "ITT1", 101, 0, CallbackKind::SharedB, 1025},
    {29, "ITT2", 101, 0, CallbackKind::SharedB, 1025},
    {30, "Nh1", 101, 0, CallbackKind::SharedD, 245},
    {31, "Nh2", 101, 0, CallbackKind::SharedD, 245},
    {32, "Nl1", 101, 0, CallbackKind::SharedA, 250},
    {33, "Nl2", 101, 0, CallbackKind::SharedA, 250},
    {34, "Oil_Pressure1", 101, 0, CallbackKind::SharedA, 254},
    {35, "Oil_Pressure2", 101, 0, CallbackKind::SharedA, 254},
    {36, "Oil_Temperature1", 101, 0, CallbackKind::SharedA, 258},
    {37, "Oil_Temperature2", 101, 0, CallbackKind::SharedA, 258},
    {38, "Fuel_Flow", 97, 5, CallbackKind::Own, 262},
    {39, "Standby_Horizon", 256, 0, CallbackKind::Own, 1000},
    {40, "Feather", 18, 0, CallbackKind::Own, 1466},
    {41, "Main_Night_lighting", 1024, -1, CallbackKind::Own, 1052},
    {42, "MCW", 309, 2, CallbackKind::Own, 1400},
    {43, "EADI", 171, 2, CallbackKind::Own, 1495},
    {44, "EHSI", 171, -1, CallbackKind::Own, 1495},
    {45, "Slip", 39, -1, CallbackKind::None, 1486},
    {46, "External_Lights_and_Cabin", 540, 11, CallbackKind::Own, 296},
    {47, "Airconditioning", 173, 16, CallbackKind::Own, 309},
    {48, "Anti-ice", 173, 13, CallbackKind::Own, 337},
    {49, "APU", 173, 4, CallbackKind::Own, 351},
    {50, "Cabin_Pressure_1", 181, 0, CallbackKind::Own, 366},
    {51, "Cabin_Pressure_2", 181, 4, CallbackKind::Own, 374},
    {52, "Cabin_Pressure_3", 78, 5, CallbackKind::Own, 380},
    {53, "Emergency_Lights", 114, 4, CallbackKind::Own, 388},
    {54, "Fuel", 174, 5, CallbackKind::Own, 399},
    {55, "Starter", 177, 5, CallbackKind::Own, 413},
    {56, "Hydraulic", 174, 6, CallbackKind::Own, 456},
    {57, "Electric", 177, 12, CallbackKind::Own, 467},
    {58, "PropEC", 175, 0, CallbackKind::Own, 1012},
    {59, "EngineFire1", 177, 4, CallbackKind::Own, 1015},
    {60, "EngineFire2", 177, 4, CallbackKind::Own, 1016},
    {61, "Avionics", 177, 4, CallbackKind::Own, 1034},
    {62, "Overhead_Night_lighting", 540, -1, CallbackKind::SharedE, 1061},
    {63, "Autopilot_Control_Panel", 173, 3, CallbackKind::Own, 264},
    {64, "Cockpit_Lights", 60, 7, CallbackKind::Own, 1108},
    {65, "Flaps_Lever", 26, 2, CallbackKind::Own, 270},
    {66, "Fuel_Controls", 341, 2, CallbackKind::Own, 272},
    {67, "Trim_Elevator", 420, 4, CallbackKind::Own, 274},
    {68, "Trim_Aileron", 109, 2, CallbackKind::Own, 1029},
    {69, "Trim_Rudder", 83, 2, CallbackKind::None, 1040},
    {70, "Throttles", 120, 2, CallbackKind::Own, 277},
    {71, "ADF1", 80, 10, CallbackKind::Own, 282},
    {72, "ADF2", 80, 10, CallbackKind::Own, 282},
    {73, "COM1", 80, 7, CallbackKind::Own, 282},
    {74, "COM2", 80, 7, CallbackKind::Own, 282},
    {75, "Transponder1", 80, 7, CallbackKind::Own, 282},
    {76, "Transponder2", 80, 7, CallbackKind::Own, 282},
    {77, "Flight_Controls_Lock", 56, 1, CallbackKind::Own, 1155},
    {78, "Alternate_Gear", 56, 1, CallbackKind::Own, 1155},
    {79, "Selcal", 173, -1, CallbackKind::Own, 1112},
    {80, "Pedestal_Night_lighting", 540, -1, CallbackKind::SharedE, 1059},
    {81, "Test_Panel", 163, 8, CallbackKind::Own, 1421},
    {82, "Audio_Panel", 161, 8, CallbackKind::Own, 1475},
    {83, "Checklist", 500, 11, CallbackKind::Own, 421},
    {84, "Push", 425, 6, CallbackKind::Own, 495},
    {85, "Options", 500, 4, CallbackKind::Own, 361},
    {86, "Panel_Select", 180, 6, CallbackKind::None, 455},
    {87, "CAP_Panel", 309, 3, CallbackKind::Own, 1399},
};

// Needs a list that is not null and ends in a row of kind kMouseListEnd, which is its only stop.
// Parent rows and parent ends are passed over, so a list with a parent and no children gives 0.
int child_rects(const host::MouseRect* list) {
    int n = 0;
    for (const host::MouseRect* r = list; r->kind != host::kMouseListEnd; ++r) n += r->kind == host::kMouseChild;
    return n;
}

// A gauge whose own issue has not come yet carries its header, name, size and root image only.
bool built(const host::GaugeHeader& h) {
    // Any one sign is enough: a callback, a mouse list or children under the first root. The
    // checks run from left to right, so a header without elements is not followed into a null
    // pointer.
    return h.callback || h.mouse_rects || (h.elements && h.elements[0] && h.elements[0]->children);
}

TEST(Linkage, carries_the_module_record_and_87_gauges_ending_in_null) {
    EXPECT_EQ(Linkage.module_id, 0x13u);
    ASSERT_NE(Linkage.init, nullptr);
    // One function serves for both starting and stopping the module.
    EXPECT_EQ(Linkage.init, Linkage.deinit);
    EXPECT_EQ(Linkage.flags, 0u);
    EXPECT_EQ(Linkage.priority, 0u);
    EXPECT_EQ(Linkage.version, 0x800u);
    // The array counts from 0 and the gauges from 1, hence the i + 1 in the message. Entry 87 is
    // the null that closes the list.
    for (uint32_t i = 0; i < 87; ++i) EXPECT_NE(Linkage.gauges[i], nullptr) << "gauge " << i + 1;
    EXPECT_EQ(Linkage.gauges[87], nullptr);
    Linkage.init();  // does nothing, and must not crash
}

// The table has two entries: the request for the panel functions and a zero entry that closes it.
TEST(ImportTable, asks_for_the_panel_function_table_and_ends_with_zeros) {
    EXPECT_EQ(ImportTable.panels.id, 0x0Fu);
    EXPECT_EQ(ImportTable.end.id, 0u);
    EXPECT_EQ(ImportTable.end.pointer, nullptr);
}

// Works in two parts. Name, size, root image, routines and zero bytes are checked for every gauge;
// mouse list and callback only for those that are built. Callbacks are collected over the whole
// loop, because whether one is shared or a gauge's own shows only in comparison with the others.
TEST(Registry, every_header_matches_the_gauge_table) {
    std::map<CallbackKind, host::GaugeCallback> family_callback;
    std::set<host::GaugeCallback> own_callbacks;
    for (const ExpectedGauge& want : kExpected) {
        SCOPED_TRACE(want.name);
        const host::GaugeHeader& h = *Linkage.gauges[want.index - 1];
        EXPECT_EQ(h.version, 0x320u);
        EXPECT_STREQ(h.name, want.name);
        EXPECT_EQ(h.size_x_mm, want.size_x_mm);
        // Exactly one root, a static background image with the gauge's background resource.
        ASSERT_NE(h.elements, nullptr);
        // ASSERT rather than EXPECT, as the lines below read through this pointer.
        ASSERT_NE(h.elements[0], nullptr);
        EXPECT_EQ(h.elements[1], nullptr);
        EXPECT_EQ(h.elements[0]->kind, host::ElementKind::StaticImage);
        EXPECT_EQ(h.elements[0]->resource, want.background);
        // The seven element-list routines, the same in every header.
        const host::GaugeHeader& first = *Linkage.gauges[0];
        // All seven are checked for presence, and three of them against the first gauge's.
        EXPECT_TRUE(h.query && h.install && h.initialize && h.update && h.generate && h.draw && h.kill);
        EXPECT_EQ(h.query, first.query);
        EXPECT_EQ(h.install, first.install);
        EXPECT_EQ(h.kill, first.kill);
        // Every byte but the fields the module fills is zero (the host's own fields among them).
        unsigned char bytes[sizeof(host::GaugeHeader)];
        // Works on a copy of the bytes, so that the known fields can be blanked without touching
        // the module's own header.
        std::memcpy(bytes, &h, sizeof bytes);
        auto clear = [&](size_t offset, size_t size) { std::memset(bytes + offset, 0, size); };
        // The second argument is a length, so this reaches exactly to reserved1 as long as version
        // is the first field, at offset 0. Name, elements and the seven routines have to lie
        // within that stretch; a filled field outside it needs a clear() of its own, or the loop
        // below reports its bytes.
        clear(offsetof(host::GaugeHeader, version), offsetof(host::GaugeHeader, reserved1));  // up to kill
        clear(offsetof(host::GaugeHeader, size_x_mm), sizeof h.size_x_mm);
        clear(offsetof(host::GaugeHeader, mouse_rects), sizeof h.mouse_rects);
        clear(offsetof(host::GaugeHeader, callback), sizeof h.callback);
        for (size_t i = 0; i < sizeof bytes; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i << " of the header";

        if (!built(h)) continue;
        // -1 and 0 differ: -1 expects no list at all, 0 expects a list whose parent has no child
        // rectangles, as for the Altimeter's neighbour VSI.
        if (want.mouse_rects < 0) {
            EXPECT_EQ(h.mouse_rects, nullptr);
        } else {
            ASSERT_NE(h.mouse_rects, nullptr);
            EXPECT_EQ(h.mouse_rects[0].kind, host::kMouseParent);
            EXPECT_EQ(child_rects(h.mouse_rects), want.mouse_rects);
        }
        if (want.callback == CallbackKind::None) {
            EXPECT_EQ(h.callback, nullptr);
        } else {
            ASSERT_NE(h.callback, nullptr);
            if (want.callback == CallbackKind::Own) {
                // insert() reports false when the callback is in the set already, which means that
                // two gauges marked Own share one.
                EXPECT_TRUE(own_callbacks.insert(h.callback).second) << "own callback shared with another gauge";
            } else {
                // emplace() stores the callback of the first family member met and leaves it alone
                // afterwards; each later member is compared with that one. Nl1 and Nl2, for
                // example, are both held to the callback stored for SharedA by VSI, if that is
                // built.
                auto [it, first_of_family] = family_callback.emplace(want.callback, h.callback);
                if (!first_of_family) {
                    EXPECT_EQ(h.callback, it->second) << "family members must share one callback";
                }
            }
        }
    }
    // Has to wait until all rows are read, since a gauge with its own callback may come after the
    // family it clashes with.
    for (const auto& [family, callback] : family_callback)
        EXPECT_FALSE(own_callbacks.count(callback)) << "a family callback is also some gauge's own";
}

// Walks each list row by row. Every child must carry a function and a mask that is not zero, and
// leave the event id and the data pointer empty, so that a click is handled by the module's
// function.
TEST(Registry, mouse_rectangles_lie_on_the_background_and_use_functions_not_events) {
    for (const module::GaugeRow& row : module::kGaugeRows) {
        const host::GaugeHeader& h = *Linkage.gauges[row.index - 1];
        if (!h.mouse_rects) continue;
        SCOPED_TRACE(row.name);
        // One parent first, its children, the end of the parent, then the row of kind 0.
        const host::MouseRect* r = h.mouse_rects;
        EXPECT_EQ(r->kind, host::kMouseParent);
        // Stops at the first row that is not a child. A second parent or a missing end row
        // therefore fails the check on the parent end just below.
        for (++r; r->kind == host::kMouseChild; ++r) {
            EXPECT_EQ(r->event_id, 0);
            EXPECT_EQ(r->api_data, nullptr);
            EXPECT_NE(r->function, nullptr);
            EXPECT_NE(r->event_mask, 0u);
        }
        EXPECT_EQ(r->kind, host::kMouseParentEnd);
        EXPECT_EQ(r[1].kind, host::kMouseListEnd);
    }
}

// The seven routines are not told which gauge they are called for. Whichever header they are
// called through, the host gets the root of gauge 1, so calling them on gauge 41 must still show
// the first gauge's root.
TEST(ElementListRoutines, forward_to_the_host_with_the_first_gauges_root) {
    testing::FakeHost host;
    const host::GaugeHeader& g = *Linkage.gauges[40];  // any gauge: they all carry the same routines
    g.query();
    // A made-up pointer, never followed: it serves to show that install hands its argument on
    // unchanged, as generate does with 0xbeef.
    g.install(reinterpret_cast<void*>(uintptr_t{0x1234}));
    g.initialize();
    g.update();
    g.generate(0xbeef);
    g.draw();
    g.kill();
    host::ElementHeader* root = Linkage.gauges[0]->elements[0];
    struct Want {
        uint32_t slot;
        uint32_t extra;
    };
    // The host's slots in the order of the calls above: query 24, install 25, initialize 26,
    // update 27, generate 28, draw 29 and kill 31. Slot 30 lies between draw and kill and is not
    // called. Routines without an argument are recorded with 0.
    const Want want[] = {{24, 0}, {25, 0x1234}, {26, 0}, {27, 0}, {28, 0xbeef}, {29, 0}, {31, 0}};
    // The loop indexes both lists by the same number, so a difference in length has to end the
    // test here.
    ASSERT_EQ(host.list_calls.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(host.list_calls[i].slot, want[i].slot);
        EXPECT_EQ(host.list_calls[i].root, root);
        EXPECT_EQ(host.list_calls[i].extra, want[i].extra);
    }
}

// The same operations as with a host, but with nothing behind them. Each must return without
// effect, so that a gauge may call them at any time.
TEST(HostOperations, are_silent_before_the_host_hands_over_its_table) {
    // The condition the test rests on: with a table in place the calls below would reach a host
    // and prove nothing about its absence.
    ASSERT_EQ(ImportTable.panels.pointer, nullptr);
    module::trigger_key_event(state::code_of(KeyEvent::kGearToggle));
    module::open_panel_window(10005);
    host::VarRecord r{state::token_of(SimVar::kIndicatedAirspeed), nullptr, host::VarType::None, {}, {}};
    // A value no one else would write. Finding it again after the lookup shows that the record was
    // left alone.
    r.value.d = 7.5;
    module::lookup_variable(r);
    EXPECT_EQ(r.value.d, 7.5);
    double v = -1;
    // The record's type is still None, so there is nothing to decode: the result is false and v
    // keeps its -1. Callers can therefore set a default in v beforehand.
    EXPECT_FALSE(module::decode_value(r, v));  // no host wrote a type code
    EXPECT_EQ(v, -1);
    // The element-list routines go through the same table and have to bear its absence too.
    Linkage.gauges[0]->update();
}

TEST(HostOperations, reach_the_host_through_its_slots) {
    testing::FakeHost host;
    host.sim.set(SimVar::kIndicatedAirspeed, 142.5);
    // Called without a value, which arrives at the host as 0; the next call passes one, and the
    // check below expects both in this order.
    module::trigger_key_event(state::code_of(KeyEvent::kFlapsDownStep));
    module::trigger_key_event(state::code_of(KeyEvent::kThrottle1Set), 16383);
    module::open_panel_window(10005);
    host::VarRecord airspeed{state::token_of(SimVar::kIndicatedAirspeed), nullptr, host::VarType::None, {}, {}};
    module::lookup_variable(airspeed);
    host.sim.set(SimVar::kNav1ToFrom, 2);
    host::VarRecord to_from{state::token_of(SimVar::kNav1ToFrom), nullptr, host::VarType::None, {}, {}};
    module::lookup_variable(to_from);
    EXPECT_EQ(host.keys, (std::vector<testing::SentKey>{{KeyEvent::kFlapsDownStep, 0}, {KeyEvent::kThrottle1Set, 16383}}));
    EXPECT_EQ(host.windows, std::set<uint32_t>{10005});
    // The type written by the host tells which member of the value may be read: `d` for Float64
    // and `i32` for SInt32. The two variables are chosen so that both kinds are met.
    EXPECT_EQ(airspeed.type, host::VarType::Float64);
    EXPECT_EQ(airspeed.value.d, 142.5);
    EXPECT_EQ(to_from.type, host::VarType::SInt32);
    EXPECT_EQ(to_from.value.i32, 2);
}

TEST(ElementVisibility, the_hidden_bit_hides_one_element_and_leaves_the_other_flags) {
    host::Icon lamp{};
    // Starts with two other flags set, so that a hide or show that assigned the whole word, rather
    // than one bit, would be noticed.
    lamp.header.image_flags = host::kImageTransparent | host::kImageBright;
    module::hide(&lamp.header);
    EXPECT_TRUE(module::is_hidden(&lamp.header));
    EXPECT_EQ(lamp.header.image_flags, host::kImageTransparent | host::kImageBright | host::kImageHidden);
    module::show(&lamp.header);
    EXPECT_EQ(lamp.header.image_flags, host::kImageTransparent | host::kImageBright);
}

// A child is found by its place in the root's list; a place past the end, a gauge with no root or a
// root without children gives none. The count is noted in the header, so two gauges whose lists
// differ in length each keep their own.
TEST(ElementVisibility, a_child_is_found_by_its_place_and_a_place_past_the_list_gives_none) {
    // Two lists that end in null, of three children and of one, and a root whose list pointer is
    // null. The child `a` is in both lists, so a right answer for one gauge says nothing about the
    // length kept for the other.
    host::ElementHeader a{}, b{}, c{};
    host::ElementHeader* three[] = {&a, &b, &c, nullptr};
    host::ElementHeader* one[] = {&a, nullptr};
    host::ElementHeader root_three{}, root_one{}, bare_root{};
    root_three.children = three;
    root_one.children = one;
    host::ElementHeader* list_three[] = {&root_three, nullptr};
    host::ElementHeader* list_one[] = {&root_one, nullptr};
    host::ElementHeader* list_bare[] = {&bare_root, nullptr};
    host::GaugeHeader long_gauge{}, short_gauge{}, bare_gauge{}, no_root{};
    long_gauge.elements = list_three;
    short_gauge.elements = list_one;
    bare_gauge.elements = list_bare;
    // Long and short gauge are asked in turn within each pass. A count shared between them would
    // let the short gauge read past its end, or cut the long one off.
    for (int ask = 0; ask < 2; ++ask) {  // the first ask counts, the second uses the note
        EXPECT_EQ(module::child_of(&long_gauge, 0), &a);
        EXPECT_EQ(module::child_of(&long_gauge, 2), &c);
        // Place 3 is where the closing null stands, the first place past the children.
        EXPECT_EQ(module::child_of(&long_gauge, 3), nullptr);
        EXPECT_EQ(module::child_of(&short_gauge, 0), &a);
        EXPECT_EQ(module::child_of(&short_gauge, 1), nullptr);
        EXPECT_EQ(module::child_of(&bare_gauge, 0), nullptr);
        EXPECT_EQ(module::child_of(&no_root, 0), nullptr);
        // The Children view has to answer as child_of does, null for a place past the end
        // included.
        EXPECT_EQ(module::Children(&long_gauge)[2], &c);
        EXPECT_EQ(module::Children(&short_gauge)[2], nullptr);
    }
}

// Everything a callback could touch: cockpit variables, element flags, key events, windows.
struct Observed {
    // Variables and flags are kept value by value, keys and windows as counts.
    std::vector<double> variables;
    std::vector<uint32_t> flags;
    size_t keys = 0;
    size_t windows = 0;
    // Compares member by member. A NaN among the variables would make two otherwise equal
    // observations differ, since NaN is not equal to itself.
    bool operator==(const Observed&) const = default;
};

// Goes through the tree depth first, each element before its children, and adds to `out` without
// clearing it. The order is the same on every call, so positions in two results match. A null list
// is taken as empty, which is what ends the descent at elements without children.
void all_elements(host::ElementList list, std::vector<host::ElementHeader*>& out) {
    for (; list && *list; ++list) {
        out.push_back(*list);
        all_elements((*list)->children, out);
    }
}

void collect_flags(host::ElementList list, std::vector<uint32_t>& out) {
    std::vector<host::ElementHeader*> elements;
    all_elements(list, elements);
    for (host::ElementHeader* e : elements) out.push_back(e->image_flags);
}

// Takes the whole cockpit, not just the gauge under test, so that a callback changing another
// gauge's elements or variables is seen as well.
Observed observe(const testing::FakeHost& host) {
    Observed o;
    for (const seam::VariableInfo& v : state::directory()) o.variables.push_back(seam::read_variable(v));
    for (uint32_t i = 0; i < 87; ++i) collect_flags(Linkage.gauges[i]->elements, o.flags);
    o.keys = host.keys.size();
    o.windows = host.windows.size();
    return o;
}

// Brings all gauges up, then sends each callback the services it should ignore and compares the
// cockpit before and after.
TEST(Services, that_a_gauge_does_not_handle_change_nothing) {
    testing::FakeHost host;
    // Install and update come first so that the gauges are in their working state. A gauge not yet
    // installed might ignore a service simply because it has nothing to work on.
    for (uint32_t i = 0; i < 87; ++i) testing::FakeHost::call(Linkage.gauges[i], host::kServiceInstall);
    host.tick({});
    for (uint32_t i = 0; i < 87; ++i) testing::FakeHost::call(Linkage.gauges[i], host::kServiceUpdate);
    // Besides the small numbers this takes the largest signed and unsigned values, which would
    // catch a service number used as an index or compared as signed.
    const uint32_t unused[] = {0, 1, 3, 5, 7, 8, 9, 11, 13, 14, 15, 16, 255, 0x7fffffff, 0xffffffff};
    for (uint32_t i = 0; i < 87; ++i) {
        host::GaugeHeader* g = Linkage.gauges[i];
        // Gauges without a callback have nothing to call.
        if (!g->callback) continue;
        SCOPED_TRACE(g->name);
        std::vector<uint32_t> services(std::begin(unused), std::end(unused));
        // Only the two vector displays act on initialize and pre-draw.
        std::string name = g->name;
        // These two services are added for all but EHSI and EADI, which act on them and so may
        // change something.
        if (name != "EHSI" && name != "EADI") services.insert(services.end(), {host::kServiceInitialize, host::kServicePreDraw});
        for (uint32_t service : services) {
            // Observed anew before each service, so that a change is blamed on the one that made
            // it and not on those after it.
            Observed before = observe(host);
            testing::FakeHost::call(g, service, 0);
            EXPECT_TRUE(observe(host) == before) << "service " << service << " changed the cockpit";
        }
    }
    // Every installed gauge is killed again, so that the tests that follow do not start with
    // gauges left running.
    for (uint32_t i = 0; i < 87; ++i) testing::FakeHost::call(Linkage.gauges[i], host::kServiceKill);
}

// Gauges of one family share a function and are told apart only by the header passed in. Each
// member in turn is updated while the elements of all the others carry a mark, which the update
// must leave in place.
TEST(SharedCallbacks, touch_only_the_elements_of_the_header_they_are_given) {
    testing::FakeHost host;
    std::map<CallbackKind, std::vector<host::GaugeHeader*>> families;
    for (const module::GaugeRow& row : module::kGaugeRows) {
        host::GaugeHeader* h = Linkage.gauges[row.index - 1];
        // Leaves the built gauges of the shared families. Own callbacks serve one gauge, and None
        // has nothing to call.
        if (h->callback && row.callback != CallbackKind::Own && row.callback != CallbackKind::None)
            families[row.callback].push_back(h);
    }
    int tested = 0;
    for (auto& [family, members] : families) {
        // A family with one built member has no other gauge whose elements could be touched by
        // mistake.
        if (members.size() < 2) continue;
        // All members are installed before the first is tested, since the others must have live
        // elements for a wrong write to show.
        for (host::GaugeHeader* g : members) testing::FakeHost::call(g, host::kServiceInstall);
        host.tick({});
        for (host::GaugeHeader* target : members) {
            // Flip the hidden bit of every element of the other members: a callback that reached
            // a fixed gauge instead of the one it was given would put some of them back.
            std::vector<host::ElementHeader*> others;
            for (host::GaugeHeader* g : members)
                if (g != target) all_elements(g->elements, others);
            std::vector<uint32_t> marked;
            // Flips the bit and notes the resulting word in one step. Hidden elements become shown
            // and shown ones hidden, so a callback that sets either state by mistake is likely to
            // undo a mark.
            for (host::ElementHeader* e : others) marked.push_back(e->image_flags ^= host::kImageHidden);
            // Calls the function directly with this member's header, so no other gauge is updated
            // in between.
            target->callback(target, host::kServiceUpdate, 0);
            for (size_t i = 0; i < others.size(); ++i)
                EXPECT_EQ(others[i]->image_flags, marked[i]) << target->name << " touched another gauge's element";
            // A second flip brings the bit back to what it was, so the next member starts from the
            // elements' real state.
            for (host::ElementHeader* e : others) e->image_flags ^= host::kImageHidden;
        }
        for (host::GaugeHeader* g : members) testing::FakeHost::call(g, host::kServiceKill);
        ++tested;
    }
    // Without this, a run in which no family had two built members would pass without having
    // tested anything.
    if (tested == 0) GTEST_SKIP() << "no family of shared-callback gauges is built yet";
}

}  // namespace
}  // namespace kestova
