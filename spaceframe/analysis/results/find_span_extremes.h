#pragma once
// The extreme moment in an element's span, for each of its two bending planes.

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>

namespace kiv3d {

// From the end moments already in a.CurrentMemberForce and the element's member loads of that loading,
// sets xMac, xMacx (plane of Mx: loads across the member in its vertical plane, direction Y) and yMac,
// yMacx (plane of My: direction X): the extreme of the plane's moment line between the element's ends and
// its distance from end I (MomentLineExtreme). Loads given per metre of plan are placed along the member
// at the matching distances. 0 at place 0 when the plane carries no span load, or when its moment line has
// no extreme between the ends (the shear keeps its sign along the span).
void FindSpanExtremes(const ProgramState& s, AnalysisState& a, std::int32_t element, int loading,
                      const MemberLoadIndex& loads);

// The same on a record of one's own (the end forces read from it, the extremes set in it); reads the model
// only, so elements may be searched on several threads at once.
void FindSpanExtremes(const ProgramState& s, MemberForceRecord& record, std::int32_t element, int loading,
                      const MemberLoadIndex& loads);

// The same for load combination k: the end moments in the record are the combination's (the factored sum
// of its loadings' end moments), and the span loads of every loading c act times CombinationFactors[k][c].
// The extreme of the combined moment line is not the factored sum of the loadings' extremes: those lie at
// other places, and a negative factor turns a loading's extreme into its least value.
void FindCombinationSpanExtremes(const ProgramState& s, MemberForceRecord& record, std::int32_t element,
                                 int combination, const MemberLoadIndex& loads);

}  // namespace kiv3d
