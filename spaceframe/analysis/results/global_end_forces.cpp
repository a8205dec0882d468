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
        u[k] = equation > 0 && equation <= a.EquationCount
                   ? solution[(static_cast<std::size_t>(equation) - 1) * lc + static_cast<std::size_t>(loading)]
                   : 0.0;
    }
}

void AddStiffnessTimesMovements(const AnalysisState& a, std::int32_t e, const ElementMatrixRecord* record,
                                const double (&u)[13], const double (*low)[13], double (&P)[13])
{
    const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
    const double* kept = a.ElementStiffness.size() >= first + ElementStiffnessTerms ? &a.ElementStiffness[first] : nullptr;
    auto K = [&](int i, int k) { return kept ? kept[ElementStiffnessIndex(i, k)] : record ? double(record->K(i, k)) : 0.0; };
    if (low) {
        for (int i = 1; i <= 12; ++i) {
            platform::mechanics::AccurateSum sum(P[i]);
            for (int k = 1; k <= 12; ++k) {
                sum.AddProduct(K(i, k), u[k]);
                sum.AddProduct(K(i, k), (*low)[k]);
            }
            P[i] = sum.Value();
        }
        return;
    }
    // Going down the columns (the records store them one after the other) keeps the order of every sum.
    for (int k = 1; k <= 12; ++k)
        for (int i = 1; i <= 12; ++i)
            P[i] += K(i, k) * u[k];
}

}  // namespace kiv3d
