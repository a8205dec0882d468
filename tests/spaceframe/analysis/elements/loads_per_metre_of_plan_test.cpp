// Loads given per metre of plan on a sloping member, checked by hand on a member held at both ends: with
// both joints fixed the end forces are the fixed-end forces themselves.
//
// The member runs from (0,0,0) to (4,0,3): L = 5, Lh = 4, cos α = 0.8, sin α = 0.6.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

class LoadPerMetreOfPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("plan_load_") + info->name());
    }
    // The sloping member between two fixed joints, hinged at its upper end when asked.
    ModelBuilder SlopingMember(int hingeJ = 0)
    {
        ModelBuilder m(s, folder + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 3, 1);
        m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, 0, hingeJ);
        return m;
    }

    ProgramState s;
    std::string folder;
};

TEST_F(LoadPerMetreOfPlan, PointLoadAlongTheMemberIsSharedAsByABar)
{
    // A vertical point load of 10 t at 1 m of plan (1.25 m along the member, 3.75 m before its end) pushes
    // 6 t down the slope. Held at both ends along its axis, the member takes it as a bar: 6 · 3.75/5 = 4.5 t
    // at the lower end (compression) and 6 · 1.25/5 = 1.5 t at the upper end (tension). Sharing it like the
    // bending shears of the held beam (b²(3a + b)/L³ = 0.84375) would give 5.06 t and 0.94 t.
    ModelBuilder m = SlopingMember();
    m.MemberLoad(1, 1, 2, 0, 10, 0, 1, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_NEAR(f[Ni], -4.5, 1e-4);
    EXPECT_NEAR(f[Nj], 1.5, 1e-4);
    // Across the member 8 t at 1.25 of 5 m: the held-beam shears 8 · 0.84375 and 8 · 0.15625.
    EXPECT_NEAR(f[Txi] + f[Txj], 8, 1e-4);
    EXPECT_NEAR(f[Txi], 8 * 0.84375, 1e-4);
}

TEST_F(LoadPerMetreOfPlan, UniformLoadOnAMemberHingedAtOneEnd)
{
    // 1 t per metre of plan over the whole member: 4 t vertical, 2.4 t of it down the slope, shared 1.2 t
    // and 1.2 t by the two ends whatever the hinge. The hinge at the upper end changes the shares across
    // the member only: 3.2 t as by a propped beam, 5/8 and 3/8.
    ModelBuilder m = SlopingMember(1);
    m.MemberLoad(1, 1, 2, 0, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_NEAR(f[Ni], -1.2, 1e-4);
    EXPECT_NEAR(f[Nj], 1.2, 1e-4);
    EXPECT_NEAR(f[Txi], 3.2 * 5 / 8, 1e-4);
    EXPECT_NEAR(f[Txj], 3.2 * 3 / 8, 1e-4);
    EXPECT_NEAR(f[Mxj], 0, 1e-4);
}

TEST_F(LoadPerMetreOfPlan, HorizontalLoadInDirectionXActsWhole)
{
    // 1 t per metre of plan in direction X (horizontal, across the member): 4 t in all, 0.8 t per metre of
    // member. The held ends take 2 t each and the moments wL²/12 = 0.8 · 25/12 = 5/3 tm; the largest
    // moment in the span is wL²/24 = 5/6 tm at mid-length. Taking the vertical load's cos α for it as well
    // would lose a fifth: 1.6 t and 4/3 tm.
    ModelBuilder m = SlopingMember();
    m.MemberLoad(1, 1, 1, 0, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_NEAR(std::fabs(f[Tyi]), 2, 1e-4);
    EXPECT_NEAR(std::fabs(f[Tyj]), 2, 1e-4);
    EXPECT_NEAR(std::fabs(f[Myi]), 5.0 / 3, 1e-4);
    EXPECT_NEAR(std::fabs(f[Myj]), 5.0 / 3, 1e-4);
    EXPECT_NEAR(f[Txi], 0, 1e-5);
    EXPECT_NEAR(f[Ni], 0, 1e-5);
    // The span moment is the moment line's extreme itself.
    EXPECT_NEAR(std::fabs(f[yMac]), 5.0 / 6, 1e-4);
    EXPECT_NEAR(f[yMacx], 2.5, 1e-4);
}

TEST_F(LoadPerMetreOfPlan, HorizontalPointLoadOnAJointActsWhole)
{
    // A point load of 2 t in direction X at the member's end (4 m of plan) acts on joint 2 whole: the
    // fixed joint takes it and the member carries nothing.
    ModelBuilder m(s, folder + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 3);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 1, 0, 2, 0, 4, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    // A cantilever of 5 m under 2 t across it (along -Y, local x at angle 0): the support moment 10 tm.
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_NEAR(std::fabs(f[Tyi]), 2, 1e-4);
    EXPECT_NEAR(std::fabs(f[Myi]), 10, 1e-4);
}

}  // namespace
}  // namespace kiv3d
