#include "spaceframe/analysis/solution/refine_solution.h"

#include "spaceframe/analysis/results/global_end_forces.h"
#include "spaceframe/analysis/results/result_guards.h"

#include <algorithm>

namespace kiv3d {

namespace {

namespace mechanics = platform::mechanics;

// Elements whose end forces one pass works out before they go into the balance, and elements a thread takes at
// a time.
constexpr std::int32_t ResidualBatchElements = 512;
constexpr std::int64_t ResidualPieceElements = 32;

// Each held motion's spring reaction in every loading for `solution`, at its restraint's joint and direction,
// as the run counts them (the motions held in the order of a.FreeMotions).
std::vector<RestraintReaction> restraintReactions(const ProgramState& s, const AnalysisState& a,
                                                  const std::vector<HeldMotion>& held, const std::vector<double>& solution)
{
    const std::size_t lc = static_cast<std::size_t>(std::max(s.LoadCaseCount, 0));
    std::vector<RestraintReaction> reactions;
    for (std::size_t i = 0; i < held.size() && i < a.FreeMotions.Motions.size(); ++i) {
        const HeldMotion& h = held[i];
        if (h.Equation <= 0)
            continue;
        const FreeMotion& motion = a.FreeMotions.Motions[i];
        for (std::size_t c = 1; c <= lc; ++c)
            reactions.push_back({motion.RestraintJoint, motion.RestraintDirection, static_cast<int>(c),
                                 h.Stiffness * solution[(static_cast<std::size_t>(h.Equation) - 1) * lc + c]});
    }
    return reactions;
}

}  // namespace

void SolutionResidual(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held,
                      const std::vector<double>& high, const std::vector<double>* low, mechanics::Residual& residual,
                      WorkerPool* pool)
{
    mechanics::JointBalance& balance = FreshJointBalance(s, a);
    const int loadings = balance.Loadings();
    const std::size_t perElement = 12 * static_cast<std::size_t>(loadings);
    const std::int32_t elements = std::max(s.AnalysisElementCount, 0);
    const bool fixedEndKept = a.ElementFixedEndForces.size() >= static_cast<std::size_t>(elements) * perElement;
    // The elements' end forces are worked out a batch at a time on the pool's threads, each into its own slot,
    // and added to the balance in element order, as one thread would.
    struct EndForces {
        double P[13] = {}, FixedEnd[13] = {};
    };
    std::vector<EndForces> batch(static_cast<std::size_t>(std::min(elements, ResidualBatchElements)) * static_cast<std::size_t>(loadings));
    for (std::int32_t first = 1; first <= elements; first += ResidualBatchElements) {
        const std::int32_t count = std::min(ResidualBatchElements, elements - first + 1);
        auto work = [&](std::int64_t begin, std::int64_t end) {
            ElementStiffnessMatrix K;
            for (std::int64_t k = begin; k < end; ++k) {
                const std::int32_t e = first + static_cast<std::int32_t>(k);
                UnpackElementStiffness(a, e, nullptr, K);
                for (int c = 1; c <= loadings; ++c) {
                    EndForces& f = batch[static_cast<std::size_t>(k) * static_cast<std::size_t>(loadings) + static_cast<std::size_t>(c - 1)];
                    for (int i = 1; i <= 12; ++i)
                        f.FixedEnd[i] = f.P[i] = fixedEndKept ? a.ElementFixedEndForces[(static_cast<std::size_t>(e) - 1) * perElement +
                                                                                        (static_cast<std::size_t>(c) - 1) * 12 +
                                                                                        static_cast<std::size_t>(i) - 1]
                                                              : 0.0;
                    double u[13], lowOfElement[13];
                    ElementMovements(s, a, e, c, high, u);
                    if (low)
                        ElementMovements(s, a, e, c, *low, lowOfElement);
                    AddStiffnessTimesMovements(K, u, low ? &lowOfElement : nullptr, f.P);
                }
            }
        };
        if (pool)
            pool->ForEachPiece(count, ResidualPieceElements, work);
        else
            work(0, count);
        for (std::int32_t k = 0; k < count; ++k)
            for (int c = 1; c <= loadings; ++c) {
                const EndForces& f = batch[static_cast<std::size_t>(k) * static_cast<std::size_t>(loadings) + static_cast<std::size_t>(c - 1)];
                AddElementEndForces(s, balance, first + k, c, f.P, f.FixedEnd);
            }
    }
    AddLoadsAndReactions(s, a, balance, restraintReactions(s, a, held, high));

    const std::size_t lc = static_cast<std::size_t>(std::max(s.LoadCaseCount, 0));
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        for (int d = 1; d <= 6; ++d) {
            const std::int32_t e = joint.Equation[d];
            if (e < 1 || e > a.EquationCount)
                continue;
            const int first = d <= 3 ? 1 : 4;
            for (int c = 1; c <= loadings; ++c) {
                const std::size_t at = (static_cast<std::size_t>(e) - 1) * lc + static_cast<std::size_t>(c);
                // The residual is the load less the stiffness times the solution: the balance's sum with the
                // other sign. The balance measures a direction against the forces of its kind at the joint.
                residual.Unbalanced[at] = -balance.Sum(j, d, c);
                double size = 0;
                for (int other = first; other < first + 3; ++other)
                    size = std::max(size, balance.Size(j, other, c));
                residual.Size[at] = size;
            }
        }
    }
}

mechanics::Refinement RefineSolution(const ProgramState& s, AnalysisState& a, const SkylineView& factor,
                                     const std::vector<HeldMotion>& held)
{
    a.SolutionLow.clear();
    const std::int32_t n = a.EquationCount;
    const int loadCases = s.LoadCaseCount;
    const bool stiffnessKept =
        a.ElementStiffness.size() >= static_cast<std::size_t>(std::max(s.AnalysisElementCount, 0)) * ElementStiffnessTerms;
    const bool lostPivot = std::any_of(a.LostPivot.begin(), a.LostPivot.end(), [](std::uint8_t lost) { return lost != 0; });
    if (n <= 0 || loadCases <= 0 || loadCases > MaxAnalysisLoadings || !stiffnessKept || lostPivot)
        return {};
    const mechanics::SolutionLayout layout{1, static_cast<std::size_t>(n), loadCases};
    mechanics::Refinement refined = mechanics::RefineOnResidual(
        a.LoadVectors, layout,
        [&](const std::vector<double>& high, const std::vector<double>* low, mechanics::Residual& residual) {
            SolutionResidual(s, a, held, high, low, residual, &a.Workers());
        },
        [&](std::vector<double>& forces) {
            // The factor solves K · x = −b: the forces go in with their sign turned.
            for (std::size_t e = 1; e <= layout.Equations; ++e)
                for (int c = 1; c <= loadCases; ++c)
                    forces[layout.At(e, c)] = -forces[layout.At(e, c)];
            ReduceLoadVectors(factor, a.LostPivot, forces.data(), loadCases);
            BackSubstitute(factor, a.LostPivot, forces.data(), loadCases, {}, &a.Workers());
        },
        true);
    a.SolutionLow = std::move(refined.Low);
    return refined;
}

}  // namespace kiv3d
