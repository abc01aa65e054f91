/*
 * Counts heap allocations by replacing the global operator new, so that a caller can measure a
 * piece of work; where __SANITIZE_ADDRESS__ is defined the replacements are left out and the count
 * stays 0.
 */
#include "engine/testing/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> allocations{0};
} // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {
void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so zero bytes become one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
// GCC pairs the replaced operator new with delete, not with free; this pairing is the point here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace eng::test {

size_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

// Allocations made by other threads meanwhile count too, and frees subtract nothing.
size_t allocationsDuring(const std::function<void()>& work) {
    const size_t before = allocationCount();
    work();
    return allocationCount() - before;
}

} // namespace eng::test
