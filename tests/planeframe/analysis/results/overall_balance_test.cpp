// Each structure on a bed balanced as a whole with its bed's push worked out from the settlements, on frames
// worked out by hand; the supports' reactions it takes; and a solution made from element terms that lost
// their bed, which every joint balances with, found and refused naming the beam and its bed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/elements/element_description.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/analysis/free_motions/free_motions.h"
#include "planeframe/analysis/free_motions/hold_free_motions.h"
#include "planeframe/analysis/results/member_end_forces.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/analysis/results/overall_balance.h"
#include "planeframe/analysis/results/result_guards.h"
#include "planeframe/analysis/results/support_reactions.h"
#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/solution/assemble_stiffness.h"
#include "planeframe/analysis/solution/build_skyline.h"
#include "planeframe/analysis/solution/renumber_joints.h"
#include "planeframe/analysis/solution/solve_profile.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// Gives every foundation element the plain beam's terms in place of its own once the system is assembled:
// the bed lost from the terms the solution is made with, as the end forces are.
void LoseTheBeds(PlaneFrameBuilder& b, PlaneAnalysisWork& w)
{
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
        ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        if (!(work.section.foundation > 0)) continue;
        ElementSection plain = work.section;
        plain.foundation = 0;
        const LocalMatrix lost = LocalElementStiffness(plain, work.releases);
        LocalMatrix difference{};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) difference[i][j] = lost[i][j] - work.stiffness[i][j];
        const AnalysisBlocks blocks = ToAnalysisFrame(difference, work.c, work.s);
        const PlaneAnalysisElementRecord& element = b.s.PlaneAnalysisElementTable[e];
        const int ends[2] = {element.SolverJointI, element.SolverJointJ};
        const Matrix3* block[2][2] = {{&blocks.II, &blocks.IJ}, {&blocks.JI, &blocks.JJ}};
        for (int a = 0; a < 2; ++a)
            for (int c = 0; c < 2; ++c) {
                if (ends[a] <= 0 || ends[c] <= 0) continue;
                for (int r = 0; r < 3; ++r)
                    for (int q = 0; q < 3; ++q) {
                        const int n = 3 * ends[a] - 2 + r, m = 3 * ends[c] - 2 + q;
                        if (n <= m) w.profile.addTerm(n, m, (*block[a][c])[r][q]);
                    }
            }
        work.stiffness = lost;
        work.stiffnessParts = {lost, LocalMatrix{}};
    }
    // The supports hold their equations again.
    for (int j = 1; j <= b.s.JointCount; ++j) {
        const std::array<bool, 3> held = HeldByTheSupport(b.s.PlaneJointTable[j].Support);
        const int r = b.s.JointRenumbering[static_cast<std::size_t>(j)];
        for (int d = 0; d < 3; ++d)
            if (held[static_cast<std::size_t>(d)] && r > 0) w.profile.restrain(3 * r - 2 + d);
    }
}

// The steps of a run up to the end forces and the restraints' reactions, the displacements left in the
// state as a run leaves them.
void Solve(PlaneFrameBuilder& b, PlaneAnalysisWork& w, bool loseTheBeds = false)
{
    PlaceJointsAsTyped(b.s);
    ASSERT_FALSE(PrepareAnalysisModel(b.s, w).has_value());
    const FreeMotionsFound free = FindFreeMotions(b.s, w);
    ASSERT_FALSE(free.problem.has_value());
    if (free.jointsLaid) MeasureElementsAlongMembers(b.s, w);
    RenumberJoints(b.s, w);
    BuildSkyline(b.s, w);
    ASSERT_FALSE(AssembleStiffness(b.s, w).has_value());
    if (loseTheBeds) LoseTheBeds(b, w);
    const std::vector<HeldMotion> held = HoldFreeMotions(b.s, w.profile, free.motions);
    ASSERT_FALSE(JudgeLoadsAlongHeldMotions(b.s, w.profile, free.motions, held).driven.has_value());
    ASSERT_TRUE(SolveProfile(w.profile, b.s.LoadCaseCount).ok());
    MemberEndForces(b.s, w);
    KeepRestraintReactions(b.s, w.profile, held);
    b.s.EquationCount = w.profile.equationCount();
    b.s.DiagonalAddress = w.profile.diagonalAddresses();
    b.s.StiffnessProfile = w.profile.values();
}

