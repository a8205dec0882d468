#pragma once
// The whole linear static analysis of the plane frame in memory.
//
// Sets the result display values (moment diagram of loading 1), finds the highest combination with
// a non-zero factor, then builds the analysis elements, numbers the joints, lays out the skyline,
// assembles stiffness, loads and supports, solves all loadings at once and computes the end forces
// and span moments; last it asks the main window, when there is one, to redraw.
//
// A model the analysis cannot take is refused with a message in the chosen language: damaged
// values, members of length 0, more analysis elements than the table holds, loads that nothing
// carries, a mechanism (parts of the structure that move against each other without resistance,
// whatever the loads), or a load along a motion that nothing resists: of one joint alone, or of the
// whole structure where its supports leave it free (a beam on two rollers, a foundation beam without
// supports, pushed along its axis), or a structure within typing precision of a mechanism. Free
// motions (free_motions.h) are held during the solution and stay at rest while no load acts along
// them. The message is also shown through the main window when there is one. A refused run leaves no
// results.

#include "planeframe/model/plane_outcome.h"
#include "planeframe/model/plane_program_state.h"

#include <functional>

namespace kiv1 {

struct PlaneAnalysisWork;

PlaneOutcome PlaneRunAnalysis(PlaneProgramState& s);

// What a test may hand a run to change between its steps, so that the checks that follow are shown to find
// what it changed: `afterAssembly` gets the state and the run's working data once the system and its
// right-hand sides are assembled and before anything is solved. The program hands none.
struct PlaneAnalysisSeams {
    std::function<void(PlaneProgramState&, PlaneAnalysisWork&)> afterAssembly;
};
PlaneOutcome PlaneRunAnalysis(PlaneProgramState& s, const PlaneAnalysisSeams& seams);

// Drops every analysis result from the state.
void ClearAnalysisResults(PlaneProgramState& s);

}  // namespace kiv1
