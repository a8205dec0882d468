// Models that the analysis once got wrong or could not take: each is now analysed soundly or
// refused with a message.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "beam_on_bed_solution.h"
#include "plane_frame_builder.h"
#include "planeframe/model/plane_read_model_file.h"
#include "tests/planeframe/recording_plane_window.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

void ExpectClose(double actual, double expected, double relative = 2e-6)
{
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 1e-9);
}

TEST(AnalysisFaults, TheRunNeverWritesTheModelsSupports)
{
    PlaneFrameBuilder b;
    const int root = b.joint(0, 0, 1), pinnedTip = b.joint(4, 0, 2), column = b.joint(0, 3), freeTip = b.joint(2, 3);
    b.member(root, pinnedTip, 0, 3);
    b.member(root, column);
    b.member(column, freeTip, 0, 3);
    b.runOk();
    b.runOk();
    EXPECT_EQ(b.s.PlaneJointTable[pinnedTip].Support, 2);
    EXPECT_EQ(b.s.PlaneJointTable[freeTip].Support, 0);
    EXPECT_EQ(b.s.PlaneJointTable[root].Support, 1);
}

TEST(AnalysisFaults, PointLoadsOfASplitMemberActOnceInThePieceThatHoldsThem)
{
    // Simple beam 6 m, split at 2 m by a joint, point load 6 t at 4 m from JointI.
    PlaneFrameBuilder b;
    const double L = 6, P = 6, a = 4;
    const int left = b.joint(0, 0, 2), right = b.joint(L, 0, 3), split = b.joint(2, 0);
    const int m = b.member(left, right);
    b.memberLoad(m, 1, b.loadType(0, 0, {{P, a}}));
    b.runOk();
    ASSERT_EQ(b.s.AnalysisElementCount, 2);
    const double rI = P * (L - a) / L, rJ = P * a / L;
    EXPECT_NEAR(b.element(1).ShearI[1], rI, 1e-5);
    EXPECT_NEAR(b.element(1).ShearJ[1], rI, 1e-5);  // nothing loads the first piece
    EXPECT_NEAR(b.element(1).MomentJ[1], rI * 2, 1e-5);
    EXPECT_EQ(b.element(1).SpanMoment[1], 0);
    EXPECT_NEAR(b.element(2).ShearJ[1], -rJ, 1e-5);
    EXPECT_NEAR(b.element(2).SpanMoment[1], rI * a, 1e-5);
    EXPECT_NEAR(b.element(2).SpanMomentAt[1], a - 2, 1e-6);
    // Deflection at 2 m of a simple beam under P at 4 m: P·b·x·(L² − b² − x²)/(6·L·EI), b = 2.
    ExpectClose(b.displacement(split).y, P * 2 * 2 * (L * L - 4 - 4) / (6 * L * b.EI()));
}

TEST(AnalysisFaults, ProjectedPointLoadsOfASplitInclinedMemberActOnce)
{
    // Simple rafter, run 8 m, rise 6 m, split by a joint at run 4; point load 5 t at run 6.
    PlaneFrameBuilder b;
    const int m = b.member(b.joint(0, 0, 2), b.joint(8, 6, 3));
    b.joint(4, 3);
    b.memberLoad(m, 1, b.loadType(1, 0, {{5, 6}}));
    b.runOk();
    ASSERT_EQ(b.s.AnalysisElementCount, 2);
    // Vertical reaction at I: 5·2/8; at the roller J: 5·6/8. Across the member: times cos α = 0.8.
    EXPECT_NEAR(b.element(1).ShearI[1], 1.25 * 0.8, 1e-5);
    EXPECT_NEAR(b.element(2).ShearJ[1], -3.75 * 0.8, 1e-5);
    // Moment under the load: 1.25 · 6 over the run.
    EXPECT_NEAR(b.element(2).SpanMoment[1], 7.5, 1e-5);
    EXPECT_NEAR(b.element(2).SpanMomentAt[1], 2.5, 1e-5);  // 2 m of run past the split, along the member
}

TEST(AnalysisFaults, AxialOnlyMemberEndOnAnotherMemberKeepsTheHostWhole)
{
    // Fixed-fixed beam 6 m with a joint at midspan; a hanger from a pinned support 4 m above ends
    // there, connected axially only (code 3). A load at midspan is shared by the beam and the hanger.
    PlaneFrameBuilder b;
    const double L = 6, h = 4, P = 10, hangerArea = 1;
    const int left = b.joint(0, 0, 1), right = b.joint(L, 0, 1), mid = b.joint(L / 2, 0), top = b.joint(L / 2, h, 2);
    b.member(left, right);
    b.member(mid, top, 3, 0, hangerArea, 10000);
    b.jointLoad(mid, 1, 0, 0, P);
    b.runOk();
    const double beam = 192 * b.EI() / (L * L * L), hanger = b.EA(hangerArea) / h;
    const double deflection = P / (beam + hanger);
    ExpectClose(b.displacement(mid).y, deflection);
    ASSERT_EQ(b.s.AnalysisElementCount, 3);
    // The beam stays continuous through the joint, and the hanger pulls with k·δ.
    ExpectClose(b.element(1).MomentJ[1], -b.element(2).MomentI[1]);
    ExpectClose(b.element(3).NormalI[1], hanger * deflection);
    EXPECT_EQ(b.element(3).ReleaseCase, 3);
}

