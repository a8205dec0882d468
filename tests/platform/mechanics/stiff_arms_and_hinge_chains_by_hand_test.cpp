// Stiff arms at supports and chains of hinges, checked by hand in both programs: an arm at a support carries
// the statics of its frame however stiff it is typed (a support holds its directions out of the equations);
// a chain of hinges that is a real mechanism is refused when a load drives it, and one that is not carries
// statics.

#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::Held;
using test_support::PlaneMember;
using test_support::PlaneStructure;

// A beam of 6 m (IPE 300-like, 53.8 cm², 8356 cm⁴) standing on two vertical arms of length a (A = 1e6 cm²,
// I = `arm` cm⁴), each fixed at its foot; 1 t down at mid-span. By symmetry each foot carries 0.5 t up,
// whatever the stiffnesses. The arms' terms on their feet: EA/a along Z, 12EI/a³ along X and Y; with steel
// (E = 2.1e7 t/m²) 12 · 2.1e7 · 100 m⁴ / 0.05³ = 2.0e14 t/m for I = 1e10 on 0.05 m, 2.0e13 for I = 1e9.
PlaneStructure BeamOnArms(double a, double arm, const std::string& armName = "ARM")
{
    PlaneStructure frame;
    frame.joints = {{0, 0, Held::Fixed}, {0, a, Held::Nothing}, {3, a, Held::Nothing}, {6, a, Held::Nothing}, {6, 0, Held::Fixed}};
    frame.members = {{0, 1, false, false, 1e6, arm, armName},
                     {1, 2, false, false, 53.8, 8356, "BEAM"},
                     {2, 3, false, false, 53.8, 8356, "BEAM"},
                     {4, 3, false, false, 1e6, arm, armName}};
    frame.loaded = 2;
    frame.load = 1;
    return frame;
}

// Kiv3D's vertical reaction at a joint, as the report reads it from ".DEP" (upward on the structure).
double ReactionUp(kiv3d::AnalysisRun& run, std::int32_t joint)
{
    return -kiv3d::HeldReactionScale * double(run.Displacement(joint, 1)[3]);
}

