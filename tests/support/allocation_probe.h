// Watches the program's allocations while a piece of code runs, to show that
// a reader sizes what it allocates by the bytes it was given, never by the
// counts those bytes claim.
#pragma once

#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // The largest single allocation since the probe was made.
    std::size_t largest() const;
    // All the bytes allocated since the probe was made, freed or not: how
    // much an operation copied.
    std::size_t total() const;
    // The most bytes held at once by allocations made since the probe was
    // made, less what it saw freed of older ones.
    std::size_t peak_in_use() const;
};
