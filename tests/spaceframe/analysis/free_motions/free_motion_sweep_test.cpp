// A seeded sweep over sound structures whose supports leave a motion free, as users type them: random
// bearings in plan and bearings near the axes, slopes, decimal sizes, members of very different stiffness
// side by side, coordinates typed to 0.1 mm and to 1 mm, up to a kilometre from the origin. Each must run with the member forces and
// reactions of the same structure typed exactly at the origin, its reactions balancing its loads and its
// free motion at rest; the same structure with a load along its free motion must fail naming a joint and
// direction, and so must the real mechanisms, whatever their loads.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"
#include "spaceframe/model/model_validity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

const Section sections[] = {
    testing::Ipe300,
    testing::Hea200,
    {1500, 312500, 112500, 264000},   // 30/50 concrete
    {37.6f, 2130, 2130, 3350},        // square tube
};

// One random shape: where the structure stands, how its coordinates are typed, its bearing in plan, slope,
// size, height and load, and what else a generator draws (counts, supports, hinges, moduli) from `seed`.
struct Shape {
    Point origin{};
    double step = 0;     // m: coordinates typed to it; 0: as worked out (in single precision)
    std::uint32_t seed = 0;
    double bearing = 0;  // radians
    double slope = 0;    // rise over plan length
    double size = 0;     // m, to 0.01 m
    double height = 0;   // m, to 0.01 m
    double load = 0;     // t or t/m, to 0.001
    Section section;

    Point along() const { return {std::cos(bearing), std::sin(bearing), 0}; }
    // The horizontal normal of the structure's vertical plane.
    Point across() const { return {-std::sin(bearing), std::cos(bearing), 0}; }
    // The joint `distance` along the plan line, `offset` across it and `rise` up, each coordinate typed to
    // the step.
    Point At(double distance, double rise, double offset = 0) const
    {
        auto round = [this](double v) { return step > 0 ? std::nearbyint(v / step) * step : v; };
        const Point u = along(), n = across();
        return {round(origin[0] + distance * u[0] + offset * n[0]), round(origin[1] + distance * u[1] + offset * n[1]),
                round(origin[2] + rise)};
    }
};

Shape randomShape(std::mt19937& random)
{
    auto uniform = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto decimals = [](double v, double step) { return std::nearbyint(v / step) * step; };
    Shape shape;
    shape.origin = {decimals(uniform(-60, 60), 0.01), decimals(uniform(-60, 60), 0.01), decimals(uniform(-3, 3), 0.01)};
    shape.bearing = decimals(uniform(0, 360), 0.1) / 57.29577951308232;
    shape.slope = decimals(uniform(0.1, 1.2), 0.001);
    shape.size = decimals(uniform(2.5, 16), 0.01);
    shape.height = decimals(uniform(2.5, 7), 0.01);
    // Loads a tenth of what floors carry: with 6 t/m a 20 m sloping beam of a square tube turns some 9 rad,
    // a result beyond what a linear analysis stands for.
    shape.load = decimals(uniform(0.05, 0.6), 0.001);
    shape.section = sections[std::uniform_int_distribution<int>(0, 3)(random)];
    shape.seed = static_cast<std::uint32_t>(random());
    return shape;
}

// What is at rest when the structure stands: every joint across its plane; the joints `together` across
// it (their moves add up to none); or its spin about its line (the joints' turns about it add up to none).
enum class Rest { AcrossPlane, Together, SpinAboutLine, None };

struct Built {
    Resultant memberLoads;  // the member loads of loading 1 by statics
    Rest rest = Rest::AcrossPlane;
    std::vector<std::int32_t> together;
    // Vertical reactions (t, upward) by a closed form, where one exists.
    std::vector<std::pair<std::int32_t, double>> upward;
};

enum class Variant { Sound, LoadAlongFreeMotion };

Point placeOf(const ModelBuilder& m, std::int32_t j)
{
    const JointRecord& r = const_cast<ModelBuilder&>(m).State().JointTable[static_cast<std::size_t>(j)];
    return {double(r.X), double(r.Y), double(r.Z)};
}

