// A structure that cannot stand is refused whatever its loads; the directions without stiffness that carry
// nothing of the structure (a rotation no element holds, the spin of a bar about its own axis, a joint only
// bars meet, the plane of a plane frame) still leave the run to succeed.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;
const Section section{100, 20000, 5000, 3000};
const std::string Failure = "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ";

class Mechanism : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("mechanism_") + info->name());
    }
    std::string folder;
};

// A portal 6 m wide and 4 m high at a bearing of `degrees` in plan, on pinned supports (joints 1 and 2),
// its knees 3 and 4, every member hinged at both ends; 5 t down at each knee.
void pinJointedPortal(ModelBuilder& m, double degrees, bool braced)
{
    const double c = std::cos(degrees / 57.29577951308232), sn = std::sin(degrees / 57.29577951308232);
    m.Joint(0, 0, 0, 2);
    m.Joint(float(6 * c), float(6 * sn), 0, 2);
    m.Joint(0, 0, 4);
    m.Joint(float(6 * c), float(6 * sn), 4);
    m.Member(1, 3, section, 0, 1, 1, "C");
    m.Member(2, 4, section, 0, 1, 1, "C");
    m.Member(3, 4, section, 0, 1, 1, "B");
    if (braced)
        m.Member(1, 4, section, 0, 1, 1, "D");
    m.JointLoad(3, 1, 0, 0, 5);
    m.JointLoad(4, 1, 0, 0, 5);
}

TEST_F(Mechanism, PinJointedPortalUnderGravityOnlyIsRefused)
{
    // Nothing holds the knees against a sideways sway: both move along the beam together, the columns
    // turning about their pins. Vertical loads do not push the sway, yet the structure cannot stand. The
    // run names a knee and fails, along the axes and at a bearing where rounding leaves the pivot a hair
    // off 0.
    for (const double degrees : {0.0, 30.0}) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, folder + "/PORTAL" + std::to_string(int(degrees)));
        pinJointedPortal(m, degrees, false);
        AnalysisRun run(s);
        EXPECT_FALSE(run.Run()) << degrees;
        ASSERT_GE(run.report.lines.size(), 2u) << degrees;
        const std::string& first = run.report.lines.front();
        EXPECT_TRUE(first.rfind("3 joint free    ", 0) == 0 || first.rfind("4 joint free    ", 0) == 0)
            << degrees << ": " << first;
        EXPECT_FALSE(run.HasLine("1 joint free")) << degrees;
        EXPECT_FALSE(run.HasLine("2 joint free")) << degrees;
        EXPECT_EQ(run.report.lines.back(), Failure) << degrees;
        EXPECT_EQ(s.ResultsMode, 0) << degrees;
    }
}

TEST_F(Mechanism, TurkishLineNamesTheJointAndDirection)
{
    ProgramState s;
    s.LanguageFlag = 0;
    ModelBuilder m(s, folder + "/PORTAL");
    pinJointedPortal(m, 0, false);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    const std::string& first = run.report.lines.front();
    EXPECT_TRUE(first == "3 noktasi labil X" || first == "4 noktasi labil X") << first;
}

TEST_F(Mechanism, BracedPinJointedPortalStands)
{
    // A diagonal bar from support 1 to knee 4 holds the sway. Under the knee loads alone each column
    // carries its knee's 5 t (N = -5), the beam and the diagonal nothing; a column shortens by PL/(EA).
    for (const double degrees : {0.0, 30.0}) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, folder + "/BRACED" + std::to_string(int(degrees)));
        pinJointedPortal(m, degrees, true);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << degrees << ": " << run.report.lines.front();
        EXPECT_NEAR(run.Forces(1, 1)[Ni], -5, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(2, 1)[Ni], -5, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(3, 1)[Ni], 0, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(4, 1)[Ni], 0, 1e-4) << degrees;
        EXPECT_NEAR(run.Displacement(3, 1)[3], -5 * 4 / (E * 100e-4), 1e-5 * 5 * 4 / (E * 100e-4)) << degrees;
    }
}

TEST_F(Mechanism, HingedMemberSplitAtAJointStands)
{
    // A member of 6 m hinged at both ends on pinned supports, split by a joint at midspan, 2 t/m along it:
    // the joint turns freely about the member's axis (no element holds that rotation), which carries
    // nothing. Midspan deflection 5wL⁴/(384EI), end shears wL/2.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, folder + "/SPLIT");
    m.Joint(0, 0, 0, 2);
    m.Joint(6, 0, 0, 2);
    const std::int32_t middle = m.Joint(3, 0, 0);
    m.Member(1, 2, section, 0, 1, 1);
    m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    const double expected = 5 * 2 * std::pow(6.0, 4) / (384 * E * 20000e-8);
    EXPECT_NEAR(run.Displacement(middle, 1)[3], -expected, 1e-5 * expected);
    EXPECT_NEAR(run.Forces(1, 1)[Txi], 6, 1e-4);
}

