// Kiv3D: joint moments on structures whose supports hold one direction only, checked by hand. A moment
// that the supports can carry as a couple of their forces is carried so; one that drives a free turn is
// refused naming its joint.

#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using kiv3d::Section;

// A beam of 6 m along X (IPE 300-like) on a pin (X, Y, Z held) at 0, a roller (Z held) at 6 m and a roller at
// 3 m across it at (3, 2) joined by a 2 m arm, so the plan is held against spinning about X; a moment of
// M = 1 tm about Y at the middle joint (3, 0). The rollers and pin carry it as a couple: about Y only the
// vertical reactions at x = 0 and x = 6 have arms (the one at x = 3 none), R = M/L = 1/6 t, equal and
// opposite, and the arm's roller nothing (the moment about X of the couple is nil).
TEST(MomentsOnRollerSupportsByHand, AMomentTheRollersCarryAsACouple)
{
    kiv3d::EnglishModel model(kiv3d::FreshFolder("moment_on_rollers") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const Section s{53.8f, 8356, 8356, 100};
    const std::int32_t a = model.m.Joint(0, 0, 0, 2), c = model.m.Joint(3, 0, 0), b = model.m.Joint(6, 0, 0, 3), side = model.m.Joint(3, 2, 0, 3);
    model.m.Member(a, c, s);
    model.m.Member(c, b, s);
    model.m.Member(c, side, s);
    model.m.JointLoad(c, 1, 0, 0, 0, 0, 1, 0);
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
    const double ra = -1e20 * double(run.Displacement(a, 1)[3]), rb = -1e20 * double(run.Displacement(b, 1)[3]),
                 rs = -1e20 * double(run.Displacement(side, 1)[3]);
    EXPECT_NEAR(std::fabs(ra), 1.0 / 6, 1e-5);
    EXPECT_NEAR(ra + rb, 0, 1e-5);
    EXPECT_NEAR(rs, 0, 1e-5);
}

// The same beam without the arm: a pin and a roller on the line of the beam hold no turn about X, so a
// moment of 1 tm about X at the middle joint drives the beam's spin about its own line: refused naming joint
// 2 (the loaded joint) and RX, never run. The spin turns the three joints alike: named by the joint it turns
// first, the pin, where no moment acts, the loaded joint was named nowhere.
TEST(MomentsOnRollerSupportsByHand, AMomentThatDrivesAFreeTurnIsRefusedNamingItsJoint)
{
    kiv3d::EnglishModel model(kiv3d::FreshFolder("moment_drives_spin") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const Section s{53.8f, 8356, 8356, 100};
    const std::int32_t a = model.m.Joint(0, 0, 0, 2), c = model.m.Joint(3, 0, 0), b = model.m.Joint(6, 0, 0, 3);
    model.m.Member(a, c, s);
    model.m.Member(c, b, s);
    model.m.JointLoad(c, 1, 0, 0, 0, 1, 0, 0);
    ASSERT_FALSE(run.Run());
    ASSERT_FALSE(run.report.lines.empty());
    const std::optional<kiv3d::testing::FreeJointLine> named = kiv3d::testing::ReadFreeJointLine(run.report.lines.front());
    ASSERT_TRUE(named) << run.report.lines.front();
    EXPECT_EQ(named->joint, c) << run.report.lines.front();
    EXPECT_EQ(named->direction, "RX") << run.report.lines.front();
}

// A square grid of four 4 m beams on four rollers (Z held only) at its corners: nothing holds it along X, Y or
// about Z. A moment of 1 tm about X at corner (0, 0) is carried by the rollers as a couple: the reactions'
// moment about X, Σ R·y, is 1 tm in size, and they add to nothing (how the four corners share it is the
// grid's one redundant, its twist, and depends on the sections). A moment about Z
// at the same corner drives the free spin in plan and is refused.
TEST(MomentsOnRollerSupportsByHand, AGridOnRollersCarriesATiltingMomentAndRefusesASpinningOne)
{
    const Section s{53.8f, 8356, 8356, 100};
    for (const bool spin : {false, true}) {
        SCOPED_TRACE(spin ? "moment about Z" : "moment about X");
        kiv3d::EnglishModel model(kiv3d::FreshFolder(spin ? "grid_spin" : "grid_tilt") + "/M");
        kiv3d::AnalysisRun run(model.s);
        const std::int32_t j[4] = {model.m.Joint(0, 0, 0, 3), model.m.Joint(4, 0, 0, 3), model.m.Joint(4, 4, 0, 3), model.m.Joint(0, 4, 0, 3)};
        for (int k = 0; k < 4; ++k) model.m.Member(j[k], j[(k + 1) % 4], s);
        if (spin)
            model.m.JointLoad(j[0], 1, 0, 0, 0, 0, 0, 1);
        else
            model.m.JointLoad(j[0], 1, 0, 0, 0, 1, 0, 0);
        const bool ran = run.Run();
        if (spin) {
            EXPECT_FALSE(ran);
            continue;
        }
        ASSERT_TRUE(ran) << (run.report.lines.empty() ? "" : run.report.lines.front());
        double sum = 0, aboutX = 0;
        const double y[4] = {0, 0, 4, 4};
        for (int k = 0; k < 4; ++k) {
            const double r = -1e20 * double(run.Displacement(j[k], 1)[3]);
            sum += r;
            aboutX += r * y[k];
        }
        EXPECT_NEAR(sum, 0, 1e-5);
        EXPECT_NEAR(std::fabs(aboutX), 1, 1e-5);
    }
}

// A two-bar truss joint of rise 2 m between pins 10 m apart, both bars hinged at both ends: nothing at the
// crown resists its turning, so a moment of 1 tm typed there (about the axis square to the truss's plane)
// drives the crown's free turn and is refused in both programs; the same moment at a crown where the bars
// are rigid to each other is carried (the arch of two rigid-jointed bars bends).
TEST(MomentsOnRollerSupportsByHand, AMomentAtAJointOfBarsIsRefused)
{
    for (const bool bars : {true, false}) {
        SCOPED_TRACE(bars ? "bars" : "rigid crown");
        test_support::PlaneStructure truss = test_support::TwoMemberArch(2, bars ? test_support::HingeTyping::PinJointed : test_support::HingeTyping::OneMember);
        if (!bars) truss.members[1].hingeI = false;
        truss.load = 0;
        kiv3d::EnglishModel model(kiv3d::FreshFolder(bars ? "moment_at_bars" : "moment_at_rigid_crown") + "/M");
        kiv3d::AnalysisRun run(model.s);
        const std::vector<std::int32_t> joints = kiv3d::testing::BuildInSpace(model.m, truss, kiv3d::Placement{});
        model.m.JointLoad(joints[1], 1, 0, 0, 0, 0, 1, 0);
        EXPECT_EQ(run.Run(), !bars) << "Kiv3D " << (run.report.lines.empty() ? "" : run.report.lines.front());

        kiv1::testing_support::PlaneFrameBuilder b;
        const std::vector<int> planeJoints = kiv1::testing_support::BuildInPlane(b, truss, 0, 0);
        b.jointLoad(planeJoints[1], 1, 1, 0, 0);
        const kiv1::PlaneOutcome plane = b.run();
        EXPECT_EQ(plane.ok, !bars) << "Kiv1 " << plane.message;
    }
}

}  // namespace
