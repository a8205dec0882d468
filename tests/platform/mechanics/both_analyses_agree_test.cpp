// One structure, one answer: the same three-hinged arch (released at the crown on both members) and the same
// two-bar truss joint, 10 m between their pins, built in Kiv3D along X and in Kiv1 from the origin. With the
// crown 1.5 mm above the line of the pins (below twice the typing tolerance of 1 mm) both programs refuse
// them as within typing precision of a mechanism, each in its own words; 2.5 mm above it both run, with the
// thrust of statics H = PL/(4f) and the same member forces to 1e-6.

#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test_support::HingeTyping;

// The structure at rise f built and run in each program.
struct InKiv3D {
    kiv3d::EnglishModel model;
    kiv3d::AnalysisRun run;
    std::vector<std::int32_t> joints;
    bool ran = false;

    explicit InKiv3D(const test_support::PlaneStructure& structure)
        : model(kiv3d::FreshFolder("both_analyses_agree") + "/M"), run(model.s)
    {
        joints = kiv3d::testing::BuildInSpace(model.m, structure, kiv3d::Placement{});
        ran = run.Run();
    }
};

struct InKiv1 {
    kiv1::testing_support::PlaneFrameBuilder b;
    std::vector<int> joints;
    kiv1::PlaneOutcome outcome;

    explicit InKiv1(const test_support::PlaneStructure& structure)
    {
        joints = kiv1::testing_support::BuildInPlane(b, structure, 0, 0);
        outcome = b.run();
    }
};

using AgreementCase = std::tuple<HingeTyping, double>;  // typing, rise (m)

class BothAnalysesAgree : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(BothAnalysesAgree, OnTheArchAndTheTwoBarTrussJoint)
{
    const auto [typing, rise] = GetParam();
    const test_support::PlaneStructure structure = test_support::TwoMemberArch(rise, typing);
    // Both programs store the same single-precision coordinates and load.
    InKiv3D space(structure);
    InKiv1 plane(structure);
    const double t = test_support::TypingTolerance(5, 10);
    if (rise < 2 * t) {
        EXPECT_FALSE(space.ran) << "Kiv3D carries a thrust of " << structure.load * 2.5 / rise << " t";
        EXPECT_FALSE(plane.outcome.ok) << "Kiv1 carries a thrust of " << structure.load * 2.5 / rise << " t";
        if (!space.ran)
            kiv3d::testing::ExpectRefusedWithinTyping(space.run, space.joints[1], "Y Z");
        if (!plane.outcome.ok)
            kiv1::testing_support::ExpectRefusedWithinTyping(plane.b, plane.outcome, plane.joints[1], "along Y", t);
        return;
    }
    ASSERT_TRUE(space.ran) << "Kiv3D: " << space.run.report.lines.front();
    ASSERT_TRUE(plane.outcome.ok) << "Kiv1: " << plane.outcome.message;
    const double P = double(float(structure.load));
    kiv3d::testing::ExpectArchStatics(space.run, kiv3d::Placement{}, space.joints, P, 1e-4);
    kiv1::testing_support::ExpectArchStatics(plane.b, plane.joints, 0, 0, P, 1e-4);
    const std::array<double, 2> inSpace = kiv3d::testing::AxialForces(space.run),
                                inPlane = kiv1::testing_support::AxialForces(plane.b);
    for (std::size_t m = 0; m < 2; ++m)
        EXPECT_NEAR(inSpace[m], inPlane[m], 1e-6 * std::fabs(inPlane[m])) << "member " << m + 1;
}

std::string nameOf(const ::testing::TestParamInfo<AgreementCase>& info)
{
    return std::string(std::get<0>(info.param) == HingeTyping::PinJointed ? "TwoBarTrussJoint" : "ThreeHingedArch") +
           (std::get<1>(info.param) < 0.002 ? "_CrownOnePointFiveMillimetresUp" : "_CrownTwoPointFiveMillimetresUp");
}

