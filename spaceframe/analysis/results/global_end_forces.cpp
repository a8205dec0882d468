/*
 * Works out an element's end forces in global axes in three steps that callers chain:
 * ElementMovements reads its ends' movements from a solution, UnpackElementStiffness writes its
 * stiffness out whole, and AddStiffnessTimesMovements adds K · u to P, which already holds the
 * fixed-end forces.
 */
#include "spaceframe/analysis/results/global_end_forces.h"

#include "platform/mechanics/accurate_sum.h"

namespace kiv3d {

void ElementMovements(const ProgramState& s, const AnalysisState& a, std::int32_t e, int loading,
                      const std::vector<double>& solution, double (&u)[13])
{
    const std::size_t lc = static_cast<std::size_t>(s.LoadCaseCount);
    const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
    const auto& eqA = s.JointTable[static_cast<std::size_t>(element.JointI)].Equation;
    const auto& eqB = s.JointTable[static_cast<std::size_t>(element.JointJ)].Equation;
    u[0] = 0;
    for (int k = 1; k <= 12; ++k) {
        const std::int32_t equation = k <= 6 ? eqA[k] : eqB[k - 6];
        // Example: equation 3 with LoadCaseCount 2, loading 1, reads term (3 − 1) · 2 + 1 = 5; an
        // equation of 0, or one past EquationCount, counts as no movement.
        u[k] = equation > 0 && equation <= a.EquationCount
                   ? solution[(static_cast<std::size_t>(equation) - 1) * lc + static_cast<std::size_t>(loading)]
                   : 0.0;
    }
}

void UnpackElementStiffness(const AnalysisState& a, std::int32_t e, const ElementMatrixRecord* record,
                            ElementStiffnessMatrix& K)
{
    const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
    // Element e's block starts (e − 1) · ElementStiffnessTerms in; the double terms are used only
    // when the whole block is there, else the record's.
    if (a.ElementStiffness.size() >= first + ElementStiffnessTerms) {
        // The kept upper triangle, row i holding columns i .. 12 (ElementStiffnessIndex), both ways.
        const double* kept = &a.ElementStiffness[first];
        for (int i = 1; i <= 12; ++i)
            for (int k = i; k <= 12; ++k) {
                const double term = *kept++;
                K.Terms[(k - 1) * 12 + (i - 1)] = term;
                K.Terms[(i - 1) * 12 + (k - 1)] = term;
            }
        return;
    }
    // Without a record every term is 0, so K · u adds nothing and P keeps only the fixed-end
    // forces.
    for (int k = 1; k <= 12; ++k)
        for (int i = 1; i <= 12; ++i)
            K.Terms[(k - 1) * 12 + (i - 1)] = record ? double(record->K(i, k)) : 0.0;
}

void AddStiffnessTimesMovements(const ElementStiffnessMatrix& K, const double (&u)[13], const double (*low)[13],
                                double (&P)[13])
{
    if (low) {
        // Each row's sum starts from the P[i] already there, so the fixed-end force is part of the
        // twice-precision sum and not added after rounding.
        for (int i = 1; i <= 12; ++i) {
            platform::mechanics::AccurateSum sum(P[i]);
            for (int k = 1; k <= 12; ++k) {
                sum.AddProductOfSplit(K(i, k), u[k], (*low)[k]);
            }
            P[i] = sum.Value();
        }
        return;
    }
    // Going down the columns keeps the order of every sum.
    for (int k = 1; k <= 12; ++k) {
        // Terms are kept column after column, so column k's 12 terms lie together.
        const double* column = &K.Terms[(k - 1) * 12];
        for (int i = 1; i <= 12; ++i)
            P[i] += column[i - 1] * u[k];
    }
}

}  // namespace kiv3d
