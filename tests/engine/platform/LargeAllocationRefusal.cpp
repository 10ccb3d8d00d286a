/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * refuse requests from a set size upwards. The constructor stores that size in an atomic that
 * allocate reads at each request, and the destructor puts back the largest size_t. The threshold
 * belongs to the whole process, so keep one object alive at a time: a second would overwrite it,
 * and the end of either resets it.
 */
#include "tests/engine/platform/LargeAllocationRefusal.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> refuseFrom{std::numeric_limits<std::size_t>::max()};
// Counts over the whole run and is not reset when an object ends, so compare its value before and
// after.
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

// Every form but the aligned ones, so that what one of them hands out is always given back through
// another of them (a sanitizer's runtime checks that allocation and release match).
namespace {
void* allocate(std::size_t size) {
    if (size >= refuseFrom.load(std::memory_order_relaxed)) {
        refusedCount.fetch_add(1);
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would read as a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
