// A load on a joint direction that no element engages and no support holds has no equation to go to: the
// run fails and names the joint and direction (and the member, for a member's load), where it would
// otherwise drop the load and report reactions that do not balance it. The sound structures beside each
// case still run, with their hand-calculated forces.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;
const Section section{100, 20000, 5000, 3000};
const Section hingedBar{100, 0, 5000, 3000};  // Ix = 0: analysed as a bar hinged at both ends
const std::string Failure = "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ";

// A triangle truss in the x-z plane, every bar hinged at both ends: A (0,0,0) pinned (or with the support
// code given), B (4,0,0) on a roller, C (2,0,3) carrying 6 t down.
void pinJointedTriangle(ModelBuilder& m, int supportAtA = 2)
{
    m.Joint(0, 0, 0, supportAtA);
    m.Joint(4, 0, 0, 3);
    m.Joint(2, 0, 3);
    m.Member(1, 2, section, 0, 1, 1, "T");
    m.Member(1, 3, section, 0, 1, 1, "T");
    m.Member(2, 3, section, 0, 1, 1, "T");
    m.JointLoad(3, 1, 0, 0, 6);
}

// Four legs, hinged at both ends, from pinned supports at (±2, ±2, 0) to the top (0, 0, 3), joint 5.
void pinJointedTower(ModelBuilder& m)
{
    m.Joint(-2, -2, 0, 2);
    m.Joint(2, -2, 0, 2);
    m.Joint(2, 2, 0, 2);
    m.Joint(-2, 2, 0, 2);
    m.Joint(0, 0, 3);
    for (std::int32_t j = 1; j <= 4; ++j)
        m.Member(j, 5, section, 0, 1, 1, "L");
}

// A member of 4 m along X from a fixed support (joint 1) to a pinned one (joint 2).
void fixedToPinned(ModelBuilder& m, const Section& memberSection)
{
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0, 2);
    m.Member(1, 2, memberSection, 0, 0, 0, "M");
}

struct Case {
    const char* what;
    std::function<void(ModelBuilder&)> build;
    std::string line;  // the line naming the load (English)
};

TEST(LoadsWithoutEquations, FailTheRunNamingTheJointAndDirection)
{
    const Case cases[] = {
        {"moment on a joint of a pin-jointed truss",
         [](ModelBuilder& m) {
             pinJointedTriangle(m);
             m.JointLoad(3, 1, 0, 0, 0, 0, 2, 0);
         },
         "3 joint free    RY"},
        {"load on a joint no member uses",
         [](ModelBuilder& m) {
             m.Joint(0, 0, 0, 1);
             m.Joint(3, 0, 0);
             m.Member(1, 2, section);
             m.Joint(10, 0, 0);
             m.JointLoad(2, 1, 0, 0, 1);
             m.JointLoad(3, 1, 0, 0, 5);
         },
         "3 joint free    Z"},
        {"torque on a bar hinged at both ends because its Ix is 0",
         [](ModelBuilder& m) {
             fixedToPinned(m, hingedBar);
             m.JointLoad(2, 1, 0, 0, 0, 1, 0, 0);
         },
         "2 joint free    RX"},
        {"moment on the top of a pin-jointed tower",
         [](ModelBuilder& m) {
             pinJointedTower(m);
             m.JointLoad(5, 1, 0, 0, 8);
             m.JointLoad(5, 2, 0, 0, 0, 0, 0, 3);
         },
         "5 joint free    RZ"},
        {"member point load across the member at its free end",
         // End J of the cantilever is tied to joint 2 along the member only (hinge case 3), and joint 2
         // meets no other member: nothing holds joint 2 across the member in plan.
         [](ModelBuilder& m) {
             m.Joint(0, 0, 0, 1);
             m.Joint(3, 0, 0);
             m.Member(1, 2, section, 0, 0, 3, "F");
             m.MemberLoad(1, 1, 1, 1, 2, 0, 3, 0);
         },
         "2 joint free    Y, member F1"},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder(std::string("unheld_") + c.what) + "/MODEL");
        c.build(m);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run()) << c.what;
        EXPECT_TRUE(run.HasLine(c.line)) << c.what << ": " << run.report.lines.front();
        EXPECT_EQ(run.report.lines.back(), Failure) << c.what;
        EXPECT_EQ(s.ResultsMode, 0) << c.what;
    }
}

TEST(LoadsWithoutEquations, TurkishLineNamesTheJointDirectionAndMember)
{
    ProgramState s;
    s.LanguageFlag = 0;
    ModelBuilder m(s, FreshFolder("unheld_turkish") + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(3, 0, 0);
    m.Member(1, 2, section, 0, 0, 3, "F");
    m.MemberLoad(1, 1, 1, 1, 2, 0, 3, 0);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine("2 noktasi labil Y, eleman F1")) << run.report.lines.front();
}

