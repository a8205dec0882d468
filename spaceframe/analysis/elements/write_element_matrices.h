#pragma once
// The ".STF" work file: one record per analysis element with its stiffness in global axes, its rotation
// from global to local axes and the fixed-end forces of its member loads, one column per loading.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>

namespace kiv3d {

// Builds the record of every element (1..AnalysisElementCount) and writes it as record e of file 11.
// Needs the equation numbers of the run. Point loads of members that stand on a joint are collected in
// a.JointPointLoads; each record's fixed-end forces are also kept in a.ElementFixedEndForces where it has
// room for them. False when a record cannot be written.
bool WriteElementMatrices(ProgramState& s, AnalysisState& a);

// Builds the record of one element into a.CurrentElementMatrix (s.CurrentMember gets its member, with
// zero section values replaced by 1). The element's torsion term is kept only when the joints at both of
// its ends turn (element ends engage their rotations, a.TurningJoints; before the equations are numbered,
// their rotation equations): an end whose joint has none turns freely about the member axis. When
// a.ElementStiffness has room for the element, its stiffness is also kept there in double.
void BuildElementMatrix(ProgramState& s, AnalysisState& a, std::int32_t element, const MemberLoadIndex& loads);

// The section and material of a member's elements in analysis units; `member` gets its zero section values
// replaced by 1 (cm², cm⁴), as its elements take them.
ElementSection ElementSectionOf(const ProgramState& s, MemberRecord& member);

// Whether an element between these joints takes torsion: both have rotation equations.
bool ElementTakesTorsion(const JointRecord& jointI, const JointRecord& jointJ);

}  // namespace kiv3d