Point middle(const Point& a, const Point& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}; }
double distance(const Point& a, const Point& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
double planDistance(const Point& a, const Point& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// A uniform load q per metre of member (or of plan) down along a member from a to b, by statics.
void addUniformDown(Resultant& r, const Point& a, const Point& b, double q, bool perPlanMetre)
{
    r.AddForce(middle(a, b), {0, 0, -q * (perPlanMetre ? planDistance(a, b) : distance(a, b))});
}

// A force across the structure's plane at a joint, in loading 1.
void pushAcross(ModelBuilder& m, const Shape& shape, std::int32_t j)
{
    const Point n = shape.across();
    m.JointLoad(j, 1, float(shape.load * n[0]), float(shape.load * n[1]), 0);
}

// A Gerber beam along the shape: a pin at 0, supports `support` at a and 2a, the hinge at a + c in
// member 1 (its end J hinged), member 2 from the hinge on. Returns the joints at 0, the hinge and 2a.
struct GerberJoints {
    std::int32_t start, hinge, end;
};

GerberJoints gerberBeam(ModelBuilder& m, const Shape& shape, int support)
{
    const double a = shape.size, c = std::nearbyint(0.3 * shape.size * 100) / 100;
    const std::int32_t j1 = joint(m, shape.At(0, 0), 2);
    joint(m, shape.At(a, 0), support);
    const std::int32_t j3 = joint(m, shape.At(a + c, 0)), j4 = joint(m, shape.At(2 * a, 0), support);
    m.Member(j1, j3, shape.section, 0, 0, 1, "G");
    m.Member(j3, j4, shape.section, 0, 0, 0, "G");
    return {j1, j3, j4};
}

// Gives member `m` a material of modulus E (t/m²), in material row `row` (2..10).
void modulus(ProgramState& s, std::int32_t member, int row, float E)
{
    s.MaterialTable[static_cast<std::size_t>(row)] = s.MaterialTable[1];
    s.MaterialTable[static_cast<std::size_t>(row)].E = E;
    s.MemberTable[static_cast<std::size_t>(member)].Material = static_cast<std::int16_t>(row - 1);
}

struct Generator {
    const char* name;
    bool mechanism;  // fails whatever its loads
    bool freeMotion; // sound, with a motion its supports leave free that a load can drive
    std::function<Built(ModelBuilder&, const Shape&, Variant)> build;
    // Compared also with the same structure turned to 45° in plan (its member forces as the bearing leaves
    // them, its vertical reactions).
    bool turned = false;
    // Meant as typed, beyond the tolerance: it either carries its loads (the reactions balance them and
    // nothing turns a hundredth of a radian) or fails naming a joint and direction; not compared.
    bool carriesOrFails = false;
};

// The vertical reactions of a continuous beam of `spans` equal plan spans `L` under `q` per plan metre, by
// the three-moment equation: M(i-1) + 4 M(i) + M(i+1) = -q L² / 2 at each inner support, M = 0 at the ends
// (two spans: M = -q L² / 8 over the middle support, which takes 10/8 q L).
std::vector<double> continuousBeamReactions(int spans, double L, double q)
{
    const int n = spans - 1;  // inner supports
    std::vector<double> M(static_cast<std::size_t>(spans) + 1, 0.0);
    if (n > 0) {
        std::vector<double> diagonal(static_cast<std::size_t>(n), 4.0), rhs(static_cast<std::size_t>(n), -q * L * L / 2);
        for (int i = 1; i < n; ++i) {  // elimination of the tridiagonal system (1, 4, 1)
            const double f = 1.0 / diagonal[static_cast<std::size_t>(i - 1)];
            diagonal[static_cast<std::size_t>(i)] -= f;
            rhs[static_cast<std::size_t>(i)] -= f * rhs[static_cast<std::size_t>(i - 1)];
        }
        for (int i = n - 1; i >= 0; --i)
            M[static_cast<std::size_t>(i + 1)] = (rhs[static_cast<std::size_t>(i)] - (i + 1 < n ? M[static_cast<std::size_t>(i + 2)] : 0.0)) /
                                                 diagonal[static_cast<std::size_t>(i)];
    }
    std::vector<double> R(static_cast<std::size_t>(spans) + 1, 0.0);
    for (int s = 0; s < spans; ++s) {
        // Span s from support s to s + 1 (moments sagging positive): M(L) = R L - q L² / 2 + M(0) gives the
        // left reaction q L / 2 + (M(L) - M(0)) / L.
        const double couple = (M[static_cast<std::size_t>(s + 1)] - M[static_cast<std::size_t>(s)]) / L;
        R[static_cast<std::size_t>(s)] += q * L / 2 + couple;
        R[static_cast<std::size_t>(s + 1)] += q * L / 2 - couple;
    }
    return R;
}

const Generator generators[] = {
    {"pin-roller beam on a slope", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Load per metre of plan, down; the roller turns in plan about the pin.
         Built built;
         const std::int32_t a = joint(m, shape.At(0, 0), 2);
         const std::int32_t b = joint(m, shape.At(shape.size, shape.size * shape.slope), 3);
         m.Member(a, b, shape.section);
         m.MemberLoad(1, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
         addUniformDown(built.memberLoads, placeOf(m, a), placeOf(m, b), shape.load, true);
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, b);
         return built;
     }},
    {"Gerber beam on rollers", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Pin, roller at a, hinge at a + c, roller at 2a; the beam folds in plan at its hinge.
         Built built;
         const auto [j1, j3, j4] = gerberBeam(m, shape, 3);
         for (std::int32_t member = 1; member <= 2; ++member)
             m.MemberLoad(member, 1, 2, 1, float(shape.load), float(shape.load), 0, 1000);
         addUniformDown(built.memberLoads, placeOf(m, j1), placeOf(m, j3), shape.load, false);
         addUniformDown(built.memberLoads, placeOf(m, j3), placeOf(m, j4), shape.load, false);
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, j3);
         return built;
     }},
    {"Gerber beam on pins", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Every support pinned, a load down at the hinge and along the hung span; the line spins about
         // itself, which a torque about the line at the hinge drives.
         Built built;
         built.rest = Rest::SpinAboutLine;
         const auto [j1, j3, j4] = gerberBeam(m, shape, 2);
         m.JointLoad(j3, 1, 0, 0, float(shape.load));
         m.MemberLoad(2, 1, 2, 1, float(shape.load), float(shape.load), 0, 1000);
         addUniformDown(built.memberLoads, placeOf(m, j3), placeOf(m, j4), shape.load, false);
         if (variant == Variant::LoadAlongFreeMotion) {
             const Point u = shape.along();
             m.JointLoad(j3, 1, 0, 0, 0, float(shape.load * u[0]), float(shape.load * u[1]), 0);
         }
         return built;
     }},
    {"portal on pinned feet", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Rigid knees; a load down along the beam and one along the beam's line at a knee. The portal
         // turns about the line of its feet: both knees alike across its plane. (They may also sway across
         // it in opposite senses, twisting the beam: a real, if soft, stiffness, which the coordinates'
         // 0.1 mm tilt of the plane couples with the loads in it.)
         Built built;
         built.rest = Rest::Together;
         const std::int32_t f1 = joint(m, shape.At(0, 0), 2), f2 = joint(m, shape.At(shape.size, 0), 2);
         const std::int32_t k1 = joint(m, shape.At(0, shape.height)), k2 = joint(m, shape.At(shape.size, shape.height));
         m.Member(f1, k1, shape.section, 0, 0, 0, "C");
         m.Member(f2, k2, shape.section, 0, 0, 0, "C");
         m.Member(k1, k2, shape.section, 0, 0, 0, "B");
         m.MemberLoad(3, 1, 2, 1, float(shape.load), float(shape.load), 0, 1000);
         addUniformDown(built.memberLoads, placeOf(m, k1), placeOf(m, k2), shape.load, false);
         built.together = {k1, k2};
         const Point u = shape.along();
         m.JointLoad(k1, 1, float(0.3 * shape.load * u[0]), float(0.3 * shape.load * u[1]), 0);
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, k2);
         return built;
     }},
    {"pin-jointed truss", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Two panels, a pin and a roller, every bar hinged at both ends, loads down at its joints; the
         // truss turns about the line of its supports.
         Built built;
         const double w = shape.size, h = shape.height;
         const std::int32_t b1 = joint(m, shape.At(0, 0), 2), b2 = joint(m, shape.At(w / 2, 0));
         const std::int32_t b3 = joint(m, shape.At(w, 0), 3);
         const std::int32_t t1 = joint(m, shape.At(w / 4, h)), t2 = joint(m, shape.At(3 * w / 4, h));
         for (const auto& [i, j] : {std::pair{b1, b2}, {b2, b3}, {t1, t2}, {b1, t1}, {t1, b2}, {b2, t2}, {t2, b3}})
             m.Member(i, j, shape.section, 0, 1, 1, "T");
         for (const std::int32_t j : {b2, t1, t2})
             m.JointLoad(j, 1, 0, 0, float(shape.load));
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, t1);
         return built;
     }},
    {"line of 3 to 50 joints on a pin and rollers, with hinges", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Joints 0.6 to 3 m apart at one level; the first a pin, the last a roller, each other one a roller
         // or free by chance. A hinge may stand at a free joint of every other span from the second on, so
         // each piece between hinges keeps two supports. Loads per metre of plan down and at free joints.
         Built built;
         built.rest = Rest::SpinAboutLine;
         std::mt19937 random(shape.seed);
         const int joints = std::uniform_int_distribution<int>(3, 50)(random);
         std::vector<int> support(static_cast<std::size_t>(joints), 0);
         support.front() = 2;
         support.back() = 3;
         for (int i = 1; i + 1 < joints; ++i)
             support[static_cast<std::size_t>(i)] = random() % 2 ? 3 : 0;
         std::vector<std::int32_t> ids;
         double distance = 0;
         for (int i = 0; i < joints; ++i) {
             ids.push_back(joint(m, shape.At(distance, 0), support[static_cast<std::size_t>(i)]));
             distance += std::nearbyint(std::uniform_real_distribution<double>(0.6, 3)(random) * 100) / 100;
         }
         // Spans between supports, counted from 0: a hinge at a free joint of span 1, 3, 5, ... short of the
         // last span, by chance.
         int spans = 0;
         for (int i = 1; i < joints; ++i)
             spans += support[static_cast<std::size_t>(i)] != 0;
         std::vector<int> hingeAtJoint(static_cast<std::size_t>(joints), 0);
         int span = 0;
         bool hinged = false;  // the current span has its hinge
         for (int i = 1; i < joints; ++i) {
             if (support[static_cast<std::size_t>(i)] != 0) {
                 ++span;
                 hinged = false;
                 continue;
             }
             if (span % 2 == 1 && span + 1 < spans && !hinged && random() % 2) {
                 hingeAtJoint[static_cast<std::size_t>(i)] = 1;
                 hinged = true;
             }
         }
         std::int32_t hinge = 0;
         for (int i = 0; i + 1 < joints; ++i) {
             const std::size_t k = static_cast<std::size_t>(i);
             const std::int32_t member = m.Member(ids[k], ids[k + 1], shape.section, 0, 0, hingeAtJoint[k + 1], "L");
             m.MemberLoad(member, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
             addUniformDown(built.memberLoads, placeOf(m, ids[k]), placeOf(m, ids[k + 1]), shape.load, true);
             if (hingeAtJoint[k + 1])
                 hinge = ids[k + 1];
         }
         for (int i = 1; i + 1 < joints; ++i)
             if (support[static_cast<std::size_t>(i)] == 0 && i % 3 == 0)
                 m.JointLoad(ids[static_cast<std::size_t>(i)], 1, 0, 0, float(shape.load));
         if (variant == Variant::LoadAlongFreeMotion) {
             // A push across the line's vertical plane at a hinge, or a torque about the line.
             const Point u = shape.along();
             if (hinge != 0)
                 pushAcross(m, shape, hinge);
             else
                 m.JointLoad(ids[static_cast<std::size_t>(joints / 2)], 1, 0, 0, 0, float(shape.load * u[0]),
                             float(shape.load * u[1]), 0);
         }
         return built;
     }},
    {"pin-roller line of members of very different moduli", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Four members, each of E 2.1e5, 2.1e7 or 1e10 by chance, on a pin and a roller, loads per metre
         // of plan down. The line spins about itself.
         Built built;
         built.rest = Rest::SpinAboutLine;
         std::mt19937 random(shape.seed);
         const float moduli[3] = {2.1e5f, 2.1e7f, 1e10f};
         std::vector<std::int32_t> ids;
         for (int i = 0; i <= 4; ++i)
             ids.push_back(joint(m, shape.At(shape.size * i / 4, shape.size * i / 4 * shape.slope), i == 0 ? 2 : i == 4 ? 3 : 0));
         for (std::size_t k = 0; k < 4; ++k) {
             const std::int32_t member = m.Member(ids[k], ids[k + 1], {1500, 312500, 112500, 264000}, 0, 0, 0, "E");
             modulus(m.State(), member, 2 + static_cast<int>(k), moduli[random() % 3]);
             m.MemberLoad(member, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
             addUniformDown(built.memberLoads, placeOf(m, ids[k]), placeOf(m, ids[k + 1]), shape.load, true);
         }
         if (variant == Variant::LoadAlongFreeMotion) {
             const Point u = shape.along();
             m.JointLoad(ids[2], 1, 0, 0, 0, float(shape.load * u[0]), float(shape.load * u[1]), 0);
         }
         return built;
     }},
    {"grillage with hinges", false, false,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         // Three by three joints at one level, beams both ways, pins at the corners; the middle beams hinged
         // where they meet the edge beams. Loads down at the middle joint and along two edge beams.
         Built built;
         built.rest = Rest::None;
         const double w = shape.size, d = shape.height;
         std::int32_t g[3][3];
         for (int i = 0; i < 3; ++i)
             for (int k = 0; k < 3; ++k)
                 g[i][k] = joint(m, shape.At(w * i / 2, 0, d * k / 2), (i != 1 && k != 1) ? 2 : 0);
         for (int i = 0; i < 3; ++i)
             for (int k = 0; k < 2; ++k) {
                 const int hingeI = i == 1 && k == 0 ? 1 : 0, hingeJ = i == 1 && k == 1 ? 1 : 0;
                 m.Member(g[i][k], g[i][k + 1], shape.section, 0, hingeI, hingeJ, "X");
                 m.Member(g[k][i], g[k + 1][i], shape.section, 0, hingeI, hingeJ, "Y");
             }
         m.JointLoad(g[1][1], 1, 0, 0, float(4 * shape.load));
         for (std::int32_t member = 1; member <= 2; ++member)
             m.MemberLoad(member, 1, 2, 1, float(shape.load), float(shape.load), 0, 1000);
         addUniformDown(built.memberLoads, placeOf(m, g[0][0]), placeOf(m, g[0][1]), shape.load, false);
         addUniformDown(built.memberLoads, placeOf(m, g[0][0]), placeOf(m, g[1][0]), shape.load, false);
         return built;
     }},
    {"pin-jointed portal (sways)", true, false,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         const std::int32_t f1 = joint(m, shape.At(0, 0), 2), f2 = joint(m, shape.At(shape.size, 0), 2);
         const std::int32_t k1 = joint(m, shape.At(0, shape.height)), k2 = joint(m, shape.At(shape.size, shape.height));
         m.Member(f1, k1, shape.section, 0, 1, 1, "C");
         m.Member(f2, k2, shape.section, 0, 1, 1, "C");
         m.Member(k1, k2, shape.section, 0, 1, 1, "B");
         m.JointLoad(k1, 1, 0, 0, float(shape.load));
         m.JointLoad(k2, 1, 0, 0, float(shape.load));
         return Built{};
     }},
    {"beam hinged between a pin and a roller (folds)", true, false,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         const std::int32_t a = joint(m, shape.At(0, 0), 2);
         const std::int32_t b = joint(m, shape.At(shape.size / 2, shape.size / 2 * shape.slope));
         const std::int32_t c = joint(m, shape.At(shape.size, shape.size * shape.slope), 3);
         m.Member(a, b, shape.section, 0, 0, 1, "G");
         m.Member(b, c, shape.section, 0, 0, 0, "G");
         m.MemberLoad(1, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
         return Built{};
     }},
    {"truss without its diagonal (a square panel)", true, false,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         const double w = shape.size;
         const std::int32_t b1 = joint(m, shape.At(0, 0), 2), b2 = joint(m, shape.At(w, 0), 3);
         const std::int32_t t1 = joint(m, shape.At(0, shape.height)), t2 = joint(m, shape.At(w, shape.height));
         for (const auto& [i, j] : {std::pair{b1, b2}, {t1, t2}, {b1, t1}, {b2, t2}})
             m.Member(i, j, shape.section, 0, 1, 1, "T");
         m.JointLoad(t1, 1, 0, 0, float(shape.load));
         return Built{};
     }},
    {"sloping continuous beam of equal spans on a pin and rollers", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // 2 to 7 equal plan spans of a third to a whole of the size, rising up to half a metre a metre,
         // loads per metre of plan down: the vertical reactions are those of the level beam of the plan
         // spans. The line spins about itself and turns in plan about the pin.
         Built built;
         built.rest = Rest::SpinAboutLine;
         std::mt19937 random(shape.seed);
         const int spans = std::uniform_int_distribution<int>(2, 7)(random);
         const double L = std::nearbyint(shape.size * std::uniform_real_distribution<double>(0.34, 1)(random) * 100) / 100;
         const double slope = std::nearbyint(std::uniform_real_distribution<double>(0, 0.5)(random) * 1000) / 1000;
         std::vector<std::int32_t> ids;
         for (int i = 0; i <= spans; ++i)
             ids.push_back(joint(m, shape.At(i * L, i * L * slope), i == 0 ? 2 : 3));
         for (int i = 0; i < spans; ++i) {
             const std::int32_t member = m.Member(ids[static_cast<std::size_t>(i)], ids[static_cast<std::size_t>(i) + 1], shape.section, 0, 0, 0, "S");
             m.MemberLoad(member, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
             addUniformDown(built.memberLoads, placeOf(m, ids[static_cast<std::size_t>(i)]), placeOf(m, ids[static_cast<std::size_t>(i) + 1]), shape.load, true);
         }
         const std::vector<double> R = continuousBeamReactions(spans, L, shape.load);
         for (int i = 0; i <= spans; ++i)
             built.upward.push_back({ids[static_cast<std::size_t>(i)], R[static_cast<std::size_t>(i)]});
         if (variant == Variant::LoadAlongFreeMotion) {
             const Point u = shape.along();
             m.JointLoad(ids[1], 1, 0, 0, 0, float(shape.load * u[0]), float(shape.load * u[1]), 0);
         }
         return built;
     },
     true},
    {"sloping Gerber beam on a pin and rollers", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Three spans, the middle one hinged a quarter in; rising up to half a metre a metre; loads per
         // metre of plan down. It folds in plan at its hinge and spins about its line.
         Built built;
         built.rest = Rest::SpinAboutLine;
         std::mt19937 random(shape.seed);
         const double slope = std::nearbyint(std::uniform_real_distribution<double>(0, 0.5)(random) * 1000) / 1000;
         const double L = shape.size, places[5] = {0, L, 1.25 * L, 2 * L, 3 * L};
         const int supports[5] = {2, 3, 0, 3, 3};
         std::vector<std::int32_t> ids;
         for (int i = 0; i < 5; ++i)
             ids.push_back(joint(m, shape.At(places[i], places[i] * slope), supports[i]));
         for (std::size_t i = 0; i < 4; ++i) {
             const std::int32_t member = m.Member(ids[i], ids[i + 1], shape.section, 0, 0, i == 1 ? 1 : 0, "G");
             m.MemberLoad(member, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
             addUniformDown(built.memberLoads, placeOf(m, ids[i]), placeOf(m, ids[i + 1]), shape.load, true);
         }
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, ids[2]);
         return built;
     },
     true},
    {"arch of six members on two pins", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // A parabola of span `size` and rise 0.3 of it, rigid joints, pins at its springings: it turns
         // about the line of its pins. Down at the crown, along its span at a quarter.
         Built built;
         built.rest = Rest::None;
         std::vector<std::int32_t> ids;
         for (int i = 0; i <= 6; ++i) {
             const double x = shape.size * i / 6;
             ids.push_back(joint(m, shape.At(x, 1.2 * x * (shape.size - x) / shape.size), i == 0 || i == 6 ? 2 : 0));
         }
         for (std::size_t i = 0; i < 6; ++i)
             m.Member(ids[i], ids[i + 1], shape.section, 0, 0, 0, "A");
         const Point u = shape.along();
         m.JointLoad(ids[3], 1, 0, 0, float(shape.load));
         m.JointLoad(ids[2], 1, float(0.3 * shape.load * u[0]), float(0.3 * shape.load * u[1]), 0);
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, ids[3]);
         return built;
     },
     true},
    {"two-bay frame on three pinned bases", false, true,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Square-tube columns (their section axes keep their bearing whatever the frame's), rigid knees,
         // loads down at the tops and along the beams, one along the frame at a top. It turns about the line
         // of its bases.
         Built built;
         built.rest = Rest::None;
         std::vector<std::int32_t> base, top;
         for (int i = 0; i < 3; ++i) {
             base.push_back(joint(m, shape.At(shape.size * i, 0), 2));
             top.push_back(joint(m, shape.At(shape.size * i, shape.height)));
         }
         for (std::size_t i = 0; i < 3; ++i)
             m.Member(base[i], top[i], {37.6f, 2130, 2130, 3350}, 0, 0, 0, "C");
         for (std::size_t i = 0; i < 2; ++i) {
             const std::int32_t beam = m.Member(top[i], top[i + 1], shape.section, 0, 0, 0, "B");
             m.MemberLoad(beam, 1, 2, 1, float(shape.load), float(shape.load), 0, 1000);
             addUniformDown(built.memberLoads, placeOf(m, top[i]), placeOf(m, top[i + 1]), shape.load, false);
         }
         for (const std::int32_t j : top)
             m.JointLoad(j, 1, 0, 0, float(shape.load));
         const Point u = shape.along();
         m.JointLoad(top[0], 1, float(0.2 * shape.load * u[0]), float(0.2 * shape.load * u[1]), 0);
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, top[1]);
         return built;
     },
     true},
    {"pin-roller line of 13 joints kinked in plan beyond the tolerance", false, false,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         // Joints `size` / 6 apart, the unsupported middle one 1.5 to 5 mm off the line in plan (1.4 to
         // 4.6 mm off the line that fits best: meant), the load down there. The spin about the line of the
         // ends moves it alone: its torque P·e drives that spin, or the rollers hold it through the levers
         // single precision and the typing leave the other joints.
         Built built;
         built.rest = Rest::None;
         std::mt19937 random(shape.seed);
         const double kink = std::nearbyint(std::uniform_real_distribution<double>(1.5, 5)(random) * 10) / 10000;
         for (int i = 0; i <= 12; ++i)
             joint(m, shape.At(shape.size * i / 6, 0, i == 6 ? kink : 0), i == 0 ? 2 : i == 6 ? 0 : 3);
         for (int i = 1; i <= 12; ++i)
             m.Member(i, i + 1, shape.section, 0, 0, 0, "K");
         m.JointLoad(7, 1, 0, 0, float(shape.load));
         return built;
     },
     false, true},
};

