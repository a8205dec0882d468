#include "spaceframe/analysis/mechanism_modes.h"

#include "spaceframe/analysis/joint_parts.h"
#include "spaceframe/analysis/mode_load_work.h"
#include "spaceframe/analysis/vector3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <queue>

namespace kiv3d {

namespace {

// Entries of a mode below this are dropped while it is traced (its entry p is 1): far below any rounding
// the model leaves in it, they would otherwise spread through every row a noise term couples.
constexpr double ModeDropped = 1e-9;

// The unit normal of the vertical plane that holds every joint of a part of the structure: a plane frame
// or truss standing in space, or a beam along one line that is not vertical (a line with a horizontal
// extent lies in exactly one vertical plane). None when the joints lie in no plane, on one vertical line
// (which lies in every vertical plane through it), or in a plane that is not vertical (a horizontal grid
// carries its loads across its plane). `Tolerance` is how far a joint may stand off the plane: the model's
// geometric rounding (ModelRounding::Length).
struct ModelPlane {
    bool Exists = false;
    Vector3 Normal{};
    double Tolerance = 0;
};

ModelPlane planeOfJoints(const std::vector<Vector3>& points, double tolerance)
{
    ModelPlane plane;
    if (points.size() < 2)
        return plane;
    const Vector3& p0 = points[0];
    Vector3 p1 = p0;
    for (const Vector3& p : points)
        if (Norm(Minus(p, p0)) > Norm(Minus(p1, p0)))
            p1 = p;
    const double extent = Norm(Minus(p1, p0));
    if (!(extent > 0))
        return plane;
    plane.Tolerance = tolerance;
    const Vector3 along = Minus(p1, p0);
    Vector3 p2 = p0;
    double offLine = 0;
    for (const Vector3& p : points) {
        const double distance = Norm(Cross(Minus(p, p0), along)) / extent;
        if (distance > offLine) {
            offLine = distance;
            p2 = p;
        }
    }
    if (!(offLine > tolerance)) {
        // One line: the vertical plane through it, unless it is vertical itself.
        const double horizontal = std::hypot(along[0], along[1]);
        if (!(horizontal > tolerance))
            return plane;
        plane.Exists = true;
        plane.Normal = {along[1] / horizontal, -along[0] / horizontal, 0};
        return plane;
    }
    Vector3 normal = Cross(along, Minus(p2, p0));
    const double length = Norm(normal);
    for (double& c : normal)
        c /= length;
    for (const Vector3& p : points)
        if (!(std::fabs(Dot(normal, Minus(p, p0))) <= tolerance))
            return plane;
    if (!(std::fabs(normal[2]) <= 1e-4))
        return plane;
    plane.Exists = true;
    plane.Normal = normal;
    return plane;
}

// The parts of the structure that no element connects, each judged on its own: a free motion of one part
// moves it against nothing. Joints with equations only; part 0 for a joint without.
struct Parts {
    std::vector<std::int32_t> PartOfJoint;  // per joint, 1..Count
    std::int32_t Count = 0;
    std::vector<ModelPlane> Plane;                      // per part
    std::vector<double> ShortestElement;                // per part
    std::vector<std::vector<std::int32_t>> Neighbours;  // per joint: the joints its elements reach
    std::vector<std::vector<std::int32_t>> Equations;   // per part: its joints' equations, ascending
};

Parts partsOf(const ProgramState& s, const EquationDirections& directions, const JointPlaces& places)
{
    const std::size_t joints = static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1;
    JointParts connected(joints);
    Parts parts;
    parts.Neighbours.resize(joints);
    auto valid = [&s](std::int32_t j) { return j >= 1 && j <= s.JointCount; };
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (!valid(element.JointI) || !valid(element.JointJ) || element.JointI == element.JointJ)
            continue;
        connected.Join(element.JointI, element.JointJ);
        parts.Neighbours[static_cast<std::size_t>(element.JointI)].push_back(element.JointJ);
        parts.Neighbours[static_cast<std::size_t>(element.JointJ)].push_back(element.JointI);
    }
    parts.PartOfJoint.assign(joints, 0);
    std::vector<std::int32_t> partOfRoot(joints, 0);
    std::vector<std::vector<Vector3>> points(1);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        bool any = false;
        for (int d = 1; d <= 6; ++d)
            any = any || joint.Equation[d] > 0;
        if (!any)
            continue;
        std::int32_t& part = partOfRoot[static_cast<std::size_t>(connected.Root(j))];
        if (part == 0) {
            part = ++parts.Count;
            points.emplace_back();
        }
        parts.PartOfJoint[static_cast<std::size_t>(j)] = part;
        points[static_cast<std::size_t>(part)].push_back(PlaceOf(s, places, j));
    }
    parts.Equations.resize(static_cast<std::size_t>(parts.Count) + 1);
    for (std::size_t e = 1; e < directions.size(); ++e)
        if (const std::int32_t j = directions[e].first; j > 0)
            if (const std::int32_t part = parts.PartOfJoint[static_cast<std::size_t>(j)]; part > 0)
                parts.Equations[static_cast<std::size_t>(part)].push_back(static_cast<std::int32_t>(e));
    parts.ShortestElement.assign(static_cast<std::size_t>(parts.Count) + 1, 0.0);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const std::int32_t part = parts.PartOfJoint[static_cast<std::size_t>(j)];
        if (part == 0)
            continue;
        double& shortest = parts.ShortestElement[static_cast<std::size_t>(part)];
        for (const std::int32_t k : parts.Neighbours[static_cast<std::size_t>(j)]) {
            const double length = Norm(Minus(PlaceOf(s, places, k), PlaceOf(s, places, j)));
            if (length > 0 && (shortest == 0 || length < shortest))
                shortest = length;
        }
    }
    // Each part's plane, to the precision its joints are typed to.
    parts.Plane.resize(static_cast<std::size_t>(parts.Count) + 1);
    for (std::int32_t p = 1; p <= parts.Count; ++p) {
        const std::vector<Vector3>& partPoints = points[static_cast<std::size_t>(p)];
        double reach = 0;
        for (const Vector3& point : partPoints)
            reach = std::max({reach, std::fabs(point[0]), std::fabs(point[1]), std::fabs(point[2])});
        parts.Plane[static_cast<std::size_t>(p)] =
            planeOfJoints(partPoints, TypedTolerance(parts.ShortestElement[static_cast<std::size_t>(p)], reach));
    }
    return parts;
}

