// The result stamp covers what the analysis reads, as it reads it: every such value changed after a run
// makes the files another model's results, and every value the analysis passes over leaves them current.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "spaceframe/analysis/results/result_stamp.h"
#include "spaceframe/analysis/results/result_records.h"

namespace kiv3d {

// The check's name in a failure message.
static void PrintTo(ResultStampCheck check, std::ostream* out)
{
    static const char* const names[] = {"Current", "NoStamp", "OtherModel", "NotFinite"};
    *out << names[static_cast<int>(check)];
}

namespace {

// A portal of two 3 m columns fixed at their feet and a 6 m beam. The columns carry their section values;
// the beam is a 30x50 rectangle whose area and torsion constant are stored as 0 and taken from the section
// by the run. Load case 0 (which the analysis takes as loading 1) hangs 2 t/m on the beam and pushes
// joint 2 along X by 10 t; load case 2 puts 1 t/m sideways on column 1-2.
class ResultStampTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ModelBuilder b(s, testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                       "/PORTAL");
        const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(0, 0, 3), j3 = b.Joint(6, 0, 3), j4 = b.Joint(6, 0, 0, 1);
        b.Member(j1, j2, {});
        beam = b.Member(j2, j3, {0, 312500, 112500, 0});
        s.MemberTable[beam].Section = "30x50";
        b.Member(j4, j3, {});
        b.MemberLoad(beam, 0, 2, 1, -2, -2, 0, 6);
        b.MemberLoad(1, 2, 1, 1, 1, 1, 0, 3);
        b.JointLoad(j2, 0, 10, 0, 0);
        ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
        ASSERT_EQ(CheckResultStamp(s), ResultStampCheck::Current);
    }
    void TearDown() override { run.a.Files.CloseAll(); }

    ProgramState s;
    testing::AnalysisRun run{s};
    std::int32_t beam = 0;
};

struct Change {
    const char* name;
    std::function<void(ProgramState&)> apply;
};

// Applies each change to a copy of the analysed model and checks the stamp against it.
void ExpectEachChangeGives(const ProgramState& analysed, std::initializer_list<Change> changes, ResultStampCheck expected)
{
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ProgramState changed = analysed;
        c.apply(changed);
        EXPECT_EQ(CheckResultStamp(changed), expected);
    }
}

TEST_F(ResultStampTest, TheRunFilledTheBeamsSectionValuesFromItsRectangle)
{
    // 30 cm × 50 cm: A = 1500 cm²; the torsion constant of a solid rectangle a = 50, b = 30 cm:
    // a·b³·(1/3 − 0.21·(b/a)·(1 − b⁴/(12·a⁴))) = 50·27000·(0.333333 − 0.126·(1 − 0.010800)) = 281737.8 cm⁴.
    EXPECT_FLOAT_EQ(s.MemberTable[beam].Area, 1500);
    EXPECT_NEAR(s.MemberTable[beam].Ib, 281737.8, 1);
}

