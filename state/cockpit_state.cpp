/*
 * Holds the cockpit variables themselves and the table that describes them. Each part is an
 * expansion of state/cockpit_variables.def with its own KESTOVA_VAR, so the definitions, writer
 * names, directory rows and reset follow one list in one order.
 */
#include "state/cockpit_state.h"

#include <array>
#include <type_traits>

#include "state/cockpit_writers.h"

namespace kestova::state {

#define KESTOVA_VAR(type, name, initial, writers) type name = initial;
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR

namespace {

template <typename T>
constexpr seam::VariableType type_of() {
    if constexpr (std::is_same_v<T, double>) return seam::VariableType::Float64;
    else if constexpr (std::is_same_v<T, int32_t>) return seam::VariableType::Int32;
    else {
        static_assert(std::is_same_v<T, uint32_t>, "cockpit variables are double, int32 or uint32");
        return seam::VariableType::UInt32;
    }
}

// The writers column by gauge name, as the host knows the gauges.
template <size_t N>
constexpr std::array<const char*, N> gauge_names(const std::array<module::GaugeId, N>& gauges) {
    std::array<const char*, N> names{};
    for (size_t i = 0; i < N; ++i) names[i] = module::row(gauges[i]).name;
    return names;
}
// These arrays need static storage, because the rows of kDirectory keep pointers into them.
#define KESTOVA_VAR(type, name, initial, writers) \
    constexpr auto name##_writer_names = gauge_names(writer_columns::name);
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR

// Each row points at the live variable, so a read through the directory sees its present value.
const seam::VariableInfo kDirectory[] = {
#define KESTOVA_VAR(type, name, initial, writers) \
    {#name, type_of<type>(), &name, name##_writer_names.data(), static_cast<uint32_t>(name##_writer_names.size())},
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR
};

}  // namespace

std::span<const seam::VariableInfo> directory() { return kDirectory; }

// Assigns in place, so the addresses held in kDirectory stay valid.
void reset_cockpit_state() {
#define KESTOVA_VAR(type, name, initial, writers) name = initial;
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR
}

}  // namespace kestova::state