TEST(AnalysisFaults, CantileverTipWithCodeThreeDoesNotBraceTheFrame)
{
    // A column fixed at its base with an arm at its top whose tip (no support) has code 3.
    PlaneFrameBuilder b;
    const double h = 3, arm = 2, H = 1, q = 2;
    const int base = b.joint(0, 0, 1), top = b.joint(0, h), tip = b.joint(arm, h);
    b.member(base, top);
    const int a = b.member(top, tip, 0, 3);
    b.jointLoad(top, 1, 0, H, 0);
    b.memberLoad(a, 2, b.loadType(0, q));
    b.runOk();
    // Sway of the free column: the arm adds no stiffness along its axis.
    ExpectClose(b.displacement(top, 1).x, H * h * h * h / (3 * b.EI()));
    EXPECT_NEAR(b.element(2).NormalI[1], 0, 1e-7);
    // The arm carries its load to the column as a cantilever.
    ExpectClose(b.element(2).MomentI[2], q * arm * arm / 2);
    ExpectClose(b.element(2).ShearI[2], q * arm);
    ExpectClose(std::fabs(b.element(1).MomentJ[2]), q * arm * arm / 2);
    ExpectClose(b.element(1).NormalI[2], -q * arm);
    // The tip has no equations of its own; it moves as the arm carries it: the column shortens by
    // q·arm·h/EA, its top turns by M·h/EI (M = q·arm²/2) and the arm sags q·arm⁴/8EI.
    const double turn = q * arm * arm / 2 * h / b.EI();
    ExpectClose(b.displacement(tip, 2).y, q * arm * h / b.EA() + turn * arm + q * arm * arm * arm * arm / (8 * b.EI()));
}

TEST(AnalysisFaults, CodeThreeAtASupportedEndHoldsTheMemberAlongItsAxisOnly)
{
    PlaneFrameBuilder b;
    const double L = 5, q = 2;
    const int fixed = b.joint(0, 0, 1), end = b.joint(L, 0, 2);
    const int m = b.member(fixed, end, 0, 3);
    b.memberLoad(m, 1, b.loadType(0, q));
    b.jointLoad(fixed, 2, 0, 0, 0);
    b.runOk();
    // Across its axis the member is a cantilever from the fixed end.
    ExpectClose(b.element(1).MomentI[1], q * L * L / 2);
    ExpectClose(b.element(1).ShearI[1], q * L);
    EXPECT_EQ(b.element(1).ShearJ[1], 0);
}

TEST(AnalysisFaults, LoadOnAFreeTipIsRefused)
{
    PlaneFrameBuilder b;
    const int root = b.joint(0, 0, 1), tip = b.joint(3, 0);
    b.member(root, tip, 0, 3);
    b.jointLoad(tip, 1, 0, 0, 2);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("Joint 2"), std::string::npos) << outcome.message;
    EXPECT_EQ(b.s.AnalysisElementCount, 0);
}

struct MechanismCase {
    const char* name;
    void (*build)(PlaneFrameBuilder&);
};

// Mechanisms (parts moving against each other, loaded or not), and free motions of the whole
// structure or of one joint that a load acts along.
const MechanismCase Mechanisms[] = {
    {"beam on two rollers pushed along X",
     [](PlaneFrameBuilder& b) {
         const int left = b.joint(0, 0, 3), right = b.joint(5, 0, 3);
         const int m = b.member(left, right);
         b.memberLoad(m, 1, b.loadType(0, 1));
         b.jointLoad(right, 1, 0, 1, 0);
     }},
    {"portal with pinned bases and hinges at the column tops sways",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), d = b.joint(6, 0, 2), t1 = b.joint(0, 4), t2 = b.joint(6, 4);
         b.member(a, t1, 0, 1);
         b.member(d, t2, 0, 1);
         b.member(t1, t2);
         b.jointLoad(t1, 1, 0, 1, 0);
     }},
    {"unloaded mechanism is refused as well",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), d = b.joint(6, 0, 2), t1 = b.joint(0, 4), t2 = b.joint(6, 4);
         b.member(a, t1, 0, 1);
         b.member(d, t2, 0, 1);
         b.member(t1, t2);
     }},
    {"beam hinged at both ends with no support",
     [](PlaneFrameBuilder& b) {
         const int m = b.member(b.joint(0, 0), b.joint(6, 0), 1, 1);
         b.memberLoad(m, 1, b.loadType(0, 1));
     }},
    {"portal with hinged columns on a foundation beam without supports sways",
     [](PlaneFrameBuilder& b) {
         const int f1 = b.joint(0, 0, 0), f2 = b.joint(6, 0, 0), t1 = b.joint(0, 4), t2 = b.joint(6, 4);
         b.member(f1, f2, 0, 0, 100, 10000, 1);
         b.member(f1, t1, 1, 1);
         b.member(f2, t2, 1, 1);
         const int beam = b.member(t1, t2);
         b.memberLoad(beam, 1, b.loadType(0, 2));
     }},
    {"pinned cantilever with a short member at its tip turns about the pin",
     [](PlaneFrameBuilder& b) {
         const int tip = b.joint(10, 0), end = b.joint(10.005, 0);
         b.member(b.joint(0, 0, 2), tip);
         b.member(tip, end);
         b.jointLoad(end, 1, 0, 0, 1);
     }},
    {"ten metre member swinging on a five millimetre bar",
     [](PlaneFrameBuilder& b) {
         const int tip = b.joint(0.005, 0), end = b.joint(10.005, 0);
         b.member(b.joint(0, 0, 2), tip, 0, 0, 100, 0);
         b.member(tip, end);
         b.jointLoad(end, 1, 0, 0, 1);
     }},
};

TEST(AnalysisFaults, MechanismsAreRefusedWithAMessage)
{
    for (const MechanismCase& c : Mechanisms) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        c.build(b);
        const PlaneOutcome outcome = b.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("unstable"), std::string::npos) << outcome.message;
        EXPECT_EQ(b.s.AnalysisElementCount, 0);
        EXPECT_EQ(b.s.EquationCount, 0);
    }
}