// A sound structure solved as above, and its overall balance found to hold.
void SolveBalanced(const std::function<void(PlaneFrameBuilder&)>& build, PlaneFrameBuilder& b, PlaneAnalysisWork& w)
{
    build(b);
    ASSERT_NO_FATAL_FAILURE(Solve(b, w));
    const MaybeProblem problem = CheckOverallBalance(b.s, w, b.s.FreeMotionReactions);
    EXPECT_FALSE(problem.has_value()) << problem->english;
}

// A foundation beam of 8 m in two members, pinned at its left end, 10 t down at its middle, on k = 1000 t/m²,
// so stiff (Ix = 1e12 cm⁴, λL = 0.083) that it turns about the pin as a rigid bar: the bed's moment about the
// pin, k·θ·L³/3, balances P·L/2, the bed takes k·θ·L²/2 = 3/4 of P and the pin the other 2.5 t.
void PinnedFoundationBeam(PlaneFrameBuilder& b)
{
    const int left = b.joint(0, 0, 2), middle = b.joint(4, 0), right = b.joint(8, 0);
    b.member(left, middle, 0, 0, 100, 1e12, 1);
    b.member(middle, right, 0, 0, 100, 1e12, 1);
    b.s.SubgradeModulus = 1000;
    b.jointLoad(middle, 1, 0, 0, 10);
}

// A foundation beam of 6 m in two members fixed at its left end, its right end 10 t down and 3 tm, a
// uniform 2 t/m and 4 t at 1 m on its first member, Ix = 1e5 cm⁴ on k = 1000 t/m² (λL = 3.5 in all): its bed
// carries a good part of the loads, the rest the fixed end.
void FixedFoundationBeamUnderSpanLoads(PlaneFrameBuilder& b)
{
    const int left = b.joint(0, 0, 1), middle = b.joint(3, 0), right = b.joint(6, 0);
    const int first = b.member(left, middle, 0, 0, 100, 1e5, 1);
    b.member(middle, right, 0, 0, 100, 1e5, 1);
    b.s.SubgradeModulus = 1000;
    b.memberLoad(first, 1, b.loadType(0, 2, {{4, 1}}));
    b.jointLoad(right, 1, 3, 0, 10);
}

// A foundation beam of 10 m in two members 3:4 up a slope, free at both ends (end code 3), 10 t straight down
// at its joint: its bed holds it across the slope, a restraint along it (the load's share along the slope,
// 6 t, drives the slide and is refused: so the load here is square to the slope).
void SlopingFloatingBeam(PlaneFrameBuilder& b)
{
    const int low = b.joint(100, 50), joint = b.joint(104, 53), high = b.joint(108, 56);
    b.member(low, joint, 3, 0, 100, 1e8, 1);
    b.member(joint, high, 0, 3, 100, 1e8, 1);
    b.s.SubgradeModulus = 500;
    b.jointLoad(joint, 1, 0, 10 * 0.6, 10 * 0.8);
}

TEST(OverallBalance, SoundFoundationsBalanceWithTheirBedsPush)
{
    const std::function<void(PlaneFrameBuilder&)> builds[] = {PinnedFoundationBeam, FixedFoundationBeamUnderSpanLoads,
                                                              SlopingFloatingBeam};
    for (const auto& build : builds) {
        PlaneFrameBuilder b;
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(SolveBalanced(build, b, w));
        // And the whole run stands.
        PlaneFrameBuilder again;
        build(again);
        ASSERT_NO_FATAL_FAILURE(again.runOk());
    }
}

