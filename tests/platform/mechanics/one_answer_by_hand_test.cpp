// One structure, one answer, checked by hand where the two programs part. Each structure is built once
// (tests/support/typed_plane_structures.h) and run in Kiv3D in the vertical plane along X and in Kiv1 in its
// own plane, from the same single-precision coordinates, sections and loads.

#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using test_support::Held;
using test_support::HingeTyping;
using test_support::PlaneMember;
using test_support::PlaneStructure;

// What a run gave: whether it ran, its first words, and the axial forces (t, tension positive) of elements
// 1 and 2 in loading 1.
struct Outcome {
    bool ran = false;
    std::string message;
    std::array<double, 2> axial{};
};

// The structure in Kiv3D along X from the origin, its crown (joint 2 of the structure, index 1) loaded by
// `along` t along X as well as by the structure's own load.
Outcome InKiv3D(const PlaneStructure& structure, double along)
{
    kiv3d::EnglishModel model(kiv3d::FreshFolder("core_break_agree") + "/M");
    kiv3d::AnalysisRun run(model.s);
    const std::vector<std::int32_t> joints = kiv3d::testing::BuildInSpace(model.m, structure, kiv3d::Placement{});
    if (along != 0) model.m.JointLoad(joints[1], 1, float(along), 0, 0);
    Outcome outcome;
    outcome.ran = run.Run();
    if (!outcome.ran) {
        outcome.message = run.report.lines.empty() ? "" : run.report.lines.front();
        return outcome;
    }
    outcome.axial = kiv3d::testing::AxialForces(run);
    return outcome;
}

Outcome InKiv1(const PlaneStructure& structure, double along)
{
    kiv1::testing_support::PlaneFrameBuilder b;
    const std::vector<int> joints = kiv1::testing_support::BuildInPlane(b, structure, 0, 0);
    if (along != 0) b.jointLoad(joints[1], 1, 0, along, 0);
    const kiv1::PlaneOutcome result = b.run();
    Outcome outcome;
    outcome.ran = result.ok;
    outcome.message = result.message;
    if (result.ok) outcome.axial = kiv1::testing_support::AxialForces(b);
    return outcome;
}

// A three-hinged arch (pins 10 m apart, the crown f above their line) or a two-bar truss joint, loaded by
// 1 t along the line of its pins at the crown and nothing else. Beyond twice the typing tolerance (f = 2.5
// mm, t = 1 mm) both programs run it however the hinge is typed: a horizontal force H at the crown of a
// three-hinged arch of span L and rise f gives the member from the first pin H/2 · (L/2)/√((L/2)² + f²) ≈
// +0.5 t of tension and the other −0.5 t (for f = 2.5 mm the cosine differs from 1 by 1e-7). At f = 0 and
// within the typing (0.5 mm, 1.5 mm) the crown's free motion across the line is not driven by a load
// along it. The rule decides it once, the same in Kiv1 and Kiv3D and for each way of typing the hinge: the
// crown moves across the line alone, its members swinging about their pins whether they are bars or
// members released at the crown, as the joint of two bars in line does; a load along the line does no work
// along that and is carried, ±0.5 t (a load across it drives it, and the run is refused naming the crown).
// Kiv1 ran all three typings while Kiv3D refused the arch released at the crown on one or both members
// ("2 joint free Z") as a mechanism and ran only the pin-jointed one.
TEST(OneStructureOneAnswer, AnArchWithinTheTypingOfItsPinsLineLoadedAlongThatLine)
{
    const double P = 1;
    for (const double rise : {0.0, 0.0005, 0.0015, 0.0025}) {
        std::vector<std::string> verdicts;
        bool anyRan = false, anyRefused = false;
        for (const HingeTyping typing : {HingeTyping::OneMember, HingeTyping::BothMembers, HingeTyping::PinJointed}) {
            PlaneStructure arch = test_support::TwoMemberArch(rise, typing);
            arch.load = 0;
            for (const auto& [program, outcome] : {std::pair{"Kiv3D", InKiv3D(arch, P)}, std::pair{"Kiv1", InKiv1(arch, P)}}) {
                SCOPED_TRACE(::testing::Message() << "rise " << rise * 1000 << " mm, " << test_support::NameOf(typing) << ", " << program);
                verdicts.push_back(std::string(program) + " " + test_support::NameOf(typing) + (outcome.ran ? " runs" : " refuses: " + outcome.message));
                (outcome.ran ? anyRan : anyRefused) = true;
                if (!outcome.ran) continue;
                EXPECT_NEAR(outcome.axial[0], P / 2, 1e-4);
                EXPECT_NEAR(outcome.axial[1], -P / 2, 1e-4);
            }
        }
        if (anyRan && anyRefused) {
            std::string all;
            for (const std::string& v : verdicts) all += "\n  " + v;
            ADD_FAILURE() << "rise " << rise * 1000 << " mm gets two answers:" << all;
        }
    }
}