TEST(AnalysisFaults, MechanismMessageFollowsTheLanguage)
{
    PlaneFrameBuilder b;
    b.s.LanguageFlag = 0;
    const int a = b.joint(0, 0, 2), d = b.joint(6, 0, 2), t1 = b.joint(0, 4), t2 = b.joint(6, 4);
    b.member(a, t1, 0, 1);
    b.member(d, t2, 0, 1);
    b.member(t1, t2);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("stabil degil"), std::string::npos) << outcome.message;
}

TEST(AnalysisFaults, TrussWithHingedJointsIsNoMechanism)
{
    // Triangle of bars (Ix = 0): every joint rotation is free, but the truss stands.
    PlaneFrameBuilder b;
    const double P = 6;
    const int a = b.joint(0, 0, 2), c = b.joint(8, 0, 3), apex = b.joint(4, 3);
    b.member(a, apex, 0, 0, 20, 0);
    b.member(apex, c, 0, 0, 20, 0);
    b.member(a, c, 0, 0, 20, 0);
    b.jointLoad(apex, 1, 0, 0, P);
    b.runOk();
    // Rafters: compression P/2 / sin α = 3 / 0.6 = 5; tie: tension 5·0.8 = 4.
    EXPECT_NEAR(b.element(1).NormalI[1], -5, 1e-5);
    EXPECT_NEAR(b.element(2).NormalJ[1], -5, 1e-5);
    EXPECT_NEAR(b.element(3).NormalI[1], 4, 1e-5);
    EXPECT_EQ(b.displacement(apex).rotation, 0);

    // A moment on a joint where every member is hinged cannot be carried.
    b.jointLoad(apex, 2, 1, 0, 0);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("moment at joint 3"), std::string::npos) << outcome.message;
}

// A moment at a joint that nothing holds against rotation is refused, saying what leaves it free: a
// member hinged or connected axially only there, a member without Ix, or a member rigid there whose
// other end is connected axially only, which turns with the joint. The member M1 runs from joint 1
// (fixed support) to joint 2 (pinned support, h = 4 m below, or 3 m across and 4 m below), where
// M = 2 tm acts. Where M1 holds the joint, the joint turns by M·h/4EI (far end rigid) or M·h/3EI
// (far end hinged).
TEST(AnalysisFaults, AMomentOnAJointNothingHoldsAgainstRotationSaysWhatIsFree)
{
    struct Case {
        const char* name;
        int codeAtTop, codeAtJoint;
        double ix;
        bool skew;
        bool tail;               // a second member from joint 2 to a free end at joint 3 (end code 3 there)
        const char* english;     // the words of the refusal; nullptr when the moment is carried
        const char* turkish;
        double stiffnessOverEI;  // when carried: the joint's rotational stiffness over EI/h
    };
    const Case cases[] = {
        {"rigid at the joint, axial only at the other end", 3, 0, 10000, false, false,
         "(member M1 is rigid there but connected axially only (end code 3) at joint 1, so it turns with the joint)",
         "(M1 uyesi burada rijit, ama 1 nolu dugumde yalniz eksenel bagli (uc kosulu 3), dugumle birlikte donuyor)"},
        {"the same, skew", 3, 0, 10000, true, false, "(member M1 is rigid there but connected axially only (end code 3) at joint 1"},
        {"and a member to a free end beside it", 3, 0, 10000, false, true,
         "(member M1 is rigid there but connected axially only (end code 3) at joint 1, so it turns with the joint; member M2 "
         "is rigid there but connected axially only (end code 3) at joint 3, so it turns with the joint)"},
        {"hinged at the joint", 0, 2, 10000, false, false, "(member M1 is hinged there)", "(M1 uyesi burada mafsalli)"},
        {"hinged at the joint, code 1", 0, 1, 10000, false, false, "(member M1 is hinged there)"},
        {"axial only at the joint", 0, 3, 10000, false, false, "(member M1 is connected there axially only (end code 3))",
         "(M1 uyesi burada yalniz eksenel bagli (uc kosulu 3))"},
        {"no Ix", 0, 0, 0, false, false, "(member M1 has no moment of inertia Ix)", "(M1 uyesinin atalet momenti Ix sifir)"},
        {"rigid at both ends", 0, 0, 10000, false, false, nullptr, nullptr, 4},
        {"rigid at both ends, skew", 0, 0, 10000, true, false, nullptr, nullptr, 4},
        {"hinged at the other end", 1, 0, 10000, false, false, nullptr, nullptr, 3},
        {"hinged at the other end, free end beside it", 2, 0, 10000, false, true, nullptr, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        const double M = 2;
        const int top = b.joint(0, 0, 1), joint = b.joint(c.skew ? 3 : 0, -4, 2);
        b.member(top, joint, c.codeAtTop, c.codeAtJoint, testing_support::DefaultArea, c.ix);
        if (c.tail) {
            const int end = b.joint(c.skew ? 5 : 2, -4);
            b.member(joint, end, 0, 3);
        }
        b.jointLoad(joint, 1, M, 0, 0);
        const PlaneOutcome outcome = b.run();
        if (!c.english) {
            ASSERT_TRUE(outcome.ok) << outcome.message;
            const double h = c.skew ? 5 : 4;
            ExpectClose(b.displacement(joint).rotation, M * h / (c.stiffnessOverEI * b.EI()));
            continue;
        }
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("The moment at joint 2 in loading 1 cannot be carried: no member holds the joint against rotation "),
                  std::string::npos)
            << outcome.message;
        EXPECT_NE(outcome.message.find(c.english), std::string::npos) << outcome.message;
        if (c.turkish) {
            b.s.LanguageFlag = 0;
            const PlaneOutcome turkish = b.run();
            ASSERT_FALSE(turkish.ok);
            EXPECT_NE(turkish.message.find(c.turkish), std::string::npos) << turkish.message;
        }
    }
}

