// Model checks and the analysis elements: the fault lines, the failure ending, and how members are cut at
// the joints lying on them.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/analysis/elements/build_analysis_elements.h"

#include <gtest/gtest.h>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::RecordingReport;
using testing::Section;

const std::string FailureLine = "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ";

class ModelChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("checks_") + info->name());
        s.LanguageFlag = 1;
    }
    ModelBuilder NewModel() { return ModelBuilder(s, folder + "/MODEL"); }

    // The elements alone, as the model checks leave them.
    std::vector<std::string> buildElements()
    {
        RecordingReport report;
        a.AnalysisErrorCount = 0;
        BuildAnalysisElements(s, a, report);
        return report.lines;
    }

    ProgramState s;
    AnalysisState a;
    std::string folder;
};

TEST_F(ModelChecks, NoSupportListsTheLoadedDirectionsToo)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{});
    m.JointLoad(2, 1, 1, 0, 2);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines, (std::vector<std::string>{" Support not found", " X dir. supports free  ",
                                                          " Z dir. supports free  ", FailureLine}));
    EXPECT_TRUE(run.report.failed);
    EXPECT_EQ(s.ResultsMode, 0);
    // A run with model faults writes no element record and leaves empty result files open.
    EXPECT_EQ(run.a.Files.Find(StiffnessFileNumber)->RecordCount(), 0);
    EXPECT_EQ(run.a.Files.Find(DisplacementFileNumber)->RecordCount(), 0);
}

TEST_F(ModelChecks, RollersOnlyHoldVerticalLoadsButNotHorizontalOnes)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 3);
    m.Joint(4, 0, 0, 3);
    m.Member(1, 2, Section{});
    m.JointLoad(2, 1, 0, 0, 2);
    EXPECT_TRUE(buildElements().empty());
    m.JointLoad(1, 1, 1, 0, 0);  // a load along X
    EXPECT_EQ(buildElements(), (std::vector<std::string>{" X dir. supports free  "}));
    // Member loads: direction X across a member along X counts along Y; direction Y counts along Z.
    ProgramState other;
    other.LanguageFlag = 1;
    ModelBuilder n(other, folder + "/OTHER");
    n.Joint(0, 0, 0, 3);
    n.Joint(4, 0, 0, 3);
    n.Member(1, 2, Section{});
    n.MemberLoad(1, 1, 1, 1, 1, 1, 0, 1000);
    RecordingReport report;
    AnalysisState state;
    BuildAnalysisElements(other, state, report);
    EXPECT_EQ(report.lines, (std::vector<std::string>{" X dir. supports free  "}));
}

TEST_F(ModelChecks, ZeroLengthMemberIsListedByItsName)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(0, 0, 0);
    m.Member(1, 2, Section{});
    s.MemberTable[1].Name = "  B12";
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines[0], "B12        Member length=0");
    EXPECT_EQ(s.AnalysisElementCount, 0);
    EXPECT_EQ(run.report.lines.back(), FailureLine);
}

TEST_F(ModelChecks, MissingSectionValuesAreFilledFromTheSectionOrListed)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Joint(8, 0, 0);
    m.Member(1, 2, Section{0, 20000, 5000, 100});
    s.MemberTable[1].Section = "20x40";
    m.Member(2, 3, Section{0, 0, 0, 0});
    s.MemberTable[2].Section = "NOSUCH";
    m.Member(2, 3, Section{0, 1234.4f, 0, 0});
    s.MemberTable[3].Section = "NOSUCH";
    const std::vector<std::string> lines = buildElements();
    EXPECT_EQ(s.MemberTable[1].Area, 800);  // 20 x 40 cm, kept in the model
    EXPECT_EQ(s.MemberTable[1].Ix, 20000);
    // The name keeps the trailing blanks of its 12-character field.
    EXPECT_EQ(lines, (std::vector<std::string>{"B2           A=0 Ix=0 Iy=0", "B3           A=0 Ix=1234 Iy=0"}));
    EXPECT_EQ(a.AnalysisErrorCount, 2);
    // Members still without section values get their elements.
    EXPECT_EQ(s.AnalysisElementCount, 3);
}

TEST_F(ModelChecks, EndJointsAndMaterialsOutsideTheTables)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 5, Section{});
    m.Member(1, 2, Section{});
    s.MemberTable[2].Material = 12;
    EXPECT_EQ(buildElements(), (std::vector<std::string>{"B1           End joint invalid",
                                                         "B2           Material number invalid"}));
}

