// The gauges' child names as their own code gives them (the enum Child of each gauge's header),
// so that a scenario can say `expect-shown CAP kFaultBackup` for the element the code calls so.
// The table is generated at build time from the headers.
#pragma once

#include <cstdint>
#include <string>

namespace kestova::bench {

struct ChildName {
    const char* gauge;
    const char* name;
    uint32_t index;  // the child's place in the gauge's background list
};
extern const ChildName kChildNames[];  // ends with a row of nullptr

// The index path ("@0.N") of the gauge's child of that name; false when the gauge has no child
// of that name (or its children are not named).
bool child_path(const std::string& gauge, const std::string& name, std::string& path);

}  // namespace kestova::bench