TEST(OverallBalance, SupportReactionsAreWhatTheSupportsPutOnTheStructure)
{
    // The pinned rigid bar on its bed: the pin pushes 2.5 t up (−y in the analysis frame) and nothing along X.
    {
        PlaneFrameBuilder b;
        PinnedFoundationBeam(b);
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(Solve(b, w));
        const std::vector<PlaneSupportReaction> reactions = PlaneSupportReactions(b.s, w, b.s.FreeMotionReactions);
        ASSERT_EQ(reactions.size(), 2u);
        EXPECT_EQ(reactions[0].Joint, 1);
        EXPECT_EQ(reactions[0].Direction, 1);
        EXPECT_NEAR(reactions[0].Reaction[1], 0, 1e-9);
        EXPECT_EQ(reactions[1].Direction, 2);
        EXPECT_NEAR(reactions[1].Reaction[1], -2.5, 2.5e-3);  // the bar bends a little (λL = 0.083)
    }
    // A cantilever of 4 m fixed at its root, 2 t down at its tip: the root pushes 2 t up and turns it back by
    // 8 tm counterclockwise (the load turns it clockwise as drawn).
    {
        PlaneFrameBuilder b;
        const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
        b.member(root, tip);
        b.jointLoad(tip, 1, 0, 0, 2);
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(Solve(b, w));
        const std::vector<PlaneSupportReaction> reactions = PlaneSupportReactions(b.s, w);
        ASSERT_EQ(reactions.size(), 3u);
        EXPECT_NEAR(reactions[0].Reaction[1], 8, 1e-9);
        EXPECT_NEAR(reactions[1].Reaction[1], 0, 1e-9);
        EXPECT_NEAR(reactions[2].Reaction[1], -2, 1e-9);
    }
}

TEST(OverallBalance, ASolutionFromTermsThatLostTheirBedIsRefusedNamingTheBeamAndItsBed)
{
    // The fixed beam under span loads solved with the plain beam's terms: the joints balance with them (the
    // end forces come from the same terms), but the settlements are a cantilever's, 0.3 m at the tip, and the
    // bed under them pushes back with far more than the loads.
    PlaneFrameBuilder b;
    FixedFoundationBeamUnderSpanLoads(b);
    PlaneAnalysisWork w;
    ASSERT_NO_FATAL_FAILURE(Solve(b, w, true));
    const MaybeProblem unbalanced = CheckJointBalance(b.s, w, b.s.FreeMotionReactions);
    EXPECT_FALSE(unbalanced.has_value()) << unbalanced->english;
    const MaybeProblem problem = CheckOverallBalance(b.s, w, b.s.FreeMotionReactions);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->english.rfind("Loading 1 does not balance along Y with the reaction of the bed worked out from the settlements (by ", 0), 0u)
        << problem->english;
    EXPECT_NE(problem->english.find("member M"), std::string::npos) << problem->english;
    EXPECT_NE(problem->english.find("the bed it rests on"), std::string::npos) << problem->english;
    EXPECT_EQ(problem->turkish.rfind("1. yukleme, zeminin oturmalardan bulunan tepkisiyle Y yonunde dengede degil (", 0), 0u)
        << problem->turkish;
    EXPECT_NE(problem->turkish.find("uyesi"), std::string::npos) << problem->turkish;
}

// Plain frames whose supports' reactions statics gives (or the closed forms of the propped cantilever and
// the continuous beam): what each support puts on the structure, in the analysis frame (y downward, turns
// counterclockwise), in t and tm. Loads on supported joints go straight into their supports; a moment on a
// pin turns the beam against its other support; a support on a sloping member holds its own directions.
struct Reaction {
    int joint, direction;
    double value;
};

struct StaticsCase {
    const char* name;
    std::function<void(PlaneFrameBuilder&)> build;
    std::vector<Reaction> reactions;  // every held direction
};

