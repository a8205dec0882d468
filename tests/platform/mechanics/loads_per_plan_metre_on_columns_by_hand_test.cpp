// Loads given per metre of plan (Kiv3D's load type 0, Kiv1's load over the horizontal projection) on a column
// a little off plumb, by one rule in both programs, through the model files as a user saves them: a column has
// no plan length only where its ends stand within the reach of a typed place of one vertical (the millimetre
// and the single precision of its ends: member_load_place.h). There a distributed load per plan metre carries
// nothing and a point load has no place to stand (both programs refuse it); anywhere further off plumb the
// column carries both by its plan length. Kiv3D took a column within 31.6 mm per 10 m of plumb (its axial
// cosine rounding to 1 at five decimals, the rule of its axes) as having none: 2 cm off plumb it left out
// 10 t/m per plan metre and refused 5 t per plan metre, where Kiv1 carried both.
//
// By hand, a column of height H fixed at its foot, its top standing a in plan from the foot (the plan length):
// q per plan metre over it all is q·a down, its resultant a/2 in plan from the foot, so the foot takes
// R = q·a and M = q·a²/2; P per plan metre placed at the top (plan place a) gives R = P, M = P·a. The
// column's axial force at the foot is R·H/L, its shear R·a/L (L its length). Kiv3D's column leans along X, Y
// or a skew bearing in plan (its axes are those of a vertical member up to 31.6 mm off plumb, a member's own
// axes beyond). Units: m, t, tm.

#include "tests/platform/mechanics/through_model_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double H = 10, q = 10, Pt = 5;

struct Lean {
    const char* name;
    double lean;  // m in plan, top against foot
};
const Lean kLeans[] = {{"Plumb", 0},          {"HalfAMillimetre", 0.5e-3}, {"OneAndAHalfMillimetres", 1.5e-3},
                       {"TwoCentimetres", 0.02}, {"ThirtyOneMillimetres", 0.031},  {"ThirtyTwoMillimetres", 0.032},
                       {"FiveCentimetres", 0.05}};

struct Site {
    const char* name;
    double x0;
    double bearing;  // degrees in plan of the lean (Kiv3D)
    bool kiv1;
};
const Site kSites[] = {{"AlongX", 0, 0, true},        {"AlongY", 0, 90, false}, {"Skew", 0, 33.7, false},
                       {"AlongX19kmOut", 19000, 0, true}, {"Skew19kmOut", 19000, 33.7, false}};

struct Case {
    Lean lean;
    Site site;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Lean& lean : kLeans)
        for (const Site& site : kSites)
            cases.push_back({lean, site});
    return cases;
}

// At the foot: the vertical force and the moment each loading puts there.
struct Foot {
    double force = 0, moment = 0;
};

class LoadsPerPlanMetre : public ::testing::TestWithParam<Case> {};