double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// What a run gives to compare: each element's end forces (t) and moments (tm) and each support's reactions,
// loading 1.
struct Answers {
    std::vector<std::array<double, 12>> elements;
    std::vector<std::array<double, 6>> reactions;  // per joint, 0 where the support does not hold
};

Answers answersOf(AnalysisRun& run)
{
    Answers answers;
    for (std::int32_t e = 1; e <= run.s.AnalysisElementCount; ++e) {
        const MemberForceRecord r = run.Forces(e, 1);
        std::array<double, 12> values{};
        for (std::size_t k = 0; k < 12; ++k)
            values[k] = r.Forces[k];
        answers.elements.push_back(values);
    }
    for (std::int32_t j = 1; j <= run.s.JointCount; ++j) {
        const std::array<bool, 7> held = SupportRestraints(run.s.JointTable[static_cast<std::size_t>(j)].Support);
        const JointDisplacementRecord d = run.Displacement(j, 1);
        std::array<double, 6> reaction{};
        for (int k = 1; k <= 6; ++k)
            reaction[static_cast<std::size_t>(k - 1)] = held[static_cast<std::size_t>(k)] ? -1e20 * d[k] : 0.0;
        answers.reactions.push_back(reaction);
    }
    return answers;
}

// The largest difference between two runs' answers over the largest of the reference's, forces and
// moments apart (the fields Ni..Myj of a member and X, Y, Z of a reaction are forces, the others moments).
std::string compare(const Answers& typed, const Answers& exact)
{
    if (typed.elements.size() != exact.elements.size() || typed.reactions.size() != exact.reactions.size())
        return "other elements or joints";
    auto isForce = [](std::size_t field) { return field < 6; };  // Ni Nj Txi Txj Tyi Tyj
    double largest[2] = {}, difference[2] = {};
    for (std::size_t e = 0; e < exact.elements.size(); ++e)
        for (std::size_t k = 0; k < 12; ++k) {
            const std::size_t kind = isForce(k) ? 0 : 1;
            largest[kind] = std::max(largest[kind], std::fabs(exact.elements[e][k]));
            difference[kind] = std::max(difference[kind], std::fabs(typed.elements[e][k] - exact.elements[e][k]));
        }
    for (std::size_t j = 0; j < exact.reactions.size(); ++j)
        for (std::size_t k = 0; k < 6; ++k) {
            const std::size_t kind = k < 3 ? 0 : 1;
            largest[kind] = std::max(largest[kind], std::fabs(exact.reactions[j][k]));
            difference[kind] = std::max(difference[kind], std::fabs(typed.reactions[j][k] - exact.reactions[j][k]));
        }
    std::string faults;
    const char* names[2] = {"forces", "moments"};
    for (std::size_t kind = 0; kind < 2; ++kind)
        if (!(difference[kind] <= 5e-3 * largest[kind] + 1e-4))
            faults += std::string(names[kind]) + " differ by " + std::to_string(difference[kind]) + " of " +
                      std::to_string(largest[kind]) + "; ";
    return faults;
}

