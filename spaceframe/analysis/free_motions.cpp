#include "spaceframe/analysis/free_motions.h"

#include "spaceframe/analysis/element_parts.h"
#include "spaceframe/analysis/element_stiffness.h"
#include "spaceframe/analysis/joint_parts.h"
#include "spaceframe/analysis/worker_pool.h"
#include "spaceframe/analysis/write_element_matrices.h"
#include "spaceframe/model/model_validity.h"
#include "platform/mechanics/null_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace kiv3d {

namespace {

constexpr double SingleUnit = 5.960464477539063e-08;  // 2^-24: half a unit of the last place of a float
constexpr double TypedLength = 1e-3;                   // coordinates are typed to 1 mm
constexpr double TypedShare = 1.0 / 500;               // of the shortest element, where that is less
// A pivot of the kinematic matrix's normal equations at or below this fraction of its diagonal (or of its
// body's largest) may leave a motion without deformation. Its rows are dimensionless and of unit size, so
// an exact free motion leaves a pivot of a few units of double precision, grown by the small pivots before
// it (a line a degree off an axis leaves some 1e-4); a real stiffness may stand below this too (the tip of
// a pin-jointed cantilever of a thousand panels, some 1e-9), so each motion found is confirmed.
constexpr double NullPivotRatio = 1e-9;
// A motion found so deforms no element by more than this fraction of its own size (confirmed row by row):
// a real stiffness at the pivot limit deforms some by its square root.
constexpr double NullResidual = 1e-6;
// Parts of up to this many unknowns (after their rigid bodies are merged) are solved as dense matrices with
// pivoting; larger ones (a pin-jointed truss of thousands of joints) in a narrow profile, in proportion.
constexpr int DenseColumns = 360;
// Small dense eigenproblems: a direction is in a family when its constraints leave at most this square of
// its unit size.
constexpr double FamilyEigenvalue = 1e-12;
// In the search for a mechanism within the typing tolerance: the weight of a row held (a support's, a free
// motion's holding row) against an element's, the most an element's row weighs against another's, and the
// rounds of weighing.
constexpr double HeldWeight = 1e6;
constexpr int NearRounds = 4;
// Rows whose misfit as a whole stands this many times above what the typing can change of them belong to a
// sound structure: no weighing brings them within it.
constexpr double FarMisfit = 30;
// Parts of a free motion below this fraction of its largest part are rounding and left out.
constexpr double TermNoise = 1e-12;

double reachOf(const Vector3& p) { return std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])}); }

Vector3 scaled(const Vector3& v, double f) { return {v[0] * f, v[1] * f, v[2] * f}; }
Vector3 plus(const Vector3& a, const Vector3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

}  // namespace

void SymmetricEigen(std::vector<double> a, int n, std::vector<double>& values, std::vector<double>& vectors)
{
    vectors.assign(static_cast<std::size_t>(n * n), 0.0);
    for (int i = 0; i < n; ++i)
        vectors[static_cast<std::size_t>(i * n + i)] = 1;
    auto at = [n](std::vector<double>& m, int i, int j) -> double& { return m[static_cast<std::size_t>(i * n + j)]; };
    for (int sweep = 0; sweep < 60; ++sweep) {
        double off = 0, diagonal = 0;
        for (int i = 0; i < n; ++i) {
            diagonal += at(a, i, i) * at(a, i, i);
            for (int j = i + 1; j < n; ++j)
                off += at(a, i, j) * at(a, i, j);
        }
        if (off <= 1e-32 * diagonal || off == 0)
            break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double apq = at(a, p, q);
                if (apq == 0)
                    continue;
                const double theta = (at(a, q, q) - at(a, p, p)) / (2 * apq);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < n; ++k) {
                    const double akp = at(a, k, p), akq = at(a, k, q);
                    at(a, k, p) = c * akp - s * akq;
                    at(a, k, q) = s * akp + c * akq;
                }
                for (int k = 0; k < n; ++k) {
                    const double apk = at(a, p, k), aqk = at(a, q, k);
                    at(a, p, k) = c * apk - s * aqk;
                    at(a, q, k) = s * apk + c * aqk;
                }
                for (int k = 0; k < n; ++k) {
                    const double vkp = at(vectors, k, p), vkq = at(vectors, k, q);
                    at(vectors, k, p) = c * vkp - s * vkq;
                    at(vectors, k, q) = s * vkp + c * vkq;
                }
            }
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int x, int y) { return at(a, x, x) < at(a, y, y); });
    values.resize(static_cast<std::size_t>(n));
    std::vector<double> sorted(static_cast<std::size_t>(n * n));
    for (int k = 0; k < n; ++k) {
        values[static_cast<std::size_t>(k)] = at(a, order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(k)]);
        for (int i = 0; i < n; ++i)
            sorted[static_cast<std::size_t>(i * n + k)] = at(vectors, i, order[static_cast<std::size_t>(k)]);
    }
    vectors = std::move(sorted);
}

