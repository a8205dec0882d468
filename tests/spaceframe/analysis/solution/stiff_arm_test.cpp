// A member typed far stiffer than those beside it (a rigid arm with a huge section): double precision solves
// it with its neighbours only up to a point. Up to there the run gives statics; beyond it the run is refused
// naming the two members whose stiffnesses differ too much to be solved together, never as a joint that
// moves freely and never with an answer off statics. A pivot the solution loses where no such spread meets
// is an internal error of the analysis, named by joint and direction. Units: m, t; sections in cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/solution/solution_fault_lines.h"
#include "tests/spaceframe/analysis/helpers/portal_with_arms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using testing::ForceImbalance;
using testing::JointLoadResultant;
using testing::MomentImbalance;
using testing::SupportReactions;

std::string folderOf(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return FreshFolder(std::string("stiff_arm_") + info->name()) + "/" + name;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// Whether the reactions of every loading are the loads' opposite, force and moment about the foot, to
// `tolerance` of 1 t and 1 tm.
::testing::AssertionResult GivesStatics(AnalysisRun& run, int loadings, double tolerance)
{
    for (int c = 1; c <= loadings; ++c) {
        const Resultant reactions = SupportReactions(run, c), loads = JointLoadResultant(run.s, c);
        const double force = ForceImbalance(reactions, loads), moment = MomentImbalance(reactions, loads);
        if (!(force <= tolerance && moment <= tolerance))
            return ::testing::AssertionFailure() << "loading " << c << ": the reactions miss the loads by " << force
                                                 << " t and " << moment << " tm";
    }
    return ::testing::AssertionSuccess();
}

TEST(StiffArm, ACantileverArmOfAnyStiffnessGivesStaticsOrIsRefusedNamingTheSpread)
{
    // A column of 3 m (COL, 100 cm², 10000 cm⁴) fixed at its foot, an arm of 1 m along X from its top (ARM,
    // A = I = J = x), 1 t at the arm's tip: down in loading 1 (at the foot 1 t up and 1 tm, no shear), along X
    // in loading 2 (1 t of shear and 3 tm), along Y in loading 3 (1 t of shear, 3 tm and a torque of 1 tm).
    // The arm's stiffness is some 3x / 1e4 times the column's: at x = 1e10 rounding left 3e-6 t of shear
    // where statics has none, and at 1e12 7e-4 t, which the joints' balance refused; refined with its digits
    // beyond double precision, the solution gives statics at both. From some 1e13 on the solution loses the
    // pivot of the arm's tip: refused, naming both members and how far apart they are.
    struct Case {
        double x;
        bool runs;
        const char* line;  // the start of the refusal's line naming the spread
    };
    const Case cases[] = {
        {1e8, true, nullptr},
        {1e10, true, nullptr},
        {1e12, true, nullptr},
        {1e16, false, " Joint 3 lost its stiffness along X in the solution: members ARM2 and COL1 differ 3e+14 times"},
        {1e20, false, " Joint 3 lost its stiffness along X in the solution: members ARM2 and COL1 differ 3e+18 times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EnglishModel model(folderOf("ARM" + std::to_string(static_cast<int>(std::log10(c.x)))));
        auto& [s, m] = model;
        const auto foot = m.Joint(0, 0, 0, 1), top = m.Joint(0, 0, 3), tip = m.Joint(1, 0, 3);
        m.Member(foot, top, Section{}, 0, 0, 0, "COL");
        const float x = static_cast<float>(c.x);
        m.Member(top, tip, Section{x, x, x, x}, 0, 0, 0, "ARM");
        m.JointLoad(tip, 1, 0, 0, 1);
        m.JointLoad(tip, 2, 1, 0, 0);
        m.JointLoad(tip, 3, 0, 1, 0);
        AnalysisRun run(s);
        const bool ran = run.Run();
        EXPECT_FALSE(anyLineHas(run.report.lines, "free")) << run.report.lines.front();
        EXPECT_FALSE(anyLineHas(run.report.lines, "mechanism")) << run.report.lines.front();
        ASSERT_EQ(ran, c.runs) << run.report.lines.front();
        if (ran) {
            EXPECT_TRUE(GivesStatics(run, 3, 1e-4));
            // The column's end forces at its foot, as the member results print them: moment and shear in
            // the column's own axes, whichever way they lie.
            struct Foot {
                double moment, shear, axial, torque;
            };
            const Foot hand[] = {{1, 0, 1, 0}, {3, 1, 0, 0}, {3, 1, 0, 1}};
            const std::int32_t column = run.ElementOf(1, foot);
            for (int loading = 1; loading <= 3; ++loading) {
                const MemberForceRecord f = run.Forces(column, loading);
                const Foot& h = hand[loading - 1];
                EXPECT_NEAR(std::hypot(f[Mxi], f[Myi]), h.moment, 1e-4) << "loading " << loading;
                EXPECT_NEAR(std::hypot(f[Txi], f[Tyi]), h.shear, 1e-4) << "loading " << loading;
                EXPECT_NEAR(std::fabs(f[Ni]), h.axial, 1e-4) << "loading " << loading;
                EXPECT_NEAR(std::fabs(f[Mbi]), h.torque, 1e-4) << "loading " << loading;
            }
            continue;
        }
        ASSERT_FALSE(run.report.lines.empty());
        const std::string& line = run.report.lines.front();
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        EXPECT_NE(line.find("members ARM2 and COL1 differ "), std::string::npos) << line;
        EXPECT_NE(line.find(" times in stiffness, too much to be solved together; give ARM2 a section no stiffer than it "
                            "needs to act as rigid"),
                  std::string::npos)
            << line;
    }
}

TEST(StiffArm, TheRefusalIsInTurkishAsWell)
{
    ProgramState s;
    ModelBuilder m(s, folderOf("ARM"));
    const auto top = m.Joint(0, 0, 3);
    m.Member(m.Joint(0, 0, 0, 1), top, Section{}, 0, 0, 0, "COL");
    m.Member(top, m.Joint(1, 0, 3), Section{1e16f, 1e16f, 1e16f, 1e16f}, 0, 0, 0, "ARM");
    m.JointLoad(3, 1, 0, 0, 1);
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines.front(),
              " 3 noktasi cozumde X yonundeki rijitligini yitirdi: ARM2 ve COL1 elemanlarinin rijitlikleri 3e+14 kat farkli, "
              "birlikte cozulemeyecek kadar; ARM2 elemanina rijit davranmasi icin gerekenden rijit olmayan bir kesit verin");
}

TEST(StiffArm, FramesWithMembersUpToAHundredMillionTimesStifferThanOthersGiveStatics)
{
    // A portal of two columns 4 m high and a beam of 6 m, fixed at its feet; the beam c times as stiff as the
    // columns in every section value, or the columns c times as stiff as the beam. Loading 1: 1 t along X
    // at the left knee; loading 2: 2 t down at each knee and 1 t/m on the beam. Every run gives statics.
    // Where the beam is a million times stiffer or more, the columns bend as under a rigid beam (each takes
    // about half the horizontal load, with some 1 tm at its foot), and a hundred million times gives what a
    // million gives: the beam's remaining give is a millionth of the columns', below what the end forces
    // show.
    std::vector<double> footMoments[2];  // c = 1e6, 1e8: left and right foot in loading 1
    for (const double c : {1e4, 1e6, 1e8})
        for (const bool stiffBeam : {true, false}) {
            SCOPED_TRACE(std::to_string(c) + (stiffBeam ? ", stiff beam" : ", stiff columns"));
            EnglishModel model(folderOf(std::string(stiffBeam ? "B" : "C") + std::to_string(static_cast<int>(std::log10(c)))));
            auto& [s, m] = model;
            const Section ordinary = testing::Ipe300;
            const float k = static_cast<float>(c);
            const Section stiff{ordinary.Area * k, ordinary.Ix * k, ordinary.Iy * k, ordinary.Ib * k};
            const auto leftFoot = m.Joint(0, 0, 0, 1), rightFoot = m.Joint(6, 0, 0, 1);
            const auto leftKnee = m.Joint(0, 0, 4), rightKnee = m.Joint(6, 0, 4);
            m.Member(leftFoot, leftKnee, stiffBeam ? ordinary : stiff);
            m.Member(rightFoot, rightKnee, stiffBeam ? ordinary : stiff);
            const auto beam = m.Member(leftKnee, rightKnee, stiffBeam ? stiff : ordinary);
            m.JointLoad(leftKnee, 1, 1, 0, 0);
            m.JointLoad(leftKnee, 2, 0, 0, 2);
            m.JointLoad(rightKnee, 2, 0, 0, 2);
            m.MemberLoad(beam, 2, 2, 1, 1, 1, 0, 1000);
            AnalysisRun run(s);
            ASSERT_TRUE(run.Run()) << run.report.lines.front();
            // Loading 2's member load is no joint load: its 6 t come down at the feet with the knees' 4 t.
            EXPECT_TRUE(GivesStatics(run, 1, 1e-6));
            const Resultant gravity = SupportReactions(run, 2);
            EXPECT_NEAR(gravity.Force[2], 10, 1e-6);
            EXPECT_NEAR(gravity.Force[0], 0, 1e-6);
            if (!stiffBeam || c < 1e6)
                continue;
            for (const std::int32_t foot : {leftFoot, rightFoot}) {
                const MemberForceRecord f = run.Forces(run.ElementOf(foot, foot), 1);
                EXPECT_NEAR(std::hypot(f[Txi], f[Tyi]), 0.5, 0.01) << "foot " << foot;
                footMoments[c > 1e7].push_back(std::hypot(f[Mxi], f[Myi]));
            }
        }
    ASSERT_EQ(footMoments[0].size(), 2u);
    ASSERT_EQ(footMoments[1].size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(footMoments[0][k], 1, 0.01);
        EXPECT_NEAR(footMoments[1][k], footMoments[0][k], 1e-5);
    }
}

TEST(StiffArm, APivotLostWhereNoSpreadMeetsIsAnInternalErrorNamingTheJoint)
{
    // The factorisation marks the pivots it loses; the run says what each means. Two equal members from a
    // fixed foot: a pivot lost at the tip's Z is no spread, so it is an internal error of the analysis
    // naming the joint and direction. With the second member made 1e12 times stiffer in the kept stiffness,
    // the same pivot names the two members instead, once for the pivots of its body.
    EnglishModel model(folderOf("LOST"));
    auto& [s, m] = model;
    m.Member(m.Joint(0, 0, 0, 1), m.Joint(0, 0, 3), Section{}, 0, 0, 0, "COL");
    m.Member(2, m.Joint(1, 0, 3), Section{}, 0, 0, 0, "BEAM");
    std::int32_t equation = 0;
    for (std::int32_t j = 2; j <= 3; ++j)
        for (int d = 1; d <= 6; ++d)
            s.JointTable[static_cast<std::size_t>(j)].Equation[static_cast<std::size_t>(d)] = ++equation;
    s.AnalysisElementCount = 2;
    s.AnalysisElementTable.assign(3, AnalysisElementRecord{});
    s.AnalysisElementTable[1].Member = 1, s.AnalysisElementTable[1].JointI = 1, s.AnalysisElementTable[1].JointJ = 2;
    s.AnalysisElementTable[2].Member = 2, s.AnalysisElementTable[2].JointI = 2, s.AnalysisElementTable[2].JointJ = 3;
    AnalysisState a;
    a.EquationCount = equation;
    a.LostPivot.assign(static_cast<std::size_t>(equation) + 1, 0);
    a.LostPivot[static_cast<std::size_t>(s.JointTable[3].Equation[3])] = 1;
    a.ElementStiffness.assign(2 * ElementStiffnessTerms, 0.0);
    for (int e = 0; e < 2; ++e)
        for (int i = 1; i <= 12; ++i)
            a.ElementStiffness[static_cast<std::size_t>(e * ElementStiffnessTerms + ElementStiffnessIndex(i, i))] = 7e4;
    EXPECT_EQ(LostPivotLines(s, a), std::vector<std::string>{" Internal error of the analysis: joint 3 lost its stiffness "
                                                             "along Z in the solution, where no free motion was found"});

    for (int i = 1; i <= 12; ++i)
        a.ElementStiffness[static_cast<std::size_t>(ElementStiffnessTerms + ElementStiffnessIndex(i, i))] = 7e16;
    a.LostPivot[static_cast<std::size_t>(s.JointTable[3].Equation[1])] = 1;
    EXPECT_EQ(LostPivotLines(s, a),
              std::vector<std::string>{" Joint 3 lost its stiffness along X in the solution: members BEAM2 and COL1 differ 1e+12 "
                                       "times in stiffness, too much to be solved together; give BEAM2 a section no stiffer "
                                       "than it needs to act as rigid"});
    // No pivot lost: nothing to say.
    a.LostPivot.assign(a.LostPivot.size(), 0);
    EXPECT_TRUE(LostPivotLines(s, a).empty());
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

// Where a rigid arm stands in a steel portal (HEB 300 columns 4 m high at X = 0 and 6 m, an IPE 300 beam
// between them): at both knees along the beam's line (the beam from the arms' ends), or under both columns
// from a support (the columns from the arms' tops), the supports pinned or fixed.
enum class ArmAt { Knees, PinnedFeet, FixedFeet };

struct ArmCase {
    const char* name;
    ArmAt at;
    double length;          // m
    double area, inertia;   // cm², cm⁴ (the torsion constant as the inertia)
    bool runs;
};

// What the README tells a user about rigid arms, run as it says. At the knees an arm of 2 cm on runs with A =
// 1e6 cm² and I = 1e10 cm⁴; shorter, that stiff beside the beam it is refused naming the two members, and I =
// 1e8 cm⁴ runs from 5 mm on, 1e6 cm⁴ at 1 mm (each still some 1e11 times as stiff as the beam, its give some
// 1e-12 of the columns'). Under pinned
// feet the arm's top turns about the pin with the arm: A = I up to 1e10 runs at any length, 1e12 from 5 cm on,
// beyond that it is refused naming the arm and the column. Under fixed feet every arm runs, however short and
// stiff: the support takes what it brings.
const ArmCase kArmCases[] = {
    {"KneesFiveCentimetresRigid", ArmAt::Knees, 0.05, 1e6, 1e10, true},
    {"KneesTwoCentimetresRigid", ArmAt::Knees, 0.02, 1e6, 1e10, true},
    {"KneesOneCentimetreRigid", ArmAt::Knees, 0.01, 1e6, 1e10, false},
    {"KneesOneCentimetreI1e8", ArmAt::Knees, 0.01, 1e6, 1e8, true},
    {"KneesOneCentimetreA1e4I1e8", ArmAt::Knees, 0.01, 1e4, 1e8, true},
    {"KneesFiveMillimetresRigid", ArmAt::Knees, 0.005, 1e6, 1e10, false},
    {"KneesFiveMillimetresI1e8", ArmAt::Knees, 0.005, 1e6, 1e8, true},
    {"KneesFiveMillimetresA1e4I1e8", ArmAt::Knees, 0.005, 1e4, 1e8, true},
    {"KneesOneMillimetreI1e8", ArmAt::Knees, 0.001, 1e6, 1e8, false},
    {"KneesOneMillimetreA1e4I1e8", ArmAt::Knees, 0.001, 1e4, 1e8, false},
    {"KneesOneMillimetreI1e6", ArmAt::Knees, 0.001, 1e6, 1e6, true},
    {"PinnedFeetOneCentimetreA1e10", ArmAt::PinnedFeet, 0.01, 1e10, 1e10, true},
    {"PinnedFeetOneMetreA1e10", ArmAt::PinnedFeet, 1, 1e10, 1e10, true},
    {"PinnedFeetOneCentimetreA1e12", ArmAt::PinnedFeet, 0.01, 1e12, 1e12, false},
    {"PinnedFeetFiveCentimetresA1e12", ArmAt::PinnedFeet, 0.05, 1e12, 1e12, true},
    {"PinnedFeetOneMetreA1e14", ArmAt::PinnedFeet, 1, 1e14, 1e14, false},
    {"PinnedFeetOneCentimetreA1e16", ArmAt::PinnedFeet, 0.01, 1e16, 1e16, false},
    {"PinnedFeetTwentyCentimetresA1e16", ArmAt::PinnedFeet, 0.2, 1e16, 1e16, false},
    {"PinnedFeetOneMetreA1e16", ArmAt::PinnedFeet, 1, 1e16, 1e16, false},
    {"FixedFeetOneMillimetreA1e16", ArmAt::FixedFeet, 0.001, 1e16, 1e16, true},
    {"FixedFeetOneCentimetreRigid", ArmAt::FixedFeet, 0.01, 1e6, 1e10, true},
    {"FixedFeetOneMetreA1e16", ArmAt::FixedFeet, 1, 1e16, 1e16, true},
};

class RigidArmsAsTheReadmeSays : public ::testing::TestWithParam<ArmCase> {};

TEST_P(RigidArmsAsTheReadmeSays, RunOrAreRefusedNamingTheArm)
{
    // Loading 1: 2 t/m down on the beam and 1 t along X at the left knee; loading 2: 5 t down at each knee.
    // Where the portal runs, its supports carry the beam's 2 · (6 - 2l) t and 1 t back along X in loading 1, and
    // 10 t in loading 2.
    const ArmCase& c = GetParam();
    const Section heb300{149.1f, 25170, 8563, 185};
    EnglishModel model(FreshFolder("rigid_arms_readme") + "/M");
    auto& [s, m] = model;
    const Section arm{float(c.area), float(c.inertia), float(c.inertia), float(c.inertia)};
    const double foot = c.at == ArmAt::Knees ? 0 : c.length, knee = c.at == ArmAt::Knees ? c.length : 0;
    const testing::PortalWithArms p = testing::BuildPortalWithArms(m, c.at == ArmAt::PinnedFeet ? 2 : 1, foot, knee, knee, arm,
                                                                   heb300, testing::Ipe300);
    m.MemberLoad(p.beam, 1, 2, 1, 2, 2, 0, 1000);
    m.JointLoad(p.leftKnee, 1, 1, 0, 0);
    m.JointLoad(p.leftKnee, 2, 0, 0, 5);
    m.JointLoad(p.rightKnee, 2, 0, 0, 5);
    AnalysisRun run(s);
    const bool ran = run.Run();
    EXPECT_FALSE(anyLineHas(run.report.lines, "free")) << run.report.lines.front();
    EXPECT_FALSE(anyLineHas(run.report.lines, "mechanism")) << run.report.lines.front();
    ASSERT_EQ(ran, c.runs) << run.report.lines.front();
    if (!ran) {
        const std::string& line = run.report.lines.front();
        EXPECT_NE(line.find("members ARM"), std::string::npos) << line;
        EXPECT_NE(line.find("times in stiffness, too much to be solved together; give ARM"), std::string::npos) << line;
        return;
    }
    const double beamLength = 6 - 2 * knee;
    const Resultant gravity = SupportReactions(run, 1), knees = SupportReactions(run, 2);
    EXPECT_NEAR(gravity.Force[2], 2 * beamLength, 1e-6);
    EXPECT_NEAR(gravity.Force[0], -1, 1e-6);
    EXPECT_NEAR(knees.Force[2], 10, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, RigidArmsAsTheReadmeSays, ::testing::ValuesIn(kArmCases),
                         [](const ::testing::TestParamInfo<ArmCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiv3d
