// Who may write each cockpit variable: the writers column of cockpit_variables.def, as data the
// compiler and the bench can both check against.
//
// Each gauge that writes cockpit state says so once, beside its element tree:
//   KESTOVA_GAUGE_WRITES(Electric, el_pwr_on_system, batt_switch, ..., Shared(eng1_running));
// The declaration must match the column exactly, or the gauge does not compile: every listed
// variable names the gauge among its writers, every variable naming the gauge is listed, and a
// variable is marked Shared exactly when another gauge writes it too. A Shared variable holds
// whichever write came last in the host's order of calls, so only such variables may differ
// between call orders.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "module/gauge_table.h"
#include "state/cockpit_state.h"

namespace kestova::state {

// Each variable's writers, by gauge, under the variable's own name.
namespace writer_columns {
using enum module::GaugeId;
template <typename... Gauge>
constexpr std::array<module::GaugeId, sizeof...(Gauge)> gauges(Gauge... ids) {
    return {ids...};
}
#define Writers(...) gauges(__VA_ARGS__)
#define KESTOVA_VAR(type, name, initial, writers) inline constexpr auto name = writers;
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR
#undef Writers
}  // namespace writer_columns

struct WriterColumn {
    const void* variable;
    const char* name;
    const module::GaugeId* writers;
    std::size_t count;

    constexpr bool names(module::GaugeId gauge) const {
        for (std::size_t i = 0; i < count; ++i)
            if (writers[i] == gauge) return true;
        return false;
    }
    constexpr bool shared() const { return count > 1; }
};

// In register order, as directory() lists the variables.
inline constexpr WriterColumn kWriterColumns[] = {
#define KESTOVA_VAR(type, name, initial, writers) \
    {&name, #name, writer_columns::name.data(), writer_columns::name.size()},
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR
};

// A variable the declaring gauge shares with another writer.
template <typename T>
struct SharedWrite {
    const T* variable;
};
template <typename T>
constexpr SharedWrite<T> Shared(const T& variable) {
    return {&variable};
}

namespace write_checks {
// Never defined and not constexpr: a check that fails calls one of these, and the compiler stops
// with its name.
void a_listed_object_is_not_a_cockpit_variable();
void a_listed_variable_does_not_name_this_gauge_among_its_writers();
void a_variable_with_another_writer_must_be_marked_Shared();
void a_variable_marked_Shared_has_no_other_writer();
void a_variable_is_listed_twice();
void the_writers_column_names_this_gauge_for_a_variable_not_listed();

template <typename T>
constexpr const void* address_of(const T& variable) {
    return &variable;
}
template <typename T>
constexpr const void* address_of(const SharedWrite<T>& mark) {
    return mark.variable;
}
template <typename T>
constexpr bool marked_shared(const T&) {
    return false;
}
template <typename T>
constexpr bool marked_shared(const SharedWrite<T>&) {
    return true;
}
}  // namespace write_checks

template <typename... Listed>
consteval bool declared_writes_match_column(module::GaugeId gauge, const Listed&... listed) {
    using namespace write_checks;
    const std::array<const void*, sizeof...(Listed)> addresses = {address_of(listed)...};
    const std::array<bool, sizeof...(Listed)> shared = {marked_shared(listed)...};
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const WriterColumn* column = nullptr;
        for (const WriterColumn& c : kWriterColumns)
            if (c.variable == addresses[i]) column = &c;
        if (!column) a_listed_object_is_not_a_cockpit_variable();
        if (!column->names(gauge)) a_listed_variable_does_not_name_this_gauge_among_its_writers();
        if (column->shared() && !shared[i]) a_variable_with_another_writer_must_be_marked_Shared();
        if (!column->shared() && shared[i]) a_variable_marked_Shared_has_no_other_writer();
        for (std::size_t j = 0; j < i; ++j)
            if (addresses[j] == addresses[i]) a_variable_is_listed_twice();
    }
    std::size_t naming = 0;
    for (const WriterColumn& c : kWriterColumns) naming += c.names(gauge) ? 1 : 0;
    if (naming != addresses.size()) the_writers_column_names_this_gauge_for_a_variable_not_listed();
    return true;
}

}  // namespace kestova::state

// The cockpit variables a gauge writes (those it shares with another writer inside Shared(...)),
// checked at compile time against the writers column.
#define KESTOVA_GAUGE_WRITES(gauge, ...)                                                             \
    static_assert(                                                                                    \
        [] {                                                                                          \
            using namespace ::kestova::state;                                                         \
            return ::kestova::state::declared_writes_match_column(::kestova::module::GaugeId::gauge, \
                                                                  __VA_ARGS__);                       \
        }(),                                                                                          \
        "the cockpit variables " #gauge " declares it writes match the writers column")
