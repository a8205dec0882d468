// A seeded sweep over sound structures whose supports leave a motion free, as users type them: random
// bearings in plan, slopes, decimal sizes, coordinates to 0.1 mm, away from the origin. Each must run,
// its reactions balancing its loads and its free motion at rest; the same structure with a load along its
// free motion must fail naming a joint and direction, and so must the real mechanisms, whatever their loads.

#include "helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// One random shape: where the structure stands, its bearing in plan, slope, size, height and load.
struct Shape {
    Point origin{};
    double bearing = 0;  // radians
    double slope = 0;    // rise over plan length
    double size = 0;     // m, to 0.01 m
    double height = 0;   // m, to 0.01 m
    double load = 0;     // t or t/m, to 0.01
    Section section;

    Point along() const { return {std::cos(bearing), std::sin(bearing), 0}; }
    // The horizontal normal of the structure's vertical plane.
    Point across() const { return {-std::sin(bearing), std::cos(bearing), 0}; }
    // The joint `distance` along the plan line and `rise` up, each coordinate typed to 0.1 mm (or as
    // worked out, in single precision).
    Point At(double distance, double rise, bool typed = true) const
    {
        auto round = [typed](double v) { return typed ? std::nearbyint(v * 1e4) / 1e4 : v; };
        const Point u = along();
        return {round(origin[0] + distance * u[0]), round(origin[1] + distance * u[1]), round(origin[2] + rise)};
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
    shape.load = decimals(uniform(0.5, 6), 0.01);
    shape.section = sections[std::uniform_int_distribution<int>(0, 3)(random)];
    return shape;
}

// What is at rest when the structure stands: every joint across its plane; the joints `together` across
// it (their moves add up to none); or its spin about its line (the joints' turns about it add up to none).
enum class Rest { AcrossPlane, Together, SpinAboutLine };

struct Built {
    Resultant memberLoads;  // the member loads of loading 1 by statics
    Rest rest = Rest::AcrossPlane;
    std::vector<std::int32_t> together;
};

enum class Variant { Sound, LoadAlongFreeMotion };

std::int32_t joint(ModelBuilder& m, const Point& p, int support = 0)
{
    return m.Joint(float(p[0]), float(p[1]), float(p[2]), support);
}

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

struct Generator {
    const char* name;
    bool mechanism;  // fails whatever its loads
    std::function<Built(ModelBuilder&, const Shape&, Variant)> build;
};

const Generator generators[] = {
    {"pin-roller beam on a slope", false,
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
    {"Gerber beam on rollers", false,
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
    {"Gerber beam on pins", false,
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
    {"portal on pinned feet", false,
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
    {"pin-jointed truss", false,
     [](ModelBuilder& m, const Shape& shape, Variant variant) {
         // Two panels, a pin and a roller, every bar hinged at both ends, loads down at its joints; the
         // truss turns about the line of its supports. Its joints as worked out: each joint of a truss
         // typed 0.1 mm off its plane is held across it by the tilt of its bars alone.
         Built built;
         const double w = shape.size, h = shape.height;
         const std::int32_t b1 = joint(m, shape.At(0, 0, false), 2), b2 = joint(m, shape.At(w / 2, 0, false));
         const std::int32_t b3 = joint(m, shape.At(w, 0, false), 3);
         const std::int32_t t1 = joint(m, shape.At(w / 4, h, false)), t2 = joint(m, shape.At(3 * w / 4, h, false));
         for (const auto& [i, j] : {std::pair{b1, b2}, {b2, b3}, {t1, t2}, {b1, t1}, {t1, b2}, {b2, t2}, {t2, b3}})
             m.Member(i, j, shape.section, 0, 1, 1, "T");
         for (const std::int32_t j : {b2, t1, t2})
             m.JointLoad(j, 1, 0, 0, float(shape.load));
         if (variant == Variant::LoadAlongFreeMotion)
             pushAcross(m, shape, t1);
         return built;
     }},
    {"pin-jointed portal (sways)", true,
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
    {"beam hinged between a pin and a roller (folds)", true,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         const std::int32_t a = joint(m, shape.At(0, 0), 2);
         const std::int32_t b = joint(m, shape.At(shape.size / 2, shape.size / 2 * shape.slope));
         const std::int32_t c = joint(m, shape.At(shape.size, shape.size * shape.slope), 3);
         m.Member(a, b, shape.section, 0, 0, 1, "G");
         m.Member(b, c, shape.section, 0, 0, 0, "G");
         m.MemberLoad(1, 1, 2, 0, float(shape.load), float(shape.load), 0, 1000);
         return Built{};
     }},
    {"truss without its diagonal (a square panel)", true,
     [](ModelBuilder& m, const Shape& shape, Variant) {
         const double w = shape.size;
         const std::int32_t b1 = joint(m, shape.At(0, 0), 2), b2 = joint(m, shape.At(w, 0), 3);
         const std::int32_t t1 = joint(m, shape.At(0, shape.height)), t2 = joint(m, shape.At(w, shape.height));
         for (const auto& [i, j] : {std::pair{b1, b2}, {t1, t2}, {b1, t1}, {b2, t2}})
             m.Member(i, j, shape.section, 0, 1, 1, "T");
         m.JointLoad(t1, 1, 0, 0, float(shape.load));
         return Built{};
     }},
};

double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(FreeMotionSweep, SoundStructuresStandAndLoadsAlongTheirFreeMotionsFail)
{
    constexpr int Shapes = 16;
    std::mt19937 random(20261214);
    const std::string folder = FreshFolder("free_motion_sweep");
    int runs = 0;
    for (int k = 0; k < Shapes; ++k) {
        const Shape shape = randomShape(random);
        for (const Generator& generator : generators)
            for (const Variant variant : {Variant::Sound, Variant::LoadAlongFreeMotion}) {
                if (generator.mechanism && variant != Variant::Sound)
                    continue;
                const bool mustFail = generator.mechanism || variant == Variant::LoadAlongFreeMotion;
                const std::string what = std::string(generator.name) + (mustFail && !generator.mechanism ? ", loaded along its free motion" : "") +
                                         ", shape " + std::to_string(k) + " (size " + std::to_string(shape.size) +
                                         ", bearing " + std::to_string(shape.bearing * 57.29577951308232) + "°)";
                EnglishModel model(folder + "/RUN" + std::to_string(runs++));
                auto& [s, m] = model;
                const Built built = generator.build(m, shape, variant);
                AnalysisRun run(s);
                const bool ran = run.Run();
                if (mustFail) {
                    EXPECT_FALSE(ran) << what;
                    EXPECT_TRUE(run.HasLine(" joint free")) << what;
                    continue;
                }
                ASSERT_TRUE(ran) << what << ": " << run.report.lines.front();

                // The reactions balance the loads, to what the joints' standing up to 0.1 mm off the
                // structure's plane gives: member forces (a few times the loads) turned by 0.1 mm over the
                // shortest member.
                double shortest = 1e30;
                for (std::int32_t k = 1; k <= s.MemberCount; ++k) {
                    const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(k)];
                    shortest = std::min(shortest, distance(placeOf(m, member.JointI), placeOf(m, member.JointJ)));
                }
                const double rounding = 1e-5 + 10 * 1e-4 / shortest;
                Resultant loads = testing::JointLoadResultant(s, 1);
                for (std::size_t c = 0; c < 3; ++c) {
                    loads.Force[c] += built.memberLoads.Force[c];
                    loads.Moment[c] += built.memberLoads.Moment[c];
                }
                const Resultant reactions = testing::SupportReactions(run, 1);
                double total = 0;
                for (std::size_t c = 0; c < 3; ++c)
                    total = std::max(total, std::fabs(loads.Force[c]));
                const double reach = std::hypot(shape.origin[0], shape.origin[1], shape.origin[2]) + 3 * shape.size;
                EXPECT_LT(testing::ForceImbalance(reactions, loads), rounding * total) << what;
                EXPECT_LT(testing::MomentImbalance(reactions, loads), rounding * total * reach) << what;

                // The free motion at rest: beside what the joints move in their plane (or turn across
                // their line), it is no more than the coordinates' 0.1 mm tilt of that plane gives.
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
                if (built.rest == Rest::AcrossPlane)
                    EXPECT_LE(acrossMove, 1e-4 * largestMove + 1e-12) << what;
                else if (built.rest == Rest::Together)
                    EXPECT_LE(std::fabs(togetherMove), 1e-4 * largestMove + 1e-12) << what;
                else
                    EXPECT_LE(std::fabs(spin), 1e-3 * largestTurn + 1e-9) << what;
            }
    }
}

}  // namespace
}  // namespace kiv3d
