#pragma once
// Solution of all loadings at once, and the ".DEP" displacement file.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/skyline_factor.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

// Reduces SkylineMatrix and solves K · u = -LoadVectors for every loading in place, moving the progress
// line as it goes. An equation whose pivot shows no stiffness within the model's rounding (model_rounding.h)
// is free: when a load acts on it above that rounding, its joint, direction and loading are listed in
// a.LoadedFreeDirections; when its mode makes the structure a mechanism (mechanism_modes.h), its joint and
// direction go to a.Mechanisms whatever the loads. The solution keeps no part of a free motion: free
// directions are reported at rest.
void SolveSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report);

// Per equation (entries 1 .. EquationCount): the pivot at or below which it is without stiffness:
// ModelRounding::PivotRatio of the largest stiffness of its kind (translations, rotations) at its joint
// before elimination, the springs of the joint's support apart, so that it does not depend on how the axes
// lie.
std::vector<double> PivotLimits(const ProgramState& s, const SkylineView& matrix, const ModelRounding& rounding);

// Per equation: the equation before it of the same joint and kind (translations, rotations) that its
// support leaves free, 0 for none: the groups whose pivots are judged together.
std::vector<std::int32_t> PivotGroups(const ProgramState& s, std::int32_t equationCount);

// Whether the support springs' forces (1e20 times the solution on each direction a joint's support
// holds) balance the assembled loads of `loading` in force and moment, to a thousandth of the loads, the
// joints standing at `places`.
bool SpringsBalanceLoads(const ProgramState& s, const std::vector<double>& loads, const std::vector<double>& solution,
                         int loadCases, int loading, const JointPlaces& places = {});

// Per equation and loading (term (e - 1) * loadCases + c): the largest load on its joint's translations
// (for a translation) or rotations (for a rotation) in `loads`. A free direction's load counts only above
// the rounding of this, whatever rounding residue the direction itself holds.
std::vector<double> JointLoadSizes(const ProgramState& s, const std::vector<double>& loads, int loadCases,
                                   std::int32_t equationCount);

// Writes record (j - 1) * LoadCaseCount + c of file 12 for every joint j and loading c: the six
// displacements of the joint (0 for a direction without equation). False when a record cannot be written.
bool WriteDisplacements(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
