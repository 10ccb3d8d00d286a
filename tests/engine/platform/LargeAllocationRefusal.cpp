#include "tests/engine/platform/LargeAllocationRefusal.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> refuseFrom{std::numeric_limits<std::size_t>::max()};
std::atomic<std::size_t> refusedCount{0};
} // namespace

namespace platformtest {

LargeAllocationRefusal::LargeAllocationRefusal(std::size_t fromBytes) {
    refuseFrom.store(fromBytes);
}
LargeAllocationRefusal::~LargeAllocationRefusal() {
    refuseFrom.store(std::numeric_limits<std::size_t>::max());
}
std::size_t LargeAllocationRefusal::refused() {
    return refusedCount.load();
}

} // namespace platformtest

// The array, nothrow and sized forms of the standard library all come down to these two.
void* operator new(std::size_t size) {
    if (size >= refuseFrom.load(std::memory_order_relaxed)) {
        refusedCount.fetch_add(1);
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
