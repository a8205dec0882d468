// Motions that no stiffness resists: a motion of the whole structure that its supports leave free,
// or of one joint alone, stays at rest while no load acts along it and refuses the run when one
// does; a mechanism that moves parts of the structure against each other is refused whatever its
// loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>
#include <functional>
#include <string>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

void ExpectClose(double actual, double expected, double relative)
{
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 1e-12);
}

// ---- A 20 m beam on an elastic foundation under 10 t at mid-length, with no support at all ----
//
// E = 2100000 t/m², Ix = 1e6 cm⁴: EI = 21000 t·m²; Ko = 5000 t/m³ on a width of 1 m: k = 5000 t/m².
// λ = (k/4EI)^¼ = 0.4939383 1/m, λL = 9.879. Under the load (the free-free beam of finite length):
//   w = Pλ/2k · (cosh λL + cos λL + 2)/(sinh λL + sin λL) = 4.940162e-4 m,
//   M = P/4λ · (cosh λL − cos λL)/(sinh λL + sin λL)     = 5.062055 tm (sagging),
// within 2e-4 of the long beam's Pλ/2k = 4.939383e-4 m and P/4λ = 5.061361 tm, since λL is large.
constexpr double FoundationP = 10, FoundationL = 20, FoundationIx = 1e6, FoundationKo = 5000, FoundationWidth = 1;

struct FoundationHand {
    double lambda, deflection, moment, longDeflection, longMoment;
};

FoundationHand FoundationClosedForm(double EI)
{
    const double k = FoundationKo * FoundationWidth, lambda = std::pow(k / (4 * EI), 0.25), x = lambda * FoundationL;
    const double longDeflection = FoundationP * lambda / (2 * k), longMoment = FoundationP / (4 * lambda);
    return {lambda, longDeflection * (std::cosh(x) + std::cos(x) + 2) / (std::sinh(x) + std::sin(x)),
            longMoment * (std::cosh(x) - std::cos(x)) / (std::sinh(x) + std::sin(x)), longDeflection, longMoment};
}

TEST(FoundationBeamWithoutSupports, TheClosedFormsAgreeForThisLongBeam)
{
    PlaneFrameBuilder b;
    const FoundationHand hand = FoundationClosedForm(b.EI(FoundationIx));
    EXPECT_NEAR(hand.lambda, 0.4939383, 1e-7);
    EXPECT_GT(hand.lambda * FoundationL, 3 * M_PI);
    EXPECT_NEAR(hand.deflection, 4.940162e-4, 1e-9);
    EXPECT_NEAR(hand.moment, 5.062055, 1e-6);
    ExpectClose(hand.deflection, hand.longDeflection, 2e-4);
    ExpectClose(hand.moment, hand.longMoment, 2e-4);
}

struct FoundationCase {
    const char* name;
    // Builds the beam and returns the joint under the load (0 when the load is a member load).
    std::function<int(PlaneFrameBuilder&)> build;
    int element;       // the element whose span or end holds the load
    bool loadAtEndJ;   // the load sits at that element's end J (else inside its span, at 10 m)
};

int TwoMembersWithAJointLoad(PlaneFrameBuilder& b, int endCode)
{
    // Typed "no support" at both ends (the joint builder types every support).
    const int left = b.joint(0, 0, 0), middle = b.joint(FoundationL / 2, 0), right = b.joint(FoundationL, 0, 0);
    b.member(left, middle, endCode, 0, 100, FoundationIx, FoundationWidth);
    b.member(middle, right, 0, endCode, 100, FoundationIx, FoundationWidth);
    b.jointLoad(middle, 1, 0, 0, FoundationP);
    return middle;
}

int OneMemberWithAMemberLoad(PlaneFrameBuilder& b, int codeI, int codeJ)
{
    const int i = b.joint(0, 0, 0), j = b.joint(FoundationL, 0, 0);
    const int m = b.member(i, j, codeI, codeJ, 100, FoundationIx, FoundationWidth);
    b.memberLoad(m, 1, b.loadType(0, 0, {{FoundationP, FoundationL / 2}}));
    return 0;
}

