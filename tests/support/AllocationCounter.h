#pragma once
// Counts heap allocations made through operator new while a CountAllocations scope is alive
// (the test binary replaces the global operator new; see AllocationCounter.cpp).

#include <cstddef>

namespace qf::test {

std::size_t allocationCount();

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    std::size_t count() const;

private:
    std::size_t start_;
};

} // namespace qf::test