// The beam of 20 m in four elements (A = 53.8 cm², E = 2.1e7 t/m²) on a pin and two rollers, 20 t along its
// line at its second joint: in Kiv1 along X in its plane, where nothing leaves it free; in Kiv3D level in plan
// at 33.7° typed to the millimetre, where it may turn in plan and spin about its line and the load, typed along
// the bearing, keeps a part across the line it is laid on. Both carry the load in the first element alone and
// move the joints beyond it along the line by P·L/(E·A) = 20 · 5 / (2.1e7 · 53.8e-4) = 0.885 mm, to 1e-6.
TEST(BothAnalysesAgreeOnABeamLoadedAlongItsLine, ItsFirstElementCarriesTheLoad)
{
    const double P = 20, shortening = P * 5 / (2.1e7 * 53.8e-4);
    // Kiv1.
    kiv1::testing_support::PlaneFrameBuilder b;
    b.s.ElasticModulus = 2.1e7;
    std::vector<int> plane;
    for (int k = 0; k <= 4; ++k)
        plane.push_back(b.joint(5.0 * k, 0, k == 0 ? 2 : k == 2 || k == 4 ? 3 : 0));
    for (int k = 0; k < 4; ++k)
        b.member(plane[static_cast<std::size_t>(k)], plane[static_cast<std::size_t>(k) + 1], 0, 0, 53.8, 8356);
    b.jointLoad(plane[1], 1, 0, P, 0);
    const kiv1::PlaneOutcome outcome = b.run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // Kiv3D.
    kiv3d::EnglishModel model(kiv3d::FreshFolder("both_analyses_beam_along_its_line") + "/B");
    const kiv3d::Placement p{{0, 0, 0}, 33.7, 1e-3};
    std::vector<std::int32_t> space;
    for (int k = 0; k <= 4; ++k)
        space.push_back(kiv3d::joint(model.m, p.At(5.0 * k, 0), k == 0 ? 2 : k == 2 || k == 4 ? 3 : 0));
    for (int k = 0; k < 4; ++k)
        model.m.Member(space[static_cast<std::size_t>(k)], space[static_cast<std::size_t>(k) + 1], kiv3d::testing::Ipe300);
    const kiv3d::Point along = p.Along();
    model.m.JointLoad(space[1], 1, float(P * along[0]), float(P * along[1]), 0);
    kiv3d::AnalysisRun run(model.s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    // The first element's length as each program stores it.
    const kiv3d::JointRecord &a = model.s.JointTable[static_cast<std::size_t>(space[0])], &c = model.s.JointTable[static_cast<std::size_t>(space[1])];
    const double spaceShortening = P * std::hypot(double(c.X) - double(a.X), double(c.Y) - double(a.Y)) / (2.1e7 * 53.8e-4);
    for (std::size_t k = 1; k < 5; ++k) {
        const kiv3d::JointDisplacementRecord d = run.Displacement(space[k], 1);
        EXPECT_NEAR(d[1] * along[0] + d[2] * along[1], spaceShortening, 1e-6 * shortening) << "Kiv3D joint " << space[k];
        EXPECT_NEAR(b.displacement(plane[k]).x, shortening, 1e-6 * shortening) << "Kiv1 joint " << plane[k];
    }
    for (int e = 1; e <= 4; ++e) {
        EXPECT_NEAR(std::fabs(double(run.Forces(e, 1)[kiv3d::Ni])), e == 1 ? P : 0.0, 1e-6 * P) << "Kiv3D element " << e;
        EXPECT_NEAR(std::fabs(double(b.element(e).NormalI[1])), e == 1 ? P : 0.0, 1e-6 * P) << "Kiv1 element " << e;
        EXPECT_LT(std::fabs(double(run.Forces(e, 1)[kiv3d::Myi])) + std::fabs(double(run.Forces(e, 1)[kiv3d::Mxi])), 1e-6 * P) << "Kiv3D element " << e;
        EXPECT_LT(std::fabs(double(b.element(e).MomentI[1])), 1e-6 * P) << "Kiv1 element " << e;
    }
}

// A post standing on a beam 6 m long (pin and roller), its foot the distance d above the beam's line, 1 t down
// at its top. Within 0.1 m the foot lies on the beam in both programs: the beam is cut there and carries the
// post, each support taking half; beyond it the post stands on nothing and both refuse the run.
TEST(BothAnalysesAgreeOnAJointNearAMembersLine, WithinATenthOfAMetreItLiesOnTheMember)
{
    for (const double d : {0.0, 0.05, 0.099, 0.0999, 0.1, 0.1001, 0.101, 0.15}) {
        SCOPED_TRACE(::testing::Message() << "foot " << d << " m above the beam");
        test_support::PlaneStructure structure;
        structure.joints = {{0, 0, test_support::Held::Pin}, {6, 0, test_support::Held::Roller}, {3, d, test_support::Held::Nothing},
                            {3, d + 2, test_support::Held::Nothing}};
        structure.members = {test_support::PlaneMember{0, 1, false, false, 53.8, 8356, "B"},
                             test_support::PlaneMember{2, 3, false, false, 53.8, 8356, "P"}};
        structure.loaded = 3;
        structure.load = 1;
        InKiv3D space(structure);
        InKiv1 plane(structure);
        const bool onTheBeam = double(float(d)) < 0.1;
        EXPECT_EQ(space.ran, onTheBeam) << (space.run.report.lines.empty() ? "" : space.run.report.lines.front());
        EXPECT_EQ(plane.outcome.ok, onTheBeam) << plane.outcome.message;
        if (!space.ran || !plane.outcome.ok)
            continue;
        for (const int k : {0, 1})
            EXPECT_NEAR(kiv3d::HeldReactionScale * space.run.Displacement(space.joints[static_cast<std::size_t>(k)], 1)[3], -0.5, 1e-6);
        // The top goes down as the beam's middle under 1 t, Pl³/48EI, and the post's shortening.
        const double ei = 2.1e7 * 8356e-8, down = 216 / (48 * ei) + 2 / (2.1e7 * 53.8e-4);
        EXPECT_NEAR(std::fabs(space.run.Displacement(space.joints[3], 1)[3]), down, 1e-3 * down);
        // Kiv1's new model has E = 2.1e6 t/m², a tenth of Kiv3D's: its movements are ten times as large.
        const double stiffer = plane.b.s.ElasticModulus / 2.1e7;
        EXPECT_NEAR(stiffer * std::fabs(plane.b.displacement(plane.joints[3]).y), down, 1e-3 * down);
    }
}

INSTANTIATE_TEST_SUITE_P(ArchAndTrussJoint, BothAnalysesAgree,
                         ::testing::Combine(::testing::Values(HingeTyping::BothMembers, HingeTyping::PinJointed), ::testing::Values(0.0015, 0.0025)),
                         nameOf);

}  // namespace