namespace {

// The null space of the symmetric positive semidefinite n × n matrix `gram`: eigenvectors whose
// eigenvalue is at most `limit`, each a vector of n.
std::vector<std::vector<double>> nullVectors(const std::vector<double>& gram, int n, double limit)
{
    std::vector<std::vector<double>> result;
    if (n == 0)
        return result;
    std::vector<double> values, vectors;
    SymmetricEigen(gram, n, values, vectors);
    for (int k = 0; k < n; ++k) {
        if (!(values[static_cast<std::size_t>(k)] <= limit))
            break;
        std::vector<double> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = vectors[static_cast<std::size_t>(i * n + k)];
        result.push_back(std::move(v));
    }
    return result;
}

// A line or plane fitted to points by least squares: the centre of the points, the principal axes of their
// spread (largest first), and the farthest a point stands off the best line (offLine) and plane (offPlane).
struct Fit {
    Vector3 centre{};
    Vector3 axes[3]{};
    double offLine = 0, offPlane = 0;
};

Fit fitPoints(const std::vector<Vector3>& points)
{
    Fit fit;
    for (const Vector3& p : points)
        fit.centre = plus(fit.centre, p);
    fit.centre = scaled(fit.centre, 1.0 / double(std::max<std::size_t>(points.size(), 1)));
    std::vector<double> spread(9, 0.0);
    for (const Vector3& p : points) {
        const Vector3 d = Minus(p, fit.centre);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                spread[static_cast<std::size_t>(i * 3 + j)] += d[i] * d[j];
    }
    std::vector<double> values, vectors;
    SymmetricEigen(spread, 3, values, vectors);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            fit.axes[2 - k][i] = vectors[static_cast<std::size_t>(i * 3 + k)];
    for (const Vector3& p : points) {
        const Vector3 d = Minus(p, fit.centre);
        const double along = Dot(d, fit.axes[0]);
        fit.offLine = std::max(fit.offLine, Norm(Minus(d, scaled(fit.axes[0], along))));
        fit.offPlane = std::max(fit.offPlane, std::fabs(Dot(d, fit.axes[2])));
    }
    return fit;
}

// The vertical plane fitted to the points' plan places by least squares: its horizontal unit normal, and
// the farthest a point stands off it.
struct VerticalFit {
    Vector3 centre{};
    Vector3 normal{};
    double off = 0;
    bool found = false;
};

VerticalFit fitVerticalPlane(const std::vector<Vector3>& points)
{
    VerticalFit fit;
    for (const Vector3& p : points)
        fit.centre = plus(fit.centre, p);
    fit.centre = scaled(fit.centre, 1.0 / double(std::max<std::size_t>(points.size(), 1)));
    double sxx = 0, sxy = 0, syy = 0;
    for (const Vector3& p : points) {
        const double dx = p[0] - fit.centre[0], dy = p[1] - fit.centre[1];
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    if (!(sxx + syy > 0))
        return fit;  // a vertical line: no one vertical plane
    // The direction of the plan line is the eigenvector of the larger eigenvalue of the 2 × 2 spread.
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    fit.normal = {-std::sin(angle), std::cos(angle), 0};
    for (const Vector3& p : points)
        fit.off = std::max(fit.off, std::fabs(Dot(Minus(p, fit.centre), fit.normal)));
    fit.found = true;
    return fit;
}

// What one element holds, in global axes.
struct ElementKinematics {
    bool valid = false;
    bool axial = false, torsion = false;
    int codeYZ = 5, codeXZ = 5;
    Vector3 x{}, along{}, y{};
    double length = 0;
    bool rigid() const { return valid && axial && torsion && codeYZ == 0 && codeXZ == 0; }
};

ElementKinematics kinematicsOf(const ProgramState& s, const JointPlaces& places, std::int32_t e)
{
    ElementKinematics k;
    const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
    const Vector3 d = Minus(PlaceOf(s, places, element.JointJ), PlaceOf(s, places, element.JointI));
    const double length = Norm(d);
    if (!(length > 0) || !std::isfinite(length))
        return k;
    // The element's stiffness (element_stiffness.h) takes a section value stored as 0 as 1, so only the
    // modulus, the torsion its ends take and the end codes decide what it holds.
    const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(element.Member)];
    const double E = s.MaterialTable[static_cast<std::size_t>(member.Material + 1)].E;
    k.valid = true;
    k.length = length;
    k.axial = E != 0;
    k.torsion = E != 0 && ElementTakesTorsion(s.JointTable[static_cast<std::size_t>(element.JointI)],
                                              s.JointTable[static_cast<std::size_t>(element.JointJ)]);
    k.codeYZ = E != 0 ? element.EndCodeYZ : 5;
    k.codeXZ = E != 0 ? element.EndCodeXZ : 5;
    // Only an element that is not fully rigid gives rows, and needs its axes.
    if (!k.rigid()) {
        const AxisRotation axes = ElementAxes(d[0], d[1], d[2], ElementAngleRadians(member.Angle));
        k.x = {axes[0][0], axes[0][1], axes[0][2]};
        k.along = {axes[1][0], axes[1][1], axes[1][2]};
        k.y = {axes[2][0], axes[2][1], axes[2][2]};
    }
    return k;
}

using SparseRow = std::vector<std::pair<int, double>>;

struct PartMotions {
    std::vector<std::vector<double>> modes;                          // over the part's joint directions
    std::vector<std::vector<std::pair<std::size_t, double>>> own;    // sparse: (i * 6 + d - 1, value)
    std::size_t size() const { return modes.size() + own.size(); }
};

// What a row of the kinematic matrix stands for: a deformation of an element, or a supported direction of
// a body's joint; and the factor that scaled it to unit size.
struct RowSource {
    enum Kind : std::uint8_t { Axial, Torsion, TurnI, TurnJ, Support };
    std::int32_t element = 0;
    Kind kind = Axial;
    std::int32_t joint = -1;  // local, for a support
    int direction = 0;        // 1..6, for a support
    int plane = 0;            // a turn's: 0 about the section's x axis (in the y plane), 1 about its y axis
    double scale = 1;
};

// The kinematic matrix of one part and its free motions.
class PartKinematics {
public:
    PartKinematics(const ProgramState& s, const JointPlaces& places, const ElementPart& part,
                   const std::vector<ElementKinematics>& elements, const std::vector<std::int32_t>& bodyRoot,
                   std::vector<std::int32_t>& localOf)
        : s_(s), places_(places), part_(part), elements_(elements), localOf_(localOf)
    {
        const std::size_t n = part.Joints.size();
        moves_.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            localOf_[static_cast<std::size_t>(part.Joints[i])] = static_cast<std::int32_t>(i);
            const JointRecord& joint = s_.JointTable[static_cast<std::size_t>(part.Joints[i])];
            const auto held = SupportRestraints(joint.Support);
            for (int d = 1; d <= 6; ++d)
                if (joint.Equation[d] > 0 && !held[static_cast<std::size_t>(d)])
                    moves_[i] = static_cast<std::uint8_t>(moves_[i] | (1 << d));
        }
        // Bodies: joints that fully rigid elements join.
        bodyOf_.assign(n, -1);
        std::vector<std::int32_t> bodyOfRoot;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t root = bodyRoot[static_cast<std::size_t>(part.Joints[i])];
            const std::int32_t rootLocal = localOf_[static_cast<std::size_t>(root)];
            if (bodyOf_[static_cast<std::size_t>(rootLocal)] < 0) {
                bodyOf_[static_cast<std::size_t>(rootLocal)] = static_cast<std::int32_t>(bodies_.size());
                bodies_.emplace_back();
            }
            bodyOf_[i] = bodyOf_[static_cast<std::size_t>(rootLocal)];
            bodies_[static_cast<std::size_t>(bodyOf_[i])].joints.push_back(static_cast<std::int32_t>(i));
        }
        double lengthSum = 0;
        int lengths = 0;
        shortest_ = 0;
        for (const std::int32_t e : part.Elements) {
            const ElementKinematics& k = elements_[static_cast<std::size_t>(e)];
            if (!k.valid)
                continue;
            lengthSum += k.length;
            ++lengths;
            if (shortest_ == 0 || k.length < shortest_)
                shortest_ = k.length;
        }
        lref_ = lengths > 0 ? lengthSum / lengths : 1.0;
        for (const std::int32_t j : part.Joints)
            reach_ = std::max(reach_, reachOf(place(j)));
        bodyOrder();
        buildRows();
        turnToOwnAxes();
    }

    double Lref() const { return lref_; }
    double Reach() const { return reach_; }
    double Shortest() const { return shortest_; }
    int Columns() const { return columns_; }

    // The free motions as vectors over the part's joints, 6 directions each (m and rad), directions
    // without an equation or held by a support 0.
    // The part's free motions: those of one body (or joint) alone on one of its own axes, which no row
    // touches (a joint only bars in one plane meet, across the plane), as sparse terms over the part's
    // joint directions (local joint i, direction d at i * 6 + d - 1); and the others as vectors over them.
    PartMotions FreeMotions()
    {
        PartMotions motions;
        for (const int c : ownColumns_)
            motions.own.push_back(expandColumn(c));
        activeModes_.clear();
        if (columns_ <= DenseColumns) {
            for (const std::vector<double>& x : denseNullModes())
                if (deformsNothing(x)) {
                    motions.modes.push_back(expand(x));
                    activeModes_.push_back(x);
                }
            return motions;
        }
        std::vector<std::uint8_t> keep(static_cast<std::size_t>(columns_), 0);
        for (int round = 0; round < 8; ++round) {
            std::vector<int> nulls;
            factor(keep, nulls);
            std::vector<std::vector<double>> modes, active;
            bool confirmed = true;
            for (const int p : nulls) {
                std::vector<double> x = mode(p);
                if (!deformsNothing(x)) {
                    keep[static_cast<std::size_t>(p)] = 1;  // a real, if soft, stiffness
                    confirmed = false;
                    continue;
                }
                modes.push_back(expand(x));
                active.push_back(std::move(x));
            }
            if (confirmed) {
                motions.modes = std::move(modes);
                activeModes_ = std::move(active);
                return motions;
            }
        }
        return motions;
    }

    // Joint direction (local joint i, direction d) is a direction of the part's equations not held by a
    // support.
    bool Moves(std::size_t i, int d) const { return (moves_[i] >> d) & 1; }

    // A mechanism within the typing tolerance (m) of the part as it stands, after FreeMotions: the motion
    // the rows resist least beside the free motions (the smallest singular direction of the rows with one
    // row holding each free motion, by inverse iteration on their sparse factor), where turning each
    // element by the tolerance over its length could make every row it deforms 0. Returns the local joint it
    // moves most and the direction (a move before any turn), or nothing. A part of one body has only rigid
    // motions, which the laying judges: it is not searched.
    std::optional<std::pair<std::size_t, int>> NearMechanism(double tolerance) const
    {
        const int n = columns_;
        if (bodies_.size() <= 1 || n == 0)
            return std::nullopt;
        std::vector<char> reached(static_cast<std::size_t>(n), 0);
        for (const SparseRow& row : rows_)
            for (const auto& [c, v] : row)
                if (v != 0)
                    reached[static_cast<std::size_t>(c)] = 1;
        // The free motions on the reached columns, orthonormal.
        std::vector<std::vector<double>> free;
        for (std::vector<double> v : activeModes_) {
            for (int c = 0; c < n; ++c)
                if (!reached[static_cast<std::size_t>(c)])
                    v[static_cast<std::size_t>(c)] = 0;
            double own = 0;
            for (const double x : v)
                own += x * x;
            if (!(own > 1e-24))
                continue;
            for (const std::vector<double>& q : free) {
                double dot = 0;
                for (int c = 0; c < n; ++c)
                    dot += v[static_cast<std::size_t>(c)] * q[static_cast<std::size_t>(c)];
                for (int c = 0; c < n; ++c)
                    v[static_cast<std::size_t>(c)] -= dot * q[static_cast<std::size_t>(c)];
            }
            double left = 0;
            for (const double x : v)
                left += x * x;
            if (!(left > 1e-12 * own))
                continue;
            for (double& x : v)
                x /= std::sqrt(left);
            free.push_back(std::move(v));
        }
        // The motion the rows resist least shares its misfit among them in proportion to their sizes, those
        // of stiff members beside the near mechanism too (a post beside a joint nearly in line with its two
        // bars), which the typing cannot free. So each row is weighed by what the typing can change of it
        // along the motion found (the largest of those over its own), and the motion found again: a few
        // rounds give the motion whose misfit is spread as the typing allows. A support, whose direction
        // the typing leaves, weighs the most from the start, and so do the rows that hold the free motions.
        std::vector<double> weight(rows_.size(), 1.0);
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (sources_[r].kind == RowSource::Support)
                weight[r] = HeldWeight;
        const std::vector<SparseRow> holding = platform::mechanics::HoldingRows(n, reached, free);
        double worst = std::numeric_limits<double>::infinity();
        for (int round = 0; round < NearRounds; ++round) {
            std::vector<SparseRow> held = rows_;
            for (std::size_t r = 0; r < held.size(); ++r)
                for (auto& term : held[r])
                    term.second *= weight[r];
            for (SparseRow row : holding) {
                for (auto& term : row)
                    term.second *= HeldWeight;
                held.push_back(std::move(row));
            }
            const platform::mechanics::SparseFactor factor(held, n, 0);
            const std::vector<double> near = platform::mechanics::NearestMechanism(factor, held, n, reached, free);
            if (near.empty())
                return std::nullopt;
            const Judged judged = judge(near, tolerance);
            if (judged.worst <= 1)
                return judged.named;
            // Far beyond what the typing changes of the rows as a whole (a sound structure), or weighed
            // without gain: the typing cannot free the motion.
            if (judged.misfit > FarMisfit || !(judged.worst < 0.99 * worst))
                return std::nullopt;
            worst = judged.worst;
            double largest = 0;
            for (const double b : judged.bounds)
                if (std::isfinite(b))
                    largest = std::max(largest, b);
            for (std::size_t r = 0; r < rows_.size(); ++r)
                if (sources_[r].kind != RowSource::Support)
                    weight[r] = std::min(largest / judged.bounds[r], HeldWeight);
        }
        return std::nullopt;
    }

