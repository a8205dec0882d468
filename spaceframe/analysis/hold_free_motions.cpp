#include "spaceframe/analysis/hold_free_motions.h"

#include "spaceframe/analysis/loads_without_equations.h"
#include "spaceframe/analysis/vector3.h"
#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace kiv3d {

namespace {

// The restraint's spring against the largest stiffness of its kind at its joint.
constexpr double RestraintRatio = 1e4;
// Loads and coordinates are stored in single precision: a few units of its last place (2^-24) of each
// load's work along a motion is what their rounding leaves there.
constexpr double LoadRounding = 16 * 5.960464477539063e-08;

// The equations of a joint's translations (first 1) or rotations (first 4) that its support leaves free.
double largestStiffness(const ProgramState& s, const SkylineView& matrix, std::int32_t joint, int first)
{
    const JointRecord& record = s.JointTable[static_cast<std::size_t>(joint)];
    const auto held = SupportRestraints(record.Support);
    double largest = 0;
    for (int d = first; d < first + 3; ++d)
        if (const std::int32_t e = record.Equation[d]; e > 0 && e <= matrix.EquationCount && !held[static_cast<std::size_t>(d)])
            largest = std::max(largest, std::fabs(matrix.At(e, e)));
    return largest;
}

std::size_t term(std::int32_t e, int loadCases, int c)
{
    return (static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c);
}

// Solves the small symmetric system g · x = b (n × n, row-major) by elimination with row exchanges; an
// equation without a pivot gets 0.
std::vector<double> solveSmall(std::vector<double> g, std::vector<double> b, std::size_t n)
{
    std::vector<std::size_t> row(n);
    for (std::size_t i = 0; i < n; ++i)
        row[i] = i;
    double scale = 0;
    for (const double v : g)
        scale = std::max(scale, std::fabs(v));
    std::vector<double> x(n, 0.0);
    std::vector<std::uint8_t> skipped(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t best = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(g[i * n + k]) > std::fabs(g[best * n + k]))
                best = i;
        if (best != k) {
            for (std::size_t j = 0; j < n; ++j)
                std::swap(g[k * n + j], g[best * n + j]);
            std::swap(b[k], b[best]);
        }
        const double pivot = g[k * n + k];
        if (!(std::fabs(pivot) > 1e-14 * scale)) {
            skipped[k] = 1;
            continue;
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = g[i * n + k] / pivot;
            if (f == 0)
                continue;
            for (std::size_t j = k; j < n; ++j)
                g[i * n + j] -= f * g[k * n + j];
            b[i] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        if (skipped[k])
            continue;
        double sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            sum -= g[k * n + j] * x[j];
        x[k] = sum / g[k * n + k];
    }
    return x;
}

}  // namespace

MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, double tolerance,
                                        double shortest, double partLength)
{
    // The motion's turn: its largest turn of a joint, or of an element where it turns none (a truss's
    // joints moving across its plane: its largest move over the part's length).
    double turnScale = 0;
    for (const JointLoadAlongMotion& j : joints)
        turnScale = std::max({turnScale, Norm(j.Turn), Norm(j.Move) / partLength});
    const double lever = 2 * tolerance * turnScale, tilt = 2 * tolerance / shortest * turnScale;
    MotionLoadVerdict verdict;
    double sizes = 0, typed = 0;
    for (const JointLoadAlongMotion& j : joints) {
        verdict.Work += Dot(j.Force, j.Move) + Dot(j.Moment, j.Turn);
        sizes += Norm(j.Force) * Norm(j.Move) + Norm(j.Moment) * Norm(j.Turn);
        // Only at a joint the motion moves (turns) by more than the tolerance gives: a joint that moves no
        // more stands on a lever the run took as meant (a kink beyond the tolerance).
        for (std::size_t k = 0; k < 3; ++k) {
            if (Norm(j.Move) > lever)
                typed += std::fabs(j.Force[k]) * std::min(std::fabs(j.Move[k]), lever);
            if (Norm(j.Turn) > tilt)
                typed += std::fabs(j.TypedMoment[k]) * std::min(std::fabs(j.Turn[k]), tilt);
        }
    }
    verdict.Rounding = LoadRounding * sizes + typed;
    verdict.Driven = std::fabs(verdict.Work) > verdict.Rounding;
    return verdict;
}

