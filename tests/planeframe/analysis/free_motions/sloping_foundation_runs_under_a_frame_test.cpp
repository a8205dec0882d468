// A frame (two columns and a top beam) standing on two parallel foundation runs on a 3:4 slope, each of one or
// two members, with a moment at a column top. The whole slides freely along the slope (the beds hold only
// across the runs), and a moment does no work along a slide, so it runs, at rest along the slope. Typed to the
// millimetre away from small integer coordinates, the runs as stored are parallel only to single precision;
// within the typing precision they are the parallel runs meant, and give the results of the same frame whose
// runs are exactly parallel (at small integer coordinates), to 1e-6.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, M = 5;  // t/m³, m, t·m

// The frame from (x0, y0): run k (k = 0, 1) from (x0 + 12k, y0) up the 3:4 slope by `members` members of 5 m;
// a column 4 m high from the last joint of each run, a beam between their tops; M at the first column's top.
// Returns the joints in the order they were made.
std::vector<int> BuildFrame(PlaneFrameBuilder& b, double x0, double y0, int members)
{
    b.s.SubgradeModulus = Ko;
    std::vector<int> joints, tops;
    for (int run = 0; run < 2; ++run) {
        int previous = 0;
        for (int i = 0; i <= members; ++i) {
            const int j = b.joint(x0 + 12 * run + 4 * i, y0 + 3 * i);
            joints.push_back(j);
            if (previous != 0) b.member(previous, j, 0, 0, 100, 1e5, Width);
            previous = j;
        }
        const int top = b.joint(x0 + 12 * run + 4 * members, y0 + 3 * members + 4);
        joints.push_back(top);
        tops.push_back(top);
        b.member(previous, top);
    }
    b.member(tops[0], tops[1]);
    b.jointLoad(tops[0], 1, M, 0, 0);
    return joints;
}

class SlopingRunsUnderAFrame : public ::testing::TestWithParam<int> {};

TEST_P(SlopingRunsUnderAFrame, TypedToTheMillimetreGiveTheResultsOfExactlyParallelRuns)
{
    const int members = GetParam();
    PlaneFrameBuilder exact, typed;
    const std::vector<int> exactJoints = BuildFrame(exact, 0, 0, members);
    const std::vector<int> typedJoints = BuildFrame(typed, 3.217, 1.103, members);
    const PlaneOutcome exactRun = exact.run();
    ASSERT_TRUE(exactRun.ok) << "exactly parallel: " << exactRun.message;
    const PlaneOutcome typedRun = typed.run();
    ASSERT_TRUE(typedRun.ok) << "typed to the millimetre: " << typedRun.message;
    double move = 0, turn = 0;
    for (const int j : exactJoints) {
        const JointDisplacement d = exact.displacement(j);
        move = std::max({move, std::fabs(d.x), std::fabs(d.y)});
        turn = std::max(turn, std::fabs(d.rotation));
    }
    for (std::size_t i = 0; i < exactJoints.size(); ++i) {
        const JointDisplacement e = exact.displacement(exactJoints[i]), t = typed.displacement(typedJoints[i]);
        EXPECT_NEAR(t.x, e.x, 1e-6 * move) << "joint " << exactJoints[i];
        EXPECT_NEAR(t.y, e.y, 1e-6 * move) << "joint " << exactJoints[i];
        EXPECT_NEAR(t.rotation, e.rotation, 1e-6 * turn) << "joint " << exactJoints[i];
    }
    ASSERT_EQ(typed.s.AnalysisElementCount, exact.s.AnalysisElementCount);
    for (int e = 1; e <= exact.s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord &x = exact.element(e), &t = typed.element(e);
        for (const auto& [typedValue, exactValue] : {std::pair{t.MomentI[1], x.MomentI[1]}, std::pair{t.MomentJ[1], x.MomentJ[1]}})
            EXPECT_NEAR(typedValue, exactValue, 1e-6 * M) << "element " << e << " moment";
        for (const auto& [typedValue, exactValue] : {std::pair{t.NormalI[1], x.NormalI[1]}, std::pair{t.ShearI[1], x.ShearI[1]}})
            EXPECT_NEAR(typedValue, exactValue, 1e-6 * M / 4) << "element " << e << " force";
    }
}

std::string nameOf(const ::testing::TestParamInfo<int>& info) { return info.param == 1 ? "RunsOfOneMember" : "RunsOfTwoMembers"; }

INSTANTIATE_TEST_SUITE_P(MembersPerRun, SlopingRunsUnderAFrame, ::testing::Values(1, 2), nameOf);

}  // namespace
}  // namespace kiv1
