// Member loads that do not stand on their member refuse the run with a line naming each; loads per metre of
// plan on a column carry nothing there and are named as left out.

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

TEST(LeftOutMemberLoads, LoadsOffTheirMemberAreNamedAndRefuseTheRun)
{
    // A cantilever of 4 m (member B1) with P = 2 t at its tip (A1 = 4, the member's end: it acts). Beside
    // it, in other load cases: a point load at A1 = 4.5 (beyond the end), one at A1 = -0.5, and a
    // distributed load starting at A1 = 5. Those three stand nowhere on the member: each is named with its
    // place, the member's length and its load case, and the run is refused (as Kiv1 refuses a point load
    // beyond its member), not run as if they were not there. Without them the run stands, and the tip
    // deflection of load case 1 is PL³/(3EI) = 2 · 64 / (3 · 2.1e7 · 2e-4).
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
        ASSERT_FALSE(run.Run()) << language;
        // The member's 12-character name field with its leading blanks removed, as the fault lines show it; the
        // words Kiv1 gives a point load off its member.
        const std::string name = "B1          ";
        const std::string loadCase = language ? ", load case " : ", yukleme ";
        EXPECT_TRUE(run.HasLine(name + (language ? " point load at 4.500 m lies past the member's end (member 4.000 m)"
                                                 : " tekil yukun yeri (4.500 m) elemanin ucunun otesinde (eleman 4.000 m)") +
                                loadCase + "2"))
            << language;
        EXPECT_TRUE(run.HasLine(name + (language ? " point load at -0.500 m lies before the member's start"
                                                 : " tekil yukun yeri (-0.500 m) elemanin basindan once") +
                                loadCase + "3"))
            << language;
        EXPECT_TRUE(run.HasLine(name + (language ? " load from 5.000 m to 1005.000 m covers none of the member (member 4.000 m)"
                                                 : " yuk (5.000 m - 1005.000 m) elemanin hicbir yerine gelmiyor (eleman 4.000 m)") +
                                loadCase + "4"))
            << language;
        EXPECT_FALSE(run.HasLine(loadCase + "1")) << language;

        s.MemberLoadCount = 1;
        AnalysisRun again(s);
        ASSERT_TRUE(again.Run()) << language;
        EXPECT_FALSE(again.HasLine(loadCase)) << language;
        const double tip = 2 * 64 / (3 * E * 20000e-8);
        EXPECT_NEAR(again.Displacement(2, 1)[3], -tip, 1e-6 * tip) << language;
    }
}

TEST(LeftOutMemberLoads, EachLoadOffItsMemberIsNamedByWhatItIs)
{
    // A distributed load starting a hair past the end of a 4 m member is named with the digits that tell its
    // start from the member's length ("4.000 m, member 4.000 m" named two equal lengths); a negative loaded
    // length is named as a length, not as a place; one ending before the member's start by its two ends.
    struct Case {
        float A1, A2;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {4.0004f, 1000, " load from 4.0004 m to 1004.000 m covers none of the member (member 4.0000 m)",
         " yuk (4.0004 m - 1004.000 m) elemanin hicbir yerine gelmiyor (eleman 4.0000 m)"},
        {4, 2, " load from 4.000 m to 6.000 m covers none of the member (member 4.000 m)",
         " yuk (4.000 m - 6.000 m) elemanin hicbir yerine gelmiyor (eleman 4.000 m)"},
        {1, -1, " load length -1.000 m is negative", " yuk boyu (-1.000 m) negatif"},
        {-3, 2, " load from -3.000 m to -1.000 m covers none of the member (member 4.000 m)",
         " yuk (-3.000 m - -1.000 m) elemanin hicbir yerine gelmiyor (eleman 4.000 m)"},
        {4.0015f, 0, " point load at 4.0015 m lies past the member's end (member 4.0000 m)",
         " tekil yukun yeri (4.0015 m) elemanin ucunun otesinde (eleman 4.0000 m)"},
        // A place 1.1 mm beyond either end as typed, never rounded to the millimetre the rule would take.
        {-0.0011f, 0, " point load at -0.0011 m lies before the member's start", " tekil yukun yeri (-0.0011 m) elemanin basindan once"},
        {4.0011f, 0, " point load at 4.0011 m lies past the member's end (member 4.0000 m)",
         " tekil yukun yeri (4.0011 m) elemanin ucunun otesinde (eleman 4.0000 m)"},
        // A distributed load partly on the member but starting before its start beyond the reach.
        {-1, 2, " distributed load from -1.000 m over 2.000 m starts before the member's start",
         " yayili yukun basi (-1.000 m, boyu 2.000 m) elemanin basindan once"},
    };
    for (const int language : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.english);
            ProgramState s;
            s.LanguageFlag = language;
            ModelBuilder m(s, FreshFolder("off_member_words") + "/MODEL");
            m.Joint(0, 0, 0, 1);
            m.Joint(4, 0, 0);
            m.Member(1, 2, Section{100, 20000, 5000, 3000});
            m.MemberLoad(1, 1, 2, 1, 1, 1, c.A1, c.A2);
            AnalysisRun run(s);
            ASSERT_FALSE(run.Run());
            const std::string line = "B1          " + std::string(language ? c.english : c.turkish) + (language ? ", load case 1" : ", yukleme 1");
            EXPECT_TRUE(run.HasLine(line)) << run.report.lines.front();
        }
}

