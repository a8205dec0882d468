#pragma once
// Member end forces and the ".KIV" file.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "platform/mechanics/joint_balance.h"

#include <string>

namespace kiv3d {

// For every element and loading: the end forces in the element's local axes from its stiffness, its
// fixed-end forces and the joint displacements, given for the member's unturned axes (the frame of the
// member-load directions X and Y: the profile angle turned back); the span extremes; the record
// (e - 1) * LoadCaseCount + c of file 13; and three list lines. False when a record cannot be read or
// written. With a balance, every element's end forces in global axes go into it (result_guards.h).
bool WriteMemberForces(ProgramState& s, AnalysisState& a, AnalysisReport& report,
                       platform::mechanics::JointBalance* balance = nullptr);

// The three list lines of one element in one loading, from a.CurrentMemberForce.
void MemberResultLines(const ProgramState& s, const AnalysisState& a, std::int32_t element, int loading,
                       std::string lines[3]);

// The same from a given record.
void MemberResultLines(const ProgramState& s, const MemberForceRecord& record, std::int32_t element, int loading,
                       std::string lines[3]);

}  // namespace kiv3d