// The mode of an unrestrained pivot p: x(p) = 1, x(e) = 0 for e > p, and for e < p what the factor's rows
// give (0 for the other unrestrained equations). Only the rows that reach the mode's entries are visited:
// the rows' last columns never decrease, so once a row ends before the lowest entry so far, every row
// before it does too.
class ModeFinder {
public:
    explicit ModeFinder(const SkylineView& factor)
        : m_(factor), x_(static_cast<std::size_t>(factor.EquationCount) + 1, 0.0)
    {
    }

    // The entries (equation, value) of the mode of pivot p, unordered.
    const std::vector<std::pair<std::int32_t, double>>& Find(std::int32_t p,
                                                             const std::vector<std::uint8_t>& unrestrained)
    {
        for (const auto& entry : entries_)
            x_[static_cast<std::size_t>(entry.first)] = 0;
        entries_.clear();
        x_[static_cast<std::size_t>(p)] = 1;
        entries_.push_back({p, 1.0});
        std::int32_t low = p;
        for (std::int32_t r = p - 1; r >= 1; --r) {
            if (m_.RowEnd(r) < low)
                break;
            if (unrestrained[static_cast<std::size_t>(r)])
                continue;
            const std::int64_t last = std::min<std::int64_t>(m_.RowEnd(r), p);
            double sum = 0;
            for (std::int64_t j = low; j <= last; ++j)
                sum += m_.At(r, j) * x_[static_cast<std::size_t>(j)];
            const double value = -sum / m_.At(r, r);
            if (!(std::fabs(value) > ModeDropped))
                continue;
            x_[static_cast<std::size_t>(r)] = value;
            entries_.push_back({r, value});
            low = r;
        }
        return entries_;
    }

