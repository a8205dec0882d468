/*
 * Hands PageAllocator its zeroed memory and takes it back. On Linux it is an anonymous private
 * mapping, which the system gives zero-filled; elsewhere it comes from calloc and goes back
 * through free. A failure throws std::bad_alloc.
 */
#include "spaceframe/analysis/solution/page_allocator.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kiv3d {

void* AllocateZeroedPages(std::size_t bytes)
{
    // A zero-byte request becomes one byte, and ReleasePages unmaps one byte for zero too, so each
    // mapping is released at the size it was made.
    if (bytes == 0)
        bytes = 1;
#if defined(__linux__)
    void* pointer = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pointer == MAP_FAILED)
        throw std::bad_alloc();
    // Huge pages are only asked for from 2 MiB (2 << 20) on.
    if (bytes >= (std::size_t(2) << 20))
        madvise(pointer, bytes, MADV_HUGEPAGE);
    return pointer;
#else
    void* pointer = std::calloc(bytes, 1);
    if (!pointer)
        throw std::bad_alloc();
    return pointer;
#endif
}

void ReleasePages(void* pointer, std::size_t bytes)
{
    if (!pointer)
        return;
#if defined(__linux__)
    munmap(pointer, bytes == 0 ? 1 : bytes);
#else
    std::free(pointer);
#endif
}

}  // namespace kiv3d