const StaticsCase StaticsCases[] = {
    // 6 m fixed at its left end, a roller at its right, 2 t/m: the roller 3qL/8 = 4.5 t, the root 5qL/8 =
    // 7.5 t and qL²/8 = 9 tm counterclockwise.
    {"ProppedCantileverUnderUniformLoad",
     [](PlaneFrameBuilder& b) {
         const int root = b.joint(0, 0, 1), prop = b.joint(6, 0, 3);
         const int m = b.member(root, prop);
         b.memberLoad(m, 1, b.loadType(0, 2));
     },
     {{1, 0, 9}, {1, 1, 0}, {1, 2, -7.5}, {2, 2, -4.5}}},
    // Two spans of 4 m, 3 t/m: the ends 3qL/8 = 4.5 t, the middle 10qL/8 = 15 t.
    {"ContinuousBeamOfTwoEqualSpans",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), c = b.joint(4, 0, 3), d = b.joint(8, 0, 3);
         const int type = b.loadType(0, 3);
         b.memberLoad(b.member(a, c), 1, type);
         b.memberLoad(b.member(c, d), 1, type);
     },
     {{1, 1, 0}, {1, 2, -4.5}, {2, 2, -15}, {3, 2, -4.5}}},
    // 5 m on a pin and a roller, 5 tm counterclockwise on the pin: ±M/L = 1 t, up at the pin.
    {"MomentOnAPinnedSupport",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), c = b.joint(5, 0, 3);
         b.member(a, c);
         b.jointLoad(a, 1, 5, 0, 0);
     },
     {{1, 1, 0}, {1, 2, -1}, {2, 2, 1}}},
    // Loads on the supported joints themselves: 3 t along X and 7 t down on the pin, 4 tm on a fixed root,
    // 2 t down on the roller; the members carry nothing.
    {"LoadsOnSupportedJoints",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), c = b.joint(5, 0, 3), d = b.joint(20, 0, 1), e = b.joint(23, 0);
         b.member(a, c);
         b.member(d, e);
         b.jointLoad(a, 1, 0, 3, 7);
         b.jointLoad(c, 1, 0, 0, 2);
         b.jointLoad(d, 1, 4, 0, 0);
     },
     {{1, 1, -3}, {1, 2, -7}, {2, 2, -2}, {3, 0, -4}, {3, 1, 0}, {3, 2, 0}}},
    // A portal 6 m wide, 4 m high on a pin (left) and a roller: 4 t along X at the left knee and 2 t/m on
    // the beam. The pin takes the 4 t; about the pin, 4·4 + 12·3 = 52 tm turn against the roller's 6 m:
    // 8.667 t up there, 12 − 8.667 = 3.333 t up at the pin.
    {"PortalOnAPinAndARoller",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), c = b.joint(0, 4), d = b.joint(6, 4), e = b.joint(6, 0, 3);
         b.member(a, c);
         const int beam = b.member(c, d);
         b.member(d, e);
         b.memberLoad(beam, 1, b.loadType(0, 2));
         b.jointLoad(c, 1, 0, 4, 0);
     },
     {{1, 1, -4}, {1, 2, -3.0 - 1.0 / 3}, {4, 2, -8.0 - 2.0 / 3}}},
    // A beam up a 3:4 slope from a pin at (0, 0) to a roller at (8, 6): 2 t/m down over its 8 m plan (16 t)
    // gives 8 t at each; 1 t/m square to it over its 10 m (6 t along X, 8 t down through (4, 3)) turns
    // 4·8 + 3·6 = 50 tm about the pin, 6.25 t up at the roller, 1.75 t up and 6 t back at the pin.
    {"BeamUpASlopeOnAPinAndARoller",
     [](PlaneFrameBuilder& b) {
         const int pin = b.joint(0, 0, 2), roller = b.joint(8, 6, 3);
         const int m = b.member(pin, roller);
         b.memberLoad(m, 1, b.loadType(1, 2));
         b.memberLoad(m, 2, b.loadType(0, 1));
     },
     {{1, 1, 0}, {1, 2, -8}, {2, 2, -8}}},
};

TEST(OverallBalance, SupportReactionsOfPlainFramesAreTheirStatics)
{
    for (const StaticsCase& c : StaticsCases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        c.build(b);
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(Solve(b, w));
        const std::vector<PlaneSupportReaction> reactions = PlaneSupportReactions(b.s, w, b.s.FreeMotionReactions);
        ASSERT_EQ(reactions.size(), c.reactions.size());
        for (const Reaction& want : c.reactions) {
            const auto got = std::find_if(reactions.begin(), reactions.end(), [&](const PlaneSupportReaction& r) {
                return r.Joint == want.joint && r.Direction == want.direction;
            });
            ASSERT_NE(got, reactions.end()) << "joint " << want.joint << " direction " << want.direction;
            EXPECT_NEAR(got->Reaction[1], want.value, 1e-9 * (1 + std::abs(want.value)))
                << "joint " << want.joint << " direction " << want.direction;
        }
        // The whole run stands.
        PlaneFrameBuilder again;
        c.build(again);
        ASSERT_NO_FATAL_FAILURE(again.runOk());
    }
    // The sloping beam's load square to it, in loading 2.
    PlaneFrameBuilder b;
    StaticsCases[5].build(b);
    PlaneAnalysisWork w;
    ASSERT_NO_FATAL_FAILURE(Solve(b, w));
    const std::vector<PlaneSupportReaction> reactions = PlaneSupportReactions(b.s, w, b.s.FreeMotionReactions);
    ASSERT_EQ(reactions.size(), 3u);
    EXPECT_NEAR(reactions[0].Reaction[2], -6, 1e-9);
    EXPECT_NEAR(reactions[1].Reaction[2], -1.75, 1e-9);
    EXPECT_NEAR(reactions[2].Reaction[2], -6.25, 1e-9);
}

