#pragma once

#include <atomic>
#include <cstddef>

namespace bench {

// Where allocations come from, on request: with SPELLHANDS_ALLOC_TRACE set in the environment
// (to a number: how many sources to print, default 20), the call stack of each allocation made
// while a trace is open is recorded, and the most frequent stacks are printed to stderr when the
// program exits. Without the variable a trace costs one branch.
class AllocationTrace {
public:
    AllocationTrace();
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

    // Stacks recorded since the trace opened count only if this is called before it closes, so a
    // caller can drop a measurement it decides, afterwards, not to count.
    void Keep() { keep_ = true; }

    [[nodiscard]] static bool Requested();

private:
    bool active_ = false;
    bool keep_ = false;
};

namespace detail {
// Read by the replaced operator new before it calls RecordAllocation.
extern std::atomic<int> openAllocationTraces;
void RecordAllocation(std::size_t bytes);
} // namespace detail

} // namespace bench