private:
    struct Body {
        std::vector<std::int32_t> joints;  // local indices
        int firstColumn = 0;
        int columnOf[7] = {-1, -1, -1, -1, -1, -1, -1};  // a joint of its own: its directions' columns
        Vector3 centre{};
        bool whole() const { return joints.size() > 1; }
    };

    Vector3 place(std::int32_t j) const { return PlaceOf(s_, places_, j); }

    // Orders the bodies breadth first from a far body, so that the normal equations keep a narrow profile,
    // and numbers their columns.
    void bodyOrder()
    {
        const std::size_t count = bodies_.size();
        std::vector<std::vector<std::int32_t>> next(count);
        for (const std::int32_t e : part_.Elements) {
            const AnalysisElementRecord& element = s_.AnalysisElementTable[static_cast<std::size_t>(e)];
            const std::int32_t a = bodyOf_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.JointI)])];
            const std::int32_t b = bodyOf_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.JointJ)])];
            if (a != b) {
                next[static_cast<std::size_t>(a)].push_back(b);
                next[static_cast<std::size_t>(b)].push_back(a);
            }
        }
        auto breadthFirst = [&](std::int32_t start) {
            std::vector<std::int32_t> order;
            std::vector<std::uint8_t> seen(count, 0);
            std::deque<std::int32_t> queue{start};
            seen[static_cast<std::size_t>(start)] = 1;
            while (!queue.empty()) {
                const std::int32_t b = queue.front();
                queue.pop_front();
                order.push_back(b);
                for (const std::int32_t c : next[static_cast<std::size_t>(b)])
                    if (!seen[static_cast<std::size_t>(c)]) {
                        seen[static_cast<std::size_t>(c)] = 1;
                        queue.push_back(c);
                    }
            }
            for (std::size_t b = 0; b < count; ++b)
                if (!seen[b])
                    order.push_back(static_cast<std::int32_t>(b));
            return order;
        };
        order_ = count > 0 ? breadthFirst(breadthFirst(0).back()) : std::vector<std::int32_t>{};
        columns_ = 0;
        for (const std::int32_t b : order_) {
            Body& body = bodies_[static_cast<std::size_t>(b)];
            body.firstColumn = columns_;
            if (body.whole()) {
                for (const std::int32_t i : body.joints)
                    body.centre = plus(body.centre, place(part_.Joints[static_cast<std::size_t>(i)]));
                body.centre = scaled(body.centre, 1.0 / double(body.joints.size()));
                columns_ += 6;
            } else {
                for (int d = 1; d <= 6; ++d)
                    if (Moves(static_cast<std::size_t>(body.joints.front()), d))
                        body.columnOf[d] = columns_++;
            }
        }
        bodyOfColumn_.assign(static_cast<std::size_t>(columns_), 0);
        for (std::size_t b = 0; b < bodies_.size(); ++b)
            for (int c = bodies_[b].firstColumn; c < bodies_[b].firstColumn + columnCount(b); ++c)
                bodyOfColumn_[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(b);
    }

    // Adds `factor` times the motion of joint direction (local joint i, d) to `row`: a body's translation
    // t (scaled by the part's length) and turn w give u = t + w × r.
    void addTerms(std::size_t i, int d, double factor, SparseRow& row) const
    {
        const Body& body = bodies_[static_cast<std::size_t>(bodyOf_[i])];
        if (!body.whole()) {
            if (body.columnOf[d] >= 0)
                row.push_back({body.columnOf[d], factor * (d <= 3 ? lref_ : 1.0)});
            return;
        }
        const int c = body.firstColumn;
        if (d >= 4) {
            row.push_back({c + 3 + (d - 4), factor});
            return;
        }
        const int k = d - 1, a = (k + 1) % 3, b = (k + 2) % 3;
        const Vector3 r = Minus(place(part_.Joints[i]), body.centre);
        row.push_back({c + k, factor * lref_});
        row.push_back({c + 3 + a, factor * r[b]});
        row.push_back({c + 3 + b, -factor * r[a]});
    }

    // The row of a deformation given by its coefficients on the two ends' directions (global axes).
    void addRow(std::size_t i, std::size_t j, const Vector3& moveI, const Vector3& turnI, const Vector3& moveJ,
                const Vector3& turnJ, RowSource source)
    {
        SparseRow row;
        for (int k = 0; k < 3; ++k) {
            if (moveI[k] != 0) addTerms(i, 1 + k, moveI[k], row);
            if (turnI[k] != 0) addTerms(i, 4 + k, turnI[k], row);
            if (moveJ[k] != 0) addTerms(j, 1 + k, moveJ[k], row);
            if (turnJ[k] != 0) addTerms(j, 4 + k, turnJ[k], row);
        }
        pushRow(std::move(row), source);
    }

    // Merges equal columns, scales the row to unit size and keeps it with what it stands for.
    void pushRow(SparseRow row, RowSource source)
    {
        std::sort(row.begin(), row.end());
        SparseRow merged;
        for (const auto& [c, v] : row) {
            if (!merged.empty() && merged.back().first == c)
                merged.back().second += v;
            else
                merged.push_back({c, v});
        }
        double size = 0;
        for (const auto& term : merged)
            size += term.second * term.second;
        if (!(size > 0))
            return;
        size = 1 / std::sqrt(size);
        for (auto& term : merged)
            term.second *= size;
        rows_.push_back(std::move(merged));
        source.scale = size;
        sources_.push_back(source);
    }

    void buildRows()
    {
        const Vector3 zero{};
        for (const std::int32_t e : part_.Elements) {
            const ElementKinematics& k = elements_[static_cast<std::size_t>(e)];
            const AnalysisElementRecord& element = s_.AnalysisElementTable[static_cast<std::size_t>(e)];
            const std::size_t i = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.JointI)]);
            const std::size_t j = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.JointJ)]);
            if (!k.valid || bodyOf_[i] == bodyOf_[j])
                continue;  // a rigid body's own elements deform with none of its motions
            const double L = k.length;
            if (k.axial)
                addRow(i, j, scaled(k.along, -1 / L), zero, scaled(k.along, 1 / L), zero, {e, RowSource::Axial});
            if (k.torsion)
                addRow(i, j, zero, scaled(k.along, -1), zero, k.along, {e, RowSource::Torsion});
            // Deflection along y with turns about x: each held end turns with the chord (v_J - v_I) / L.
            if (k.codeYZ == 0 || k.codeYZ == 2)
                addRow(i, j, scaled(k.y, 1 / L), k.x, scaled(k.y, -1 / L), zero, {e, RowSource::TurnI, -1, 0, 0});
            if (k.codeYZ == 0 || k.codeYZ == 1)
                addRow(i, j, scaled(k.y, 1 / L), zero, scaled(k.y, -1 / L), k.x, {e, RowSource::TurnJ, -1, 0, 0});
            // Deflection along x with turns about y: a turn about y moves the far end towards -x.
            if (k.codeXZ == 0 || k.codeXZ == 2)
                addRow(i, j, scaled(k.x, -1 / L), k.y, scaled(k.x, 1 / L), zero, {e, RowSource::TurnI, -1, 0, 1});
            if (k.codeXZ == 0 || k.codeXZ == 1)
                addRow(i, j, scaled(k.x, -1 / L), zero, scaled(k.x, 1 / L), k.y, {e, RowSource::TurnJ, -1, 0, 1});
        }
        // A support holds a direction of a body's joint (a joint of its own has no column for it).
        for (std::size_t i = 0; i < part_.Joints.size(); ++i) {
            if (!bodies_[static_cast<std::size_t>(bodyOf_[i])].whole())
                continue;
            const auto held = SupportRestraints(s_.JointTable[static_cast<std::size_t>(part_.Joints[i])].Support);
            for (int d = 1; d <= 6; ++d)
                if (held[static_cast<std::size_t>(d)]) {
                    SparseRow row;
                    addTerms(i, d, d <= 3 ? 1 / lref_ : 1.0, row);
                    pushRow(std::move(row), {0, RowSource::Support, static_cast<std::int32_t>(i), d});
                }
        }
    }

    // The normal equations CᵀC in a profile (each column's terms from its first coupled column on),
    // reduced to L·D·Lᵀ; a pivot without stiffness (not kept) is skipped and listed in `nulls`.
    void factor(const std::vector<std::uint8_t>& keep, std::vector<int>& nulls)
    {
        const std::size_t m = static_cast<std::size_t>(columns_);
        first_.assign(m, 0);
        for (std::size_t c = 0; c < m; ++c)
            first_[c] = static_cast<int>(c);
        for (const SparseRow& row : rows_)
            for (const auto& term : row)
                first_[static_cast<std::size_t>(term.first)] = std::min(first_[static_cast<std::size_t>(term.first)], row.front().first);
        profile_.assign(m, {});
        for (std::size_t c = 0; c < m; ++c)
            profile_[c].assign(c - static_cast<std::size_t>(first_[c]) + 1, 0.0);
        for (const SparseRow& row : rows_)
            for (const auto& [a, va] : row)
                for (const auto& [b, vb] : row)
                    if (b <= a)
                        profile_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b - first_[static_cast<std::size_t>(a)])] += va * vb;
        pivots_.assign(m, 0.0);
        nulls.clear();
        for (std::size_t i = 0; i < m; ++i) {
            std::vector<double>& row = profile_[i];
            const int fi = first_[i];
            const double diagonal = row.back();
            for (int j = fi; j < static_cast<int>(i); ++j) {
                double& lij = row[static_cast<std::size_t>(j - fi)];
                if (pivots_[static_cast<std::size_t>(j)] == 0) {
                    lij = 0;
                    continue;
                }
                const int fj = first_[static_cast<std::size_t>(j)];
                const std::vector<double>& rowJ = profile_[static_cast<std::size_t>(j)];
                double sum = lij;
                for (int k = std::max(fi, fj); k < j; ++k)
                    sum -= row[static_cast<std::size_t>(k - fi)] * pivots_[static_cast<std::size_t>(k)] * rowJ[static_cast<std::size_t>(k - fj)];
                lij = sum / pivots_[static_cast<std::size_t>(j)];
            }
            double pivot = diagonal;
            for (int k = fi; k < static_cast<int>(i); ++k)
                pivot -= row[static_cast<std::size_t>(k - fi)] * row[static_cast<std::size_t>(k - fi)] * pivots_[static_cast<std::size_t>(k)];
            // Against the body's largest stiffness: an axis of its own without stiffness has next to none.
            if (!keep[i] && !(pivot > NullPivotRatio * std::max(diagonal, scale_[i]))) {
                pivots_[i] = 0;
                nulls.push_back(static_cast<int>(i));
            } else {
                pivots_[i] = pivot;
            }
        }
    }

    // The null space of the normal equations by Cholesky with diagonal pivoting: each step takes the
    // largest stiffness left, so a direction without stiffness, whatever way it lies, is what is left at
    // the end (no small pivot before it grows its rounding). The remaining unknowns (rank r on) give one
    // motion each: 1 there, the pivoted ones from L11ᵀ y = -L21ᵀ.
    std::vector<std::vector<double>> denseNullModes() const
    {
        const std::size_t m = static_cast<std::size_t>(columns_);
        std::vector<double> g(m * m, 0.0);
        for (const SparseRow& row : rows_)
            for (const auto& [a, va] : row)
                for (const auto& [b, vb] : row)
                    g[static_cast<std::size_t>(a) * m + static_cast<std::size_t>(b)] += va * vb;
        std::vector<std::size_t> order(m);
        double largest = 0;
        for (std::size_t i = 0; i < m; ++i) {
            order[i] = i;
            largest = std::max(largest, g[i * m + i]);
        }
        auto at = [&](std::size_t i, std::size_t j) -> double& { return g[i * m + j]; };
        std::size_t rank = 0;
        for (; rank < m; ++rank) {
            std::size_t best = rank;
            for (std::size_t i = rank + 1; i < m; ++i)
                if (at(i, i) > at(best, best))
                    best = i;
            if (!(at(best, best) > NullPivotRatio * largest))
                break;
            if (best != rank) {
                std::swap(order[rank], order[best]);
                for (std::size_t j = 0; j < m; ++j)
                    std::swap(at(rank, j), at(best, j));
                for (std::size_t i = 0; i < m; ++i)
                    std::swap(at(i, rank), at(i, best));
            }
            const double pivot = std::sqrt(at(rank, rank));
            at(rank, rank) = pivot;
            for (std::size_t i = rank + 1; i < m; ++i)
                at(i, rank) /= pivot;
            for (std::size_t j = rank + 1; j < m; ++j)
                for (std::size_t i = j; i < m; ++i) {
                    at(i, j) -= at(i, rank) * at(j, rank);
                    at(j, i) = at(i, j);
                }
        }
        std::vector<std::vector<double>> modes;
        for (std::size_t q = rank; q < m; ++q) {
            std::vector<double> y(rank, 0.0);
            for (std::size_t k = rank; k-- > 0;) {
                double sum = -at(q, k);
                for (std::size_t i = k + 1; i < rank; ++i)
                    sum -= at(i, k) * y[i];
                y[k] = sum / at(k, k);
            }
            std::vector<double> x(m, 0.0);
            for (std::size_t k = 0; k < rank; ++k)
                x[order[k]] = y[k];
            x[order[q]] = 1;
            modes.push_back(std::move(x));
        }
        return modes;
    }

    // The motion of skipped pivot p: 1 there, 0 at the other skipped pivots, no deformation on the kept ones.
    std::vector<double> mode(int p) const
    {
        std::vector<double> x(static_cast<std::size_t>(columns_), 0.0);
        x[static_cast<std::size_t>(p)] = 1;
        for (int j = p; j >= 0; --j) {
            const double xj = x[static_cast<std::size_t>(j)];
            if (xj == 0)
                continue;
            const int fj = first_[static_cast<std::size_t>(j)];
            const std::vector<double>& row = profile_[static_cast<std::size_t>(j)];
            for (int k = fj; k < j; ++k)
                x[static_cast<std::size_t>(k)] -= row[static_cast<std::size_t>(k - fj)] * xj;
        }
        return x;
    }

    bool deformsNothing(const std::vector<double>& x) const
    {
        double size = 0;
        for (const double v : x)
            size = std::max(size, std::fabs(v));
        for (const SparseRow& row : rows_) {
            double deformation = 0;
            for (const auto& [c, v] : row)
                deformation += v * x[static_cast<std::size_t>(c)];
            if (!(std::fabs(deformation) <= NullResidual * size))
                return false;
        }
        return true;
    }

    // Each body's unknowns turned to the axes of its own part of the normal equations (their eigenvectors),
    // so that a direction without stiffness a few degrees off a global axis is an unknown of its own rather
    // than the small remainder of two (a pivot taken one by one would leave it the rounding over the square
    // of that angle).
    void turnToOwnAxes()
    {
        turns_.assign(bodies_.size(), {});
        scale_.assign(static_cast<std::size_t>(columns_), 0.0);
        own_.assign(static_cast<std::size_t>(columns_), 0);
        // A column of its own that no row touches at all.
        {
            std::vector<std::uint8_t> touched(static_cast<std::size_t>(columns_), 0);
            for (const SparseRow& row : rows_)
                for (const auto& [c, v] : row)
                    if (v != 0)
                        touched[static_cast<std::size_t>(c)] = 1;
            for (std::size_t c = 0; c < touched.size(); ++c)
                own_[c] = touched[c] ? 0 : 1;
        }
        // Each body's block of the normal equations, in one pass over the rows.
        std::vector<std::vector<double>> blocks(bodies_.size());
        for (std::size_t b = 0; b < bodies_.size(); ++b)
            if (const int count = columnCount(b); count > 1)
                blocks[b].assign(static_cast<std::size_t>(count * count), 0.0);
        for (const SparseRow& row : rows_) {
            std::size_t k = 0;
            while (k < row.size()) {
                const std::size_t b = static_cast<std::size_t>(bodyOfColumn_[static_cast<std::size_t>(row[k].first)]);
                const int first = bodies_[b].firstColumn, count = columnCount(b);
                double r[6] = {};
                while (k < row.size() && row[k].first < first + count) {
                    r[row[k].first - first] = row[k].second;
                    ++k;
                }
                if (blocks[b].empty())
                    continue;
                for (int i = 0; i < count; ++i)
                    for (int j = 0; j < count; ++j)
                        blocks[b][static_cast<std::size_t>(i * count + j)] += r[i] * r[j];
            }
        }
        for (std::size_t b = 0; b < bodies_.size(); ++b) {
            const int first = bodies_[b].firstColumn, count = columnCount(b);
            if (count <= 1)
                continue;
            const std::vector<double>& block = blocks[b];
            std::vector<double> values;
            SymmetricEigen(block, count, values, turns_[b]);
            for (int c = first; c < first + count; ++c) {
                scale_[static_cast<std::size_t>(c)] = values.back();
                // No deformation beyond what a motion found must leave (its square, as the rows' squares sum).
                own_[static_cast<std::size_t>(c)] =
                    !(values[static_cast<std::size_t>(c - first)] > NullResidual * NullResidual * values.back()) ? 1 : 0;
            }
        }
        for (SparseRow& row : rows_) {
            SparseRow turned;
            std::size_t k = 0;
            while (k < row.size()) {
                const int c = row[k].first;
                const std::size_t b = static_cast<std::size_t>(bodyOfColumn_[static_cast<std::size_t>(c)]);
                const int first = bodies_[b].firstColumn, count = columnCount(b);
                double r[6] = {};
                while (k < row.size() && row[k].first < first + count) {
                    r[row[k].first - first] = row[k].second;
                    ++k;
                }
                if (turns_[b].empty()) {
                    for (int i = 0; i < count; ++i)
                        if (r[i] != 0)
                            turned.push_back({first + i, r[i]});
                    continue;
                }
                // r' = Qᵀ r: the row's part on the body in its own axes.
                for (int j = 0; j < count; ++j) {
                    double sum = 0;
                    for (int i = 0; i < count; ++i)
                        sum += turns_[b][static_cast<std::size_t>(i * count + j)] * r[i];
                    turned.push_back({first + j, sum});
                }
            }
            row = std::move(turned);
        }
        // The columns of one body's own axes that no row touches leave the system: each is a free motion of
        // that body alone. The others are numbered anew.
        fullColumns_ = columns_;
        std::vector<int> activeOf(static_cast<std::size_t>(columns_), -1);
        activeColumns_.clear();
        std::vector<double> activeScale;
        for (int c = 0; c < columns_; ++c) {
            if (own_[static_cast<std::size_t>(c)]) {
                ownColumns_.push_back(c);
                continue;
            }
            activeOf[static_cast<std::size_t>(c)] = static_cast<int>(activeColumns_.size());
            activeColumns_.push_back(c);
            activeScale.push_back(scale_[static_cast<std::size_t>(c)]);
        }
        for (SparseRow& row : rows_) {
            SparseRow kept;
            for (const auto& [c, v] : row)
                if (const int a = activeOf[static_cast<std::size_t>(c)]; a >= 0)
                    kept.push_back({a, v});
            row = std::move(kept);
        }
        std::size_t kept = 0;
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (!rows_[r].empty()) {
                if (kept != r)
                    rows_[kept] = std::move(rows_[r]);
                sources_[kept] = sources_[r];
                ++kept;
            }
        rows_.resize(kept);
        sources_.resize(kept);
        scale_ = std::move(activeScale);
        columns_ = static_cast<int>(activeColumns_.size());
    }

    // The motion of one own column (full numbering) over the joint directions of its body.
    std::vector<std::pair<std::size_t, double>> expandColumn(int c) const
    {
        const std::size_t b = static_cast<std::size_t>(bodyOfColumn_[static_cast<std::size_t>(c)]);
        const int first = bodies_[b].firstColumn, count = columnCount(b);
        double x[6] = {};
        for (int i = 0; i < count; ++i)
            x[i] = turns_[b].empty() ? (i == c - first ? 1.0 : 0.0)
                                     : turns_[b][static_cast<std::size_t>(i * count + (c - first))];
        std::vector<std::pair<std::size_t, double>> terms;
        SparseRow parts;
        for (const std::int32_t i : bodies_[b].joints)
            for (int d = 1; d <= 6; ++d) {
                if (!Moves(static_cast<std::size_t>(i), d))
                    continue;
                parts.clear();
                addTerms(static_cast<std::size_t>(i), d, 1.0, parts);
                double value = 0;
                for (const auto& [col, v] : parts)
                    if (col >= first && col < first + count)
                        value += v * x[col - first];
                if (value != 0)
                    terms.push_back({static_cast<std::size_t>(i) * 6 + static_cast<std::size_t>(d - 1), value});
            }
        return terms;
    }

    int columnCount(std::size_t b) const
    {
        const Body& body = bodies_[b];
        if (body.whole())
            return 6;
        int count = 0;
        for (int d = 1; d <= 6; ++d)
            count += body.columnOf[d] >= 0 ? 1 : 0;
        return count;
    }

    std::vector<double> expand(const std::vector<double>& active) const
    {
        // Back to every column, then from each body's own axes: x = Q x'.
        std::vector<double> turned(static_cast<std::size_t>(fullColumns_), 0.0);
        for (std::size_t a = 0; a < active.size(); ++a)
            turned[static_cast<std::size_t>(activeColumns_[a])] = active[a];
        std::vector<double> x = turned;
        for (std::size_t b = 0; b < bodies_.size(); ++b) {
            if (turns_[b].empty())
                continue;
            const int first = bodies_[b].firstColumn, count = columnCount(b);
            for (int i = 0; i < count; ++i) {
                double sum = 0;
                for (int j = 0; j < count; ++j)
                    sum += turns_[b][static_cast<std::size_t>(i * count + j)] * turned[static_cast<std::size_t>(first + j)];
                x[static_cast<std::size_t>(first + i)] = sum;
            }
        }
        std::vector<double> motion(part_.Joints.size() * 6, 0.0);
        SparseRow terms;
        for (std::size_t i = 0; i < part_.Joints.size(); ++i)
            for (int d = 1; d <= 6; ++d) {
                if (!Moves(i, d))
                    continue;
                terms.clear();
                addTerms(i, d, 1.0, terms);
                double value = 0;
                for (const auto& [c, v] : terms)
                    value += v * x[static_cast<std::size_t>(c)];
                motion[i * 6 + static_cast<std::size_t>(d - 1)] = value;
            }
        return motion;
    }

    // A vector over the active columns back on every column, each body's from its own axes: x = Q x'.
    std::vector<double> fullColumnsOf(const std::vector<double>& active) const
    {
        std::vector<double> turned(static_cast<std::size_t>(fullColumns_), 0.0);
        for (std::size_t a = 0; a < active.size(); ++a)
            turned[static_cast<std::size_t>(activeColumns_[a])] = active[a];
        std::vector<double> x = turned;
        for (std::size_t b = 0; b < bodies_.size(); ++b) {
            if (turns_[b].empty())
                continue;
            const int first = bodies_[b].firstColumn, count = columnCount(b);
            for (int i = 0; i < count; ++i) {
                double sum = 0;
                for (int j = 0; j < count; ++j)
                    sum += turns_[b][static_cast<std::size_t>(i * count + j)] * turned[static_cast<std::size_t>(first + j)];
                x[static_cast<std::size_t>(first + i)] = sum;
            }
        }
        return x;
    }

    // The move (m) and turn (rad) of local joint i under `x` (every column), a supported direction of a
    // body's joint included.
    std::array<Vector3, 2> jointMotion(std::size_t i, const std::vector<double>& x) const
    {
        std::array<Vector3, 2> motion{};
        SparseRow terms;
        for (int d = 1; d <= 6; ++d) {
            terms.clear();
            addTerms(i, d, 1.0, terms);
            double value = 0;
            for (const auto& [c, v] : terms)
                value += v * x[static_cast<std::size_t>(c)];
            motion[d <= 3 ? 0 : 1][static_cast<std::size_t>((d - 1) % 3)] = value;
        }
        return motion;
    }

    // A motion judged against the typing. Typed to the tolerance, the two ends of an element stand within
    // the tolerance of where they were meant against each other: the element's direction and section axes
    // turn by up to the tolerance over its length, and each row of the element changes by up to that turn
    // times |G| (below), of the motion's moves of the ends against each other over the length and its
    // turns at the ends. A supported direction is held as it is (the elements' rows carry the typing of
    // the joints against each other, supported ones too, as a joint of its own has no column for a
    // supported direction at all). Judged: what the typing can change of each element's row, the largest
    // ratio of a row's misfit to that, the ratio of the misfits as a whole, and the local joint the motion
    // moves most and the direction (a move before any turn).
    struct Judged {
        std::vector<double> bounds;      // per row: what the typing can change of it
        double worst = 0;                // the largest ratio of a row's misfit to its bound
        double misfit = 0;               // the rows' misfits over the bounds as a whole: √(Σ m²) / √(Σ b²)
        std::pair<std::size_t, int> named{0, 1};
    };

    Judged judge(const std::vector<double>& active, double tolerance) const
    {
        Judged out;
        const std::vector<double> x = fullColumnsOf(active);
        const std::size_t joints = part_.Joints.size();
        std::vector<std::array<Vector3, 2>> motion(joints);
        double largest = 0;  // the largest move, a turn counted at half the part's mean element length
        for (std::size_t i = 0; i < joints; ++i) {
            motion[i] = jointMotion(i, x);
            largest = std::max({largest, Norm(motion[i][0]), 0.5 * lref_ * Norm(motion[i][1])});
        }
        if (!(largest > 0)) {
            out.worst = out.misfit = std::numeric_limits<double>::infinity();
            return out;
        }
        // Below this share of the largest move a deformation is rounding of the search.
        const double floor = 1e-3 * largest;
        double misfit = 0, allowed = 0;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            double deformation = 0;
            for (const auto& [c, v] : rows_[r])
                deformation += v * active[static_cast<std::size_t>(c)];
            const RowSource& source = sources_[r];
            if (source.kind == RowSource::Support) {
                out.bounds.push_back(std::numeric_limits<double>::infinity());
                continue;
            }
            double bound = 0;  // before the row's scaling
            {
                // Turning the element by a small angle about the unit axis k changes the row's value by that
                // angle times k·G: by up to the angle times |G|.
                const ElementKinematics& k = elements_[static_cast<std::size_t>(source.element)];
                const AnalysisElementRecord& element = s_.AnalysisElementTable[static_cast<std::size_t>(source.element)];
                const std::size_t i = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.JointI)]);
                const std::size_t j = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.JointJ)]);
                const double L = k.length, turn = tolerance / L;
                const Vector3 apart = scaled(Minus(motion[j][0], motion[i][0]), 1 / L);
                const Vector3& end = source.kind == RowSource::TurnJ ? motion[j][1] : motion[i][1];
                Vector3 G{};
                switch (source.kind) {
                case RowSource::Axial: G = Cross(k.along, apart); break;
                case RowSource::Torsion: G = Cross(k.along, Minus(motion[j][1], motion[i][1])); break;
                default:
                    // About y: x·θ − y·apart; about x: y·θ + x·apart (buildRows).
                    G = source.plane == 0 ? Minus(Cross(k.x, end), Cross(k.y, apart)) : plus(Cross(k.y, end), Cross(k.x, apart));
                    break;
                }
                bound = turn * std::max(Norm(G), floor / L);
            }
            bound *= source.scale;
            misfit += deformation * deformation;
            allowed += bound * bound;
            out.bounds.push_back(bound);
            const double ratio = std::fabs(deformation) / bound;
            out.worst = std::isnan(ratio) ? std::numeric_limits<double>::infinity() : std::max(out.worst, ratio);
        }
        out.misfit = allowed > 0 ? std::sqrt(misfit / allowed) : std::numeric_limits<double>::infinity();
        // Named by its largest move along an axis, or its largest turn where it moves no joint.
        for (const int kind : {0, 1}) {
            double size = 0;
            for (std::size_t i = 0; i < joints; ++i)
                for (int a = 0; a < 3; ++a)
                    if (std::fabs(motion[i][static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]) > size * (1 + 1e-9)) {
                        size = std::fabs(motion[i][static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]);
                        out.named = {i, 1 + 3 * kind + a};
                    }
            if (size > 1e-6 * largest)
                break;
        }
        return out;
    }

    const ProgramState& s_;
    const JointPlaces& places_;
    const ElementPart& part_;
    const std::vector<ElementKinematics>& elements_;
    std::vector<std::int32_t>& localOf_;
    std::vector<std::int32_t> bodyOf_;
    std::vector<std::uint8_t> moves_;  // per local joint: bit d for a direction with an equation no support holds
    std::vector<Body> bodies_;
    std::vector<std::int32_t> order_;
    int columns_ = 0;
    double lref_ = 1, reach_ = 0, shortest_ = 0;
    std::vector<SparseRow> rows_;
    std::vector<RowSource> sources_;  // per row: what it stands for
    std::vector<int> first_;
    std::vector<std::vector<double>> profile_;
    std::vector<double> pivots_;
    std::vector<std::vector<double>> turns_;   // per body: its own axes (eigenvectors, row-major), or none
    std::vector<double> scale_;                // per column: its body's largest stiffness
    std::vector<std::uint8_t> own_;            // per column (full numbering): an own axis no row touches
    std::vector<int> ownColumns_;              // those columns
    std::vector<int> activeColumns_;           // the full number of each column left in the system
    int fullColumns_ = 0;
    std::vector<std::int32_t> bodyOfColumn_;  // the body of each column
    std::vector<std::vector<double>> activeModes_;  // the free motions FreeMotions found, over the active columns
};

