#pragma once
// Counts the heap allocations (operator new) made on this thread while an AllocationCount
// lives. The test binary replaces the global operator new and delete for this (see
// AllocationCount.cpp; under the address sanitizer its allocation hook counts, malloc too);
// outside a count they behave as the standard ones.
#include <cstddef>

namespace testing_support {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t count() const;

private:
    std::size_t start_;
};

}  // namespace testing_support
