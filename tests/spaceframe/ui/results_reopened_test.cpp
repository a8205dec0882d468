// The results switch after a real run: it takes the run's files for the model as saved, as read again and
// as left in memory, refuses them once a value the run read has changed in the file, and rebuilds the
// elements as the run built them (release types included) with the members' section values the run took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "helpers/model_builder.h"
#include "helpers/recording_report.h"
#include "main_window_recorder.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;

class ResultsReopenedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::ScratchFolderOfThisTest("results_reopened_test");
        s.AttachHost(&w);
        s.ProgramFolder = folder.string();
        NewModel(s);
        w.analysis = [this] {
            s.ResultsMode = 1;
            RunAnalysis(s, a, report);
            if (s.ResultsMode == 0) DiscardResultFiles(s, a);
            return s.ResultsMode == 1;
        };
    }
    void TearDown() override { a.Files.CloseAll(); }

    fs::path ModelFile() const { return folder / "FRAME.KV3"; }

    // Starts the model that `build` makes, ready for the main window's commands.
    void Build(const std::function<void(testing::ModelBuilder&)>& build)
    {
        testing::ModelBuilder b(s, (folder / "FRAME").string());
        build(b);
        s.ResultsMode = 0;
        s.StartupDone = -1;
        s.ViewFlags = {1, 1, 1};
    }

    // The analysis button, then the data input button.
    void RunThenDataInput()
    {
        commands.ModeClick(1);
        ASSERT_TRUE(report.succeeded) << (report.lines.empty() ? "" : report.lines.back());
        ASSERT_EQ(s.ResultsMode, 1);
        commands.ModeClick(0);
        w.messages.clear();
    }

    // The model read from its file as the file browser reads it: a new model, then the file.
    void ReadModelAgain()
    {
        a.Files.CloseAll();
        NewModel(s);
        s.ModelPath = (folder / "FRAME").string();
        ASSERT_TRUE(ReadModelFile(s, ModelFile()));
        s.ResultsMode = 0;
    }

    // The results switch takes the files without a message.
    void ExpectResultsTaken()
    {
        commands.ModeClick(2);
        EXPECT_EQ(s.ResultsMode, 1);
        EXPECT_TRUE(w.messages.empty()) << w.messages.front();
    }

    // The largest end moment of element 1 in loading 1, from the open ".KIV" file.
    double EndMoment()
    {
        MemberForceRecord r;
        EXPECT_TRUE(a.Files.Find(MemberForceFileNumber)->Get(1, r));
        return std::max({std::fabs(r[Mxi]), std::fabs(r[Myi]), std::fabs(r[Mxj]), std::fabs(r[Myj])});
    }

    fs::path folder;
    ProgramState s;
    AnalysisState a;
    testing::MainWindowRecorder w;
    MainCommands commands{s, a, w};
    testing::RecordingReport report;
};

// A 6 m beam fixed at both ends under 2 t/m in load case 0 (loading 1 to the analysis): end moments
// q·L²/12 = 2·36/12 = 6 tm. The load changed to 20 t/m in the file makes the old files another model's
// results; the next run gives 20·36/12 = 60 tm.
TEST_F(ResultsReopenedTest, ACaseZeroLoadChangedInTheFileEndsItsResults)
{
    Build([](testing::ModelBuilder& b) {
        const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(6, 0, 0, 1);
        b.Member(j1, j2, {});
        b.MemberLoad(1, 0, 2, 1, -2, -2, 0, 6);
    });
    ASSERT_TRUE(SaveModelFile(s, ModelFile()));
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
    commands.ModeClick(2);
    ASSERT_EQ(s.ResultsMode, 1);
    EXPECT_NEAR(EndMoment(), 6, 1e-3);
    commands.ModeClick(0);

    // The load's line in the file: member 1, load case 0, direction 2, local, Q1, Q2, A1, A2.
    std::string text = test_support::ReadBytes(ModelFile());
    const std::string line = "1,0,2,1,-2,-2,0,6";
    const auto at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(text.find(line, at + 1), std::string::npos);
    text.replace(at, line.size(), "1,0,2,1,-20,-20,0,6");
    test_support::WriteBytes(ModelFile(), text);
    ASSERT_NO_FATAL_FAILURE(ReadModelAgain());
    ASSERT_EQ(s.MemberLoadTable[1].Q1, -20);

    commands.ModeClick(2);
    EXPECT_EQ(s.ResultsMode, 0);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_NE(w.messages[0].find("modelin su anki haline ait degil"), std::string::npos) << w.messages[0];
    EXPECT_FALSE(a.Files.IsOpen(MemberForceFileNumber));

    commands.ModeClick(1);
    ASSERT_EQ(s.ResultsMode, 1);
    EXPECT_NEAR(EndMoment(), 60, 1e-2);
}