TEST_F(Mechanism, RigidBarInAPinJointedTrussStands)
{
    // A triangle in the x-z plane: A (0,0,0) pinned, B (4,0,0) on a roller, C (2,0,3) with P = 6 t down.
    // Bars AC and BC are hinged; AB is a rigid member, so A and B get rotations and AB may spin about its
    // own axis with nothing holding it. Joint equilibrium: AC and BC each carry (P/2)·√13/3 in compression,
    // AB carries P/2 · 2/3 = P/3 in tension.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, folder + "/TRIANGLE");
    m.Joint(0, 0, 0, 2);
    m.Joint(4, 0, 0, 3);
    m.Joint(2, 0, 3);
    m.Member(1, 2, section);
    m.Member(1, 3, section, 0, 1, 1);
    m.Member(2, 3, section, 0, 1, 1);
    m.JointLoad(3, 1, 0, 0, 6);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_NEAR(run.Forces(1, 1)[Ni], 2, 1e-4);
    EXPECT_NEAR(run.Forces(2, 1)[Ni], -3 * std::sqrt(13.0) / 3, 1e-4);
    EXPECT_NEAR(run.Forces(3, 1)[Ni], -3 * std::sqrt(13.0) / 3, 1e-4);
}

TEST_F(Mechanism, SpaceTrussWhoseJointsAreAllHingedStands)
{
    // Four bars from pinned supports at (±2, ±2, 0) to the apex (0, 0, 3), hinged at both ends, P = 8 t
    // down at the apex. Each bar is √17 long and rises 3: N = -(P/4)·√17/3. Apex deflection: each bar
    // shortens by N·L/(EA), the apex drops by that over the bar's sine 3/√17.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, folder + "/PYRAMID");
    m.Joint(-2, -2, 0, 2);
    m.Joint(2, -2, 0, 2);
    m.Joint(2, 2, 0, 2);
    m.Joint(-2, 2, 0, 2);
    const std::int32_t apex = m.Joint(0, 0, 3);
    for (std::int32_t j = 1; j <= 4; ++j)
        m.Member(j, apex, section, 0, 1, 1);
    m.JointLoad(apex, 1, 0, 0, 8);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    const double L = std::sqrt(17.0), N = -2 * L / 3;
    for (std::int32_t e = 1; e <= 4; ++e)
        EXPECT_NEAR(run.Forces(e, 1)[Ni], N, 1e-4) << e;
    const double drop = -N * L / (E * 100e-4) / (3 / L);
    EXPECT_NEAR(run.Displacement(apex, 1)[3], -drop, 1e-5 * drop);
}

TEST_F(Mechanism, PinnedColumnCarryingABeamOnARollerSways)
{
    // A column on a pin at its base, rigid at its top, where a beam hangs on a hinge; the beam's far end
    // stands on a roller. Nothing holds the top sideways: the column turns about its pin while the beam
    // slides along on the roller (a mode of two joints). Under the beam's own vertical load alone: refused.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, folder + "/CHAIN");
    m.Joint(0, 0, 0, 2);
    m.Joint(0, 0, 3);
    m.Joint(5, 0, 3, 3);
    m.Member(1, 2, section, 0, 1, 0, "C");
    m.Member(2, 3, section, 0, 1, 0, "B");
    m.MemberLoad(2, 1, 2, 1, 2, 2, 0, 1000);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines.back(), Failure);
}

// A Gerber beam of 12 m along a horizontal line at a bearing of `degrees` in plan: a pin at 0 m (joint 1),
// rollers at 6 m (joint 2) and 12 m (joint 4), an inner hinge at 8 m (joint 3, the end of member 1, which
// joint 2 splits), 2 t/m down on both members. The hinge also turns in plan, where only the pin holds the
// beam: a mode across the beam's vertical plane.
void gerberBeam(ModelBuilder& m, double degrees)
{
    const double c = std::cos(degrees / 57.29577951308232), sn = std::sin(degrees / 57.29577951308232);
    m.Joint(0, 0, 0, 2);
    m.Joint(float(6 * c), float(6 * sn), 0, 3);
    m.Joint(float(8 * c), float(8 * sn), 0);
    m.Joint(float(12 * c), float(12 * sn), 0, 3);
    m.Member(1, 3, section, 0, 0, 1, "G");
    m.Member(3, 4, section, 0, 0, 0, "G");
    m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
    m.MemberLoad(2, 1, 2, 1, 2, 2, 0, 1000);
}

