#include "platform/mechanics/part_kinematics.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// The combination of unit size of the `rigid` motions (over the active columns) that the rows resist
// least: the smallest eigenvector of the images' Gram matrix over the motions' own.
std::vector<double> leastResisted(const std::vector<SparseRow>& rows, const std::vector<std::vector<double>>& rigid, int columns)
{
    const int k = static_cast<int>(rigid.size());
    std::vector<std::vector<double>> images(rigid.size(), std::vector<double>(rows.size(), 0.0));
    for (std::size_t m = 0; m < rigid.size(); ++m)
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (const auto& [c, v] : rows[r])
                images[m][r] += v * rigid[m][static_cast<std::size_t>(c)];
    std::vector<double> gram(static_cast<std::size_t>(k * k), 0.0);
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b)
            for (std::size_t r = 0; r < rows.size(); ++r)
                gram[static_cast<std::size_t>(a * k + b)] += images[static_cast<std::size_t>(a)][r] * images[static_cast<std::size_t>(b)][r];
    // Scaled by each motion's own size, so that a slide and a turn compare alike.
    std::vector<double> size(static_cast<std::size_t>(k), 0.0);
    for (int a = 0; a < k; ++a) {
        for (const double x : rigid[static_cast<std::size_t>(a)])
            size[static_cast<std::size_t>(a)] += x * x;
        size[static_cast<std::size_t>(a)] = std::sqrt(size[static_cast<std::size_t>(a)]);
    }
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b)
            if (size[static_cast<std::size_t>(a)] > 0 && size[static_cast<std::size_t>(b)] > 0)
                gram[static_cast<std::size_t>(a * k + b)] /= size[static_cast<std::size_t>(a)] * size[static_cast<std::size_t>(b)];
    std::vector<double> values, vectors;
    SymmetricEigen(gram, k, values, vectors);
    std::vector<double> least(static_cast<std::size_t>(columns), 0.0);
    for (int a = 0; a < k; ++a)
        if (size[static_cast<std::size_t>(a)] > 0)
            for (int c = 0; c < columns; ++c)
                least[static_cast<std::size_t>(c)] +=
                    vectors[static_cast<std::size_t>(a * k)] / size[static_cast<std::size_t>(a)] * rigid[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)];
    return least;
}

// The rows each times its weight, and the holding rows beside them as a support's.
std::vector<SparseRow> weighedRows(const std::vector<SparseRow>& rows, const std::vector<double>& weight, const std::vector<SparseRow>& holding)
{
    std::vector<SparseRow> held = rows;
    for (std::size_t r = 0; r < held.size(); ++r)
        for (auto& term : held[r])
            term.second *= weight[r];
    for (SparseRow row : holding) {
        for (auto& term : row)
            term.second *= HeldWeight;
        held.push_back(std::move(row));
    }
    return held;
}

// Each element's row weighed by the largest of what the typing can change of the rows over its own (no
// more than a support's weight).
void weighByBounds(const std::vector<double>& bounds, const std::vector<RowSource>& sources, std::vector<double>& weight)
{
    double largest = 0;
    for (const double b : bounds)
        if (std::isfinite(b))
            largest = std::max(largest, b);
    for (std::size_t r = 0; r < sources.size(); ++r)
        if (sources[r].element >= 0)
            weight[r] = std::min(largest / bounds[r], HeldWeight);
}

}  // namespace