std::pair<std::int32_t, int> JointDirectionOfEquation(const ProgramState& s, std::int32_t e)
{
    for (std::int32_t j = 1; j <= s.JointCount; ++j)
        for (int d = 1; d <= 6; ++d)
            if (s.JointTable[static_cast<std::size_t>(j)].Equation[d] == e)
                return {j, d};
    return {0, 0};
}

std::vector<HeldMotion> HoldFreeMotions(const ProgramState& s, const AnalysisState& a, const SkylineView& matrix)
{
    std::vector<HeldMotion> held;
    const std::int32_t n = matrix.EquationCount;
    auto equationOf = [&](std::int32_t joint, int d) -> std::int32_t {
        if (joint < 1 || joint > s.JointCount || d < 1 || d > 6)
            return 0;
        const std::int32_t e = s.JointTable[static_cast<std::size_t>(joint)].Equation[d];
        return e > 0 && e <= n ? e : 0;
    };
    // The stiffness of each joint before any spring is added.
    std::vector<double> stiffness;
    for (const FreeMotion& motion : a.FreeMotions.Motions) {
        const int first = motion.RestraintDirection <= 3 ? 1 : 4;
        double k = motion.RestraintJoint >= 1 && motion.RestraintJoint <= s.JointCount
                       ? largestStiffness(s, matrix, motion.RestraintJoint, first)
                       : 0.0;
        if (!(k > 0) && motion.RestraintJoint >= 1 && motion.RestraintJoint <= s.JointCount)
            k = largestStiffness(s, matrix, motion.RestraintJoint, 5 - first);
        stiffness.push_back(k > 0 ? RestraintRatio * k : 1.0);
    }
    for (std::size_t i = 0; i < a.FreeMotions.Motions.size(); ++i) {
        const FreeMotion& motion = a.FreeMotions.Motions[i];
        HeldMotion h;
        h.Equation = equationOf(motion.RestraintJoint, motion.RestraintDirection);
        h.Stiffness = stiffness[i];
        for (const MotionTerm& t : motion.Terms)
            if (const std::int32_t e = equationOf(t.Joint, t.Direction); e > 0)
                h.Terms.push_back({e, t.Value, t.Joint, t.Direction});
        if (h.Equation > 0)
            matrix.At(h.Equation, h.Equation) += h.Stiffness;
        held.push_back(std::move(h));
    }
    return held;
}

void JudgeHeldMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held,
                      const std::vector<double>& loads)
{
    const int loadCases = s.LoadCaseCount;
    const std::vector<FreeMotion>& motions = a.FreeMotions.Motions;
    a.RestraintReactions.assign(held.size() * static_cast<std::size_t>(std::max(loadCases, 0)), 0.0);
    if (held.empty() || loadCases <= 0)
        return;
    std::vector<double>& solution = a.LoadVectors;

    // The sizes of the moments typed as joint loads, per joint and loading (load case 0 counts as loading 1).
    std::map<std::pair<std::int32_t, int>, Vector3> typedMoments;
    for (int row = 1; row <= a.JointLoadRowCount && row < static_cast<int>(s.JointLoadTable.size()); ++row) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(row)];
        if (load.Mx == 0 && load.My == 0 && load.Mz == 0)
            continue;
        Vector3& sizes = typedMoments[{load.Joint, load.LoadCase == 0 ? 1 : load.LoadCase}];
        sizes = {sizes[0] + std::fabs(load.Mx), sizes[1] + std::fabs(load.My), sizes[2] + std::fabs(load.Mz)};
    }

    std::vector<std::size_t> driven;  // motion index * loadCases + c - 1
    for (std::size_t i = 0; i < held.size(); ++i) {
        const HeldMotion& h = held[i];
        if (h.Equation <= 0)
            continue;
        const FreeMotion& motion = motions[i];
        // Per joint of the motion: its move and turn (directions 1..6 at 0..5).
        // (The terms come joint by joint.)
        std::vector<std::pair<std::int32_t, std::array<double, 6>>> motionAt;
        for (const HeldTerm& t : h.Terms) {
            if (motionAt.empty() || motionAt.back().first != t.Joint)
                motionAt.push_back({t.Joint, {}});
            motionAt.back().second[static_cast<std::size_t>(t.Direction - 1)] += t.Value;
        }
        for (int c = 1; c <= loadCases; ++c) {
            const double reaction = h.Stiffness * solution[term(h.Equation, loadCases, c)];
            a.RestraintReactions[i * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c - 1)] = reaction;
            // The loads as they stand at the motion's joints. The reaction equals their work along the motion
            // to the rounding of the element matrices (built on the same places as the motions): the work is
            // judged as the loads give it.
            std::vector<JointLoadAlongMotion> joints;
            for (const auto& [joint, m] : motionAt) {
                JointLoadAlongMotion j;
                for (int d = 1; d <= 6; ++d)
                    if (const std::int32_t e = s.JointTable[static_cast<std::size_t>(joint)].Equation[d];
                        e > 0 && e <= a.EquationCount)
                        (d <= 3 ? j.Force : j.Moment)[static_cast<std::size_t>((d - 1) % 3)] = loads[term(e, loadCases, c)];
                j.Move = {m[0], m[1], m[2]};
                j.Turn = {m[3], m[4], m[5]};
                if (const auto typed = typedMoments.find({joint, c}); typed != typedMoments.end())
                    j.TypedMoment = typed->second;
                joints.push_back(j);
            }
            if (JudgeLoadsAlongMotion(joints, motion.Tolerance, motion.Shortest, motion.PartLength).Driven)
                driven.push_back(i * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c - 1));
        }
    }

    // Driven motions fail the run at their restraint, naming the member whose load does the most work along
    // the motion where that outweighs the joint loads'.
    if (!driven.empty()) {
        std::map<std::pair<std::int32_t, int>, std::vector<std::pair<std::size_t, double>>> along;  // (joint, d) -> (motion, value)
        for (const std::size_t k : driven) {
            const std::size_t i = k / static_cast<std::size_t>(loadCases);
            for (const HeldTerm& t : held[i].Terms)
                along[{t.Joint, t.Direction}].push_back({i, t.Value});
        }
        std::map<std::pair<std::size_t, int>, std::map<std::int32_t, double>> workOf;  // (motion, loading) -> member -> work
        ForEachLoadPart(
            s, a, [&along](std::int32_t j, int d) { return along.count({j, d}) > 0; },
            [&](std::int32_t joint, int d, int loading, std::int32_t member, double load, double) {
                for (const auto& [i, value] : along[{joint, d}])
                    workOf[{i, loading}][member] += load * value;
            });
        for (const std::size_t k : driven) {
            const std::size_t i = k / static_cast<std::size_t>(loadCases);
            const int c = static_cast<int>(k % static_cast<std::size_t>(loadCases)) + 1;
            std::int32_t member = 0;
            double largest = 0;
            for (const auto& [m, w] : workOf[{i, c}])
                if (std::fabs(w) > largest) {
                    largest = std::fabs(w);
                    member = m;
                }
            a.LoadedFreeDirections.push_back({motions[i].RestraintJoint, motions[i].RestraintDirection, c, member});
        }
    }

    // The motions put at rest, part by part: the least-squares part of the solution along them taken out,
    // measured by the joints' moves; what that leaves undecided (the combinations that move no joint: spins)
    // measured by the joints' turns.
    // The motions of one joint (or rigid body) alone, each on an axis of its own, are put at rest with the
    // others of the same joint after the part's others: a truss of thousands of joints in a skew plane has
    // one across the plane at each, which share nothing.
    std::map<std::pair<int, std::int32_t>, std::vector<std::size_t>> byPart;  // (part, 0 or the joint alone)
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i].Terms.empty())
            continue;
        std::int32_t alone = 0;
        if (motions[i].Alone) {
            alone = held[i].Terms.front().Joint;
            for (const HeldTerm& t : held[i].Terms)
                alone = std::min(alone, t.Joint);
        }
        byPart[{motions[i].Part, alone}].push_back(i);
    }
    for (const auto& [part, members] : byPart) {
        const std::size_t k = members.size();
        // Gram matrices of the motions' moves and turns.
        // Each motion's moves and turns as (equation, value), in equation order.
        using Entries = std::vector<std::pair<std::int32_t, double>>;
        std::vector<Entries> moves(k), turns(k);
        for (std::size_t x = 0; x < k; ++x) {
            for (const HeldTerm& t : held[members[x]].Terms)
                (t.Direction <= 3 ? moves : turns)[x].push_back({t.Equation, t.Value});
            std::sort(moves[x].begin(), moves[x].end());
            std::sort(turns[x].begin(), turns[x].end());
        }
        auto gramOf = [k](const std::vector<Entries>& v) {
            std::vector<double> g(k * k, 0.0);
            for (std::size_t x = 0; x < k; ++x)
                for (std::size_t y = x; y < k; ++y) {
                    double sum = 0;
                    for (std::size_t i = 0, j = 0; i < v[x].size() && j < v[y].size();) {
                        if (v[x][i].first < v[y][j].first)
                            ++i;
                        else if (v[y][j].first < v[x][i].first)
                            ++j;
                        else
                            sum += v[x][i++].second * v[y][j++].second;
                    }
                    g[x * k + y] = g[y * k + x] = sum;
                }
            return g;
        };
        const std::vector<double> moveGram = gramOf(moves), turnGram = gramOf(turns);
        std::vector<double> values, vectors;
        SymmetricEigen(moveGram, static_cast<int>(k), values, vectors);
        const double largest = values.empty() ? 0.0 : std::max(values.back(), 0.0);
        for (int c = 1; c <= loadCases; ++c) {
            auto projection = [&](const std::vector<Entries>& v) {
                std::vector<double> p(k, 0.0);
                for (std::size_t x = 0; x < k; ++x)
                    for (const auto& [e, value] : v[x])
                        p[x] += value * solution[term(e, loadCases, c)];
                return p;
            };
            const std::vector<double> moveRhs = projection(moves), turnRhs = projection(turns);
            // amount = Σ over the moving eigenvectors (v·b / λ) v, then the turns over the rest.
            std::vector<double> amount(k, 0.0);
            std::vector<std::size_t> still;  // eigenvectors that move no joint
            for (std::size_t q = 0; q < k; ++q) {
                if (!(values[q] > 1e-16 * largest) || !(largest > 0)) {
                    still.push_back(q);
                    continue;
                }
                double dot = 0;
                for (std::size_t x = 0; x < k; ++x)
                    dot += vectors[x * k + q] * moveRhs[x];
                for (std::size_t x = 0; x < k; ++x)
                    amount[x] += dot / values[q] * vectors[x * k + q];
            }
            if (!still.empty()) {
                // Within the still combinations s_q: minimise the turns of u - V·amount - Σ β_q V·s_q.
                const std::size_t r = still.size();
                std::vector<double> g(r * r, 0.0), b(r, 0.0);
                for (std::size_t p = 0; p < r; ++p) {
                    for (std::size_t x = 0; x < k; ++x) {
                        const double sp = vectors[x * k + still[p]];
                        double residual = turnRhs[x];
                        for (std::size_t y = 0; y < k; ++y)
                            residual -= turnGram[x * k + y] * amount[y];
                        b[p] += sp * residual;
                        for (std::size_t q = 0; q < r; ++q)
                            for (std::size_t y = 0; y < k; ++y)
                                g[p * r + q] += sp * turnGram[x * k + y] * vectors[y * k + still[q]];
                    }
                }
                const std::vector<double> beta = solveSmall(g, b, r);
                for (std::size_t p = 0; p < r; ++p)
                    for (std::size_t x = 0; x < k; ++x)
                        amount[x] += beta[p] * vectors[x * k + still[p]];
            }
            for (std::size_t x = 0; x < k; ++x)
                for (const HeldTerm& t : held[members[x]].Terms)
                    solution[term(t.Equation, loadCases, c)] -= amount[x] * t.Value;
        }
    }
}

}  // namespace kiv3d