// The same refusal however the structure slopes. A beam of two members, 3 m and 5 m, on a bed (Ko 1000,
// width 1 m; A = 10000 cm²), from a pin at joint 1 through joint 2 to a roller at joint 3, the second member
// connected there axially only (end code 3), and a 3 m column from a fixed foot hinged at joint 3, with
// 4.49 tm at joint 3. Nothing holds joint 3 against rotation, level or on a slope (typed exactly, 3:4 with
// joints at (2.4, 1.8) and (6.4, 4.8), or to the millimetre), so each slope is refused in the very words of the
// level beam, with or without the bed. Beside it, the sound structures: joint 3 fixed (it does not turn), or
// the second member rigid there and joint 3 on a pin: the beam, pinned at both ends, turns its end by the exact
// solution of a beam on its bed (M·l/3EI without one), whatever its slope.
TEST(AnalysisFaults, AMomentNothingHoldsIsRefusedAlikeOnASlope)
{
    struct Slope {
        const char* name;
        double degrees;
        bool toTheMillimetre;
    };
    const double pi = std::acos(-1.0);
    const Slope slopes[] = {
        {"3:4, typed exactly", std::atan2(3.0, 4.0) * 180 / pi, false},
        {"3:4 downhill, typed exactly", -std::atan2(3.0, 4.0) * 180 / pi, false},
        {"1:1, to the millimetre", 45, true},
        {"33.7 degrees, to the millimetre", 33.7, true},
        {"33.7 degrees", 33.7, false},
        {"0.001 degrees", 0.001, false},
        {"80 degrees, to the millimetre", 80, true},
    };
    const double M = 4.49, area = 10000;
    enum Variant { Refused, JointFixed, BeamRigidThere };
    const auto build = [&](PlaneFrameBuilder& b, double degrees, bool toTheMillimetre, double bed, Variant variant) {
        b.s.SubgradeModulus = 1000;
        const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
        const auto along = [&](double u, int support) {
            double x = u * c, y = u * s;
            if (toTheMillimetre) {
                x = std::round(x * 1000) / 1000;
                y = std::round(y * 1000) / 1000;
            }
            return b.joint(x, y, support);
        };
        const int one = along(0, 2), two = along(3, 0), three = along(8, variant == JointFixed ? 1 : variant == BeamRigidThere ? 2 : 3);
        const PlaneJointRecord top = b.s.PlaneJointTable[three];
        const int foot = b.joint(top.X, top.Y - 3, 1);
        b.member(one, two, 0, 0, area, testing_support::DefaultIx, bed);
        b.member(two, three, 0, variant == BeamRigidThere ? 0 : 3, area, testing_support::DefaultIx, bed);
        b.member(foot, three, 0, 2);
        b.jointLoad(three, 1, M, 0, 0);
        return three;
    };
    for (const double bed : {1.0, 0.0}) {
        SCOPED_TRACE(bed > 0 ? "on a bed" : "no bed");
        PlaneFrameBuilder level;
        build(level, 0, false, bed, Refused);
        const PlaneOutcome twin = level.run();
        ASSERT_FALSE(twin.ok);
        ASSERT_EQ(twin.message,
                  "The moment at joint 3 in loading 1 cannot be carried: no member holds the joint against rotation (member M2 "
                  "is connected there axially only (end code 3); member M3 is hinged there).");
        level.s.LanguageFlag = 0;
        const std::string turkishTwin = level.run().message;
        // Counterclockwise, as the run gives it: the slope of the deflection (downward) with its sign turned.
        const auto turn = [&](double l) {
            const double EI = level.EI();
            return bed > 0 ? -testing_support::BeamOnBed(l, EI, 1000, 0, {}, {true, 0}, {true, M}).slope(l) : M * l / (3 * EI);
        };

        for (const Slope& slope : slopes) {
            SCOPED_TRACE(slope.name);
            // Without a bed, typed to the millimetre, joint 2 may stand half a millimetre off the line of the
            // others: then only that kink holds the beam against swinging about its pin (joint 3 holds its end
            // along the member alone), another structure than the level one, refused whatever its loads.
            if (bed == 0 && slope.toTheMillimetre) continue;
            PlaneFrameBuilder b;
            build(b, slope.degrees, slope.toTheMillimetre, bed, Refused);
            const PlaneOutcome refused = b.run();
            ASSERT_FALSE(refused.ok);
            EXPECT_EQ(refused.message, twin.message);
            b.s.LanguageFlag = 0;
            EXPECT_EQ(b.run().message, turkishTwin);

            PlaneFrameBuilder fixed;
            const int held = build(fixed, slope.degrees, slope.toTheMillimetre, bed, JointFixed);
            fixed.runOk();
            EXPECT_EQ(fixed.displacement(held).rotation, 0);

            PlaneFrameBuilder rigid;
            const int end = build(rigid, slope.degrees, slope.toTheMillimetre, bed, BeamRigidThere);
            rigid.runOk();
            const PlaneJointRecord& a = rigid.s.PlaneJointTable[1];
            const PlaneJointRecord& z = rigid.s.PlaneJointTable[end];
            const double l = std::hypot(double(z.X) - double(a.X), double(z.Y) - double(a.Y));
            // Typed to the millimetre, joint 2 stands up to half a millimetre off the line of the others: the pinned
            // beam, kinked so, arches a little (some 1e-4 of the turn).
            ExpectClose(rigid.displacement(end).rotation, turn(l), slope.toTheMillimetre ? 1e-3 : 1e-6);
        }
    }
}