// A motion judged against the typing. Typed to the tolerance, the two ends of an element stand within
// twice the tolerance of where they were meant against each other: the element and its section axes turn
// by up to that over its length, which changes each of its rows by up to that turn times |G| (G =
// Σ factor · frame vector × motion of an end). A joint of a rigid body moved by the tolerance changes the
// body's lever to it: a row's move terms at that joint by up to the body's turn times the tolerance. A
// supported direction is held as it is. Judged: what the typing can change of each row, the largest ratio
// of a row's misfit to that, and the ratio of the misfits as a whole.
PartKinematics::Judged PartKinematics::judge(const std::vector<double>& active, double tolerance) const
{
    Judged out;
    const JointMotions motion = jointMotions(fullColumnsOf(active));
    double largest = 0;  // the largest move, a turn counted at half the part's mean element length
    for (const auto& m : motion)
        largest = std::max({largest, Norm(m[0]), 0.5 * lref_ * Norm(m[1])});
    if (!(largest > 0)) {
        out.worst = out.misfit = std::numeric_limits<double>::infinity();
        return out;
    }
    const double floor = NearRounding * largest;
    double misfit = 0, allowed = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        double deformation = 0;
        for (const auto& [c, v] : rows_[r])
            deformation += v * active[static_cast<std::size_t>(c)];
        const RowSource& source = sources_[r];
        if (source.element < 0) {
            out.bounds.push_back(std::numeric_limits<double>::infinity());
            continue;
        }
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(source.element)];
        const std::size_t ends[2] = {static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)]),
                                     static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)])};
        const double L = geometry_[static_cast<std::size_t>(source.element)].length;
        Vector3 G{};
        double lever = 0;
        for (int t = 0; t < source.termCount; ++t) {
            const FrameTerm& term = source.terms[static_cast<std::size_t>(t)];
            const std::size_t end = ends[term.at / 2];
            const Vector3& frame = FrameVectorOf(geometry_[static_cast<std::size_t>(source.element)], term.frame);
            G = Plus(G, Scaled(Cross(frame, motion[end][term.at % 2]), term.factor));
            const Body& body = bodies_[static_cast<std::size_t>(bodyOf_[end])];
            if (term.at % 2 == 0 && body.whole()) {
                // The body's turn: any joint's turn in a body.
                lever += std::fabs(term.factor) * Norm(motion[end][1]);
            }
        }
        // The element's own turn, with the rounding floor of the search, and the bodies' levers.
        double bound = EndsPerElement * tolerance / L * std::max(Norm(G), floor / L) + lever * EndsPerElement * tolerance;
        bound *= source.scale;
        misfit += deformation * deformation;
        allowed += bound * bound;
        out.bounds.push_back(bound);
        const double ratio = std::fabs(deformation) / bound;
        out.worst = std::isnan(ratio) ? std::numeric_limits<double>::infinity() : std::max(out.worst, ratio);
    }
    out.misfit = allowed > 0 ? std::sqrt(misfit / allowed) : std::numeric_limits<double>::infinity();
    return out;
}

NearMotion PartKinematics::LeastResistedRigidMotion() const
{
    Vector3 centre{};
    for (std::size_t i = 0; i < part_.joints.size(); ++i)
        centre = Plus(centre, place(i));
    centre = Scaled(centre, 1.0 / double(std::max<std::size_t>(part_.joints.size(), 1)));
    std::vector<std::vector<double>> rigid;
    for (int r = 0; r < DirectionCount; ++r)
        if (Has(frame_.space, r))
            rigid.push_back(rigidMotionOnColumns(r, centre));
    return nearMotion(leastResisted(rows_, rigid, columns_));
}

// The rigid motion of the part along or about direction `direction` (about `centre`), on every column, then
// on the active ones.
std::vector<double> PartKinematics::rigidMotionOnColumns(int direction, const Vector3& centre) const
{
    Vector3 move{}, turn{};
    if (direction < 3)
        move[static_cast<std::size_t>(direction)] = lref_;
    else
        turn[static_cast<std::size_t>(direction - 3)] = 1;
    std::vector<double> full(static_cast<std::size_t>(fullColumns_), 0.0);
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        const Body& body = bodies_[b];
        if (body.whole()) {
            const Vector3 atCentre = Plus(move, Cross(turn, Minus(body.centre, centre)));
            for (int d = 0; d < DirectionCount; ++d)
                if (bodyColumn_[d] >= 0)
                    full[static_cast<std::size_t>(body.firstColumn + bodyColumn_[d])] =
                        IsTurn(d) ? turn[static_cast<std::size_t>(d - TurnX)] : atCentre[static_cast<std::size_t>(d)] / lref_;
            continue;
        }
        const std::size_t i = static_cast<std::size_t>(body.joints.front());
        const Vector3 atJoint = Plus(move, Cross(turn, Minus(place(i), centre)));
        for (int d = 0; d < DirectionCount; ++d)
            if (body.columnOf[d] >= 0)
                full[static_cast<std::size_t>(body.columnOf[d])] =
                    IsTurn(d) ? turn[static_cast<std::size_t>(d - TurnX)] : atJoint[static_cast<std::size_t>(d)] / lref_;
    }
    return activeColumnsOf(full);
}