// A portal whose beam was entered by its section only, a 30x50 rectangle: its area and torsion constant are
// stored as 0 and the run takes them from the section (A = 30·50 = 1500 cm²). The results belong to the
// model left in memory, to the model read again as it was saved before the run, and to the model saved
// after the run and read again.
TEST_F(ResultsReopenedTest, TheResultsBelongToTheModelAsSavedReadAgainOrLeftUnsaved)
{
    struct Road {
        const char* name;
        std::function<void()> afterRun;
    };
    const Road roads[] = {
        {"left unsaved", [] {}},
        {"read again as saved before the run", [&] { ASSERT_NO_FATAL_FAILURE(ReadModelAgain()); }},
        {"saved after the run and read again",
         [&] {
             ASSERT_TRUE(SaveModelFile(s, ModelFile()));
             ASSERT_NO_FATAL_FAILURE(ReadModelAgain());
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        NewModel(s);
        Build([](testing::ModelBuilder& b) {
            const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(0, 0, 3), j3 = b.Joint(6, 0, 3), j4 = b.Joint(6, 0, 0, 1);
            b.Member(j1, j2, {});
            b.Member(j2, j3, {0, 312500, 112500, 0});
            b.Member(j4, j3, {});
            b.JointLoad(j2, 1, 10, 0, 0);
            b.MemberLoad(2, 1, 2, 1, -2, -2, 0, 6);
        });
        s.MemberTable[2].Section = "30x50";
        ASSERT_TRUE(SaveModelFile(s, ModelFile()));
        ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
        ASSERT_FLOAT_EQ(s.MemberTable[2].Area, 1500);
        const MemberRecord beamAsRun = s.MemberTable[2];

        road.afterRun();
        ASSERT_NO_FATAL_FAILURE(ExpectResultsTaken());
        // The beam shows the section values of the run.
        EXPECT_EQ(s.MemberTable[2].Area, beamAsRun.Area);
        EXPECT_EQ(s.MemberTable[2].Ix, beamAsRun.Ix);
        EXPECT_EQ(s.MemberTable[2].Iy, beamAsRun.Iy);
        EXPECT_EQ(s.MemberTable[2].Ib, beamAsRun.Ib);
        commands.ModeClick(0);
        a.Files.CloseAll();
    }
}

// Members of every release type; the switch gives each element the release type, masks and end codes of
// the run. Columns 1-2 and 4-3 rigid; beam 2-3 hinged at joint 2 and cut by joint 5 (3, 0, 3) into 2-5
// (type 1) and 5-3 (type 0); brace 1-3 with Ix 0, a bar hinged at both ends (type 5); bar 6-3 tied to
// joint 6 by its axial force only (hinge case 3: type 3); bar 3-7 likewise at joint 7 (type 4); brace 4-2
// hinged at both ends (type 5); strut 2-8 hinged at joint 8 (type 2).
TEST_F(ResultsReopenedTest, TheSwitchGivesTheElementsTheReleaseTypesOfTheRun)
{
    Build([](testing::ModelBuilder& b) {
        const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(0, 0, 3), j3 = b.Joint(6, 0, 3), j4 = b.Joint(6, 0, 0, 1);
        b.Joint(3, 0, 3);
        const auto j6 = b.Joint(9, 0, 0, 1), j7 = b.Joint(12, 0, 0, 1), j8 = b.Joint(-3, 0, 0, 1);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {}, 0, 1, 0);
        b.Member(j4, j3, {});
        b.Member(j1, j3, {100, 0, 10000, 10000});
        b.Member(j6, j3, {}, 0, 3, 0);
        b.Member(j3, j7, {}, 0, 0, 3);
        b.Member(j4, j2, {}, 0, 1, 1);
        b.Member(j2, j8, {}, 0, 0, 1);
        b.JointLoad(j2, 1, 10, 0, 0);
        b.MemberLoad(2, 1, 2, 1, -2, -2, 0, 6);
    });
    ASSERT_TRUE(SaveModelFile(s, ModelFile()));
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
    const std::vector<AnalysisElementRecord> analysed(s.AnalysisElementTable.begin() + 1,
                                                      s.AnalysisElementTable.begin() + 1 + s.AnalysisElementCount);
    std::vector<int> types;
    for (const AnalysisElementRecord& e : analysed) types.push_back(e.ReleaseType);
    ASSERT_EQ(types, (std::vector<int>{0, 1, 0, 0, 5, 3, 4, 5, 2}));

    struct Road {
        const char* name;
        std::function<void()> beforeSwitch;
    };
    const Road roads[] = {
        {"the model in memory", [] {}},
        {"the model read again", [&] { ASSERT_NO_FATAL_FAILURE(ReadModelAgain()); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.beforeSwitch();
        ASSERT_NO_FATAL_FAILURE(ExpectResultsTaken());
        ASSERT_EQ(s.AnalysisElementCount, static_cast<std::int32_t>(analysed.size()));
        for (std::size_t e = 0; e < analysed.size(); ++e) {
            AnalysisElementRecord reopened = s.AnalysisElementTable[e + 1];
            reopened.SpanLoaded = analysed[e].SpanLoaded;  // the moment diagram's own mark
            EXPECT_EQ(reopened, analysed[e]) << "element " << e + 1;
        }
        commands.ModeClick(0);
    }
}

// A cantilever of 10 m (EI = 2.1 tm²) whose two load cases each move its tip PL³/(3EI) = 6 m (0.0378 t; it
// turns 1.5 · 6 / 10 = 0.9 rad). Combination 1 is 0.5 + 0.5 at the run: 6 m, within reach. The factors are no
// input of the analysis, so the stamp still fits after they change; raised to 1.0 + 1.0 (12 m, 1.8 rad) they
// make a combination the run would have refused, and the switch refuses the results naming it; brought back
// within reach, it takes them again.
TEST_F(ResultsReopenedTest, CombinationFactorsRaisedAfterTheRunBeyondReachAreRefused)
{
    Build([](testing::ModelBuilder& b) {
        const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(10, 0, 0);
        b.Member(j1, j2, {100, 10, 10000, 10000});
        b.JointLoad(j2, 1, 0, 0, float(6 * 6.3e-3));
        b.JointLoad(j2, 2, 0, 0, float(6 * 6.3e-3));
    });
    s.CombinationCount = 1;
    s.CombinationFactors[1] = {0, 0.5f, 0.5f};
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());

    struct Step {
        float f1, f2;
        bool taken;
        std::vector<std::string> lines;  // in the message, when refused
    };
    const Step steps[] = {
        {1, 1, false,
         {" 2 noktasi 1. kombinasyonda 12 m yer degistiriyor: yapinin boyutundan (10 m) buyuk harekette dogrusal hesap "
          "gecerli degil",
          " 2 noktasi 1. kombinasyonda 1.8 rad donuyor: bir radyandan buyuk donmede dogrusal hesap gecerli degil"}},
        {0.7f, 0.5f, false,
         {" 2 noktasi 1. kombinasyonda 1.08 rad donuyor: bir radyandan buyuk donmede dogrusal hesap gecerli degil"}},
        {0.6f, 0.5f, true, {}},
        {1, -1, true, {}},
    };
    for (const Step& step : steps) {
        s.CombinationFactors[1] = {0, step.f1, step.f2};
        w.messages.clear();
        commands.ModeClick(2);
        EXPECT_EQ(s.ResultsMode, step.taken ? 1 : 0) << step.f1 << " + " << step.f2;
        EXPECT_EQ(a.Files.IsOpen(DisplacementFileNumber), step.taken) << step.f1 << " + " << step.f2;
        if (step.taken) {
            EXPECT_TRUE(w.messages.empty()) << w.messages.front();
        } else {
            ASSERT_EQ(w.messages.size(), 1u);
            std::string expected = "Analiz sonuclari gosterilemiyor:";
            for (const std::string& line : step.lines) expected += "\n" + line;
            EXPECT_EQ(w.messages[0], expected + "\nKombinasyon katsayilarini kontrol edin.");
        }
        commands.ModeClick(0);
    }
    // The run itself refuses the raised factors the same way.
    s.CombinationFactors[1] = {0, 1, 1};
    commands.ModeClick(1);
    EXPECT_EQ(s.ResultsMode, 0);
    ASSERT_FALSE(report.lines.empty());
    EXPECT_EQ(report.lines.front(), " 2 noktasi 1. kombinasyonda 12 m yer degistiriyor: yapinin boyutundan (10 m) buyuk "
                                    "harekette dogrusal hesap gecerli degil");
}

}  // namespace
}  // namespace kiv3d