// A joint J where two members that hold no moment there meet one that does: the moment is carried.
// A (−4, 0) and B (4, 0) fixed, each member to J (0, 0) hinged there, axial only there, or without Ix;
// C (0, −3) fixed, its member rigid at J. Nothing but C–J resists J's turn θ, and C–J's top sways by u
// along A–B against the two side members' axial stiffness EA/4 each plus its own 12EI/h³:
//   k_uu = 2·EA/4 + 12EI/h³, k_uθ = 6EI/h², k_θθ = 4EI/h,  θ = M·k_uu/(k_uu·k_θθ − k_uθ²).
// The same frame turned by 35° and drawn 300 m from the origin turns J alike.
TEST(AnalysisFaults, AMomentAtAJointHeldByOneRigidMemberAmongHingedOnesIsCarried)
{
    struct Case {
        const char* name;
        int codeAtJ;
        double sideIx;
    };
    const Case cases[] = {{"hinged (code 1)", 1, 10000}, {"hinged (code 2)", 2, 10000}, {"axial only (code 3)", 3, 10000}, {"no Ix", 0, 0}};
    const double M = 2, h = 3, pi = std::acos(-1.0);
    for (const Case& c : cases)
        for (const auto& [degrees, x0, y0] : {std::tuple{0.0, 0.0, 0.0}, {35.0, 300.0, -450.0}}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", turned " << degrees << " degrees");
            const double t = degrees * pi / 180, cs = std::cos(t), sn = std::sin(t);
            PlaneFrameBuilder b;
            auto at = [&](double x, double y, int support) { return b.joint(x0 + x * cs - y * sn, y0 + x * sn + y * cs, support); };
            const int J = at(0, 0, 0), A = at(-4, 0, 1), B = at(4, 0, 1), C = at(0, -h, 1);
            b.member(A, J, 0, c.codeAtJ, testing_support::DefaultArea, c.sideIx);
            b.member(J, B, c.codeAtJ, 0, testing_support::DefaultArea, c.sideIx);
            b.member(C, J);
            b.jointLoad(J, 1, M, 0, 0);
            b.runOk();
            const double EI = b.EI(), EA = b.EA();
            const double kuu = 2 * EA / 4 + 12 * EI / (h * h * h), kut = 6 * EI / (h * h), ktt = 4 * EI / h;
            const double theta = M * kuu / (kuu * ktt - kut * kut);
            EXPECT_NEAR(b.displacement(J).rotation, theta, 1e-4 * theta);
        }
}

TEST(AnalysisFaults, LoadedMemberThatCanSwingAboutAPinIsRefused)
{
    // Pinned at one end, held only along its axis at the other (code 3 on a pinned support): the
    // member turns freely about the pin, so a load across it cannot be carried.
    PlaneFrameBuilder b;
    const int pin = b.joint(0, 0, 2), end = b.joint(5, 0, 2);
    const int m = b.member(pin, end, 0, 3);
    b.memberLoad(m, 1, b.loadType(0, 1));
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("joint 1"), std::string::npos) << outcome.message;
}

TEST(AnalysisFaults, ShortMemberNextToALongOneIsSolved)
{
    // A 10 m cantilever with a short member of the same section at its tip and a tip load P: the
    // stiff short member next to the long one makes pivots tiny beside their own diagonal terms,
    // yet the frame is stable. Joint 2 (end of the long member) carries P and the moment P·l:
    // P·L³/3EI + P·l·L²/2EI down; the tip is the end of one cantilever of length L + l.
    // The short member bends by 1e-10 of the tip deflection, so in double precision the results
    // keep about 5 to 6 digits: the comparisons allow 1e-5.
    for (const double l : {0.01, 0.005}) {
        SCOPED_TRACE(l);
        PlaneFrameBuilder b;
        const double L = 10, P = 1;
        const int joint = b.joint(L, 0), tip = b.joint(L + l, 0);
        b.member(b.joint(0, 0, 1), joint);
        b.member(joint, tip);
        b.jointLoad(tip, 1, 0, 0, P);
        b.runOk();
        const double EI = b.EI(), total = double(float(L + l));
        ExpectClose(b.displacement(joint).y, P * L * L * L / (3 * EI) + P * (total - L) * L * L / (2 * EI), 1e-5);
        ExpectClose(b.displacement(tip).y, P * total * total * total / (3 * EI), 1e-5);
        ExpectClose(b.element(1).MomentI[1], P * total, 1e-5);
    }
}

TEST(AnalysisFaults, PortalWithAReleasedBaseOnARollerIsSolved)
{
    // Left column A–B connected at its base A axially only (code 3) and standing on a roller there;
    // beam B–C; right column C–D fixed at D. Nothing holds A along X, but nothing loads it there:
    // the column is a vertical prop under B. Load H at B along +X.
    // Hand solution: cut the prop; the L-shaped frame D–C–B lifts B by vH = H·h²·L/2EI under H and
    // by X·f under an upward force X at B, f = L³/3EI + L²·h/EI + h/EA (column CD stretched). The prop
    // shortens by X·h/EA, so vH + X·f = −X·h/EA.
    PlaneFrameBuilder b;
    const double h = 4, L = 6, H = 1;
    const int A = b.joint(0, 0, 3), B = b.joint(0, h), C = b.joint(L, h), D = b.joint(L, 0, 1);
    b.member(A, B, 3, 0);
    b.member(B, C);
    b.member(C, D);
    b.jointLoad(B, 1, 0, H, 0);
    b.runOk();
    const double EI = b.EI(), EA = b.EA();
    const double vH = H * h * h * L / (2 * EI), f = L * L * L / (3 * EI) + L * L * h / EI + h / EA;
    const double X = -vH / (f + h / EA);  // upward push of the prop on B; negative: the prop pulls
    ExpectClose(b.element(1).NormalI[1], -X, 1e-6);           // tension positive
    ExpectClose(b.displacement(B).y, X * h / EA, 1e-6);       // B sinks as the prop shortens (dy downward)
    // B moves along X with the top of column CD (H and the moment X·L at its top) plus the
    // shortening of the beam under H.
    ExpectClose(b.displacement(B).x, H * h * h * h / (3 * EI) + X * L * h * h / (2 * EI) + H * L / EA, 1e-6);
    // The base point itself has no stiffness along X and is reported unmoved there.
    EXPECT_EQ(b.displacement(A).x, 0);
    EXPECT_NEAR(b.element(1).ShearI[1], 0, 1e-7);
    EXPECT_NEAR(b.element(1).MomentJ[1], 0, 1e-7);
}

