// Member loads that do not reach their member are left out of the analysis with a line naming each.

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;

TEST(LeftOutMemberLoads, AreNamedAndChangeNothing)
{
    // A cantilever of 4 m (member B1) with P = 2 t at its tip (A1 = 4, the member's end: it acts). Beside
    // it, in other load cases: a point load at A1 = 4.5 (beyond the end), one at A1 = -0.5, and a
    // distributed load starting at A1 = 5. Those three are named with their load cases and act nowhere:
    // their load cases leave the cantilever at rest, and the tip deflection of load case 1 stays
    // PL³/(3EI) = 2 · 64 / (3 · 2.1e7 · 2e-4).
    for (const int language : {0, 1}) {
        ProgramState s;
        s.LanguageFlag = language;
        ModelBuilder m(s, FreshFolder("left_out_loads_" + std::to_string(language)) + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 0);
        m.Member(1, 2, Section{100, 20000, 5000, 3000});
        m.MemberLoad(1, 1, 2, 1, 2, 0, 4, 0);
        m.MemberLoad(1, 2, 2, 1, 3, 0, 4.5f, 0);
        m.MemberLoad(1, 3, 2, 1, 3, 0, -0.5f, 0);
        m.MemberLoad(1, 4, 2, 1, 1, 1, 5, 1000);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << language;
        // The member's 12-character name field with its leading blanks removed, as the fault lines show it.
        const std::string text = std::string("B1          ") +
                                 (language ? " load outside the member left out, load case "
                                           : " eleman disindaki yuk atlandi, yukleme ");
        EXPECT_FALSE(run.HasLine(text + "1")) << language;
        for (const int loadCase : {2, 3, 4})
            EXPECT_TRUE(run.HasLine(text + std::to_string(loadCase))) << language << " " << loadCase;
        const double tip = 2 * 64 / (3 * E * 20000e-8);
        EXPECT_NEAR(run.Displacement(2, 1)[3], -tip, 1e-6 * tip) << language;
        for (const int loadCase : {2, 3, 4})
            EXPECT_EQ(run.Displacement(2, loadCase)[3], 0.0) << language << " " << loadCase;
    }
}

TEST(LeftOutMemberLoads, LoadsOnTheMemberAreNotNamed)
{
    // Point loads at the member's two ends and a hair beyond them (within rounding of single precision),
    // and a distributed load starting before the member (its part on the member acts): none is named.
    ProgramState s;
    s.LanguageFlag = 1;
    ModelBuilder m(s, FreshFolder("left_out_loads_none") + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(3.3f, 0, 0, 1);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 1, 0, 0, 0);
    m.MemberLoad(1, 1, 2, 1, 1, 0, 3.3f, 0);
    m.MemberLoad(1, 1, 2, 1, 1, 0, 3.30001f, 0);
    m.MemberLoad(1, 1, 2, 1, 1, 0, -0.00001f, 0);
    m.MemberLoad(1, 1, 2, 1, 1, 1, -1, 2);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(run.HasLine("left out"));
}

}  // namespace
}  // namespace kiv3d
