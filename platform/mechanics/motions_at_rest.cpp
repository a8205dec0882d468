#include "platform/mechanics/motions_at_rest.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/small_system.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::mechanics {

namespace {

using Entries = std::vector<std::pair<std::size_t, double>>;

double product(const Entries& a, const Entries& b)
{
    double sum = 0;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i].first < b[j].first)
            ++i;
        else if (b[j].first < a[i].first)
            ++j;
        else
            sum += a[i++].second * b[j++].second;
    }
    return sum;
}

// Per coordinate, the motions with a term there and its value, in coordinate order and within a coordinate
// in motion order (a counting sort over the coordinates); the coordinates more than one motion has a term
// on go to `shared`.
struct TermOfMotion {
    std::size_t motion;
    double value;
};

std::vector<TermOfMotion> termsByCoordinate(const std::vector<MotionCoordinates>& motions, bool turns, std::vector<std::size_t>& start,
                                            std::vector<std::size_t>& shared)
{
    auto of = [turns](const MotionCoordinates& m) -> const std::vector<std::pair<std::size_t, double>>& { return turns ? m.turns : m.moves; };
    std::size_t coordinates = 0;
    for (const MotionCoordinates& m : motions)
        for (const auto& term : of(m))
            coordinates = std::max(coordinates, term.first + 1);
    start.assign(coordinates + 1, 0);
    for (const MotionCoordinates& m : motions)
        for (const auto& term : of(m))
            if (++start[term.first + 1] == 2)
                shared.push_back(term.first);
    for (std::size_t c = 0; c < coordinates; ++c)
        start[c + 1] += start[c];
    std::vector<TermOfMotion> terms(start.back());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t m = 0; m < motions.size(); ++m)
        for (const auto& [c, v] : of(motions[m]))
            terms[next[c]++] = {m, v};
    return terms;
}

// Joins the motions of one part whose products (moves, or turns) are above the rounding of their sizes.
void joinUnsquare(const std::vector<MotionCoordinates>& motions, const std::vector<int>& partOf, bool turns, JoinedSets& joined)
{
    std::vector<std::size_t> start, shared;
    const std::vector<TermOfMotion> terms = termsByCoordinate(motions, turns, start, shared);
    std::vector<double> size(motions.size(), 0.0);
    for (const TermOfMotion& t : terms)
        size[t.motion] += t.value * t.value;
    // The products of the pairs that share a coordinate: (first motion, second motion, product) summed.
    struct Pair {
        std::size_t a, b;
        double product;
    };
    std::vector<Pair> pairs;
    for (const std::size_t c : shared)
        for (std::size_t x = start[c]; x < start[c + 1]; ++x)
            for (std::size_t y = x + 1; y < start[c + 1]; ++y)
                if (partOf[terms[x].motion] == partOf[terms[y].motion] && terms[x].motion != terms[y].motion)
                    pairs.push_back({terms[x].motion, terms[y].motion, terms[x].value * terms[y].value});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.a != q.a ? p.a < q.a : p.b < q.b; });
    for (std::size_t i = 0; i < pairs.size();) {
        double product = 0;
        std::size_t j = i;
        for (; j < pairs.size() && pairs[j].a == pairs[i].a && pairs[j].b == pairs[i].b; ++j)
            product += pairs[j].product;
        if (std::fabs(product) > thresholds::TermNoise * std::sqrt(size[pairs[i].a] * size[pairs[i].b]))
            joined.Join(static_cast<int>(pairs[i].a), static_cast<int>(pairs[i].b));
        i = j;
    }
}

}  // namespace

std::vector<std::vector<std::size_t>> GroupsAtRest(const std::vector<MotionCoordinates>& motions, const std::vector<int>& partOf)
{
    std::vector<std::vector<std::size_t>> groups;
    if (motions.empty())
        return groups;
    JoinedSets joined(static_cast<int>(motions.size()) - 1);
    joinUnsquare(motions, partOf, false, joined);
    joinUnsquare(motions, partOf, true, joined);
    std::vector<std::size_t> groupOf(motions.size(), motions.size());
    for (std::size_t m = 0; m < motions.size(); ++m) {
        std::size_t& group = groupOf[static_cast<std::size_t>(joined.Find(static_cast<int>(m)))];
        if (group == motions.size()) {
            group = groups.size();
            groups.emplace_back();
        }
        groups[group].push_back(m);
    }
    return groups;
}

