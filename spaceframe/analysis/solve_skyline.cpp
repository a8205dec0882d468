#include "spaceframe/analysis/solve_skyline.h"

#include "spaceframe/analysis/mechanism_modes.h"
#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/skyline_factor.h"

#include <algorithm>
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
    FactorSkyline(matrix, a.UnrestrainedEquation, [&line](std::int32_t pivot) { line.At(pivot); }, &a.Workers(),
                  SkylineLoads{a.LoadVectors.data(), loadCases}, rounding.PivotRatio);

    bool anyUnrestrained = false;
    for (std::int32_t e = 1; e <= n && !anyUnrestrained; ++e)
        anyUnrestrained = a.UnrestrainedEquation[e] != 0;

    std::vector<std::int32_t> freeEquations;
    if (anyUnrestrained) {
        const EquationDirections direction = DirectionsOfEquations(s, n);
        // A mechanism fails the run whatever its loads; the other directions without stiffness only when
        // a load acts on them.
        const std::vector<std::int32_t> mechanisms =
            MechanismEquations(s, matrix, a.UnrestrainedEquation, direction, rounding.ModeNoise);
        for (const std::int32_t e : mechanisms)
            a.Mechanisms.push_back({direction[e].first, direction[e].second, 0, 0});
        const std::vector<double> loadSizes = JointLoadSizes(s, originalLoads, loadCases, n);
        for (std::int32_t e = 1; e <= n; ++e) {
            if (!a.UnrestrainedEquation[e] || std::binary_search(mechanisms.begin(), mechanisms.end(), e))
                continue;
            freeEquations.push_back(e);
            for (int c = 1; c <= loadCases; ++c) {
                const double size = loadSizes[(static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) +
                                              static_cast<std::size_t>(c)];
                if (!ReducedLoadIsNoise(matrix, a.UnrestrainedEquation, originalLoads, a.LoadVectors.data(),
                                        loadCases, e, c, size))
                    a.LoadedFreeDirections.push_back({direction[e].first, direction[e].second, c, 0});
            }
        }
    }

    BackSubstitute(matrix, a.UnrestrainedEquation, a.LoadVectors.data(), loadCases,
                   [&line](std::int32_t row) { line.At(row); }, &a.Workers());
    // The free motions that no load drives are reported at rest.
    RemoveFreeMotions(matrix, a.UnrestrainedEquation, freeEquations, a.LoadVectors.data(), loadCases);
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
