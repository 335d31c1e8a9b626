#pragma once
// Counts heap allocations made through any form of operator new while a CountAllocations scope is
// alive: through AddressSanitizer's allocation hook in the sanitizer build, by replacing the global
// operator new elsewhere (see AllocationCounter.cpp). Both count, so a zero means none.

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
