/*
 * Builds a combination's name from its factors and the load case names, and an element's six end
 * forces for one loading or, weighted by a combination's factors, for one combination. Loadings
 * and combinations count from 1, so slot 0 of every table is skipped.
 */
#include "planeframe/analysis/results/combination_text.h"

#include <algorithm>
#include <span>

#include "platform/text/combination_text.h"

namespace kiv1 {

std::string CombinationText(const PlaneProgramState& s, int k)
{
    if (k < 1 || k > Combinations) return std::string();
    // Clamping keeps a negative or oversized LoadCaseCount from reaching past LoadCases, and
    // subspan(1, cases) drops slot 0 of both tables.
    const auto cases = static_cast<std::size_t>(std::clamp(s.LoadCaseCount, 0, LoadCases));
    return platform::text::CombinationText(std::span<const double>(s.CombinationFactors[k]).subspan(1, cases),
                                           std::span<const std::string>(s.LoadCaseNames).subspan(1, cases));
}

EndForceRow LoadingEndForces(const PlaneAnalysisElementRecord& e, int loading)
{
    // Loadings outside the record's slots give a row of zeros.
    if (loading < 1 || loading >= LoadCaseSlots) return {};
    return {e.MomentI[loading], e.NormalI[loading], e.ShearI[loading], e.MomentJ[loading], e.NormalJ[loading], e.ShearJ[loading]};
}

EndForceRow CombinationEndForces(const PlaneProgramState& s, const PlaneAnalysisElementRecord& e, int combination)
{
    EndForceRow sum{};
    if (combination < 1 || combination > Combinations) return sum;
    for (int c = 1; c <= s.LoadCaseCount && c <= LoadCases; ++c) {
        const double f = s.CombinationFactors[combination][c];
        const EndForceRow v = LoadingEndForces(e, c);
        // Example: factors 1.0 and 1.6 on MomentI values 2 and 3 give 2 + 4.8 = 6.8.
        for (int i = 0; i < 6; ++i) sum[i] += f * v[i];
    }
    return sum;
}

}  // namespace kiv1
