// Members too stiff for the springs that hold their supports. Each supported direction is held by a spring of
// 1e20 (t/m, tm/rad) added to its equation, and the reactions are read back as 1e20 times its give: a member
// whose stiffness along a held direction comes near the spring would move the support and change the
// reactions, with no check of the solution seeing it. Up to 1e-5 of the spring the reactions are
// statics to that share; beyond it the run is refused before the solution, naming the member. Units: m, t;
// sections in cm², cm⁴; E = 2.1e7 t/m².

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "platform/mechanics/analysis_thresholds.h"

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
// the first span: the reactions are 13/32, 22/32 and −3/32 t for any section and span.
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

TEST(TooStiffForSupports, SectionsAsUsersTypeThemGiveTheReactionsOfStatics)
{
    // Ordinary sections, and arms typed "rigid" up to A = 1e6 cm², I = 1e10 cm⁴ on elements of 0.1 to 1 m
    // (12EI/l³ = 2e14 t/m at 0.05 m: a fifth of the largest a support takes).
    struct Case {
        double l, area, inertia;
    };
    const Case cases[] = {{1, 100, 1e4}, {0.1, 100, 1e4}, {0.1, 1e6, 1e8}, {0.1, 1e6, 1e10}, {0.05, 1e6, 1e10}, {0.15, 1e6, 1e10},
                          {0.5, 1e6, 1e10}, {1, 1e6, 1e10}, {1, 1e8, 1e12}};
    const std::array<double, 3> hand{13.0 / 32, 22.0 / 32, -3.0 / 32};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "l = " << c.l << " m, A = " << c.area << ", I = " << c.inertia);
        EnglishModel model(FreshFolder("too_stiff_sound") + "/M");
        AnalysisRun run(model.s);
        const std::vector<std::int32_t> joints = testing::BuildInSpace(model.m, ContinuousBeam(c.l, c.area, c.inertia), Placement{});
        ASSERT_TRUE(run.Run()) << allLines(run);
        const std::int32_t supports[3] = {joints[0], joints[2], joints[4]};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(-SupportSpring * run.Displacement(supports[k], 1)[3], hand[static_cast<std::size_t>(k)], 1e-6)
                << "support at joint " << supports[k];
    }
}

TEST(TooStiffForSupports, AMemberBeyondAHundredThousandthOfItsSupportsSpringIsRefusedNamingIt)
{
    // A cantilever of 1 m along X (C), fixed at its foot, 1 t down at its tip, of A = 100 cm² and I = J chosen
    // so that 12EI/l³, its largest term at the foot (along Y and Z), stands at a share of the largest a support
    // takes (SupportSpringShare · 1e20 = 1e15 t/m). Within it the foot carries statics: 1 t and 1 tm.
    const double allowed = platform::mechanics::thresholds::SupportSpringShare * SupportSpring;
    for (const double share : {0.5, 0.99, 1.02, 2.0, 1e6}) {
        SCOPED_TRACE(share);
        const double inertia = share * allowed / (12 * E) * 1e8;  // cm⁴
        PlaneStructure cantilever;
        cantilever.joints = {{0, 0, Held::Fixed}, {1, 0, Held::Nothing}};
        cantilever.members = {PlaneMember{0, 1, false, false, 100, inertia, "C"}};
        cantilever.loaded = 1;
        cantilever.load = 1;
        EnglishModel model(FreshFolder("too_stiff_cantilever") + "/M");
        AnalysisRun run(model.s);
        testing::BuildInSpace(model.m, cantilever, Placement{});
        if (share < 1) {
            ASSERT_TRUE(run.Run()) << allLines(run);
            const MemberForceRecord f = run.Forces(1, 1);
            EXPECT_NEAR(std::hypot(f[Txi], f[Tyi]), 1, 1e-5);
            EXPECT_NEAR(std::hypot(f[Mxi], f[Myi]), 1, 1e-5);
            continue;
        }
        ASSERT_FALSE(run.Run());
        ASSERT_FALSE(run.report.lines.empty());
        const std::string& line = run.report.lines.front();
        EXPECT_EQ(line.rfind(" Member C1 is too stiff for the support at joint 1: ", 0), 0u) << allLines(run);
        EXPECT_NE(line.find(" of the support's spring (1e+20 t/m); beyond 1e-05 of it the reactions are not right. Give C1 a section"),
                  std::string::npos)
            << line;
        EXPECT_FALSE(run.HasLine("Internal error")) << allLines(run);
        EXPECT_FALSE(run.HasLine("joint free")) << allLines(run);
    }
}

TEST(TooStiffForSupports, EachMemberIsNamedOnceInEitherLanguage)
{
    // The continuous beam typed with A = I = 1e16: every element is too stiff for the supports at its ends
    // (EA/l = 1.4e20 t/m along X at the pin); the supports hold B1 (at the pin), B2 and B3 (at the middle
    // roller) and B4 (at the far roller), each named once, in the order of the joints.
    for (const bool english : {true, false}) {
        EnglishModel model(FreshFolder("too_stiff_named") + "/M");
        if (!english)
            model.s.LanguageFlag = 0;
        AnalysisRun run(model.s);
        testing::BuildInSpace(model.m, ContinuousBeam(0.15, 1e16, 1e16), Placement{});
        ASSERT_FALSE(run.Run());
        const std::vector<std::string> named = {"B1", "B2", "B3", "B4"};
        ASSERT_GE(run.report.lines.size(), named.size()) << allLines(run);
        for (std::size_t k = 0; k < named.size(); ++k) {
            const std::string& line = run.report.lines[k];
            const std::string expected = english ? " Member " + named[k] + " is too stiff for the support at joint "
                                                 : " " + named[k] + " elemani ";
            EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
            EXPECT_NE(line.find(english ? "Give " + named[k] + " a section" : named[k] + " elemanina rijit davranmasi"),
                      std::string::npos)
                << line;
        }
        EXPECT_NE(run.report.lines[0].find(english ? "1.4e+20 t/m along X" : "X yonunde 1.4e+20 t/m"), std::string::npos)
            << run.report.lines[0];
    }
}

}  // namespace
}  // namespace kiv3d
