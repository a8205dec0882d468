/*
 * Groups member-load rows by member with a counting sort. One pass counts each member's rows, a
 * running sum turns the counts into start offsets, and a second pass places the rows. Each
 * member's rows therefore stay in table order.
 */
#include "spaceframe/analysis/elements/member_load_index.h"

#include <algorithm>

namespace kiv3d {

MemberLoadIndex::MemberLoadIndex(const ProgramState& s)
{
    const std::int32_t members = std::max<std::int32_t>(s.MemberCount, 0);
    const std::int32_t loads =
        std::min<std::int32_t>(std::max<std::int32_t>(s.MemberLoadCount, 0),
                               static_cast<std::int32_t>(s.MemberLoadTable.size()) - 1);
    first_.assign(static_cast<std::size_t>(members) + 2, 0);
    for (std::int32_t r = 1; r <= loads; ++r) {
        const std::int32_t m = s.MemberLoadTable[r].Member;
        if (m >= 1 && m <= members)
            ++first_[m + 1];
    }
    for (std::size_t k = 1; k < first_.size(); ++k)
        first_[k] += first_[k - 1];
    rows_.resize(static_cast<std::size_t>(first_.back()));
    std::vector<std::int32_t> fill(first_.begin(), first_.end());
    for (std::int32_t r = 1; r <= loads; ++r) {
        const std::int32_t m = s.MemberLoadTable[r].Member;
        if (m >= 1 && m <= members)
            rows_[fill[m]++] = r;
    }
}

std::span<const std::int32_t> MemberLoadIndex::RowsOf(std::int32_t member) const
{
    if (member < 1 || member + 1 >= static_cast<std::int32_t>(first_.size()))
        return {};
    return {rows_.data() + first_[member], static_cast<std::size_t>(first_[member + 1] - first_[member])};
}

}  // namespace kiv3d