// Checks a sound structure's run: its reactions balance its loads, and its free motion is at rest.
void expectBalancedAndAtRest(AnalysisRun& run, ModelBuilder& m, const Shape& shape, const Built& built, const std::string& what)
{
    ProgramState& s = run.s;
    // The reactions balance the loads, to what the joints' standing up to half the typing step off the
    // structure's plane gives: member forces (a few times the loads) turned by it over the shortest member.
    double shortest = 1e30;
    for (std::int32_t k = 1; k <= s.MemberCount; ++k) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(k)];
        shortest = std::min(shortest, distance(placeOf(m, member.JointI), placeOf(m, member.JointJ)));
    }
    const double reach = std::hypot(shape.origin[0], shape.origin[1], shape.origin[2]) + 3 * shape.size;
    const double rounding = 1e-5 + 10 * (std::max(shape.step, 1e-4) + 2e-7 * reach) / shortest;
    Resultant loads = testing::JointLoadResultant(s, 1);
    for (std::size_t c = 0; c < 3; ++c) {
        loads.Force[c] += built.memberLoads.Force[c];
        loads.Moment[c] += built.memberLoads.Moment[c];
    }
    const Resultant reactions = testing::SupportReactions(run, 1);
    double total = 0;
    for (std::size_t c = 0; c < 3; ++c)
        total = std::max(total, std::fabs(loads.Force[c]));
    EXPECT_LT(testing::ForceImbalance(reactions, loads), rounding * total) << what;
    EXPECT_LT(testing::MomentImbalance(reactions, loads), rounding * total * reach) << what;

    // The free motion at rest: beside what the joints move in their plane (or turn across their line), it
    // is no more than the coordinates' tilt of that plane gives.
    double largestMove = 0, largestTurn = 0, acrossMove = 0, togetherMove = 0, spin = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointDisplacementRecord d = run.Displacement(j, 1);
        const Point move{d[1], d[2], d[3]}, turn{d[4], d[5], d[6]};
        largestMove = std::max(largestMove, std::sqrt(dot(move, move)));
        largestTurn = std::max(largestTurn, std::sqrt(dot(turn, turn)));
        acrossMove = std::max(acrossMove, std::fabs(dot(move, shape.across())));
        if (std::find(built.together.begin(), built.together.end(), j) != built.together.end())
            togetherMove += dot(move, shape.across());
        spin += dot(turn, shape.along());
    }
    const double tilt = std::max(shape.step, 1e-4);  // of the structure's plane, per metre
    if (built.rest == Rest::AcrossPlane) {
        EXPECT_LE(acrossMove, tilt * largestMove + 1e-12) << what;
    } else if (built.rest == Rest::Together) {
        EXPECT_LE(std::fabs(togetherMove), tilt * largestMove + 1e-12) << what;
    } else if (built.rest == Rest::SpinAboutLine) {
        EXPECT_LE(std::fabs(spin), 1e-3 * largestTurn + 1e-9) << what;
    }
}

