#pragma once
// Solution of the skyline system K·d = b for every loading at once, in place.
//
// Gauss elimination of the symmetric matrix on its upper triangle, carrying all right-hand sides,
// then back substitution per loading and two steps of refinement on the residual; afterwards the
// right-hand-side slots hold the displacements.
//
// The run holds every free motion of the structure by a restraint of its own before it solves
// (hold_free_motions.h), so a pivot here is never that of a free motion: a small one means stiff
// beside soft. A pivot that vanishes all the same (an equation nothing stiffens, or a mechanism in a
// part too large for the dense search of free_motions.h) refuses the run as a mechanism, and so does
// a solution that leaves the joints out of balance (a mechanism whose pivot rounding hid, which moves
// without bound; the equation reported is the one that moves most).

#include <vector>

#include "planeframe/analysis/skyline_profile.h"

namespace kiv1 {

// A pivot at or below this fraction of the equation's own diagonal term marks a direction without
// stiffness. Double assembly leaves such a pivot near 1e-16 of its diagonal, while a stable frame with a short
// stiff member beside long ones has pivots far smaller than 1e-10 of theirs (a 5 mm member at the
// tip of a 10 m cantilever: 3e-11).
inline constexpr double MechanismPivotRatio = 1e-13;
// A solution whose largest out-of-balance force exceeds this fraction of the largest load term
// marks a mechanism. Stable frames balance to 1e-4 of it and far better even with such members.
inline constexpr double MechanismResidualRatio = 1e-2;

struct ProfileSolveOutcome {
    enum class Kind { Solved, Mechanism };
    Kind kind = Kind::Solved;
    int equation = 0;  // the equation that failed

    bool ok() const { return kind == Kind::Solved; }
};

ProfileSolveOutcome SolveProfile(SkylineProfile& profile, int loadCaseCount);

}  // namespace kiv1
