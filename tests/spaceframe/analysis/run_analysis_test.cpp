// The analysis run as a whole: its list lines, result files, equation numbering, the profile picture and
// progress line, and what it leaves behind after success and failure.

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"

#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/run_analysis.h"
#include "tests/support/recording_view_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

class RunAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("run_") + info->name());
    }
    ModelBuilder NewModel() { return ModelBuilder(s, folder + "/MODEL"); }

    ProgramState s;
    std::string folder;
};

std::string rule(const std::string& piece)
{
    std::string text;
    for (int k = 0; k < 110; ++k)
        text += piece;
    return text;
}

TEST_F(RunAnalysisTest, SuccessfulRunListsMemberResultsSizesAndTime)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.JointLoad(2, 1, 0, 0, 2);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const std::vector<std::string>& lines = run.report.lines;
    // Heading, rule, three lines per loading (4 loadings), closing rule, then the three closing lines.
    ASSERT_EQ(lines.size(), 2u + 12u + 1u + 3u);
    EXPECT_EQ(lines[0], "MEMBER RESULTS");
    EXPECT_EQ(lines[1], rule("\u00C4"));
    EXPECT_EQ(lines[2], " 1  B1           1- 2  Combination: 1");
    EXPECT_EQ(lines[3], " I:1    Ni=  0.0000 Mxi=  8.0000 Txi=  2.0000 Myi=  0.0000 Tyi=  0.0000 Mbi=  0.0000 "
                        "xMac=  0.0000 xMacx=  0.0000");
    EXPECT_EQ(lines[4].substr(0, 32), " J:2    Nj=  0.0000 Mxj=  0.0000");
    EXPECT_NE(lines[4].find(" yMac="), std::string::npos);
    EXPECT_NE(lines[4].find(" xMacx="), std::string::npos);
    EXPECT_EQ(lines[5], " 1  B1           1- 2  Combination: 2");
    EXPECT_EQ(lines[14], rule("-"));
    // The fixed joint's directions are no equations: the free end's six, a full triangle of 21 terms.
    EXPECT_EQ(lines[15], "Equation  = 6");
    EXPECT_EQ(lines[16], "S()  size = 22");
    // Whole seconds of the clock: a short run reads 0 or 1 as it may straddle a tick.
    EXPECT_THAT(lines[17], ::testing::MatchesRegex("Time      = [01]\\. sn\\."));
    EXPECT_TRUE(run.report.succeeded);
    EXPECT_FALSE(run.report.failed);
    EXPECT_EQ(run.report.runs, 1);
    EXPECT_GE(run.report.eventRounds, 2);
    // Files 12 and 13 stay open; the work file is closed and gone.
    EXPECT_TRUE(run.a.Files.IsOpen(DisplacementFileNumber));
    EXPECT_TRUE(run.a.Files.IsOpen(MemberForceFileNumber));
    EXPECT_FALSE(run.a.Files.IsOpen(StiffnessFileNumber));
    EXPECT_FALSE(std::filesystem::exists(folder + "/MODEL.STF"));
    EXPECT_EQ(s.ResultBaseName, folder + "/MODEL");
    EXPECT_EQ(run.a.ShowMoments, 1);
    EXPECT_EQ(run.a.ShowDisplacements, 0);
    EXPECT_EQ(s.CurrentLoadCase, 1);
    // Records of the force file: element 1 in loading 3 is record 3.
    const MemberForceRecord f = run.Forces(1, 3);
    EXPECT_EQ(f.Loading, 3);
    EXPECT_EQ(f.JointI, 1);
    EXPECT_EQ(f.JointJ, 2);
    EXPECT_EQ(f.Member, 1);
}

// The list gives each plane's span moment where the moment line has its extreme. A fixed beam of 6 m,
// 5 t at 2 m across it in direction Y (plane of Mx) and 3 t at 4.5 m in direction X (plane of My): under a
// point load P at a (b = L - a) 2P·a²·b²/L³, so xMac = 2·5·4·16/216 = 2.9630 at 2 and yMac =
// 2·3·20.25·2.25/216 = 1.2656 at 4.5.
TEST_F(RunAnalysisTest, ListGivesTheSpanMomentsUnderThePointLoads)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(6, 0, 0, 1);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 5, 0, 2, 0);
    m.MemberLoad(1, 1, 1, 1, 3, 0, 4.5f, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const std::vector<std::string>& lines = run.report.lines;
    ASSERT_GE(lines.size(), 5u);
    EXPECT_THAT(lines[3], ::testing::EndsWith(" xMac=  2.9630 xMacx=  2.0000"));
    EXPECT_THAT(lines[4], ::testing::EndsWith(" yMac=  1.2656 xMacx=  4.5000"));
}

