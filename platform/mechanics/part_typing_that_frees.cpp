#include "platform/mechanics/part_kinematics.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// How a row changes with the places of the joints: per joint it changes with, ∂ row / ∂ its place.
using PlaceTerms = std::vector<std::pair<std::size_t, Vector3>>;

void addPlaceTerm(PlaceTerms& row, std::size_t joint, const Vector3& v)
{
    for (auto& [j, w] : row)
        if (j == joint) {
            w = Plus(w, v);
            return;
        }
    row.push_back({joint, v});
}

// The movement of the joints that frees a motion (typingThatFrees), as least squares: the rows C and their
// changes with the joints' places D, what the motion x deforms them (C·x), and the unknowns that stand
// for a change of the motion δx: per column of the motion C's column and x over √λ, against the
// right-hand side −C·x (and 0 for x · δx).
struct TypingProblem {
    TypingProblem(const std::vector<SparseRow>& rows, std::vector<PlaceTerms> places) : rows(rows), places(std::move(places)) {}

    const std::vector<SparseRow>& rows;
    std::vector<PlaceTerms> places;
    std::vector<double> misfit;
    double largestMisfit = 0;
    std::size_t joints = 0;
    Directions space = 0;
    std::vector<int> axes;  // the directions a plane frame's joints may move along
    double lambda = 0;
    std::vector<SparseRow> motionColumns;
    std::vector<double> rhs;
};

TypingProblem typingProblem(const std::vector<SparseRow>& rows, std::vector<PlaceTerms> places, const std::vector<double>& active,
                            std::size_t joints, Directions space, double tolerance)
{
    TypingProblem problem(rows, std::move(places));
    const std::size_t count = rows.size(), n = active.size();
    problem.joints = joints;
    problem.space = space;
    problem.misfit.assign(count, 0.0);
    for (std::size_t r = 0; r < count; ++r)
        for (const auto& [c, v] : rows[r])
            problem.misfit[r] += v * active[static_cast<std::size_t>(c)];
    for (int k = 0; k < 3; ++k)
        if (Has(space, k))
            problem.axes.push_back(k);
    // The unknowns as rows of (A·W^-1/2)ᵀ over the constraints (the rows, then x · δx = 0), so that the factor
    // of those rows is that of A·W⁻¹·Aᵀ: per joint coordinate D's column over √(its weight), per column of
    // the motion C's column and x over √λ. A change of the motion as large as the motion costs what a
    // hundredth of the tolerance does at a joint.
    const double lambda = TypingMotionCost * TypingMotionCost * tolerance * tolerance;
    problem.lambda = lambda;
    problem.motionColumns.resize(n);
    for (std::size_t r = 0; r < count; ++r)
        for (const auto& [c, v] : rows[r])
            problem.motionColumns[static_cast<std::size_t>(c)].push_back({static_cast<int>(r), v / std::sqrt(lambda)});
    for (std::size_t c = 0; c < n; ++c)
        if (active[c] != 0)
            problem.motionColumns[c].push_back({static_cast<int>(count), active[c] / std::sqrt(lambda)});
    problem.rhs.assign(count + 1, 0.0);
    for (std::size_t r = 0; r < count; ++r) {
        problem.rhs[r] = -problem.misfit[r];
        problem.largestMisfit = std::max(problem.largestMisfit, std::fabs(problem.misfit[r]));
    }
    return problem;
}

// A movement of the joints (m) and the change of the motion that goes with it.
struct TypingMovement {
    std::vector<Vector3> moved;
    std::vector<double> change;
};

// The movement that frees every row at the least sum of the joints' squared moves over their weights.
TypingMovement weighedMovement(const TypingProblem& problem, const std::vector<double>& weight)
{
    const std::size_t rows = problem.rows.size(), joints = problem.joints, n = problem.motionColumns.size();
    const double lambda = problem.lambda;
    std::vector<SparseRow> unknowns(joints * problem.axes.size());
    for (std::size_t r = 0; r < rows; ++r)
        for (const auto& [j, v] : problem.places[r])
            for (std::size_t a = 0; a < problem.axes.size(); ++a)
                if (const double x = v[static_cast<std::size_t>(problem.axes[a])]; x != 0)
                    unknowns[j * problem.axes.size() + a].push_back({static_cast<int>(r), x / std::sqrt(weight[j])});
    unknowns.insert(unknowns.end(), problem.motionColumns.begin(), problem.motionColumns.end());
    const SparseFactor factor(unknowns, static_cast<int>(rows) + 1, 0);
    const std::vector<double> z = factor.solveNormal(problem.rhs);
    TypingMovement movement{std::vector<Vector3>(joints, Vector3{}), std::vector<double>(n, 0.0)};
    for (std::size_t r = 0; r < rows; ++r)
        for (const auto& [j, v] : problem.places[r])
            movement.moved[j] = Plus(movement.moved[j], Scaled(v, z[r] / weight[j]));
    for (Vector3& m : movement.moved)
        for (int k = 0; k < 3; ++k)
            if (!Has(problem.space, k))
                m[static_cast<std::size_t>(k)] = 0;
    for (std::size_t c = 0; c < n; ++c)
        for (const auto& [r, v] : problem.motionColumns[c])
            movement.change[c] += v * z[static_cast<std::size_t>(r)] / std::sqrt(lambda);
    return movement;
}