const FoundationCase FoundationCases[] = {
    {"two members, rigid ends, no support", [](PlaneFrameBuilder& b) { return TwoMembersWithAJointLoad(b, 0); }, 1, true},
    {"two members, free ends (code 3)", [](PlaneFrameBuilder& b) { return TwoMembersWithAJointLoad(b, 3); }, 1, true},
    {"one member, rigid ends, no support", [](PlaneFrameBuilder& b) { return OneMemberWithAMemberLoad(b, 0, 0); }, 1, false},
    {"one member, code 3 at both ends", [](PlaneFrameBuilder& b) { return OneMemberWithAMemberLoad(b, 3, 3); }, 1, false},
    {"one member, hinge at I and code 3 at J", [](PlaneFrameBuilder& b) { return OneMemberWithAMemberLoad(b, 1, 3); }, 1,
     false},
};

TEST(FoundationBeamWithoutSupports, IsAnalysedAndMatchesTheFiniteBeam)
{
    for (const FoundationCase& c : FoundationCases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = FoundationKo;
        const int loaded = c.build(b);
        b.runOk();
        const FoundationHand hand = FoundationClosedForm(b.EI(FoundationIx));
        const PlaneAnalysisElementRecord& e = b.element(c.element);
        if (c.loadAtEndJ) {
            ExpectClose(b.displacement(loaded).y, hand.deflection, 1e-7);
            ExpectClose(e.MomentJ[1], hand.moment, 1e-6);
            ExpectClose(b.element(c.element + 1).MomentI[1], -hand.moment, 1e-6);
            ExpectClose(e.ShearJ[1], FoundationP / 2, 1e-6);  // the moment rises toward the load
        } else {
            ExpectClose(e.SpanMoment[1], hand.moment, 1e-6);
            EXPECT_NEAR(e.SpanMomentAt[1], FoundationL / 2, 1e-5);
            // Both ends are free: no moment and no shear there.
            EXPECT_NEAR(e.MomentI[1], 0, 1e-6);
            EXPECT_NEAR(e.MomentJ[1], 0, 1e-6);
            EXPECT_NEAR(e.ShearI[1], 0, 1e-6);
            EXPECT_NEAR(e.ShearJ[1], 0, 1e-6);
        }
        // Nothing acts along X: no axial force, and the beam does not slide.
        EXPECT_NEAR(e.NormalI[1], 0, 1e-9);
    }
}

TEST(FoundationBeamWithoutSupports, ReleaseCasesOfAFoundationMemberWithFreeEnds)
{
    const struct {
        int codeI, codeJ, releaseCase;
    } cases[] = {{3, 3, 6}, {1, 3, 7}, {3, 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releaseCase);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = FoundationKo;
        OneMemberWithAMemberLoad(b, c.codeI, c.codeJ);
        b.runOk();
        EXPECT_EQ(b.element(1).ReleaseCase, c.releaseCase);
    }
}

TEST(FoundationBeamWithoutSupports, ALoadAlongTheBeamIsRefused)
{
    // The joint-load beam pushed along X: nothing holds it that way.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = FoundationKo;
    const int middle = TwoMembersWithAJointLoad(b, 0);
    b.jointLoad(middle, 2, 0, 1, 0);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("move as a whole"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("along X"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("loading 2"), std::string::npos) << outcome.message;
    EXPECT_EQ(b.s.AnalysisElementCount, 0);
}

TEST(FoundationBeamWithoutSupports, AFloatingMemberWithALoadAlongItIsRefused)
{
    // A sloping foundation member free at both ends under a vertical load over its projection: the
    // part of the load along the member has nothing to go to.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = FoundationKo;
    const int i = b.joint(0, 0, 0), j = b.joint(8, 6, 0);
    const int m = b.member(i, j, 3, 3, 100, FoundationIx, FoundationWidth);
    b.memberLoad(m, 1, b.loadType(1, 2));
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("Member M1, loading 1"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("foundation"), std::string::npos) << outcome.message;
}

TEST(FoundationBeamWithoutSupports, WithoutASubgradeModulusNothingCarriesItAcross)
{
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = 0;
    OneMemberWithAMemberLoad(b, 3, 3);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("Member M1"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("modulus of subgrade reaction Ko is 0"), std::string::npos) << outcome.message;
    // Without a foundation the same member is refused as before.
    PlaneFrameBuilder plain;
    const int i = plain.joint(0, 0, 0), j = plain.joint(6, 0, 0);
    const int m = plain.member(i, j, 3, 3);
    plain.memberLoad(m, 1, plain.loadType(0, 1));
    const PlaneOutcome refused = plain.run();
    ASSERT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("cannot carry any load across it"), std::string::npos) << refused.message;
}

