#pragma once
// What the run says where double precision did not solve the structure: a pivot lost in the factorisation,
// or a joint whose forces do not balance. Every free motion is held by a restraint of its own before the
// solution (hold_free_motions.h), so neither is a joint that moves freely: a stiffness spread beyond what
// double precision solves names the members whose stiffnesses differ too much to be solved together
// (platform/mechanics/stiffness_spread.h); without one, a lost pivot is an internal error of the analysis.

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

// The words naming a spread's members, how far apart they are and what to do, for a report line.
std::string SpreadText(const ProgramState& s, const platform::mechanics::StiffnessSpread& spread);

}  // namespace kiv3d
