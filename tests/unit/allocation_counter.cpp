/*
 * Counts heap requests made through malloc, calloc, realloc and operator new by replacing them for
 * the whole program. Start zeroes a shared counter and raises a flag; while the flag is up, a
 * request adds one before it goes on to glibc, and stop lowers the flag and returns the total.
 * Frees are not counted.
 */
#include "tests/unit/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// glibc lets a program replace malloc; these forward to glibc's own allocator.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    if (g_counting) ++g_allocations;
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}

void* operator new(size_t n) {
    if (g_counting) ++g_allocations;
    // Going straight to glibc, not through the malloc above, keeps one new from counting twice. A
    // zero size becomes one byte, so null here means failure.
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

namespace kestova::testing {

void start_counting_allocations() {
    g_allocations = 0;
    g_counting = true;
}

long stop_counting_allocations() {
    g_counting = false;
    return g_allocations;
}

}  // namespace kestova::testing
