#pragma once
// Solution of the skyline system K·d = b for every loading at once, in place.
//
// Gauss elimination of the symmetric matrix on its upper triangle, carrying all right-hand sides,
// then back substitution per loading and refinement on the residual until it stops falling
// (platform/mechanics/residual_refinement.h); afterwards the right-hand-side slots hold the
// displacements, however small (nothing is cleared below a fixed size).
//
// The run holds every free motion of the structure by a restraint of its own before it solves
// (hold_free_motions.h), so a pivot here is never that of a free motion, and the solution judges no
// structure: a pivot it loses (at or below platform::mechanics::thresholds::LostPivotRatio of its diagonal, or a
// diagonal term that is not above 0) stops it and is handed back with its equation, for the run to say
// whether a stiffness spread or an internal error lost it (solution_faults.h). Whether the solution
// balances the joints is judged afterwards by the result guards (result_guards.h).

#include <functional>
#include <vector>

#include "planeframe/analysis/solution/skyline_profile.h"
#include "platform/mechanics/residual_refinement.h"

namespace kiv1 {

struct ProfileSolveOutcome {
    enum class Kind { Solved, LostPivot };
    Kind kind = Kind::Solved;
    int equation = 0;  // the equation whose pivot was lost

    bool ok() const { return kind == Kind::Solved; }
};

// The residual of a loading's solution for the refinement: (loading k, its right-hand sides b as assembled,
// displacements d and their digits beyond double precision, residual to fill; all indexed by equation 1..n).
// The run gives the joints' balance from the elements (profile_residual.h); without it the solution is not
// refined. The corrections are kept to twice double precision while the solution is refined (a long cantilever
// swinging its tip 171 m leaves its residual in double at 2e-8 of its forces, where its displacements are
// still 1e-5 off), and the displacements are the double nearest them.
using ProfileResidual = std::function<void(int k, const std::vector<double>& b, const std::vector<double>& d,
                                           const std::vector<double>* low, platform::mechanics::Residual& residual)>;

ProfileSolveOutcome SolveProfile(SkylineProfile& profile, int loadCaseCount, const ProfileResidual& residual = {});

}  // namespace kiv1
