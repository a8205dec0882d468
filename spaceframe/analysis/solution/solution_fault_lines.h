#pragma once
// What the run says where double precision did not solve the structure: a pivot lost in the factorisation,
// or a joint whose forces do not balance. Every free motion is held by a restraint of its own before the
// solution (hold_free_motions.h), so neither is a joint that moves freely: a stiffness spread beyond what
// double precision solves names the members whose stiffnesses differ too much to be solved together
// (platform/mechanics/stiffness_spread.h); without one, a lost pivot is an internal error of the analysis.
// Before the solution, what its supports' springs cannot hold: members too stiff for them, whose reactions
// the springs would give wrong (platform/mechanics/stiffness_against_supports.h).

#include "platform/mechanics/stiffness_against_supports.h"
#include "platform/mechanics/stiffness_spread.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv3d {

// The run's elements for the spread judgement: each element's joints and the largest term on the diagonal
// of its stiffness as the run kept it in double (a.ElementStiffness).
platform::mechanics::StiffnessSpreads ElementStiffnessSpreads(const ProgramState& s, const AnalysisState& a);

// One line per lost pivot (a.LostPivot) in equation order: a spread met at the joint of the pivot names
// its members once for all the pivots it loses; a pivot lost without one is named by its joint and
// direction as an internal error. None when no pivot was lost.
std::vector<std::string> LostPivotLines(const ProgramState& s, const AnalysisState& a);

// Each element's terms on the directions the supports at its joints hold with their springs (a.ElementStiffness,
// the joints' support codes and equations): what the springs hold against.
std::vector<platform::mechanics::StiffnessAlongSupport> StiffnessAlongSupports(const ProgramState& s, const AnalysisState& a);

// One line per member too stiff for the springs of its supports, at the joint and direction where it takes
// the largest share of one, in the order of those joints; none when the assembly found every support holding
// its members (a.TooStiffForSupport empty).
std::vector<std::string> TooStiffForSupportLines(const ProgramState& s, const AnalysisState& a);

// The words naming a spread's members, how far apart they are and what to do, for a report line.
std::string SpreadText(const ProgramState& s, const platform::mechanics::StiffnessSpread& spread);

}  // namespace kiv3d
