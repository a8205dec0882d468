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

INSTANTIATE_TEST_SUITE_P(ArchAndTrussJoint, BothAnalysesAgree,
                         ::testing::Combine(::testing::Values(HingeTyping::BothMembers, HingeTyping::PinJointed), ::testing::Values(0.0015, 0.0025)),
                         nameOf);

}  // namespace
