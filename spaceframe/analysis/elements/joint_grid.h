#pragma once
// The joints sorted into cubic cells, so that the element build finds the joints near a member without a
// pass over all of them.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

// Whether a joint's coordinates are all finite: only such a joint has a place in the grid or ends a member.
bool FiniteJoint(const JointRecord& j);

// The finite joints of the state, each in the cell of edge `cell` it lies in, counted from the smallest
// coordinates; coordinates beyond 2^20 − 1 cells share the last.
class JointGrid {
public:
    JointGrid(const ProgramState& s, double cell);

    // Joints in the cells that overlap the box, in ascending joint number; `all` when the box covers more
    // cells than there are joints.
    void Near(const double low[3], const double high[3], std::int32_t jointCount, std::vector<std::int32_t>& out) const;

private:
    static constexpr std::int64_t Cells = (1 << 20) - 1;

    std::int64_t index(double value, int axis) const;
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z);

    double cell_;
    double low_[3] = {0, 0, 0};
    std::vector<std::pair<std::uint64_t, std::int32_t>> cells_;
};

}  // namespace kiv3d
