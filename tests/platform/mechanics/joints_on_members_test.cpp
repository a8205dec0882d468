// Where a joint lies on a member, and when a member has no length, decided by one number in both programs:
// a joint a millimetre inside OnMemberTolerance of a member's line (and further than it from the ends) is on
// the member for Kiv3D's analysis and model upkeep and for Kiv1's analysis and joint table, a millimetre
// outside it on none; a member at most ZeroLength long is refused as of length 0 by both, one longer by
// neither (Kiv1 let members of 1 µm to 5 µm through, where Kiv3D's rounding of element lengths made them 0).

#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/drawing/joint_table_upkeep.h"
#include "platform/mechanics/analysis_thresholds.h"
#include "spaceframe/model/joint_hosts_and_supports.h"
#include "spaceframe/model/joint_on_member.h"
#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace thresholds = platform::mechanics::thresholds;

// A joint near a member 10 m long along X from the origin: where it stands, and whether it lies on it.
struct NearMember {
    const char* name;
    double x, y;  // m
    bool on;
};

constexpr double t = thresholds::OnMemberTolerance;
const NearMember kNearMember[] = {
    {"MidspanOnTheLine", 5, 0, true},
    {"MidspanJustInsideTheReach", 5, t - 1e-3, true},
    {"MidspanJustOutsideTheReach", 5, t + 1e-3, false},
    {"BelowTheLineJustInside", 3.7, -(t - 1e-3), true},
    {"JustFarEnoughFromEndI", t + 1e-3, 0, true},
    {"TooNearEndI", t - 1e-3, 0, false},
    {"TooNearEndJ", 10 - (t - 1e-3), 0, false},
    {"JustFarEnoughFromEndJ", 10 - (t + 1e-3), 0.02, true},
    {"BeyondEndJ", 10.05, 0, false},
};

class JointNearAMember : public ::testing::TestWithParam<NearMember> {};

TEST_P(JointNearAMember, LiesOnItInBothProgramsAlike)
{
    const NearMember& c = GetParam();

    // Kiv3D: where its analysis splits members, and the host its model upkeep keeps.
    kiv3d::JointRecord I, J, P;
    J.X = 10;
    P.X = static_cast<float>(c.x);
    P.Y = static_cast<float>(c.y);
    EXPECT_EQ(kiv3d::JointLiesOnMember(I, J, P), c.on) << "Kiv3D analysis";
    const kiv3d::MemberHostTest host = kiv3d::TestJointOnMember({P.X, P.Y, P.Z}, {0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(host != kiv3d::MemberHostTest::NotOn, c.on) << "Kiv3D model";

    // Kiv1: the elements its analysis makes of the member, and the host line its joint table keeps.
    kiv1::testing_support::PlaneFrameBuilder b;
    const int i = b.joint(0, 0, 2), j = b.joint(10, 0, 3), p = b.joint(c.x, c.y);
    b.member(i, j);
    kiv1::UpdateHostsAndAutomaticSupports(b.s);
    EXPECT_EQ(b.s.PlaneJointTable[p].HostJointI != 0, c.on) << "Kiv1 joint table";
    kiv1::PlaneAnalysisWork w;
    ASSERT_FALSE(kiv1::PrepareAnalysisModel(b.s, w).has_value());
    EXPECT_EQ(b.s.AnalysisElementCount, c.on ? 2 : 1) << "Kiv1 analysis";
}

INSTANTIATE_TEST_SUITE_P(Cases, JointNearAMember, ::testing::ValuesIn(kNearMember),
                         [](const ::testing::TestParamInfo<NearMember>& info) { return std::string(info.param.name); });

// A cantilever from a fixed joint at the origin along X, of length L, loaded at its tip, in each program.
struct Cantilever {
    const char* name;
    double length;  // m
    bool zero;      // refused as of length 0
};

const Cantilever kCantilevers[] = {
    {"EndsAtOnePoint", 0, true},
    {"ThreeMicrometres", 3e-6, true},
    {"JustBelowTheNumber", 0.9 * thresholds::ZeroLength, true},
    {"JustAboveTheNumber", 1.2 * thresholds::ZeroLength, false},
    {"AHundredthOfAMillimetre", 1e-5, false},
    {"AMillimetre", 1e-3, false},
};

test_support::PlaneStructure CantileverOf(double length)
{
    test_support::PlaneStructure structure;
    structure.joints = {{0, 0, test_support::Held::Fixed}, {length, 0, test_support::Held::Nothing}};
    structure.members = {{0, 1}};
    structure.loaded = 1;
    structure.load = 1;
    return structure;
}

class MemberOfNoLength : public ::testing::TestWithParam<Cantilever> {};

TEST_P(MemberOfNoLength, IsRefusedByBothProgramsAlike)
{
    const Cantilever& c = GetParam();
    const test_support::PlaneStructure structure = CantileverOf(c.length);

    kiv3d::EnglishModel model(kiv3d::FreshFolder("member_of_no_length") + "/M");
    kiv3d::AnalysisRun run(model.s);
    kiv3d::testing::BuildInSpace(model.m, structure, kiv3d::Placement{});
    const bool ran = run.Run();
    EXPECT_EQ(run.HasLine("Member length=0"), c.zero) << "Kiv3D" << (ran ? " ran" : ": " + run.report.lines.front());

    kiv1::testing_support::PlaneFrameBuilder b;
    kiv1::testing_support::BuildInPlane(b, structure, 0, 0);
    const kiv1::PlaneOutcome outcome = b.run();
    EXPECT_EQ(outcome.message.find("its length is 0") != std::string::npos, c.zero) << "Kiv1: " << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberOfNoLength, ::testing::ValuesIn(kCantilevers),
                         [](const ::testing::TestParamInfo<Cantilever>& info) { return std::string(info.param.name); });

}  // namespace