TEST_F(RunAnalysisTest, FailedRunPutsTheMainWindowBackToDataInput)
{
    testing::RecordingViewHost host;
    s.AttachHost(&host);
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{});
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines, (std::vector<std::string>{" Mesnet bulunamadi",
                                                          "ELEMANLARDA EKSIKLIK NEDENIYLE HESAP YAPILAMAMAKTADIR.!!"}));
    EXPECT_TRUE(run.report.failed);
    EXPECT_TRUE(host.modePressed[0]);
    EXPECT_FALSE(host.modePressed[1]);
    EXPECT_FALSE(host.modePressed[2]);
    EXPECT_TRUE(host.toolFrameVisible[2]);
    EXPECT_FALSE(host.toolFrameVisible[3]);
    EXPECT_TRUE(host.toolFrameVisible[5]);
    EXPECT_EQ(host.scaleCaption, "YUK OLCEGI");
    EXPECT_EQ(host.scaleText, "1");
    // The caller discards the result files of the failed run.
    EXPECT_TRUE(std::filesystem::exists(folder + "/MODEL.DEP"));
    DiscardResultFiles(s, run.a);
    EXPECT_FALSE(std::filesystem::exists(folder + "/MODEL.DEP"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/MODEL.KIV"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/MODEL.STF"));  // deleted by the next run
}

TEST_F(RunAnalysisTest, ReleaseMasksEndCodesAndEngagedDirections)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Joint(4, 3, 0);
    m.Member(1, 2, Section{}, 0, 1, 0);  // end I hinged
    m.Member(2, 3, Section{}, 0, 0, 3);  // end J free but for the axial force
    m.Member(1, 3, Section{}, 0, 1, 1);  // both ends hinged
    AnalysisState a;
    testing::RecordingReport report;
    BuildAnalysisElements(s, a, report);
    s.MemberTable[3].Area = 0;  // as a member without area would be
    CountEngagedDirections(s);
    const AnalysisElementRecord& hinged = s.AnalysisElementTable[1];
    EXPECT_EQ(hinged.ReleaseMaskI, 14);
    EXPECT_EQ(hinged.ReleaseMaskJ, 126);
    EXPECT_EQ(hinged.EndCodeYZ, 1);
    EXPECT_EQ(hinged.EndCodeXZ, 1);
    const AnalysisElementRecord& free = s.AnalysisElementTable[2];
    EXPECT_EQ(free.ReleaseType, 4);
    EXPECT_EQ(free.ReleaseMaskI, 126);
    EXPECT_EQ(free.ReleaseMaskJ, 8);
    EXPECT_EQ(free.EndCodeYZ, 4);
    EXPECT_EQ(free.EndCodeXZ, 4);
    // Area 0: no axial flags, masks 8 less.
    const AnalysisElementRecord& bar = s.AnalysisElementTable[3];
    EXPECT_EQ(bar.ReleaseMaskI, 6);
    EXPECT_EQ(bar.ReleaseMaskJ, 6);
    EXPECT_EQ(bar.EndCodeYZ, 5);
    // Joint 3 (4, 3, 0): member 2's free end engages its axial flag (slot 3, Z) spread to Y (dy = 3) but
    // not to X (dx = 0); member 3 (no axial flag) engages X and Y across it, spread to each other only.
    EXPECT_EQ(s.JointTable[3].Equation[1], 1);
    EXPECT_EQ(s.JointTable[3].Equation[2], 2);
    EXPECT_EQ(s.JointTable[3].Equation[3], 1);
    EXPECT_EQ(s.JointTable[3].Equation[4], 0);
    // Joint 2: member 1 held at J, member 2 held at I: all six, twice.
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(s.JointTable[2].Equation[d], 2) << d;
}