TEST(AnalysisFaults, LoadOnAJointDirectionThatNothingHoldsIsRefused)
{
    // The released base of the portal above, now pushed along X.
    PlaneFrameBuilder b;
    const int A = b.joint(0, 0, 3), B = b.joint(0, 4), C = b.joint(6, 4), D = b.joint(6, 0, 1);
    b.member(A, B, 3, 0);
    b.member(B, C);
    b.member(C, D);
    b.jointLoad(A, 2, 0, 1, 0);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("joint 1"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("along X"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("loading 2"), std::string::npos) << outcome.message;
}

TEST(AnalysisFaults, RefusedRunShowsItsMessageInTheMainWindow)
{
    testing_support::RecordingPlaneWindow window;
    PlaneFrameBuilder b;
    b.s.MainWindow = &window;
    b.member(b.joint(0, 0, 3), b.joint(5, 0, 3));
    b.jointLoad(2, 1, 0, 1, 0);  // pushes the beam off its rollers
    const PlaneOutcome refused = b.run();
    ASSERT_FALSE(refused.ok);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], refused.message);
    EXPECT_EQ(window.redraws, 0);

    // A damaged model is refused before any stiffness is built; the message shows all the same.
    b.s.PlaneMemberTable[1].HingeI = 9;
    ASSERT_FALSE(b.run().ok);
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_NE(window.messages[1].find("member 1 (M1): End code 9"), std::string::npos) << window.messages[1];

    // A run that succeeds shows no message and redraws.
    b.s.PlaneMemberTable[1].HingeI = 0;
    b.s.PlaneJointTable[1].Support = 1;
    b.runOk();
    EXPECT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(window.redraws, 1);
}

// A model file of a 5 m cantilever K1 from joint 1 (fixed) to joint 2 under a uniform load of
// 2 t/m in loading 1 (load type 1), with the text of its joint 2 line, its member value line and
// its member load-type line given.
std::string CantileverFile(const std::string& tipJoint, const std::string& memberValues, const std::string& memberLoadTypes)
{
    return "T\r\n2,1,1,0,2,1000,2100000\r\n"
           "0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n"
           "0,0,0,0,1,1\r\n" + tipJoint + "\r\n"
           "0,2,0,0,0,0,0,0,0,0,0,0\r\n"
           "K1          \r\n30x50       \r\n" + memberValues + "\r\n" + memberLoadTypes + "\r\n"
           "A\r\nB\r\nC\r\nD\r\n";
}

TEST(AnalysisFaults, ModelFilesWithValuesTheRunCannotTakeOpenAndTheRunRefusesThem)
{
    // What deleting rows can leave in a saved model: joint numbers and load types beyond the
    // counts. Such files open; the run names the member. Codes the program gives no meaning to are
    // no model at all: the reader refuses them, naming the line.
    const std::string tip = "5,0,0,0,0,1", values = "1,2,0,0,0,0,0,100,10000,0", types = "1,0,0,0";
    struct Case {
        const char* name;
        std::string file;
        const char* expected;  // in the refusal; nullptr when the run succeeds
        const char* readRefusal = nullptr;  // the file is refused with these words instead
    };
    const Case cases[] = {
        {"member end 0", CantileverFile(tip, "1,0,0,0,0,0,0,100,10000,0", types), "Member K1"},
        {"member end beyond the joints", CantileverFile(tip, "1,3,0,0,0,0,0,100,10000,0", types), "Member K1"},
        {"member end at the last row", CantileverFile(tip, "2000,2,0,0,0,0,0,100,10000,0", types), "Member K1"},
        {"end code 9", CantileverFile(tip, "1,2,9,0,0,0,0,100,10000,0", types), nullptr, "line 18 (member 1: End code 9"},
        {"negative end code", CantileverFile(tip, "1,2,0,-2,0,0,0,100,10000,0", types), nullptr, "line 18 (member 1: End code -2"},
        {"load type beyond the count", CantileverFile(tip, values, "1,2,0,0"), "load type 2"},
        {"load type at the last row", CantileverFile(tip, values, "1000,0,0,0"), "load type 1000"},
        {"load type of a loading above the case count", CantileverFile(tip, values, "1,0,0,1000"), nullptr},
        {"unknown support code", CantileverFile("5,0,0,0,7,1", values, types), nullptr, "line 14 (joint 2: Support code 7"},
        {"host joints beyond the count", CantileverFile("5,0,9,2000,0,1", values, types), nullptr},
    };
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("planeframe_analysis_scratch");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        test_support::WriteBytes(folder / "K.KV1", c.file);
        b.s.LanguageFlag = 1;
        const PlaneOutcome read = PlaneReadModelFile(b.s, folder / "K.KV1");
        if (c.readRefusal) {
            ASSERT_FALSE(read.ok);
            EXPECT_NE(read.message.find(c.readRefusal), std::string::npos) << read.message;
            continue;
        }
        ASSERT_TRUE(read.ok) << read.message;
        const PlaneOutcome outcome = b.run();
        if (c.expected) {
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find(c.expected), std::string::npos) << outcome.message;
            EXPECT_NE(outcome.message.find("K1"), std::string::npos) << outcome.message;
            EXPECT_EQ(b.s.AnalysisElementCount, 0);
        } else {
            ASSERT_TRUE(outcome.ok) << outcome.message;
            // A cantilever under 2 t/m over 5 m: 25 t·m at the root.
            ExpectClose(b.element(1).MomentI[1], 2 * 25 / 2.0);
        }
    }
}

