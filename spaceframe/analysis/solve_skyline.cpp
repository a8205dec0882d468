#include "spaceframe/analysis/solve_skyline.h"

#include "spaceframe/analysis/mechanism_modes.h"
#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/skyline_factor.h"

#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv3d {

namespace {

// Moves the progress line only when it lands on another pixel row, and lets the window paint then.
class ProgressLine {
public:
    ProgressLine(AnalysisReport& report, double scale, std::int32_t equations)
        : report_(report), scale_(scale), right_(static_cast<int>(std::nearbyint(10 + scale * equations)))
    {
    }

    void At(std::int32_t row)
    {
        const int y = static_cast<int>(std::nearbyint(row * scale_ + 10));
        if (y == lastY_)
            return;
        lastY_ = y;
        report_.MoveProgressLine(10, right_, y);
        report_.ProcessEvents();
    }

private:
    AnalysisReport& report_;
    double scale_;
    int right_;
    int lastY_ = -1;
};

}  // namespace

void SolveSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    a.LoadedFreeDirections.clear();
    a.Mechanisms.clear();
    const std::int32_t n = a.EquationCount;
    if (n <= 0)
        return;
    const int loadCases = s.LoadCaseCount;
    const SkylineView matrix{n, a.DiagonalAddress.data(), a.SkylineMatrix.data()};
    ProgressLine line(report, a.ProfilePlotScale, n);

    // The loads as assembled, for judging what a direction without stiffness is left with.
    const std::vector<double> originalLoads = a.LoadVectors;
    const ModelRounding rounding = ModelRoundingOf(s);
    const std::vector<double> pivotLimits = PivotLimits(s, matrix, rounding);
    FactorSkyline(matrix, a.UnrestrainedEquation, [&line](std::int32_t pivot) { line.At(pivot); }, &a.Workers(),
                  SkylineLoads{a.LoadVectors.data(), loadCases}, pivotLimits.data());

    bool anyUnrestrained = false;
    for (std::int32_t e = 1; e <= n && !anyUnrestrained; ++e)
        anyUnrestrained = a.UnrestrainedEquation[e] != 0;

    std::vector<std::int32_t> freeEquations;
    const EquationDirections direction = anyUnrestrained ? DirectionsOfEquations(s, n) : EquationDirections{};
    if (anyUnrestrained) {
        // A mechanism fails the run whatever its loads; the other directions without stiffness only when
        // a load acts on them.
        std::vector<double> geometricRounding;
        const std::vector<std::int32_t> mechanisms =
            MechanismEquations(s, matrix, a.UnrestrainedEquation, direction, rounding,
                               ModeLoads{originalLoads.data(), loadCases, &geometricRounding});
        for (const std::int32_t e : mechanisms)
            a.Mechanisms.push_back({direction[e].first, direction[e].second, 0, 0});
        const std::vector<double> loadSizes = JointLoadSizes(s, originalLoads, loadCases, n);
        for (std::int32_t e = 1; e <= n; ++e) {
            if (!a.UnrestrainedEquation[e] || std::binary_search(mechanisms.begin(), mechanisms.end(), e))
                continue;
            freeEquations.push_back(e);
            for (int c = 1; c <= loadCases; ++c) {
                const std::size_t term =
                    (static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c);
                // Within what the joints' places' tolerance gives along the mode, or within the rounding
                // of the loads: no load.
                if (std::fabs(a.LoadVectors[term]) <= geometricRounding[term])
                    continue;
                if (!ReducedLoadIsNoise(matrix, a.UnrestrainedEquation, originalLoads, a.LoadVectors.data(),
                                        loadCases, e, c, loadSizes[term]))
                    a.LoadedFreeDirections.push_back({direction[e].first, direction[e].second, c, 0});
            }
        }
    }

    BackSubstitute(matrix, a.UnrestrainedEquation, a.LoadVectors.data(), loadCases,
                   [&line](std::int32_t row) { line.At(row); }, &a.Workers());
    // The free motions that no load drives are reported at rest.
    RemoveFreeMotions(matrix, a.UnrestrainedEquation, direction, freeEquations, rounding.ModeNoise,
                      a.LoadVectors.data(), loadCases);
}

std::vector<double> PivotLimits(const ProgramState& s, const SkylineView& matrix, const ModelRounding& rounding)
{
    const std::int32_t n = matrix.EquationCount;
    std::vector<double> limits(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        for (const int first : {1, 4}) {
            // The joint's largest stiffness of this kind, apart from the springs of its support.
            double largest = 0;
            for (int d = first; d < first + 3; ++d)
                if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= n && !held[static_cast<std::size_t>(d)])
                    largest = std::max(largest, std::fabs(matrix.At(e, e)));
            for (int d = first; d < first + 3; ++d)
                if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= n)
                    limits[static_cast<std::size_t>(e)] =
                        rounding.PivotRatio * (held[static_cast<std::size_t>(d)] ? std::fabs(matrix.At(e, e)) : largest);
        }
    }
    return limits;
}

std::vector<double> JointLoadSizes(const ProgramState& s, const std::vector<double>& loads, int loadCases,
                                   std::int32_t equationCount)
{
    const std::size_t lc = static_cast<std::size_t>(std::max(loadCases, 0));
    std::vector<double> sizes(static_cast<std::size_t>(std::max(equationCount, 0)) * lc + 1, 0.0);
    auto term = [lc](std::int32_t e, std::size_t c) { return (static_cast<std::size_t>(e) - 1) * lc + c; };
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        for (std::size_t c = 1; c <= lc; ++c)
            for (const int first : {1, 4}) {
                double largest = 0;
                for (int d = first; d < first + 3; ++d)
                    if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= equationCount)
                        largest = std::max(largest, std::fabs(loads[term(e, c)]));
                for (int d = first; d < first + 3; ++d)
                    if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= equationCount)
                        sizes[term(e, c)] = largest;
            }
    }
    return sizes;
}

bool WriteDisplacements(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(DisplacementFileNumber);
    if (!file)
        return false;
    const int loadCases = s.LoadCaseCount;
    // A load on a direction that only a support holds goes into the support's spring, which gives way by
    // load / 1e20 as the springs of the equations do (with the solution's sign: the load vectors hold the
    // loads as the assembly adds them), so that its reaction is printed.
    const auto& supportHeld = a.SupportHeldLoads;
    std::int64_t number = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        for (int c = 1; c <= loadCases; ++c) {
            for (int d = 1; d <= 6; ++d) {
                const std::int32_t e = joint.Equation[d];
                if (e > 0 && e <= a.EquationCount) {
                    a.CurrentDisplacement[d] =
                        a.LoadVectors[(static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) +
                                      static_cast<std::size_t>(c)];
                } else {
                    const auto load = supportHeld.find({j, d, c});
                    a.CurrentDisplacement[d] = load == supportHeld.end() ? 0.0 : -load->second / 1e20;
                }
            }
            if (!file->Put(++number, a.CurrentDisplacement))
                return false;
        }
    }
    return file->Flush();
}

}  // namespace kiv3d
