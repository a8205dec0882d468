#pragma once
// Analysis elements and model checks.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Checks the model for what makes an analysis impossible and cuts every member into analysis elements at
// the joints lying on it (tolerance 0.1 m). Each fault adds 1 to a.AnalysisErrorCount and one line to the
// report: no support, a loaded direction without restraint, a member with a missing or repeated end joint,
// a material or hinge case outside the tables, a member of zero length, a member without section values,
// more elements than the table holds. Fills zero Area and Iy of members from their section names (kept in
// MemberTable). A member whose Ix is 0 is a bar hinged at both ends (release type 5 for all its elements);
// its Ix stays 0. The elements of each member run from its JointI to its JointJ.
void BuildAnalysisElements(ProgramState& s, AnalysisState& a, AnalysisReport& report);

// The release type of an element from the hinge cases of its two ends (0 rigid, 1 and 2 hinged, 3 free
// but for the axial force). Cases that free one end and hinge or free the other leave only the axial
// force: release type 5.
int ReleaseTypeOf(int hingeAtI, int hingeAtJ);

// The release type the build gives an element of `member`: `first` when the element begins at the member's
// JointI, `last` when it ends at its JointJ (an element between two inner joints is neither). 5 for a bar
// hinged at both ends (Ix 0), 0 when a hinge case lies outside 0..3.
int ElementReleaseType(const MemberRecord& member, bool first, bool last);

// The section values the analysis takes for a member: each of Area, Iy and Ib that is 0 from the member's
// section name (SectionFromName, which works in the state's section scratch records); an Ix of 0 stays 0 (a
// bar hinged at both ends). The build writes these values into MemberTable.
void FillMissingSectionValues(ProgramState& s, MemberRecord& member);

}  // namespace kiv3d
