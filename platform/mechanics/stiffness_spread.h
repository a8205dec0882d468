#pragma once
// Which members a solution in double precision cannot solve together: a very stiff member (a rigid arm typed
// with a huge section) joined to soft ones moves as one body whose own stiffness is millions of times that of
// what holds it, and eliminating it leaves the rounding of its terms in theirs. What holds the body is the
// soft members that meet it, or the bed it rests on (a foundation beam on its elastic foundation): a beam
// typed rigid on a bed a trillion times softer than its section is such a body as much as an arm on a
// column. Where a solution loses a pivot or leaves a joint out of balance, both analyses ask here whether
// such a spread meets at or near that joint, to name its members in the refusal; where none does, the
// failure is an internal error.
//
// Standard library only; each analysis gives its elements' joints, stiffnesses and beds.

#include <optional>
#include <span>
#include <vector>

namespace platform::mechanics {

// One element as the judgement sees it: the joints it joins; its own stiffness, the largest term on the
// diagonal of the stiffness matrix it is made from, without its bed (t/m along the axes, tm/rad about them;
// where an analysis condenses releases out of the full matrix in double precision, the full matrix's, since
// their rounding is of that size); and the bed it rests on, the whole of its elastic foundation's springs
// (Ko · width · length, t/m; 0 without one).
struct ElementStiffness {
    int JointI = 0;
    int JointJ = 0;
    double Stiffness = 0;
    double Bed = 0;
};

// An element and what holds it, met directly or through a body of elements about as stiff as the first,
// whose stiffnesses differ beyond StiffnessSpreadLimit (analysis_thresholds.h): a softer element, or the bed
// of an element (of the body, or one that hangs on it by its bed alone).
struct StiffnessSpread {
    int Stiffest = 0;  // element numbers: places in the list the judgement was given
    int Softest = 0;   // the soft element, or the element whose bed it is
    bool SoftestIsBed = false;
    double Ratio = 0;  // the stiffest's stiffness over the softest's (or its bed's)
};

class StiffnessSpreads {
public:
    // elements[e] is element e, e = 1 .. size - 1 (place 0 unused); joints 1 .. joints. Elements with a
    // joint outside that range, or with neither stiffness nor bed, are left out.
    StiffnessSpreads(int joints, std::span<const ElementStiffness> elements);

    // The spread a solution meets at `joint`: the stiffest element meeting there or at a joint one element
    // away, the body of elements within StiffnessSpreadLimit of it that it belongs to (joined through their
    // joints), and the softest of what holds the body beyond that limit: an element meeting the body (what
    // it holds by is its stiffness and its bed together), or the bed of an element of the body, the
    // stiffest's own first where beds are alike. None where nothing that holds the body is that much softer.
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