MotionsAtRest::MotionsAtRest(std::vector<MotionCoordinates> motions, double offAxis) : motions_(std::move(motions))
{
    const std::size_t k = motions_.size();
    moveGram_.assign(k * k, 0.0);
    turnGram_.assign(k * k, 0.0);
    for (std::size_t x = 0; x < k; ++x)
        for (std::size_t y = x; y < k; ++y) {
            moveGram_[x * k + y] = moveGram_[y * k + x] = product(motions_[x].moves, motions_[y].moves);
            turnGram_[x * k + y] = turnGram_[y * k + x] = product(motions_[x].turns, motions_[y].turns);
        }
    SymmetricEigen(moveGram_, static_cast<int>(k), values_, vectors_);
    // A combination is a spin where its moves stay within what the joints' offsets from its axis give its
    // turns, or within what the eigenvalues' own rounding leaves beside the group's largest move.
    const double largest = values_.empty() ? 0.0 : std::max(values_.back(), 0.0);
    still_.assign(k, 0);
    for (std::size_t q = 0; q < k; ++q) {
        double turns = 0;
        for (std::size_t x = 0; x < k; ++x)
            for (std::size_t y = 0; y < k; ++y)
                turns += vectors_[x * k + q] * turnGram_[x * k + y] * vectors_[y * k + q];
        still_[q] = !(values_[q] > thresholds::StillShare * largest) || !(values_[q] > offAxis * offAxis * turns);
    }
}

std::vector<double> MotionsAtRest::Amounts(const std::function<double(std::size_t)>& solution) const
{
    const std::size_t k = motions_.size();
    std::vector<double> moveRhs(k, 0.0), turnRhs(k, 0.0);
    for (std::size_t x = 0; x < k; ++x) {
        for (const auto& [c, v] : motions_[x].moves)
            moveRhs[x] += v * solution(c);
        for (const auto& [c, v] : motions_[x].turns)
            turnRhs[x] += v * solution(c);
    }
    // amount = Σ over the moving eigenvectors (v·b / λ) v, then the turns over the rest.
    std::vector<double> amount(k, 0.0);
    std::vector<std::size_t> still;  // eigenvectors that move no joint
    for (std::size_t q = 0; q < k; ++q) {
        if (still_[q]) {
            still.push_back(q);
            continue;
        }
        double dot = 0;
        for (std::size_t x = 0; x < k; ++x)
            dot += vectors_[x * k + q] * moveRhs[x];
        for (std::size_t x = 0; x < k; ++x)
            amount[x] += dot / values_[q] * vectors_[x * k + q];
    }
    if (!still.empty()) {
        // Within the still combinations s_q: the least squares of the turns of u − V·amount − Σ β_q V·s_q.
        const std::size_t r = still.size();
        std::vector<double> g(r * r, 0.0), b(r, 0.0);
        for (std::size_t p = 0; p < r; ++p)
            for (std::size_t x = 0; x < k; ++x) {
                const double sp = vectors_[x * k + still[p]];
                double residual = turnRhs[x];
                for (std::size_t y = 0; y < k; ++y)
                    residual -= turnGram_[x * k + y] * amount[y];
                b[p] += sp * residual;
                for (std::size_t q = 0; q < r; ++q)
                    for (std::size_t y = 0; y < k; ++y)
                        g[p * r + q] += sp * turnGram_[x * k + y] * vectors_[y * k + still[q]];
            }
        const std::vector<double> beta = SolveSmallSystem(g, b, r);
        for (std::size_t p = 0; p < r; ++p)
            for (std::size_t x = 0; x < k; ++x)
                amount[x] += beta[p] * vectors_[x * k + still[p]];
    }
    return amount;
}

}  // namespace platform::mechanics
