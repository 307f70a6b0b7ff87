// The writers column: a gauge whose install reads a settings row writes the row's variables, so
// the column of each of those variables must name it, as the module publishes it to the bench.
#include <gtest/gtest.h>

#include <string>

#include "module/gauge_table.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"

namespace kestova {
namespace {

const seam::VariableInfo* variable_at(const void* address) {
    for (const seam::VariableInfo& v : state::directory())
        if (v.address == address) return &v;
    return nullptr;
}

bool names(const seam::VariableInfo& v, module::GaugeId gauge) {
    for (uint32_t i = 0; i < v.writer_count; ++i)
        if (std::string(v.writers[i]) == module::row(gauge).name) return true;
    return false;
}

TEST(WritersColumn, every_gauge_that_reads_a_settings_row_is_a_writer_of_its_variables) {
    int checked = 0;
    for (const settings::Row& row : settings::rows()) {
        const module::GaugeId readers[] = {row.writers[0], row.writers[1], row.also_read_by};
        for (const void* address : row.target.address) {
            if (!address) continue;
            const seam::VariableInfo* v = variable_at(address);
            ASSERT_NE(v, nullptr) << row.key << ": its variable is not in the directory";
            for (module::GaugeId gauge : readers) {
                if (gauge == settings::kNoGauge) continue;
                EXPECT_TRUE(names(*v, gauge)) << row.key << " is read by " << module::row(gauge).name
                                              << " into " << v->name << ", whose writers column does not name it";
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 139);  // every row has at least one reader
}

}  // namespace
}  // namespace kestova