// The scaled size of coordinate k of a motion: moves over the part's length, turns as they are.
double weightOf(std::size_t k, double lref) { return k % 6 < 3 ? 1 / lref : 1.0; }

// Which of the free motions `modes` (over `joints`, 6 directions each) are of no kind that leaves the
// structure standing: where the first such one moves most, or {0, 0} when every one is of those kinds.
JointAndDirection mechanismOf(const std::vector<std::vector<double>>& modes, const std::vector<std::int32_t>& joints,
                              const std::vector<Vector3>& places, const std::vector<std::uint8_t>& moves, double lref)
{
    const std::size_t k = modes.size(), n = joints.size();
    if (k == 0)
        return {};
    // Unit modes in the scaled measure.
    std::vector<std::vector<double>> unit = modes;
    for (auto& v : unit) {
        double size = 0;
        for (std::size_t c = 0; c < v.size(); ++c)
            size += v[c] * v[c] * weightOf(c, lref) * weightOf(c, lref);
        size = std::sqrt(size);
        if (size > 0)
            for (double& value : v)
                value /= size;
    }
    // The coefficients (over the modes) of the motions of each kind, found as the null space of the
    // constraints the kind puts on the modes' combination.
    std::vector<std::vector<double>> kinds;
    auto collect = [&](const std::vector<std::vector<double>>& constraintColumns, int extra) {
        // constraintColumns: one vector per unknown (k modes, then `extra` others), each over the constraints.
        const int m = static_cast<int>(constraintColumns.size());
        std::vector<double> gram(static_cast<std::size_t>(m * m), 0.0);
        for (int a = 0; a < m; ++a)
            for (int b = a; b < m; ++b) {
                double sum = 0;
                const auto& ca = constraintColumns[static_cast<std::size_t>(a)];
                const auto& cb = constraintColumns[static_cast<std::size_t>(b)];
                for (std::size_t r = 0; r < ca.size(); ++r)
                    sum += ca[r] * cb[r];
                gram[static_cast<std::size_t>(a * m + b)] = gram[static_cast<std::size_t>(b * m + a)] = sum;
            }
        for (auto v : nullVectors(gram, m, FamilyEigenvalue)) {
            v.resize(static_cast<std::size_t>(m - extra));
            kinds.push_back(std::move(v));
        }
    };
    Vector3 centre{};
    for (const Vector3& p : places)
        centre = plus(centre, p);
    centre = scaled(centre, 1.0 / double(std::max<std::size_t>(n, 1)));
    // Turns alone: every move 0.
    {
        std::vector<std::vector<double>> columns(k);
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t i = 0; i < n; ++i)
                for (int d = 0; d < 3; ++d)
                    columns[a].push_back(unit[a][i * 6 + static_cast<std::size_t>(d)] / lref);
        collect(columns, 0);
    }
    // Rigid motions of the whole part: moves t + w × r and turns w, on the directions the modes have.
    {
        std::vector<std::vector<double>> columns(k + 6);
        for (std::size_t a = 0; a < k; ++a)
            columns[a] = unit[a];
        double extent = lref;
        for (const Vector3& p : places)
            extent = std::max(extent, Norm(Minus(p, centre)));
        for (int r = 0; r < 6; ++r) {
            std::vector<double> rigid(n * 6, 0.0);
            for (std::size_t i = 0; i < n; ++i) {
                const Vector3 arm = Minus(places[i], centre);
                Vector3 move{}, turn{};
                if (r < 3)
                    move[static_cast<std::size_t>(r)] = extent;
                else {
                    turn[static_cast<std::size_t>(r - 3)] = 1;
                    move = Cross(turn, arm);
                }
                for (int d = 0; d < 3; ++d) {
                    // Only on the directions that have equations: a direction no element engages is the
                    // joint's own (a support holds the others it holds: the modes are 0 there).
                    const std::size_t cm = i * 6 + static_cast<std::size_t>(d), ct = cm + 3;
                    rigid[cm] = moves[cm] ? -move[static_cast<std::size_t>(d)] / lref : 0.0;
                    rigid[ct] = moves[ct] ? -turn[static_cast<std::size_t>(d)] : 0.0;
                }
            }
            columns[k + static_cast<std::size_t>(r)] = std::move(rigid);
        }
        // The unit modes in the scaled measure too.
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t c = 0; c < columns[a].size(); ++c)
                columns[a][c] *= weightOf(c, lref);
        // Scale the rigid columns to unit size, so the null space is judged on one scale.
        for (std::size_t r = k; r < k + 6; ++r) {
            double size = 0;
            for (const double v : columns[r])
                size += v * v;
            if (size > 0)
                for (double& v : columns[r])
                    v /= std::sqrt(size);
        }
        collect(columns, 6);
    }
    // Across the part's plane, where its joints lie on one: moves along the normal, turns about axes in it.
    {
        std::vector<Vector3> points = places;
        const Fit fit = fitPoints(points);
        double extent = 0;
        for (const Vector3& p : places)
            extent = std::max(extent, Norm(Minus(p, fit.centre)));
        std::vector<Vector3> normals;
        if (fit.offLine <= 1e-9 * extent + 1e-12) {
            const VerticalFit vertical = fitVerticalPlane(points);
            if (vertical.found)
                normals.push_back(vertical.normal);
        } else if (fit.offPlane <= 1e-9 * extent + 1e-12) {
            normals.push_back(fit.axes[2]);
        }
        for (const Vector3& normal : normals) {
            Vector3 a = Cross(normal, Vector3{1, 0, 0});
            if (Norm(a) < 0.5)
                a = Cross(normal, Vector3{0, 1, 0});
            a = scaled(a, 1 / Norm(a));
            const Vector3 b = Cross(normal, a);
            std::vector<std::vector<double>> columns(k);
            for (std::size_t m = 0; m < k; ++m)
                for (std::size_t i = 0; i < n; ++i) {
                    const Vector3 move{unit[m][i * 6], unit[m][i * 6 + 1], unit[m][i * 6 + 2]};
                    const Vector3 turn{unit[m][i * 6 + 3], unit[m][i * 6 + 4], unit[m][i * 6 + 5]};
                    columns[m].push_back(Dot(move, a) / lref);
                    columns[m].push_back(Dot(move, b) / lref);
                    columns[m].push_back(Dot(turn, normal));
                }
            collect(columns, 0);
        }
    }
    // One joint alone: its own directions that no element holds (the direction across the bars at a joint
    // only bars meet in one line, a free end's directions).
    {
        std::vector<double> total(k * k, 0.0);
        std::vector<std::vector<double>> ofJoint(n, std::vector<double>(k * k, 0.0));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t a = 0; a < k; ++a)
                for (std::size_t b = a; b < k; ++b) {
                    double sum = 0;
                    for (std::size_t c = i * 6; c < i * 6 + 6; ++c)
                        sum += unit[a][c] * unit[b][c] * weightOf(c, lref) * weightOf(c, lref);
                    ofJoint[i][a * k + b] = ofJoint[i][b * k + a] = sum;
                }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < k * k; ++c)
                total[c] += ofJoint[i][c];
        for (std::size_t i = 0; i < n; ++i) {
            double trace = 0;
            for (std::size_t a = 0; a < k; ++a)
                trace += ofJoint[i][a * k + a];
            if (!(trace > FamilyEigenvalue))
                continue;
            std::vector<double> elsewhere(k * k);
            for (std::size_t c = 0; c < k * k; ++c)
                elsewhere[c] = total[c] - ofJoint[i][c];
            for (auto v : nullVectors(elsewhere, static_cast<int>(k), FamilyEigenvalue))
                kinds.push_back(std::move(v));
        }
    }
    // The modes' combinations the kinds explain, and one that none does.
    std::vector<double> gram(k * k, 0.0);
    for (const auto& v : kinds)
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t b = 0; b < k; ++b)
                gram[a * k + b] += v[a] * v[b];
    std::vector<double> values, vectors;
    SymmetricEigen(gram, static_cast<int>(k), values, vectors);
    if (values.empty() || values.front() > 1e-8)
        return {};
    // The combination (in unit modes) that is of no kind: where it moves most, in the scaled measure.
    std::vector<double> motion(n * 6, 0.0);
    for (std::size_t a = 0; a < k; ++a)
        for (std::size_t c = 0; c < motion.size(); ++c)
            motion[c] += vectors[a * k] * unit[a][c];
    std::size_t largest = 0;
    for (std::size_t c = 0; c < motion.size(); ++c)
        if (std::fabs(motion[c]) * weightOf(c, lref) > std::fabs(motion[largest]) * weightOf(largest, lref))
            largest = c;
    return {joints[largest / 6], static_cast<int>(largest % 6) + 1};
}

