/*
 * Measures how far a solution leaves each loading's joints out of balance, and refines the
 * solution on its residual. ResidualShares reduces a residual to one share per loading, the worst
 * ratio of unbalanced force to the forces acting at an equation. RefineOnResidual computes the
 * residual through the caller's residualOf and turns it into a correction through solve, with the
 * same layout for both. It then keeps, per loading, only the steps that lower that share. The
 * caller owns the solution, which is changed in place, and the low part comes back in the result.
 */
#include "platform/mechanics/residual_refinement.h"

#include "platform/mechanics/accurate_sum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::mechanics {

std::vector<double> ResidualShares(const Residual& residual, const SolutionLayout& layout)
{
    // What the joints' balance lets pass below notice, as a share of the loading's largest forces at an
    // equation, taken in the units of the balance asked of each (joint_balance.h).
    constexpr double unseen = thresholds::UnseenImbalanceRatio / thresholds::BalanceRatio;
    // One share per loading, index c − 1; a negative Loadings count gives an empty vector.
    std::vector<double> shares(static_cast<std::size_t>(std::max(layout.Loadings, 0)), 0.0);
    for (int c = 1; c <= layout.Loadings; ++c) {
        double& share = shares[static_cast<std::size_t>(c - 1)];
        double largest = 0;
        // The loading's largest force size over all its equations sets the floor that small sizes
        // are raised to below.
        for (std::size_t e = 1; e <= layout.Equations; ++e)
            largest = std::max(largest, residual.Size[layout.At(e, c)]);
        for (std::size_t e = 1; e <= layout.Equations; ++e) {
            const std::size_t at = layout.At(e, c);
            const double unbalanced = std::fabs(residual.Unbalanced[at]);
            // An equation where little acts is measured against a share of the loading's largest
            // forces, so a tiny size cannot inflate the ratio. For example, unbalanced 2 against
            // size 50 gives 0.04 when 50 is above that floor.
            const double size = std::max(residual.Size[at], unseen * largest);
            // x == x is false only for NaN. One NaN marks the whole loading as no number, and the
            // later equations are not looked at.
            if (!(unbalanced == unbalanced) || !(size == size)) {
                share = std::numeric_limits<double>::quiet_NaN();
                break;
            }
            if (unbalanced == 0)
                continue;
            // Size is 0 here only when the whole loading has no forces, so any imbalance then
            // counts as infinite.
            share = std::max(share, size > 0 ? unbalanced / size : std::numeric_limits<double>::infinity());
        }
    }
    return shares;
}

