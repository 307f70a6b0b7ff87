// The artwork manifest against the numbers and sizes the panel documentation gives for the
// gauges' elements. The expected table below is written out by hand from the element tables,
// not read from the manifest, so a slip in either shows up here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "artwork/manifest.h"
#include "module/gauge_table.h"
#include "module/host_interface.h"
#include "module/registry.h"

namespace {

using kestova::artwork::Manifest;
using kestova::artwork::Resource;

// Both statics are built on the first call and then kept, so the manifest is read once per process
// however many tests use it. The declaration order matters, because `m` must exist before the
// lambda fills it. A load failure is reported against whichever test calls first. Later calls do
// not retry and hand back `m` as that attempt left it, so other tests may then fail on lookups
// instead.
const Manifest& manifest() {
    static Manifest m;
    static bool loaded = [] {
        std::string error;
        bool ok = kestova::artwork::load_manifest(kestova::artwork::source_manifest_path(), m, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
    return m;
}

// A run of `count` consecutive resources (an icon's states) that share one size.
struct SizeRun {
    uint32_t first;
    // The run covers `first` to `first + count - 1`, so a count of 1 means a single picture.
    uint32_t count;
    int width;
    int height;
};

// Each row is first number, count, width, height: {102, 4, 97, 15} stands for bitmaps 102 to 105,
// each 97 by 15. Rows follow the order of the gauges, not of the numbers, and the lookup does not
// depend on their order. A picture belongs here only if its manifest row has the source "given",
// since the size test checks that too.
const SizeRun kDocumentedSizes[] = {
    // Airspeed, altimeter, VSI, RMI and its selector
    {100, 2, 181, 181}, {102, 4, 97, 15}, {106, 1, 18, 5}, {107, 2, 181, 181}, {109, 2, 82, 19},
    {125, 2, 181, 181}, {127, 2, 92, 15}, {129, 2, 256, 256}, {137, 4, 187, 33}, {141, 1, 51, 49},
    // brake pressure, flaps, gear, GPWS
    {160, 2, 101, 101}, {162, 2, 47, 7}, {219, 1, 101, 101}, {221, 1, 101, 101}, {218, 1, 48, 7}, {220, 1, 48, 7},
    {195, 1, 51, 167}, {206, 1, 127, 54}, {207, 3, 13, 58}, {1165, 3, 13, 58}, {214, 1, 18, 18}, {1425, 4, 18, 18},
    // EFIS control panel, VHF NAV head, flight mode panel, autopilot controller
    {164, 2, 207, 88}, {166, 6, 13, 13}, {1309, 6, 13, 13}, {172, 2, 19, 5},
    {174, 1, 80, 82}, {175, 1, 65, 33}, {176, 4, 19, 19}, {1161, 4, 19, 19}, {180, 2, 9, 5}, {182, 1, 14, 5},
    {183, 2, 350, 82}, {185, 1, 3, 11}, {186, 1, 9, 2}, {187, 4, 10, 17}, {191, 2, 19, 8}, {193, 2, 21, 7},
    {264, 1, 173, 74}, {1094, 1, 173, 74}, {265, 2, 19, 8},
    // engine instruments and rating panel
    {222, 2, 35, 110}, {224, 1, 3, 148}, {226, 1, 3, 148}, {228, 2, 4, 5}, {230, 1, 2, 2},
    {237, 2, 101, 101}, {239, 2, 46, 7}, {241, 1, 3, 3}, {245, 2, 101, 101}, {247, 1, 3, 3}, {248, 2, 46, 7},
    {250, 2, 101, 101}, {252, 2, 46, 7}, {254, 2, 101, 101}, {256, 2, 47, 7}, {258, 2, 101, 101}, {260, 2, 47, 7},
    {1025, 2, 101, 101}, {1027, 2, 46, 7}, {210, 2, 101, 101}, {212, 2, 48, 23}, {262, 1, 97, 63}, {263, 1, 2, 2},
    {235, 1, 22, 5}, {236, 1, 25, 15}, {1466, 4, 18, 18}, {231, 2, 114, 58}, {233, 2, 14, 5},
    // alerting
    {1211, 1, 69, 236}, {1429, 3, 19, 19}, {1409, 4, 19, 19}, {1399, 1, 309, 768}, {1433, 3, 62, 60}, {1413, 4, 62, 60},
    {1400, 1, 25, 51}, {1401, 4, 21, 20}, {1421, 1, 163, 80}, {1422, 3, 24, 23}, {1436, 3, 38, 9}, {1481, 3, 38, 9},
    {1463, 2, 22, 21},
    // overhead: electric, fuel, starter
    {467, 1, 177, 296}, {468, 1, 177, 111}, {469, 1, 177, 59}, {470, 1, 177, 100}, {482, 1, 2, 2}, {483, 12, 31, 31},
    {1188, 12, 31, 31}, {475, 2, 21, 9}, {477, 2, 21, 20}, {479, 3, 19, 18}, {473, 2, 28, 14}, {471, 2, 9, 37}, {1200, 2, 9, 37},
    {399, 2, 175, 198}, {405, 6, 21, 20}, {401, 2, 21, 17}, {411, 2, 21, 9}, {403, 2, 28, 14},
    {413, 1, 177, 151}, {1172, 3, 43, 43}, {418, 3, 43, 43}, {416, 2, 21, 9}, {415, 1, 161, 31}, {414, 1, 127, 40},
    // air conditioning and pressurisation
    {309, 2, 173, 238}, {311, 6, 21, 9}, {318, 12, 43, 43}, {1064, 12, 43, 43}, {330, 3, 31, 31}, {1076, 3, 31, 31},
    {1156, 2, 31, 42}, {335, 2, 31, 42}, {333, 2, 21, 9}, {366, 2, 181, 181}, {370, 2, 73, 11}, {372, 2, 96, 13},
    {368, 2, 74, 19}, {374, 2, 181, 181}, {376, 2, 71, 25}, {378, 2, 8, 15}, {380, 1, 78, 87}, {381, 1, 157, 86},
    {384, 3, 13, 31}, {1302, 3, 13, 31}, {382, 2, 19, 7},
    // anti-ice, APU, hydraulic, fire, lights, avionics, propeller control
    {337, 1, 173, 223}, {338, 1, 173, 103}, {340, 1, 173, 47}, {339, 1, 173, 53}, {346, 2, 21, 9}, {341, 3, 9, 37},
    {1079, 3, 9, 37}, {348, 3, 43, 43}, {1082, 3, 43, 43}, {344, 2, 21, 9},
    {351, 1, 173, 103}, {352, 1, 149, 98}, {353, 3, 21, 20}, {359, 2, 20, 7}, {1175, 3, 31, 31}, {356, 3, 31, 31},
    {456, 2, 175, 109}, {1158, 3, 31, 31}, {464, 3, 31, 31}, {458, 2, 31, 42}, {1062, 2, 31, 42}, {462, 2, 21, 9},
    {460, 2, 21, 9}, {1419, 2, 30, 15},
    {1015, 2, 177, 89}, {1439, 24, 67, 72}, {1023, 2, 21, 9},
    {296, 2, 540, 70}, {1183, 3, 31, 31}, {302, 3, 31, 31}, {1181, 2, 9, 37}, {298, 2, 9, 37}, {307, 2, 21, 9},
    {305, 2, 21, 20}, {1186, 2, 33, 45}, {300, 2, 33, 45},
    {388, 2, 177, 72}, {397, 2, 31, 42}, {1300, 2, 31, 42}, {390, 2, 19, 7}, {395, 2, 28, 6}, {1178, 3, 41, 41},
    {392, 3, 41, 41}, {1034, 1, 177, 81}, {1035, 4, 21, 9}, {1012, 1, 175, 70}, {1013, 2, 28, 14},
    // radios, audio, selective calling, pedestal levers
    {282, 1, 80, 89}, {1091, 1, 80, 89}, {1093, 1, 80, 89}, {1095, 1, 80, 89}, {283, 1, 64, 28}, {1138, 3, 17, 17},
    {287, 3, 17, 17}, {1132, 6, 17, 17}, {290, 6, 17, 17}, {285, 2, 9, 5}, {284, 1, 14, 5},
    {1475, 1, 161, 105}, {1472, 3, 19, 19}, {1478, 3, 19, 19}, {1470, 2, 11, 11}, {1476, 2, 11, 11}, {1112, 1, 173, 46},
    {270, 1, 26, 170}, {1145, 1, 19, 37}, {271, 1, 19, 37}, {272, 1, 341, 171}, {1119, 1, 341, 56}, {1118, 1, 341, 58},
    {1117, 1, 341, 26}, {1146, 1, 35, 91}, {273, 1, 35, 91}, {1432, 1, 35, 91}, {277, 1, 122, 171}, {1143, 1, 7, 58},
    {281, 1, 7, 58}, {1144, 1, 43, 25}, {280, 1, 43, 25}, {1141, 2, 60, 39}, {278, 2, 60, 39}, {274, 1, 420, 111},
    {1115, 2, 34, 96}, {1122, 2, 6, 11}, {275, 2, 6, 11}, {1029, 1, 109, 31}, {1114, 1, 109, 14}, {1113, 1, 109, 17},
    {1121, 1, 3, 5}, {1030, 1, 3, 5}, {1031, 3, 21, 21}, {1040, 1, 83, 83}, {1039, 1, 6, 3}, {1155, 1, 56, 99},
    {1151, 4, 56, 99}, {1147, 4, 56, 99},
    // cockpit lighting and the night overlays
    {1108, 1, 60, 259}, {1111, 1, 60, 64}, {1110, 1, 60, 85}, {1109, 1, 60, 57}, {1124, 6, 15, 15}, {1100, 6, 15, 15},
    {1130, 2, 15, 15}, {1106, 2, 15, 15}, {1052, 6, 1024, 768}, {1059, 1, 540, 768}, {1061, 1, 540, 768},
    // crew aids, standby horizon, slip, EFIS frames
    {421, 1, 486, 705}, {422, 11, 316, 573}, {453, 2, 10, 10}, {495, 1, 425, 375},
    {361, 1, 400, 300}, {455, 1, 180, 30}, {1000, 1, 256, 256}, {1486, 1, 39, 11}, {1487, 1, 7, 7}, {1495, 3, 214, 173},
};

// The set drops repeats, so equal counts for the list and the set prove that no number occurs
// twice. The range has room for 1400 numbers, so gaps are expected and only the two ends are
// pinned. The fatal size check comes first because reading the first and last entry needs a set
// that is not empty.
TEST(ArtworkManifest, holds_827_resources_numbered_from_100_to_1499) {
    const auto& rs = manifest().resources;
    ASSERT_EQ(rs.size(), 827u);
    std::set<uint32_t> numbers;
    for (const Resource& r : rs) numbers.insert(r.number);
    EXPECT_EQ(numbers.size(), 827u);
    EXPECT_EQ(*numbers.begin(), 100u);
    EXPECT_EQ(*numbers.rbegin(), 1499u);
}

TEST(ArtworkManifest, sizes_match_the_documented_element_tables) {
    for (const SizeRun& run : kDocumentedSizes) {
        // The end is exclusive: a run starting at 137 with count 4 visits 137, 138, 139 and 140.
        // The null check inside is fatal, so the first missing bitmap ends the whole test, while
        // wrong sizes are collected and reported together.
        for (uint32_t n = run.first; n < run.first + run.count; ++n) {
            const Resource* r = manifest().find(n);
            ASSERT_NE(r, nullptr) << "bitmap " << n << " is missing";
            EXPECT_EQ(r->width, run.width) << "bitmap " << n;
            EXPECT_EQ(r->height, run.height) << "bitmap " << n;
            // A matching size is not enough. The row must also be marked as documented, so a size
            // taken from the tables cannot sit in the manifest under another source.
            EXPECT_EQ(r->source, "given") << "bitmap " << n << " has a documented size";
        }
    }
}

TEST(ArtworkManifest, annunciator_lamps_are_dark_and_lit_pairs_in_slot_order) {
    // Slot n of the small panel uses 1212 + 2n (dark) and the next number (lit), 18 or 19 x 10;
    // red warnings 0-20, amber cautions 21-38, white advisories 39-41.
    for (uint32_t slot = 0; slot < 42; ++slot) {
        // The same 42 slots exist in two series, and both must keep the pairing and the colours.
        // Slot 21 is 1254 dark and 1255 lit in the first, 1357 and 1358 in the second; slot 41
        // ends them at 1295 and 1398. Inserting a picture into either series would shift each
        // later slot.
        for (uint32_t base : {1212u, 1315u}) {
            const Resource* dark = manifest().find(base + 2 * slot);
            const Resource* lit = manifest().find(base + 2 * slot + 1);
            ASSERT_TRUE(dark && lit) << "slot " << slot;
            EXPECT_EQ(dark->kind, "lamp-off");
            EXPECT_EQ(lit->kind, "lamp-on");
            EXPECT_EQ(dark->width, lit->width);
            EXPECT_EQ(dark->height, lit->height);
            // The order of the tests sets the bounds: slot 20 is still red, 21 to 38 are amber,
            // and 39 to 41 fall through to white. Only the lit picture's colour class is compared.
            const char* expected = slot <= 20 ? "red-warning" : slot <= 38 ? "amber-caution" : "white-advisory";
            EXPECT_EQ(lit->colour, expected) << "slot " << slot;
        }
        // The fixed size applies to the 1212 series alone. The lookup needs no null check of its
        // own, because the loop above has already stopped the test if this number is missing.
        const Resource* small = manifest().find(1212 + 2 * slot);
        EXPECT_TRUE(small->width == 18 || small->width == 19) << "slot " << slot;
        EXPECT_EQ(small->height, 10);
    }
    EXPECT_EQ(manifest().find(1404)->colour, "red-warning");    // WARNING
    EXPECT_EQ(manifest().find(1402)->colour, "amber-caution");  // CAUTION
}

TEST(ArtworkManifest, checklist_tabs_are_unlit_and_lit_pairs_137_wide) {
    for (uint32_t n = 433; n <= 452; ++n) {
        const Resource* r = manifest().find(n);
        ASSERT_NE(r, nullptr) << n;
        EXPECT_EQ(r->width, 137) << n;
        EXPECT_TRUE(r->height == 63 || r->height == 64) << n;
        // Odd numbers are the unlit tabs, and two neighbouring numbers make one page. For 436 the
        // offset is 3, which gives page 3 / 2 + 1 = 2 and lit 3 % 2 = 1, so the legend must read
        // "page=2;lit=1". The 20 numbers thus cover pages 1 to 10.
        EXPECT_EQ(r->legend, "page=" + std::to_string((n - 433) / 2 + 1) + ";lit=" + std::to_string((n - 433) % 2)) << n;
    }
}

TEST(ArtworkManifest, only_the_night_overlays_and_one_5_by_5_image_have_24_bits) {
    std::map<uint32_t, std::pair<int, int>> deep;
    for (const Resource& r : manifest().resources)
        if (r.bits == 24) deep[r.number] = {r.width, r.height};
    // This count has to come before the lookups below, since `deep[n]` adds a {0, 0} entry for a
    // number that is absent. Such an entry makes its own comparison fail, but it would also have
    // inflated the count.
    ASSERT_EQ(deep.size(), 9u);
    for (uint32_t n = 1052; n <= 1057; ++n) EXPECT_EQ(deep[n], std::make_pair(1024, 768)) << n;
    EXPECT_EQ(deep[1059], std::make_pair(540, 768));
    EXPECT_EQ(deep[1061], std::make_pair(540, 768));
    int five_by_five = 0;
    // The small image is found by size, not by number. Nine entries, eight of them fixed by number
    // above, leave exactly one place for it.
    for (auto& [n, size] : deep) five_by_five += size == std::make_pair(5, 5);
    EXPECT_EQ(five_by_five, 1);
}

TEST(ArtworkManifest, every_gauge_background_of_the_registry_is_drawn_for_that_gauge) {
    for (const auto& row : kestova::module::kGaugeRows) {
        const Resource* r = manifest().find(row.root_resource);
        ASSERT_NE(r, nullptr) << row.name << " has no picture " << row.root_resource;
        bool ours = false;
        // One picture may serve several gauges, whose names are then joined with '/'. A whole name
        // has to match, so a gauge whose name is merely part of another does not count as an
        // owner.
        for (auto g : kestova::artwork::split(r->gauge, '/')) ours |= g == row.name;
        EXPECT_TRUE(ours) << row.name << ": picture " << r->number << " belongs to " << r->gauge;
        // A row with both sizes zero states no size and is skipped. If either one is set, both are
        // compared.
        if (row.root_width != 0 || row.root_height != 0) {
            EXPECT_EQ(r->width, row.root_width) << row.name;
            EXPECT_EQ(r->height, row.root_height) << row.name;
        }
    }
}

TEST(ArtworkManifest, the_images_of_one_element_share_one_size) {
    // An icon's states are drawn in one place, so they must all be the size of its rectangle.
    std::map<std::string, std::pair<int, int>> size_of;
    for (const Resource& r : manifest().resources) {
        // Spare pictures are left out, so they may differ in size from others filed under the same
        // gauge and element.
        if (r.source == "spare") continue;
        auto key = r.gauge + " / " + r.element;
        // The first picture of an element sets the size. For later ones `emplace` inserts nothing
        // and `it` points at that first entry, so each is measured against the first, not against
        // its neighbour.
        auto [it, fresh] = size_of.emplace(key, std::make_pair(r.width, r.height));
        EXPECT_TRUE(fresh || it->second == std::make_pair(r.width, r.height)) << key << " at " << r.number;
    }
}

TEST(ArtworkManifest, overlays_name_a_panel_of_the_same_gauge) {
    for (const Resource& r : manifest().resources) {
        if (r.kind != "overlay") continue;
        auto of = kestova::artwork::split(r.legend.substr(3), ',');
        ASSERT_EQ(of.size(), 3u) << r.number;
        const Resource* base = manifest().find(static_cast<uint32_t>(std::stoul(std::string(of[0]))));
        ASSERT_NE(base, nullptr) << r.number;
        EXPECT_EQ(base->kind, "panel") << r.number;
        // The whole gauge field is compared, so where a panel is shared by several gauges its
        // overlay must carry the same joined list.
        EXPECT_EQ(base->gauge, r.gauge) << r.number;
    }
}

// Walks a gauge's element tree and checks every picture it names against the manifest: the
// gauges are built from these numbers, and a wrong one shows the wrong picture or none. (The
// host's records carry no picture sizes: the host takes them from the bitmaps.)
void check_elements(const char* gauge, kestova::host::ElementList list, int depth) {
    using namespace kestova::host;
    // Lists at depth 0 to 15 are accepted. The limit ends the recursion if a child list leads back
    // to one of its ancestors. A fatal check returns from this call only, so the caller goes on
    // with the next sibling.
    ASSERT_LT(depth, 16) << gauge << ": element tree too deep";
    // A list ends at a null entry, and a null list counts as empty, which is what stops the
    // recursion at elements without children.
    for (; list && *list; ++list) {
        const ElementHeader* e = *list;
        // The lambda returns a value, so it can't use a fatal check. It records the failure and
        // returns null, and callers have to test the result before reading a size.
        auto picture = [&](uint32_t number) -> const Resource* {
            const Resource* r = manifest().find(number);
            EXPECT_NE(r, nullptr) << gauge << ": element names picture " << number << ", which the module does not carry";
            return r;
        };
        switch (e->kind) {
            case ElementKind::Icon: {
                const auto* icon = reinterpret_cast<const Icon*>(e);
                const Resource* first = picture(e->resource);
                // The states of an icon have consecutive numbers starting at its own resource.
                // With resource 102 and a count of 4, the loop checks 103, 104 and 105 against
                // 102. If the first picture is missing there is no size to compare with, and the
                // loop is skipped.
                for (int32_t i = 1; first && i < icon->icon_count; ++i) {
                    const Resource* r = picture(e->resource + static_cast<uint32_t>(i));
                    if (!r) continue;
                    EXPECT_EQ(r->width, first->width) << gauge << ": icon states " << first->number << " and " << r->number;
                    EXPECT_EQ(r->height, first->height) << gauge << ": icon states " << first->number << " and " << r->number;
                }
                break;
            }
            case ElementKind::String:
                break;  // text, no picture
            default:
                picture(e->resource);
        }
        // This stands after the switch so that the children of every kind are walked, including
        // those of text elements, which name no picture themselves.
        check_elements(gauge, e->children, depth + 1);
    }
}

TEST(ArtworkManifest, every_element_of_every_gauge_names_a_picture_of_its_size) {
    for (const kestova::host::GaugeHeader* header : kestova::module::kGaugeHeaders) {
        // Only a null header ends the test. Failures inside the walk leave this loop running, so
        // one run reports the faults of all gauges.
        ASSERT_NE(header, nullptr);
        check_elements(header->name, header->elements, 0);
    }
}

// `text` is what follows the valid header lines, and `error` is the complete message expected,
// line number included.
struct BadManifest {
    const char* text;
    const char* error;
};

TEST(ArtworkManifest, reader_names_the_line_of_a_fault) {
    const std::string header =
        "# comment\nnumber\twidth\theight\tbits\tgauge\telement\tkind\tlegend\tcolour\talpha\tsource\tdescription\n";
    const std::string row = "100\t10\t10\t8\tG\te\tpanel\t-\t-\topaque\tgiven\td\n";
    // Apart from the short first case, each text is the good row with a single field changed, so
    // only one rule can reject it. The limits are probed just outside their range, such as 99 for
    // the number and 0 for the width.
    const BadManifest cases[] = {
        {"100\t10\n", "manifest line 3: expected 12 columns, found 2"},
        {"99\t10\t10\t8\tG\te\tpanel\t-\t-\topaque\tgiven\td\n", "manifest line 3: resource number must be 100 .. 1499"},
        {"100\t0\t10\t8\tG\te\tpanel\t-\t-\topaque\tgiven\td\n", "manifest line 3: width and height must be 1 .. 4096"},
        {"100\t10\t10\t16\tG\te\tpanel\t-\t-\topaque\tgiven\td\n", "manifest line 3: bits must be 8 or 24"},
        {"100\t10\t10\t8\tG\te\tpanel\t-\tpink\topaque\tgiven\td\n", "manifest line 3: unknown colour class pink"},
        {"100\t10\t10\t8\tG\te\tpanel\t-\t-\tclear\tgiven\td\n", "manifest line 3: alpha must be keyed or opaque"},
    };
    for (const BadManifest& c : cases) {
        Manifest m;
        std::string error;
        EXPECT_FALSE(kestova::artwork::parse_manifest(header + c.text, m, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    Manifest m;
    std::string error;
    EXPECT_FALSE(kestova::artwork::parse_manifest(header + row + row, m, error));
    EXPECT_EQ(error, "manifest line 4: resource numbers must ascend without repeats");
    EXPECT_FALSE(kestova::artwork::parse_manifest(row, m, error));
    EXPECT_EQ(error, "manifest line 1: column 1 must be named number");
    // The good row passes on its own, which shows that the rejections above come from the altered
    // fields. `m` has already been through two failed reads, so the count of 1 also requires that
    // nothing from them is left in it.
    ASSERT_TRUE(kestova::artwork::parse_manifest(header + row, m, error)) << error;
    EXPECT_EQ(m.resources.size(), 1u);
    EXPECT_EQ(m.find(100)->kind, "panel");
}

}  // namespace