// Lays `joints` (part of `part`) at `laid` in `places` when every element of the part keeps its length to a
// hundredth; false, and nothing changed, otherwise. Reads and writes the places of the part's own joints
// only, so that other parts may be laid at the same time.
bool layJoints(const ProgramState& s, const ElementPart& part, const std::vector<std::int32_t>& joints,
               const std::vector<Vector3>& laid, JointPlaces& places)
{
    auto lengthOf = [&](std::int32_t e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        return Norm(Minus(PlaceOf(s, places, element.JointJ), PlaceOf(s, places, element.JointI)));
    };
    std::vector<double> typedLengths;
    typedLengths.reserve(part.Elements.size());
    for (const std::int32_t e : part.Elements)
        typedLengths.push_back(lengthOf(e));
    std::vector<Vector3> typed;
    typed.reserve(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        typed.push_back(places[static_cast<std::size_t>(joints[i])]);
        places[static_cast<std::size_t>(joints[i])] = laid[i];
    }
    for (std::size_t k = 0; k < part.Elements.size(); ++k) {
        const double moved = lengthOf(part.Elements[k]);
        if (!(std::fabs(moved - typedLengths[k]) <= 0.01 * typedLengths[k])) {
            for (std::size_t i = 0; i < joints.size(); ++i)
                places[static_cast<std::size_t>(joints[i])] = typed[i];
            return false;
        }
    }
    return true;
}

