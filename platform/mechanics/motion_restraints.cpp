#include "platform/mechanics/motion_restraints.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

using Terms = std::vector<std::pair<std::size_t, double>>;

// The scaled size of coordinate k of a motion: moves over the part's length, turns as they are.
double weightOf(std::size_t k, double length) { return k % DirectionCount < 3 ? 1 / length : 1.0; }

// The term of `terms` largest in scaled size, (coordinate, value); (0, 0) when there is none.
std::pair<std::size_t, double> largestOf(const Terms& terms, double lref)
{
    std::size_t best = 0;
    double bestSize = -1, value = 0;
    for (const auto& [c, v] : terms)
        if (std::fabs(v) * weightOf(c, lref) > bestSize) {
            bestSize = std::fabs(v) * weightOf(c, lref);
            best = c;
            value = v;
        }
    return {best, value};
}

// The value at coordinate c of sparse terms, as a place in them; end() where they have none.
Terms::iterator termAt(Terms& terms, std::size_t c)
{
    return std::find_if(terms.begin(), terms.end(), [c](const auto& term) { return term.first == c; });
}

// The choice of restraints in its steps: the motions of one body alone (sparse, "own") first, then the
// others (dense, "modes"), each normalised to 1 on its restraint and taken out of every other motion there.
class Restrainer {
public:
    Restrainer(PartKinematics::Motions modes, std::size_t coordinates, double lref);
    void RestrainOwnMotions();
    void RestrainDenseMotions();
    std::vector<RestrainedMotion> Kept() const;

private:
    void subtractOwn(std::size_t j, double f, const Terms& source, std::size_t zeroAt);
    void takeOutOfDense(std::size_t c, const Terms& own);
    void takeOutOfOwn(const std::vector<double>& v, std::size_t best);
    void takeOutOfOwnMotion(std::size_t o, double f, const std::vector<double>& v, std::size_t best);
    RestrainedMotion kept(Terms terms, std::size_t restraint, bool alone) const;

    PartKinematics::Motions modes_;
    double lref_;
    std::vector<std::size_t> restraints_;  // each motion's, own motions first
    // Which own motions have a term on each joint direction of the part, and which directions are
    // restraints already: each step then touches only the motions it changes.
    std::vector<std::vector<std::size_t>> ownAt_;
    std::vector<std::uint8_t> isRestraint_;
};

Restrainer::Restrainer(PartKinematics::Motions modes, std::size_t coordinates, double lref)
    : modes_(std::move(modes)), lref_(lref), ownAt_(coordinates), isRestraint_(coordinates, 0)
{
    for (std::size_t j = 0; j < modes_.own.size(); ++j)
        for (const auto& term : modes_.own[j])
            ownAt_[term.first].push_back(j);
}

// own_j -= f · source, as sparse terms, then 0 on `zeroAt` (the restraint just taken out).
void Restrainer::subtractOwn(std::size_t j, double f, const Terms& source, std::size_t zeroAt)
{
    Terms& target = modes_.own[j];
    for (const auto& [k, w] : source) {
        const auto at = termAt(target, k);
        if (at == target.end()) {
            target.push_back({k, -f * w});
            ownAt_[k].push_back(j);
        } else {
            at->second -= f * w;
        }
    }
    for (auto& term : target)
        if (term.first == zeroAt)
            term.second = 0;
}

// Each own motion in turn on its largest part on a direction no earlier motion holds, 1 there, and taken
// out of the other own motions and the dense motions on that direction.
void Restrainer::RestrainOwnMotions()
{
    for (std::size_t i = 0; i < modes_.own.size(); ++i) {
        Terms& own = modes_.own[i];
        Terms open;
        for (const auto& term : own)
            if (!isRestraint_[term.first])
                open.push_back(term);
        const auto [c, value] = largestOf(open, lref_);
        for (auto& term : own)
            term.second /= value;
        restraints_.push_back(c);
        isRestraint_[c] = 1;
        const std::vector<std::size_t> sharing = ownAt_[c];
        for (const std::size_t j : sharing) {
            if (j == i)
                continue;
            const auto at = termAt(modes_.own[j], c);
            if (at != modes_.own[j].end() && at->second != 0)
                subtractOwn(j, at->second, own, c);
        }
        takeOutOfDense(c, own);
    }
}

// The own motion just restrained (1 on c) taken out of every dense motion that moves on c.
void Restrainer::takeOutOfDense(std::size_t c, const Terms& own)
{
    for (auto& v : modes_.modes)
        if (const double f = v[c]; f != 0) {
            for (const auto& [k, w] : own)
                v[k] -= f * w;
            v[c] = 0;
        }
}

