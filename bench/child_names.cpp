/*
 * Scans the generated table up to its null row and turns the first match into an index path.
 */
#include "bench/child_names.h"

namespace kestova::bench {

bool child_path(const std::string& gauge, const std::string& name, std::string& path) {
    for (const ChildName* c = kChildNames; c->gauge; ++c)
        if (gauge == c->gauge && name == c->name) {
            path = "@0." + std::to_string(c->index);
            return true;
        }
    return false;
}

}  // namespace kestova::bench
