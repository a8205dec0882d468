#pragma once
// The extreme moment in an element's span, for each of its two bending planes.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/member_load_index.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>

namespace kiv3d {

// From the end moments and shears already in a.CurrentMemberForce and the element's member loads of that
// loading, sets xMac, xMacx (plane of Mx: loads across the member in its vertical plane, direction Y) and
// yMac, yMacx (plane of My: direction X). The loads are spread over 200 equal segments of the element;
// the place where the shear changes sign is searched for, and the moment there is the mean of the moments
// integrated from both ends. Loads given per metre of plan are placed along the member at the matching
// distances. 0 at place 0 when the plane carries no span load or its end shears balance.
void FindSpanExtremes(const ProgramState& s, AnalysisState& a, std::int32_t element, int loading,
                      const MemberLoadIndex& loads);

// The same on a record of one's own (the end forces read from it, the extremes set in it); reads the model
// only, so elements may be searched on several threads at once.
void FindSpanExtremes(const ProgramState& s, MemberForceRecord& record, std::int32_t element, int loading,
                      const MemberLoadIndex& loads);

}  // namespace kiv3d