NearMotion PartKinematics::nearMotion(const std::vector<double>& active) const
{
    NearMotion out;
    out.motion = jointMotions(fullColumnsOf(active));
    out.elementMisfits.assign(part_.elements.size(), 0.0);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        double deformation = 0;
        for (const auto& [c, v] : rows_[r])
            deformation += v * active[static_cast<std::size_t>(c)];
        if (sources_[r].element < 0) {
            out.supportMisfit += deformation * deformation;
            continue;
        }
        const auto at = std::lower_bound(part_.elements.begin(), part_.elements.end(), sources_[r].element);
        out.elementMisfits[static_cast<std::size_t>(at - part_.elements.begin())] += deformation * deformation;
    }
    return out;
}

// Per active column, 1 where a row reaches it.
std::vector<char> PartKinematics::reachedColumns() const
{
    std::vector<char> reached(static_cast<std::size_t>(columns_), 0);
    for (const SparseRow& row : rows_)
        for (const auto& [c, v] : row)
            if (v != 0)
                reached[static_cast<std::size_t>(c)] = 1;
    return reached;
}

// The free motions FreeMotions found, on the reached columns, orthonormal.
std::vector<std::vector<double>> PartKinematics::freeMotionsOn(const std::vector<char>& reached) const
{
    const int n = columns_;
    std::vector<std::vector<double>> free;
    for (std::vector<double> v : activeModes_) {
        double whole = 0, own = 0;
        for (const double x : v)
            whole += x * x;
        for (int c = 0; c < n; ++c)
            if (!reached[static_cast<std::size_t>(c)])
                v[static_cast<std::size_t>(c)] = 0;
        for (const double x : v)
            own += x * x;
        if (!(own > IndependentShare * IndependentShare * whole))
            continue;
        const double left = RemovePartsAlong(v, free, n);
        if (!(left > IndependentShare * own))
            continue;
        for (double& x : v)
            x /= std::sqrt(left);
        free.push_back(std::move(v));
    }
    return free;
}

std::optional<NearMotion> PartKinematics::NearMechanism(double tolerance) const
{
    const int n = columns_;
    if (Bodies() <= 1 || n == 0)
        return std::nullopt;
    const std::vector<char> reached = reachedColumns();
    const std::vector<std::vector<double>> free = freeMotionsOn(reached);
    // The motion the rows resist least shares its misfit among them in proportion to their sizes, those of
    // stiff members beside the near mechanism too (a post beside a joint nearly in line with its two bars),
    // which the typing cannot free. So each row is weighed by what the typing can change of it along the
    // motion found (the largest of those over its own), and the motion found again: a few rounds give the
    // motion whose misfit is spread as the typing allows. A support, whose direction the typing leaves,
    // weighs the most from the start, and so do the rows that hold the free motions.
    std::vector<double> weight(rows_.size(), 1.0);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (sources_[r].element < 0)
            weight[r] = HeldWeight;
    const std::vector<SparseRow> holding = HoldingRows(n, reached, free);
    double worst = std::numeric_limits<double>::infinity();
    for (int round = 0; round < NearRounds; ++round) {
        const std::vector<SparseRow> held = weighedRows(rows_, weight, holding);
        const SparseFactor factor(held, n, 0);
        const std::vector<double> near = NearestMechanism(factor, held, n, reached, free);
        if (near.empty())
            return std::nullopt;
        const Judged judged = judge(near, tolerance);
        if (judged.worst <= 1) {
            // Each row within what the typing can change of it alone; whether one movement of the joints
            // within the tolerance frees every row at once decides.
            if (typingThatFrees(near, tolerance) <= tolerance * (1 + TypingSlack))
                return nearMotion(near);
            return std::nullopt;
        }
        // Far beyond what the typing changes of the rows as a whole (a sound structure), or weighed without
        // gain: the typing cannot free the motion.
        if (judged.misfit > FarMisfit || !(judged.worst < NearGain * worst))
            return std::nullopt;
        worst = judged.worst;
        weighByBounds(judged.bounds, sources_, weight);
    }
    return std::nullopt;
}

}  // namespace platform::mechanics