// A continuous beam of two spans of 0.3 m (joints every 0.15 m) on a pin and two rollers, A = I = x (cm²,
// cm⁴) throughout, 1 t down at the middle of the first span. Its reactions do not depend on a uniform EI
// (three-moment equation, a = L/2: M_B = −P·a(L² − a²)/L / (4L) = −3PL/32): at the pin P/2 + M_B/L =
// 13/32 t, at the middle roller 22/32 t and at the far roller −3/32 t (held down). x = 1e16 is an arm "typed
// rigid" as users type it. Both programs hold a supported direction out of the equations and give 13/32 t to
// 1e-6 at every x (Kiv3D once held it by a spring of 1e20 t/m: 12EI/l³ = 7.5e18 t/m at x = 1e16 left the
// springs giving 7 % of the beam's own deflections, and reactions of 0.40748 / 0.68504 / −0.09252 t).
TEST(OneStructureOneAnswer, AContinuousBeamOfAStiffSectionGivesTheReactionsOfStatics)
{
    const double P = 1, span = 0.3;
    const std::array<double, 3> hand{13.0 / 32, 22.0 / 32, -3.0 / 32};
    for (const double x : {1e14, 1e16, 1e18}) {
        SCOPED_TRACE(::testing::Message() << "A = I = " << x);
        PlaneStructure beam;
        beam.joints = {{0, 0, Held::Pin}, {span / 2, 0, Held::Nothing}, {span, 0, Held::Roller}, {1.5 * span, 0, Held::Nothing},
                       {2 * span, 0, Held::Roller}};
        for (int k = 0; k < 4; ++k) beam.members.push_back(PlaneMember{k, k + 1, false, false, x, x, "B"});
        beam.loaded = 1;
        beam.load = P;

        kiv3d::EnglishModel model(kiv3d::FreshFolder("core_break_stiff_beam") + "/M");
        kiv3d::AnalysisRun run(model.s);
        const std::vector<std::int32_t> joints = kiv3d::testing::BuildInSpace(model.m, beam, kiv3d::Placement{});
        ASSERT_TRUE(run.Run()) << run.report.lines.front();
        const std::int32_t supports[3] = {joints[0], joints[2], joints[4]};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(-kiv3d::HeldReactionScale * run.Displacement(supports[k], 1)[3], hand[static_cast<std::size_t>(k)], 1e-6 * P)
                << "Kiv3D, support at joint " << supports[k];

        kiv1::testing_support::PlaneFrameBuilder b;
        const std::vector<int> planeJoints = kiv1::testing_support::BuildInPlane(b, beam, 0, 0);
        const kiv1::PlaneOutcome outcome = b.run();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        // The first element's shear at the pin is the pin's reaction.
        for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
            if (b.element(e).Member == 1 && b.element(e).JointI == planeJoints[0])
                EXPECT_NEAR(std::fabs(b.s.ElementEndForces[static_cast<std::size_t>(e)][1].ShearI), hand[0], 1e-6) << "Kiv1";
        }
    }
}

}  // namespace