// ---- A column on a foundation beam without supports: free to slide along X while it deforms ----
//
// Beam A (0, 0) – C (6, 0) through joint B (3, 0) on a foundation of k = Ko·b = 1000 t/m², so stiff
// (Ix = 1e12 cm⁴: λL = 0.063) that it moves as a rigid block: under V at mid-length it settles by
// V/kL, and a moment M turns it by θ = M/(k·L³/12). The column B–D, h = 3 m, EI = 210 t·m², carries
// V = 10 t down and M = 2 tm (counterclockwise) at its top D: D moves along X by δ = −(θ·h + M·h²/2EI)
// against B, and A, B and C move together (no horizontal force acts on the beam). With an unloaded arm
// D–E of 2 m whose tip E is free (end code 3), E moves along X with D. Nothing holds the structure
// along X and nothing drives it there: its joints' X movements, free ends included, average zero, so
// with n joints of which t move with D, the beam moves by −t·δ/n and D by (n − t)·δ/n, whatever order
// the elimination takes the joints in.
TEST(ColumnOnAFoundationBeamWithoutSupports, ItsJointsMovementsAlongTheFreeSlideAverageZero)
{
    const double L = 6, h = 3, V = 10, M = 2, Ko = 1000, width = 1, beamIx = 1e12;
    const double points[4][2] = {{0, 0}, {L / 2, 0}, {L, 0}, {L / 2, h}};  // A, B, C, D
    // The same frame drawn from a point of the site 512.5 m to the left and 256.25 m below it.
    for (const auto& [arm, dx, dy] : {std::tuple{false, 0.0, 0.0}, {true, 0.0, 0.0}, {true, 512.5, 256.25}}) {
        std::array<int, 4> order{0, 1, 2, 3};  // order[n]: the joint built n-th
        std::set<std::vector<int>> renumberings;
        do {
            for (const bool beamFirst : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "joints built in the order " << order[0] << order[1] << order[2] << order[3]
                                                  << (beamFirst ? ", beam first" : ", column first") << (arm ? ", with the arm" : "")
                                                  << ", at " << dx << ", " << dy);
                PlaneFrameBuilder b;
                b.s.SubgradeModulus = Ko;
                std::array<int, 4> joint{};
                for (const int n : order) joint[static_cast<std::size_t>(n)] = b.joint(dx + points[n][0], dy + points[n][1], 0);
                const auto beam = [&] { b.member(joint[0], joint[2], 0, 0, 100, beamIx, width); };
                const auto column = [&] { b.member(joint[1], joint[3]); };
                if (beamFirst) beam(), column();
                else column(), beam();
                int tip = 0;
                if (arm) {
                    tip = b.joint(dx + L / 2 + 2, dy + h);
                    b.s.PlaneJointTable[tip].SupportChanged = 0;  // no typed support: a free end
                    b.member(joint[3], tip, 0, 3);
                }
                b.jointLoad(joint[3], 1, M, 0, V);
                b.runOk();
                renumberings.insert(b.s.JointRenumbering);

                const double theta = M / (Ko * width * L * L * L / 12), EI = b.EI();
                const double delta = -(theta * h + M * h * h / (2 * EI));
                const double n = arm ? 5 : 4, t = arm ? 2 : 1;
                const JointDisplacement a = b.displacement(joint[0]), base = b.displacement(joint[1]),
                                        c = b.displacement(joint[2]), top = b.displacement(joint[3]);
                EXPECT_NEAR(base.rotation, theta, 1e-4 * theta);
                EXPECT_NEAR(top.rotation, theta + M * h / EI, 1e-6 * (theta + M * h / EI));
                EXPECT_NEAR(base.y, V / (Ko * width * L), 1e-4 * V / (Ko * width * L));
                EXPECT_NEAR(top.y - base.y, V * h / b.EA(), 1e-6 * V * h / b.EA());
                for (const JointDisplacement& onBeam : {a, base, c}) EXPECT_NEAR(onBeam.x, -t * delta / n, 1e-6 * std::fabs(delta));
                EXPECT_NEAR(top.x, (n - t) * delta / n, 1e-6 * std::fabs(delta));
                if (arm) {
                    EXPECT_EQ(b.element(b.s.AnalysisElementCount).SolverJointJ, 0) << "the tip is a free end";
                    EXPECT_NEAR(b.displacement(tip).x, top.x, 1e-9);
                }
                // The column carries M from top to base and V down its axis.
                const PlaneAnalysisElementRecord& col = b.element(beamFirst ? 3 : 1);
                EXPECT_NEAR(std::fabs(col.MomentI[1]), M, 1e-6 * M);
                EXPECT_NEAR(std::fabs(col.NormalI[1]), V, 1e-6 * V);
            }
        } while (std::next_permutation(order.begin(), order.end()));
        // The numberings did change the elimination order.
        EXPECT_GT(renumberings.size(), 1u);
    }
}

