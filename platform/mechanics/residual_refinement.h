#pragma once
// Refinement of a solution on its residual, the one rule both analyses solve by. A factorisation in double
// precision leaves a solution whose joints balance only as well as its rounding lets them: where a very stiff
// member meets soft ones (a rigid arm at a knee), the forces it leaves unbalanced can come near what the
// results must keep. The residual, the forces the solution leaves at each equation (the loads less the
// stiffness times the solution), is worked out again from numbers the factorisation did not make (the
// elements' stiffnesses, or the system as assembled), solved with the same factor and added to the solution,
// step after step, until the residual stops falling: a step that does not bring it below RefinementFall of
// what it was ends it, and one that leaves more than it found is undone; at most RefinementSteps. A solution
// that already leaves no more than RefinedShare of the forces anywhere takes no step. What refinement cannot
// bring into balance is refused by the joints' balance afterwards (joint_balance.h).
//
// The corrections may be kept in a low part beside the solution (the solution is then its high part plus the
// low part): a stiff arm's end forces come from the difference of its ends' movements below the last digit
// double precision keeps of them, and a residual that sees the low part (accurate_sum.h) sees those forces.
//
// Standard library only: each analysis gives its residual and its factor's solution as functions.

#include "platform/mechanics/analysis_thresholds.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace platform::mechanics {

// Where the solution of equation e (1 .. Equations) in loading c (1 .. Loadings) stands in a vector: the
// loadings of an equation side by side from First on. Places outside it are left alone.
struct SolutionLayout {
    std::size_t First = 0;
    std::size_t Equations = 0;
    int Loadings = 0;

    std::size_t At(std::size_t e, int c) const
    {
        return First + (e - 1) * static_cast<std::size_t>(Loadings) + static_cast<std::size_t>(c - 1);
    }
};

// What a solution leaves at each place of its layout: the forces that do not balance (loads less stiffness
// times solution), and the sum of the magnitudes of the forces of that kind added up at the joint, each
// element's end force as a whole (what the joints' balance measures against).
struct Residual {
    std::vector<double> Unbalanced;
    std::vector<double> Size;
};

// Per loading (index c − 1), the largest share of its forces that an equation's residual leaves, as the joints'
// balance measures it: against the forces at that equation, or against UnseenImbalanceRatio / BalanceRatio of
// the loading's largest forces at any equation where less acts there (so the balance passes it up to
// BalanceRatio). 0 where it leaves nothing, infinite where it leaves something of a loading without forces,
// not a number where the residual is none.
std::vector<double> ResidualShares(const Residual& residual, const SolutionLayout& layout);

// Fills `residual` (both vectors as long as the solution) for the solution `high` plus `low` (no low part
// where `low` is null).
using ResidualOf = std::function<void(const std::vector<double>& high, const std::vector<double>* low, Residual& residual)>;
// Replaces forces (in the layout of the solution) by the movements the factor gives for them.
using SolveWithFactor = std::function<void(std::vector<double>& forces)>;

struct Refinement {
    int Steps = 0;               // corrections worked out
    std::vector<double> Shares;  // per loading, what the solution kept leaves (ResidualShares)
    std::vector<double> Low;     // the low part kept, as long as the solution; empty where none was asked or made
};

// Refines `solution` on its residual, each loading until its residual stops falling, as above. The first
// residual is of the solution as it stands; with `keepLow`, the corrections go into a low part kept beside
// the solution and every later residual sees it.
Refinement RefineOnResidual(std::vector<double>& solution, const SolutionLayout& layout, const ResidualOf& residualOf,
                            const SolveWithFactor& solve, bool keepLow);

}  // namespace platform::mechanics
