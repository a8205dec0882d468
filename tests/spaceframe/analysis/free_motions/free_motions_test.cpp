// Free motions judged on coordinates as users type them (skew directions, slopes, decimal sizes): a sound
// structure whose supports leave a motion free runs, its reactions balance its loads and the free motion
// is reported at rest; a load along a free motion fails the run naming the joint and direction (and the
// member whose load it is); the rounding of a load turned across its plane is no load.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace kiv3d {
namespace {

using testing::SupportReactions;

const Section& ipe300 = testing::Ipe300;
const Section& hea200 = testing::Hea200;
const Section concrete30x50{1500, 312500, 112500, 264000};
const Section tie{10, 0, 10, 10};  // Ix = 0: a bar hinged at both ends

std::string folderOf(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return FreshFolder(std::string("free_motions_") + info->name()) + "/" + name;
}

double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point translation(const JointDisplacementRecord& d) { return {d[1], d[2], d[3]}; }
Point rotation(const JointDisplacementRecord& d) { return {d[4], d[5], d[6]}; }
// The reaction a support's spring gives along direction d.
double reaction(AnalysisRun& run, std::int32_t joint, int d) { return -1e20 * run.Displacement(joint, 1)[d]; }

TEST(FreeMotions, PinRollerBeamOnASkewSlopeStandsWithItsRollerAtRest)
{
    // A member from a pin at the origin up to a roller (code 3, holding Z only), 3 t per metre of plan
    // downward. Plan lengths 8 m (4.8, 6.4) and 14.08 m (8.448, 11.264): each support takes half the load,
    // 12 t and 21.12 t, and the pin nothing sideways. The roller may turn in plan about the pin and the
    // member spin about its axis with nothing holding them and no load driving them: both are reported at
    // rest (the roller does not move across the member's vertical plane, the joints' turns about the axis
    // add up to no spin; what twist the single-precision end moments leave in the open section stays).
    struct Case {
        float x, y, z;
        double half;
    };
    for (const Case c : {Case{4.8f, 6.4f, 6, 12}, Case{8.448f, 11.264f, 10.56f, 21.12}}) {
        EnglishModel model(folderOf("SLOPE" + std::to_string(int(c.x * 1000))));
        auto& [s, m] = model;
        m.Joint(0, 0, 0, 2);
        m.Joint(c.x, c.y, c.z, 3);
        m.Member(1, 2, ipe300);
        m.MemberLoad(1, 1, 2, 0, 3, 3, 0, 1000);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << c.x << ": " << run.report.lines.front();
        EXPECT_NEAR(reaction(run, 1, 3), c.half, 1e-6 * c.half) << c.x;
        EXPECT_NEAR(reaction(run, 2, 3), c.half, 1e-6 * c.half) << c.x;
        EXPECT_NEAR(reaction(run, 1, 1), 0, 1e-6 * c.half) << c.x;
        EXPECT_NEAR(reaction(run, 1, 2), 0, 1e-6 * c.half) << c.x;
        const double plan = std::hypot(double(c.x), double(c.y));
        const Point across{c.y / plan, -c.x / plan, 0};
        const double length = std::sqrt(plan * plan + double(c.z) * c.z);
        const Point axis{c.x / length, c.y / length, c.z / length};
        EXPECT_NEAR(dot(translation(run.Displacement(2, 1)), across), 0, 1e-12) << c.x;
        const double spin = dot(rotation(run.Displacement(1, 1)), axis) + dot(rotation(run.Displacement(2, 1)), axis);
        EXPECT_NEAR(spin, 0, 1e-12) << c.x;
    }
}

// A Gerber beam along plan direction (0.28, 0.96): supports at 0 (pin), 6f and 12f m, an inner hinge at
// 8f m (joint 3, the end of member 1, which joint 2 splits); coordinates as typed to 0.1 mm.
void skewGerberBeam(ModelBuilder& m, double f, int innerSupports)
{
    auto at = [f](double along, double part) { return float(std::nearbyint(along * f * part * 1e4) / 1e4); };
    m.Joint(0, 0, 0, 2);
    m.Joint(at(6, 0.28), at(6, 0.96), 0, innerSupports);
    m.Joint(at(8, 0.28), at(8, 0.96), 0);
    m.Joint(at(12, 0.28), at(12, 0.96), 0, innerSupports);
    m.Member(1, 3, ipe300, 0, 0, 1, "G");
    m.Member(3, 4, ipe300, 0, 0, 0, "G");
}

TEST(FreeMotions, GerberBeamOnPinsCarriesALoadAtItsHinge)
{
    // Every support pinned, 6 t down at the hinge. The hung span, pinned at its far end and hinged at the
    // load, carries nothing; the overhang carries 6 t over 2 m: the support at 6 m takes 6 · 8/6 = 8 t, the
    // pin at 0 holds the beam down by 2 t, the far pin nothing; the beam hogs by 12 tm over the support
    // at 6 m. The beam may spin about its own line, which no load drives: reported at rest (the joints'
    // turns about the line add up to none).
    EnglishModel model(folderOf("GERBER"));
    auto& [s, m] = model;
    skewGerberBeam(m, 1, 2);
    m.JointLoad(3, 1, 0, 0, 6);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(reaction(run, 1, 3), -2, 1e-5);
    EXPECT_NEAR(reaction(run, 2, 3), 8, 1e-5);
    EXPECT_NEAR(reaction(run, 4, 3), 0, 1e-5);
    const std::int32_t overhang = run.ElementOf(1, 2);
    ASSERT_GT(overhang, 0);
    EXPECT_NEAR(run.Forces(overhang, 1)[Mxi], 12, 1e-4);
    const Point line{0.28, 0.96, 0};
    double spin = 0;
    for (std::int32_t j = 1; j <= 4; ++j)
        spin += dot(rotation(run.Displacement(j, 1)), line);
    EXPECT_NEAR(spin, 0, 1e-7);
}

TEST(FreeMotions, GerberBeamOnRollersTypedToATenthOfAMillimetreStands)
{
    // The same line on a pin and two rollers, 1.37 times as long, 2 t/m down on both members, each joint
    // rounded to 0.1 mm (off the line by up to 0.05 mm). By statics (lengths 1.37 times those of the
    // Gerber beam along one line whose reactions are 4, 16 and 4 t): 5.48, 21.92 and 5.48 t, the overhang
    // hogging by 12 · 1.37² = 22.5228 tm. The beam folds in plan at its hinge and turns about the pin, with
    // no load across it: every joint at rest across the line.
    const double f = 1.37;
    EnglishModel model(folderOf("ROLLERS"));
    auto& [s, m] = model;
    skewGerberBeam(m, f, 3);
    m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
    m.MemberLoad(2, 1, 2, 1, 2, 2, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(reaction(run, 1, 3), 4 * f, 1e-4 * 4 * f);
    EXPECT_NEAR(reaction(run, 2, 3), 16 * f, 1e-4 * 16 * f);
    EXPECT_NEAR(reaction(run, 4, 3), 4 * f, 1e-4 * 4 * f);
    EXPECT_NEAR(run.Forces(run.ElementOf(1, 2), 1)[Mxi], 12 * f * f, 1e-4 * 12 * f * f);
    const Point across{0.96, -0.28, 0};
    for (std::int32_t j = 1; j <= 4; ++j)
        EXPECT_NEAR(dot(translation(run.Displacement(j, 1)), across), 0, 1e-12) << j;
}

// A plane frame in the X-Z plane: feet 1 (0,0,0), 3 (6,0,0), 6 (10,0,0) with the support codes given;
// columns 1-2, 3-4 and 6-5 4 m high; beams 2-4 and 4-5 hinged at 4; a tie 1-4. Loading 1: 0.5 t/m in
// direction 1 on column 3-4, across the plane (along Y). Loading 2: 1 t along X and 2 t down at joint 2,
// 2 t/m down on beam 2-4.
void planeFrame(ModelBuilder& m, int foot1, int foot3, int foot6, bool loadAcross)
{
    m.Joint(0, 0, 0, foot1);
    m.Joint(0, 0, 4);
    m.Joint(6, 0, 0, foot3);
    m.Joint(6, 0, 4);
    m.Joint(10, 0, 4);
    m.Joint(10, 0, 0, foot6);
    m.Member(1, 2, hea200, 0, 0, 0, "C");
    m.Member(3, 4, concrete30x50, 0, 0, 0, "C");
    m.Member(6, 5, hea200, 0, 0, 0, "C");
    m.Member(2, 4, ipe300, 0, 0, 1, "B");
    m.Member(4, 5, ipe300, 0, 1, 0, "B");
    m.Member(1, 4, tie, 0, 0, 0, "T");
    if (loadAcross)
        m.MemberLoad(2, 1, 1, 1, 0.5f, 0.5f, 0, 1000);
    m.JointLoad(2, 2, 1, 0, 2);
    m.MemberLoad(4, 2, 2, 1, 2, 2, 0, 1000);
}

TEST(FreeMotions, PlaneFrameFreeAcrossItsPlaneFailsOnlyUnderALoadAcrossIt)
{
    // On pins (1, 3) and a roller (6), nothing holds the frame across its plane: it turns about the line
    // of its feet. The load across the plane drives that motion: the run fails naming a joint and a
    // direction. Without it the frame runs; on fixed feet it runs with the load across too. Reactions
    // balance the loads: loading 1 2 t along Y at (6, 0, 2); loading 2 1 t along X and 2 t down at (0,0,4),
    // 12 t down at (3, 0, 4).
    {
        EnglishModel model(folderOf("FREE"));
        auto& [s, m] = model;
        planeFrame(m, 2, 2, 3, true);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run());
        ASSERT_GE(run.report.lines.size(), 2u);
        const std::string& first = run.report.lines.front();
        EXPECT_NE(first.find(" joint free    "), std::string::npos) << first;
        EXPECT_GT(first.size(), first.find(" joint free    ") + 15) << "no direction: " << first;
    }
    for (const bool fixedFeet : {false, true}) {
        EnglishModel model(folderOf(fixedFeet ? "FIXED" : "INPLANE"));
        auto& [s, m] = model;
        planeFrame(m, fixedFeet ? 1 : 2, fixedFeet ? 1 : 2, fixedFeet ? 1 : 3, fixedFeet);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << fixedFeet << ": " << run.report.lines.front();
        Resultant inPlane = testing::JointLoadResultant(s, 2);
        inPlane.AddForce({3, 0, 4}, {0, 0, -12});
        const Resultant reactions2 = SupportReactions(run, 2);
        EXPECT_LT(testing::ForceImbalance(reactions2, inPlane), 1e-5) << fixedFeet;
        EXPECT_LT(testing::MomentImbalance(reactions2, inPlane), 1e-5) << fixedFeet;
        if (!fixedFeet) {
            for (std::int32_t j = 1; j <= 6; ++j)
                EXPECT_NEAR(run.Displacement(j, 2)[2], 0, 1e-12) << j;
            continue;
        }
        const Resultant reactions1 = SupportReactions(run, 1);
        EXPECT_NEAR(std::fabs(reactions1.Force[1]), 2, 1e-5);
        Resultant across;
        across.AddForce({6, 0, 2}, {0, -reactions1.Force[1], 0});
        EXPECT_LT(testing::ForceImbalance(reactions1, across), 1e-5);
        EXPECT_LT(testing::MomentImbalance(reactions1, across), 1e-5);
    }
}

TEST(FreeMotions, PlaneFrameOnOneFixedFootIsHeldAcrossItsPlaneByItsColumnsTorsion)
{
    // The frame above with foot 1 fixed (3 pinned, 6 on a roller): column 1-2 holds joint 2 across the
    // plane and against turning about Z (its torsion, G·J/L = 8.4e6 · 14.9e-8 / 4 = 0.3129 tm/rad), and
    // beam 2-4, hinged at 4, holds joint 4 across the plane from there. No motion is free that the load
    // across drives, so the run stands, soft as it is. Figures of an independent solver on the same
    // conventions (hinges release the bending at the member's end, the torsion stays; the tie with Ix = 0
    // is a bar): beam 2-4 takes V = 0.38832 t across at joint 4, so joint 2 turns V · 6 / 0.3129 =
    // 7.4461 rad and joint 4 moves 6 · 7.4461 + V · 6³ / (3 E Iy) + 0.0993 (joint 2) = 44.997 m across;
    // column 1-2 takes 2.3299 tm of torsion and 4 tm at its foot; the tie carries no bending and no
    // torsion, and 2.9426 t in loading 2. A frame of 10 m by 4 m (its size: the diagonal, 10.77 m) moving
    // 45 m and turning 7.4 rad is beyond what a linear analysis stands for: the run fails saying so, its
    // results kept only to be looked at.
    EnglishModel model(folderOf("FIXEDFOOT"));
    auto& [s, m] = model;
    planeFrame(m, 1, 2, 3, true);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    ASSERT_EQ(run.report.lines.size(), 3u);
    EXPECT_EQ(run.report.lines[0], " Joint 4 moves 44.997 m in load case 1: a linear analysis does not hold for a "
                                   "movement beyond the structure's size (10.77 m)");
    // The joint that turns furthest beyond a radian (joint 2 by 7.4 rad, the foot of the column 3-4 under
    // joint 4 more) is named in a line of its own.
    const std::string turnLine = run.report.lines[1];
    EXPECT_EQ(turnLine.rfind(" Joint ", 0), 0u) << turnLine;
    EXPECT_NE(turnLine.find(" rad in load case 1: a linear analysis does not hold for a turn beyond a radian"),
              std::string::npos)
        << turnLine;
    const double shear = 0.38832, turn = shear * 6 / (8.4e6 * 14.9e-8 / 4);
    EXPECT_NEAR(run.Displacement(2, 1)[6], turn, 1e-4 * turn);
    const double across = 6 * turn + shear * 216 / (3 * 2.1e7 * 604e-8) + 0.0992941;
    EXPECT_NEAR(run.Displacement(4, 1)[2], across, 1e-4 * across);
    EXPECT_NEAR(run.Displacement(4, 1)[2], 44.9966, 1e-3);
    const MemberForceRecord column = run.Forces(run.ElementOf(1, 1), 1);
    EXPECT_NEAR(std::fabs(column[Tyi]), shear, 1e-4);
    EXPECT_NEAR(std::fabs(column[Mbi]), 2.3299, 1e-4);
    EXPECT_NEAR(std::fabs(column[Myi]), 4.0, 1e-4);
    for (const int loading : {1, 2}) {
        const MemberForceRecord tie = run.Forces(run.ElementOf(6, 1), loading);
        for (const MemberForceField f : {Txi, Txj, Tyi, Tyj, Mxi, Mxj, Myi, Myj, Mbi, Mbj})
            EXPECT_NEAR(tie[f], 0, 1e-6) << loading << " field " << int(f);
    }
    EXPECT_NEAR(run.Forces(run.ElementOf(6, 1), 2)[Ni], 2.9426, 1e-4);
    EXPECT_NEAR(run.Forces(run.ElementOf(1, 1), 2)[Ni], -8.6655, 1e-4);
}

TEST(FreeMotions, UnconnectedPartsAreJudgedEachOnItsOwn)
{
    // A beam along X on a pin and a roller (6 m, 2 t/m down: 6 t on each), which may turn in plan about
    // its pin, beside a fixed column 3 m high with 1 t along X at its top (base: 1 t back, 3 tm). The
    // beam's free turn moves it against nothing: both parts run together as each does alone.
    EnglishModel model(folderOf("PARTS"));
    auto& [s, m] = model;
    m.Joint(0, 0, 0, 2);
    m.Joint(6, 0, 0, 3);
    m.Member(1, 2, ipe300);
    m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
    m.Joint(0, 5, 0, 1);
    m.Joint(0, 5, 3);
    m.Member(3, 4, hea200);
    m.JointLoad(4, 1, 1, 0, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(reaction(run, 1, 3), 6, 1e-5);
    EXPECT_NEAR(reaction(run, 2, 3), 6, 1e-5);
    EXPECT_NEAR(reaction(run, 3, 1), -1, 1e-5);
    EXPECT_NEAR(std::fabs(reaction(run, 3, 5)), 3, 1e-5);
    EXPECT_NEAR(run.Displacement(2, 1)[2], 0, 1e-12);
}

struct RoundingCase {
    const char* what;
    std::function<void(ModelBuilder&)> build;
    double across;  // the load's total across the members (t), all of which the supports take
};

TEST(FreeMotions, RoundingOfALoadTurnedAcrossItsPlaneIsNoLoad)
{
    // A uniform load in direction 1 on a horizontal member at angle 0 lies across it horizontally;
    // cos(90°) of it, about 6e-17 of the load, goes into the vertical plane. On a joint that nothing holds
    // vertically (horizontal bars only, a free end) that residue is no load: each runs, its supports
    // taking the whole load across.
    const RoundingCase cases[] = {
        {"bars meeting at a joint",
         [](ModelBuilder& m) {
             m.Joint(0, 0, 0, 2);
             m.Joint(4, 0, 0);
             m.Joint(8, 0, 0, 2);
             m.Joint(4, 3, 0, 2);
             m.Member(1, 2, ipe300, 0, 1, 1, "T");
             m.Member(2, 3, ipe300, 0, 1, 1, "T");
             m.Member(4, 2, ipe300, 0, 1, 1, "T");
             m.MemberLoad(1, 1, 1, 1, 1, 1, 0, 1000);
         },
         4},
        {"cantilever with a free end",
         [](ModelBuilder& m) {
             m.Joint(0, 0, 0, 1);
             m.Joint(4, 0, 0);
             m.Member(1, 2, ipe300, 0, 0, 3, "K");
             m.MemberLoad(1, 1, 1, 1, 1, 1, 0, 1000);
         },
         4},
        {"cantilever",
         [](ModelBuilder& m) {
             m.Joint(0, 0, 0, 1);
             m.Joint(4, 0, 0);
             m.Member(1, 2, ipe300, 0, 0, 0, "K");
             m.MemberLoad(1, 1, 1, 1, 1, 1, 0, 1000);
         },
         4},
    };
    for (const RoundingCase& c : cases) {
        EnglishModel model(folderOf(std::to_string(&c - cases)));
        auto& [s, m] = model;
        c.build(m);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << c.what << ": " << run.report.lines.front();
        const Resultant reactions = SupportReactions(run, 1);
        EXPECT_NEAR(std::fabs(reactions.Force[1]), c.across, 1e-5) << c.what;
        EXPECT_NEAR(reactions.Force[0], 0, 1e-5) << c.what;
        EXPECT_NEAR(reactions.Force[2], 0, 1e-5) << c.what;
    }
}

TEST(FreeMotions, PinJointedTrussNearAnAxisNeverPrintsUnbalancedResults)
{
    // A two-panel pin-jointed truss (span 4.08 m, 2.76 m high, bars hinged at both ends) on a pin and a
    // roller (Z only), 0.62 t down at its three free joints, along bearings a little off an axis, its
    // joints typed to 0.1 mm or as single precision places them. Its joints stand off its plane by that
    // rounding, and the tilt of its bars holds them across it by some 1e-9 of their stiffness: it may run,
    // with each support taking 0.93 t and nothing horizontal, or fail naming a joint; it never prints
    // results whose reactions do not balance the loads.
    for (const double bearingDegrees : {0.4, 3.3, 90.2, 178.9, 181.1, 266.6, 271.3})
        for (const bool typed : {false, true})
            for (const double far : {0.0, 60.0}) {
                const std::string what = std::to_string(bearingDegrees) + (typed ? " typed" : " as worked out") +
                                         (far > 0 ? ", 60 m out" : "");
                const double b = bearingDegrees / 57.29577951308232, w = 4.08, h = 2.76;
                auto at = [&](double distance, double rise) {
                    auto round = [typed](double v) { return typed ? std::nearbyint(v * 1e4) / 1e4 : v; };
                    return Point{round(far + distance * std::cos(b)), round(-far + distance * std::sin(b)), round(rise)};
                };
                EnglishModel model(folderOf("NEARAXIS"));
                auto& [s, m] = model;
                const std::int32_t b1 = joint(m, at(0, 0), 2), b2 = joint(m, at(w / 2, 0)), b3 = joint(m, at(w, 0), 3);
                const std::int32_t t1 = joint(m, at(w / 4, h)), t2 = joint(m, at(3 * w / 4, h));
                for (const auto& [i, j] : {std::pair{b1, b2}, {b2, b3}, {t1, t2}, {b1, t1}, {t1, b2}, {b2, t2}, {t2, b3}})
                    m.Member(i, j, concrete30x50, 0, 1, 1, "T");
                for (const std::int32_t j : {b2, t1, t2})
                    m.JointLoad(j, 1, 0, 0, 0.62f);
                AnalysisRun run(s);
                if (!run.Run()) {
                    ASSERT_FALSE(run.report.lines.empty()) << what;
                    const std::string& first = run.report.lines.front();
                    EXPECT_NE(first.find(" joint free"), std::string::npos) << what << ": " << first;
                    continue;
                }
                EXPECT_NEAR(reaction(run, b1, 3), 0.93, 1e-3) << what;
                EXPECT_NEAR(reaction(run, b3, 3), 0.93, 1e-3) << what;
                const Resultant reactions = SupportReactions(run, 1);
                EXPECT_NEAR(reactions.Force[0], 0, 1e-3) << what;
                EXPECT_NEAR(reactions.Force[1], 0, 1e-3) << what;
            }
}

TEST(FreeMotions, PointLoadAtAFreeEndNamesItsMember)
{
    // A cantilever of 4 m whose tip is a free end (end code 3): a point load of 2 t down at 4 m stands on
    // the tip joint, which nothing holds vertically. The line names the joint, the direction and the
    // member, in both languages.
    for (const int language : {1, 0}) {
        ProgramState s;
        s.LanguageFlag = language;
        ModelBuilder m(s, folderOf("TIP" + std::to_string(language)));
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 0);
        m.Member(1, 2, ipe300, 0, 0, 3, "M");
        m.MemberLoad(1, 1, 2, 1, 2, 0, 4, 0);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run());
        ASSERT_FALSE(run.report.lines.empty());
        EXPECT_EQ(run.report.lines.front(), language == 1 ? "2 joint free    Z, member M1" : "2 noktasi labil Z, eleman M1");
    }
}

TEST(FreeMotions, JointLoadsThatCannotLoadTheFreeEndKeepItsMemberNamed)
{
    // The cantilever above with joint loads that cannot move its free tip: 5 t down on the fixed support
    // (held there), 1 t along X at the tip, and 3 t down on a beam of its own in another part of the model.
    // The point load of 2 t on the member is still what the tip cannot carry.
    EnglishModel model(folderOf("TIPJOINTLOADS"));
    auto& [s, m] = model;
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Joint(0, 6, 0, 1);
    m.Joint(4, 6, 0);
    m.Member(1, 2, ipe300, 0, 0, 3, "M");
    m.Member(3, 4, ipe300, 0, 0, 0, "N");
    m.MemberLoad(1, 1, 2, 1, 2, 0, 4, 0);
    m.JointLoad(1, 1, 0, 0, -5);
    m.JointLoad(2, 1, 1, 0, 0);
    m.JointLoad(4, 1, 0, 0, -3);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    ASSERT_FALSE(run.report.lines.empty());
    EXPECT_EQ(run.report.lines.front(), "2 joint free    Z, member M1");
}

}  // namespace
}  // namespace kiv3d
