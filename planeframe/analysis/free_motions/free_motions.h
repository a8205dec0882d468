#pragma once
// The free motions of a plane frame, found from its geometry and supports alone by the free-motion search
// both analyses share (platform/mechanics/free_motion_search.h). Kiv1 describes its analysis elements to it
// as a plane frame (moves along X and Y, turns about Z, in the model's axes with Y upward), its beds on an
// elastic foundation and its free ends with them, and phrases what it finds.
//
// One thing is Kiv1's own: a foundation line kinked beyond the typing holds a slide the structure would
// otherwise have, with a stiffness of the order of k·L·θ² (θ the kink's turn), soft beside the bed's own
// k·L. The kink is meant, so the part is analysed as typed (KinkHold); a load that drives the slide moves it
// far, and a movement beyond a linear analysis is refused naming the kink (kink_held_movement.h).

#include <vector>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/mechanics/free_motion_search.h"

namespace kiv1 {

// A part whose slide would be free but for a kink of its foundation line typed beyond the typing.
struct KinkHold {
    std::vector<int> joints;  // the part's joints with unknowns
    int kink = 0;             // the joint farthest from the line that fits its run
    double offset = 0;        // and how far (m) it lies off the line of the others
};

struct FreeMotionsFound {
    std::vector<platform::mechanics::FreeMotion> motions;  // joints as numbered in the model
    std::vector<KinkHold> kinks;
    MaybeProblem problem;
    bool jointsLaid = false;  // joints were laid on lines: s.AnalysisJointPlaces changed
};

// The refusal of a structure within the typing precision (m) of a mechanism that moves `joint` in
// `direction` (0 rotation, 1 x, 2 y).
AnalysisProblem NearMechanismProblem(int joint, int direction, double precision);

// The free motions of the structure that the elements of PrepareAnalysisModel describe (before the joints
// are renumbered). May lay joints on lines in s.AnalysisJointPlaces.
FreeMotionsFound FindFreeMotions(PlaneProgramState& s, const PlaneAnalysisWork& w);

}  // namespace kiv1
