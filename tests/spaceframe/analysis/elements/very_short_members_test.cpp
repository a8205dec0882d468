// Members of a few micrometres: at most 5 µm a member has no length and is refused by name; longer, a
// cantilever with such a member at its foot either carries statics to the support or is refused naming the
// spread of stiffness, never a wrong reaction. Units: m, t; sections in cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

std::string allLines(const AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

TEST(VeryShortMembers, AtTheFootOfACantileverCarryStaticsOrAreRefusedByName)
{
    // Fixed at the origin, a short member S of length `tail` along X, then a 2 m IPE300 C, 1 t down at the
    // tip: the foot carries 1 t up and (2 + tail) tm.
    struct Case {
        double tail;
        bool noLength;
    };
    const Case cases[] = {{4e-6, true}, {5e-6, true}, {6e-6, false}, {1e-5, false}, {1e-3, false}, {0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "member of " << c.tail << " m");
        EnglishModel model(FreshFolder("very_short_members") + "/M");
        auto& [s, m] = model;
        const std::int32_t foot = m.Joint(0, 0, 0, 1), knee = m.Joint(float(c.tail), 0, 0), tip = m.Joint(float(c.tail + 2), 0, 0);
        m.Member(foot, knee, testing::Ipe300, 0, 0, 0, "S");
        m.Member(knee, tip, testing::Ipe300, 0, 0, 0, "C");
        m.JointLoad(tip, 1, 0, 0, 1);
        AnalysisRun run(s);
        const bool ran = run.Run();
        if (c.noLength) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(run.HasLine("S1")) << allLines(run);
            continue;
        }
        if (!ran) {
            EXPECT_TRUE(run.HasLine("differ")) << allLines(run);
            continue;
        }
        EXPECT_NEAR(-HeldReactionScale * run.Displacement(foot, 1)[3], 1, 1e-6);
        EXPECT_NEAR(std::fabs(HeldReactionScale * run.Displacement(foot, 1)[5]), double(float(c.tail + 2)), 1e-5);
        // The tip goes down by Pl³/3EI (EI from Iy 604 or Iz 8356 cm⁴, whichever bends in the vertical).
        const double tipDown = std::fabs(run.Displacement(tip, 1)[3]);
        const double l3 = std::pow(double(float(c.tail + 2)), 3);
        const double weak = l3 / (3 * 2.1e7 * 604e-8), strong = l3 / (3 * 2.1e7 * 8356e-8);
        EXPECT_TRUE(std::fabs(tipDown - weak) < 1e-3 * weak || std::fabs(tipDown - strong) < 1e-3 * strong) << tipDown;
    }
}

}  // namespace
}  // namespace kiv3d
