#pragma once
// Loads on joint directions that no equation carries. A direction gets an equation only where an element
// end engages it; a load on any other direction (a moment on a joint only bars meet, a load on a joint no
// member uses, the fixed-end force of a member load at a free end) would be left out of the load vectors
// without a word, and the run would report reactions that do not balance the loads. Such a load fails the
// run, as a load on a direction without stiffness does. A direction the joint's support holds has no
// equation either, and carries its load straight into the support: the reaction balances it
// (support_reactions.h).

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <functional>

namespace kiv3d {

// Fills a.LoadsWithoutEquation in one pass over the joint loads, the point loads of
// members standing on joints and the elements' fixed-end forces. Needs the equation numbers
// (RenumberForProfile), the joint point loads and the kept fixed-end forces (WriteElementMatrices); without
// kept fixed-end forces the records of the open ".STF" file are read.
//
// a.LoadsWithoutEquation: each joint, direction and loading that a load acts on without an equation and
// without a support holding it, once: joint loads with Member 0, the point loads and fixed-end forces of
// member loads with their member; in joint order, then loading, direction and member.
void FindLoadsWithoutEquations(const ProgramState& s, AnalysisState& a);

// Calls visit(joint, direction, loading, member, load, largest) for every part of a load on a joint direction
// that wanted(joint, direction) picks: joint loads (member 0), point loads of members standing on joints and
// elements' fixed-end forces, `load` with the sign the assembly gives it in the load vectors and `largest`
// the largest part of the same load (0 for a joint load, whose parts are exact).
void ForEachLoadPart(const ProgramState& s, AnalysisState& a, const std::function<bool(std::int32_t, int)>& wanted,
                     const std::function<void(std::int32_t, int, int, std::int32_t, double, double)>& visit);

}  // namespace kiv3d
