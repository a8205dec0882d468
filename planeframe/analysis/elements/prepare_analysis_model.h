#pragma once
// First step of an analysis run: the analysis elements.
//
// Every member becomes one element, or one element per stretch between the joints that lie on it
// (closer than 0.1 m to its line and more than 0.1 m from both ends), in order from its JointI to
// its JointJ; each element gets the end-condition case of its stiffness. The step also checks the
// model for what the analysis cannot take (joint numbers that name no joint, members of length 0,
// missing section values, load types that do not exist, more elements than the element table
// holds) and finds the joints it leaves out: the free end of a single member connected there
// axially only (end code 3), lying on no other member and carrying no support. The model's
// Support field is never written.

#include <vector>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/analysis_thresholds.h"

namespace kiv1 {

// Line distance and end clearance within which a joint lies on a member, m: the one rule of both programs.
using platform::mechanics::thresholds::OnMemberTolerance;

// Fills PlaneAnalysisElementTable, AnalysisElementCount, and w.elements, w.jointLeftOut.
// SolverJointI and SolverJointJ are the model joints of the element's ends, 0 at a joint left out.
MaybeProblem PrepareAnalysisModel(PlaneProgramState& s, PlaneAnalysisWork& w);

// For joints 0..JointCount, whether a run leaves the joint out, by the model as it stands (the
// report shows such a joint free in every direction, whatever support it stores).
std::vector<char> JointsLeftOutOfAnalysis(const PlaneProgramState& s);

// The end-condition case of a pair of reduced end codes (0 rigid, 1 hinge, 2 axial only);
// -1 for the pairs no element case covers. A beam on an elastic foundation also takes the pairs
// whose ends both leave its bending free, since its foundation carries it across: 6 both ends
// axial only, 7 hinge at I and axial only at J, 8 axial only at I and hinge at J.
int ReleaseCaseOfPair(int reducedI, int reducedJ, bool onFoundation = false);

}  // namespace kiv1