TEST_F(ModelChecks, MechanismFailsWithItsFreeJoints)
{
    // A portal whose members are all hinged at both ends, on pinned supports, pushed sideways: it folds.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 2);
    m.Joint(6, 0, 0, 2);
    m.Joint(0, 0, 3);
    m.Joint(6, 0, 3);
    m.Member(1, 3, Section{}, 0, 1, 1, "C");
    m.Member(2, 4, Section{}, 0, 1, 1, "C");
    m.Member(3, 4, Section{}, 0, 1, 1);
    m.JointLoad(3, 1, 1, 0, 0);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine("3 joint free    X") || run.HasLine("4 joint free    X")) << run.report.lines[0];
    EXPECT_EQ(run.report.lines.back(), FailureLine);
    EXPECT_TRUE(run.report.failed);
}

TEST_F(ModelChecks, JointsLyingOnAMember)
{
    // A beam along X from (0,0,0) to (10,0,0): a joint 0.05 off its line and more than 0.1 from its ends
    // splits it; one 0.09 from an end does not; nor does one 0.3 beside a column's line.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(10, 0, 0);
    m.Joint(4, 0.05f, 0);
    m.Joint(9.91f, 0, 0);
    m.Member(1, 2, Section{});
    m.Joint(20, 0, 0, 1);
    m.Joint(20, 0, 4);
    m.Joint(20.3f, 0, 2);
    m.Member(5, 6, Section{}, 0, 0, 0, "C");
    buildElements();
    ASSERT_EQ(s.AnalysisElementCount, 3);
    EXPECT_EQ(s.AnalysisElementTable[1].JointI, 1);
    EXPECT_EQ(s.AnalysisElementTable[1].JointJ, 3);
    EXPECT_EQ(s.AnalysisElementTable[2].JointI, 3);
    EXPECT_EQ(s.AnalysisElementTable[2].JointJ, 2);
    EXPECT_EQ(s.AnalysisElementTable[3].JointI, 5);
    EXPECT_EQ(s.AnalysisElementTable[3].JointJ, 6);
}

TEST_F(ModelChecks, ElementsRunAlongTheirMemberWhateverTheJointNumbers)
{
    // A column from joint 1 (bottom) to joint 2 (top) with joints 5 (upper) and 7 (lower) on it.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(0, 0, 9);
    m.Joint(5, 0, 0);
    m.Joint(5, 0, 1);
    m.Joint(0, 0, 6);
    m.Joint(5, 0, 2);
    m.Joint(0, 0, 3);
    m.Member(1, 2, Section{}, 0, 2, 3, "C");
    buildElements();
    ASSERT_EQ(s.AnalysisElementCount, 3);
    const std::pair<int, int> expected[] = {{1, 7}, {7, 5}, {5, 2}};
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(s.AnalysisElementTable[e].JointI, expected[e - 1].first);
        EXPECT_EQ(s.AnalysisElementTable[e].JointJ, expected[e - 1].second);
    }
    // Hinge case 2 at the first end makes the first element hinged there, 3 at the last end frees it.
    EXPECT_EQ(s.AnalysisElementTable[1].ReleaseType, 1);
    EXPECT_EQ(s.AnalysisElementTable[2].ReleaseType, 0);
    EXPECT_EQ(s.AnalysisElementTable[3].ReleaseType, 4);
}

TEST_F(ModelChecks, CountsBeyondTheTablesAreRefused)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    s.JointCount = static_cast<std::int32_t>(s.JointTable.size());
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.report.lines, (std::vector<std::string>{" Model tables damaged", FailureLine}));
}

TEST(ReleaseTypes, FromTheHingeCasesOfBothEnds)
{
    EXPECT_EQ(ReleaseTypeOf(0, 0), 0);
    EXPECT_EQ(ReleaseTypeOf(1, 0), 1);
    EXPECT_EQ(ReleaseTypeOf(2, 0), 1);
    EXPECT_EQ(ReleaseTypeOf(0, 1), 2);
    EXPECT_EQ(ReleaseTypeOf(0, 2), 2);
    EXPECT_EQ(ReleaseTypeOf(3, 0), 3);
    EXPECT_EQ(ReleaseTypeOf(0, 3), 4);
    EXPECT_EQ(ReleaseTypeOf(1, 2), 5);
    EXPECT_EQ(ReleaseTypeOf(2, 3), 5);
    EXPECT_EQ(ReleaseTypeOf(3, 3), 5);
}

}  // namespace
}  // namespace kiv3d