// The pinned bar on its bed turned up a slope, stiff enough to stay straight to 1e-6 (Ix = 1e14 cm⁴): with
// 10 t square to it at its middle, its bed takes 3/4 and the pin 2.5 t square to the bar, nothing along it,
// at every bearing.
TEST(OverallBalance, APinnedBarOnItsBedTakesAQuarterOfItsLoadAtThePinAtAnyBearing)
{
    const double Pi = std::acos(-1.0);
    for (const double degrees : {0.0, 5.0, 30.0, 45.0, 89.0, 150.0}) {
        SCOPED_TRACE(::testing::Message() << degrees << "°");
        const double c = std::cos(degrees * Pi / 180), s = std::sin(degrees * Pi / 180);
        const auto build = [&](PlaneFrameBuilder& b) {
            const int pin = b.joint(0, 0, 2), middle = b.joint(4 * c, 4 * s), end = b.joint(8 * c, 8 * s);
            b.member(pin, middle, 0, 0, 100, 1e14, 1);
            b.member(middle, end, 0, 0, 100, 1e14, 1);
            b.s.SubgradeModulus = 1000;
            // Square to the bar, down on the level one: (sin θ, cos θ) in the analysis frame (y downward).
            b.jointLoad(middle, 1, 0, 10 * s, 10 * c);
        };
        PlaneFrameBuilder b;
        PlaneAnalysisWork w;
        ASSERT_NO_FATAL_FAILURE(SolveBalanced(build, b, w));
        const std::vector<PlaneSupportReaction> reactions = PlaneSupportReactions(b.s, w, b.s.FreeMotionReactions);
        ASSERT_EQ(reactions.size(), 2u);
        EXPECT_NEAR(reactions[0].Reaction[1], -2.5 * s, 2.5e-5);
        EXPECT_NEAR(reactions[1].Reaction[1], -2.5 * c, 2.5e-5);
        PlaneFrameBuilder again;
        build(again);
        ASSERT_NO_FATAL_FAILURE(again.runOk());
    }
}

// Plain frames of every span-load kind Kiv1 has, level, sloping, far from the origin and side by side: each
// balances as a whole with its loads as typed, and the whole run stands. Units: m, t.
// A portal of 4 m columns and a 6 m beam fixed at its feet, from (x0, 0): 2 t/m across the beam with point
// loads of 3 t at 2 m and 1 t at its end (6.0005 m, within the typing of it), 0.4 t/m across the left column,
// 1 t along X at the left knee; a gable of two rafters 3:4 up to a ridge 3 m above fixed eaves, 8 m apart,
// from (x0 + 10, 0): 1.5 t/m per metre of plan down on both rafters and 2 t at 1 m of plan on the left one.
void PortalAndGable(PlaneFrameBuilder& b, double x0)
{
    const int leftFoot = b.joint(x0, 0, 1), leftKnee = b.joint(x0, 4), rightKnee = b.joint(x0 + 6, 4),
              rightFoot = b.joint(x0 + 6, 0, 1);
    const int left = b.member(leftFoot, leftKnee);
    b.member(rightFoot, rightKnee);
    const int beam = b.member(leftKnee, rightKnee);
    b.memberLoad(beam, 1, b.loadType(0, 2, {{3, 2}, {1, 6.0005}}));
    b.memberLoad(left, 1, b.loadType(0, 0.4));
    b.jointLoad(leftKnee, 1, 0, 1, 0);
    const int eave = b.joint(x0 + 10, 0, 1), ridge = b.joint(x0 + 14, 3), otherEave = b.joint(x0 + 18, 0, 1);
    b.memberLoad(b.member(eave, ridge), 1, b.loadType(1, 1.5, {{2, 1}}));
    b.memberLoad(b.member(ridge, otherEave), 1, b.loadType(1, 1.5));
}

