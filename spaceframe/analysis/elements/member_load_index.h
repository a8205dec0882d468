#pragma once
// The member-load rows of each member, in table order, so that a member's loads are found without a pass
// over the whole load table.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kiv3d {

class MemberLoadIndex {
public:
    // Rows 1..MemberLoadCount whose Member is 1..MemberCount.
    explicit MemberLoadIndex(const ProgramState& s);

    // Rows of member m (ascending).
    std::span<const std::int32_t> RowsOf(std::int32_t member) const;

private:
    std::vector<std::int32_t> first_;  // rows of member m are rows_[first_[m] .. first_[m + 1])
    std::vector<std::int32_t> rows_;
};

}  // namespace kiv3d
