#pragma once
// Counts the heap allocations made through the global operator new while counting is on, for
// benchmarks that promise a frame allocates nothing.
//
//   bench::AllocationCount count;   // counting from here
//   level.frames(600);
//   state.counters["allocations"] = static_cast<double>(count.made());

#include <cstddef>

namespace qf::bench {

std::size_t allocationsSoFar();
void setCountingAllocations(bool on);

class AllocationCount {
public:
    AllocationCount() : start_(allocationsSoFar()) { setCountingAllocations(true); }
    ~AllocationCount() { setCountingAllocations(false); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    std::size_t made() const { return allocationsSoFar() - start_; }

private:
    std::size_t start_;
};

} // namespace qf::bench
