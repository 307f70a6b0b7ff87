// An in-process panel host for tests that link the module's code directly: it fills the module's
// import table with a function table of its own, serves simulator variables from a store that
// starts on the apron at rest, records key events and panel windows, and fails loudly on a token
// the catalogue does not list.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/sim_store.h"
#include "module/exports.h"
#include "module/host_interface.h"
#include "state/cockpit_state.h"
#include "state/held_reads.h"
#include "state/sim_catalogue.h"

namespace kestova::testing {

using state::KeyEvent;
using state::SimVar;

struct SentKey {
    state::KeyEvent event;
    uint32_t value;
    bool operator==(const SentKey&) const = default;
};

struct ListCall {
    uint32_t slot;
    host::ElementHeader* root;
    uint32_t extra;
};

// The simulator of the fake host. A test that moves it between calls into the module is a host
// whose simulator moved between two passes: the module's next read must see the new value, so
// every move starts a new reading, as the module's next entry from a real host would.
struct FakeSim : bench::SimStore {
    template <typename... Args>
    void set(Args&&... args) {
        sim::new_reading();
        bench::SimStore::set(std::forward<Args>(args)...);
    }
    template <typename... Args>
    void ramp(Args&&... args) {
        sim::new_reading();
        bench::SimStore::ramp(std::forward<Args>(args)...);
    }
    void advance_tick(bool paused = false) {
        sim::new_reading();
        bench::SimStore::advance_tick(paused);
    }
    void jump(double seconds) {
        sim::new_reading();
        bench::SimStore::jump(seconds);
    }
};

class FakeHost {
public:
    FakeHost();   // installs itself into ImportTable; the cockpit state and power memory as at load
    ~FakeHost();  // removes itself
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    FakeSim sim;
    std::vector<SentKey> keys;
    std::set<uint32_t> windows;
    std::vector<ListCall> list_calls;
    std::vector<uint32_t> unknown_tokens;

    host::PanelFunctionTable table{};

    // Called after every look-up has been answered normally: a test rewrites the record to play
    // a host that answers badly (no type code, a null value pointer, ...).
    std::function<void(host::VarRecord&)> lookup_answer;

    // One host tick: the simulator clock advances and every given gauge gets service 6.
    void tick(std::initializer_list<host::GaugeHeader*> gauges);
    static void call(host::GaugeHeader* gauge, uint32_t service, uint32_t extra = 0);
};

}  // namespace kestova::testing
