/*
 * Both functions scan the same three sources of joint loads: rows of the joint load table, member
 * point loads standing on joints (a.JointPointLoads), and the fixed-end forces of the analysis
 * elements. They look for joint directions that have no equation. LoadsWithoutEquations lists the
 * directions that no support holds either, sorted and without duplicates.
 * SupportHeldLoadsWithoutEquations sums, per joint, direction and loading, the loads on directions
 * that a support restrains. Fixed-end forces come from a.ElementFixedEndForces when it covers
 * every element, and otherwise from the records of the stiffness file, read element by element.
 */
#include "spaceframe/analysis/loads_without_equations.h"

#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kiv3d {

namespace {

// Parts of a member load in global axes (a point load standing on a joint, an element's fixed-end forces)
// below this fraction of their largest are rounding of the turn to global axes.
constexpr double GlobalAxesNoise = 1e-6;

}  // namespace

// Gives one FreeDirection per joint, direction, loading and member that carries a non-zero load.
// Member is 0 for rows of the joint load table.
std::vector<FreeDirection> LoadsWithoutEquations(const ProgramState& s, AnalysisState& a)
{
    std::vector<FreeDirection> lost;
    const int loadCases = s.LoadCaseCount;
    // Whether joint j's direction d has no equation and no support holding it.
    auto unheld = [&s](std::int32_t j, int d) {
        // A joint number outside 1..JointCount, such as 0, counts as held, so no direction is
        // reported for it.
        if (j < 1 || j > s.JointCount)
            return false;
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        return joint.Equation[d] <= 0 && !SupportRestraints(joint.Support)[static_cast<std::size_t>(d)];
    };

    // Joint loads, up to the row whose joint is 0.
    const int lastRow = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    // Row 0 is unused, so the scan ends at JointLoadListLimit or at the table's last row,
    // whichever comes first.
    for (int row = 1; row <= lastRow; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        if (load.Joint == 0)
            break;
        // Load case 0 stands for case 1, and rows whose case exceeds LoadCaseCount are ignored.
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading > loadCases)
            continue;
        // Slot 0 is padding, so that values[d] belongs to direction d for d from 1 to 6.
        const float values[7] = {0, load.Px, load.Py, load.Pz, load.Mx, load.My, load.Mz};
        for (int d = 1; d <= 6; ++d)
            if (values[d] != 0 && unheld(load.Joint, d))
                lost.push_back({load.Joint, d, loading, 0});
    }

    // Point loads of members standing on their joints.
    for (const JointPointLoad& load : a.JointPointLoads) {
        auto force = [&load](int d) { return std::fabs(load.Forces[static_cast<std::size_t>(d)]); };
        // A direction counts only above 1e-6 of this load's largest part. For example, with a
        // largest part of 1000, parts of 0.001 or less are dropped.
        double largest = 0;
        for (int d = 1; d <= 6; ++d)
            largest = std::max(largest, force(d));
        for (int d = 1; d <= 6; ++d)
            if (force(d) > GlobalAxesNoise * largest && unheld(load.Joint, d))
                lost.push_back({load.Joint, d, load.Loading, load.Member});
    }

    // Fixed-end forces of member loads on the elements' ends.
    const int loadings = std::clamp(loadCases, 0, MaxAnalysisLoadings);
    // Each element keeps 12 fixed-end forces per loading: slots 1 to 6 at JointI and slots 7 to 12
    // at JointJ.
    const std::size_t perElement = 12 * static_cast<std::size_t>(loadings);
    const std::int32_t elements = std::max(s.AnalysisElementCount, 0);
    // When the array is too short, records come from the stiffness file. A missing file or a
    // failed Get ends the scan at that element, and what was found so far is kept.
    const bool kept = a.ElementFixedEndForces.size() >= static_cast<std::size_t>(elements) * perElement;
    RandomAccessFile* file = kept ? nullptr : a.Files.Find(StiffnessFileNumber);
    ElementMatrixRecord record;
    for (std::int32_t e = 1; e <= elements; ++e) {
        if (!kept && (file == nullptr || !file->Get(e, record)))
            break;
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        for (int c = 1; c <= loadings; ++c) {
            auto force = [&](int slot) {
                // The index is element e's block, then loading c's 12 slots, then the slot. With 2
                // loadings, e = 2, c = 2 and slot = 3 it is 24 + 12 + 2 = 38.
                return kept ? double(a.ElementFixedEndForces[(static_cast<std::size_t>(e) - 1) * perElement +
                                                             (static_cast<std::size_t>(c) - 1) * 12 +
                                                             static_cast<std::size_t>(slot) - 1])
                            : double(record.FE(slot, c));
            };
            double largest = 0;
            for (int slot = 1; slot <= 12; ++slot)
                largest = std::max(largest, std::fabs(force(slot)));
            // Skips elements with no fixed-end force in this loading, and also skips a NaN largest
            // value.
            if (!(largest > 0))
                continue;
            for (int slot = 1; slot <= 12; ++slot) {
                const std::int32_t joint = slot <= 6 ? element.JointI : element.JointJ;
                // For example, slot 9 is direction 3 at JointJ.
                const int d = slot <= 6 ? slot : slot - 6;
                if (std::fabs(force(slot)) > GlobalAxesNoise * largest && unheld(joint, d))
                    lost.push_back({joint, d, c, element.Member});
            }
        }
    }

    auto key = [](const FreeDirection& f) { return std::tuple(f.Joint, f.Loading, f.Direction, f.Member); };
    auto before = [&key](const FreeDirection& x, const FreeDirection& y) { return key(x) < key(y); };
    auto same = [&key](const FreeDirection& x, const FreeDirection& y) { return key(x) == key(y); };
    // Sorting by joint, loading, direction and member puts duplicates next to each other, so
    // unique can drop them. The returned list keeps this order.
    std::sort(lost.begin(), lost.end(), before);
    lost.erase(std::unique(lost.begin(), lost.end(), same), lost.end());
    return lost;
}