TEST(OverallBalance, SoundPlainFramesOfEveryLoadKindRunAtAnySite)
{
    for (const double x0 : {0.0, 19000.0, -55000.0}) {
        SCOPED_TRACE(x0);
        PlaneFrameBuilder b;
        PortalAndGable(b, x0);
        ASSERT_NO_FATAL_FAILURE(b.runOk());
    }
    // The portal's supports carry its loads as typed: 2 · 6 + 3 + 1 = 16 t down, 0.4 · 4 + 1 = 2.6 t along X;
    // the gable's its 1.5 · 8 + 2 = 14 t.
    PlaneFrameBuilder b;
    PortalAndGable(b, 0);
    ASSERT_NO_FATAL_FAILURE(b.runOk());
    PlaneAnalysisWork w;
    PlaneFrameBuilder again;
    PortalAndGable(again, 0);
    ASSERT_NO_FATAL_FAILURE(Solve(again, w));
    double portalY = 0, portalX = 0, gableY = 0;
    for (const PlaneSupportReaction& r : PlaneSupportReactions(again.s, w, again.s.FreeMotionReactions)) {
        if (r.Direction == 2) (r.Joint <= 4 ? portalY : gableY) += r.Reaction[1];
        if (r.Direction == 1 && r.Joint <= 4) portalX += r.Reaction[1];
    }
    EXPECT_NEAR(portalY, -16, 1e-6);
    EXPECT_NEAR(portalX, -2.6, 1e-6);
    EXPECT_NEAR(gableY, -14, 1e-6);
}

// Adds `by` (t) across the element at its end I to its fixed-end reactions in loading 1, and to the
// right-hand sides as the assembly adds them: the solution and the end forces carry the change alike.
void AlterFixedEndReaction(PlaneProgramState& s, PlaneAnalysisWork& w, int e, double by)
{
    ElementWork& work = w.elements[static_cast<std::size_t>(e)];
    LocalVector change{};
    change[TransverseI] = by;
    work.fixedEnd[1][TransverseI] += by;
    Vector3 atI{}, atJ{};
    LoadTermsToAnalysisFrame(change, work.c, work.s, atI, atJ);
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    for (int d = 0; d < 3; ++d)
        if (element.SolverJointI > 0) w.profile.rightHandSide(3 * element.SolverJointI - 2 + d, 1) -= atI[d];
}

TEST(OverallBalance, AWrongFixedEndReactionIsRefusedNamingTheStructure)
{
    // The portal's beam (element 3) delivers 0.2 t more across itself at its end I than its loads: every joint
    // balances with it, the supports' reactions miss it. Refused at the origin and 19 km out, naming the
    // portal by its lowest joint; the gable beside it balances.
    for (const double x0 : {0.0, 19000.0}) {
        SCOPED_TRACE(x0);
        PlaneFrameBuilder b;
        PortalAndGable(b, x0);
        PlaneAnalysisSeams seams;
        seams.afterAssembly = [](PlaneProgramState& s, PlaneAnalysisWork& w) { AlterFixedEndReaction(s, w, 3, 0.2); };
        const PlaneOutcome outcome = PlaneRunAnalysis(b.s, seams);
        ASSERT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.rfind("Loading 1: the structure of joint 1 (4 joints) does not balance as a whole along Y: "
                                        "the loads as typed add up to 16 t, the reactions to ",
                                        0),
                  0u)
            << outcome.message;
        EXPECT_NE(outcome.message.find(": an internal error of the analysis; the results cannot be trusted."), std::string::npos)
            << outcome.message;
        EXPECT_EQ(b.s.AnalysisElementCount, 0) << "a refused run leaves no results";
    }
    PlaneFrameBuilder b;
    b.s.LanguageFlag = 0;
    PortalAndGable(b, 0);
    PlaneAnalysisSeams seams;
    seams.afterAssembly = [](PlaneProgramState& s, PlaneAnalysisWork& w) { AlterFixedEndReaction(s, w, 3, 0.2); };
    const PlaneOutcome outcome = PlaneRunAnalysis(b.s, seams);
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.rfind("1. yuklemede 1 nolu dugumun yapisi (4 dugum) butun olarak Y yonunde dengede degil: yazilan yukler 16 t", 0), 0u)
        << outcome.message;
}

}  // namespace
}  // namespace kiv1
