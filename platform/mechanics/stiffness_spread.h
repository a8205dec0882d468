#pragma once
// Which members a solution in double precision cannot solve together: a very stiff member (a rigid arm typed
// with a huge section) joined to soft ones moves as one body whose own stiffness is millions of times that of
// the members holding it, and eliminating it leaves the rounding of its terms in theirs. Where a solution
// loses a pivot or leaves a joint out of balance, both analyses ask here whether such a spread meets at or
// near that joint, to name its members in the refusal; where none does, the failure is an internal error.
//
// Standard library only; each analysis gives its elements' joints and stiffnesses.

#include <optional>
#include <span>
#include <vector>

namespace platform::mechanics {

// One element as the judgement sees it: the joints it joins and its stiffness, the largest term on the
// diagonal of its stiffness matrix (t/m along the axes, tm/rad about them).
struct ElementStiffness {
    int JointI = 0;
    int JointJ = 0;
    double Stiffness = 0;
};

// Two elements that meet, directly or through a body of elements about as stiff as the first, whose
// stiffnesses differ beyond StiffnessSpreadLimit (analysis_thresholds.h).
struct StiffnessSpread {
    int Stiffest = 0;  // element numbers: places in the list the judgement was given
    int Softest = 0;
    double Ratio = 0;  // the stiffest's stiffness over the softest's
};

class StiffnessSpreads {
public:
    // elements[e] is element e, e = 1 .. size - 1 (place 0 unused); joints 1 .. joints. Elements with a
    // joint outside that range, or without stiffness, are left out.
    StiffnessSpreads(int joints, std::span<const ElementStiffness> elements);

    // The spread a solution meets at `joint`: the stiffest element meeting there or at a joint one element
    // away, the body of elements within StiffnessSpreadLimit of it that it belongs to (joined through their
    // joints), and the softest element beyond that limit meeting the body. None where no element meeting the
    // body is that much softer.
    std::optional<StiffnessSpread> Near(int joint) const;

private:
    template <typename Visit>
    void forEachElementAt(int joint, Visit visit) const;

    int joints_;
    std::vector<ElementStiffness> elements_;
    std::vector<int> firstAt_;     // joints 1 .. joints + 1: where each joint's elements start in elementsAt_
    std::vector<int> elementsAt_;  // element numbers, grouped by joint
};

}  // namespace platform::mechanics
