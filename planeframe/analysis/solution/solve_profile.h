#pragma once
// Solution of the skyline system K·d = b for every loading at once, in place.
//
// Gauss elimination of the symmetric matrix on its upper triangle, carrying all right-hand sides,
// then back substitution per loading and two steps of refinement on the residual; afterwards the
// right-hand-side slots hold the displacements, however small (nothing is cleared below a fixed size).
//
// The run holds every free motion of the structure by a restraint of its own before it solves
// (hold_free_motions.h), so a pivot here is never that of a free motion, and the solution judges no
// structure: a pivot it loses (at or below platform::mechanics::thresholds::LostPivotRatio of its diagonal, or a
// diagonal term that is not above 0) stops it and is handed back with its equation, for the run to say
// whether a stiffness spread or an internal error lost it (solution_faults.h). Whether the solution
// balances the joints is judged afterwards by the result guards (result_guards.h).

#include <vector>

#include "planeframe/analysis/solution/skyline_profile.h"

namespace kiv1 {

struct ProfileSolveOutcome {
    enum class Kind { Solved, LostPivot };
    Kind kind = Kind::Solved;
    int equation = 0;  // the equation whose pivot was lost

    bool ok() const { return kind == Kind::Solved; }
};

ProfileSolveOutcome SolveProfile(SkylineProfile& profile, int loadCaseCount);

}  // namespace kiv1