TEST_F(Mechanism, GerberBeamAlongOneLineStands)
{
    // By statics: the hung span 8-12 m puts 2·4/2 = 4 t on the hinge and 4 t on the far roller. The span
    // 0-8 m carries 16 t and the hinge's 4 t at 8 m: the roller at 6 m takes (16·4 + 4·8)/6 = 16 t, the pin
    // 16 + 4 - 16 = 4 t. Over the roller at 6 m the overhang of 2 m hogs by 2·2²/2 + 4·2 = 12 tm. Along X
    // and along a line at 30° in plan.
    for (const double degrees : {0.0, 30.0}) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, folder + "/GERBER" + std::to_string(int(degrees)));
        gerberBeam(m, degrees);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << degrees << ": " << run.report.lines.front();
        const std::int32_t first = run.ElementOf(1, 1), overhang = run.ElementOf(1, 2), hung = run.ElementOf(2, 3);
        ASSERT_TRUE(first > 0 && overhang > 0 && hung > 0) << degrees;
        EXPECT_NEAR(run.Forces(first, 1)[Txi], 4, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(first, 1)[Txj] + run.Forces(overhang, 1)[Txi], 16, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(hung, 1)[Txj], 4, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(hung, 1)[Txi], 4, 1e-4) << degrees;
        // Hogging shows as +M at an element's end I and -M at its end J.
        EXPECT_NEAR(run.Forces(first, 1)[Mxj], -12, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(overhang, 1)[Mxi], 12, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(overhang, 1)[Mxj], 0, 1e-4) << degrees;
        EXPECT_NEAR(run.Forces(hung, 1)[Mxi], 0, 1e-4) << degrees;
    }
}

TEST_F(Mechanism, GerberBeamLoadedAcrossItsLineIsRefused)
{
    // The same beam with 1 t across its line in plan, at the hinge (a joint load) or along the hung span (a
    // point load of the member in its direction X, horizontal at angle 0): nothing but the pin holds the
    // beam in plan, and the hinge lets it fold there.
    struct Case {
        const char* what;
        bool jointLoad;
    };
    for (const Case& c : {Case{"joint load", true}, Case{"member load", false}})
        for (const double degrees : {0.0, 30.0}) {
            ProgramState s;
            s.LanguageFlag = 1;
            ModelBuilder m(s, folder + "/ACROSS" + std::to_string(int(degrees)) + (c.jointLoad ? "J" : "M"));
            gerberBeam(m, degrees);
            const double a = degrees / 57.29577951308232;
            if (c.jointLoad)
                m.JointLoad(3, 1, float(-std::sin(a)), float(std::cos(a)), 0);
            else
                m.MemberLoad(2, 1, 1, 1, 1, 0, 2, 0);
            AnalysisRun run(s);
            EXPECT_FALSE(run.Run()) << c.what << " " << degrees;
            EXPECT_TRUE(run.HasLine("joint free")) << c.what << " " << degrees;
            EXPECT_EQ(run.report.lines.back(), Failure) << c.what << " " << degrees;
        }
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

TEST(MechanismWithinTyping, IsRefusedSayingSo)
{
    // Pinned bars from two pins A (0, 0, 0) and B (6, 0, 0) meet at C, typed `offset` off their line, and
    // a bar hangs a joint D 3 m above C, 1 t down at D. With C on the line, C and D drop together and no
    // bar holds them: a mechanism. Typed 0.4 mm off (within the millimetre), the shallow V holds them only
    // through that slip: the run lays the joints on their plane, finds the mechanism and says the structure
    // is within typing precision of one, in either language. Typed exactly on the line, it is a mechanism
    // as typed, named without that line.
    const std::string folder = FreshFolder("mechanism_within_typing");
    struct Case {
        double offset;
        int language;
        bool withinTyping;
    };
    for (const Case c : {Case{0.0004, 1, true}, Case{0.0004, 0, true}, Case{0, 1, false}}) {
        ProgramState s;
        s.LanguageFlag = static_cast<std::int16_t>(c.language);
        ModelBuilder m(s, folder + "/V" + std::to_string(int(c.offset * 1e4)) + std::to_string(c.language));
        m.Joint(0, 0, 0, 2);
        m.Joint(6, 0, 0, 2);
        m.Joint(3, float(c.offset), 0);
        m.Joint(3, float(c.offset), 3);
        m.Member(1, 3, section, 0, 1, 1, "V");
        m.Member(3, 2, section, 0, 1, 1, "V");
        m.Member(3, 4, section, 0, 1, 1, "H");
        m.JointLoad(4, 1, 0, 0, 1);
        AnalysisRun run(s);
        const std::string what = "offset " + std::to_string(c.offset) + ", language " + std::to_string(c.language);
        EXPECT_FALSE(run.Run()) << what;
        EXPECT_TRUE(run.HasLine(c.language == 1 ? " joint free" : " noktasi labil")) << what;
        EXPECT_EQ(run.HasLine(c.language == 1 ? " The structure is within typing precision of a mechanism"
                                              : " Sistem, koordinat yazim hassasiyeti icinde bir mekanizma"),
                  c.withinTyping)
            << what;
        EXPECT_EQ(s.ResultsMode, 0) << what;
    }
}

}  // namespace
}  // namespace kiv3d
