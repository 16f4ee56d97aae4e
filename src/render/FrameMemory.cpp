#include "render/FrameMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace render {

void KeepFrameMemory()
{
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    // Freed memory stays with the process up to this much; large blocks come from the heap
    // rather than from mappings of their own, which would be unmapped on every free.
    constexpr int kKeptBytes = 512 * 1024 * 1024;
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024; // the C library's own upper limit
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
#endif
}

} // namespace render
