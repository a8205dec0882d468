#include "planeframe/analysis/free_motions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "planeframe/analysis/analysis_joint_places.h"
#include "planeframe/analysis/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/local_element.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/null_space.h"

namespace kiv1 {
namespace {

using platform::mechanics::HoldingRows;
using platform::mechanics::JoinedSets;
using platform::mechanics::NearestMechanism;
using platform::mechanics::NullSpace;
using platform::mechanics::RemovePartsAlong;
using platform::mechanics::SingularDirections;
using platform::mechanics::SmallSingularValues;
using platform::mechanics::SparseFactor;
using platform::mechanics::SparseNullSpace;
using platform::mechanics::SparseRow;

// A singular value at or below this is a motion nothing resists: the rows are dimensionless and of
// unit length, and double rounding of coordinates up to 1e5 m over elements of 1 mm leaves 1e-11.
constexpr double ExactlyFree = 1e-9;

// An element as the kinematics sees it.
struct Link {
    int i = 0, j = 0;       // joints with unknowns at its ends (0 = a free end)
    int atI = 0, atJ = 0;   // the joints its ends lie at, a free end's included
    double c = 1, s = 0, length = 0;
    ElementReleases releases;
    bool bed = false;       // rests on a foundation that holds it across
    bool bends = false;     // has bending stiffness
    bool rigid = false;     // holds every relative movement of its two joints
};

// A term of a row: joint, direction (0 turn scaled by the part's length, 1 x, 2 y), coefficient.
struct Term {
    int joint, direction;
    double value;
};

struct Row {
    std::vector<Term> terms;
    double tolerance = 0;  // the residual a shift of its joints by the typing precision leaves
    int link = -1;         // the element it describes; −1 for a support's row
};

using Local = std::vector<Term>;

Local Plus(Local a, const Local& b, double f)
{
    for (const Term& t : b) a.push_back({t.joint, t.direction, f * t.value});
    return a;
}

void Normalise(Row& row)
{
    // Terms of one joint and direction added up first.
    std::vector<Term> merged;
    for (const Term& t : row.terms) {
        auto it = std::find_if(merged.begin(), merged.end(), [&](const Term& m) { return m.joint == t.joint && m.direction == t.direction; });
        if (it == merged.end()) merged.push_back(t);
        else it->value += t.value;
    }
    double sum = 0;
    for (const Term& t : merged) sum += t.value * t.value;
    row.terms = std::move(merged);
    if (sum > 0)
        for (Term& t : row.terms) t.value /= std::sqrt(sum);
}

const char* const TurkishDirection[] = {"donmede", "X yonunde", "Y yonunde"};
const char* const EnglishDirection[] = {"in rotation", "along X", "along Y"};

AnalysisProblem MechanismProblem(int joint, int direction)
{
    const std::string number = std::to_string(joint);
    return {"Sistem stabil degil (mekanizma): " + number + " nolu dugum " + TurkishDirection[direction] +
                " serbestce hareket edebiliyor. Mesnetleri, mafsallari ve uc kosullarini kontrol edin.",
            "The structure is unstable (a mechanism): joint " + number + " can move freely " + EnglishDirection[direction] +
                ". Check the supports, hinges and end codes."};
}

AnalysisProblem NearMechanismProblem(int joint, int direction, double precision)
{
    const std::string number = std::to_string(joint);
    char mm[32];
    std::snprintf(mm, sizeof mm, "%.3g", precision * 1000);
    return {"Sistem, yazim hassasiyeti (" + std::string(mm) + " mm) icinde bir mekanizma: " + number + " nolu dugumu " +
                TurkishDirection[direction] + " yalniz koordinatlarin bu hassasiyetten kucuk farklari tutuyor. Dugum "
                "koordinatlarini, mesnetleri ve uc kosullarini kontrol edin.",
            "The structure is within typing precision (" + std::string(mm) + " mm) of a mechanism: only differences of "
                "its coordinates below that precision hold joint " + number + " " + EnglishDirection[direction] +
                ". Check the joint coordinates, supports and end codes."};
}

// One part: its joints, bodies and rows.
struct Part {
    std::vector<int> joints;
    std::vector<int> links;
    double turnLength = 1;  // the part's largest dimension
    double precision = 0;   // typing precision
    double shortest = 0;
    double farthest = 0;    // the largest coordinate of its joints (m)
    int farthestJoint = 0;
};

class Kinematics {
public:
    Kinematics(const PlaneProgramState& s, const PlaneAnalysisWork& w) : s_(s)
    {
        const int joints = std::clamp(s.JointCount, 0, MaxJoints);
        hasUnknowns_.assign(static_cast<std::size_t>(joints) + 1, 0);
        place_.assign(static_cast<std::size_t>(joints) + 1, {0, 0});
        for (int j = 1; j <= joints; ++j) {
            const JointPlace p = AnalysisJointPlace(s, j);
            place_[static_cast<std::size_t>(j)] = {p.x, -p.y};
        }
        for (int e = 1; e <= s.AnalysisElementCount; ++e) {
            const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
            const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
            Link link;
            link.i = w.jointLeftOut[static_cast<std::size_t>(element.JointI)] ? 0 : element.JointI;
            link.j = w.jointLeftOut[static_cast<std::size_t>(element.JointJ)] ? 0 : element.JointJ;
            link.atI = element.JointI;
            link.atJ = element.JointJ;
            const std::array<double, 2> a = place_[static_cast<std::size_t>(element.JointI)], b = place_[static_cast<std::size_t>(element.JointJ)];
            link.length = std::hypot(b[0] - a[0], b[1] - a[1]);
            link.c = (b[0] - a[0]) / link.length;
            link.s = (b[1] - a[1]) / link.length;
            link.releases = ElementReleases::ForCase(element.ReleaseCase);
            if (link.i == 0) link.releases.rotationI = link.releases.transverseI = link.releases.axialI = true;
            if (link.j == 0) link.releases.rotationJ = link.releases.transverseJ = link.releases.axialJ = true;
            // A foundation holds an element across only with the bending stiffness that spreads its
            // bed (element_stiffness.h): without Ix the element is a bar.
            link.bends = member.Ix > 0;
            link.bed = member.WinklerWidth > 0 && s.SubgradeModulus > 0 && link.bends;
            const ElementReleases& r = link.releases;
            link.rigid = link.i > 0 && link.j > 0 && link.bends && !r.rotationI && !r.transverseI && !r.axialI && !r.rotationJ &&
                         !r.transverseJ && !r.axialJ;
            for (const int end : {link.i, link.j})
                if (end > 0) hasUnknowns_[static_cast<std::size_t>(end)] = 1;
            links_.push_back(link);
        }
        // Parts and bodies.
        part_.Reset(joints);
        body_.Reset(joints);
        for (const Link& link : links_) {
            if (link.i == 0 || link.j == 0) continue;
            part_.Join(link.i, link.j);
            if (link.rigid) body_.Join(link.i, link.j);
        }
        std::vector<int> partIndex(static_cast<std::size_t>(joints) + 1, -1);
        for (int j = 1; j <= joints; ++j) {
            if (!hasUnknowns_[static_cast<std::size_t>(j)]) continue;
            const int root = part_.Find(j);
            if (partIndex[static_cast<std::size_t>(root)] < 0) {
                partIndex[static_cast<std::size_t>(root)] = static_cast<int>(parts_.size());
                parts_.emplace_back();
            }
            parts_[static_cast<std::size_t>(partIndex[static_cast<std::size_t>(root)])].joints.push_back(j);
        }
        partOf_.assign(static_cast<std::size_t>(joints) + 1, -1);
        for (std::size_t p = 0; p < parts_.size(); ++p)
            for (const int j : parts_[p].joints) partOf_[static_cast<std::size_t>(j)] = static_cast<int>(p);
        for (std::size_t l = 0; l < links_.size(); ++l) {
            const int end = links_[l].i > 0 ? links_[l].i : links_[l].j;
            if (end > 0) parts_[static_cast<std::size_t>(partOf_[static_cast<std::size_t>(end)])].links.push_back(static_cast<int>(l));
        }
        for (Part& part : parts_) {
            double left = 1e300, right = -1e300, low = 1e300, high = -1e300, farthest = 0;
            part.shortest = 1e300;
            for (const int j : part.joints) {
                const std::array<double, 2>& p = place_[static_cast<std::size_t>(j)];
                left = std::min(left, p[0]);
                right = std::max(right, p[0]);
                low = std::min(low, p[1]);
                high = std::max(high, p[1]);
                if (std::max(std::fabs(p[0]), std::fabs(p[1])) > farthest) part.farthestJoint = j;
                farthest = std::max({farthest, std::fabs(p[0]), std::fabs(p[1])});
            }
            part.farthest = farthest;
            for (const int l : part.links) part.shortest = std::min(part.shortest, links_[static_cast<std::size_t>(l)].length);
            part.turnLength = std::max(std::hypot(right - left, high - low), part.shortest);
            part.precision = TypingPrecision(part.shortest, farthest);
        }
    }

    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<Link>& links() const { return links_; }
    const std::array<double, 2>& place(int j) const { return place_[static_cast<std::size_t>(j)]; }
    int bodyOf(int j) { return body_.Find(j); }

