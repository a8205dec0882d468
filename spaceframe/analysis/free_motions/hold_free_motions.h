#pragma once
// Holding the structure's free motions (free_motions.h) during the solution, judging the loads along them
// before it, and putting them at rest after it.
//
// Each free motion gets a spring on its restraint (RestraintSpring of the largest stiffness of that kind at
// the joint; a direction a support holds has no equation and no spring). The motions of a part are 1 on
// their own restraint and 0 on the others', so each is held once; and they strain no element, so the
// spring's reaction is what the loads do along its motion, and the factorisation meets no pivot of a free
// motion.
//
// Before the solution, loads whose work along a motion stands above their rounding and the typing of the
// structure and of the joint loads (platform::mechanics::JudgeAndTakeOutShares) drive the motion: the run
// fails naming the load that drives it, the joint it loads and the direction it does its work in there (the
// member whose load it is, none for a joint load: platform::mechanics::DrivingLoadOf). In a loading that
// drives no motion, the loads' share along the motions is taken out in the same pass, so that every
// restraint carries nothing: the joints' balance counts no restraint, and a reaction beyond rounding leaves
// its joint out of balance. After the
// solution the motions are put at rest (platform::mechanics::MotionsAtRest).

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/solution/skyline_factor.h"
#include "spaceframe/analysis/elements/vector3.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

// A free motion in the equations' terms, with its restraint.
struct HeldTerm {
    std::int32_t Equation = 0;
    double Value = 0;
    std::int32_t Joint = 0;
    int Direction = 0;
};

struct HeldMotion {
    std::vector<HeldTerm> Terms;
    std::int32_t Equation = 0;                           // its restraint
    double Stiffness = 0;                                // of the restraint's spring
};

// The springs of a.FreeMotions added to `matrix` (the assembled system, before its factorisation), per
// motion in their order. Needs the equation numbers.
std::vector<HeldMotion> HoldFreeMotions(const ProgramState& s, const AnalysisState& a, const SkylineView& matrix);

// Before the factorisation (a.LoadVectors holding the loads as assembled): the driven motions into
// a.LoadedFreeDirections, and the loads' share along the others taken out of a.LoadVectors and kept in
// a.LoadSharesTakenOut.
void JudgeLoadsAlongHeldMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held);

// After the back-substitution (a.LoadVectors holding the solution): the restraints' reactions into
// a.RestraintReactions, and the motions put at rest in the solution, the solution as solved kept in
// a.SolutionAsSolved where that changed it: the end forces are worked out from it. A motion is free to
// FreeResidual of its size (the three pinned feet of a frame tilted and typed to 0.1 mm stand some 3e-5 m
// off one line, and it turns about them within that), so the amount of it the restraint let into the
// solution (a turn of some 0.004 rad, where the restraint holds a direction the frame's own sway turns),
// taken out, would leave its elements strained by that share of it and the joints out of balance by it.
void RestHeldMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held);

// The joint and direction of equation e; {0, 0} for none.
std::pair<std::int32_t, int> JointDirectionOfEquation(const ProgramState& s, std::int32_t e);

}  // namespace kiv3d