// The places of `joints` laid on the line through `centre` along `direction`, or on the plane through it
// across `normal`, each coordinate all of them share kept as it is.
std::vector<Vector3> laidOnLine(const JointPlaces& places, const std::vector<std::int32_t>& joints, const Vector3& centre,
                                const Vector3& direction)
{
    std::vector<Vector3> laid;
    for (const std::int32_t j : joints) {
        const Vector3 d = Minus(places[static_cast<std::size_t>(j)], centre);
        laid.push_back(plus(centre, scaled(direction, Dot(d, direction))));
    }
    return laid;
}

std::vector<Vector3> laidOnPlane(const JointPlaces& places, const std::vector<std::int32_t>& joints, const Vector3& centre,
                                 const Vector3& normal)
{
    std::vector<Vector3> laid;
    for (const std::int32_t j : joints) {
        const Vector3& p = places[static_cast<std::size_t>(j)];
        Vector3 q = Minus(p, scaled(normal, Dot(Minus(p, centre), normal)));
        if (normal[2] == 0)
            q[2] = p[2];  // a vertical plane keeps the joints' heights exactly
        laid.push_back(q);
    }
    return laid;
}

void keepSharedCoordinates(const JointPlaces& places, const std::vector<std::int32_t>& joints, std::vector<Vector3>& laid)
{
    if (joints.empty())
        return;
    const Vector3& first = places[static_cast<std::size_t>(joints.front())];
    for (int k = 0; k < 3; ++k) {
        bool shared = true;
        for (const std::int32_t j : joints)
            shared = shared && places[static_cast<std::size_t>(j)][k] == first[k];
        if (shared)
            for (Vector3& p : laid)
                p[k] = first[k];
    }
}

