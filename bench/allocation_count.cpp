/*
 * Replaces the process's malloc family and operator new with versions that hand the work to the C
 * library and tally it for a thread that is counting. StartCounting zeroes the tally and
 * StopCounting returns it; in between, Allocated and Released keep it current. The operators end
 * in the malloc and free defined here, so the same two hooks see them.
 */
#include "allocation_count.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

// The C library's allocator under its internal names: replacing malloc,
// calloc, realloc and free in the executable reroutes every library's calls
// through the functions below, which hand them on.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {

// Only the thread that started counting counts; the toolkit's helper
// threads allocate unobserved.
thread_local bool t_counting = false;
thread_local AllocationTally t_tally;
thread_local long long t_live = 0;

// Runs after the allocation, so a call that returned null counts nothing. The bytes figure adds
// what was asked for, while t_live adds the usable size, the same measure that Released takes off.
void Allocated(void* p, size_t requested)
{
    if (!t_counting || !p)
        return;
    ++t_tally.calls;
    t_tally.bytes += static_cast<long long>(requested);
    t_live += static_cast<long long>(malloc_usable_size(p));
    t_tally.peakGrowth = std::max(t_tally.peakGrowth, t_live);
}

// Must run while the block is still allocated, because malloc_usable_size inspects it. Freeing a
// block from before StartCounting can take t_live below zero; peakGrowth starts at 0 and only
// rises.
void Released(void* p)
{
    if (t_counting && p)
        t_live -= static_cast<long long>(malloc_usable_size(p));
}

}  // namespace

void StartCounting()
{
    t_tally = AllocationTally{0, 0, 0, 0};
    t_live = 0;
    t_counting = true;
}

AllocationTally StopCounting()
{
    t_counting = false;
    return t_tally;
}

extern "C" {

void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    Allocated(p, size);
    return p;
}

void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    // If the product wraps around, __libc_calloc has returned null and Allocated ignores the size.
    Allocated(p, count * size);
    return p;
}

void* realloc(void* old, size_t size)
{
    Released(old);
    void* p = __libc_realloc(old, size);
    Allocated(p, size);
    return p;
}

void free(void* p)
{
    Released(p);
    __libc_free(p);
}

}  // extern "C"

namespace {

void* CountedNew(size_t size)
{
    // Counted once per request, however often the loop below retries; the malloc that succeeds
    // also adds to calls.
    if (t_counting)
        ++t_tally.newCalls;
    // malloc(0) may return null, which the loop would take for exhausted memory.
    if (size == 0)
        size = 1;
    for (;;) {
        if (void* p = malloc(size))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        // The handler may free memory, install another handler or throw; if it returns, the
        // allocation is tried again.
        handler();
    }
}

}  // namespace

void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
