#pragma once
// The support reactions of a run and the loads they balance, as a force and a moment about the origin.

#include "analysis_run.h"

#include <array>

namespace kiv3d::testing {

using Point = std::array<double, 3>;

// A force and a moment about the origin, in global axes (t, tm).
struct Resultant {
    Point Force{}, Moment{};

    // A force acting at `place`.
    void AddForce(const Point& place, const Point& force);
    void AddMoment(const Point& moment);
};

// The reactions of every support in one loading, on the structure: the opposite of what the structure puts on
// each direction a joint's support code holds, which the ".DEP" file keeps over HeldReactionScale.
Resultant SupportReactions(AnalysisRun& run, int loading);

// The joint loads of one loading as forces on the structure: Px, Py along X and Y, Pz downward, the
// moments about X, Y and Z.
Resultant JointLoadResultant(const ProgramState& s, int loading);

// The largest difference between the force (moment) parts of `reactions` and the opposite of `loads`.
double ForceImbalance(const Resultant& reactions, const Resultant& loads);
double MomentImbalance(const Resultant& reactions, const Resultant& loads);

}  // namespace kiv3d::testing
