// Space structures typed within the typing tolerance t of a mechanism: a three-hinged arch whose crown lies
// a millimetre or so off the line of its pins, a hinged frame whose three hinges line up, a truss joint
// nearly in line with its two bars. Moving each joint by t makes a rise of up to 2t a mechanism; their
// forces would follow the lever typed (H = PL / 4f), so the run is refused naming the joint and direction,
// with the line that says the structure is within typing precision of a mechanism. Just beyond 2t, and
// clearly beyond it, the same structures run with the forces of statics, worked out by hand at the loaded
// joint from the coordinates as stored.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr int Pin = 2;

// The load down at the loaded joint: 0.4 t per metre of rise (of 1 mm where flatter), a thrust of about
// 1 t whatever the rise, so that the flattest structure that runs stays within a linear analysis.
double Load(double rise) { return 0.4 * std::max(rise, 0.001); }

// Members of 1 m² and 1e7 cm⁴: shortening under the thrust stays far below the rise.
const Section Stiff{1e4f, 1e7f, 1e7f, 1e7f};

using Vec = Point;

Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
Vec unit(const Vec& a) { return {a[0] / norm(a), a[1] / norm(a), a[2] / norm(a)}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The distance of p from the line through a and b.
double offLine(const Vec& p, const Vec& a, const Vec& b)
{
    const Vec u = unit(minus(b, a)), d = minus(p, a);
    const double along = dot(d, u);
    return std::sqrt(std::max(0.0, dot(d, d) - along * along));
}

// A site: where a structure's first pin stands, and the largest coordinate of its joints there.
struct Site {
    const char* name;
    Vec origin;
    double reach;  // m: its joints' farthest distance from the origin, for the tolerance
};

// The two forces (t, tension positive) along the unit directions u1 and u2 from the loaded joint that
// balance P down there: F1·u1 + F2·u2 = (0, 0, P), by the normal equations of the three components.
std::array<double, 2> balance(const Vec& u1, const Vec& u2, double P)
{
    const double a11 = dot(u1, u1), a12 = dot(u1, u2), a22 = dot(u2, u2), b1 = u1[2] * P, b2 = u2[2] * P;
    const double det = a11 * a22 - a12 * a12;
    return {(b1 * a22 - b2 * a12) / det, (a11 * b2 - a12 * b1) / det};
}

// The end forces of element e, loading 1: axial force at I, and the sizes of the bending moments at I and J.
struct EndForces {
    double N, Mi, Mj;
};

EndForces endForces(AnalysisRun& run, std::int32_t e)
{
    const auto& f = run.Forces(e, 1).Forces;
    return {f[0], std::hypot(f[6], f[8]), std::hypot(f[7], f[9])};
}

// Joint j as stored, in the structure's vertical plane: along the bearing, 0, up. The run lays the joints
// on that plane, from which single precision leaves them some 30 µm 1 km out: enough to tilt a plane of
// 1 mm rise.
struct InPlane {
    const ProgramState& s;
    const Placement& p;
    Vec operator()(std::int32_t j) const
    {
        const JointRecord& r = s.JointTable[static_cast<std::size_t>(j)];
        const double c = std::cos(p.bearing * Degree), sn = std::sin(p.bearing * Degree);
        const double x = double(r.X) - p.origin[0], y = double(r.Y) - p.origin[1];
        return {x * c + y * sn, 0, double(r.Z) - p.origin[2]};
    }
};

// A structure of rise f (m) in the vertical plane of a placement, loaded at one joint; `check` compares a
// run's forces with statics.
struct Shape {
    const char* name;
    // Builds it; returns the loaded joint.
    std::function<std::int32_t(ModelBuilder&, const Placement&, double)> build;
    std::function<void(AnalysisRun&, const InPlane&, double)> check;  // the run, its joints, P
};

// The rise e of the second pin of the frame that puts its hinge at (5, 4) f off the line of the pins (0, 0)
// and (10, 8 + e), measured square to the line: the line passes x = 5 at 4 + e/2, so the hinge stands e/2
// below it there, which is f over the cosine of the line's slope (√1.64 for a slope of 0.8).
double ofThePin(double f) { return 2 * f * std::sqrt(1.64); }

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"three-hinged arch of two members, 10 m span",
         [](ModelBuilder& m, const Placement& p, double f) {
             const std::int32_t a = joint(m, p.At(0, 0), Pin), c = joint(m, p.At(5, f)), b = joint(m, p.At(10, 0), Pin);
             m.Member(a, c, Stiff, 0, 0, 1, "L");
             m.Member(c, b, Stiff, 0, 1, 0, "R");
             return c;
         },
         [](AnalysisRun& run, const InPlane& place, double P) {
             // Each half is a strut from its pin to the crown: H = PL/(4f) along the span.
             const Vec a = place(1), c = place(2), b = place(3);
             const auto [left, right] = balance(unit(minus(a, c)), unit(minus(b, c)), P);
             for (const auto& [e, N] : {std::pair{1, left}, std::pair{2, right}}) {
                 const EndForces f = endForces(run, e);
                 EXPECT_NEAR(f.N, N, 1e-4 * std::fabs(N)) << "member " << e;
                 EXPECT_LT(std::max(f.Mi, f.Mj), 1e-4 * std::fabs(N)) << "member " << e;
             }
         }},
        {"three-hinged arch of four members on a parabola, 10 m span",
         [](ModelBuilder& m, const Placement& p, double f) {
             const std::int32_t a = joint(m, p.At(0, 0), Pin), q = joint(m, p.At(2.5, 0.75 * f)), c = joint(m, p.At(5, f));
             const std::int32_t r = joint(m, p.At(7.5, 0.75 * f)), b = joint(m, p.At(10, 0), Pin);
             m.Member(a, q, Stiff, 0, 0, 0, "A");
             m.Member(q, c, Stiff, 0, 0, 1, "B");
             m.Member(c, r, Stiff, 0, 1, 0, "C");
             m.Member(r, b, Stiff, 0, 0, 0, "D");
             return c;
         },
         [](AnalysisRun& run, const InPlane& place, double P) {
             // Each half is a body loaded at its pin and at the crown only: its force acts along the chord
             // from the pin to the crown, so the moment at the quarter joint is that force times the
             // joint's distance from the chord.
             const Vec a = place(1), q = place(2), c = place(3), r = place(4), b = place(5);
             const auto [left, right] = balance(unit(minus(a, c)), unit(minus(b, c)), P);
             const double Mq = std::fabs(left) * offLine(q, a, c), Mr = std::fabs(right) * offLine(r, b, c);
             EXPECT_NEAR(endForces(run, 1).Mj, Mq, 1e-3 * Mq + 1e-6 * std::fabs(left));
             EXPECT_NEAR(endForces(run, 2).Mi, Mq, 1e-3 * Mq + 1e-6 * std::fabs(left));
             EXPECT_NEAR(endForces(run, 4).Mi, Mr, 1e-3 * Mr + 1e-6 * std::fabs(right));
             EXPECT_LT(endForces(run, 2).Mj, 1e-5 * std::fabs(left));
             // The member at the crown carries the chord force along its own slope.
             EXPECT_NEAR(endForces(run, 2).N, left * dot(unit(minus(a, c)), unit(minus(q, c))), 1e-4 * std::fabs(left));
         }},
        {"a frame whose three hinges line up: pins at (0, 0) and (10, 8 + 2.56f), a hinge at (5, 4), f off their line",
         [](ModelBuilder& m, const Placement& p, double f) {
             const std::int32_t a = joint(m, p.At(0, 0), Pin), k = joint(m, p.At(0, 4)), c = joint(m, p.At(5, 4));
             const std::int32_t d = joint(m, p.At(10, 4)), e = joint(m, p.At(10, 8 + ofThePin(f)), Pin);
             m.Member(a, k, Stiff, 0, 0, 0, "C");
             m.Member(k, c, Stiff, 0, 0, 1, "B");
             m.Member(c, d, Stiff, 0, 1, 0, "B");
             m.Member(d, e, Stiff, 0, 0, 0, "C");
             return c;
         },
         [](AnalysisRun& run, const InPlane& place, double P) {
             // Each part is a body loaded at its pin and at the hinge: its force acts along the line from
             // its pin to the hinge. The column from the first pin carries that force's vertical part and
             // a moment at its top of the force times the knee's distance from that line.
             const Vec a = place(1), k = place(2), c = place(3), e = place(5);
             const Vec toA = unit(minus(a, c));
             const auto [left, right] = balance(toA, unit(minus(e, c)), P);
             (void)right;
             const double N = left * std::fabs(toA[2]), M = std::fabs(left) * offLine(k, a, c);
             EXPECT_NEAR(endForces(run, 1).N, N, 1e-4 * std::fabs(N));
             EXPECT_NEAR(endForces(run, 1).Mj, M, 1e-4 * M);
         }},
        {"a pin-jointed truss whose rafter is split by a joint f off its line, 8 m span, 3 m high",
         [](ModelBuilder& m, const Placement& p, double f) {
             // Pins at (0, 0), (4, 0) and (8, 0); the top joint (4, 3) held by a post and a bar to the third
             // pin; the rafter from the first pin to the top split at its middle by a joint f across it in
             // the truss's plane: along (−3, 4)/5.
             const std::int32_t a = joint(m, p.At(0, 0), Pin), e = joint(m, p.At(2 - 0.6 * f, 1.5 + 0.8 * f));
             const std::int32_t t = joint(m, p.At(4, 3)), d = joint(m, p.At(4, 0), Pin), b = joint(m, p.At(8, 0), Pin);
             m.Member(a, e, Stiff, 0, 1, 1, "R");
             m.Member(e, t, Stiff, 0, 1, 1, "R");
             m.Member(t, d, Stiff, 0, 1, 1, "P");
             m.Member(t, b, Stiff, 0, 1, 1, "S");
             return e;
         },
         [](AnalysisRun& run, const InPlane& place, double P) {
             // The split joint balances P with its two bars alone.
             const Vec a = place(1), e = place(2), t = place(3);
             const auto [toA, toT] = balance(unit(minus(a, e)), unit(minus(t, e)), P);
             EXPECT_NEAR(endForces(run, 1).N, toA, 1e-4 * std::fabs(toA));
             EXPECT_NEAR(endForces(run, 2).N, toT, 1e-4 * std::fabs(toT));
         }},
    };
    return shapes;
}

