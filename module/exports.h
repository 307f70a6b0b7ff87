// The two data objects the module exports.
#pragma once

#include "module/export.h"
#include "module/host_interface.h"

extern "C" {
KESTOVA_EXPORT extern kestova::host::Linkage Linkage;
KESTOVA_EXPORT extern kestova::host::ImportTable ImportTable;
}