// A point load placed beyond its member is refused quoting the place as the file holds it, however
// large: a place the single range holds may have 39 digits before its point; one before the member's
// start likewise (the file holding it is not damaged). A place on the member, or within a millimetre past
// its end or before its start, is carried: the root moment of the 5 m cantilever under 2 t/m and 1 t at a
// is q·L²/2 + P·a, a taken onto the member.
TEST(AnalysisFaults, APointLoadBeyondItsMemberIsQuotedAtItsPlace)
{
    const std::string tip = "5,0,0,0,0,1", values = "1,2,0,0,0,0,0,100,10000,0", types = "1,0,0,0";
    const std::string unloaded = "0,2,0,0,0,0,0,0,0,0,0,0";
    struct Case {
        const char* place;
        const char* expected;  // in the refusal; nullptr when the run carries the load
        double carriedAt = 0;
    };
    const Case cases[] = {
        {"3.4E+38", "point load 1 at 3.4E+38 m lies past the member's end (member 5.000 m)"},
        {"-3.4e38", "point load 1 at -3.4E+38 m lies before the member's start"},
        {"1e20", "point load 1 at 1E+20 m lies past the member's end (member 5.000 m)"},
        {"123456789", "point load 1 at 123456792.000 m lies past the member's end"},
        {"5.5", "point load 1 at 5.500 m lies past the member's end (member 5.000 m)"},
        // As typed: 5.002 and -0.002 would name places the rule refuses as well, but 5.001 and -0.001 places it
        // takes, and the place refused is the one typed.
        {"5.0015", "point load 1 at 5.0015 m lies past the member's end (member 5.0000 m)"},
        {"-0.0015", "point load 1 at -0.0015 m lies before the member's start"},
        {"5.0011", "point load 1 at 5.0011 m lies past the member's end (member 5.0000 m)"},
        {"-0.0011", "point load 1 at -0.0011 m lies before the member's start"},
        {"5.0005", nullptr, 5},
        {"-0.0005", nullptr, 0},
        {"5.001", nullptr, 5},
        {"-0.001", nullptr, 0},
        {"0.001", nullptr, 0.001},
    };
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("planeframe_analysis_scratch");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        std::string file = CantileverFile(tip, values, types);
        const std::string loaded = "0,2,1," + std::string(c.place) + ",0,0,0,0,0,0,0,0";
        file.replace(file.find(unloaded), unloaded.size(), loaded);
        PlaneFrameBuilder b;
        test_support::WriteBytes(folder / "K.KV1", file);
        const PlaneOutcome read = PlaneReadModelFile(b.s, folder / "K.KV1");
        ASSERT_TRUE(read.ok) << read.message;
        b.s.LanguageFlag = 1;
        const PlaneOutcome outcome = b.run();
        if (c.expected) {
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find(c.expected), std::string::npos) << outcome.message;
            EXPECT_NE(outcome.message.find("Member K1, loading 1, load type 1"), std::string::npos) << outcome.message;
            b.s.LanguageFlag = 0;
            const PlaneOutcome turkish = b.run();
            ASSERT_FALSE(turkish.ok);
            const std::string place = std::string(c.expected).substr(std::string("point load 1 at ").size());
            EXPECT_NE(turkish.message.find("(" + place.substr(0, place.find(" m ")) + " m) uyenin "), std::string::npos)
                << turkish.message;
        } else {
            ASSERT_TRUE(outcome.ok) << outcome.message;
            ExpectClose(b.element(1).MomentI[1], 2 * 25 / 2.0 + 1 * c.carriedAt, 1e-5);
        }
    }
}