// Maps (joint, direction, loading) to the summed load on a direction that has no equation but is
// restrained by its joint's support.
std::map<std::tuple<std::int32_t, int, int>, double> SupportHeldLoadsWithoutEquations(const ProgramState& s,
                                                                                        AnalysisState& a)
{
    std::map<std::tuple<std::int32_t, int, int>, double> held;
    const int loadCases = s.LoadCaseCount;
    // Whether joint j's direction d has no equation and its support holds it.
    auto heldOnly = [&s](std::int32_t j, int d) {
        if (j < 1 || j > s.JointCount)
            return false;
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        return joint.Equation[d] <= 0 && SupportRestraints(joint.Support)[static_cast<std::size_t>(d)];
    };
    auto add = [&](std::int32_t j, int d, int loading, double load) {
        // Zero loads and loadings outside 1..LoadCaseCount are dropped, and loads with the same
        // key add up.
        if (load != 0 && loading >= 1 && loading <= loadCases && heldOnly(j, d))
            held[{j, d, loading}] += load;
    };

    // Joint loads, with the signs of the assembly.
    const int lastRow = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    for (int row = 1; row <= lastRow; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        if (load.Joint == 0)
            break;
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        // Pz enters as given, while Px, Py and every moment enter negated.
        const double values[7] = {0, -load.Px, -load.Py, +load.Pz, -load.Mx, -load.My, -load.Mz};
        for (int d = 1; d <= 6; ++d)
            add(load.Joint, d, loading, values[d]);
    }

    // Point loads of members standing on their joints.
    for (const JointPointLoad& load : a.JointPointLoads)
        for (int d = 1; d <= 6; ++d)
            add(load.Joint, d, load.Loading, load.Forces[static_cast<std::size_t>(d)]);

    // Fixed-end forces of member loads on the elements' ends.
    const int loadings = std::clamp(loadCases, 0, MaxAnalysisLoadings);
    const std::size_t perElement = 12 * static_cast<std::size_t>(loadings);
    const std::int32_t elements = std::max(s.AnalysisElementCount, 0);
    // Chooses the source of fixed-end forces the same way LoadsWithoutEquations does.
    const bool kept = a.ElementFixedEndForces.size() >= static_cast<std::size_t>(elements) * perElement;
    RandomAccessFile* file = kept ? nullptr : a.Files.Find(StiffnessFileNumber);
    ElementMatrixRecord record;
    for (std::int32_t e = 1; e <= elements; ++e) {
        if (!kept && (file == nullptr || !file->Get(e, record)))
            break;
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        for (int c = 1; c <= loadings; ++c)
            for (int slot = 1; slot <= 12; ++slot) {
                const double force =
                    kept ? double(a.ElementFixedEndForces[(static_cast<std::size_t>(e) - 1) * perElement +
                                                          (static_cast<std::size_t>(c) - 1) * 12 +
                                                          static_cast<std::size_t>(slot) - 1])
                         : double(record.FE(slot, c));
                // No noise threshold applies here: every non-zero fixed-end force adds to its
                // joint's sum.
                add(slot <= 6 ? element.JointI : element.JointJ, slot <= 6 ? slot : slot - 6, c, force);
            }
    }
    // The map is empty when no held direction without an equation carries load.
    return held;
}

}  // namespace kiv3d
