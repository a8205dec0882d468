// Members of any stiffness at supports. A direction a support holds has no equation: it does not move, and its
// reaction is what the elements' end forces there leave of the joint's loads. So however stiff the members that
// meet a support, its reactions are those of statics (they were held by springs of 1e20 t/m, and members beyond
// 1e-5 of a spring were refused: a stiffer member would have moved the support and changed the reactions).
// Reactions are read as the report reads them, HeldReactionScale times the ".DEP" field of a held direction.
// Units: m, t; sections in cm², cm⁴; E = 2.1e7 t/m².

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using test_support::Held;
using test_support::PlaneMember;
using test_support::PlaneStructure;

constexpr double E = 2.1e7;

std::string allLines(const AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

// A continuous beam of two spans of 2l on a pin and two rollers, four elements of l, 1 t down at the middle of
// the first span: the reactions are 13/32, 22/32 and −3/32 t for any section and span (three-moment equation).
PlaneStructure ContinuousBeam(double l, double area, double inertia)
{
    PlaneStructure beam;
    beam.joints = {{0, 0, Held::Pin}, {l, 0, Held::Nothing}, {2 * l, 0, Held::Roller}, {3 * l, 0, Held::Nothing},
                   {4 * l, 0, Held::Roller}};
    for (int k = 0; k < 4; ++k)
        beam.members.push_back(PlaneMember{k, k + 1, false, false, area, inertia, "B"});
    beam.loaded = 1;
    beam.load = 1;
    return beam;
}

TEST(StiffMembersAtSupports, AContinuousBeamOfAnySectionGivesTheReactionsOfStatics)
{
    // Ordinary sections, arms typed "rigid" up to A = 1e6 cm², I = 1e10 cm⁴ on elements of 0.05 to 1 m, and a
    // beam typed with A = I = 1e16 on 0.15 m elements (EA/l = 1.4e20 t/m along X at the pin: once refused as
    // too stiff for the supports' springs, each member named).
    struct Case {
        double l, area, inertia;
    };
    const Case cases[] = {{1, 100, 1e4},      {0.1, 100, 1e4},   {0.1, 1e6, 1e8}, {0.1, 1e6, 1e10}, {0.05, 1e6, 1e10},
                          {0.15, 1e6, 1e10},  {0.5, 1e6, 1e10},  {1, 1e6, 1e10},  {1, 1e8, 1e12},   {0.15, 1e16, 1e16}};
    const std::array<double, 3> hand{13.0 / 32, 22.0 / 32, -3.0 / 32};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "l = " << c.l << " m, A = " << c.area << ", I = " << c.inertia);
        EnglishModel model(FreshFolder("stiff_at_supports_beam") + "/M");
        AnalysisRun run(model.s);
        const std::vector<std::int32_t> joints = testing::BuildInSpace(model.m, ContinuousBeam(c.l, c.area, c.inertia), Placement{});
        ASSERT_TRUE(run.Run()) << allLines(run);
        const std::int32_t supports[3] = {joints[0], joints[2], joints[4]};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(-HeldReactionScale * run.Displacement(supports[k], 1)[3], hand[static_cast<std::size_t>(k)], 1e-6)
                << "support at joint " << supports[k];
    }
}

TEST(StiffMembersAtSupports, ACantileverOfAnyStiffnessCarriesStaticsToItsFoot)
{
    // A cantilever of 1 m along X (C), fixed at its foot, 1 t down at its tip, of A = 100 cm² and I = J chosen so
    // that 12EI/l³, its largest term at the foot (along Y and Z), stands at a share of 1e15 t/m, the most the
    // supports' springs of 1e20 took: beyond it (from 1.02 of it) the run was refused. At every share the foot
    // carries statics, 1 t up and 1 tm, and the member's end forces say the same.
    for (const double share : {0.5, 0.99, 1.02, 2.0, 1e6}) {
        SCOPED_TRACE(share);
        const double inertia = share * 1e15 / (12 * E) * 1e8;  // cm⁴
        PlaneStructure cantilever;
        cantilever.joints = {{0, 0, Held::Fixed}, {1, 0, Held::Nothing}};
        cantilever.members = {PlaneMember{0, 1, false, false, 100, inertia, "C"}};
        cantilever.loaded = 1;
        cantilever.load = 1;
        EnglishModel model(FreshFolder("stiff_at_supports_cantilever") + "/M");
        AnalysisRun run(model.s);
        const std::vector<std::int32_t> joints = testing::BuildInSpace(model.m, cantilever, Placement{});
        ASSERT_TRUE(run.Run()) << allLines(run);
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_NEAR(std::hypot(f[Txi], f[Tyi]), 1, 1e-5);
        EXPECT_NEAR(std::hypot(f[Mxi], f[Myi]), 1, 1e-5);
        const Resultant reactions = testing::SupportReactions(run, 1), loads = testing::JointLoadResultant(run.s, 1);
        EXPECT_LT(testing::ForceImbalance(reactions, loads), 1e-9);
        EXPECT_LT(testing::MomentImbalance(reactions, loads), 1e-9);
        EXPECT_NEAR(-HeldReactionScale * run.Displacement(joints[0], 1)[3], 1, 1e-9);
        // A held direction does not move: its field holds the reaction, some 1e-20, never a movement.
        EXPECT_LT(std::fabs(run.Displacement(joints[0], 1)[3]), 1e-19);
    }
}

}  // namespace
}  // namespace kiv3d