// The same column on its foundation beam (L = 5 m, h = 2.5 m) with the whole frame on a slope and
// drawn hundreds of metres from the origin, its loads turned with it: the free slide runs along the
// beam's axis, and the movements along it average zero as on the level frame. Slopes of 3:4 and 4:3
// place every joint and load exactly in single precision; at 30° and far out the coordinates round,
// kinking the beam's line at the column's foot by 1e-5, within the typing precision: the run lays the
// beam's joints on their line and the slide is free. The beam is so stiff (Ix = 1e10 and 1e12 cm⁴)
// that it moves as a rigid block; the column's load, along the slide to 1e-7 (the rounding of its
// typed parts), once pushed the frame 6 m to 127 m along it. A vertical load on the sloping frame does
// drive the slide, and is refused.
TEST(ColumnOnAFoundationBeamWithoutSupports, OnASlopeItRestsAlongTheBeamsAxisAlike)
{
    const double L = 5, h = 2.5, V = 10, M = 2, Ko = 1000, width = 1, pi = std::acos(-1.0);
    const double c30 = std::cos(pi / 6), s30 = -std::sin(pi / 6);
    for (const double beamIx : {1e10, 1e12})
        for (const auto& [cs, sn, x0, y0] : {std::tuple{0.8, 0.6, 512.5, -256.25}, {0.6, -0.8, -300.0, 400.0}, {c30, s30, 0.0, 0.0}}) {
            SCOPED_TRACE(::testing::Message() << "slope " << sn << "/" << cs << ", at " << x0 << ", " << y0 << ", Ix " << beamIx);
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = Ko;
            auto at = [&](double along, double up) { return b.joint(x0 + along * cs - up * sn, y0 + along * sn + up * cs); };
            const int A = at(0, 0), B = at(L / 2, 0), C = at(L, 0), D = at(L / 2, h);
            b.member(A, C, 0, 0, 100, beamIx, width);
            b.member(B, D);
            // V toward the beam along the column, M counterclockwise; Py counts downward.
            b.jointLoad(D, 1, M, V * sn, V * cs);
            b.runOk();
            // In the analysis' axes (x along +X, y downward): along the beam and up the column.
            const auto along = [&](int j) { return b.displacement(j).x * cs - b.displacement(j).y * sn; };
            const auto up = [&](int j) { return -b.displacement(j).x * sn - b.displacement(j).y * cs; };
            const double theta = M / (Ko * width * L * L * L / 12), EI = b.EI();
            const double delta = -(theta * h + M * h * h / (2 * EI));
            EXPECT_NEAR(b.displacement(B).rotation, theta, 1e-4 * theta);
            EXPECT_NEAR(up(B), -V / (Ko * width * L), 1e-4 * V / (Ko * width * L));
            for (const int j : {A, B, C}) EXPECT_NEAR(along(j), -delta / 4, 1e-4 * std::fabs(delta));
            EXPECT_NEAR(along(D), 3 * delta / 4, 1e-4 * std::fabs(delta));

            b.jointLoad(D, 1, M, 0, V);
            const PlaneOutcome vertical = b.run();
            EXPECT_FALSE(vertical.ok) << "a vertical load on the sloping frame drives its slide";
            EXPECT_NE(vertical.message.find("move as a whole"), std::string::npos) << vertical.message;
        }
}