Refinement RefineOnResidual(std::vector<double>& solution, const SolutionLayout& layout, const ResidualOf& residualOf,
                            const SolveWithFactor& solve, bool keepLow)
{
    Refinement out;
    const std::size_t places = solution.size();
    // Both vectors span the whole solution, because residualOf fills every place and not only the
    // layout's places.
    Residual residual{std::vector<double>(places, 0.0), std::vector<double>(places, 0.0)};
    residualOf(solution, nullptr, residual);
    out.Shares = ResidualShares(residual, layout);
    // A loading is refined while its residual falls; one within RefinedShare, or that is no number, is done.
    std::vector<char> refining(out.Shares.size(), 0);
    for (std::size_t c = 0; c < out.Shares.size(); ++c)
        refining[c] = out.Shares[c] > thresholds::RefinedShare;
    if (std::none_of(refining.begin(), refining.end(), [](char r) { return r != 0; }))
        return out;
    // The low part starts at zero, so the solution's value is unchanged until corrections go into
    // it.
    std::vector<double> low(keepLow ? places : 0, 0.0);
    // The corrections will be measured with the low part: so is the solution they start from.
    if (keepLow) {
        std::fill(residual.Unbalanced.begin(), residual.Unbalanced.end(), 0.0);
        std::fill(residual.Size.begin(), residual.Size.end(), 0.0);
        // This residual is measured the same way every later trial is. Only loadings still
        // refining take its shares; the rest keep their first measure.
        residualOf(solution, &low, residual);
        const std::vector<double> shares = ResidualShares(residual, layout);
        for (std::size_t c = 0; c < shares.size(); ++c)
            if (refining[c]) {
                out.Shares[c] = shares[c];
                refining[c] = shares[c] > thresholds::RefinedShare;
            }
    }
    std::vector<double> correction(places), trial(places), trialLow(low.size());
    Residual trialResidual{std::vector<double>(places, 0.0), std::vector<double>(places, 0.0)};
    for (int step = 0; step < thresholds::RefinementSteps; ++step) {
        if (std::none_of(refining.begin(), refining.end(), [](char r) { return r != 0; }))
            break;
        // The correction carries only the refining loadings' residuals, so solve gives zero
        // movement for the others and for places outside the layout.
        std::fill(correction.begin(), correction.end(), 0.0);
        for (int c = 1; c <= layout.Loadings; ++c)
            if (refining[static_cast<std::size_t>(c - 1)])
                for (std::size_t e = 1; e <= layout.Equations; ++e)
                    correction[layout.At(e, c)] = residual.Unbalanced[layout.At(e, c)];
        solve(correction);
        // Trial starts as a full copy, so loadings not refined and places outside the layout keep
        // their current values.
        trial = solution;
        trialLow = low;
        for (int c = 1; c <= layout.Loadings; ++c) {
            if (!refining[static_cast<std::size_t>(c - 1)])
                continue;
            for (std::size_t e = 1; e <= layout.Equations; ++e) {
                const std::size_t at = layout.At(e, c);
                if (keepLow)
                    AddToSplitNumber(trial[at], trialLow[at], correction[at]);
                else
                    trial[at] += correction[at];
            }
        }
        std::fill(trialResidual.Unbalanced.begin(), trialResidual.Unbalanced.end(), 0.0);
        std::fill(trialResidual.Size.begin(), trialResidual.Size.end(), 0.0);
        residualOf(trial, keepLow ? &trialLow : nullptr, trialResidual);
        // Steps counts every trial worked out, rejected ones included.
        ++out.Steps;
        const std::vector<double> trialShares = ResidualShares(trialResidual, layout);
        for (int c = 1; c <= layout.Loadings; ++c) {
            const std::size_t k = static_cast<std::size_t>(c - 1);
            if (!refining[k])
                continue;
            // A step that leaves no less is undone and ends the loading's refinement; one that leaves less is
            // kept, and the next is tried while this one brought the residual below RefinementFall of it.
            if (!(trialShares[k] < out.Shares[k])) {
                refining[k] = 0;
                continue;
            }
            // For example, with an old share of 1e-6 and a trial of 4e-7, the step is kept.
            // Refinement goes on only if 4e-7 is below RefinementFall × 1e-6 and still above
            // RefinedShare.
            refining[k] = trialShares[k] < thresholds::RefinementFall * out.Shares[k] && trialShares[k] > thresholds::RefinedShare;
            out.Shares[k] = trialShares[k];
            // Only this loading's places are copied, so a loading rejected in the same step keeps
            // its earlier values. The stored residual stays matched to the solution, so the next
            // correction starts from it.
            for (std::size_t e = 1; e <= layout.Equations; ++e) {
                const std::size_t at = layout.At(e, c);
                solution[at] = trial[at];
                if (keepLow)
                    low[at] = trialLow[at];
                residual.Unbalanced[at] = trialResidual.Unbalanced[at];
                residual.Size[at] = trialResidual.Size[at];
            }
        }
    }
    // The low part is returned only when some correction left a nonzero entry, so Low is otherwise
    // empty.
    if (std::any_of(low.begin(), low.end(), [](double x) { return x != 0; }))
        out.Low = std::move(low);
    return out;
}

}  // namespace platform::mechanics
