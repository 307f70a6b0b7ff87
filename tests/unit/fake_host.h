// An in-process panel host for tests: a function table whose variable look-up answers from a
// table of simulator values the test fills, starting on the ground at rest. A token the test did
// not give fails the test, never a silent 0.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "module/exports.h"
#include "module/host_interface.h"
#include "module/numeric.h"

namespace kestova::testing {

class FakeHost {
public:
    FakeHost() {
        current() = this;
        table_.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
        previous_table_ = ImportTable.panels.pointer;
        ImportTable.panels.pointer = &table_;
    }
    ~FakeHost() {
        ImportTable.panels.pointer = previous_table_;
        current() = nullptr;
    }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    void set(uint32_t token, double value) { values_[token] = value; }
    double get(uint32_t token) const { return values_.at(token); }

private:
    static FakeHost*& current() {
        static FakeHost* host = nullptr;
        return host;
    }
    static void KESTOVA_HOSTCALL lookup(host::SimVarRecord* record) {
        FakeHost* self = current();
        auto it = self->values_.find(record->token);
        if (it == self->values_.end()) {
            ADD_FAILURE() << "the module looked up simulator variable " << record->token
                          << ", which this test did not set";
            return;
        }
        record->previous = record->value;
        std::memset(&record->value, 0, sizeof record->value);
        if (record->type == host::VarType::Int32)
            record->value.i32 = module::to_int32(it->second);
        else
            record->value.d = it->second;
    }

    host::PanelFunctionTable table_{};
    void* previous_table_ = nullptr;
    std::map<uint32_t, double> values_;
};

}  // namespace kestova::testing