TEST_F(RunAnalysisTest, EquationsFollowTheRenumberedJoints)
{
    // A ring of five joints: the order 1, 2, 5, 3, 4; each joint's six directions in a row, but joint 1's,
    // which its support holds.
    ModelBuilder m = NewModel();
    for (int k = 0; k < 5; ++k)
        m.Joint(float(k), float(k * k % 3), 0, k == 0 ? 1 : 0);
    m.Joint(9, 9, 9);  // in no element (a load on it would fail the run: no equation carries it)
    for (int k = 1; k <= 5; ++k)
        m.Member(k, k % 5 + 1, Section{});
    m.JointLoad(3, 1, 0, 0, 5);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_EQ(run.a.EquationCount, 24);
    const int firstEquation[6] = {0, 0, 1, 13, 19, 7};
    for (int j = 1; j <= 5; ++j)
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(s.JointTable[j].Equation[d], firstEquation[j] == 0 ? 0 : firstEquation[j] + d - 1) << j << " " << d;
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(s.JointTable[6].Equation[d], 0);
    EXPECT_EQ(run.Displacement(6, 1), JointDisplacementRecord{});

    // Deleting a member and running again counts equations as for a fresh run of the changed model.
    s.MemberCount = 4;
    AnalysisRun again(s);
    ASSERT_TRUE(again.Run());
    ProgramState fresh;
    ModelBuilder f(fresh, folder + "/FRESH");
    for (int k = 0; k < 5; ++k)
        f.Joint(float(k), float(k * k % 3), 0, k == 0 ? 1 : 0);
    for (int k = 1; k <= 4; ++k)
        f.Member(k, k % 5 + 1, Section{});
    AnalysisRun freshRun(fresh);
    ASSERT_TRUE(freshRun.Run());
    EXPECT_EQ(again.a.EquationCount, freshRun.a.EquationCount);
}

TEST_F(RunAnalysisTest, ProfilePictureAndProgressLine)
{
    // A chain of four joints, the first fixed: equations 1..18 for joints 2 to 4, joint 2 coupled with joint 3,
    // joint 3 with joint 4.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Joint(8, 0, 0);
    m.Joint(12, 0, 0);
    m.Member(1, 2, Section{});
    m.Member(2, 3, Section{});
    m.Member(3, 4, Section{});
    m.JointLoad(4, 1, 0, 0, 1);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const ProfilePicture& p = run.report.picture;
    EXPECT_EQ(p.Width(), 804);
    EXPECT_EQ(p.Height(), 520);
    EXPECT_EQ(p.ColourAt(11, 11), 14);  // K(1, 1): coupled
    EXPECT_EQ(p.ColourAt(11, 25), 1);   // K(1, 15): outside the profile
    EXPECT_EQ(p.ColourAt(22, 11), 12);  // the last column of row 1 (12) on the outline
    EXPECT_EQ(p.ColourAt(11, 22), 12);  // its mirror
    EXPECT_EQ(p.ColourAt(5, 5), 0);     // the black border
    ASSERT_FALSE(run.report.progress.empty());
    EXPECT_EQ(run.report.progress.front().y, 10);
    for (const auto& line : run.report.progress) {
        EXPECT_EQ(line.x1, 10);
        EXPECT_EQ(line.x2, 28);
        EXPECT_GE(line.y, 10);
        EXPECT_LE(line.y, 28);
    }
    // The line moves only when it lands on another pixel row.
    for (std::size_t k = 1; k < run.report.progress.size(); ++k)
        EXPECT_NE(run.report.progress[k].y, run.report.progress[k - 1].y);
}

TEST_F(RunAnalysisTest, LargeSystemsAreDrawnToScale)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    for (int k = 1; k <= 30; ++k) {
        m.Joint(float(k), 0, 0);
        m.Member(k, k + 1, Section{});
    }
    AnalysisRun run(s);
    run.report.height = 120;  // 100 rows for 180 equations (the fixed joint has none)
    ASSERT_TRUE(run.Run());
    EXPECT_DOUBLE_EQ(run.a.ProfilePlotScale, 100.0 / 180);
    EXPECT_EQ(run.report.progress.front().x2, 110);
    EXPECT_EQ(run.report.picture.ColourAt(11, 11), 14);   // K(1, 1)
    EXPECT_EQ(run.report.picture.ColourAt(110, 110), 12);  // the last row's end on the outline
    EXPECT_LE(run.report.progress.size(), 2u * 101u + 1u);
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

TEST_F(RunAnalysisTest, ASecondRunWithTheSameAnalysisStateGivesTheSameResults)
{
    // The program keeps one analysis state: a cantilever column 3 m high pushed by 1 t at its top sways
    // PL³/3EI = 1·27 / (3 · 2.1e7 t/m² · 1e-4 m⁴) = 0.0042857 m on every run.
    ModelBuilder m = NewModel();
    const auto foot = m.Joint(0, 0, 0, 1);
    const auto top = m.Joint(0, 0, 3);
    const auto end = m.Joint(6, 0, 3);
    m.Member(foot, top, Section{});
    m.Member(top, end, Section{});
    m.JointLoad(top, 1, 1, 0, 0);
    AnalysisRun run(s);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(run.Run()) << run.report.lines.front();
        EXPECT_NEAR(run.Displacement(top, 1).Values[0], 27.0 / 6300.0, 1e-6);
        EXPECT_NEAR(run.Displacement(end, 1).Values[0], 27.0 / 6300.0, 1e-6);
    }
}

}  // namespace
}  // namespace kiv3d
