/*
 * Counts heap allocations per thread by feeding one running total from either the sanitizer's hook
 * or the replaced operator new. The total moves only while at least one AllocationCount is alive
 * on the thread, and each instance reports its growth since its own construction.
 */
#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

// A depth rather than a flag, so when nested counts overlap, the end of the inner one leaves the
// outer still counting.
thread_local int tCounting = 0;
// Never reset, since live counts hold earlier values of it as their starting points.
thread_local std::size_t tAllocations = 0;

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer, which owns operator new, its allocation hook counts instead
// (malloc included).
// (The sanitizer runtime's own declaration; its header is not always installed.)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void OnAllocation(const volatile void*, std::size_t) {
    if (tCounting > 0) tAllocations++;
}
void OnFree(const volatile void*) {}

[[maybe_unused]] const int kHooked =
    __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree);

}  // namespace

#else

namespace {

void* Allocate(std::size_t size, std::size_t alignment) {
    if (tCounting > 0) tAllocations++;
    // malloc(0) may return null, which the check below would take for exhaustion and throw.
    if (size == 0) size = 1;
    // aligned_alloc is given a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 = 64.
    // The unaligned forms pass 0 and so take malloc.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
// Memory from malloc and aligned_alloc alike goes back through free, so every delete form can
// ignore size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#endif

namespace testing_support {

AllocationCount::AllocationCount() : start_(tAllocations) {
    tCounting++;
}
AllocationCount::~AllocationCount() {
    tCounting--;
}
// Reads the calling thread's total, so call it on the thread that constructed the object.
std::size_t AllocationCount::count() const {
    return tAllocations - start_;
}

}  // namespace testing_support
