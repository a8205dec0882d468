// Structures an engineer checks by hand that Kiv3D refuses, or names wrongly, though the free motions of its
// structure are found from the geometry: a beam on two rollers under a moment in its plane, beams on a pin
// and rollers on a bearing a fraction of a degree off an axis, a flat three-hinged arch, a cantilever of the
// largest section a file holds. Units: m, t; sections in cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using test_support::Held;
using test_support::PlaneMember;
using test_support::PlaneStructure;

std::string allLines(const AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

// A beam of two 3 m elements on two rollers (vertical only) at its ends, on a bearing in plan. The rollers
// leave it free to slide in plan, to turn in plan and to spin about its axis; a moment M = 2 tm at the
// middle joint about the horizontal axis square to the beam (in its vertical plane) drives none of them and
// is carried by the rollers as a couple: ±M/L = ±2/6 = ±0.3333 t, as Kiv1 carries it. The check of the load
// totals counts forces only: a moment about Y is no load along Y (nor the -8.7e-8 tm that cos 90° leaves
// about Y on the bearing of 90°).
TEST(BeamOnTwoRollers, CarriesAMomentInItsPlaneAsACouple)
{
    for (const double bearing : {0.0, 31.0, 90.0}) {
        SCOPED_TRACE(::testing::Message() << "bearing " << bearing << "°");
        EnglishModel model(FreshFolder("core_break_rollers_moment") + "/B");
        auto& [s, m] = model;
        const Placement p{{0, 0, 0}, bearing};
        const std::int32_t a = joint(m, p.At(0, 0), 3), c = joint(m, p.At(3, 0)), d = joint(m, p.At(6, 0), 3);
        m.Member(a, c, testing::Ipe300);
        m.Member(c, d, testing::Ipe300);
        const double b = bearing * Degree, M = 2;
        m.JointLoad(c, 1, 0, 0, 0, float(-std::sin(b) * M), float(std::cos(b) * M), 0);
        AnalysisRun run(s);
        if (!run.Run()) {
            ADD_FAILURE() << "refused:" << allLines(run);
            continue;
        }
        const double Ra = -1e20 * run.Displacement(a, 1)[3], Rd = -1e20 * run.Displacement(d, 1)[3];
        EXPECT_NEAR(std::fabs(Ra), M / 6, 1e-4);
        EXPECT_NEAR(Ra + Rd, 0, 1e-6);
    }
}

// The other side: a moment about the vertical axis turns the same beam in plan, which the rollers leave
// free, so the run is refused, naming the load that drives the turn: the moment about Z on the middle joint.
TEST(BeamOnTwoRollers, TurnedInPlanByAMomentIsRefusedNamingTheTurn)
{
    EnglishModel model(FreshFolder("rollers_turned_in_plan") + "/B");
    auto& [s, m] = model;
    const std::int32_t a = m.Joint(0, 0, 0, 3), c = m.Joint(3, 0, 0), d = m.Joint(6, 0, 0, 3);
    m.Member(a, c, testing::Ipe300);
    m.Member(c, d, testing::Ipe300);
    m.JointLoad(c, 1, 0, 0, 0, 0, 0, 2);
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    bool named = false;
    for (const std::string& line : run.report.lines)
        if (const auto free = testing::ReadFreeJointLine(line))
            named = named || (free->joint == c && free->direction == "RZ");
    EXPECT_TRUE(named) << allLines(run);
}

// Beams of 8.7 m along a bearing in plan, their coordinates as worked out (single precision): a pin at 0 and
// rollers (vertical only) at 4.35 m and 8.7 m.
//  - Continuous, 1.7 t down at 2.15 m. Three-moment equation (a = 2.15, L = 4.35):
//    M_B = −P·a(L² − a²)/L / (2 · 2L) = −1.7 · 2.15 · 14.3 / 4.35 / 17.4 = −0.690534 tm, so the pin takes
//    P(L − a)/L + M_B/L = 0.859770 − 0.158743 = 0.701027 t, the far roller M_B/L = −0.158743 t (held down)
//    and the middle roller 1.7 − 0.701027 + 0.158743 = 1.157716 t.
//  - Gerber, hinged at 6.1 m (member 2 released at its end there), 1.7 t down at 7.4 m. The part beyond the
//    hinge (2.6 m) puts 1.7 · 1.3 / 2.6 = 0.85 t on the far roller and 0.85 t on the hinge; the overhang
//    carries that to the middle roller, 0.85 · 6.1 / 4.35 = 1.191954 t, and pulls the pin down by 0.341954 t.
// At a bearing a fraction of a degree off an axis their joints as stored stand up to some 4e-10 m off the
// line they fit. Left there (a laying used to pass over a joint it moved by less than a millionth of the
// tolerance, 1e-9 m), the spin about the beam's axis keeps them as a lever: the vertical 1.7 t did some
// 7e-10 tm of work along a turn of one radian, more than the rounding the judgement of loads allows (1e4
// units of double precision of reach / shortest element, 2e-10 tm), and the run was refused (" 1 joint free
// RX") at 56 of 199 bearings between 0.01° and 2°. A joint farther off than that rounding is laid.
struct BeamNearAnAxis {
    const char* name;
    PlaneStructure beam;
    double reactions[3];  // t up: pin, middle roller, far roller
};

std::vector<BeamNearAnAxis> BeamsNearAnAxis()
{
    std::vector<BeamNearAnAxis> beams(2);
    beams[0].name = "Continuous";
    beams[0].beam.joints = {{0, 0, Held::Pin}, {2.15, 0, Held::Nothing}, {4.35, 0, Held::Roller}, {6.1, 0, Held::Nothing}, {8.7, 0, Held::Roller}};
    beams[0].beam.members = {PlaneMember{0, 1}, PlaneMember{1, 2}, PlaneMember{2, 3}, PlaneMember{3, 4}};
    beams[0].beam.loaded = 1;
    beams[0].beam.load = 1.7;
    beams[0].reactions[0] = 0.701027, beams[0].reactions[1] = 1.157716, beams[0].reactions[2] = -0.158743;
    beams[1].name = "Gerber";
    beams[1].beam.joints = {{0, 0, Held::Pin}, {4.35, 0, Held::Roller}, {6.1, 0, Held::Nothing}, {7.4, 0, Held::Nothing}, {8.7, 0, Held::Roller}};
    beams[1].beam.members = {PlaneMember{0, 1}, PlaneMember{1, 2, false, true}, PlaneMember{2, 3}, PlaneMember{3, 4}};
    beams[1].beam.loaded = 3;
    beams[1].beam.load = 1.7;
    beams[1].reactions[0] = -0.341954, beams[1].reactions[1] = 1.191954, beams[1].reactions[2] = 0.85;
    return beams;
}

TEST(BeamOnAPinAndRollersNearAnAxis, RunsWithTheReactionsOfStatics)
{
    for (const BeamNearAnAxis& b : BeamsNearAnAxis()) {
        const std::size_t rollers[3] = {0, b.beam.joints[1].held == Held::Roller ? 1u : 2u, 4};
        for (const double bearing : {0.05, 0.1, 0.5, 1.0, 89.95, 180.05, 269.95}) {
            SCOPED_TRACE(::testing::Message() << b.name << ", bearing " << bearing << "°");
            EnglishModel model(FreshFolder("core_break_near_axis") + "/G");
            auto& [s, m] = model;
            const std::vector<std::int32_t> joints = testing::BuildInSpace(m, b.beam, Placement{{0, 0, 0}, bearing});
            AnalysisRun run(s);
            if (!run.Run()) {
                ADD_FAILURE() << "refused:" << allLines(run);
                continue;
            }
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(-1e20 * run.Displacement(joints[rollers[k]], 1)[3], b.reactions[k], 1e-4) << "support at joint " << joints[rollers[k]];
        }
    }
}

// A three-hinged arch exactly flat (the crown on the line of its pins) under 0.4 t down at the crown. What
// moves is the crown across the line, by δ, each member turning by δ/5 about its pin, and the load drives
// it: the refusal names the crown (joint 2) and the direction it moves in, as Kiv1 does ("joint 2 can move
// freely along Y"): by a move before any turn. In the measure a motion's restraint is chosen in (moves over
// the mean element length) the pins' turns are as large as the crown's move, and were named instead
// (" 3 joint free RY").
TEST(FlatThreeHingedArch, IsRefusedNamingTheCrownAndTheDirectionItMoves)
{
    for (const auto typing : {test_support::HingeTyping::OneMember, test_support::HingeTyping::BothMembers})
        for (const double tilt : {0.0, 31.0}) {
            SCOPED_TRACE(::testing::Message() << test_support::NameOf(typing) << ", tilted " << tilt << "°");
            PlaneStructure arch = test_support::TwoMemberArch(0, typing);
            const double c = std::cos(tilt * Degree), s = std::sin(tilt * Degree);
            for (test_support::PlaneJoint& j : arch.joints) {
                const double along = j.along, up = j.up;
                j.along = along * c - up * s;
                j.up = along * s + up * c;
            }
            EnglishModel model(FreshFolder("core_break_flat_arch") + "/A");
            const std::vector<std::int32_t> joints = testing::BuildInSpace(model.m, arch, Placement{});
            AnalysisRun run(model.s);
            ASSERT_FALSE(run.Run());
            const std::optional<testing::FreeJointLine> named = testing::ReadFreeJointLine(run.report.lines.front());
            ASSERT_TRUE(named) << allLines(run);
            EXPECT_EQ(named->joint, joints[1]) << run.report.lines.front();
            EXPECT_NE(std::string(" X Z ").find(" " + named->direction + " "), std::string::npos) << run.report.lines.front();
        }
}

// A cantilever of 3 m fixed at its foot, A = I = J = 3.4e38 (the largest value a single-precision file
// holds), 1 t down at its tip: by statics the foot carries 1 t of shear and 3 tm. Kiv1 gives that. Kiv3D
// reports " Internal error of the analysis: joint 2 lost its stiffness ... where no free motion was found"
// for each of the tip's six directions. No free motion was missed: the section is beyond what the analysis
// holds (E·A/L = 2.1e7 · 3.4e34 / 3 = 2.4e41 t/m, beyond single precision and some 1e21 times the support's
// spring). Statics, or a refusal naming the member, never an internal error.
TEST(CantileverOfTheLargestSection, GivesStaticsOrIsRefusedNamingTheMember)
{
    PlaneStructure cantilever;
    cantilever.joints = {{0, 0, Held::Fixed}, {3, 0, Held::Nothing}};
    cantilever.members = {PlaneMember{0, 1, false, false, 3.4e38, 3.4e38, "ARM"}};
    cantilever.loaded = 1;
    cantilever.load = 1;
    EnglishModel model(FreshFolder("core_break_largest_section") + "/C");
    testing::BuildInSpace(model.m, cantilever, Placement{});
    AnalysisRun run(model.s);
    if (run.Run()) {
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_NEAR(std::hypot(f[Mxi], f[Myi]), 3, 1e-4);
        EXPECT_NEAR(std::hypot(f[Txi], f[Tyi]), 1, 1e-4);
        return;
    }
    EXPECT_FALSE(run.HasLine("Internal error")) << allLines(run);
    EXPECT_TRUE(run.HasLine("ARM1")) << allLines(run);
}

}  // namespace
}  // namespace kiv3d
