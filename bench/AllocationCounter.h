#pragma once
// Heap allocations counted by the benchmark program's own operator new: only those made on the
// calling thread between `start` and `stop`, so that other threads (the audio mixer) and the
// benchmark's own bookkeeping are not counted.
#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // The allocations since this counter was made.
    uint64_t count() const;
    // Whether each counted allocation writes its call stack (STUNTGAME_ALLOCATION_TRACE is set).
    static bool tracing();

private:
    uint64_t start_;
};

}  // namespace bench
