// Member loads that do not reach their member are left out of the analysis with a line naming each.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(LeftOutMemberLoads, LoadsPerMetreOfPlanOnAColumnAreNamedWithTheirReason)
{
    // A column of 3 m (C1), fixed at its foot. Loads per metre of plan (load type 0) have no plan length to
    // act along: a point load at its foot (A1 = 0, load case 1), one halfway up (A1 = 1.5, load case 2) and
    // one along its whole height (load case 3) are each named with that reason, never as outside the
    // member, and leave the column at rest. A load along the member (load type 1, load case 4), 2 t across
    // it at 1.5 m, acts: the top moves by P·a²·(3L - a)/(6EI) = 2 · 2.25 · 7.5 / (6 · 2.1e7 · 2e-4).
    for (const int language : {0, 1}) {
        ProgramState s;
        s.LanguageFlag = language;
        ModelBuilder m(s, FreshFolder("left_out_column_" + std::to_string(language)) + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(0, 0, 3);
        m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, 0, 0, "C");
        m.MemberLoad(1, 1, 2, 0, 3, 0, 0, 0);
        m.MemberLoad(1, 2, 1, 0, 3, 0, 1.5f, 0);
        m.MemberLoad(1, 3, 2, 0, 1, 1, 0, 1000);
        m.MemberLoad(1, 4, 2, 1, 2, 0, 1.5f, 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << language;
        const std::string text =
            std::string("C1          ") +
            (language ? " load per metre of plan left out: a vertical member has no plan length, load case "
                      : " plan metresine yuk atlandi: dusey elemanin plan uzunlugu yok, yukleme ");
        for (const int loadCase : {1, 2, 3})
            EXPECT_TRUE(run.HasLine(text + std::to_string(loadCase))) << language << " " << loadCase;
        EXPECT_FALSE(run.HasLine(text + "4")) << language;
        EXPECT_FALSE(run.HasLine(language ? "outside the member" : "eleman disindaki")) << language;
        for (const int loadCase : {1, 2, 3})
            for (int d = 1; d <= 6; ++d)
                EXPECT_EQ(run.Displacement(2, loadCase)[d], 0.0) << language << " " << loadCase << " " << d;
        const double top = 2 * 2.25 * 7.5 / (6 * E * 20000e-8);
        EXPECT_NEAR(std::hypot(run.Displacement(2, 4)[1], run.Displacement(2, 4)[2]), top, 1e-5 * top) << language;
    }
}

}  // namespace
}  // namespace kiv3d
