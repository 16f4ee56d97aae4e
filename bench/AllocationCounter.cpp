/*
 * Replaces the global operator new and delete with malloc and free, counting the allocations that
 * pass through and handing their sizes to the tracer while a trace is open.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "AllocationTrace.h"

namespace {
std::atomic<std::size_t> allocations{0};
}

std::size_t bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::detail::openAllocationTraces.load(std::memory_order_relaxed) > 0)
        bench::detail::RecordAllocation(size);
    // malloc(0) may return null, which would be mistaken here for exhausted memory, so a request
    // for zero bytes asks for one.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
