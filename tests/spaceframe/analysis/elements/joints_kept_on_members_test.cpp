// A joint that no member ends at stays in the model when it lies on a member and carries a load or a typed
// support: the purge keeps exactly the joints the analysis splits a member at, so every load it keeps acts.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/model/model_edits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;

// A beam 5 m long, skew in plan from (0, 0, 0) to (4, 3, 0), fixed at both ends (EI = 2.1e7 × 1e-4 = 2100 tm²),
// and a column elsewhere that is deleted. Joints on the beam's line, each loaded downward by 1 t: at 0.105 m
// from its start (0.084 m in the vertical plane along X, where the analysis judges it: too near the end to
// split the beam, so the joint goes with its load), at 0.13 m in case 1 and at mid-span in case 2 (both stay).
// By hand, a fixed beam under P at a from one end: δ = P·a³·b³ / (3·EI·L³); at mid-span P·L³ / (192·EI).
TEST(JointsKeptOnMembers, ThePurgeKeepsTheLoadedJointsTheAnalysisSplitsTheMemberAt)
{
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("joints_kept_on_members") + "/SKEW");
    const auto along = [&](double t, int support = 0) {
        return m.Joint(static_cast<float>(0.8 * t), static_cast<float>(0.6 * t), 0, support);
    };
    along(0, 1);
    along(5, 1);
    const auto tooNear = along(0.105), near = along(0.13), middle = along(2.5);
    const auto foot = m.Joint(9, 9, 0, 1), top = m.Joint(9, 9, 3);
    m.Member(1, 2, {100, 10000, 10000, 10000});
    m.Member(foot, top, {100, 10000, 10000, 10000});
    m.JointLoad(tooNear, 1, 0, 0, 1);  // a positive Pz acts downward
    m.JointLoad(near, 1, 0, 0, 1);
    m.JointLoad(middle, 2, 0, 0, 1);
    m.JointLoad(top, 1, 1, 0, 0);
    s.MemberTable[2] = s.MemberTable[0];
    s.MemberCount = 1;

    PurgeUnusedJoints(s);

    ASSERT_EQ(s.JointCount, 4);  // the beam's ends, the joint at 0.13 m (now 3) and the one at mid-span (4)
    EXPECT_FLOAT_EQ(s.JointTable[3].X, static_cast<float>(0.8 * 0.13));
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    const double EI = 2100, L = 5, a = 0.13, b = L - a;
    const double nearDeflection = a * a * a * b * b * b / (3 * EI * L * L * L);
    const double midDeflection = L * L * L / (192 * EI);
    EXPECT_NEAR(-run.Displacement(3, 1)[3], nearDeflection, 1e-5 * nearDeflection);
    EXPECT_NEAR(-run.Displacement(4, 2)[3], midDeflection, 1e-5 * midDeflection);
}

}  // namespace
}  // namespace kiv3d
