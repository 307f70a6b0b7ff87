#include "state/cockpit_state.h"

#include <type_traits>

namespace kestova::state {

#define KESTOVA_VAR(type, name, initial) type name = initial;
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

const seam::VariableInfo kDirectory[] = {
#define KESTOVA_VAR(type, name, initial) {#name, type_of<type>(), &name},
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR
};

}  // namespace

std::span<const seam::VariableInfo> directory() { return kDirectory; }

void reset_cockpit_state() {
#define KESTOVA_VAR(type, name, initial) name = initial;
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR
}

}  // namespace kestova::state
