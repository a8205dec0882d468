#include "spaceframe/analysis/touch_pages.h"

#include <cstdint>

namespace kiv3d {

namespace {
constexpr std::size_t PageValues = 4096 / sizeof(double);  // the smallest page the system may use
constexpr std::int64_t PiecePages = 1024;                  // 4 MB a piece
}  // namespace

void TouchPages(double* values, std::size_t count, WorkerPool& workers)
{
    if (!values || count == 0)
        return;
    const std::int64_t pages = static_cast<std::int64_t>((count + PageValues - 1) / PageValues);
    workers.ForEachPiece(pages, PiecePages, [values](std::int64_t begin, std::int64_t end) {
        for (std::int64_t page = begin; page < end; ++page)
            *static_cast<volatile double*>(values + static_cast<std::size_t>(page) * PageValues) = 0.0;
    });
}

}  // namespace kiv3d
