#include "platform/mechanics/motion_restraints.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

using Terms = std::vector<std::pair<std::size_t, double>>;

// The scaled size of coordinate k of a motion: moves over the part's length, turns as they are.
double weightOf(std::size_t k, double length) { return k % DirectionCount < 3 ? 1 / length : 1.0; }

}  // namespace

std::vector<RestrainedMotion> RestrainMotions(PartKinematics::Motions modes, std::size_t coordinates, double lref)
{
    std::vector<std::size_t> restraints;
    auto largestOf = [lref](const Terms& terms) {
        std::size_t best = 0;
        double bestSize = -1, value = 0;
        for (const auto& [c, v] : terms)
            if (std::fabs(v) * weightOf(c, lref) > bestSize) {
                bestSize = std::fabs(v) * weightOf(c, lref);
                best = c;
                value = v;
            }
        return std::pair<std::size_t, double>{best, value};
    };
    // Which own motions have a term on each joint direction of the part, and which directions are
    // restraints already: each step then touches only the motions it changes.
    std::vector<std::vector<std::size_t>> ownAt(coordinates);
    for (std::size_t j = 0; j < modes.own.size(); ++j)
        for (const auto& term : modes.own[j])
            ownAt[term.first].push_back(j);
    std::vector<std::uint8_t> isRestraint(coordinates, 0);
    // own_j -= f · own_i, as sparse terms.
    auto subtract = [&ownAt](std::size_t j, Terms& target, double f, const Terms& source, std::size_t zeroAt) {
        for (const auto& [k, w] : source) {
            const auto at = std::find_if(target.begin(), target.end(), [k = k](const auto& term) { return term.first == k; });
            if (at == target.end()) {
                target.push_back({k, -f * w});
                ownAt[k].push_back(j);
            } else {
                at->second -= f * w;
            }
        }
        for (auto& term : target)
            if (term.first == zeroAt)
                term.second = 0;
    };
    for (std::size_t i = 0; i < modes.own.size(); ++i) {
        Terms& own = modes.own[i];
        // Its largest part on a direction no earlier motion holds.
        Terms open;
        for (const auto& term : own)
            if (!isRestraint[term.first])
                open.push_back(term);
        const auto [c, value] = largestOf(open);
        for (auto& term : own)
            term.second /= value;
        restraints.push_back(c);
        isRestraint[c] = 1;
        const std::vector<std::size_t> sharing = ownAt[c];
        for (const std::size_t j : sharing) {
            if (j == i)
                continue;
            const auto at = std::find_if(modes.own[j].begin(), modes.own[j].end(), [c = c](const auto& term) { return term.first == c; });
            if (at != modes.own[j].end() && at->second != 0)
                subtract(j, modes.own[j], at->second, own, c);
        }
        for (auto& v : modes.modes)
            if (const double f = v[c]; f != 0) {
                for (const auto& [k, w] : own)
                    v[k] -= f * w;
                v[c] = 0;
            }
    }
    std::vector<std::vector<double>>& dense = modes.modes;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        std::vector<double>& v = dense[i];
        std::size_t best = 0;
        double bestSize = -1;
        for (std::size_t c = 0; c < v.size(); ++c) {
            const double size = std::fabs(v[c]) * weightOf(c, lref);
            if (size > bestSize) {
                bestSize = size;
                best = c;
            }
        }
        restraints.push_back(best);
        isRestraint[best] = 1;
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
        // A motion of one body alone that moves there too (on the same joint) takes it out as well.
        for (const std::size_t o : std::vector<std::size_t>(ownAt[best])) {
            Terms& own = modes.own[o];
            const auto at = std::find_if(own.begin(), own.end(), [best](const auto& term) { return term.first == best; });
            if (at == own.end() || at->second == 0)
                continue;
            const double f = at->second;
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
                        ownAt[c].push_back(o);
                }
        }
    }
    // The terms kept: the restraint's 1, and the parts above rounding on the directions no motion holds.
    std::vector<RestrainedMotion> out;
    auto add = [&](Terms terms, std::size_t restraint, bool alone) {
        std::sort(terms.begin(), terms.end());
        double largest = 0;
        for (const auto& [c, v] : terms)
            largest = std::max(largest, std::fabs(v) * weightOf(c, lref));
        RestrainedMotion motion;
        motion.restraint = restraint;
        motion.alone = alone;
        for (const auto& [c, v] : terms)
            if (c == restraint || (std::fabs(v) * weightOf(c, lref) > thresholds::TermNoise * largest && !isRestraint[c]))
                motion.terms.push_back({c, c == restraint ? 1.0 : v});
        out.push_back(std::move(motion));
    };
    for (std::size_t i = 0; i < modes.own.size(); ++i)
        add(modes.own[i], restraints[i], true);
    for (std::size_t i = 0; i < dense.size(); ++i) {
        Terms terms;
        for (std::size_t c = 0; c < dense[i].size(); ++c)
            if (dense[i][c] != 0)
                terms.push_back({c, dense[i][c]});
        add(std::move(terms), restraints[modes.own.size() + i], false);
    }
    return out;
}

double RestraintSpring(double largestOfItsKind)
{
    return largestOfItsKind > 0 ? thresholds::RestraintSpringRatio * largestOfItsKind : 1.0;
}

}  // namespace platform::mechanics