TEST(LeftOutMemberLoads, LoadsOnTheMemberAreNotNamed)
{
    // Point loads at the member's two ends and a hair beyond them (within rounding of single precision),
    // and a distributed load starting within the typed millimetre before the member (it acts from the start):
    // none is named.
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
    m.MemberLoad(1, 1, 2, 1, 1, 1, -0.0009f, 2);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(run.HasLine("left out"));
}

TEST(LeftOutMemberLoads, LoadsPerMetreOfPlanOnAColumnAreNamedWithTheirReason)
{
    // A column of 3 m (C1), fixed at its foot. Loads per metre of plan (load type 0) have no plan length to
    // act along: point loads placed in plan at its foot (A1 = 0, load case 1) and halfway up (A1 = 1.5, load
    // case 2) have no place on it and refuse the run, as Kiv1 refuses a point load over the horizontal
    // projection of a vertical member; a distributed load along its whole height (load case 3) carries
    // nothing there and is named as left out, never as outside the member, leaving the column at rest. A
    // load along the member (load type 1, load case 4), 2 t across it at 1.5 m, acts: the top moves by
    // P·a²·(3L - a)/(6EI) = 2 · 2.25 · 7.5 / (6 · 2.1e7 · 2e-4).
    for (const int language : {0, 1}) {
        ProgramState s;
        s.LanguageFlag = language;
        ModelBuilder m(s, FreshFolder("left_out_column_" + std::to_string(language)) + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(0, 0, 3);
        m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, 0, 0, "C");
        m.MemberLoad(1, 3, 2, 0, 1, 1, 0, 1000);
        m.MemberLoad(1, 4, 2, 1, 2, 0, 1.5f, 0);
        m.MemberLoad(1, 1, 2, 0, 3, 0, 0, 0);
        m.MemberLoad(1, 2, 1, 0, 3, 0, 1.5f, 0);
        const std::string name = "C1          ";
        const std::string noPlace =
            name + (language ? " point load per metre of plan: the member has no plan length to place it on (within the millimetre "
                               "places are typed to), load case "
                             : " plan metresine tekil yuk: elemanin plan uzunlugu yok (yerlerin yazildigi milimetre icinde), yukleme ");
        const std::string leftOut =
            name + (language ? " load per metre of plan left out: the member has no plan length (within the millimetre places are "
                               "typed to), load case "
                             : " plan metresine yuk atlandi: elemanin plan uzunlugu yok (yerlerin yazildigi milimetre icinde), yukleme ");
        {
            AnalysisRun run(s);
            ASSERT_FALSE(run.Run()) << language;
            for (const int loadCase : {1, 2})
                EXPECT_TRUE(run.HasLine(noPlace + std::to_string(loadCase))) << language << " " << loadCase;
            EXPECT_FALSE(run.HasLine(noPlace + "3")) << language;
        }
        s.MemberLoadCount = 2;
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << language;
        EXPECT_TRUE(run.HasLine(leftOut + "3")) << language;
        EXPECT_FALSE(run.HasLine(leftOut + "4")) << language;
        EXPECT_FALSE(run.HasLine(language ? "outside the member" : "eleman disindaki")) << language;
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(run.Displacement(2, 3)[d], 0.0) << language << " " << d;
        const double top = 2 * 2.25 * 7.5 / (6 * E * 20000e-8);
        EXPECT_NEAR(std::hypot(run.Displacement(2, 4)[1], run.Displacement(2, 4)[2]), top, 1e-5 * top) << language;
    }
}

}  // namespace
}  // namespace kiv3d
