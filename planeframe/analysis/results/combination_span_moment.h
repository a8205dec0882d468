#pragma once
// The span moment of a load combination, from its own moment line.
//
// The combination's line is the element's line under the factored end forces and the factored span
// loads of every loading acting together: its extreme lies where the combined shear changes sign,
// which is in general neither where any loading has its extreme nor as large as the factored sum of
// the loadings' extremes (a sway loading whose line is straight shifts the peak of a gravity
// loading; a negative factor turns a loading's extreme into its least value).

#include "planeframe/analysis/results/span_moment.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The extreme moment between the ends of element e (1..AnalysisElementCount) under combination k
// (1..10), from the results of the last run and the model they belong to: on a plain element the
// exact extreme of the combined line (the shared moment line of platform/mechanics), on a beam on an
// elastic foundation the extreme of its combined solution. 0 at 0 m when the combined shear keeps
// its sign along the span.
SpanMomentValue CombinationSpanMoment(const PlaneProgramState& s, int e, int k);

}  // namespace kiv1
