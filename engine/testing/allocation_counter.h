#pragma once
// Heap allocation counting for the tests that hold steady frames to "no allocation". Linking
// eng_testing_allocations replaces the global operator new of the whole test program, so those
// tests run in programs of their own (or in programs where counting every allocation is fine).

#include <cstddef>
#include <functional>

namespace eng::test {

// The address sanitizer brings its own operator new; counting happens in plain builds only.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountsAllocations = false;
#else
inline constexpr bool kCountsAllocations = true;
#endif

// Allocations made by operator new and new[] since the program started (0 when not counting).
size_t allocationCount();
// Allocations made while `work` runs.
size_t allocationsDuring(const std::function<void()>& work);

} // namespace eng::test
