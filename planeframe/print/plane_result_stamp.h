// Whether the results held in the program state are those of the model as it stands. The report and
// the result pages show forces and displacements only from a current, successful analysis run.
#pragma once

#include "planeframe/model/plane_program_state.h"

#include <cstdint>

namespace kiv1 {

// A digest of every model value the analysis reads: joints and supports, members, load types, joint
// loads, load cases, combination factors, E and Ko.
std::uint64_t PlaneAnalysisInputFingerprint(const PlaneProgramState& s);

// Taken right after a successful run; the results stay current while the fingerprint matches.
struct PlaneResultStamp {
    bool Valid = false;
    std::uint64_t Fingerprint = 0;
};

PlaneResultStamp StampPlaneResults(const PlaneProgramState& s);

// True when the stamp is valid, the model is unchanged since, and the state holds the results of every
// joint and element of the model.
bool PlaneResultsCurrent(const PlaneProgramState& s, const PlaneResultStamp& stamp);

}  // namespace kiv1
