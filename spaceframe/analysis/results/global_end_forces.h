#pragma once
// An element's end forces in global axes from a solution: P = FE + K · u, the fixed-end forces its span loads
// deliver plus its stiffness times its ends' movements. The member forces (write_member_forces.h) and the
// refinement of the solution (refine_solution.h) work them out by this one rule, so the residual the solution
// is refined on is the joints' balance the results are judged by (result_guards.h).

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <vector>

namespace kiv3d {

// The movements of element e's 12 degrees of freedom (slots 1..6 end I, 7..12 end J, directions 1..6) in one
// loading, from `solution` laid out as the load vectors (term (equation − 1) · LoadCaseCount + loading); 0 on a
// direction without equation.
void ElementMovements(const ProgramState& s, const AnalysisState& a, std::int32_t e, int loading,
                      const std::vector<double>& solution, double (&u)[13]);

// An element's 12 x 12 stiffness in global axes written out whole, column after column (as the records keep
// it), so that the end forces of every loading read it without looking up where each term is kept.
struct ElementStiffnessMatrix {
    double Terms[144];
    double operator()(int i, int k) const { return Terms[(k - 1) * 12 + (i - 1)]; }
};

// Element e's stiffness as the run kept it in double (a.ElementStiffness), else `record`'s 32-bit terms, else
// nothing (all terms 0).
void UnpackElementStiffness(const AnalysisState& a, std::int32_t e, const ElementMatrixRecord* record,
                            ElementStiffnessMatrix& K);

// Adds K · u to P (slots 1..12), each term summed over k = 1..12 in order, K an element's stiffness
// (UnpackElementStiffness). A stiff element moved with a soft neighbour (a rigid link between soft members)
// takes its end forces from the small difference of its ends' large moves, which the record's terms would
// round by some 1e-7 of its stiffness times those moves. With `low`, the movements' digits beyond double
// precision (a.SolutionLow), the movements are u + low and each sum keeps twice double precision
// (accurate_sum.h): what double precision leaves of those large moves no longer rounds the difference.
void AddStiffnessTimesMovements(const ElementStiffnessMatrix& K, const double (&u)[13], const double (*low)[13],
                                double (&P)[13]);

}  // namespace kiv3d