    // Entry e of the mode last found (0 outside it).
    double Value(std::int32_t e) const { return x_[static_cast<std::size_t>(e)]; }

private:
    const SkylineView& m_;
    std::vector<double> x_;
    std::vector<std::pair<std::int32_t, double>> entries_;
};

// Whether the mode moves one part of the structure as one rigid body: every equation of the part's joints
// has the value a translation u and a rotation w of the part give it (u + w × X along a translation, w
// about a rotation), the joints outside the mode (at rest) included. (u, w) is fitted by least squares
// over the part's equations.
bool isRigidBodyMotion(const ProgramState& s, const JointPlaces& places, const EquationDirections& directions,
                       const ModeFinder& mode, const Parts& parts, std::int32_t part, double noise)
{
    const std::vector<std::int32_t>& equations = parts.Equations[static_cast<std::size_t>(part)];
    auto inPart = [&](std::int32_t j) { return j > 0 && parts.PartOfJoint[static_cast<std::size_t>(j)] == part; };
    // Coordinates from the part's first joint with an equation, to keep the fit well scaled.
    Vector3 origin{};
    if (!equations.empty())
        origin = PlaceOf(s, places, directions[static_cast<std::size_t>(equations.front())].first);
    // The row of the equation's value in the unknowns (u1 u2 u3 w1 w2 w3).
    auto row = [&](std::int32_t e, std::array<double, 6>& a) {
        a.fill(0);
        const auto [j, d] = directions[static_cast<std::size_t>(e)];
        if (!inPart(j))
            return false;
        const Vector3 X = Minus(PlaceOf(s, places, j), origin);
        if (d >= 4) {
            a[static_cast<std::size_t>(d - 1)] = 1;
            return true;
        }
        // (w × X)_d: x: w2 X3 - w3 X2, y: w3 X1 - w1 X3, z: w1 X2 - w2 X1.
        a[static_cast<std::size_t>(d - 1)] = 1;
        if (d == 1) {
            a[4] = X[2];
            a[5] = -X[1];
        } else if (d == 2) {
            a[5] = X[0];
            a[3] = -X[2];
        } else {
            a[3] = X[1];
            a[4] = -X[0];
        }
        return true;
    };
    double normal[6][7] = {};
    std::array<double, 6> a{};
    for (const std::int32_t e : equations) {
        if (!row(e, a))
            continue;
        const double b = mode.Value(e);
        for (int i = 0; i < 6; ++i) {
            for (int k = 0; k < 6; ++k)
                normal[i][k] += a[static_cast<std::size_t>(i)] * a[static_cast<std::size_t>(k)];
            normal[i][6] += a[static_cast<std::size_t>(i)] * b;
        }
    }
    // Gaussian elimination with the largest pivot; an unknown the equations do not see stays 0.
    double largestDiagonal = 0;
    for (int i = 0; i < 6; ++i)
        largestDiagonal = std::max(largestDiagonal, normal[i][i]);
    double x[6] = {};
    int order[6] = {0, 1, 2, 3, 4, 5};
    bool used[6] = {};
    for (int step = 0; step < 6; ++step) {
        int pivot = -1;
        for (int i = 0; i < 6; ++i)
            if (!used[i] && (pivot < 0 || std::fabs(normal[i][i]) > std::fabs(normal[pivot][pivot])))
                pivot = i;
        used[pivot] = true;
        order[step] = pivot;
        if (!(std::fabs(normal[pivot][pivot]) > 1e-12 * largestDiagonal)) {
            for (int k = 0; k <= 6; ++k)
                normal[pivot][k] = 0;
            continue;
        }
        for (int i = 0; i < 6; ++i) {
            if (used[i])
                continue;
            const double f = normal[i][pivot] / normal[pivot][pivot];
            for (int k = 0; k <= 6; ++k)
                normal[i][k] -= f * normal[pivot][k];
        }
    }
    for (int step = 5; step >= 0; --step) {
        const int i = order[step];
        if (normal[i][i] == 0)
            continue;
        double sum = normal[i][6];
        for (int later = step + 1; later < 6; ++later)
            sum -= normal[i][order[later]] * x[order[later]];
        x[i] = sum / normal[i][i];
    }
    for (const std::int32_t e : equations) {
        if (!row(e, a))
            continue;
        double fitted = 0;
        for (int i = 0; i < 6; ++i)
            fitted += a[static_cast<std::size_t>(i)] * x[i];
        if (!(std::fabs(fitted - mode.Value(e)) <= noise))
            return false;
    }
    return true;
}

}  // namespace