// The typing tolerance t at a site: 1 mm, plus a unit of single precision (2⁻²⁴) of its joints' farthest
// distance from the origin. Moving each joint by t makes a rise of up to 2t a mechanism.
double toleranceAt(const Site& site) { return 1e-3 + std::ldexp(site.reach, -24); }

const Site Sites[] = {
    {"at the origin", {0, 0, 0}, 10},
    // 1,000.3 m from the origin, joints up to 1,008 m from it: a tolerance of 1.06 mm.
    {"1 km out", {707.25, -707.5, 3.1}, 1008},
};
const double Bearings[] = {0, 0.3, 22.8, 45, 89.9};

// Builds the shape of rise `rise` at the placement in a fresh folder named `folder`, loads it and expects
// the run to stand with the forces of statics on the coordinates as stored.
void ExpectStatics(const Shape& shape, const Placement& p, double rise, const std::string& folder)
{
    EnglishModel model(FreshFolder(folder) + "/M");
    auto& [s, m] = model;
    const std::int32_t loaded = shape.build(m, p, rise);
    const double P = Load(rise);
    m.JointLoad(loaded, 1, 0, 0, float(P));
    AnalysisRun run(s);
    if (!run.Run()) {
        ADD_FAILURE() << run.report.lines.front();
        return;
    }
    shape.check(run, InPlane{s, p}, double(float(P)));
}

