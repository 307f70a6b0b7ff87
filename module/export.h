/*
 * Exports marked symbols from the module, even where symbols are hidden by default.
 */
#pragma once

#if defined(_WIN32)
#define KESTOVA_EXPORT __declspec(dllexport)
#else
#define KESTOVA_EXPORT __attribute__((visibility("default")))
#endif
