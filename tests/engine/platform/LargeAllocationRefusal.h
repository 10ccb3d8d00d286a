// Makes memory run out on purpose: while one of these lives, every single `new` of at least the given
// size, on any thread, throws std::bad_alloc as a machine out of memory would. This test program's global
// operator new (every form but the aligned ones) is replaced for that; with none alive it allocates as usual.
#pragma once

#include <cstddef>

namespace platformtest {

class LargeAllocationRefusal {
public:
    explicit LargeAllocationRefusal(std::size_t fromBytes);
    ~LargeAllocationRefusal();
    LargeAllocationRefusal(const LargeAllocationRefusal&) = delete;
    LargeAllocationRefusal& operator=(const LargeAllocationRefusal&) = delete;

    // How many allocations were refused so far.
    static std::size_t refused();
};

} // namespace platformtest
