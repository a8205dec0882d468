/*
 * Accumulates, per separate structure and loading, three resultants about the structure's middle:
 * applied loads, holding forces, and shares taken out. Each is kept as a force and a moment, with
 * sums of magnitudes that scale the tolerances. After construction, callers feed these through the
 * Add and Allow methods; Partings reads them last. Partings checks each of the six directions. It
 * checks that load minus share plus holding vanishes within a tolerance, and that the shares stay
 * within what the typing and rounding allow. It reports at most one direction per loading, the
 * worst.
 */
#include "platform/mechanics/structure_statics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace platform::mechanics {

// The moment about the middle is r × f plus the couple. The size sums add magnitudes, so they
// bound what rounding in the signed sums can reach. Example: f=(0,0,10) at r=(2,0,0) adds moment
// (0,−20,0) and momentSize 20.
void StructureStatics::Sums::add(const Vector3& r, const Vector3& f, const Vector3& couple)
{
    force = Plus(force, f);
    moment = Plus(moment, Plus(Cross(r, f), couple));
    forceSize += Norm(f);
    momentSize += Norm(r) * Norm(f) + Norm(couple);
}

StructureStatics::StructureStatics(const SeparateStructures& structures, int loadings)
    : structures_(structures), loadings_(std::max(loadings, 0))
{
    // Index 0 is unused for both structures and loadings. A pair's place is structure·(loadings+1)
    // + loading.
    const std::size_t count = static_cast<std::size_t>(std::max(structures.Count(), 0)) + 1;
    sums_.resize(count * static_cast<std::size_t>(loadings_ + 1));
    turn_.assign(count, 0.0);
}

StructureStatics::Loading* StructureStatics::at(int structure, int loading)
{
    // Any Add or Allow call with an out-of-range structure or loading does nothing.
    if (structure < 1 || structure > structures_.Count() || loading < 1 || loading > loadings_)
        return nullptr;
    return &sums_[static_cast<std::size_t>(structure) * static_cast<std::size_t>(loadings_ + 1) + static_cast<std::size_t>(loading)];
}

void StructureStatics::AddLoad(int structure, int loading, const Vector3& place, const Vector3& force, const Vector3& couple)
{
    if (Loading* sums = at(structure, loading))
        sums->loads.add(Minus(place, structures_.Middle(structure)), force, couple);
}

void StructureStatics::AddHolding(int structure, int loading, const Vector3& place, const Vector3& force, const Vector3& couple)
{
    if (Loading* sums = at(structure, loading))
        sums->holding.add(Minus(place, structures_.Middle(structure)), force, couple);
}

void StructureStatics::AddShareTakenOut(int structure, int loading, const Vector3& place, const Vector3& force,
                                        const Vector3& couple)
{
    if (Loading* sums = at(structure, loading))
        sums->shares.add(Minus(place, structures_.Middle(structure)), force, couple);
}

void StructureStatics::AllowShares(int structure, double turn)
{
    // Only the largest magnitude given for each structure is kept. A value that is not finite is
    // ignored.
    if (structure >= 1 && structure <= structures_.Count() && std::isfinite(turn))
        turn_[static_cast<std::size_t>(structure)] = std::max(turn_[static_cast<std::size_t>(structure)], std::fabs(turn));
}

void StructureStatics::AllowTypedLoad(int structure, int loading, const Vector3& place, double force, double moment)
{
    if (Loading* sums = at(structure, loading)) {
        sums->typedForce += std::fabs(force);
        // A typed force also allows a moment of the force times its distance from the middle.
        sums->typedMoment += std::fabs(moment) + Norm(Minus(place, structures_.Middle(structure))) * std::fabs(force);
    }
}

void StructureStatics::AllowRounding(int structure, int loading, double force, double moment)
{
    if (Loading* sums = at(structure, loading)) {
        sums->roundingForce += std::fabs(force);
        sums->roundingMoment += std::fabs(moment);
    }
}

