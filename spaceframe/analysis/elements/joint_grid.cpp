/*
 * Buckets the finite joints into a uniform grid of cubic cells, so that a box query returns the
 * joints that may lie in it without testing every joint. The constructor finds the lowest corner
 * of the finite joints and then stores one sorted (cell key, joint number) pair per joint. Near
 * turns the box into a range of cells and binary-searches each cell's run.
 */
#include "spaceframe/analysis/elements/joint_grid.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

bool FiniteJoint(const JointRecord& j) { return std::isfinite(j.X) && std::isfinite(j.Y) && std::isfinite(j.Z); }

JointGrid::JointGrid(const ProgramState& s, double cell) : cell_(cell)
{
    bool any = false;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (!FiniteJoint(joint))
            continue;
        const double c[3] = {joint.X, joint.Y, joint.Z};
        for (int k = 0; k < 3; ++k) {
            low_[k] = any ? std::min(low_[k], c[k]) : c[k];
        }
        any = true;
    }
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (FiniteJoint(joint))
            cells_.push_back({key(index(joint.X, 0), index(joint.Y, 1), index(joint.Z, 2)), j});
    }
    std::sort(cells_.begin(), cells_.end());
}

void JointGrid::Near(const double low[3], const double high[3], std::int32_t jointCount, std::vector<std::int32_t>& out) const
{
    out.clear();
    std::int64_t from[3], to[3];
    double cells = 1;
    for (int k = 0; k < 3; ++k) {
        from[k] = index(low[k], k);
        to[k] = index(high[k], k);
        cells *= double(to[k] - from[k] + 1);
    }
    // When the box spans more cells than there are stored joints plus 8, looking up each cell
    // would cost more than listing every joint 1..jointCount, including non-finite ones, so all of
    // them are returned.
    if (cells > double(cells_.size()) + 8) {
        for (std::int32_t j = 1; j <= jointCount; ++j)
            out.push_back(j);
        return;
    }
    for (std::int64_t x = from[0]; x <= to[0]; ++x)
        for (std::int64_t y = from[1]; y <= to[1]; ++y)
            for (std::int64_t z = from[2]; z <= to[2]; ++z) {
                const std::uint64_t k = key(x, y, z);
                // Joint numbers start at 1, so pairing the key with 0 finds the cell's first
                // entry.
                auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair<std::uint64_t, std::int32_t>{k, 0});
                for (; it != cells_.end() && it->first == k; ++it)
                    out.push_back(it->second);
            }
    // Sorting keeps the joints in ascending order, whichever cells they came from.
    std::sort(out.begin(), out.end());
}

// The cell a coordinate lies in along an axis: 0 below the smallest (or for a value that is not a number),
// the last cell beyond it.
std::int64_t JointGrid::index(double value, int axis) const
{
    const double i = std::floor((value - low_[axis]) / cell_);
    // The negated test also sends a not-a-number quotient to cell 0.
    if (!(i > 0))
        return 0;
    return i > double(Cells) ? Cells : static_cast<std::int64_t>(i);
}

// One number for a cell, 21 bits per axis.
std::uint64_t JointGrid::key(std::int64_t x, std::int64_t y, std::int64_t z)
{
    return (std::uint64_t(x) << 42) | (std::uint64_t(y) << 21) | std::uint64_t(z);
}

}  // namespace kiv3d