// What the search of one part finds, put together with the other parts' in part order.
struct PartFindings {
    std::vector<FreeMotion> Motions;
    JointAndDirection Mechanism;  // Joint 0: none
    bool Laid = false;
    std::exception_ptr Fault;     // what the search threw
};

// Parts are handed to the threads in batches of consecutive parts of at least this many joints and
// elements together, so that the many small parts of a structure (separate beams) go out a few at a time.
constexpr std::size_t BatchWork = 256;

// The batches of `parts` for `threads` threads: batch b is parts [result[b], result[b + 1]). Some four
// batches a thread, so that a thread held up by other programs on the machine leaves its share to others.
std::vector<std::size_t> partBatches(const std::vector<ElementPart>& parts, int threads)
{
    auto workOf = [](const ElementPart& part) { return part.Joints.size() + part.Elements.size(); };
    std::size_t total = 0;
    for (const ElementPart& part : parts)
        total += workOf(part);
    const std::size_t target = std::max(BatchWork, total / (4 * static_cast<std::size_t>(std::max(threads, 1))));
    std::vector<std::size_t> batches{0};
    std::size_t work = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        work += workOf(parts[p]);
        if (work >= target || p + 1 == parts.size()) {
            batches.push_back(p + 1);
            work = 0;
        }
    }
    return batches;
}

}  // namespace

double TypedTolerance(double shortestElement, double reach)
{
    const double typed = shortestElement > 0 ? std::min(TypedLength, TypedShare * shortestElement) : TypedLength;
    return typed + 4 * SingleUnit * (std::isfinite(reach) ? reach : 0.0);
}

