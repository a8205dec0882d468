#include "spaceframe/analysis/free_motions/loads_without_equations.h"

#include "spaceframe/model/model_validity.h"
#include "platform/mechanics/loads_along_motion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace kiv3d {

namespace {

// Calls visit(joint, direction, loading, member, load, largest) for every part of a load that acts on a
// joint direction `wanted(joint, direction)` picks: `load` with the sign the assembly gives it in the load
// vectors, `largest` the largest part of the same load (a joint load's parts are exact: 0).
template <typename Wanted, typename Visit>
void forEachLoadPart(const ProgramState& s, AnalysisState& a, Wanted wanted, Visit visit)
{
    const int loadCases = s.LoadCaseCount;
    auto picked = [&s, &wanted](std::int32_t j, int d) {
        return j >= 1 && j <= s.JointCount && wanted(j, d);
    };

    // Joint loads, up to the row whose joint is 0.
    const int lastRow = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    for (int row = 1; row <= lastRow; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        if (load.Joint == 0)
            break;
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading > loadCases)
            continue;
        const double values[7] = {0, -load.Px, -load.Py, +load.Pz, -load.Mx, -load.My, -load.Mz};
        for (int d = 1; d <= 6; ++d)
            if (values[d] != 0 && picked(load.Joint, d))
                visit(load.Joint, d, loading, 0, values[d], 0.0);
    }

    // Point loads of members standing on their joints.
    for (const JointPointLoad& load : a.JointPointLoads) {
        double largest = 0;
        for (int d = 1; d <= 6; ++d)
            largest = std::max(largest, std::fabs(double(load.Forces[static_cast<std::size_t>(d)])));
        for (int d = 1; d <= 6; ++d) {
            const double force = load.Forces[static_cast<std::size_t>(d)];
            if (force != 0 && picked(load.Joint, d))
                visit(load.Joint, d, load.Loading, load.Member, force, largest);
        }
    }

    // Fixed-end forces of member loads on the elements' ends.
    const int loadings = std::clamp(loadCases, 0, MaxAnalysisLoadings);
    const std::size_t perElement = 12 * static_cast<std::size_t>(loadings);
    const std::int32_t elements = std::max(s.AnalysisElementCount, 0);
    const bool kept = a.ElementFixedEndForces.size() >= static_cast<std::size_t>(elements) * perElement;
    RandomAccessFile* file = kept ? nullptr : a.Files.Find(StiffnessFileNumber);
    ElementMatrixRecord record;
    for (std::int32_t e = 1; e <= elements; ++e) {
        if (!kept && (file == nullptr || !file->Get(e, record)))
            break;
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        for (int c = 1; c <= loadings; ++c) {
            auto force = [&](int slot) {
                return kept ? double(a.ElementFixedEndForces[(static_cast<std::size_t>(e) - 1) * perElement +
                                                             (static_cast<std::size_t>(c) - 1) * 12 +
                                                             static_cast<std::size_t>(slot) - 1])
                            : double(record.FE(slot, c));
            };
            double largest = 0;
            for (int slot = 1; slot <= 12; ++slot)
                largest = std::max(largest, std::fabs(force(slot)));
            if (!(largest > 0))
                continue;
            for (int slot = 1; slot <= 12; ++slot) {
                const std::int32_t joint = slot <= 6 ? element.JointI : element.JointJ;
                const int d = slot <= 6 ? slot : slot - 6;
                if (force(slot) != 0 && picked(joint, d))
                    visit(joint, d, c, element.Member, force(slot), largest);
            }
        }
    }
}

}  // namespace

void FindLoadsWithoutEquations(const ProgramState& s, AnalysisState& a)
{
    std::vector<FreeDirection>& lost = a.LoadsWithoutEquation;
    lost.clear();
    // A direction a support holds has no equation either, and carries its load straight into the support
    // (support_reactions.h).
    auto noEquation = [&s](std::int32_t j, int d) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        return joint.Equation[d] <= 0 && !SupportRestraints(joint.Support)[static_cast<std::size_t>(d)];
    };
    forEachLoadPart(
        s, a, noEquation, [&](std::int32_t joint, int d, int loading, std::int32_t member, double load, double largest) {
            // A part of a member load in global axes (a point load standing on a joint, an element's
            // fixed-end forces) within its rounding is the turn to global axes, and carried by nothing.
            if (!platform::mechanics::WithinLoadRounding(load, largest))
                lost.push_back({joint, d, loading, member});
        });

    auto key = [](const FreeDirection& f) { return std::tuple(f.Joint, f.Loading, f.Direction, f.Member); };
    auto before = [&key](const FreeDirection& x, const FreeDirection& y) { return key(x) < key(y); };
    auto same = [&key](const FreeDirection& x, const FreeDirection& y) { return key(x) == key(y); };
    std::sort(lost.begin(), lost.end(), before);
    lost.erase(std::unique(lost.begin(), lost.end(), same), lost.end());
}

void ForEachLoadPart(const ProgramState& s, AnalysisState& a, const std::function<bool(std::int32_t, int)>& wanted,
                     const std::function<void(std::int32_t, int, int, std::int32_t, double, double)>& visit)
{
    forEachLoadPart(s, a, wanted, visit);
}

}  // namespace kiv3d