// Runs the frame on arms of I = `arm` cm⁴, a m long, and checks 0.5 t up at each foot.
void ExpectStaticsOnArms(double arm, double a, const kiv3d::Placement& at = {})
{
    SCOPED_TRACE(::testing::Message() << "arm I = " << arm << " cm4, " << a << " m, at bearing " << at.bearing);
    kiv3d::EnglishModel model(kiv3d::FreshFolder("stiff_arm_statics") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const std::vector<std::int32_t> joints = kiv3d::testing::BuildInSpace(model.m, BeamOnArms(a, arm), at);
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
    EXPECT_NEAR(ReactionUp(run, joints[0]), 0.5, 1e-4);
    EXPECT_NEAR(ReactionUp(run, joints[4]), 0.5, 1e-4);
}

// The arms users type as rigid: A = 1e6 cm², I = 1e8 to 1e10 cm⁴, 0.05 to 0.5 m long: each runs with 0.5 t at
// each foot.
TEST(StiffArmsByHand, RigidArmsAsUsersTypeThemRunWithStatics)
{
    for (const double arm : {1e8, 1e9, 1e10})
        for (const double a : {0.05, 0.1, 0.5})
            if (!(arm == 1e10 && a == 0.05)) ExpectStaticsOnArms(arm, a);
}

// The same frame at a skew bearing 5 km out: an arm's terms along X and Y at its foot are shares of its
// 12EI/l³ (cos² and sin² of the bearing), no larger than along the axis, so it runs as it does there.
TEST(StiffArmsByHand, RigidArmsAtASkewBearingFarOutRunWithStatics)
{
    kiv3d::Placement far;
    far.origin = {3000, 4000, 0};
    for (const double bearing : {0.05, 37.0, 89.95}) {
        far.bearing = bearing;
        ExpectStaticsOnArms(1e10, 0.1, far);
        ExpectStaticsOnArms(1e8, 0.05, far);
    }
}

// The stiffest of them, I = 1e10 cm⁴ on 0.05 m: 12 · 2.1e7 · 100 / 0.05³ = 2.0e14 t/m on each foot (2e-6 of the
// springs of 1e20 that once held the supports, which left the reactions off by some 1e-6 t): it runs with
// statics.
TEST(StiffArmsByHand, ARigidArmOfFiveCentimetresRunsWithStatics) { ExpectStaticsOnArms(1e10, 0.05); }

// The same frame with A = I = 1e14 cm⁴ arms 0.15 m long: 12 · 2.1e7 · 1e6 / 0.15³ = 7.5e16 t/m on each foot,
// 7.5e-4 of the springs of 1e20 that once held the supports (refused then, naming the arm): the arms stand on
// the supports, and the feet carry statics.
TEST(StiffArmsByHand, AnArmOfAnyStiffnessAtASupportCarriesStatics)
{
    PlaneStructure frame = BeamOnArms(0.15, 1e14);
    frame.members[0].area = 1e14;
    frame.members[3].area = 1e14;
    kiv3d::EnglishModel model(kiv3d::FreshFolder("stiff_arm_named") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const std::vector<std::int32_t> joints = kiv3d::testing::BuildInSpace(model.m, frame, kiv3d::Placement{});
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
    EXPECT_NEAR(ReactionUp(run, joints[0]), 0.5, 1e-9);
    EXPECT_NEAR(ReactionUp(run, joints[4]), 0.5, 1e-9);
}

// Two vertical arms 0.03 m long (A = 1e6 cm²) from one fixed support, one up (A1, I = 1e10 cm⁴) and one down
// (A2, I = 5e9 cm⁴), 1 t down at each tip. Along X and Y their terms, 12EI/l³ = 12 · 2.1e7 · 100 / 0.03³ =
// 9.3e14 and 4.7e14 t/m, added up to 1.4e15 on the support (refused when springs of 1e20 held it, naming A1):
// the support carries the 2 t, and nothing about any axis.
TEST(StiffArmsByHand, TwoArmsAtOneSupportCarryStatics)
{
    kiv3d::EnglishModel model(kiv3d::FreshFolder("two_arms_one_support") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const std::int32_t foot = model.m.Joint(0, 0, 0, 1), up = model.m.Joint(0, 0, 0.03f), down = model.m.Joint(0, 0, -0.03f);
    model.m.Member(foot, up, kiv3d::Section{1e6f, 1e10f, 1e10f, 1e6f}, 0, 0, 0, "A1");
    model.m.Member(foot, down, kiv3d::Section{1e6f, 5e9f, 5e9f, 1e6f}, 0, 0, 0, "A2");
    model.m.JointLoad(up, 1, 0, 0, 1);
    model.m.JointLoad(down, 1, 0, 0, 1);
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
    const kiv3d::JointDisplacementRecord held = run.Displacement(foot, 1);
    EXPECT_NEAR(ReactionUp(run, foot), 2, 1e-9);
    for (const int d : {1, 2, 4, 5, 6}) EXPECT_NEAR(kiv3d::HeldReactionScale * held[d], 0, 1e-9) << d;
}

// A horizontal arm of 0.15 m along X (A = I = 1e14 cm², cm⁴) on a roller, which holds Z alone, at the end of a
// 6 m beam (IPE 300) on a pin, 1 t down at the beam's middle. Along Z the arm's 12EI/l³ = 7.5e16 t/m stood on
// the roller (refused when springs held it); along X its EA/l = 1.4e18 t/m joins the beam's end to the roller,
// which nothing holds along X. By statics the pin takes 6.15 - 3 = 3.15 / 6.15 of the tonne and the roller the
// rest; or, where double precision cannot give the arm's end forces beside the beam's, the run is refused
// naming the two.
TEST(StiffArmsByHand, AnArmAtARollerCarriesStaticsOrIsRefusedNamingTheSpread)
{
    kiv3d::EnglishModel model(kiv3d::FreshFolder("arm_at_roller") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const std::int32_t pin = model.m.Joint(0, 0, 0, 2), middle = model.m.Joint(3, 0, 0), end = model.m.Joint(6, 0, 0),
                       roller = model.m.Joint(6.15f, 0, 0, 3);
    model.m.Member(pin, middle, kiv3d::testing::Ipe300, 0, 0, 0, "BEAM");
    model.m.Member(middle, end, kiv3d::testing::Ipe300, 0, 0, 0, "BEAM");
    model.m.Member(end, roller, kiv3d::Section{1e14f, 1e14f, 1e14f, 1e14f}, 0, 0, 0, "ARM");
    model.m.JointLoad(middle, 1, 0, 0, 1);
    if (run.Run()) {
        const double span = double(6.15f);
        EXPECT_NEAR(ReactionUp(run, pin), (span - 3) / span, 1e-6);
        EXPECT_NEAR(ReactionUp(run, roller), 3 / span, 1e-6);
        return;
    }
    ASSERT_FALSE(run.report.lines.empty());
    EXPECT_NE(run.report.lines.front().find("members ARM3 and BEAM"), std::string::npos) << run.report.lines.front();
}

// What each program made of a structure: ran, or its first line.
struct Verdict {
    bool ran = false;
    std::string message;
};

// A Kiv3D run of a structure, kept for its results.
struct SpaceRun {
    std::unique_ptr<kiv3d::EnglishModel> model;
    std::unique_ptr<kiv3d::AnalysisRun> run;
    std::vector<std::int32_t> joints;
    Verdict verdict;
};

SpaceRun RunInKiv3D(const PlaneStructure& structure)
{
    static int n = 0;
    SpaceRun r;
    r.model = std::make_unique<kiv3d::EnglishModel>(kiv3d::FreshFolder("hinge_chain_" + std::to_string(++n)) + "/M");
    r.run = std::make_unique<kiv3d::AnalysisRun>(r.model->s);
    r.joints = kiv3d::testing::BuildInSpace(r.model->m, structure, kiv3d::Placement{});
    r.verdict.ran = r.run->Run();
    if (!r.verdict.ran && !r.run->report.lines.empty()) r.verdict.message = r.run->report.lines.front();
    return r;
}

Verdict InKiv3D(const PlaneStructure& structure) { return RunInKiv3D(structure).verdict; }

Verdict InKiv1(const PlaneStructure& structure)
{
    kiv1::testing_support::PlaneFrameBuilder b;
    kiv1::testing_support::BuildInPlane(b, structure, 0, 0);
    const kiv1::PlaneOutcome outcome = b.run();
    return {outcome.ok, outcome.message};
}

// A beam of three 3 m members on pins at both ends, hinged at 3 m and 6 m, 1 t down at the hinge at 3 m:
// four pins in a line, the two hinges free to move across it (two first-order motions), the load driving
// them. A mechanism: both programs refuse it.
TEST(HingeChainsByHand, ABeamOnTwoPinsWithTwoHingesLoadedAtAHingeIsRefused)
{
    PlaneStructure beam;
    beam.joints = {{0, 0, Held::Pin}, {3, 0, Held::Nothing}, {6, 0, Held::Nothing}, {9, 0, Held::Pin}};
    beam.members = {{0, 1, false, true, 53.8, 8356, "B"}, {1, 2, true, true, 53.8, 8356, "B"}, {2, 3, true, false, 53.8, 8356, "B"}};
    beam.loaded = 1;
    beam.load = 1;
    const Verdict space = InKiv3D(beam), plane = InKiv1(beam);
    EXPECT_FALSE(space.ran) << "Kiv3D";
    EXPECT_FALSE(plane.ran) << "Kiv1";
}

// A beam of four 2 m members fixed at both ends, hinged at 2, 4 and 6 m: the end members stand as
// cantilevers, the two between them a flat three-hinged arch whose crown (4 m) moves across alone. 1 t down
// at the crown drives it: refused in both programs. 1 t down at the hinge at 2 m is carried by the left
// cantilever: its fixed foot takes 1 t up, the right one nothing.
TEST(HingeChainsByHand, AFixedBeamWithThreeHingesInARow)
{
    PlaneStructure beam;
    beam.joints = {{0, 0, Held::Fixed}, {2, 0, Held::Nothing}, {4, 0, Held::Nothing}, {6, 0, Held::Nothing}, {8, 0, Held::Fixed}};
    beam.members = {{0, 1, false, true, 53.8, 8356, "B"}, {1, 2, true, true, 53.8, 8356, "B"},
                    {2, 3, true, true, 53.8, 8356, "B"}, {3, 4, true, false, 53.8, 8356, "B"}};
    beam.loaded = 2;
    beam.load = 1;
    EXPECT_FALSE(InKiv3D(beam).ran) << "Kiv3D, load at the crown";
    EXPECT_FALSE(InKiv1(beam).ran) << "Kiv1, load at the crown";

    beam.loaded = 1;
    SpaceRun space = RunInKiv3D(beam);
    EXPECT_TRUE(space.verdict.ran) << "Kiv3D, load at the first hinge: " << space.verdict.message;
    if (space.verdict.ran) {
        EXPECT_NEAR(ReactionUp(*space.run, space.joints[0]), 1, 1e-4);
        EXPECT_NEAR(ReactionUp(*space.run, space.joints[4]), 0, 1e-4);
    }
    const Verdict plane = InKiv1(beam);
    EXPECT_TRUE(plane.ran) << "Kiv1, load at the first hinge: " << plane.message;
}

// A Gerber beam: supports at 0 (pin), 6, 12 and 18 m (rollers), hinges at 7.5 and 10.5 m in the middle span,
// 1 t down at the hinge at 7.5 m. The hung piece between the hinges carries nothing; the left beam, on 0 and 6
// with 1.5 m over, carries the load at its tip: −P·1.5/6 = −0.25 t at 0, 1.25 t at 6, nothing at 12 and 18.
TEST(HingeChainsByHand, AGerberBeamLoadedAtAHingeCarriesStatics)
{
    PlaneStructure beam;
    beam.joints = {{0, 0, Held::Pin}, {6, 0, Held::Roller}, {7.5, 0, Held::Nothing}, {10.5, 0, Held::Nothing}, {12, 0, Held::Roller}, {18, 0, Held::Roller}};
    beam.members = {{0, 1, false, false, 53.8, 8356, "B"}, {1, 2, false, false, 53.8, 8356, "B"}, {2, 3, true, true, 53.8, 8356, "B"},
                    {3, 4, false, false, 53.8, 8356, "B"}, {4, 5, false, false, 53.8, 8356, "B"}};
    beam.loaded = 2;
    beam.load = 1;
    SpaceRun space = RunInKiv3D(beam);
    ASSERT_TRUE(space.verdict.ran) << space.verdict.message;
    const double hand[4] = {-0.25, 1.25, 0, 0};
    const int at[4] = {0, 1, 4, 5};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ReactionUp(*space.run, space.joints[static_cast<std::size_t>(at[k])]), hand[k], 1e-4) << "support " << k;
    const Verdict plane = InKiv1(beam);
    EXPECT_TRUE(plane.ran) << plane.message;
}

// A portal of two 4 m columns on pins and a 6 m beam, the beam released at both knees: a sway mechanism (the
// beam a link between two columns swinging on their pins). 1 t along the beam at its left knee drives the
// sway: refused in both programs. With the beam released at the right knee only it stands: the right
// column, pinned at both ends, is a vertical bar, and the left column and the beam, rigid at the left knee,
// a body on the left pin propped by it; the left foot takes the 1 t across. It runs in both programs.
TEST(HingeChainsByHand, APortalReleasedAtBothKneesUnderASideLoadIsRefused)
{
    for (const bool both : {true, false}) {
        SCOPED_TRACE(both ? "released at both knees" : "released at one knee");
        PlaneStructure portal;
        portal.joints = {{0, 0, Held::Pin}, {0, 4, Held::Nothing}, {6, 4, Held::Nothing}, {6, 0, Held::Pin}};
        portal.members = {{0, 1, false, false, 53.8, 8356, "C"}, {1, 2, both, true, 53.8, 8356, "B"}, {3, 2, false, false, 53.8, 8356, "C"}};
        portal.load = 0;
        // Kiv3D: the side load along X at the left knee.
        auto model = std::make_unique<kiv3d::EnglishModel>(kiv3d::FreshFolder(both ? "portal_both" : "portal_one") + "/M");
        kiv3d::AnalysisRun run(model->s);
        const std::vector<std::int32_t> joints = kiv3d::testing::BuildInSpace(model->m, portal, kiv3d::Placement{});
        model->m.JointLoad(joints[1], 1, 1, 0, 0);
        const bool spaceRan = run.Run();
        kiv1::testing_support::PlaneFrameBuilder b;
        const std::vector<int> planeJoints = kiv1::testing_support::BuildInPlane(b, portal, 0, 0);
        b.jointLoad(planeJoints[1], 1, 0, 1, 0);
        const kiv1::PlaneOutcome plane = b.run();
        EXPECT_EQ(spaceRan, !both) << "Kiv3D " << (run.report.lines.empty() ? "" : run.report.lines.front());
        EXPECT_EQ(plane.ok, !both) << "Kiv1 " << plane.message;
    }
}

// A flat arch (crown on the line of its pins, 10 m apart), its hinge typed each of the three ways, with no
// joint load but 1 t/m down on both members: each member hands half its 5 t to the crown, 5 t down there in
// all, which drives the crown's motion across the line of the pins. A mechanism under load: both programs
// refuse it naming the crown (joint 2), as they refuse 5 t typed at the crown.
TEST(HingeChainsByHand, AFlatArchUnderSpanLoadsIsRefused)
{
    for (const test_support::HingeTyping typing :
         {test_support::HingeTyping::OneMember, test_support::HingeTyping::BothMembers, test_support::HingeTyping::PinJointed}) {
        SCOPED_TRACE(test_support::NameOf(typing));
        PlaneStructure arch = test_support::TwoMemberArch(0, typing);
        arch.load = 0;
        kiv3d::EnglishModel model(kiv3d::FreshFolder("flat_arch_span_load") + "/M");
        kiv3d::AnalysisRun run(model.s);
        kiv3d::testing::BuildInSpace(model.m, arch, kiv3d::Placement{});
        model.m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);
        model.m.MemberLoad(2, 1, 2, 1, 1, 1, 0, 1000);
        EXPECT_FALSE(run.Run()) << "Kiv3D";
        ASSERT_FALSE(run.report.lines.empty());
        const auto named = kiv3d::testing::ReadFreeJointLine(run.report.lines.front());
        ASSERT_TRUE(named) << run.report.lines.front();
        EXPECT_EQ(named->joint, 2) << run.report.lines.front();

        kiv1::testing_support::PlaneFrameBuilder b;
        kiv1::testing_support::BuildInPlane(b, arch, 0, 0);
        const int type = b.loadType(1, 1);
        b.memberLoad(1, 1, type);
        b.memberLoad(2, 1, type);
        const kiv1::PlaneOutcome plane = b.run();
        EXPECT_FALSE(plane.ok) << "Kiv1";
        EXPECT_NE(plane.message.find("joint 2"), std::string::npos) << plane.message;
    }
}

}  // namespace
