#pragma once
// Load combinations formed from the result files: the files hold load cases only, and every reader forms
// a combination k by adding the load cases' records with the factors CombinationFactors[k][c].

#include "spaceframe/analysis/results/random_access_file.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>

namespace kiv3d {

// The displacements of joint j in combination k, from the ".DEP" file.
JointDisplacementRecord CombinedDisplacement(const ProgramState& s, RandomAccessFile& displacements,
                                             std::int32_t joint, int combination);

// The end forces (Ni .. Mbj) of element e in combination k, from the ".KIV" file. The span extremes of a
// combination are not the sum of the load cases' extremes, so xMac, yMac and their places are left 0 here
// (FindCombinationSpanExtremes works them out from the combined moment line); JointI, JointJ and Member
// are the element's, Loading is 0.
MemberForceRecord CombinedMemberForces(const ProgramState& s, RandomAccessFile& forces, std::int32_t element,
                                       int combination);

}  // namespace kiv3d