TEST(WithinTypingOfAMechanism, FlatHingedStructuresAreRefusedNamingTheJointThatMovesMost)
{
    for (const Site& site : Sites)
        for (const Shape& shape : Shapes())
            for (const double bearing : Bearings)
                for (const double rise : {1e-4, 3e-4, 0.9 * toleranceAt(site), 1.5 * toleranceAt(site), 1.9 * toleranceAt(site)}) {
                    // Within 2t of a mechanism: the loaded joint moves most, the run names it by a move, with the
                    // line of a near mechanism.
                    SCOPED_TRACE(::testing::Message() << shape.name << ", rise " << rise * 1000 << " mm at " << bearing << "°, "
                                                      << site.name);
                    EnglishModel model(FreshFolder("within_typing_refused") + "/M");
                    auto& [s, m] = model;
                    const Placement p{site.origin, bearing};
                    const std::int32_t loaded = shape.build(m, p, rise);
                    m.JointLoad(loaded, 1, 0, 0, float(Load(rise)));
                    AnalysisRun run(s);
                    if (run.Run()) {
                        ADD_FAILURE() << "a thrust of some " << Load(rise) * 2.5 / rise << " t from a rise within the tolerance";
                        continue;
                    }
                    const std::string named = std::to_string(loaded) + " joint free    ";
                    const std::string& first = run.report.lines.front();
                    EXPECT_TRUE(first == named + "X" || first == named + "Y" || first == named + "Z") << first;
                    EXPECT_TRUE(run.HasLine(" The structure is within typing precision of a mechanism"));
                    EXPECT_EQ(s.ResultsMode, 0);
                }
}

