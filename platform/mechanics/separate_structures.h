#pragma once
// The structures of a model: the sets of joints its elements join, directly or through others. A model may
// hold several that share no joint (two frames side by side, a beam typed beside a truss); each is judged by
// its own size and its own forces: how far its joints may move, what its joints' balance may leave where
// little acts (JointBalance::OutOfBalance), and whether its loads and reactions balance as a whole
// (structure_statics.h). Both analyses take their structures from here, so they are one rule.
//
// Standard library only.

#include "platform/mechanics/vector3.h"

#include <array>
#include <span>
#include <vector>

namespace platform::mechanics {

struct SeparateStructures {
    // Per joint 0..joints: its structure 1..Count(), or 0 for a joint no element reaches (entry 0 unused).
    std::vector<int> of;
    // Per structure (entry 0 stands for the joints no element reaches: the box of every joint the elements
    // reach together): the lowest joint number, which names it; how many joints it has; its box.
    std::vector<int> firstJoint;
    std::vector<int> jointCount;
    std::vector<Vector3> low, high;

    int Count() const { return static_cast<int>(firstJoint.size()) - 1; }
    // The diagonal of its box (m): the lever its forces and moments are measured together through.
    double Size(int structure) const;
    // The middle of its box: the point its moments are taken about, so that a structure far from the origin
    // is measured by its own size, not by its distance.
    Vector3 Middle(int structure) const;
    // The structure of a joint (0 beyond the table or where no element reaches it).
    int Of(int joint) const;
};

// places[j] is joint j's place (index 0 unused); `links` pairs of joint numbers, one per element (pairs
// naming a joint beyond the table join nothing). Structures are numbered in the order of their lowest joints.
SeparateStructures SeparateStructuresOf(std::span<const Vector3> places, std::span<const std::array<int, 2>> links);

}  // namespace platform::mechanics