// Two foundation beams without supports side by side, not joined: each part slides freely on its own
// and rests on its own. The first carries the column of the test above (L = 6 m, h = 3 m, M = 2 tm and
// V = 10 t at its top, a rigid block); the second, 6 m from (20, 0) with Ix = 1e5 cm⁴, carries 1 t
// down at its end, which it takes as the finite free beam on its foundation: w(0) = 2Pλ/k·(sinh x cosh
// x − sin x cos x)/D under the load and w(L) = 2Pλ/k·(sinh x cos x − cosh x sin x)/D at the far end,
// x = λL, D = sinh²x − sin²x. Nothing acts along X on the second: its joints stay at 0 along X,
// whatever the first does. (Judged as one structure, the two slides were taken for a mechanism.)
TEST(TwoFoundationBeamsWithoutSupports, EachRestsOnItsOwn)
{
    const double L = 6, h = 3, V = 10, M = 2, Ko = 1000, P = 1, k = Ko;
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = Ko;
    const int a = b.joint(0, 0, 0), base = b.joint(L / 2, 0, 0), c = b.joint(L, 0, 0), top = b.joint(L / 2, h, 0);
    b.member(a, c, 0, 0, 100, 1e12, 1);
    b.member(base, top);
    const int near = b.joint(20, 0, 0), far = b.joint(20 + L, 0, 0);
    b.member(near, far, 0, 0, 100, 1e5, 1);
    b.jointLoad(top, 1, M, 0, V);
    b.jointLoad(near, 1, 0, 0, P);
    b.runOk();
    const double theta = M / (k * L * L * L / 12), EI = b.EI();
    const double delta = -(theta * h + M * h * h / (2 * EI));
    for (const int j : {a, base, c}) EXPECT_NEAR(b.displacement(j).x, -delta / 4, 1e-6 * std::fabs(delta));
    EXPECT_NEAR(b.displacement(top).x, 3 * delta / 4, 1e-6 * std::fabs(delta));
    EXPECT_NEAR(b.displacement(base).y, V / (k * L), 1e-4 * V / (k * L));
    const double lambda = std::pow(k / (4 * b.EI(1e5)), 0.25), x = lambda * L;
    const double D = std::sinh(x) * std::sinh(x) - std::sin(x) * std::sin(x);
    const double w0 = 2 * P * lambda / k * (std::sinh(x) * std::cosh(x) - std::sin(x) * std::cos(x)) / D;
    const double wL = 2 * P * lambda / k * (std::sinh(x) * std::cos(x) - std::cosh(x) * std::sin(x)) / D;
    EXPECT_NEAR(b.displacement(near).y, w0, 1e-6 * w0);
    EXPECT_NEAR(b.displacement(far).y, wL, 1e-6 * w0);
    EXPECT_EQ(b.displacement(near).x, 0);
    EXPECT_EQ(b.displacement(far).x, 0);
}

