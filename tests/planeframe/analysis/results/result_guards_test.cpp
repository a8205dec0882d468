// The balance every joint of a run must keep before its results are kept, on frames worked out by hand:
// the end forces of the elements (a foundation beam's bed inside its element), the joint loads, the
// supports' reactions (whatever balances a held direction) and the restraints of the solution. A load
// changed after the solution (a load the solution left out) is found, named by joint, direction and size.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/solution/assemble_stiffness.h"
#include "planeframe/analysis/solution/build_skyline.h"
#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/analysis/free_motions/free_motions.h"
#include "planeframe/analysis/free_motions/hold_free_motions.h"
#include "planeframe/analysis/results/member_end_forces.h"
#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/analysis/solution/renumber_joints.h"
#include "planeframe/analysis/results/result_guards.h"
#include "planeframe/analysis/solution/solve_profile.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// The steps of a run up to the end forces and the restraints' reactions; the solution stays in
// w.profile, where the guard reads it.
void Solve(PlaneFrameBuilder& b, PlaneAnalysisWork& w)
{
    PlaceJointsAsTyped(b.s);
    ASSERT_FALSE(PrepareAnalysisModel(b.s, w).has_value());
    const FreeMotionsFound free = FindFreeMotions(b.s, w);
    ASSERT_FALSE(free.problem.has_value());
    if (free.jointsLaid) MeasureElementsAlongMembers(b.s, w);
    RenumberJoints(b.s, w);
    BuildSkyline(b.s, w);
    ASSERT_FALSE(AssembleStiffness(b.s, w).has_value());
    const std::vector<HeldMotion> held = HoldFreeMotions(b.s, w.profile, free.motions);
    ASSERT_FALSE(JudgeLoadsAlongHeldMotions(b.s, w.profile, free.motions, held).driven.has_value());
    ASSERT_TRUE(SolveProfile(w.profile, b.s.LoadCaseCount).ok());
    MemberEndForces(b.s, w);
    KeepRestraintReactions(b.s, w.profile, held);
}

// A cantilever of 4 m fixed at joint 1, 2 t down at its tip (joint 2) in loading 1.
void TipLoadedCantilever(PlaneFrameBuilder& b)
{
    const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
    b.member(root, tip);
    b.jointLoad(tip, 1, 0, 0, 2);
}

// A beam of 6 m under 1 t/m along it in loading 1: its left end held by `leftSupport`, its right end on a roller.
void BeamUnderOneTonnePerMetre(PlaneFrameBuilder& b, int leftSupport)
{
    const int left = b.joint(0, 0, leftSupport), right = b.joint(6, 0, 3);
    const int m = b.member(left, right);
    b.memberLoad(m, 1, b.loadType(0, 1));
}