// What does not depend on the bearing: each element's axial forces, torsion and the sizes of its shear and
// bending moment at each end (a vertical member's section axes keep their bearing), and each joint's
// vertical reaction.
std::vector<double> bearingFreeAnswers(AnalysisRun& run)
{
    std::vector<double> values;
    for (std::int32_t e = 1; e <= run.s.AnalysisElementCount; ++e) {
        const auto& f = run.Forces(e, 1).Forces;  // Ni Nj Txi Txj Tyi Tyj Mxi Mxj Myi Myj Mbi Mbj
        for (const double v : {double(f[0]), double(f[1]), std::hypot(double(f[2]), double(f[4])),
                               std::hypot(double(f[3]), double(f[5])), std::hypot(double(f[6]), double(f[8])),
                               std::hypot(double(f[7]), double(f[9])), double(f[10]), double(f[11])})
            values.push_back(v);
    }
    for (std::int32_t j = 1; j <= run.s.JointCount; ++j)
        values.push_back(SupportRestraints(run.s.JointTable[static_cast<std::size_t>(j)].Support)[3]
                             ? -1e20 * run.Displacement(j, 1)[3]
                             : 0.0);
    return values;
}

// The largest difference of two runs' bearing-free answers over the largest of the reference's.
double bearingFreeDifference(const std::vector<double>& a, const std::vector<double>& reference)
{
    if (a.size() != reference.size())
        return 1;
    double largest = 0, worst = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        largest = std::max(largest, std::fabs(reference[k]));
        worst = std::max(worst, std::fabs(a[k] - reference[k]));
    }
    return worst / largest;
}