TEST(WithinTypingOfAMechanism, TheRefusalIsSaidInTurkishToo)
{
    ProgramState s;
    s.LanguageFlag = 0;
    ModelBuilder m(s, FreshFolder("within_typing_turkish") + "/ARCH");
    const std::int32_t crown = Shapes().front().build(m, Placement{{0, 0, 0}, 22.8}, 3e-4);
    m.JointLoad(crown, 1, 0, 0, float(Load(3e-4)));
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines.front(), std::to_string(crown) + " noktasi labil Z");
    EXPECT_TRUE(run.HasLine(" Sistem, koordinat yazim hassasiyeti icinde bir mekanizma"));
}

TEST(WithinTypingOfAMechanism, StructuresRisenBeyondTheToleranceCarryTheThrustOfStatics)
{
    // Just beyond twice the tolerance (2.2 mm at the origin, 2.2 times it 1 km out), 5 mm and 1 m: the
    // thrust H = PL/(4f) of the rise as stored.
    for (const Site& site : Sites)
        for (const Shape& shape : Shapes())
            for (const double bearing : Bearings)
                for (const double rise : {2.2 * toleranceAt(site), 5e-3, 1.0}) {
                    SCOPED_TRACE(::testing::Message() << shape.name << ", rise " << rise * 1000 << " mm at " << bearing << "°, "
                                                      << site.name);
                    ExpectStatics(shape, Placement{site.origin, bearing}, rise, "within_typing_runs");
                }
}

TEST(WithinTypingOfAMechanism, StructuresTypedToTheMillimetreBeyondTheToleranceRunAtEveryBearing)
{
    // Rises of 5 mm and 1 m typed to the millimetre: the plan places off the bearing by up to 0.7 mm (the
    // run lays the joints on their vertical plane), the crown off the middle of the span as much. The
    // search for a mechanism within the tolerance finds none; the forces are those of statics on the
    // coordinates as typed.
    for (const Shape& shape : Shapes())
        for (const double bearing : Bearings)
            for (const double rise : {5e-3, 1.0}) {
                SCOPED_TRACE(::testing::Message() << shape.name << ", rise " << rise * 1000 << " mm at " << bearing << "°");
                ExpectStatics(shape, Placement{{12.5, -3.2, 0.4}, bearing, 1e-3}, rise, "within_typing_millimetre");
            }
}

TEST(WithinTypingOfAMechanism, TheArchJustBeyondTheToleranceGivesTheThrustByHand)
{
    // The two-member arch of 10 m span and 2.2 mm rise along X under P = 0.00088 t at the crown:
    // H = PL/(4f) = 0.00088 · 10 / 0.0088 = 1 t, each half carrying √(H² + (P/2)²) in compression.
    EnglishModel model(FreshFolder("within_typing_hand") + "/M");
    auto& [s, m] = model;
    const std::int32_t crown = Shapes().front().build(m, Placement{{0, 0, 0}, 0}, 2.2e-3);
    m.JointLoad(crown, 1, 0, 0, 0.00088f);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    const double f = double(float(2.2e-3)), P = double(0.00088f), H = P * 10 / (4 * f);
    for (const std::int32_t e : {1, 2})
        EXPECT_NEAR(endForces(run, e).N, -std::hypot(H, P / 2), 1e-4 * H) << "member " << e;
    EXPECT_NEAR(H, 1, 1e-6);
}

}  // namespace
}  // namespace kiv3d
