#include "spaceframe/analysis/touch_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kiv3d {

namespace {
constexpr std::size_t PageValues = 4096 / sizeof(double);  // the smallest page the system may use
constexpr std::int64_t PiecePages = 1024;                  // 4 MB a piece

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14 on; older systems refuse it and the pages are written
#endif

// Asks the system to back the pages [begin, end) of `values` with memory, as a first write would, in one
// call: where the memory comes in small pages, that costs a fraction of taking one fault per page.
bool populate(double* values, std::int64_t begin, std::int64_t end)
{
#if defined(__linux__)
    static const std::size_t systemPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* first = reinterpret_cast<char*>(values + static_cast<std::size_t>(begin) * PageValues);
    const std::size_t bytes = static_cast<std::size_t>(end - begin) * PageValues * sizeof(double);
    if (systemPage == 0 || reinterpret_cast<std::uintptr_t>(first) % systemPage != 0)
        return false;
    return madvise(first, bytes, MADV_POPULATE_WRITE) == 0;
#else
    (void)values;
    (void)begin;
    (void)end;
    return false;
#endif
}

}  // namespace

void PopulatePages(double* values, std::size_t begin, std::size_t end)
{
#if defined(__linux__)
    static const std::uintptr_t systemPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (!values || end <= begin || systemPage == 0)
        return;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(values + begin) / systemPage * systemPage;
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(values + end) + systemPage - 1) / systemPage * systemPage;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)values;
    (void)begin;
    (void)end;
#endif
}

void TouchPages(double* values, std::size_t count, WorkerPool& workers)
{
    if (!values || count == 0)
        return;
    const std::int64_t pages = static_cast<std::int64_t>((count + PageValues - 1) / PageValues);
    workers.ForEachPiece(pages, PiecePages, [values](std::int64_t begin, std::int64_t end) {
        if (populate(values, begin, end))
            return;
        for (std::int64_t page = begin; page < end; ++page)
            *static_cast<volatile double*>(values + static_cast<std::size_t>(page) * PageValues) = 0.0;
    });
}

}  // namespace kiv3d