TEST_P(LoadsPerPlanMetre, OnAColumnOffPlumbAreCarriedByItsPlanLengthAlikeInBothPrograms)
{
    const Case& c = GetParam();
    const double bearing = c.site.bearing * kiv3d::Degree;
    const kiv3d::Point foot{float(c.site.x0), 0, 0};
    const kiv3d::Point top{float(c.site.x0 + c.lean.lean * std::cos(bearing)), float(c.lean.lean * std::sin(bearing)), float(H)};
    // The plan length as the model holds the column, and whether it is within the reach of one vertical.
    const double plan = std::hypot(top[0] - foot[0], top[1] - foot[1]);
    const double reach = 1e-3 + 2 * std::hypot(top[0], top[1], top[2]) / 16777216.0;
    const bool carries = plan > reach;
    // The point load placed at the top: its plan place as a single-precision number.
    const float at = float(plan);
    const Foot distributed{q * plan, q * plan * plan / 2}, point{Pt, Pt * plan};
    SCOPED_TRACE(::testing::Message() << "plan length " << plan << " m, reach " << reach << " m");

    // Kiv3D: loading 1 the distributed load over the whole column (A2 1000), loading 2 the point load; then
    // loading 2 alone, where it has no place.
    const std::string folder = kiv3d::FreshFolder("per_plan_metre");
    kiv3d::EnglishModel model(folder + "/BUILT");
    auto& [s, m] = model;
    const auto footJoint = kiv3d::joint(m, foot, 1), topJoint = kiv3d::joint(m, top);
    const auto column = m.Member(footJoint, topJoint, kiv3d::testing::Section{100, 20000, 20000, 3000}, 0, 0, 0, "C");
    m.MemberLoad(column, 1, 2, 0, float(q), float(q), 0, 1000);
    m.MemberLoad(column, 2, 2, 0, float(Pt), 0, at, 0);
    kiv3d::ProgramState read;
    test_support::ThroughKv3File(s, read, folder);
    kiv3d::AnalysisRun run(read);
    const bool ran = run.Run();
    if (!carries) {
        ASSERT_FALSE(ran);
        EXPECT_TRUE(run.HasLine("C1           point load per metre of plan: the member has no plan length to place it on (within the "
                                "millimetre places are typed to), load case 2"))
            << run.report.lines.front();
        read.MemberLoadCount = 1;
        kiv3d::AnalysisRun again(read);
        ASSERT_TRUE(again.Run()) << again.report.lines.front();
        EXPECT_TRUE(again.HasLine("C1           load per metre of plan left out: the member has no plan length (within the millimetre "
                                 "places are typed to), load case 1"));
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(again.Displacement(footJoint, 1)[d], 0.0) << d;
    } else {
        ASSERT_TRUE(ran) << run.report.lines.front();
        EXPECT_FALSE(run.HasLine("left out"));
        for (const auto& [loading, hand] : {std::pair{1, distributed}, std::pair{2, point}}) {
            const kiv3d::JointDisplacementRecord give = run.Displacement(footJoint, loading);
            const double k = kiv3d::HeldReactionScale;
            // The foot pushes up (-give along Z) and takes no horizontal force.
            EXPECT_NEAR(-k * give[3], hand.force, 1e-6 * hand.force) << "Kiv3D loading " << loading;
            EXPECT_NEAR(k * std::hypot(give[1], give[2]), 0, 1e-6 * hand.force) << "Kiv3D loading " << loading;
            EXPECT_NEAR(k * std::hypot(give[4], give[5], give[6]), hand.moment, 1e-5 * hand.moment + 1e-6 * hand.force)
                << "Kiv3D loading " << loading;
        }
    }

    // Kiv1: the column in its plane, a load type of the projection kind for each loading.
    if (!c.site.kiv1) return;
    kiv1::testing_support::PlaneFrameBuilder built;
    const int foot1 = built.joint(foot[0], 0, 1), top1 = built.joint(top[0], H);
    const int column1 = built.member(foot1, top1, 0, 0, 100, 20000);
    built.memberLoad(column1, 1, built.loadType(1, q));
    built.memberLoad(column1, 2, built.loadType(1, 0, {{Pt, at}}));
    kiv1::testing_support::PlaneFrameBuilder b;
    test_support::ThroughKv1File(built, b, kiv3d::FreshFolder("per_plan_metre_kiv1"));
    const kiv1::PlaneOutcome outcome = b.run();
    if (!carries) {
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("a point load given over the horizontal projection cannot act on a vertical member"),
                  std::string::npos)
            << outcome.message;
        b.s.PlaneMemberTable[column1].LoadType[2] = 0;
        ASSERT_TRUE(b.run().ok);
        const kiv1::PlaneEndForces& f = b.s.ElementEndForces[1][1];
        EXPECT_EQ(f.NormalI, 0.0);
        EXPECT_EQ(f.MomentI, 0.0);
        return;
    }
    ASSERT_TRUE(outcome.ok) << outcome.message;
    const double length = std::hypot(plan, H);
    for (const auto& [loading, hand] : {std::pair{1, distributed}, std::pair{2, point}}) {
        const kiv1::PlaneEndForces& f = b.s.ElementEndForces[1][static_cast<std::size_t>(loading)];
        EXPECT_NEAR(std::fabs(f.NormalI), hand.force * H / length, 1e-6 * hand.force) << "Kiv1 loading " << loading;
        EXPECT_NEAR(std::fabs(f.ShearI), hand.force * plan / length, 1e-6 * hand.force) << "Kiv1 loading " << loading;
        EXPECT_NEAR(std::fabs(f.MomentI), hand.moment, 1e-5 * hand.moment + 1e-6 * hand.force) << "Kiv1 loading " << loading;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadsPerPlanMetre, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.lean.name) + info.param.site.name;
});

}  // namespace