// ---- A beam on one pin, loaded so that the moments about the pin balance: free to turn ----
//
// A (−a) – O (0) – C (c) along a line at angle α, O pinned (support 2), no other support. P₁ at A and P₂
// at C across the beam with P₁·a = P₂·c: each arm bends as a cantilever from O's tangent, A by
// P₁a³/3EI and C by P₂c³/3EI, and the whole turns freely about O with nothing driving it. The rule
// that the joints' movements along the free motion average zero sets the turn φ (movement φ·s at the
// distance s from O): Σ s·(v₀ + φ·s) = 0, φ = −Σ s·v₀ / Σ s². With a = 2, c = 4, P₁ = 2, P₂ = 1 t:
// v₀ = 16/3EI and 64/3EI, φ = −(−32/3 + 256/3)/20EI = −11.2/3EI, so A moves 12.8/EI and C 6.4/EI
// across the beam, in the loads' direction, and nothing along it. P₂ = 1.5 drives the turn: refused.
TEST(BeamOnOnePin, TurnsFreelyAboutThePinUntilTheJointsMovementsAcrossItAverageZero)
{
    const double a = 2, c = 4, P1 = 2, P2 = 1;
    const double pi = std::acos(-1.0);
    // On a roller (support 3) in place of the pin, level, the beam is free to slide along X too: two
    // free motions, the slide resting where the X movements (all 0 here) average zero.
    for (const auto& [alpha, x0, y0, support] :
         {std::tuple{0.0, 0.0, 0.0, 2}, {30.0, 0.0, 0.0, 2}, {-20.0, 512.5, 256.25, 2}, {0.0, 0.0, 0.0, 3}, {0.0, 512.5, 256.25, 3}}) {
        SCOPED_TRACE(::testing::Message() << "at " << alpha << " degrees, support " << support << " at " << x0 << ", " << y0);
        const double t = alpha * pi / 180, cs = std::cos(t), sn = std::sin(t);
        PlaneFrameBuilder b;
        const int A = b.joint(x0 - a * cs, y0 - a * sn), O = b.joint(x0, y0, support), C = b.joint(x0 + c * cs, y0 + c * sn);
        b.member(A, O);
        b.member(O, C);
        // Across the beam, "downward" side: (sin α, −cos α) in model axes; Py counts downward.
        b.jointLoad(A, 1, 0, P1 * sn, P1 * cs);
        b.jointLoad(C, 1, 0, P2 * sn, P2 * cs);
        b.runOk();
        const double EI = b.EI();
        // Across: the loads' direction in the analysis' axes (x along +X, y downward) is (sin α, cos α).
        const auto across = [&](int j) { return b.displacement(j).x * sn + b.displacement(j).y * cs; };
        // Along the beam as stored (single-precision coordinates tilt and kink it by up to 1e-5 far from
        // the origin, which is the noise allowed along it).
        const double dx = double(b.s.PlaneJointTable[C].X) - b.s.PlaneJointTable[A].X,
                     dy = double(b.s.PlaneJointTable[C].Y) - b.s.PlaneJointTable[A].Y, length = std::hypot(dx, dy);
        const auto along = [&](int j) { return (b.displacement(j).x * dx - b.displacement(j).y * dy) / length; };
        ExpectClose(across(A), 12.8 / EI, 1e-4);
        ExpectClose(across(C), 6.4 / EI, 1e-4);
        EXPECT_NEAR(std::fabs(b.displacement(O).rotation), 11.2 / (3 * EI), 1e-4 * 11.2 / (3 * EI));
        for (const int j : {A, O, C}) EXPECT_NEAR(along(j), 0, 1e-5 * 12.8 / EI);

        b.jointLoad(C, 1, 0, 1.5 * sn, 1.5 * cs);
        EXPECT_FALSE(b.run().ok) << "a load that turns the beam about its pin";
    }
}

// ---- A beam on two rollers: free to slide along X, loaded across ----

struct RollerLoad {
    const char* name;
    int kind;
    double q;
    double p, a;
    // Hand values of the simple beam of 6 m: end shears, span moment and its place.
    double shearI, shearJ, span, spanAt;
};

// q = 2 t/m: shears ±wL/2 = ±6, wL²/8 = 9 at 3 m. P = 6 t at 2 m: shears 4 and −2, 4·2 = 8 at 2 m.
const RollerLoad RollerLoads[] = {
    {"uniform load across the member", 0, 2, 0, 0, 6, -6, 9, 3},
    {"uniform load over the projection", 1, 2, 0, 0, 6, -6, 9, 3},
    {"point load", 0, 0, 6, 2, 4, -2, 8, 2},
};