EquationDirections DirectionsOfEquations(const ProgramState& s, std::int32_t equationCount)
{
    EquationDirections directions(static_cast<std::size_t>(std::max(equationCount, 0)) + 1, {0, 0});
    for (std::int32_t j = 1; j <= s.JointCount; ++j)
        for (int d = 1; d <= 6; ++d) {
            const std::int32_t e = s.JointTable[j].Equation[d];
            if (e > 0 && e <= equationCount)
                directions[static_cast<std::size_t>(e)] = {j, d};
        }
    return directions;
}

std::vector<std::int32_t> MechanismEquations(const ProgramState& s, const SkylineView& factor,
                                             const std::vector<std::uint8_t>& unrestrained,
                                             const EquationDirections& directions, const ModelRounding& rounding,
                                             const ModeLoads& loads, const JointPlaces& places)
{
    std::vector<std::int32_t> mechanisms;
    const std::int32_t n = factor.EquationCount;
    const std::size_t lc = static_cast<std::size_t>(std::max(loads.Cases, 0));
    if (loads.Rounding)
        loads.Rounding->assign(static_cast<std::size_t>(std::max(n, 0)) * lc + 1, 0.0);
    if (loads.Driven)
        loads.Driven->assign(static_cast<std::size_t>(std::max(n, 0)) * lc + 1, 0);
    bool any = false;
    for (std::int32_t e = 1; e <= n && !any; ++e)
        any = unrestrained[static_cast<std::size_t>(e)] != 0;
    if (!any)
        return mechanisms;

    const Parts parts = partsOf(s, directions, places);
    ModeFinder finder(factor);
    // Per joint of a mode: its translation and rotation parts.
    struct JointPart {
        std::int32_t joint = 0;
        Vector3 translation{}, rotation{};
    };
    std::vector<JointPart> jointParts;
    std::vector<std::int32_t> movedParts, modeJoints;
    std::vector<JointWork> works;
    // Per joint: its place in jointParts, and the last mode that listed it in modeJoints (each looked up
    // once, so a mode costs in proportion to its own joints).
    std::vector<std::size_t> slotOfJoint(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1, 0);
    std::vector<std::int32_t> modeOfJoint(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1, 0);
    for (std::int32_t p = 1; p <= n; ++p) {
        if (!unrestrained[static_cast<std::size_t>(p)])
            continue;
        const auto& entries = finder.Find(p, unrestrained);
        double largest = 0;
        for (const auto& entry : entries)
            largest = std::max(largest, std::fabs(entry.second));
        const double noise = rounding.ModeNoise * largest;

        jointParts.clear();
        bool rotationsOnly = true;
        for (const auto& entry : entries) {
            const auto [joint, direction] = directions[static_cast<std::size_t>(entry.first)];
            if (!(std::fabs(entry.second) > noise) || joint == 0)
                continue;
            rotationsOnly = rotationsOnly && direction >= 4;
            std::size_t& slot = slotOfJoint[static_cast<std::size_t>(joint)];
            if (slot >= jointParts.size() || jointParts[slot].joint != joint) {
                slot = jointParts.size();
                jointParts.push_back({joint, {}, {}});
            }
            const auto part = jointParts.begin() + static_cast<std::ptrdiff_t>(slot);
            (direction <= 3 ? part->translation : part->rotation)[static_cast<std::size_t>((direction - 1) % 3)] =
                entry.second;
        }
        // The largest turn in the mode: of its joints' rotations, and of its elements, whose ends move
        // apart across them. A joint off its part's plane by t moves along the plane by t times that turn
        // in a motion across the plane.
        double turn = 0;
        for (const JointPart& part : jointParts) {
            turn = std::max(turn, Norm(part.rotation));
            const Vector3 place = PlaceOf(s, places, part.joint);
            for (const std::int32_t k : parts.Neighbours[static_cast<std::size_t>(part.joint)]) {
                Vector3 other{};
                for (const auto& [e, d] : std::array<std::pair<std::int32_t, int>, 3>{
                         {{s.JointTable[static_cast<std::size_t>(k)].Equation[1], 0},
                          {s.JointTable[static_cast<std::size_t>(k)].Equation[2], 1},
                          {s.JointTable[static_cast<std::size_t>(k)].Equation[3], 2}}})
                    if (e > 0 && e <= n)
                        other[static_cast<std::size_t>(d)] = finder.Value(e);
                const double length = Norm(Minus(PlaceOf(s, places, k), place));
                if (length > 0)
                    turn = std::max(turn, Norm(Minus(part.translation, other)) / length);
            }
        }

        // The loads on the mode's joints drive it when any of them, judged by its own kind and direction,
        // does work along it beyond what the joints' places' tolerance gives (mode_load_work.h).
        auto judgeLoads = [&](FreeMotionKind kind) {
            if (!loads.Rounding || !loads.Terms)
                return;
            modeJoints.clear();
            double tolerance = 0, tilt = 0;
            for (const auto& entry : entries) {
                const std::int32_t j = directions[static_cast<std::size_t>(entry.first)].first;
                if (j <= 0 || modeOfJoint[static_cast<std::size_t>(j)] == p)
                    continue;
                modeOfJoint[static_cast<std::size_t>(j)] = p;
                modeJoints.push_back(j);
                const std::int32_t part = parts.PartOfJoint[static_cast<std::size_t>(j)];
                const double partTolerance = parts.Plane[static_cast<std::size_t>(part)].Tolerance;
                const double shortest = parts.ShortestElement[static_cast<std::size_t>(part)];
                tolerance = std::max(tolerance, partTolerance);
                tilt = std::max(tilt, shortest > 0 ? std::min(1.0, 2 * partTolerance / shortest) : 1.0);
            }
            for (std::size_t c = 1; c <= lc; ++c) {
                works.clear();
                for (const std::int32_t j : modeJoints) {
                    const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
                    JointWork work;
                    work.Normal = parts.Plane[static_cast<std::size_t>(parts.PartOfJoint[static_cast<std::size_t>(j)])].Normal;
                    for (int d = 1; d <= 6; ++d) {
                        const std::int32_t e = joint.Equation[d];
                        if (e <= 0 || e > n)
                            continue;
                        const std::size_t k = static_cast<std::size_t>((d - 1) % 3);
                        (d <= 3 ? work.Force : work.Moment)[k] = loads.Terms[(static_cast<std::size_t>(e) - 1) * lc + c];
                        (d <= 3 ? work.Move : work.Turn)[k] = finder.Value(e);
                    }
                    works.push_back(work);
                }
                const LoadWorkVerdict verdict = JudgeLoadsAlongMotion(works, kind, 2 * tolerance * turn, tilt);
                const std::size_t term = (static_cast<std::size_t>(p) - 1) * lc + c;
                (*loads.Rounding)[term] = verdict.Rounding;
                if (loads.Driven)
                    (*loads.Driven)[term] = verdict.Driven ? 1 : 0;
            }
        };
        if (jointParts.size() <= 1 || rotationsOnly) {
            judgeLoads(jointParts.size() > 1 ? FreeMotionKind::Spin : FreeMotionKind::Whole);
            continue;
        }

        // Each part the mode moves must move across its plane or as one rigid body.
        movedParts.clear();
        for (const JointPart& part : jointParts) {
            const std::int32_t moved = parts.PartOfJoint[static_cast<std::size_t>(part.joint)];
            if (std::find(movedParts.begin(), movedParts.end(), moved) == movedParts.end())
                movedParts.push_back(moved);
        }
        bool free = true, everyPartAcross = true;
        for (const std::int32_t moved : movedParts) {
            if (!free)
                break;
            const ModelPlane& plane = parts.Plane[static_cast<std::size_t>(moved)];
            bool acrossPlane = plane.Exists && moved > 0;
            if (acrossPlane) {
                const double alongPlane = noise + 2 * plane.Tolerance * turn;
                const double shortest = parts.ShortestElement[static_cast<std::size_t>(moved)];
                const double tilt = shortest > 0 ? std::min(1.0, 2 * plane.Tolerance / shortest) : 1.0;
                for (const JointPart& part : jointParts) {
                    if (!acrossPlane)
                        break;
                    if (parts.PartOfJoint[static_cast<std::size_t>(part.joint)] != moved)
                        continue;
                    const double normalMove = Dot(part.translation, plane.Normal);
                    Vector3 inPlane = part.translation;
                    for (int k = 0; k < 3; ++k)
                        inPlane[static_cast<std::size_t>(k)] -= normalMove * plane.Normal[static_cast<std::size_t>(k)];
                    acrossPlane = Norm(inPlane) <= alongPlane &&
                                  std::fabs(Dot(part.rotation, plane.Normal)) <= noise + tilt * Norm(part.rotation);
                }
            }
            everyPartAcross = everyPartAcross && acrossPlane;
            free = acrossPlane || (moved > 0 && isRigidBodyMotion(s, places, directions, finder, parts, moved, noise));
        }
        judgeLoads(free && everyPartAcross ? FreeMotionKind::AcrossPlane : FreeMotionKind::Whole);
        if (!free)
            mechanisms.push_back(p);
    }
    return mechanisms;
}