TEST(AnalysisFaults, BadValuesAreRefusedWithTheMemberNamed)
{
    struct Case {
        const char* name;
        void (*spoil)(PlaneFrameBuilder&);
        const char* expected;
    };
    const Case cases[] = {
        {"zero area", [](PlaneFrameBuilder& b) { b.s.PlaneMemberTable[1].Area = 0; }, "Member M1"},
        {"joint number beyond the table", [](PlaneFrameBuilder& b) { b.s.PlaneMemberTable[1].JointJ = 9; }, "Member M1"},
        {"both ends at one point", [](PlaneFrameBuilder& b) { b.s.PlaneJointTable[2].X = 0; }, "Member M1"},
        {"load type that does not exist", [](PlaneFrameBuilder& b) { b.s.PlaneMemberTable[1].LoadType[2] = 7; }, "load type 7"},
        {"point load beyond the member",
         [](PlaneFrameBuilder& b) { b.memberLoad(1, 1, b.loadType(0, 0, {{1, 5.5}})); }, "point load 1 at 5.500 m lies past the member's end"},
        {"projected point load on a vertical member",
         [](PlaneFrameBuilder& b) {
             b.s.PlaneJointTable[2].X = 0;
             b.s.PlaneJointTable[2].Y = 5;
             b.memberLoad(1, 1, b.loadType(1, 0, {{1, 0}}));
         },
         "vertical member"},
        {"hinge and code 3 on one member",
         [](PlaneFrameBuilder& b) {
             b.s.PlaneMemberTable[1].HingeI = 1;
             b.s.PlaneMemberTable[1].HingeJ = 3;
         },
         "cannot carry"},
        {"no modulus of elasticity", [](PlaneFrameBuilder& b) { b.s.ElasticModulus = 0; }, "Modulus of elasticity 0: must be above 0"},
        // The model's rule, in the words the pages and the model reader use.
        {"negative modulus of elasticity", [](PlaneFrameBuilder& b) { b.s.ElasticModulus = -5; }, "Modulus of elasticity -5"},
        // A modulus below the single range left every stiffness 0, and the run named a mechanism that is not there.
        {"modulus of elasticity below the single range", [](PlaneFrameBuilder& b) { b.s.ElasticModulus = 1e-320; },
         "Modulus of elasticity 9.99988867182683E-321: must be at least 1.1754944E-38"},
        {"combination factor below the single range", [](PlaneFrameBuilder& b) { b.s.CombinationFactors[2][1] = -1e-300; },
         "combination 2, load case 1: Combination factor -1E-300: must be 0 or"},
        {"negative subgrade modulus", [](PlaneFrameBuilder& b) { b.s.SubgradeModulus = -1000; }, "Modulus of subgrade reaction Ko -1000"},
        {"negative area", [](PlaneFrameBuilder& b) { b.s.PlaneMemberTable[1].Area = -10; }, "member 1 (M1): Area -10"},
        {"negative Ix", [](PlaneFrameBuilder& b) { b.s.PlaneMemberTable[1].Ix = -5; }, "Moment of inertia Ix -5"},
        {"negative foundation width", [](PlaneFrameBuilder& b) { b.s.PlaneMemberTable[1].WinklerWidth = -1; }, "Foundation width -1"},
        {"support code 7 is no free joint", [](PlaneFrameBuilder& b) { b.s.PlaneJointTable[1].Support = 7; }, "joint 1: Support code 7"},
        {"point load before the member's start",
         [](PlaneFrameBuilder& b) { b.memberLoad(1, 1, b.loadType(0, 0, {{1, -1}})); }, "point load 1 at -1.000 m lies before the member's start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        const int first = b.joint(0, 0, 1), second = b.joint(5, 0, 1);
        b.member(first, second);
        c.spoil(b);
        const PlaneOutcome outcome = b.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find(c.expected), std::string::npos) << outcome.message;
    }
}

TEST(AnalysisFaults, ModelsBeyondTheOldStoreSizesAreAnalysed)
{
    // A cantilever of 1200 pieces of 0.5 m: 1201 joints (more than 1000) and 3603 equations (more
    // than 1998). Its tip load is small enough for a linear analysis to hold: with EI = 210 tm² it moves
    // P L³ / (3 EI) = 171.4 m of the 600 m and turns P L² / (2 EI) = 0.43 rad.
    PlaneFrameBuilder b;
    const int pieces = 1200;
    const double L = 600, P = 0.0005;
    int previous = b.joint(0, 0, 1);
    for (int i = 1; i <= pieces; ++i) {
        const int next = b.joint(L * i / pieces, 0);
        b.member(previous, next);
        previous = next;
    }
    b.jointLoad(previous, 1, 0, 0, P);
    b.runOk();
    EXPECT_EQ(b.s.EquationCount, 3 * (pieces + 1));
    ExpectClose(b.EI(), 210, 1e-9);
    ExpectClose(b.displacement(previous).y, P * L * L * L / (3 * b.EI()), 1e-6);
    ExpectClose(std::fabs(b.displacement(previous).rotation), P * L * L / (2 * b.EI()), 1e-6);
    ExpectClose(b.element(1).MomentI[1], P * L, 1e-6);
}

TEST(AnalysisFaults, AJointWithTwelveNeighboursIsAnalysed)
{
    // Twelve bars from a hub to pinned supports on a circle; the hub load is shared evenly.
    PlaneFrameBuilder b;
    const int hub = b.joint(0, 0);
    const double pi = std::acos(-1.0), R = 3, P = 12;
    for (int i = 0; i < 12; ++i) {
        const int rim = b.joint(R * std::cos(2 * pi * i / 12), R * std::sin(2 * pi * i / 12), 2);
        b.member(hub, rim, 0, 0, 10, 0);
    }
    b.jointLoad(hub, 1, 0, 0, P);
    b.runOk();
    // Vertical stiffness of the hub: Σ EA/R·sin²θ = 6·EA/R.
    ExpectClose(b.displacement(hub).y, P / (6 * b.EA(10) / R));
    EXPECT_NEAR(b.displacement(hub).x, 0, 1e-12);
}

TEST(AnalysisFaults, MoreElementsThanTheTableHoldsAreRefused)
{
    PlaneFrameBuilder b;
    int previous = b.joint(0, 0, 1);
    for (int i = 1; i < MaxJoints; ++i) {
        const int next = b.joint(i * 0.5, 0, 2);
        b.member(previous, next);
        previous = next;
    }
    // A last member over the first two pieces is split by joint 2: 2001 elements.
    b.member(1, 3);
    ASSERT_EQ(b.s.MemberCount, MaxMembers);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("2000"), std::string::npos) << outcome.message;
}

TEST(AnalysisFaults, CombinationCountIsTheHighestCombinationWithAFactor)
{
    PlaneFrameBuilder b;
    b.member(b.joint(0, 0, 1), b.joint(5, 0, 1));
    b.runOk();
    EXPECT_EQ(b.s.CombinationCount, 0);
    b.s.CombinationFactors[7][4] = 1.5;
    b.s.LoadCaseCount = 2;
    b.s.CurrentLoadCase = 3;
    b.runOk();
    EXPECT_EQ(b.s.CombinationCount, 7);
    EXPECT_EQ(b.s.CurrentLoadCase, 1);
    EXPECT_EQ(b.s.ShowMoments, 1);
    EXPECT_EQ(b.s.ShowDisplacements, 0);
}

}  // namespace
}  // namespace kiv1