// Each dense motion in turn on its largest coordinate in scaled size, 1 there, and taken out of the other
// dense motions and of the own motions on that coordinate.
void Restrainer::RestrainDenseMotions()
{
    std::vector<std::vector<double>>& dense = modes_.modes;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        std::vector<double>& v = dense[i];
        std::size_t best = 0;
        double bestSize = -1;
        for (std::size_t c = 0; c < v.size(); ++c) {
            const double size = std::fabs(v[c]) * weightOf(c, lref_);
            if (size > bestSize) {
                bestSize = size;
                best = c;
            }
        }
        restraints_.push_back(best);
        isRestraint_[best] = 1;
        const double pivot = v[best];
        for (double& value : v)
            value /= pivot;
        v[best] = 1;
        for (std::size_t j = 0; j < dense.size(); ++j) {
            if (j == i)
                continue;
            const double f = dense[j][best];
            if (f == 0)
                continue;
            for (std::size_t c = 0; c < v.size(); ++c)
                dense[j][c] -= f * v[c];
            dense[j][best] = 0;
        }
        takeOutOfOwn(v, best);
    }
}

// A motion of one body alone that moves on `best` too (on the same joint) takes the dense motion v out.
void Restrainer::takeOutOfOwn(const std::vector<double>& v, std::size_t best)
{
    for (const std::size_t o : std::vector<std::size_t>(ownAt_[best])) {
        Terms& own = modes_.own[o];
        const auto at = termAt(own, best);
        if (at == own.end() || at->second == 0)
            continue;
        takeOutOfOwnMotion(o, at->second, v, best);
    }
}

// own_o -= f · v, through a dense copy, its terms then the copy's nonzero entries.
void Restrainer::takeOutOfOwnMotion(std::size_t o, double f, const std::vector<double>& v, std::size_t best)
{
    Terms& own = modes_.own[o];
    std::vector<double> full(v.size(), 0.0);
    std::vector<std::uint8_t> had(v.size(), 0);
    for (const auto& [k, w] : own) {
        full[k] = w;
        had[k] = 1;
    }
    for (std::size_t c = 0; c < v.size(); ++c)
        full[c] -= f * v[c];
    full[best] = 0;
    own.clear();
    for (std::size_t c = 0; c < full.size(); ++c)
        if (full[c] != 0) {
            own.push_back({c, full[c]});
            if (!had[c])
                ownAt_[c].push_back(o);
        }
}

// The terms kept of a motion: the restraint's 1, and the parts above rounding on the directions no motion
// holds.
RestrainedMotion Restrainer::kept(Terms terms, std::size_t restraint, bool alone) const
{
    std::sort(terms.begin(), terms.end());
    double largest = 0;
    for (const auto& [c, v] : terms)
        largest = std::max(largest, std::fabs(v) * weightOf(c, lref_));
    RestrainedMotion motion;
    motion.restraint = restraint;
    motion.alone = alone;
    for (const auto& [c, v] : terms)
        if (c == restraint || (std::fabs(v) * weightOf(c, lref_) > thresholds::TermNoise * largest && !isRestraint_[c]))
            motion.terms.push_back({c, c == restraint ? 1.0 : v});
    return motion;
}

// The restrained motions, own motions first, each with the terms kept.
std::vector<RestrainedMotion> Restrainer::Kept() const
{
    std::vector<RestrainedMotion> out;
    for (std::size_t i = 0; i < modes_.own.size(); ++i)
        out.push_back(kept(modes_.own[i], restraints_[i], true));
    const std::vector<std::vector<double>>& dense = modes_.modes;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        Terms terms;
        for (std::size_t c = 0; c < dense[i].size(); ++c)
            if (dense[i][c] != 0)
                terms.push_back({c, dense[i][c]});
        out.push_back(kept(std::move(terms), restraints_[modes_.own.size() + i], false));
    }
    return out;
}

}  // namespace

std::vector<RestrainedMotion> RestrainMotions(PartKinematics::Motions modes, std::size_t coordinates, double lref)
{
    Restrainer restrainer(std::move(modes), coordinates, lref);
    restrainer.RestrainOwnMotions();
    restrainer.RestrainDenseMotions();
    return restrainer.Kept();
}

double RestraintSpring(double largestOfItsKind, double largestOfOtherKind)
{
    const double largest = largestOfItsKind > 0 ? largestOfItsKind : largestOfOtherKind;
    return largest > 0 ? thresholds::RestraintSpringRatio * largest : 1.0;
}

}  // namespace platform::mechanics
