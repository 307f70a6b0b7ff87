// The module's side of the host's records that the host itself never checks for us: every element
// is linked to the gauge that owns it, and what the host hands over (a text buffer, or none) is
// used within its bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "module/host_ops.h"
#include "module/registry.h"
#include "tests/unit/fake_host.h"

namespace kestova::testing {
namespace {

void collect(host::ElementList list, std::vector<host::ElementHeader*>& out) {
    for (; list && *list; ++list) {
        out.push_back(*list);
        collect((*list)->children, out);
    }
}

TEST(ElementLinks, every_element_points_at_its_own_gauge_and_lies_in_one_tree_only) {
    std::set<const host::ElementHeader*> seen;
    for (host::GaugeHeader* gauge : module::kGaugeHeaders) {
        SCOPED_TRACE(gauge->name);
        std::vector<host::ElementHeader*> elements;
        collect(gauge->elements, elements);
        ASSERT_FALSE(elements.empty());
        for (host::ElementHeader* e : elements) {
            EXPECT_EQ(e->gauge, gauge);
            EXPECT_TRUE(seen.insert(e).second) << "an element shared between trees has two owners";
        }
    }
}

// The text goes where the host's string record says: into the host's buffer, at most the field
// width and always terminated; without a buffer nothing is written and nothing breaks.
TEST(StringElements, write_within_the_host_buffer_and_cope_with_none) {
    FakeHost host;
    constexpr uint32_t kLeftReadout = 4;
    host::ElementHeader* e = module::child_of(&module::gauge_header_Electric, kLeftReadout);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->kind, host::ElementKind::String);
    auto* readout = reinterpret_cast<host::String*>(e);
    ASSERT_EQ(readout->text, nullptr);  // the definition leaves it to the host
    readout->value(e);                  // no buffer: the callback still answers
    EXPECT_EQ(readout->text, nullptr);

    // A buffer of the field width plus the terminator, with a guard byte behind it.
    std::vector<char> buffer(readout->max_length + 2u, 'x');
    readout->text = buffer.data();
    readout->value(e);
    EXPECT_EQ(std::strlen(buffer.data()), 3u);  // "---" or three digits
    EXPECT_EQ(buffer.back(), 'x');
    readout->text = nullptr;

    // Longer text is cut at the field width.
    host::String cell{};
    cell.max_length = 4;
    char small[6] = "?????";
    cell.text = small;
    module::write_text(&cell, "123456");
    EXPECT_STREQ(small, "1234");
    EXPECT_EQ(small[5], '\0');
    module::write_text(&cell, nullptr);
    EXPECT_STREQ(small, "");
    module::write_text(nullptr, "123");  // no element at all
}

}  // namespace
}  // namespace kestova::testing