TEST(BeamOnTwoRollers, GivesTheMemberForcesOfTheBeamOnAPinAndARoller)
{
    const double L = 6;
    for (const int code : {0, 1}) {
        for (const RollerLoad& load : RollerLoads) {
            SCOPED_TRACE(std::string(load.name) + (code ? ", hinged ends" : ", rigid ends"));
            PlaneFrameBuilder rollers, pinned;
            for (auto [b, left] : {std::pair<PlaneFrameBuilder*, int>{&rollers, 3}, {&pinned, 2}}) {
                const int i = b->joint(0, 0, left), j = b->joint(L, 0, 3);
                const int m = b->member(i, j, code, code);
                const int type = load.p != 0 ? b->loadType(load.kind, load.q, {{load.p, load.a}}) : b->loadType(load.kind, load.q);
                b->memberLoad(m, 1, type);
                b->runOk();
            }
            const PlaneAnalysisElementRecord& r = rollers.element(1);
            const PlaneAnalysisElementRecord& p = pinned.element(1);
            EXPECT_NEAR(r.ShearI[1], load.shearI, 1e-5);
            EXPECT_NEAR(r.ShearJ[1], load.shearJ, 1e-5);
            EXPECT_NEAR(r.SpanMoment[1], load.span, 1e-5);
            EXPECT_NEAR(r.SpanMomentAt[1], load.spanAt, 1e-5);
            EXPECT_NEAR(r.MomentI[1], 0, 1e-6);
            EXPECT_NEAR(r.MomentJ[1], 0, 1e-6);
            EXPECT_EQ(r.NormalI[1], 0);
            for (const auto& [a, c] : {std::pair{r.MomentI[1], p.MomentI[1]}, {r.ShearI[1], p.ShearI[1]},
                                       {r.NormalI[1], p.NormalI[1]}, {r.MomentJ[1], p.MomentJ[1]},
                                       {r.ShearJ[1], p.ShearJ[1]}, {r.NormalJ[1], p.NormalJ[1]},
                                       {r.SpanMoment[1], p.SpanMoment[1]}})
                EXPECT_NEAR(a, c, 1e-6);
            EXPECT_NEAR(rollers.displacement(2).rotation, pinned.displacement(2).rotation, 1e-12);
            EXPECT_EQ(rollers.displacement(1).x, 0);
        }
    }
}

TEST(BeamOnTwoRollers, LoadsAlongItPassOnlyWhenTheyBalance)
{
    // Equal and opposite pulls at the two ends stretch the beam: tension P, and it stays where it is
    // as a whole (the ends move apart by PL/EA, each by half of it). One pull alone pushes it away.
    const double L = 6, P = 3;
    PlaneFrameBuilder b;
    const int left = b.joint(0, 0, 3), right = b.joint(L, 0, 3);
    b.member(left, right);
    b.jointLoad(left, 1, 0, -P, 0);
    b.jointLoad(right, 1, 0, P, 0);
    b.runOk();
    EXPECT_NEAR(b.element(1).NormalI[1], P, 1e-9);
    EXPECT_NEAR(b.element(1).NormalJ[1], P, 1e-9);
    EXPECT_NEAR(b.displacement(right).x, P * L / (2 * b.EA()), 1e-12);
    EXPECT_NEAR(b.displacement(left).x, -P * L / (2 * b.EA()), 1e-12);

    b.jointLoad(left, 1, 0, 0, 0);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("The structure is unstable: its supports let it move as a whole (joint "),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("along X), and loading 1 loads it that way"), std::string::npos) << outcome.message;

    b.s.LanguageFlag = 0;
    const PlaneOutcome turkish = b.run();
    ASSERT_FALSE(turkish.ok);
    EXPECT_NE(turkish.message.find("butun olarak hareket"), std::string::npos) << turkish.message;
}