TEST_F(ResultStampTest, EveryValueTheAnalysisReadsMakesTheFilesAnotherModelsResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectEachChangeGives(
        s,
        {
            // Loads of load case 0, which the analysis applies as loading 1.
            {"case-0 member load: Q1", [](ProgramState& m) { m.MemberLoadTable[1].Q1 = -20; }},
            {"case-0 member load: Q2", [](ProgramState& m) { m.MemberLoadTable[1].Q2 = -20; }},
            {"case-0 member load: A1", [](ProgramState& m) { m.MemberLoadTable[1].A1 = 1; }},
            {"case-0 member load: A2", [](ProgramState& m) { m.MemberLoadTable[1].A2 = 3; }},
            {"case-0 member load: direction", [](ProgramState& m) { m.MemberLoadTable[1].Direction = 1; }},
            {"case-0 member load: load type", [](ProgramState& m) { m.MemberLoadTable[1].LoadType = 0; }},
            {"case-0 member load: member", [](ProgramState& m) { m.MemberLoadTable[1].Member = 3; }},
            {"case-0 member load: into case 2", [](ProgramState& m) { m.MemberLoadTable[1].LoadCase = 2; }},
            {"case-0 joint load: Px", [](ProgramState& m) { m.JointLoadTable[1].Px = 20; }},
            {"case-0 joint load: Py", [](ProgramState& m) { m.JointLoadTable[1].Py = 1; }},
            {"case-0 joint load: Pz", [](ProgramState& m) { m.JointLoadTable[1].Pz = 1; }},
            {"case-0 joint load: Mx", [](ProgramState& m) { m.JointLoadTable[1].Mx = 1; }},
            {"case-0 joint load: My", [](ProgramState& m) { m.JointLoadTable[1].My = 1; }},
            {"case-0 joint load: Mz", [](ProgramState& m) { m.JointLoadTable[1].Mz = 1; }},
            {"case-0 joint load: joint", [](ProgramState& m) { m.JointLoadTable[1].Joint = 3; }},
            {"case-0 joint load: into case 3", [](ProgramState& m) { m.JointLoadTable[1].LoadCase = 3; }},
            // Loads of a numbered case.
            {"case-2 member load: Q1", [](ProgramState& m) { m.MemberLoadTable[2].Q1 = 2; }},
            {"case-2 member load: into case 1", [](ProgramState& m) { m.MemberLoadTable[2].LoadCase = 1; }},
            {"a member load added",
             [](ProgramState& m) {
                 m.MemberLoadTable[++m.MemberLoadCount] = m.MemberLoadTable[2];
                 m.MemberLoadTable[m.MemberLoadCount].Member = 3;
             }},
            {"a joint load added",
             [](ProgramState& m) {
                 m.JointLoadTable[2] = JointLoadRecord{3, 4, 0, 0, -5, 0, 0, 0};
                 m.JointLoadTable[3] = JointLoadRecord{};
             }},
            // The number of loadings: raised by the model, or by a load in a case beyond it.
            {"load case count", [](ProgramState& m) { m.LoadCaseCount = 5; }},
            {"a load in case 6",
             [](ProgramState& m) {
                 m.JointLoadTable[2] = JointLoadRecord{3, 6, 1, 0, 0, 0, 0, 0};
                 m.JointLoadTable[3] = JointLoadRecord{};
             }},
            // Joints.
            {"joint X", [](ProgramState& m) { m.JointTable[3].X = 6.5f; }},
            {"joint Y", [](ProgramState& m) { m.JointTable[3].Y = 0.5f; }},
            {"joint Z", [](ProgramState& m) { m.JointTable[2].Z = 3.5f; }},
            {"joint support", [](ProgramState& m) { m.JointTable[4].Support = 2; }},
            {"a joint added on the beam",
             [](ProgramState& m) {
                 m.JointTable[++m.JointCount].X = 3;
                 m.JointTable[m.JointCount].Z = 3;
             }},
            // Members.
            {"member joint I", [](ProgramState& m) { m.MemberTable[3].JointI = 1; }},
            {"member joint J", [](ProgramState& m) { m.MemberTable[1].JointJ = 3; }},
            {"member material", [](ProgramState& m) { m.MemberTable[1].Material = 1; }},
            {"member angle", [](ProgramState& m) { m.MemberTable[1].Angle = 90; }},
            {"member hinge I", [](ProgramState& m) { m.MemberTable[2].HingeI = 1; }},
            {"member hinge J", [](ProgramState& m) { m.MemberTable[2].HingeJ = 3; }},
            {"member area", [](ProgramState& m) { m.MemberTable[1].Area = 120; }},
            {"member Ix", [](ProgramState& m) { m.MemberTable[1].Ix = 12000; }},
            {"member Ix 0: a bar hinged at both ends", [](ProgramState& m) { m.MemberTable[1].Ix = 0; }},
            {"member Iy", [](ProgramState& m) { m.MemberTable[1].Iy = 12000; }},
            {"member Ib", [](ProgramState& m) { m.MemberTable[1].Ib = 12000; }},
            {"beam's area stored as 0 and its section 30x60",
             [](ProgramState& m) {
                 m.MemberTable[2].Area = 0;
                 m.MemberTable[2].Section = "30x60";
             }},
            {"beam's torsion constant stored as 0 and its section 40x50",
             [](ProgramState& m) {
                 m.MemberTable[2].Ib = 0;
                 m.MemberTable[2].Section = "40x50";
             }},
            {"a member added",
             [](ProgramState& m) {
                 m.MemberTable[++m.MemberCount] = m.MemberTable[2];
                 m.MemberTable[m.MemberCount].JointI = 1;
             }},
            // The material the members use.
            {"modulus", [](ProgramState& m) { m.MaterialTable[1].E = 2e7f; }},
            {"Poisson ratio", [](ProgramState& m) { m.MaterialTable[1].Poisson = 0.3f; }},
            {"thermal coefficient no number", [nan](ProgramState& m) { m.MaterialTable[1].Thermal = nan; }},
        },
        ResultStampCheck::OtherModel);
}