// The vertical reactions against a closed form, to 0.5 % of the largest.
void expectClosedFormReactions(AnalysisRun& run, const Built& built, const std::string& what)
{
    double largest = 0;
    for (const auto& [j, value] : built.upward)
        largest = std::max(largest, std::fabs(value));
    for (const auto& [j, value] : built.upward)
        EXPECT_NEAR(-1e20 * run.Displacement(j, 1)[3], value, 5e-3 * largest) << what << ", joint " << j;
}

// Each shape is built by every generator typed exactly at the origin, then up to a kilometre away typed
// to 0.1 mm and to 1 mm: the same member forces and reactions, within 0.5 % of the largest. Loaded along
// its free motion it fails, and the mechanisms fail whatever their loads, naming a joint and direction.
TEST(FreeMotionSweep, SoundStructuresGiveTheirExactAnswersWhereverTheyStandAndHoweverTyped)
{
    constexpr int Shapes = 8;
    std::mt19937 random(20261214);
    const std::string folder = FreshFolder("free_motion_sweep");
    int runs = 0;
    auto coordinate = [&random](double reach) { return std::nearbyint(std::uniform_real_distribution<double>(-reach, reach)(random) * 100) / 100; };
    // After the random shapes, shapes on bearings near the axes (within 0.1° of X and of Y, and a few
    // degrees off them), 300 m out.
    const double nearAxes[] = {0.05, 89.93, 0.3, 1, 5, 87};
    const int count = Shapes + static_cast<int>(std::size(nearAxes));
    for (int k = 0; k < count; ++k) {
        Shape exact = randomShape(random);
        if (k >= Shapes)
            exact.bearing = nearAxes[k - Shapes] / 57.29577951308232;
        // Farther out with each shape: up to 60 m, then 300 m, then a kilometre.
        const double reach = k < 2 ? 60 : k < 5 ? 300 : k < Shapes ? 1000 : 300;
        Shape placed[2] = {exact, exact};
        for (int t = 0; t < 2; ++t) {
            placed[t].origin = {coordinate(reach), coordinate(reach), coordinate(20)};
            placed[t].step = t == 0 ? 1e-4 : 1e-3;
        }
        for (const Generator& generator : generators) {
            auto run = [&](const Shape& shape, Variant variant, const std::string& what, auto&& check) {
                EnglishModel model(folder + "/RUN" + std::to_string(runs++));
                auto& [s, m] = model;
                const Built built = generator.build(m, shape, variant);
                AnalysisRun analysis(s);
                const bool ran = analysis.Run();
                check(analysis, m, built, ran, what + (ran ? "" : ": " + analysis.report.lines.front()));
            };
            const std::string name = std::string(generator.name) + ", shape " + std::to_string(k) + " (size " +
                                     std::to_string(exact.size) + ", bearing " +
                                     std::to_string(exact.bearing * 57.29577951308232) + "°)";
            auto at = [](const Shape& shape) {
                return " at (" + std::to_string(shape.origin[0]) + ", " + std::to_string(shape.origin[1]) + ", " +
                       std::to_string(shape.origin[2]) + ") typed to " + std::to_string(shape.step * 1000) + " mm";
            };
            auto mustFail = [](AnalysisRun& analysis, ModelBuilder&, const Built&, bool ran, const std::string& what) {
                EXPECT_FALSE(ran) << what;
                EXPECT_TRUE(analysis.HasLine(" joint free")) << what;
            };
            if (generator.mechanism) {
                for (const Shape& shape : {exact, placed[1]})
                    run(shape, Variant::Sound, name + at(shape), mustFail);
                continue;
            }
            if (generator.carriesOrFails) {
                for (const Shape& shape : {exact, placed[0], placed[1]})
                    run(shape, Variant::Sound, name + at(shape),
                        [&](AnalysisRun& analysis, ModelBuilder& m, const Built& built, bool ran, const std::string& what) {
                            if (!ran) {
                                EXPECT_TRUE(analysis.HasLine(" joint free")) << what;
                                return;
                            }
                            expectBalancedAndAtRest(analysis, m, shape, built, what);
                            for (std::int32_t j = 1; j <= analysis.s.JointCount; ++j) {
                                const JointDisplacementRecord d = analysis.Displacement(j, 1);
                                EXPECT_LT(std::hypot(d[4], d[5], d[6]), 0.01) << what << ", joint " << j;
                            }
                        });
                continue;
            }
            Answers reference;
            std::vector<double> referenceFree;
            bool referenceRan = false;
            run(exact, Variant::Sound, name + " typed exactly at the origin",
                [&](AnalysisRun& analysis, ModelBuilder& m, const Built& built, bool ran, const std::string& what) {
                    referenceRan = ran;
                    if (!ran) {
                        ADD_FAILURE() << what;
                        return;
                    }
                    expectBalancedAndAtRest(analysis, m, exact, built, what);
                    expectClosedFormReactions(analysis, built, what);
                    reference = answersOf(analysis);
                    referenceFree = bearingFreeAnswers(analysis);
                });
            if (!referenceRan)
                continue;
            for (const Shape& shape : placed)
                run(shape, Variant::Sound, name + at(shape),
                    [&](AnalysisRun& analysis, ModelBuilder& m, const Built& built, bool ran, const std::string& what) {
                        if (!ran) {
                            ADD_FAILURE() << what;
                            return;
                        }
                        expectBalancedAndAtRest(analysis, m, shape, built, what);
                        expectClosedFormReactions(analysis, built, what);
                        const std::string faults = compare(answersOf(analysis), reference);
                        EXPECT_TRUE(faults.empty()) << what << ": " << faults;
                    });
            if (generator.turned) {
                // The same structure turned to 45° in plan, typed exactly at the origin.
                Shape turned = exact;
                turned.origin = {0, 0, 0};
                turned.bearing = 45 / 57.29577951308232;
                run(turned, Variant::Sound, name + " turned to 45°",
                    [&](AnalysisRun& analysis, ModelBuilder&, const Built&, bool ran, const std::string& what) {
                        if (!ran) {
                            ADD_FAILURE() << what;
                            return;
                        }
                        EXPECT_LT(bearingFreeDifference(bearingFreeAnswers(analysis), referenceFree), 5e-3) << what;
                    });
            }
            if (generator.freeMotion)
                run(placed[1], Variant::LoadAlongFreeMotion, name + at(placed[1]) + ", loaded along its free motion",
                    mustFail);
        }
    }
}

}  // namespace
}  // namespace kiv3d