TEST(LoadsWithoutEquations, PinJointedTrussUnderJointForcesStands)
{
    // The triangle under 6 t at C: each inclined bar (√13 long, rising 3) carries 3·√13/3 = √13 in
    // compression, the tie AB their horizontal part 2·√13/√13 = 2 in tension.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("unheld_truss_forces") + "/MODEL");
    pinJointedTriangle(m);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(run.Forces(1, 1)[Ni], 2, 1e-4);
    EXPECT_NEAR(run.Forces(2, 1)[Ni], -std::sqrt(13.0), 1e-4);
    EXPECT_NEAR(run.Forces(3, 1)[Ni], -std::sqrt(13.0), 1e-4);
}

TEST(LoadsWithoutEquations, PinJointedTowerUnderForcesAtItsTopStands)
{
    // 4 t along X at the top: the top moves away from the bases at x = -2, whose legs are in tension N,
    // and toward those at x = +2, whose legs push with -N; along X 2·2N·2/√17 = 4, so N = √17/2 (tension
    // positive, as the tower's legs show -2√17/3 under 8 t down).
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("unheld_tower_forces") + "/MODEL");
    pinJointedTower(m);
    m.JointLoad(5, 1, 4, 0, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    const double N = std::sqrt(17.0) / 2;
    for (const std::int32_t leg : {1, 4})
        EXPECT_NEAR(run.Forces(leg, 1)[Ni], N, 1e-4) << leg;
    for (const std::int32_t leg : {2, 3})
        EXPECT_NEAR(run.Forces(leg, 1)[Ni], -N, 1e-4) << leg;
}

TEST(LoadsWithoutEquations, FrameWithJointMomentsStands)
{
    // A cantilever of 3 m along X, fixed at joint 1: a moment of 2 tm about Y at its tip bends it in its
    // vertical plane, M = 2 all along, the tip turning by ML/(EI) = 6 / (2.1e7 · 2e-4).
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("unheld_frame_moment") + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(3, 0, 0);
    m.Member(1, 2, section);
    m.JointLoad(2, 1, 0, 0, 0, 0, 2, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(std::fabs(run.Forces(1, 1)[Mxi]), 2, 1e-4);
    EXPECT_NEAR(std::fabs(run.Forces(1, 1)[Mxj]), 2, 1e-4);
    const double turn = 6 / (E * 20000e-8);
    EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[5]), turn, 1e-5 * turn);
}

TEST(LoadsWithoutEquations, TorqueOnAMemberThatTakesTorsionStands)
{
    // The member with its Ix takes the torque of 1 tm at the pinned end to the fixed one: Mb = 1 all along,
    // the pinned end twisting by TL/(GJ) = 4 / (8.4e6 · 3e-5), G = E / (2 · 1.25).
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("unheld_torque") + "/MODEL");
    fixedToPinned(m, section);
    m.JointLoad(2, 1, 0, 0, 0, 1, 0, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(std::fabs(run.Forces(1, 1)[Mbi]), 1, 1e-4);
    EXPECT_NEAR(std::fabs(run.Forces(1, 1)[Mbj]), 1, 1e-4);
    const double twist = 4 / (8.4e6 * 3e-5);
    EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[4]), twist, 1e-5 * twist);
}

TEST(LoadsWithoutEquations, LoadOnASupportedDirectionGoesToTheSupport)
{
    // A moment on the fixed support of a pin-jointed truss, where no bar turns the joint: the support holds
    // that direction and takes the moment; the run goes on and the bars carry what the joint forces give.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("unheld_supported") + "/MODEL");
    pinJointedTriangle(m, 1);
    m.JointLoad(1, 1, 0, 0, 0, 0, 2, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(run.Forces(1, 1)[Ni], 2, 1e-4);
    // The vertical reactions share the 6 t at C, 3 t each.
    EXPECT_NEAR(std::fabs(1e20 * run.Displacement(1, 1)[3]), 3, 1e-4);
    EXPECT_NEAR(1e20 * run.Displacement(1, 1)[3], 1e20 * run.Displacement(2, 1)[3], 1e-4);
}

TEST(LoadsWithoutEquations, SupportTakesAMomentOnItsJointWhetherAMemberTurnsItOrNot)
{
    // A moment of 2 tm about Y on a fixed support goes into the support whole: on the truss above, where no
    // bar turns the joint, and at the fixed end of a cantilever, which hardly turns. The reaction printed
    // from the spring's give (1e20 times the displacement) is the same 2 tm in both.
    auto supportMoment = [](bool truss) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder(truss ? "support_moment_truss" : "support_moment_frame") + "/MODEL");
        if (truss) {
            pinJointedTriangle(m, 1);
        } else {
            m.Joint(0, 0, 0, 1);
            m.Joint(3, 0, 0);
            m.Member(1, 2, section);
        }
        m.JointLoad(1, 1, 0, 0, 0, 0, 2, 0);
        AnalysisRun run(s);
        EXPECT_TRUE(run.Run()) << run.report.lines.front();
        return 1e20 * run.Displacement(1, 1)[5];
    };
    const double onTruss = supportMoment(true);
    const double onFrame = supportMoment(false);
    EXPECT_NEAR(std::fabs(onTruss), 2, 1e-9);
    EXPECT_NEAR(onTruss, onFrame, 1e-6);
}

}  // namespace
}  // namespace kiv3d
