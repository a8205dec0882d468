#include "spaceframe/analysis/solution/solve_skyline.h"

#include "spaceframe/analysis/free_motions/hold_free_motions.h"
#include "spaceframe/analysis/solution/refine_solution.h"
#include "spaceframe/analysis/solution/skyline_factor.h"

#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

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

bool SolveSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    a.LoadedFreeDirections.clear();
    a.Mechanisms.clear();
    a.RestraintReactions.clear();
    a.LoadSharesTakenOut.clear();
    a.SolutionAsSolved.clear();
    for (const JointAndDirection& mechanism : a.FreeMotions.Mechanisms)
        a.Mechanisms.push_back({mechanism.Joint, mechanism.Direction, 0, 0, mechanism.WithinTyping});
    const std::int32_t n = a.EquationCount;
    if (n <= 0)
        return true;
    const int loadCases = s.LoadCaseCount;
    const SkylineView matrix{n, a.DiagonalAddress.data(), a.SkylineMatrix.data()};
    ProgressLine line(report, a.ProfilePlotScale, n);

    const std::vector<HeldMotion> held = HoldFreeMotions(s, a, matrix);
    // The loads along the free motions judged, and their share along the motions no load drives taken out.
    JudgeLoadsAlongHeldMotions(s, a, held);
    FactorSkyline(matrix, a.LostPivot, [&line](std::int32_t pivot) { line.At(pivot); }, &a.Workers(),
                  SkylineLoads{a.LoadVectors.data(), loadCases});
    // A lost pivot stays marked in a.LostPivot for the run to judge (solution_fault_lines.h).
    BackSubstitute(matrix, a.LostPivot, a.LoadVectors.data(), loadCases,
                   [&line](std::int32_t row) { line.At(row); }, &a.Workers());
    // The solution refined until its joints' balance stops improving (the loads it carries are the loads less
    // their shares taken out); then the free motions put at rest. The result guards judge what it leaves.
    try {
        RefineSolution(s, a, matrix, held);
    } catch (const std::bad_alloc&) {
        return false;
    }
    RestHeldMotions(s, a, held);
    return true;
}

bool WriteDisplacements(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(DisplacementFileNumber);
    if (!file)
        return false;
    const int loadCases = s.LoadCaseCount;
    std::int64_t number = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        for (int c = 1; c <= loadCases; ++c) {
            for (int d = 1; d <= 6; ++d) {
                const std::int32_t e = joint.Equation[d];
                a.CurrentDisplacement[d] =
                    e > 0 && e <= a.EquationCount
                        ? a.LoadVectors[(static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) +
                                        static_cast<std::size_t>(c)]
                        : 0.0;
            }
            if (!file->Put(++number, a.CurrentDisplacement))
                return false;
        }
    }
    return file->Flush();
}

}  // namespace kiv3d