// What the movement leaves of the rows' misfits: the largest.
double largestLeft(const TypingProblem& problem, const TypingMovement& movement)
{
    double left = 0;
    for (std::size_t r = 0; r < problem.rows.size(); ++r) {
        double changed = problem.misfit[r];
        for (const auto& [j, v] : problem.places[r])
            changed += Dot(v, movement.moved[j]);
        for (const auto& [c, v] : problem.rows[r])
            changed += v * movement.change[static_cast<std::size_t>(c)];
        left = std::max(left, std::fabs(changed));
    }
    return left;
}

// Each joint's weight grown with its share of the movement (`total`: the weighed sum of the joints' moves),
// none below a billionth of the heaviest.
void reweigh(std::vector<double>& weight, const std::vector<Vector3>& moved, double total)
{
    double heaviest = 0;
    for (std::size_t j = 0; j < weight.size(); ++j) {
        weight[j] = weight[j] * Norm(moved[j]) / total;
        heaviest = std::max(heaviest, weight[j]);
    }
    for (double& w : weight)
        w = std::max(w, LightestTypingWeight * heaviest);
}

}  // namespace

// Per row, how it changes with the places of the joints under `motion` (see typingThatFrees).
std::vector<PlaceTerms> PartKinematics::rowsOverPlaces(const JointMotions& motion) const
{
    std::vector<PlaceTerms> d(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const RowSource& source = sources_[r];
        const auto lever = [&](std::size_t end, const Vector3& coefficient) {
            if (bodies_[static_cast<std::size_t>(bodyOf_[end])].whole())
                addPlaceTerm(d[r], end, Scaled(Cross(coefficient, motion[end][1]), source.scale));
        };
        if (source.element < 0) {
            if (!IsTurn(source.direction)) {
                Vector3 held{};
                held[static_cast<std::size_t>(source.direction)] = 1 / lref_;
                lever(static_cast<std::size_t>(source.joint), held);
            }
            continue;
        }
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(source.element)];
        const ElementGeometry& g = geometry_[static_cast<std::size_t>(source.element)];
        const std::size_t ends[2] = {static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)]),
                                     static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)])};
        Vector3 G{};
        double perLength = 0;  // the part of the row over the element's length
        for (int t = 0; t < source.termCount; ++t) {
            const FrameTerm& term = source.terms[static_cast<std::size_t>(t)];
            const std::size_t end = ends[term.at / 2];
            const Vector3& frame = FrameVectorOf(g, term.frame);
            G = Plus(G, Scaled(Cross(frame, motion[end][term.at % 2]), term.factor));
            if (term.perLength)
                perLength += term.factor * Dot(frame, motion[end][term.at % 2]);
            if (term.at % 2 == 0)
                lever(end, Scaled(frame, term.factor));
        }
        // Turned by a × Δ / L and lengthened by a · Δ (Δ = δp_J − δp_I): the row changes by
        // Δ · (G × a) / L − (its part over the length) · a · Δ / L.
        const Vector3 change = Scaled(Minus(Cross(G, g.along), Scaled(g.along, perLength)), source.scale / g.length);
        addPlaceTerm(d[r], ends[1], change);
        addPlaceTerm(d[r], ends[0], Scaled(change, -1));
    }
    return d;
}

// The movement of the part's joints that makes the motion `active` (of unit size) deform no row, as small as
// it can be: the largest joint's (m). Moving joints by δp turns an element by a × (δp_J − δp_I) / L, which
// changes its rows by G · that turn (judge), and moves a body's joint against the body, which changes a
// row's move terms at that joint by the body's turn crossed with the move: linear in δp. The motion itself
// may change too (δx, square to it: a pin moved carries the turn about it along), so the rows ask
// D·δp + C·δx = −C·x. The largest |δp_j| is made as small as it can be by least squares weighed anew each
// round (Lawson): each joint's weight grows with its share of the movement, so the movement spreads until
// the largest ones are equal.
double PartKinematics::typingThatFrees(const std::vector<double>& active, double tolerance) const
{
    const std::size_t joints = part_.joints.size();
    const TypingProblem problem =
        typingProblem(rows_, rowsOverPlaces(jointMotions(fullColumnsOf(active))), active, joints, frame_.space, tolerance);
    std::vector<double> weight(joints, 1.0 / double(std::max<std::size_t>(joints, 1)));
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < TypingRounds; ++round) {
        const TypingMovement movement = weighedMovement(problem, weight);
        // It must free every row (a row the joints' places cannot change stays as it is).
        if (!(largestLeft(problem, movement) <= TypingRowsFreed * problem.largestMisfit))
            return best;
        double largest = 0, total = 0;
        for (std::size_t j = 0; j < joints; ++j) {
            largest = std::max(largest, Norm(movement.moved[j]));
            total += weight[j] * Norm(movement.moved[j]);
        }
        best = std::min(best, largest);

        if (!(total > 0))
            break;
        reweigh(weight, movement.moved, total);
    }
    return best;
}

}  // namespace platform::mechanics
