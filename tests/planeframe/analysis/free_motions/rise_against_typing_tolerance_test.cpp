// One rule for a hinge near the line of its pins, as in Kiv3D: a three-hinged arch or a two-bar truss joint
// of 10 m span whose crown stands f above the line of its pins is within typing precision of a mechanism when
// moving each joint by the typing tolerance t can line the three hinges up, that is for f below 2t. Then the
// run is refused saying so, quoting t and naming the crown along Y; beyond 2t it runs with the thrust of
// statics, H = PL/(4f). However the hinge is typed (released at the crown on one member, on both, or every
// end hinged), at the origin (t = 1 mm) and 1 km out (t = 1.12 mm).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/planeframe/analysis/plane_structure_in_plane.h"

namespace kiv1 {
namespace {

using test_support::HingeTyping;
using testing_support::PlaneFrameBuilder;

struct Site {
    const char* name;
    double x0, y0;
};

const Site Sites[] = {{"AtTheOrigin", 0, 0}, {"OneKilometreOut", 996.25, 7.5}};

using RiseCase = std::tuple<HingeTyping, int, double>;  // typing, site, rise in tolerances

class ArchRise : public ::testing::TestWithParam<RiseCase> {};

TEST_P(ArchRise, IsRefusedBelowTwoTolerancesAndCarriesTheThrustOfStaticsBeyond)
{
    const auto [typing, siteIndex, tolerances] = GetParam();
    const Site& site = Sites[siteIndex];
    // The shortest element is 5 m; the joints reach 10 m along X from the first pin.
    const double reach = std::max(std::hypot(site.x0 + 10, site.y0), std::hypot(site.x0, site.y0));
    const double t = test_support::TypingTolerance(5, reach), rise = tolerances * t;
    SCOPED_TRACE(::testing::Message() << "rise " << rise * 1000 << " mm, t = " << t * 1000 << " mm");
    PlaneFrameBuilder b;
    const test_support::PlaneStructure arch = test_support::TwoMemberArch(rise, typing);
    const std::vector<int> joints = testing_support::BuildInPlane(b, arch, site.x0, site.y0);
    const PlaneOutcome outcome = b.run();
    if (tolerances < 2) {
        EXPECT_FALSE(outcome.ok) << "a thrust of " << arch.load * 2.5 / rise << " t from a rise within the typing precision";
        if (!outcome.ok)
            testing_support::ExpectRefusedWithinTyping(b, outcome, joints[1], "along Y", t);
        return;
    }
    ASSERT_TRUE(outcome.ok) << outcome.message;
    testing_support::ExpectArchStatics(b, joints, site.x0, site.y0, double(float(arch.load)), 1e-3);
}

std::string riseName(const ::testing::TestParamInfo<RiseCase>& info)
{
    return std::string(test_support::NameOf(std::get<0>(info.param))) + "_" + Sites[std::get<1>(info.param)].name + "_" +
           std::to_string(int(std::lround(std::get<2>(info.param) * 10))) + "TenthsOfTheTolerance";
}

INSTANTIATE_TEST_SUITE_P(TypingsSitesAndRises, ArchRise,
                         ::testing::Combine(::testing::Values(HingeTyping::OneMember, HingeTyping::BothMembers, HingeTyping::PinJointed),
                                            ::testing::Values(0, 1), ::testing::Values(0.5, 1.0, 1.5, 1.9, 2.2, 3.0)),
                         riseName);

TEST(ArchRiseInTurkish, TheRefusalNamesTheCrownAndTheTypingPrecision)
{
    PlaneFrameBuilder b;
    b.s.LanguageFlag = 0;
    const std::vector<int> joints = testing_support::BuildInPlane(b, test_support::TwoMemberArch(0.0015, HingeTyping::OneMember), 0, 0);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.rfind("Sistem, yazim hassasiyeti (1 mm) icinde bir mekanizma", 0), 0u) << outcome.message;
    EXPECT_NE(outcome.message.find(std::to_string(joints[1]) + " nolu dugumu Y yonunde"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace kiv1
