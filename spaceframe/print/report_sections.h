// The table sections of the report, each appended at the running print position.
#pragma once

#include "spaceframe/model/program_state.h"
#include "spaceframe/print/report_output.h"
#include "spaceframe/print/report_results.h"

namespace kiv3d {

// Title, summary box, materials (their G is computed and kept), combinations, joint coordinates.
void PrintGeneralData(ReportOutput& out, ProgramState& s);
// Member properties: from the analysis elements when they belong to current results, else from the
// model's own members.
void PrintMemberProperties(ReportOutput& out, const ProgramState& s, bool elementsCurrent);
void PrintMemberLoads(ReportOutput& out, const ProgramState& s);
void PrintJointLoads(ReportOutput& out, const ProgramState& s);
void PrintMemberForcesByLoading(ReportOutput& out, const ProgramState& s, const CurrentResults& results);
void PrintMemberForcesByCombination(ReportOutput& out, const ProgramState& s, const CurrentResults& results);
void PrintJointDisplacements(ReportOutput& out, const ProgramState& s, const CurrentResults& results);
void PrintSupportReactions(ReportOutput& out, const ProgramState& s, const CurrentResults& results);

// The release flags (1 free, 0 held) of δx, δy, δz, θx, θy, θz for a support code, as the analysis
// restrains them: 0 none, 1 fixed, 2 pinned (translations held), 3 roller (δz held).
std::array<int, 6> SupportReleaseFlags(int supportCode);

// The line printed under a results table's title when there are no current results.
std::string NoCurrentResultsText(const ProgramState& s);

}  // namespace kiv3d