TEST(PlaneResultGuards, HandWorkedFramesBalance)
{
    // 1. A cantilever of 4 m fixed at joint 1, 2 t down at its tip: the root takes 2 t and 8 tm.
    // 2. A beam of 6 m on a pin and a roller under 1 t/m along it: 3 t at each end, 4.5 tm at midspan.
    //    On two rollers the same: its slide along X is a free motion a restraint holds, with no load on it.
    // 3. Two bars hinged at both ends from pins at (0, 0) and (6, 0) to (3, 3), 10 t down there: each
    //    carries 10 / (2 sin 45°) = 7.0711 t of compression; the apex's free turn is held by a restraint.
    // 4. A foundation beam of 8 m in two members, pinned at its left end, 10 t down at its middle, bed
    //    k = 1000 t/m², so stiff (I = 1e12 cm⁴, λL = 0.083) that it turns about the pin as a rigid bar:
    //    the bed takes k θ L² / 2 and its moment k θ L³ / 3 = P L / 2 about the pin, so the pin takes
    //    P (1 - 3/4) = 2.5 t.
    struct Case {
        const char* what;
        std::function<void(PlaneFrameBuilder&)> build;
        std::function<void(const PlaneFrameBuilder&)> check;
    };
    const Case cases[] = {
        {"cantilever", TipLoadedCantilever,
         [](const PlaneFrameBuilder& b) {
             EXPECT_NEAR(std::fabs(b.element(1).MomentI[1]), 8, 1e-5);
             EXPECT_NEAR(std::fabs(b.element(1).ShearI[1]), 2, 1e-6);
         }},
        {"pin and roller under 1 t/m", [](PlaneFrameBuilder& b) { BeamUnderOneTonnePerMetre(b, 2); },
         [](const PlaneFrameBuilder& b) {
             EXPECT_NEAR(std::fabs(b.element(1).ShearI[1]), 3, 1e-5);
             EXPECT_NEAR(std::fabs(b.element(1).ShearJ[1]), 3, 1e-5);
             EXPECT_NEAR(std::fabs(b.element(1).SpanMoment[1]), 4.5, 1e-4);
         }},
        {"two rollers under 1 t/m, held along X by a restraint of the solution",
         [](PlaneFrameBuilder& b) { BeamUnderOneTonnePerMetre(b, 3); },
         [](const PlaneFrameBuilder& b) {
             EXPECT_NEAR(std::fabs(b.element(1).ShearI[1]), 3, 1e-5);
             EXPECT_NEAR(std::fabs(b.element(1).SpanMoment[1]), 4.5, 1e-4);
         }},
        {"two hinged bars",
         [](PlaneFrameBuilder& b) {
             const int apex = b.joint(3, 3);
             b.member(b.joint(0, 0, 2), apex, 1, 1);
             b.member(b.joint(6, 0, 2), apex, 1, 1);
             b.jointLoad(apex, 1, 0, 0, 10);
         },
         [](const PlaneFrameBuilder& b) {
             for (int e = 1; e <= 2; ++e) EXPECT_NEAR(b.element(e).NormalI[1], -10 / (2 * std::sin(std::acos(-1.0) / 4)), 1e-4);
         }},
        {"foundation beam on a pin",
         [](PlaneFrameBuilder& b) {
             const int left = b.joint(0, 0, 2), middle = b.joint(4, 0), right = b.joint(8, 0);
             b.member(left, middle, 0, 0, 100, 1e12, 1);
             b.member(middle, right, 0, 0, 100, 1e12, 1);
             b.s.SubgradeModulus = 1000;
             b.jointLoad(middle, 1, 0, 0, 10);
         },
         [](const PlaneFrameBuilder& b) { EXPECT_NEAR(std::fabs(b.element(1).ShearI[1]), 2.5, 2.5e-3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaneFrameBuilder b;
        c.build(b);
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(Solve(b, w));
        c.check(b);
        const MaybeProblem problem = CheckJointBalance(b.s, w, b.s.FreeMotionReactions);
        EXPECT_FALSE(problem.has_value()) << problem->english;
        // The whole run stands as well.
        PlaneFrameBuilder again;
        c.build(again);
        ASSERT_NO_FATAL_FAILURE(again.runOk());
        c.check(again);
    }
}

TEST(PlaneResultGuards, ALoadTheSolutionLeftOutIsFoundUnlessARestraintHoldsIt)
{
    // The cantilever of 4 m with 2 t at its tip, solved; then its tip load becomes 2 t down and 0.5 t along
    // X (a load the solution never saw). The tip is 0.5 t out of balance along X unless a restraint of the
    // solution carried that 0.5 t in that loading. A moment of 1.5 tm added instead is out of balance in
    // turning, and said so in Turkish as well.
    struct Case {
        const char* what;
        std::vector<PlaneRestraintReaction> restraints;
        double moment, px;     // the tip's load after the solution, besides the 2 t down
        const char* english;   // none: the joints balance, or only the Turkish text is checked
        const char* turkish;
    };
    const char* const alongX = "Joint 2 is not in equilibrium along X in loading 1 (by 0.5 t): an internal error of the analysis; the results cannot be trusted.";
    const Case cases[] = {
        {"left out", {}, 0, 0.5, alongX, nullptr},
        {"a restraint's reaction", {{2, 1, {0, 0.5, 0, 0, 0}}}, 0, 0.5, nullptr, nullptr},
        {"a restraint's reaction in another loading", {{2, 1, {0, 0, 0.5, 0, 0}}}, 0, 0.5, alongX, nullptr},
        {"a restraint's reaction in another direction", {{2, 2, {0, 0.5, 0, 0, 0}}}, 0, 0.5, alongX, nullptr},
        {"a moment left out, in Turkish", {}, 1.5, 0, nullptr,
         "2 nolu dugum 1. yuklemede donmede dengede degil (1.5 tm fark): hesabin ic hatasi, sonuclar guvenilir degil."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaneFrameBuilder b;
        TipLoadedCantilever(b);
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(Solve(b, w));
        b.jointLoad(2, 1, c.moment, c.px, 2);
        const MaybeProblem problem = CheckJointBalance(b.s, w, c.restraints);
        ASSERT_EQ(problem.has_value(), c.english != nullptr || c.turkish != nullptr);
        if (problem && c.english) {
            EXPECT_EQ(problem->english, c.english);
        }
        if (problem && c.turkish) {
            EXPECT_EQ(problem->turkish, c.turkish);
        }
    }
}

}  // namespace
}  // namespace kiv1
