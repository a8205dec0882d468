/*
 * Groups the joints that elements connect, directly or through others, into separate structures
 * and records each structure's bounding box. SeparateStructuresOf joins each element's pair of
 * joints through JoinedSets. It then walks the joints in ascending order, numbering each set at
 * its first joint and growing its box and count. Size, Middle and Of then read those tables.
 */
#include "platform/mechanics/separate_structures.h"

#include "platform/mechanics/joined_sets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace platform::mechanics {

double SeparateStructures::Size(int structure) const
{
    // Entry 0, the box of every reached joint, may be asked for too. A structure with no joints
    // would leave infinite bounds, so it gives 0 instead.
    if (structure < 0 || structure > Count() || jointCount[static_cast<std::size_t>(structure)] == 0)
        return 0;
    const Vector3& a = low[static_cast<std::size_t>(structure)];
    const Vector3& b = high[static_cast<std::size_t>(structure)];
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

Vector3 SeparateStructures::Middle(int structure) const
{
    if (structure < 0 || structure > Count() || jointCount[static_cast<std::size_t>(structure)] == 0)
        return {};
    const Vector3& a = low[static_cast<std::size_t>(structure)];
    const Vector3& b = high[static_cast<std::size_t>(structure)];
    return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

int SeparateStructures::Of(int joint) const
{
    // Joint 0 and joints beyond the table report no structure.
    return joint >= 1 && static_cast<std::size_t>(joint) < of.size() ? of[static_cast<std::size_t>(joint)] : 0;
}

SeparateStructures SeparateStructuresOf(std::span<const Vector3> places, std::span<const std::array<int, 2>> links)
{
    SeparateStructures structures;
    // Index 0 of places is unused, so n places give n − 1 joints; empty places give none.
    const int joints = std::max(static_cast<int>(places.size()) - 1, 0);
    structures.of.assign(static_cast<std::size_t>(joints) + 1, 0);
    // Infinite starting bounds let the first joint's place become both the low and the high
    // corner.
    constexpr double Huge = std::numeric_limits<double>::infinity();
    auto addStructure = [&](int first) {
        structures.firstJoint.push_back(first);
        structures.jointCount.push_back(0);
        structures.low.push_back({Huge, Huge, Huge});
        structures.high.push_back({-Huge, -Huge, -Huge});
    };
    // Entry 0 is made first, so real structures are numbered from 1.
    addStructure(0);
    JoinedSets sets(joints);
    std::vector<char> linked(static_cast<std::size_t>(joints) + 1, 0);
    for (const auto& [i, j] : links) {
        // Such a link neither joins joints nor marks either of them as reached.
        if (i < 1 || i > joints || j < 1 || j > joints)
            continue;
        // A link from a joint to itself still marks that joint, which then forms a structure of
        // one joint.
        linked[static_cast<std::size_t>(i)] = linked[static_cast<std::size_t>(j)] = 1;
        sets.Join(i, j);
    }
    // Each set is named by its smallest joint, so a structure is numbered when its first joint comes.
    std::vector<int> numberOfRoot(static_cast<std::size_t>(joints) + 1, 0);
    // Joints are visited in ascending order, so the first joint seen in each set is its lowest,
    // whatever root Find returns.
    for (int j = 1; j <= joints; ++j) {
        if (!linked[static_cast<std::size_t>(j)])
            continue;
        const int root = sets.Find(j);
        int& number = numberOfRoot[static_cast<std::size_t>(root)];
        if (number == 0) {
            // Count() + 1 is taken before addStructure pushes, so it equals the index of the new
            // entry.
            number = structures.Count() + 1;
            addStructure(j);
        }
        structures.of[static_cast<std::size_t>(j)] = number;
        const Vector3& p = places[static_cast<std::size_t>(j)];
        // Each reached joint counts toward its own structure and toward entry 0.
        for (const int k : {0, number}) {
            ++structures.jointCount[static_cast<std::size_t>(k)];
            Vector3& lo = structures.low[static_cast<std::size_t>(k)];
            Vector3& hi = structures.high[static_cast<std::size_t>(k)];
            for (std::size_t d = 0; d < 3; ++d) {
                lo[d] = std::min(lo[d], p[d]);
                hi[d] = std::max(hi[d], p[d]);
            }
        }
    }
    return structures;
}

}  // namespace platform::mechanics
