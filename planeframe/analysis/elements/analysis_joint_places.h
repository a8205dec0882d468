#pragma once
// The places of the joints an analysis run works with, in double precision. They are the typed
// coordinates, except where the run found that a motion is free only within the typing precision
// and laid the joints that make it so on the line that fits them best (free_motions.h). Every step
// of the run, and every reader of its results (free ends, span moments), takes the joints from here.

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

struct JointPlace {
    double x = 0, y = 0;  // model axes: X, Y upward (m)
};

// Fills the table with the typed coordinates of joints 0..JointCount.
void PlaceJointsAsTyped(PlaneProgramState& s);

// The place of a joint: from the table when it holds the joint, else the typed coordinates.
JointPlace AnalysisJointPlace(const PlaneProgramState& s, int joint);

}  // namespace kiv1