    // The rows of a part, in its joints' unknowns (turns scaled by the part's length).
    std::vector<Row> rows(const Part& part) const
    {
        std::vector<Row> out;
        const double Ls = part.turnLength;
        for (const int l : part.links) {
            const Link& k = links_[static_cast<std::size_t>(l)];
            if (k.rigid && !k.bed) continue;  // its joints form one body
            const ElementReleases& r = k.releases;
            const double tolerance = 2 * part.precision / k.length;
            // Local unknowns in the joints' (local_element.h): end J's translations counted opposite.
            const Local vI = k.i ? Local{{k.i, 1, k.s}, {k.i, 2, -k.c}} : Local{};
            const Local vJ = k.j ? Local{{k.j, 1, -k.s}, {k.j, 2, k.c}} : Local{};
            const Local tI = k.i ? Local{{k.i, 0, k.length / Ls}} : Local{};
            const Local tJ = k.j ? Local{{k.j, 0, k.length / Ls}} : Local{};
            const Local uI = k.i ? Local{{k.i, 1, k.c}, {k.i, 2, k.s}} : Local{};
            const Local uJ = k.j ? Local{{k.j, 1, -k.c}, {k.j, 2, -k.s}} : Local{};
            if (!r.axialI && !r.axialJ && k.i && k.j && !k.rigid) out.push_back({Plus(uI, uJ, 1), tolerance, l});
            const bool connected[4] = {k.i && !r.transverseI, k.i && !r.rotationI && k.bends, k.j && !r.transverseJ,
                                       k.j && !r.rotationJ && k.bends};
            const Local* locals[4] = {&vI, &tI, &vJ, &tJ};
            if (k.bed) {
                // The foundation holds every connected movement across the element, and with bending
                // stiffness every connected turn. Of a rigid element, whose ends turn with its joints'
                // body, the movements across at its two ends say all.
                for (int n = 0; n < 4; ++n)
                    if (connected[n] && !(k.rigid && (n == 1 || n == 3))) out.push_back({*locals[n], tolerance, l});
                continue;
            }
            if (!k.bends) continue;
            // Without a foundation the element moves freely as a rigid bar across itself: movement t
            // and turn φ give vI = t, θI·L = φL, vJ = −t − φL, θJ·L = φL. It holds what of its
            // connected unknowns no such motion explains.
            static const double G[4][2] = {{1, 0}, {0, 1}, {-1, -1}, {0, 1}};
            std::vector<int> at;
            for (int n = 0; n < 4; ++n)
                if (connected[n]) at.push_back(n);
            std::vector<std::vector<double>> basis;  // orthonormal: columns of G, then accepted rows
            for (int c = 0; c < 2; ++c) {
                std::vector<double> g(at.size());
                for (std::size_t n = 0; n < at.size(); ++n) g[n] = G[at[n]][c];
                const double len = RemovePartsAlong(g, basis, static_cast<int>(g.size()));
                if (len > 1e-12) {
                    for (double& x : g) x /= std::sqrt(len);
                    basis.push_back(g);
                }
            }
            for (std::size_t unit = 0; unit < at.size(); ++unit) {
                std::vector<double> y(at.size(), 0.0);
                y[unit] = 1;
                const double len = RemovePartsAlong(y, basis, static_cast<int>(y.size()));
                if (!(len > 1e-6)) continue;
                for (double& x : y) x /= std::sqrt(len);
                basis.push_back(y);
                Local row;
                for (std::size_t n = 0; n < at.size(); ++n) row = Plus(row, *locals[at[n]], y[n]);
                out.push_back({row, tolerance, l});
            }
        }
        for (const int j : part.joints) {
            const std::array<bool, 3> held = HeldByTheSupport(s_.PlaneJointTable[j].Support);
            for (int d = 0; d < 3; ++d)
                if (held[d]) out.push_back({{{j, d, 1.0}}, part.precision / Ls});
        }
        for (Row& row : out) Normalise(row);
        return out;
    }

private:
    const PlaneProgramState& s_;
    std::vector<char> hasUnknowns_;
    std::vector<std::array<double, 2>> place_;  // analysis frame: x, y downward
    std::vector<Link> links_;
    JoinedSets part_, body_;  // joints joined by any link; by rigid links
    std::vector<int> partOf_;
    std::vector<Part> parts_;
};

// The columns of a part: three per body (x, y and turn scaled by the part's length, about the body's
// first joint).
struct Columns {
    std::vector<int> bodies;          // root joints
    std::vector<int> columnOfJoint;   // first column of the joint's body, by joint
    std::vector<int> reference;       // the body's first joint, by joint
};

Columns ColumnsOf(Kinematics& k, const Part& part, int joints)
{
    Columns c;
    c.columnOfJoint.assign(static_cast<std::size_t>(joints) + 1, -1);
    c.reference.assign(static_cast<std::size_t>(joints) + 1, 0);
    std::vector<int> firstOfBody(static_cast<std::size_t>(joints) + 1, 0), columnOfBody(static_cast<std::size_t>(joints) + 1, -1);
    for (const int j : part.joints) {
        const int root = k.bodyOf(j);
        if (columnOfBody[static_cast<std::size_t>(root)] < 0) {
            columnOfBody[static_cast<std::size_t>(root)] = 3 * static_cast<int>(c.bodies.size());
            firstOfBody[static_cast<std::size_t>(root)] = j;
            c.bodies.push_back(root);
        }
        c.columnOfJoint[static_cast<std::size_t>(j)] = columnOfBody[static_cast<std::size_t>(root)];
        c.reference[static_cast<std::size_t>(j)] = firstOfBody[static_cast<std::size_t>(root)];
    }
    return c;
}

// A joint-unknown coefficient spread onto its body's columns (x, y, turn).
void Spread(const Kinematics& k, const Columns& c, double Ls, const Term& t, double* column3)
{
    const std::array<double, 2>& p = k.place(t.joint);
    const std::array<double, 2>& o = k.place(c.reference[static_cast<std::size_t>(t.joint)]);
    if (t.direction == 0) column3[2] += t.value;
    else if (t.direction == 1) {
        column3[0] += t.value;
        column3[2] += t.value * (p[1] - o[1]) / Ls;
    } else {
        column3[1] += t.value;
        column3[2] -= t.value * (p[0] - o[0]) / Ls;
    }
}

// A body-column vector as joint movements (turn scaled by the part's length).
std::array<double, 3> JointMovement(const Kinematics& k, const Columns& c, double Ls, int joint, const std::vector<double>& v)
{
    const int col = c.columnOfJoint[static_cast<std::size_t>(joint)];
    const std::array<double, 2>& p = k.place(joint);
    const std::array<double, 2>& o = k.place(c.reference[static_cast<std::size_t>(joint)]);
    const double ax = v[static_cast<std::size_t>(col)], ay = v[static_cast<std::size_t>(col + 1)], W = v[static_cast<std::size_t>(col + 2)];
    return {W, ax + W * (p[1] - o[1]) / Ls, ay - W * (p[0] - o[0]) / Ls};
}

// The joint and direction a motion moves most; a turn counts as the movement it gives at half the
// part's length, so that a joint's movement names a turn of the whole.
// With `translationsFirst`, a joint's movement is named before any turn (the crown of an arch rather
// than the pin its half turns about), and a turn only where the motion moves no joint.
std::pair<int, int> LargestMovement(const Kinematics& k, const Columns& c, const Part& part, const std::vector<double>& v,
                                    bool translationsFirst = false)
{
    std::pair<int, int> best{part.joints.front(), 1};
    double largest = -1;
    if (translationsFirst) {
        for (const int j : part.joints) {
            const std::array<double, 3> m = JointMovement(k, c, part.turnLength, j, v);
            for (int d : {1, 2})
                if (std::fabs(m[static_cast<std::size_t>(d)]) > largest * (1 + 1e-9)) {
                    largest = std::fabs(m[static_cast<std::size_t>(d)]);
                    best = {j, d};
                }
        }
        if (largest > 0) return best;
    }
    for (const int j : part.joints) {
        const std::array<double, 3> m = JointMovement(k, c, part.turnLength, j, v);
        for (int d : {1, 2, 0})
            if (std::fabs(m[static_cast<std::size_t>(d)]) * (d == 0 ? 0.5 : 1.0) > largest * (1 + 1e-9)) {
                largest = std::fabs(m[static_cast<std::size_t>(d)]) * (d == 0 ? 0.5 : 1.0);
                best = {j, d};
            }
    }
    return best;
}

// Total least squares: the line through the centroid along the principal direction of the points.
void LayOnTheirLine(std::vector<std::array<double, 2>*>& points)
{
    double cx = 0, cy = 0;
    for (const auto* p : points) {
        cx += (*p)[0];
        cy += (*p)[1];
    }
    cx /= static_cast<double>(points.size());
    cy /= static_cast<double>(points.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const auto* p : points) {
        const double dx = (*p)[0] - cx, dy = (*p)[1] - cy;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double ux = std::cos(angle), uy = std::sin(angle);
    for (auto* p : points) {
        const double t = ((*p)[0] - cx) * ux + ((*p)[1] - cy) * uy;
        *p = {cx + t * ux, cy + t * uy};
    }
}

double DistanceFromTheirLine(const std::vector<std::array<double, 2>>& points)
{
    std::vector<std::array<double, 2>> copy = points;
    std::vector<std::array<double, 2>*> at;
    for (auto& p : copy) at.push_back(&p);
    LayOnTheirLine(at);
    double largest = 0;
    for (std::size_t n = 0; n < points.size(); ++n)
        largest = std::max(largest, std::hypot(points[n][0] - copy[n][0], points[n][1] - copy[n][1]));
    return largest;
}

// Lays the joints of a run on a level line when their heights all lie within the typing precision of
// one another (or on a plumb line when their X do): typed to the millimetre, the joints of a level
// beam keep each within half a millimetre of the level meant, so their heights differ by up to one.
// Within that the level line is the structure meant, whatever tilt the line that fits them best has
// (a foundation beam laid on that tilt would slide under every vertical load). The spread is a
// difference of two stored coordinates, each rounded by single precision, so it is allowed that
// rounding twice. The joints keep their places along the line; they take the height that more than
// half of them share, else their mean height. True when a joint moved.
bool LayOnAnAxis(std::vector<std::array<double, 2>>& places, const std::vector<int>& run, double precision)
{
    double farthest = 0;
    for (const int j : run) {
        const std::array<double, 2>& p = places[static_cast<std::size_t>(j)];
        farthest = std::max({farthest, std::fabs(p[0]), std::fabs(p[1])});
    }
    const double allowed = precision + farthest * std::ldexp(1.0, -24);
    for (const int axis : {1, 0}) {
        double low = 1e300, high = -1e300, sum = 0;
        for (const int j : run) {
            const double v = places[static_cast<std::size_t>(j)][static_cast<std::size_t>(axis)];
            low = std::min(low, v);
            high = std::max(high, v);
            sum += v;
        }
        if (high == low) return false;  // on the axis line already
        if (!(high - low <= allowed)) continue;
        double at = sum / static_cast<double>(run.size());
        std::vector<double> values;
        for (const int j : run) values.push_back(places[static_cast<std::size_t>(j)][static_cast<std::size_t>(axis)]);
        std::sort(values.begin(), values.end());
        // A value more than half of them share is their median.
        const double median = values[values.size() / 2];
        const auto sharing = std::equal_range(values.begin(), values.end(), median);
        if (2 * static_cast<std::size_t>(sharing.second - sharing.first) > values.size()) at = median;
        for (const int j : run) places[static_cast<std::size_t>(j)][static_cast<std::size_t>(axis)] = at;
        return true;
    }
    return false;
}

// The runs of foundation members of a part: joints joined by members on a foundation.
std::vector<std::vector<int>> FoundationRuns(const Kinematics& k, const Part& part, int joints)
{
    JoinedSets runsOf(joints);
    std::vector<int> bedJoints;
    for (const int l : part.links) {
        const Link& link = k.links()[static_cast<std::size_t>(l)];
        if (!link.bed || link.atI <= 0 || link.atJ <= 0) continue;
        runsOf.Join(link.atI, link.atJ);
        bedJoints.push_back(link.atI);
        bedJoints.push_back(link.atJ);
    }
    std::sort(bedJoints.begin(), bedJoints.end());
    bedJoints.erase(std::unique(bedJoints.begin(), bedJoints.end()), bedJoints.end());
    std::vector<std::vector<int>> runs;
    std::vector<int> runOfRoot(static_cast<std::size_t>(joints) + 1, -1);
    for (const int j : bedJoints) {
        int& run = runOfRoot[static_cast<std::size_t>(runsOf.Find(j))];
        if (run < 0) {
            run = static_cast<int>(runs.size());
            runs.emplace_back();
        }
        runs[static_cast<std::size_t>(run)].push_back(j);
    }
    return runs;
}

// Lays the joints of each straight run of foundation members of the part on a level or plumb line
// where they lie within the typing precision of one (LayOnAnAxis), else, unless `axesOnly`, on their
// best line where they lie within the typing precision of it. A run's free ends (end code 3 without a
// support) belong to it: their members lie along the run as typed to them. True when a joint moved.
bool LayFoundationRuns(PlaneProgramState& s, const Kinematics& k, const Part& part, bool axesOnly)
{
    bool moved = false;
    for (const std::vector<int>& run : FoundationRuns(k, part, std::clamp(s.JointCount, 0, MaxJoints))) {
        if (LayOnAnAxis(s.AnalysisJointPlaces, run, part.precision)) {
            moved = true;
            continue;
        }
        if (axesOnly || run.size() < 3) continue;
        std::vector<std::array<double, 2>> points;
        for (const int j : run) points.push_back(s.AnalysisJointPlaces[static_cast<std::size_t>(j)]);
        const double off = DistanceFromTheirLine(points);
        if (!(off <= part.precision) || off == 0) continue;
        std::vector<std::array<double, 2>*> at;
        for (const int j : run) at.push_back(&s.AnalysisJointPlaces[static_cast<std::size_t>(j)]);
        LayOnTheirLine(at);
        moved = true;
    }
    return moved;
}

// Lays each joint that is free alone only within the typing precision (a joint where bars typed to
// 1 mm meet nearly in line) on the line of the joints its elements reach, where they and it lie within
// the precision of that line; the joints it reaches stay. True when every such joint was laid.
bool LayJointsOnTheirBars(PlaneProgramState& s, const Kinematics& k, const std::vector<std::pair<int, int>>& nearlyFree, double precision)
{
    for (const std::pair<int, int>& nearly : nearlyFree) {
        const int joint = nearly.first;
        std::vector<int> reached;
        for (const Link& link : k.links()) {
            if (link.i == 0 || link.j == 0 || (link.i != joint && link.j != joint)) continue;
            const int other = link.i == joint ? link.j : link.i;
            if (std::find(reached.begin(), reached.end(), other) == reached.end()) reached.push_back(other);
        }
        if (reached.size() < 2) return false;
        std::vector<std::array<double, 2>> line;
        for (const int j : reached) line.push_back(s.AnalysisJointPlaces[static_cast<std::size_t>(j)]);
        if (!(DistanceFromTheirLine(line) <= precision)) return false;
        // The line that fits the joints reached, and the joint's place on it.
        std::vector<std::array<double, 2>*> at;
        for (auto& p : line) at.push_back(&p);
        LayOnTheirLine(at);
        const std::array<double, 2>& a = line.front();
        const std::array<double, 2>& b = line.back();
        double ux = b[0] - a[0], uy = b[1] - a[1];
        for (const auto& p : line)
            if (std::hypot(p[0] - a[0], p[1] - a[1]) > std::hypot(ux, uy)) {
                ux = p[0] - a[0];
                uy = p[1] - a[1];
            }
        const double length = std::hypot(ux, uy);
        if (!(length > 0)) return false;
        ux /= length;
        uy /= length;
        std::array<double, 2>& place = s.AnalysisJointPlaces[static_cast<std::size_t>(joint)];
        const double along = (place[0] - a[0]) * ux + (place[1] - a[1]) * uy;
        const std::array<double, 2> onLine{a[0] + along * ux, a[1] + along * uy};
        if (!(std::hypot(onLine[0] - place[0], onLine[1] - place[1]) <= precision)) return false;
        place = onLine;
    }
    return true;
}

// What single precision leaves of a motion of the part, whose lever arms span `length`.
void SetRounding(FreeMotion& motion, const Part& part, double length)
{
    motion.coordinateRounding = SingleRounding(part.farthest);
    motion.roundingTurn = length > 0 ? 2 * std::sqrt(2.0) * motion.coordinateRounding / length : 0;
    motion.typingTolerance = std::min(1e-3, part.shortest / 500);
    motion.farthestJoint = part.farthestJoint;
}

// Whether LayFoundationRuns takes the run's joints for a line: within the precision of a level or
// plumb line (LayOnAnAxis), or of the line that fits them best.
bool RunWithinPrecisionOfALine(const std::vector<std::array<double, 2>>& places, const std::vector<int>& run, double precision)
{
    std::vector<std::array<double, 2>> copy = places;
    if (LayOnAnAxis(copy, run, precision)) return true;
    std::vector<std::array<double, 2>> points;
    for (const int j : run) points.push_back(places[static_cast<std::size_t>(j)]);
    return points.size() < 3 || DistanceFromTheirLine(points) <= precision;
}

// A motion that the rows leave within their tolerance (`image`, by row) is held by a meant kink when
// the beds of foundation runs whose joints lie beyond the typing precision of any line hold nearly all
// of it (all but ElsewhereShare of the squares of its rows: the motion the rows resist least comes
// from a few steps of inverse iteration, so a hinged column on the run swings a little with it): the
// rows allow each element a turn of 2·precision/L, but the run as a whole is kinked further than
// typing explains. Then the kink of the runs whose rows hold it beyond rounding (RowRounding of the
// largest), else nothing.
constexpr double ElsewhereShare = 1e-6, RowRounding = 1e-6;

std::optional<KinkHold> HeldByAMeantKink(const Kinematics& k, const Part& part, const std::vector<Row>& rows, const std::vector<double>& image,
                                         int joints)
{
    const std::vector<std::vector<int>> runs = FoundationRuns(k, part, joints);
    std::vector<std::array<double, 2>> places(static_cast<std::size_t>(joints) + 1, {0.0, 0.0});
    for (const std::vector<int>& run : runs)
        for (const int j : run) places[static_cast<std::size_t>(j)] = k.place(j);
    std::vector<char> meant(runs.size(), 0);
    for (std::size_t r = 0; r < runs.size(); ++r) meant[r] = !RunWithinPrecisionOfALine(places, runs[r], part.precision);
    const auto runOf = [&](int joint) {
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (std::find(runs[r].begin(), runs[r].end(), joint) != runs[r].end()) return static_cast<int>(r);
        return -1;
    };
    double largest = 0, all = 0, elsewhere = 0;
    for (const double x : image) largest = std::max(largest, std::fabs(x));
    std::vector<char> holding(runs.size(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        all += image[r] * image[r];
        const int l = rows[r].link;
        const Link* link = l >= 0 ? &k.links()[static_cast<std::size_t>(l)] : nullptr;  // none for a support's row
        const int run = link && link->bed ? runOf(link->atI) : -1;
        if (run < 0 || !meant[static_cast<std::size_t>(run)]) {
            elsewhere += image[r] * image[r];
            continue;
        }
        if (std::fabs(image[r]) > RowRounding * largest) holding[static_cast<std::size_t>(run)] = 1;
    }
    if (!(elsewhere <= ElsewhereShare * all) || !(all > 0)) return std::nullopt;
    // The kink: the joint of a holding run farthest from the line that fits the run, and how far it
    // lies off the line that fits the others (for three joints, the line through the two ends).
    KinkHold kink;
    kink.joints = part.joints;
    double farthest = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (!holding[r]) continue;
        std::vector<std::array<double, 2>> laid;
        for (const int j : runs[r]) laid.push_back(places[static_cast<std::size_t>(j)]);
        std::vector<std::array<double, 2>*> at;
        for (auto& p : laid) at.push_back(&p);
        LayOnTheirLine(at);
        for (std::size_t n = 0; n < runs[r].size(); ++n) {
            const std::array<double, 2>& p = places[static_cast<std::size_t>(runs[r][n])];
            const double off = std::hypot(p[0] - laid[n][0], p[1] - laid[n][1]);
            if (!(off > farthest)) continue;
            farthest = off;
            kink.kink = runs[r][n];
        }
    }
    if (kink.kink == 0) return std::nullopt;
    {
        std::vector<std::array<double, 2>> others;
        const std::vector<int>* run = nullptr;
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (holding[r] && std::find(runs[r].begin(), runs[r].end(), kink.kink) != runs[r].end()) run = &runs[r];
        for (const int o : *run)
            if (o != kink.kink) others.push_back(places[static_cast<std::size_t>(o)]);
        if (others.size() >= 2) {
            std::vector<std::array<double, 2>*> at;
            for (auto& p : others) at.push_back(&p);
            LayOnTheirLine(at);
            // The line through the two laid points farthest apart.
            std::array<double, 2> a = others.front(), b = others.back();
            for (const auto& p : others)
                for (const auto& q : others)
                    if (std::hypot(q[0] - p[0], q[1] - p[1]) > std::hypot(b[0] - a[0], b[1] - a[1])) {
                        a = p;
                        b = q;
                    }
            const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
            const std::array<double, 2>& p = places[static_cast<std::size_t>(kink.kink)];
            kink.offset = length > 0 ? std::fabs((p[0] - a[0]) * (b[1] - a[1]) - (p[1] - a[1]) * (b[0] - a[0])) / length : farthest;
        } else {
            kink.offset = farthest;
        }
    }
    if (kink.kink == 0) return std::nullopt;
    return kink;
}

struct PartFindings {
    std::vector<KinkHold> kinks;
    std::vector<FreeMotion> motions;
    MaybeProblem problem;
    bool nearlyFreeRigid = false;  // a rigid motion free only within the typing precision
    std::pair<int, int> nearlyFreeAt{0, 1};
    std::vector<std::pair<int, int>> nearlyFreeJoints;  // joints free alone only within it, and how
};

PartFindings Examine(Kinematics& k, const Part& part, int joints)
{
    PartFindings out;
    const double Ls = part.turnLength;
    const std::vector<Row> rows = k.rows(part);
    const Columns cols = ColumnsOf(k, part, joints);
    const int n = 3 * static_cast<int>(cols.bodies.size()), m = static_cast<int>(rows.size());
    // The rows on the body columns.
    std::vector<SparseRow> a(static_cast<std::size_t>(m));
    for (int r = 0; r < m; ++r) {
        SparseRow& row = a[static_cast<std::size_t>(r)];
        for (const Term& t : rows[static_cast<std::size_t>(r)].terms) {
            double spread[3] = {0, 0, 0};
            Spread(k, cols, Ls, t, spread);
            const int col = cols.columnOfJoint[static_cast<std::size_t>(t.joint)];
            for (int d = 0; d < 3; ++d) {
                if (spread[d] == 0) continue;
                auto at = std::find_if(row.begin(), row.end(), [&](const auto& e) { return e.first == col + d; });
                if (at == row.end()) row.emplace_back(col + d, spread[d]);
                else at->second += spread[d];
            }
        }
        std::sort(row.begin(), row.end());
    }
    const auto product = [&](const std::vector<double>& v) {
        std::vector<double> image(static_cast<std::size_t>(m), 0.0);
        for (int r = 0; r < m; ++r)
            for (const auto& [c, x] : a[static_cast<std::size_t>(r)]) image[static_cast<std::size_t>(r)] += x * v[static_cast<std::size_t>(c)];
        return image;
    };
    const auto withinTolerance = [&](const std::vector<double>& image) {
        for (int r = 0; r < m; ++r)
            if (!(std::fabs(image[static_cast<std::size_t>(r)]) <= rows[static_cast<std::size_t>(r)].tolerance)) return false;
        return true;
    };

    // Free motions in body columns, for the count against the null space.
    std::vector<std::vector<double>> free;
    // Columns no row reaches (a hinged joint's turn): free on their own, left out of that count.
    std::vector<char> reached(static_cast<std::size_t>(n), 0);
    for (const SparseRow& row : a)
        for (const auto& [c, x] : row) reached[static_cast<std::size_t>(c)] = 1;

    // Rigid motions of the part: x, y, and the turn about its centre, made orthonormal.
    double cx = 0, cy = 0;
    for (const int j : part.joints) {
        cx += k.place(j)[0];
        cy += k.place(j)[1];
    }
    cx /= static_cast<double>(part.joints.size());
    cy /= static_cast<double>(part.joints.size());
    std::vector<std::vector<double>> rigid(3, std::vector<double>(static_cast<std::size_t>(n), 0.0));
    for (std::size_t b = 0; b < cols.bodies.size(); ++b) {
        const std::array<double, 2>& o = k.place(cols.reference[static_cast<std::size_t>(cols.bodies[b])]);
        rigid[0][3 * b] = 1;
        rigid[1][3 * b + 1] = 1;
        rigid[2][3 * b] = (o[1] - cy) / Ls;
        rigid[2][3 * b + 1] = -(o[0] - cx) / Ls;
        rigid[2][3 * b + 2] = 1;
    }
    for (int c = 0; c < 3; ++c) {
        std::vector<double>& v = rigid[static_cast<std::size_t>(c)];
        for (int p = 0; p < c; ++p) {
            double dot = 0;
            for (int x = 0; x < n; ++x) dot += v[static_cast<std::size_t>(x)] * rigid[static_cast<std::size_t>(p)][static_cast<std::size_t>(x)];
            for (int x = 0; x < n; ++x) v[static_cast<std::size_t>(x)] -= dot * rigid[static_cast<std::size_t>(p)][static_cast<std::size_t>(x)];
        }
        double len = 0;
        for (const double x : v) len += x * x;
        for (double& x : v) x /= std::sqrt(len);
    }
    {
        std::vector<double> b(static_cast<std::size_t>(std::max(m, 1)) * 3, 0.0);
        for (int c = 0; c < 3; ++c) {
            const std::vector<double> image = product(rigid[static_cast<std::size_t>(c)]);
            std::copy(image.begin(), image.end(), b.begin() + c * m);
        }
        const SingularDirections sd = SmallSingularValues(b, m, 3);
        for (int d = 0; d < 3; ++d) {
            std::vector<double> v(static_cast<std::size_t>(n), 0.0);
            for (int c = 0; c < 3; ++c)
                for (int x = 0; x < n; ++x)
                    v[static_cast<std::size_t>(x)] +=
                        sd.right[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)] * rigid[static_cast<std::size_t>(c)][static_cast<std::size_t>(x)];
            if (sd.values[static_cast<std::size_t>(d)] <= ExactlyFree) {
                // The rounding of the search left out: a turn of 1e-12 in a slide is none.
                double largest = 0;
                for (const double x : v) largest = std::max(largest, std::fabs(x));
                for (double& x : v)
                    if (std::fabs(x) <= ExactlyFree * largest) x = 0;
                free.push_back(v);
                FreeMotion motion;
                motion.kind = FreeMotion::Kind::WholePart;
                motion.turnLength = Ls;
                SetRounding(motion, part, Ls);
                motion.joints = part.joints;
                const int ref = part.joints.front();
                const std::array<double, 3> mv = JointMovement(k, cols, Ls, ref, v);
                const double w = mv[0] / Ls;
                const std::array<double, 2>& p = k.place(ref);
                motion.rigid = {mv[1] - w * p[1], mv[2] + w * p[0], w};
                for (const int j : part.joints) {
                    const std::array<double, 2>& q = k.place(j);
                    motion.entries.push_back({j, 0, w});
                    motion.entries.push_back({j, 1, motion.rigid.alongX(q[1])});
                    motion.entries.push_back({j, 2, motion.rigid.alongY(q[0])});
                }
                out.motions.push_back(std::move(motion));
            } else if (withinTolerance(sd.images[static_cast<std::size_t>(d)])) {
                if (std::optional<KinkHold> kink = HeldByAMeantKink(k, part, rows, sd.images[static_cast<std::size_t>(d)], joints)) {
                    out.kinks.push_back(std::move(*kink));
                    continue;
                }
                out.nearlyFreeRigid = true;
                out.nearlyFreeAt = LargestMovement(k, cols, part, v);
            }
        }
    }

    // Motions of one joint alone: the joints that are bodies of their own.
    std::vector<std::vector<int>> rowsOfBody(static_cast<std::size_t>(n / 3 + 1));
    for (int r = 0; r < m; ++r)
        for (const auto& [c, x] : a[static_cast<std::size_t>(r)]) {
            std::vector<int>& list = rowsOfBody[static_cast<std::size_t>(c / 3)];
            if (list.empty() || list.back() != r) list.push_back(r);
        }
    std::vector<int> jointsOfColumn(static_cast<std::size_t>(n), 0);
    for (const int j : part.joints) ++jointsOfColumn[static_cast<std::size_t>(cols.columnOfJoint[static_cast<std::size_t>(j)])];
    for (const int j : part.joints) {
        if (jointsOfColumn[static_cast<std::size_t>(cols.columnOfJoint[static_cast<std::size_t>(j)])] != 1) continue;
        const int col = cols.columnOfJoint[static_cast<std::size_t>(j)];
        const std::vector<int>& at = rowsOfBody[static_cast<std::size_t>(col / 3)];
        const int mj = static_cast<int>(at.size());
        std::vector<double> aj(static_cast<std::size_t>(std::max(mj, 1)) * 3, 0.0);
        for (int r = 0; r < mj; ++r)
            for (const auto& [c, x] : a[static_cast<std::size_t>(at[static_cast<std::size_t>(r)])])
                if (c >= col && c < col + 3) aj[static_cast<std::size_t>((c - col) * std::max(mj, 1) + r)] = x;
        const SingularDirections sd = SmallSingularValues(aj, std::max(mj, 1), 3);
        for (int d = 0; d < 3; ++d) {
            const std::vector<double>& v = sd.right[static_cast<std::size_t>(d)];
            const std::vector<double>& image = sd.images[static_cast<std::size_t>(d)];
            if (sd.values[static_cast<std::size_t>(d)] <= ExactlyFree) {
                bool reachedPart = false;
                for (int x = 0; x < 3; ++x)
                    if (v[static_cast<std::size_t>(x)] != 0 && reached[static_cast<std::size_t>(col + x)]) reachedPart = true;
                if (reachedPart) {
                    std::vector<double> full(static_cast<std::size_t>(n), 0.0);
                    for (int x = 0; x < 3; ++x) full[static_cast<std::size_t>(col + x)] = v[static_cast<std::size_t>(x)];
                    free.push_back(std::move(full));
                }
                FreeMotion motion;
                motion.kind = FreeMotion::Kind::OneJoint;
                motion.turnLength = Ls;
                SetRounding(motion, part, part.shortest);
                // Body columns run x, y, turn; joint directions turn, x, y.
                for (int x = 0; x < 3; ++x)
                    if (v[static_cast<std::size_t>(x)] != 0)
                        motion.entries.push_back({j, (x + 1) % 3, x == 2 ? v[2] / Ls : v[static_cast<std::size_t>(x)]});
                out.motions.push_back(std::move(motion));
                continue;
            }
            bool within = true;
            for (int r = 0; r < mj; ++r)
                if (!(std::fabs(image[static_cast<std::size_t>(r)]) <= rows[static_cast<std::size_t>(at[static_cast<std::size_t>(r)])].tolerance))
                    within = false;
            if (within && (out.nearlyFreeJoints.empty() || out.nearlyFreeJoints.back().first != j)) {
                int column = 0;
                for (int x : {0, 1, 2})
                    if (std::fabs(v[static_cast<std::size_t>(x)]) > std::fabs(v[static_cast<std::size_t>(column)]) * (1 + 1e-9)) column = x;
                out.nearlyFreeJoints.emplace_back(j, (column + 1) % 3);
            }
        }
    }
    if (out.problem || !out.nearlyFreeJoints.empty()) return out;

    // Anything else in the null space is a mechanism. Columns no row reaches are free on their own
    // (a hinged joint's turn, found above as a motion of one joint); the rest of the null space is
    // compared with the rest of the free motions.
    const int unreached = static_cast<int>(std::count(reached.begin(), reached.end(), 0));
    std::vector<std::vector<double>> q;  // orthonormal basis of the free motions on the reached columns
    for (std::vector<double> v : free) {
        for (int x = 0; x < n; ++x)
            if (!reached[static_cast<std::size_t>(x)]) v[static_cast<std::size_t>(x)] = 0;
        double own = 0;
        for (const double x : v) own += x * x;
        if (!(own > 1e-24)) continue;
        const double left = RemovePartsAlong(v, q, n);
        if (!(left > 1e-12 * own)) continue;
        for (double& x : v) x /= std::sqrt(left);
        q.push_back(std::move(v));
    }
    // A few columns (a rigid-jointed part) are counted densely.
    const auto nullSpace = [&](bool withBasis) {
        if (n > 12) return SparseNullSpace(a, n, ExactlyFree, withBasis);
        std::vector<double> dense(static_cast<std::size_t>(std::max(m, 1)) * static_cast<std::size_t>(n), 0.0);
        for (int r = 0; r < m; ++r)
            for (const auto& [c, x] : a[static_cast<std::size_t>(r)])
                dense[static_cast<std::size_t>(c) * static_cast<std::size_t>(std::max(m, 1)) + static_cast<std::size_t>(r)] = x;
        const SingularDirections sd = SmallSingularValues(std::move(dense), std::max(m, 1), n);
        NullSpace out{n, {}};
        for (int d = 0; d < n; ++d)
            if (sd.values[static_cast<std::size_t>(d)] <= ExactlyFree) {
                --out.rank;
                if (withBasis) out.basis.push_back(sd.right[static_cast<std::size_t>(d)]);
            }
        return out;
    };
    // The rows beside the rows that hold the free motions and the unreached columns have full rank
    // unless a mechanism is left; one factor of them says so and gives the motion they resist least.
    // A part of one body (a rigid-jointed frame) has only its rigid motions, judged above, and a rigid
    // motion free within the precision waits for its joints to be laid: neither looks for a mechanism
    // within the precision, and a few columns are counted densely.
    const bool lookCloser = cols.bodies.size() > 1 && !out.nearlyFreeRigid;
    std::optional<SparseFactor> factor;
    bool mechanismLeft = true;
    if (lookCloser || n > 12) {
        for (SparseRow& row : HoldingRows(n, reached, q)) a.push_back(std::move(row));
        factor.emplace(a, n, ExactlyFree);
        a.resize(static_cast<std::size_t>(m));
        mechanismLeft = factor->rank() < n;
    }
    if (mechanismLeft) {
        const NullSpace counted = nullSpace(false);
        mechanismLeft = n - unreached - counted.rank > static_cast<int>(q.size());
    }
    // No mechanism. Is one within the typing precision?
    if (!mechanismLeft) {
        if (!lookCloser) return out;
        const std::vector<double> near = NearestMechanism(*factor, a, n, reached, q);
        if (!near.empty()) {
            // The joint it moves most (a turn counted at half the part's size) sets its scale.
            double largest = 0;
            for (const int j : part.joints) {
                const std::array<double, 3> mv = JointMovement(k, cols, Ls, j, near);
                largest = std::max({largest, std::fabs(mv[1]), std::fabs(mv[2]), 0.5 * std::fabs(mv[0])});
            }
            // A shift of an element's joints by the precision turns it by up to 2·precision/L, and
            // so changes what the motion does to it by that much of the movement of its ends against
            // each other (against the ground, on a foundation). Within that, the typing could make
            // the motion free.
            const std::vector<double> image = product(near);
            bool within = largest > 0;
            for (int r = 0; r < m && within; ++r) {
                const Row& row = rows[static_cast<std::size_t>(r)];
                double scale = largest;
                if (row.link >= 0) {
                    const Link& link = k.links()[static_cast<std::size_t>(row.link)];
                    std::array<double, 3> mi{0, 0, 0}, mj{0, 0, 0};
                    if (link.i) mi = JointMovement(k, cols, Ls, link.i, near);
                    if (link.j) mj = JointMovement(k, cols, Ls, link.j, near);
                    const double apart = link.bed ? std::max(std::hypot(mi[1], mi[2]), std::hypot(mj[1], mj[2]))
                                                  : (link.i && link.j ? std::hypot(mi[1] - mj[1], mi[2] - mj[2])
                                                                      : std::max(std::hypot(mi[1], mi[2]), std::hypot(mj[1], mj[2])));
                    scale = std::max(apart, 1e-3 * largest);
                }
                if (!(std::fabs(image[static_cast<std::size_t>(r)]) <= row.tolerance * scale)) within = false;
            }
            if (within) {
                // A slide held only by a meant kink is the structure typed (a hinge on a kinked
                // foundation line lets the slide keep clear of the hinge's turn).
                if (std::optional<KinkHold> kink = HeldByAMeantKink(k, part, rows, image, joints)) {
                    out.kinks.push_back(std::move(*kink));
                    return out;
                }
                const std::pair<int, int> at = LargestMovement(k, cols, part, near, true);
                out.problem = NearMechanismProblem(at.first, at.second, part.precision);
            }
        }
        return out;
    }
    const NullSpace null = nullSpace(true);
    double worst = -1;
    std::vector<double> mechanism;
    for (std::vector<double> v : null.basis) {
        for (int x = 0; x < n; ++x)
            if (!reached[static_cast<std::size_t>(x)]) v[static_cast<std::size_t>(x)] = 0;
        double own = 0;
        for (const double x : v) own += x * x;
        if (!(own > 0)) continue;
        const double left = RemovePartsAlong(v, q, n);
        if (left / own > worst) {
            worst = left / own;
            mechanism = v;
        }
    }
    if (mechanism.empty()) mechanism.assign(static_cast<std::size_t>(n), 1.0);
    const std::pair<int, int> at = LargestMovement(k, cols, part, mechanism);
    out.problem = MechanismProblem(at.first, at.second);
    return out;
}

FreeMotionsFound FindOnce(PlaneProgramState& s, const PlaneAnalysisWork& w, bool mayLay)
{
    FreeMotionsFound found;
    Kinematics k(s, w);
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    for (const Part& part : k.parts()) {
        PartFindings f = Examine(k, part, joints);
        if (f.problem) {
            found.problem = f.problem;
            return found;
        }
        if (!f.nearlyFreeJoints.empty()) {
            if (mayLay && LayJointsOnTheirBars(s, k, f.nearlyFreeJoints, part.precision)) {
                found.jointsLaid = true;
                continue;
            }
            found.problem = NearMechanismProblem(f.nearlyFreeJoints.front().first, f.nearlyFreeJoints.front().second, part.precision);
            return found;
        }
        if (f.nearlyFreeRigid) {
            if (mayLay && LayFoundationRuns(s, k, part, false)) {
                found.jointsLaid = true;
                continue;
            }
            found.problem = NearMechanismProblem(f.nearlyFreeAt.first, f.nearlyFreeAt.second, part.precision);
            return found;
        }
        // A part that slides freely along a foundation beam typed within the precision of level (or
        // plumb) is the level beam meant.
        const bool slides =
            std::any_of(f.motions.begin(), f.motions.end(), [](const FreeMotion& m) { return m.kind == FreeMotion::Kind::WholePart; });
        if (slides && mayLay && LayFoundationRuns(s, k, part, true)) {
            found.jointsLaid = true;
            continue;
        }
        for (FreeMotion& motion : f.motions) found.motions.push_back(std::move(motion));
        for (KinkHold& kink : f.kinks) found.kinks.push_back(std::move(kink));
    }
    return found;
}

}  // namespace

double TypingPrecision(double shortest, double farthest)
{
    return std::min(1e-3, shortest / 500) + farthest * std::ldexp(1.0, -24);
}

double SingleRounding(double farthest)
{
    const float stored = static_cast<float>(std::fabs(farthest));
    if (!(stored >= std::numeric_limits<float>::min()) || !std::isfinite(stored)) return 0;
    return std::ldexp(1.0, std::ilogb(stored) - 24);
}

FreeMotionsFound FindFreeMotions(PlaneProgramState& s, const PlaneAnalysisWork& w)
{
    FreeMotionsFound first = FindOnce(s, w, true);
    if (first.problem || !first.jointsLaid) return first;
    FreeMotionsFound second = FindOnce(s, w, false);
    second.jointsLaid = true;
    return second;
}

}  // namespace kiv1