std::vector<std::pair<std::int32_t, double>> ModeOfEquation(const SkylineView& factor,
                                                           const std::vector<std::uint8_t>& unrestrained,
                                                           std::int32_t p)
{
    if (p < 1 || p > factor.EquationCount || static_cast<std::size_t>(p) >= unrestrained.size())
        return {};
    ModeFinder finder(factor);
    return finder.Find(p, unrestrained);
}

void RemoveFreeMotions(const SkylineView& factor, const std::vector<std::uint8_t>& unrestrained,
                       const EquationDirections& directions, const std::vector<std::int32_t>& freeEquations,
                       double modeNoise, double* solutions, int loadCases)
{
    const std::int32_t n = factor.EquationCount;
    if (n <= 0 || loadCases <= 0 || freeEquations.empty())
        return;
    // Rotations weigh as a translation of 1 mm per radian: a motion that moves joints is measured by their
    // moves, a spin about a line by its turns.
    auto weight = [&directions](std::int32_t e) {
        return directions[static_cast<std::size_t>(e)].second >= 4 ? 1e-6 : 1.0;
    };
    // The modes made orthonormal one after the other (each less its parts along those before), as sparse
    // vectors of their non-zero entries in ascending order, without their parts below the rounding; a mode
    // of one equation alone, whose solution is already 0, is left out. A mode is made orthogonal only to
    // the earlier ones that share an equation with it as it stands at their turn (the others have no part
    // along it), so a free motion costs in proportion to its own equations and theirs, not to every
    // earlier mode.
    ModeFinder finder(factor);
    std::vector<std::vector<std::pair<std::int32_t, double>>> basis;
    // Per equation: the basis vectors with an entry there, in ascending order.
    std::vector<std::vector<std::int32_t>> touching(static_cast<std::size_t>(n) + 1);
    std::vector<double> dense(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<std::uint8_t> inSupport(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::int32_t> support;
    // The basis vectors still to be taken out of the current mode, lowest first, each queued once.
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> pending;
    std::vector<std::int32_t> queuedFor;
    std::int32_t mode = 0;
    auto queueTouching = [&](std::int32_t e, std::int32_t after) {
        for (const std::int32_t k : touching[static_cast<std::size_t>(e)])
            if (k > after && queuedFor[static_cast<std::size_t>(k)] != mode) {
                queuedFor[static_cast<std::size_t>(k)] = mode;
                pending.push(k);
            }
    };
    for (const std::int32_t p : freeEquations) {
        ++mode;
        const auto& entries = finder.Find(p, unrestrained);
        double largest = 0;
        for (const auto& entry : entries)
            largest = std::max(largest, std::fabs(entry.second));
        support.clear();
        for (const auto& [e, value] : entries)
            if (std::fabs(value) > modeNoise * largest) {
                dense[static_cast<std::size_t>(e)] = value;
                inSupport[static_cast<std::size_t>(e)] = 1;
                support.push_back(e);
            }
        auto clearSupport = [&] {
            for (const std::int32_t e : support) {
                dense[static_cast<std::size_t>(e)] = 0;
                inSupport[static_cast<std::size_t>(e)] = 0;
            }
        };
        if (support.size() <= 1) {
            clearSupport();
            continue;
        }
        for (const std::int32_t e : support)
            queueTouching(e, -1);
        while (!pending.empty()) {
            const std::int32_t k = pending.top();
            pending.pop();
            const auto& q = basis[static_cast<std::size_t>(k)];
            double along = 0;
            for (const auto& [e, value] : q)
                along += weight(e) * value * dense[static_cast<std::size_t>(e)];
            for (const auto& [e, value] : q) {
                if (!inSupport[static_cast<std::size_t>(e)]) {
                    inSupport[static_cast<std::size_t>(e)] = 1;
                    support.push_back(e);
                    queueTouching(e, k);
                }
                dense[static_cast<std::size_t>(e)] -= along * value;
            }
        }
        std::sort(support.begin(), support.end());
        double length = 0;
        for (const std::int32_t e : support)
            length += weight(e) * dense[static_cast<std::size_t>(e)] * dense[static_cast<std::size_t>(e)];
        length = std::sqrt(length);
        std::vector<std::pair<std::int32_t, double>> q;
        if (length > 1e-12)
            for (const std::int32_t e : support)
                if (dense[static_cast<std::size_t>(e)] != 0)
                    q.push_back({e, dense[static_cast<std::size_t>(e)] / length});
        clearSupport();
        if (q.empty())
            continue;
        const auto index = static_cast<std::int32_t>(basis.size());
        for (const auto& entry : q)
            touching[static_cast<std::size_t>(entry.first)].push_back(index);
        basis.push_back(std::move(q));
        queuedFor.push_back(0);
    }
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    auto x = [&](std::int32_t e, std::size_t c) -> double& {
        return solutions[(static_cast<std::size_t>(e) - 1) * lc + c];
    };
    for (std::size_t c = 1; c <= lc; ++c)
        for (const auto& q : basis) {
            double along = 0;
            for (const auto& [e, value] : q)
                along += weight(e) * value * x(e, c);
            for (const auto& [e, value] : q)
                x(e, c) -= along * value;
        }
}

}  // namespace kiv3d
