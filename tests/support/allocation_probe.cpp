/*
 * Replaces the global new and delete so every allocation goes through malloc and is counted while
 * a probe is alive. The counters are file-wide atomics: constructing a probe zeroes them and
 * starts watching, and destroying it stops watching but leaves the values readable. Totals count
 * requested sizes, while in-use and peak count malloc_usable_size, which can exceed the request.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest_seen{0};
std::atomic<std::size_t> total_seen{0};
std::atomic<std::int64_t> in_use{0};
std::atomic<std::int64_t> peak{0};

template <typename T>
void raise_to(std::atomic<T>& most, T value)
{
    T seen = most.load(std::memory_order_relaxed);
    // compare_exchange_weak reloads seen on failure, so the loop ends once this value is stored or
    // another thread has stored one at least as large.
    while (value > seen && !most.compare_exchange_weak(seen, value)) {
    }
}

void* allocate(std::size_t size)
{
    // A zero-byte request still gets a distinct block, as new requires.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (watching.load(std::memory_order_relaxed)) {
        total_seen.fetch_add(size, std::memory_order_relaxed);
        raise_to(largest_seen, size);
        // The += yields the updated total, which becomes the candidate for the peak.
        raise_to(peak, in_use += static_cast<std::int64_t>(malloc_usable_size(p)));
    }
    return p;
}

void release(void* p)
{
    // A block allocated before the probe is subtracted too, so in_use can fall below zero; peak
    // starts at zero and only rises.
    if (p && watching.load(std::memory_order_relaxed))
        in_use -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
// Sized deletes ignore the size and measure the block themselves, so both forms subtract the same
// amount.
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
// The standard library's temporary buffers use these; left to the sanitizer's
// own allocator they would be freed here by a different one.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

AllocationProbe::AllocationProbe()
{
    // Counters are zeroed before watching starts, so a second probe restarts the counts of one
    // still alive.
    largest_seen = 0;
    total_seen = 0;
    in_use = 0;
    peak = 0;
    watching = true;
}

AllocationProbe::~AllocationProbe()
{
    watching = false;
}

std::size_t AllocationProbe::largest() const
{
    return largest_seen;
}

std::size_t AllocationProbe::total() const
{
    return total_seen;
}

std::size_t AllocationProbe::peak_in_use() const
{
    // peak never drops below zero, so the conversion keeps its value.
    return static_cast<std::size_t>(peak.load());
}
