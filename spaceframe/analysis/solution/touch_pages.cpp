/*
 * Asks the system to back a span of doubles with memory in one request on Linux, and does nothing
 * on other systems.
 */
#include "spaceframe/analysis/solution/touch_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kiv3d {

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
namespace {
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14 on; older systems refuse it and the writes fault the pages in
}  // namespace
#endif

void PopulatePages(double* values, std::size_t begin, std::size_t end)
{
#if defined(__linux__)
    static const std::uintptr_t systemPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (!values || end <= begin || systemPage == 0)
        return;
    // The span is widened to whole pages: with 4096-byte pages, addresses 5000 to 9000 become 4096
    // to 12288.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(values + begin) / systemPage * systemPage;
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(values + end) + systemPage - 1) / systemPage * systemPage;
    // The result is not checked; if the system refuses, the later writes fault the pages in.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)values;
    (void)begin;
    (void)end;
#endif
}

}  // namespace kiv3d
