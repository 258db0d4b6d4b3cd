#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest_seen{0};
std::atomic<std::size_t> total_seen{0};

void* allocate(std::size_t size)
{
    if (watching.load(std::memory_order_relaxed)) {
        total_seen.fetch_add(size, std::memory_order_relaxed);
        std::size_t seen = largest_seen.load(std::memory_order_relaxed);
        while (size > seen && !largest_seen.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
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
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

AllocationProbe::AllocationProbe()
{
    largest_seen = 0;
    total_seen = 0;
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