TEST_F(ResultStampTest, WhatTheAnalysisPassesOverLeavesTheResultsCurrent)
{
    ExpectEachChangeGives(
        s,
        {
            // The beam as the model file holds it before the run: area and torsion constant 0, which the
            // analysis takes from the beam's section.
            {"beam's area and torsion constant stored as 0",
             [](ProgramState& m) { m.MemberTable[2].Area = m.MemberTable[2].Ib = 0; }},
            // A section name is read only for a value stored as 0.
            {"a column's section name", [](ProgramState& m) { m.MemberTable[1].Section = "HEB200"; }},
            {"member name", [](ProgramState& m) { m.MemberTable[1].Name = std::string("C99"); }},
            {"member unit weight", [](ProgramState& m) { m.MemberTable[1].UnitWeight = 45; }},
            {"member node spacing", [](ProgramState& m) { m.MemberTable[1].NodeSpacing = 7; }},
            {"member selected", [](ProgramState& m) { m.MemberTable[1].Selected = 1; }},
            {"joint selected", [](ProgramState& m) { m.JointTable[2].Selected = 1; }},
            {"support entered mark", [](ProgramState& m) { m.JointTable[2].SupportChanged = 0; }},
            // Loading 1 and load case 0 are the same loading to the analysis.
            {"case-0 member load into case 1", [](ProgramState& m) { m.MemberLoadTable[1].LoadCase = 1; }},
            {"case-0 joint load into case 1", [](ProgramState& m) { m.JointLoadTable[1].LoadCase = 1; }},
            // Rows that carry no load.
            {"an empty member load row",
             [](ProgramState& m) {
                 MemberLoadRecord empty;
                 empty.Member = 3;
                 empty.LoadCase = 1;
                 empty.A2 = 3;
                 m.MemberLoadTable[++m.MemberLoadCount] = empty;
             }},
            {"an empty joint load row",
             [](ProgramState& m) {
                 m.JointLoadTable[2] = JointLoadRecord{3, 1, 0, 0, 0, 0, 0, 0};
                 m.JointLoadTable[3] = JointLoadRecord{};
             }},
            // Materials: names, the thermal coefficient (only checked to be a number), unused rows.
            {"material name", [](ProgramState& m) { m.MaterialTable[1].Name = std::string("S355"); }},
            {"thermal coefficient", [](ProgramState& m) { m.MaterialTable[1].Thermal = 1.1e-5f; }},
            {"unused material's modulus", [](ProgramState& m) { m.MaterialTable[2].E = 3e6f; }},
            // Texts and combinations, which the readers of the results use.
            {"project title", [](ProgramState& m) { m.ProjectTitle = "ANOTHER"; }},
            {"load case name", [](ProgramState& m) { m.LoadCaseNames[1] = "WIND"; }},
            {"combination factor", [](ProgramState& m) { m.CombinationFactors[1][2] = 1.6f; }},
        },
        ResultStampCheck::Current);
}

// A fixed-ended 6 m beam under q in load case 0: end moments q·L²/12, 6 tm for 2 t/m and 60 tm for 20 t/m.
// The 2 t/m results are no results of the 20 t/m beam.
// A pipe or a folder put in the place of the stamp or of a result file (another program's, by mistake) is no
// result: the check says so at once. Opening the pipe waited for a writer for ever, and the program with it.
TEST_F(ResultStampTest, APipeOrFolderInAResultFilesPlaceIsNoResultAndHoldsNothing)
{
    run.a.Files.CloseAll();
    const std::filesystem::path stamp = ResultStampPath(s);
    const struct {
        std::filesystem::path path;
        ResultStampCheck expected;
    } places[] = {{stamp, ResultStampCheck::NoStamp},
                  {std::filesystem::path(stamp).replace_extension(".DEP"), ResultStampCheck::OtherModel},
                  {std::filesystem::path(stamp).replace_extension(".KIV"), ResultStampCheck::OtherModel}};
    for (const auto& place : places) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(place.path.filename().string() + (pipe ? " as a pipe" : " as a folder"));
            const std::filesystem::path kept = place.path.string() + ".kept";
            std::filesystem::rename(place.path, kept);
            if (pipe)
                ASSERT_EQ(::mkfifo(place.path.c_str(), 0600), 0);
            else
                std::filesystem::create_directory(place.path);
            // Run apart, so that a check that waits on the pipe fails the test instead of holding it.
            auto checked = std::async(std::launch::async, [this] { return CheckResultStamp(s); });
            if (checked.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
                const int writer = ::open(place.path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the waiting open go
                ADD_FAILURE() << "the check waits on it";
                checked.wait();
                if (writer >= 0) ::close(writer);
            } else {
                EXPECT_EQ(checked.get(), place.expected);
            }
            std::filesystem::remove(place.path);
            std::filesystem::rename(kept, place.path);
        }
    }
    EXPECT_EQ(CheckResultStamp(s), ResultStampCheck::Current);
}

TEST(ResultStampCaseZero, ResultsOfACaseZeroLoadAreNotThoseOfAnotherLoad)
{
    ProgramState s;
    testing::ModelBuilder b(s, testing::FreshFolder("result_stamp_case_zero") + "/BEAM");
    const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(6, 0, 0, 1);
    b.Member(j1, j2, {});
    b.MemberLoad(1, 0, 2, 1, -2, -2, 0, 6);
    testing::AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const MemberForceRecord two = run.Forces(1, 1);
    EXPECT_NEAR(std::max(std::fabs(two[Mxi]), std::fabs(two[Myi])), 6, 1e-3);
    ASSERT_EQ(CheckResultStamp(s), ResultStampCheck::Current);

    s.MemberLoadTable[1].Q1 = s.MemberLoadTable[1].Q2 = -20;
    EXPECT_EQ(CheckResultStamp(s), ResultStampCheck::OtherModel);
    ASSERT_TRUE(run.Run());
    const MemberForceRecord twenty = run.Forces(1, 1);
    EXPECT_NEAR(std::max(std::fabs(twenty[Mxi]), std::fabs(twenty[Myi])), 60, 1e-2);
    EXPECT_EQ(CheckResultStamp(s), ResultStampCheck::Current);
    run.a.Files.CloseAll();
}

}  // namespace
}  // namespace kiv3d