TEST(FrameOnOnePin, TurnsFreelyButCarriesALoadThroughThePin)
{
    // Two rigidly joined members on a line from a pin at (0, 0) through (3, 4) to (6, 8). Nothing
    // holds the line against turning about the pin; a load of 5 t at the tip along the line toward
    // the pin (−3 along X, 4 downward) does not turn it, and both members carry 5 t of compression.
    // The same load across the line turns it: refused.
    PlaneFrameBuilder b;
    const int pin = b.joint(0, 0, 2), middle = b.joint(3, 4), tip = b.joint(6, 8);
    b.member(pin, middle);
    b.member(middle, tip);
    b.jointLoad(tip, 1, 0, -3, 4);
    b.runOk();
    EXPECT_NEAR(b.element(1).NormalI[1], -5, 1e-9);
    EXPECT_NEAR(b.element(2).NormalJ[1], -5, 1e-9);
    EXPECT_NEAR(b.element(1).MomentI[1], 0, 1e-9);

    b.jointLoad(tip, 2, 0, 4, 3);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("move as a whole"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("loading 2"), std::string::npos) << outcome.message;
}

// ---- One joint alone: a joint that only bars meet in a straight line, or at a dangling bar ----

struct OneJointCase {
    const char* name;
    // Builds the frame; returns the joint that can move alone.
    int (*build)(PlaneFrameBuilder&);
    void (*check)(const PlaneFrameBuilder&);
};

const OneJointCase OneJointCases[] = {
    {"inclined bars meeting in a straight line",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), mid = b.joint(3, 4), c = b.joint(6, 8, 2);
         b.member(a, mid, 0, 0, 10, 0);
         b.member(mid, c, 0, 0, 10, 0);
         return mid;
     },
     [](const PlaneFrameBuilder& b) { EXPECT_EQ(b.element(1).NormalI[1], 0); }},
    {"truss with a bar dangling from its apex",
     [](PlaneFrameBuilder& b) {
         // Triangle 8 m wide and 3 m high, 5 t on the apex: rafters in compression 2.5/0.6.
         const int a = b.joint(0, 0, 2), c = b.joint(8, 0, 3), apex = b.joint(4, 3), hanging = b.joint(6, -2);
         b.member(a, apex, 0, 0, 20, 0);
         b.member(apex, c, 0, 0, 20, 0);
         b.member(a, c, 0, 0, 20, 0);
         b.member(apex, hanging, 0, 0, 20, 0);
         b.jointLoad(apex, 1, 0, 0, 5);
         return hanging;
     },
     [](const PlaneFrameBuilder& b) {
         EXPECT_NEAR(b.element(1).NormalI[1], -2.5 / 0.6, 1e-6);
         EXPECT_NEAR(b.element(3).NormalI[1], 2.5 / 0.6 * 0.8, 1e-6);
         EXPECT_NEAR(b.element(4).NormalI[1], 0, 1e-9);
     }},
    {"bar hinged at both ends hanging from a cantilever tip",
     [](PlaneFrameBuilder& b) {
         // Cantilever from (0, 0) to (4, 3) with 2 t down at its tip: 8 tm at the root.
         const int tip = b.joint(4, 3), end = b.joint(7, 5);
         b.member(b.joint(0, 0, 1), tip);
         b.member(tip, end, 1, 1);
         b.jointLoad(tip, 1, 0, 0, 2);
         return end;
     },
     [](const PlaneFrameBuilder& b) { EXPECT_NEAR(std::fabs(b.element(1).MomentI[1]), 8, 1e-6); }},
};

TEST(OneJointAlone, StandsWhileNothingLoadsItAndIsRefusedWhenSomethingDoes)
{
    for (const OneJointCase& c : OneJointCases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        const int alone = c.build(b);
        b.runOk();
        c.check(b);
        // A load on that joint in loading 2, across its bars (both directions, so one acts across).
        b.jointLoad(alone, 2, 0, 1, 1);
        const PlaneOutcome outcome = b.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("joint " + std::to_string(alone) + " can move freely"), std::string::npos)
            << outcome.message;
        EXPECT_NE(outcome.message.find("loading 2"), std::string::npos) << outcome.message;
    }
}

}  // namespace
}  // namespace kiv1