std::vector<StructureStatics::Parting> StructureStatics::Partings() const
{
    std::vector<Parting> found;
    for (int loading = 1; loading <= loadings_; ++loading) {
        Parting worst;
        double worstRatio = 0;
        bool worstShares = false;
        for (int structure = 1; structure <= structures_.Count(); ++structure) {
            const Loading& sums =
                sums_[static_cast<std::size_t>(structure) * static_cast<std::size_t>(loadings_ + 1) + static_cast<std::size_t>(loading)];
            // Forces and moments are measured together, through the structure's size: a couple on a beam is
            // held by reactions that add up to no force.
            const double lever = std::max(structures_.Size(structure), thresholds::ZeroLength);
            const double forces = sums.loads.forceSize + sums.holding.forceSize;
            const double moments = sums.loads.momentSize + sums.holding.momentSize;
            // Forces and moments are converted into one another through the lever. Example: forces
            // 10 t, moments 40 tm and a lever of 4 m give a forceScale of 20 t and a momentScale
            // of 80 tm.
            const double forceScale = forces + moments / lever, momentScale = moments + forces * lever;
            // What the shares taken out may reach: the loads turned by the typing, and their rounding.
            const double shareReach = turn_[static_cast<std::size_t>(structure)] + thresholds::LoadRounding;
            const double loadForces = sums.loads.forceSize + sums.loads.momentSize / lever;
            const double loadMoments = sums.loads.momentSize + sums.loads.forceSize * lever;
            for (int d = 1; d <= 6; ++d) {
                const bool isForce = d <= 3;
                const std::size_t k = static_cast<std::size_t>((d - 1) % 3);
                const double load = isForce ? sums.loads.force[k] : sums.loads.moment[k];
                const double share = isForce ? sums.shares.force[k] : sums.shares.moment[k];
                const double holding = isForce ? sums.holding.force[k] : sums.holding.moment[k];
                // The share limit allows the loads turned by the typing plus LoadRounding, on top
                // of the typed loads' own magnitudes.
                const double shareLimit = shareReach * (isForce ? loadForces : loadMoments) + (isForce ? sums.typedForce : sums.typedMoment);
                // Writing the test negated also counts a NaN share as beyond the limit.
                const bool sharesBeyond = !(std::fabs(share) <= shareLimit);
                // The residual load − share + holding should be zero once the structure is held.
                const double off = load - share + holding;

                const double allowed = thresholds::StaticsRatio * (isForce ? forceScale : momentScale) +
                                       (isForce ? sums.roundingForce : sums.roundingMoment);
                double ratio = 0;
                // A ratio above 1 means the direction fails. It is infinite where the limit is
                // zero or the residual is not finite.
                if (sharesBeyond)
                    ratio = shareLimit > 0 ? std::fabs(share) / shareLimit : std::numeric_limits<double>::infinity();
                else if (!(std::fabs(off) <= allowed))
                    ratio = allowed > 0 && std::isfinite(off) ? std::fabs(off) / allowed : std::numeric_limits<double>::infinity();
                if (std::isnan(ratio))
                    ratio = std::numeric_limits<double>::infinity();
                if (ratio <= 1)
                    continue;
                // Shares beyond the typing come first: they are why the rest parts.
                if ((sharesBeyond && !worstShares) || (sharesBeyond == worstShares && ratio > worstRatio)) {
                    worstRatio = ratio;
                    worstShares = sharesBeyond;
                    // The reported load is the raw load when the shares are at fault, and the load
                    // less the shares otherwise.
                    worst = {structure, loading, d, sharesBeyond ? load : load - share, holding, sharesBeyond};
                }
            }
        }
        // worstRatio stays 0 unless some direction failed, so a loading that balances adds
        // nothing.
        if (worstRatio > 0)
            found.push_back(worst);
    }
    return found;
}

}  // namespace platform::mechanics
