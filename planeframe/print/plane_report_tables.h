// The table sections of Kiv1's report, each written through PlaneReportOutput at its cursor: general
// data (title block, combinations, joint coordinates), member properties, member loads, joint loads,
// member forces for the combinations and joint displacements. Tables are fixed-pitch text drawn with
// the box characters of the report's code page.
#pragma once

#include "planeframe/model/plane_program_state.h"
#include "planeframe/print/plane_report_output.h"

namespace kiv1 {

// The highest combination (1..10) with a non-zero factor among the load cases analysed; 0 when none.
int HighestCombination(const PlaneProgramState& s);

void PrintGeneralData(PlaneReportOutput& out, const PlaneProgramState& s);
// With current results one row per analysis element (members split at their inner joints, with the
// element's release case); without them one row per member.
void PrintMemberProperties(PlaneReportOutput& out, const PlaneProgramState& s, bool resultsCurrent);
// Nothing at all when there is nothing to list.
void PrintMemberLoads(PlaneReportOutput& out, const PlaneProgramState& s);
void PrintJointLoads(PlaneReportOutput& out, const PlaneProgramState& s);
// Without current results: the section title and a line saying there are none.
void PrintMemberForces(PlaneReportOutput& out, const PlaneProgramState& s, bool resultsCurrent);
void PrintJointDisplacements(PlaneReportOutput& out, const PlaneProgramState& s, bool resultsCurrent);

// The line printed where results are not current.
std::string NoCurrentResultsLine(const PlaneProgramState& s);

}  // namespace kiv1