FreeMotionFindings FindFreeMotions(const ProgramState& s, JointPlaces& places, bool lay, WorkerPool* pool)
{
    FreeMotionFindings findings;
    const std::vector<ElementPart> parts = PartsOfElements(s);
    if (parts.empty())
        return findings;
    if (places.size() < static_cast<std::size_t>(s.JointCount) + 1)
        places = TypedJointPlaces(s);
    std::vector<ElementKinematics> elements(static_cast<std::size_t>(std::max(s.AnalysisElementCount, 0)) + 1);
    auto refresh = [&](const ElementPart& part) {
        for (const std::int32_t e : part.Elements)
            elements[static_cast<std::size_t>(e)] = kinematicsOf(s, places, e);
    };
    const std::size_t jointSlots = static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1;
    std::vector<std::int32_t> localOf(jointSlots, -1);
    // Joints that fully rigid elements join, over the whole structure (laying keeps every element's kind).
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        elements[static_cast<std::size_t>(e)] = kinematicsOf(s, places, e);
    JointParts bodies(jointSlots);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        if (elements[static_cast<std::size_t>(e)].rigid()) {
            const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
            bodies.Join(element.JointI, element.JointJ);
        }
    // Each joint's body as a plain table: walking the joined sets halves their paths, which the parts'
    // threads must not do at the same time.
    std::vector<std::int32_t> bodyRoot(jointSlots);
    for (std::size_t j = 0; j < jointSlots; ++j)
        bodyRoot[j] = bodies.Root(static_cast<std::int32_t>(j));
    auto searchPart = [&](std::size_t p, PartFindings& found) {
        const ElementPart& part = parts[p];
        // One rigid body that a support holds in all six directions at a joint (a rigid-jointed building on
        // fixed feet) has no free motion, laid or not: nothing to solve.
        {
            const bool oneBody = std::all_of(part.Elements.begin(), part.Elements.end(),
                                             [&](std::int32_t e) { return elements[static_cast<std::size_t>(e)].rigid(); });
            const bool fixedJoint = oneBody && std::any_of(part.Joints.begin(), part.Joints.end(), [&](std::int32_t j) {
                const auto held = SupportRestraints(s.JointTable[static_cast<std::size_t>(j)].Support);
                return std::all_of(held.begin() + 1, held.end(), [](bool h) { return h; });
            });
            if (fixedJoint)
                return;
        }
        PartMotions modes;
        double lref = 1, reach = 0, shortest = 0;
        std::vector<std::uint8_t> moves(part.Joints.size() * 6, 0);
        for (std::size_t i = 0; i < part.Joints.size(); ++i)
            for (int d = 1; d <= 6; ++d)
                moves[i * 6 + static_cast<std::size_t>(d - 1)] =
                    s.JointTable[static_cast<std::size_t>(part.Joints[i])].Equation[d] > 0 ? 1 : 0;
        {
            double lengthSum = 0;
            int lengths = 0;
            for (const std::int32_t e : part.Elements)
                if (const ElementKinematics& k = elements[static_cast<std::size_t>(e)]; k.valid) {
                    lengthSum += k.length;
                    ++lengths;
                    shortest = shortest == 0 ? k.length : std::min(shortest, k.length);
                }
            lref = lengths > 0 ? lengthSum / lengths : 1.0;
            for (const std::int32_t j : part.Joints)
                reach = std::max(reach, reachOf(places[static_cast<std::size_t>(j)]));
        }
        if (lay) {
            const double tolerance = TypedTolerance(shortest, reach);
            std::vector<Vector3> points;
            for (const std::int32_t j : part.Joints)
                points.push_back(places[static_cast<std::size_t>(j)]);
            const Fit fit = fitPoints(points);
            std::vector<std::int32_t> supported;
            for (const std::int32_t j : part.Joints)
                if (s.JointTable[static_cast<std::size_t>(j)].Support != 0)
                    supported.push_back(j);
            // The layings worth trying, in order: the whole part on its line, on its vertical plane, on its
            // plane; its supported joints on their line. A part of three joints has a plane through them, but
            // it may stand a hair off the vertical one (a three-hinged arch of two members typed on a skew
            // bearing); a part near its line may be meant in its vertical plane rather than straight (a flat
            // arch).
            std::vector<std::pair<std::vector<std::int32_t>, std::vector<Vector3>>> candidates;
            if (part.Joints.size() > 2 && fit.offLine > 0 && fit.offLine <= tolerance)
                candidates.push_back({part.Joints, laidOnLine(places, part.Joints, fit.centre, fit.axes[0])});
            if (part.Joints.size() > 2) {
                const VerticalFit vertical = fitVerticalPlane(points);
                if (vertical.found && vertical.off > 0 && vertical.off <= tolerance)
                    candidates.push_back({part.Joints, laidOnPlane(places, part.Joints, vertical.centre, vertical.normal)});
                else if (part.Joints.size() > 3 && fit.offLine > tolerance && fit.offPlane > 0 && fit.offPlane <= tolerance)
                    candidates.push_back({part.Joints, laidOnPlane(places, part.Joints, fit.centre, fit.axes[2])});
            }
            if (supported.size() > 2) {
                std::vector<Vector3> supportPoints;
                for (const std::int32_t j : supported)
                    supportPoints.push_back(places[static_cast<std::size_t>(j)]);
                const Fit supportFit = fitPoints(supportPoints);
                if (supportFit.offLine > 0 && supportFit.offLine <= tolerance)
                    candidates.push_back({supported, laidOnLine(places, supported, supportFit.centre, supportFit.axes[0])});
            }
            bool laidThis = false;
            // A laying that makes a mechanism of the part (a flat three-hinged arch laid on its line) waits
            // for the others: one that leaves the part standing (its vertical plane) is taken first. Where
            // none does, it is taken only if the part as typed is a mechanism too; otherwise the part stays
            // as typed for the search for a mechanism within the tolerance (NearMechanism), which measures
            // each element's own turn: a two-member arch of 1.1 mm rise has its joints 0.73 mm off its best
            // line, but its crown 1.1 mm off the line of its pins.
            auto isMechanism = [&] {
                PartKinematics k(s, places, part, elements, bodyRoot, localOf);
                const PartMotions motions = k.FreeMotions();
                std::vector<Vector3> at;
                for (const std::int32_t j : part.Joints)
                    at.push_back(places[static_cast<std::size_t>(j)]);
                return !motions.modes.empty() && mechanismOf(motions.modes, part.Joints, at, moves, lref).Joint != 0;
            };
            const std::pair<std::vector<std::int32_t>, std::vector<Vector3>>* deferred = nullptr;
            std::vector<Vector3> asTyped;  // the places of the joints a candidate lays, before it
            for (auto& candidate : candidates) {
                auto& [joints, laid] = candidate;
                keepSharedCoordinates(places, joints, laid);
                asTyped.clear();
                for (const std::int32_t j : joints)
                    asTyped.push_back(places[static_cast<std::size_t>(j)]);
                if (!layJoints(s, part, joints, laid, places))
                    continue;
                refresh(part);
                // Laid, the part has a free motion (a spin its supports leave, a motion across its plane):
                // within the tolerance of it as typed, the part is meant so. Laying it without one (a line
                // whose spin a fixed support holds) changes nothing that is free, so it stays as typed.
                PartKinematics laidKinematics(s, places, part, elements, bodyRoot, localOf);
                bool keep = laidKinematics.FreeMotions().size() > 0;
                if (keep && isMechanism()) {
                    if (!deferred)
                        deferred = &candidate;
                    keep = false;
                }
                if (keep) {
                    found.Laid = true;
                    laidThis = true;
                    break;
                }
                for (std::size_t i = 0; i < joints.size(); ++i)  // back as it was
                    places[static_cast<std::size_t>(joints[i])] = asTyped[i];
                refresh(part);
            }
            if (!laidThis && deferred && isMechanism() && layJoints(s, part, deferred->first, deferred->second, places)) {
                refresh(part);
                found.Laid = true;
                laidThis = true;
            }
            if (laidThis)
                return;  // the caller finds the motions again on the laid places
        }
        PartKinematics kinematics(s, places, part, elements, bodyRoot, localOf);
        modes = kinematics.FreeMotions();
        std::vector<Vector3> partPlaces;
        for (const std::int32_t j : part.Joints)
            partPlaces.push_back(places[static_cast<std::size_t>(j)]);
        JointAndDirection mechanism =
            modes.modes.empty() ? JointAndDirection{} : mechanismOf(modes.modes, part.Joints, partPlaces, moves, lref);
        if (mechanism.Joint != 0) {
            for (std::size_t i = 0; i < part.Joints.size() && !mechanism.WithinTyping; ++i) {
                const JointRecord& typed = s.JointTable[static_cast<std::size_t>(part.Joints[i])];
                mechanism.WithinTyping = partPlaces[i] != Vector3{double(typed.X), double(typed.Y), double(typed.Z)};
            }
            found.Mechanism = mechanism;
        } else if (const auto near = kinematics.NearMechanism(TypedTolerance(shortest, reach))) {
            // Within the typing tolerance of a mechanism that no line or plane explains (a three-hinged arch
            // whose crown is a fraction of a millimetre off the line of its pins): its forces would follow
            // the sub-millimetre lever typed.
            found.Mechanism = {part.Joints[near->first], near->second, true};
        }
        if (modes.size() == 0)
            return;

        // Restraints: each motion 1 on the direction it moves most, every other motion of the part 0 there.
        // First the motions of one body alone (sparse, never made denser: the others take their restraints
        // out of them), then the others.
        std::vector<std::size_t> restraints;
        auto largestOf = [lref](const auto& terms) {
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
        const std::size_t coordinates = part.Joints.size() * 6;
        std::vector<std::vector<std::size_t>> ownAt(coordinates);
        for (std::size_t j = 0; j < modes.own.size(); ++j)
            for (const auto& term : modes.own[j])
                ownAt[term.first].push_back(j);
        std::vector<std::uint8_t> isRestraint(coordinates, 0);
        // own_j -= f · own_i, as sparse terms.
        auto subtract = [&ownAt](std::size_t j, std::vector<std::pair<std::size_t, double>>& target, double f,
                                 const std::vector<std::pair<std::size_t, double>>& source, std::size_t zeroAt) {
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
            auto& own = modes.own[i];
            // Its largest part on a direction no earlier motion holds.
            std::vector<std::pair<std::size_t, double>> open;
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
                auto& own = modes.own[o];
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
        auto addMotion = [&](auto terms, std::size_t restraint, bool alone) {
            std::sort(terms.begin(), terms.end());  // joint by joint
            FreeMotion motion;
            motion.Part = static_cast<int>(p);
            motion.PartLength = lref;
            motion.Reach = reach;
            motion.Tolerance = TypedTolerance(shortest, reach);
            motion.Shortest = shortest > 0 ? shortest : lref;
            motion.Alone = alone;
            motion.RestraintJoint = part.Joints[restraint / 6];
            motion.RestraintDirection = static_cast<int>(restraint % 6) + 1;
            double largest = 0;
            for (const auto& [c, v] : terms)
                largest = std::max(largest, std::fabs(v) * weightOf(c, lref));
            for (const auto& [c, v] : terms)
                if (c == restraint || (std::fabs(v) * weightOf(c, lref) > TermNoise * largest && !isRestraint[c]))
                    motion.Terms.push_back({part.Joints[c / 6], static_cast<int>(c % 6) + 1, c == restraint ? 1.0 : v});
            found.Motions.push_back(std::move(motion));
        };
        for (std::size_t i = 0; i < modes.own.size(); ++i)
            addMotion(modes.own[i], restraints[i], true);
        for (std::size_t i = 0; i < dense.size(); ++i) {
            std::vector<std::pair<std::size_t, double>> terms;
            for (std::size_t c = 0; c < dense[i].size(); ++c)
                if (dense[i][c] != 0)
                    terms.push_back({c, dense[i][c]});
            addMotion(terms, restraints[modes.own.size() + i], false);
        }
    };

    // The parts are independent: each reads and writes only its own joints' places, its own elements'
    // kinematics and its own joints' entries of `localOf`, and finds its motions into its own slot. They
    // are shared out in batches of consecutive parts and the findings put together in part order, so the
    // result is the same for any number of threads.
    std::vector<PartFindings> foundOf(parts.size());
    auto searchBatch = [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            try {
                searchPart(p, foundOf[p]);
            } catch (...) {
                // Taken back to the calling thread (an exception must not leave a worker thread).
                foundOf[p].Fault = std::current_exception();
                return;
            }
        }
    };
    const std::vector<std::size_t> batches = partBatches(parts, pool ? pool->Threads() : 1);
    if (batches.size() <= 2 || !pool) {
        searchBatch(0, parts.size());
    } else {
        pool->ForEachPiece(static_cast<std::int64_t>(batches.size() - 1), 1, [&](std::int64_t b, std::int64_t) {
            searchBatch(batches[static_cast<std::size_t>(b)], batches[static_cast<std::size_t>(b) + 1]);
        });
    }
    for (PartFindings& found : foundOf) {
        if (found.Fault)
            std::rethrow_exception(found.Fault);
        findings.Motions.insert(findings.Motions.end(), std::make_move_iterator(found.Motions.begin()),
                                std::make_move_iterator(found.Motions.end()));
        if (found.Mechanism.Joint != 0)
            findings.Mechanisms.push_back(found.Mechanism);
        findings.PartsLaid += found.Laid ? 1 : 0;
    }
    return findings;
}

}  // namespace kiv3d
