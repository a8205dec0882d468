// Results are current or not shown. After a real run, every kind of change to what the analysis reads ends
// the results: the results switch is disabled, pressing it anyway refuses the old files, and the report's
// results tables print no results. The switch takes result files only with the stamp the run wrote beside
// them, for the model as it stands, and with finite numbers; a model saved and read back keeps its results.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model_builder.h"
#include "recording_report.h"
#include "spaceframe/analysis/results/result_stamp.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/member_load_apply.h"
#include "spaceframe/model/member_load_editing.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/record_deletion.h"
#include "spaceframe/print/print_session.h"
#include "spaceframe/print/report_sections.h"
#include "spaceframe/ui/general_data_form_logic.h"
#include "spaceframe/ui/property_sheet.h"
#include "tests/spaceframe/ui/main_window_recorder.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {

using platform::print::PrintToTextFile;

namespace {

namespace fs = std::filesystem;

// The recording main window, with the report printer told when results become current, as the program does.
class StampingWindow : public testing::MainWindowRecorder {
public:
    StampingWindow(ProgramState& s, PrintSession& session) : s_(s), session_(session) {}
    void ResultsBecameCurrent() override { NoteAnalysisSucceeded(session_, s_); }

private:
    ProgramState& s_;
    PrintSession& session_;
};

class ResultsCurrentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::ScratchFolderOfThisTest("results_current_test");
        s.AttachHost(&w);
        s.ProgramFolder = folder.string();
        NewModel(s);
        BuildPortal();
        w.analysis = [this] {
            s.ResultsMode = 1;
            RunAnalysis(s, a, report);
            if (s.ResultsMode == 0) DiscardResultFiles(s, a);
            return s.ResultsMode == 1;
        };
    }
    void TearDown() override { a.Files.CloseAll(); }

    // A portal frame: columns 1-2 and 4-3 of 3 m fixed at their feet, beam 2-3 of 6 m; load case 1 pushes
    // joint 2 along X by 10 t and puts 2 t/m downwards on the beam.
    void BuildPortal()
    {
        testing::ModelBuilder b(s, (folder / "FRAME").string());
        const auto j1 = b.Joint(0, 0, 0, 1), j2 = b.Joint(0, 0, 3), j3 = b.Joint(6, 0, 3), j4 = b.Joint(6, 0, 0, 1);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j4, j3, {});
        b.JointLoad(j2, 1, 10, 0, 0);
        b.MemberLoad(2, 1, 2, 0, -2, -2, 0, 6);
        s.StartupDone = -1;
        s.ViewFlags = {1, 1, 1};
    }

    // The analysis button, then the data input button: the results switch is enabled with current results.
    void RunThenDataInput()
    {
        commands.ModeClick(1);
        ASSERT_TRUE(report.succeeded);
        ASSERT_EQ(s.ResultsMode, 1);
        ASSERT_EQ(Report().find(NoCurrentResultsText(s)), std::string::npos) << "a run's results are printed";
        commands.ModeClick(0);
        ASSERT_TRUE(w.modeEnabled[2]);
        w.calls.clear();
        w.messages.clear();
    }

    // The whole report in the ".PRN" file, as the print dialog writes it.
    std::string Report()
    {
        const FileRunResult r = PrintReportToFile(s, a, session.Stamp, AllReportSections, PrintToTextFile, false,
                                                  false, session.Page, nullptr);
        EXPECT_TRUE(r.Error.empty()) << r.Error;
        return test_support::ReadBytes(r.File);
    }

    // The results switch pressed: the files are refused with one message and the report prints no results.
    void ExpectResultsSwitchRefused()
    {
        commands.ModeClick(2);
        EXPECT_EQ(s.ResultsMode, 0);
        EXPECT_FALSE(w.toolFrameVisible[3]);
        EXPECT_TRUE(w.modePressed[0]);
        EXPECT_EQ(w.messages.size(), 1u);
        const std::string text = Report();
        // Member forces by loading and by combination, displacements, reactions: four results tables.
        std::size_t count = 0;
        for (std::size_t at = text.find(NoCurrentResultsText(s)); at != std::string::npos;
             at = text.find(NoCurrentResultsText(s), at + 1))
            ++count;
        EXPECT_EQ(count, 4u);
    }

    fs::path Result(const char* extension) const { return folder / (std::string("FRAME") + extension); }

    fs::path folder;
    ProgramState s;
    AnalysisState a;
    PrintSession session;
    StampingWindow w{s, session};
    MainCommands commands{s, a, w};
    testing::RecordingReport report;
};

TEST_F(ResultsCurrentTest, EveryChangeToWhatTheAnalysisReadsEndsTheResults)
{
    struct Change {
        const char* name;
        std::function<void(ProgramState&)> apply;
        bool redrawsItself;  // false: its window redraws the views
    };
    const auto typed = [](ProgramState& s, int row, const std::string& text) {
        const std::vector<std::string> shown = RowTexts(MakeMemberSheet(s, 2));
        std::vector<std::string> texts = shown;
        texts[static_cast<std::size_t>(row)] = text;
        StoreMemberSheet(s, 2, texts, shown, false);
    };
    const Change changes[] = {
        {"member-load editor from the member page",
         [](ProgramState& s) {
             s.MemberLoadEditCase = 1;
             LoadMemberLoads(s, {2});
             s.MemberLoadEditBuffer[1].Q1 = s.MemberLoadEditBuffer[1].Q2 = -3;
             ASSERT_TRUE(StoreMemberLoads(s, {2}));
         },
         true},
        {"member-load editor applied to a selection",
         [](ProgramState& s) {
             s.MemberTable[2].Selected = 1;
             s.MemberLoadEditMode = 0;
             MemberLoadRecord load;
             load.LoadCase = 1;
             load.Direction = 2;
             load.Q1 = load.Q2 = -4;
             load.A2 = 6;
             s.PendingMemberLoads[1] = load;
             ASSERT_TRUE(ApplyPendingMemberLoads(s));
         },
         false},
        {"member page: a hinge typed", [&](ProgramState& s) { typed(s, 2, "1"); }, false},
        {"joint page: a support typed",
         [](ProgramState& s) {
             const std::vector<std::string> shown = RowTexts(MakeJointSheet(s, 4, 1));
             std::vector<std::string> texts = shown;
             texts[3] = "2";
             StoreJointSheet(s, 4, 1, texts, shown);
         },
         true},
        {"joint page: a load typed before the case is switched",
         [](ProgramState& s) {
             std::vector<std::string> shown = RowTexts(MakeJointSheet(s, 3, 1));
             std::vector<std::string> texts = shown;
             texts[6] = "-5";
             ASSERT_TRUE(SwitchJointLoadCase(s, 3, 1, 2, texts, shown));
         },
         false},
        {"selected members' page",
         [](ProgramState& s) {
             s.MemberTable[1].Selected = 1;
             std::vector<std::string> texts(RowTexts(MakeSelectedMembersSheet(s)).size());
             texts[7] = "200";  // area
             StoreSelectedMembersSheet(s, texts, true);
         },
         false},
        {"general data form: material 1's modulus",
         [](ProgramState& s) {
             GeneralDataFormLogic logic(s);
             logic.Load();
             std::array<std::string, 3> values = logic.MaterialValueTexts();
             values[0] = "20000000";
             ASSERT_TRUE(logic.Ok("", values));
         },
         true},
        {"member deleted on the page", [](ProgramState& s) { ASSERT_TRUE(DeleteRecord(s, 13, 3).Deleted); }, true},
        {"clean-up deleting the member loads",
         [](ProgramState& s) {
             DataCleanupTicks ticks{};
             ticks[static_cast<std::size_t>(DataCleanupOption::DeleteMemberLoads) - 1] = true;
             RunDataCleanup(s, ticks);
         },
         false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        NewModel(s);
        BuildPortal();
        ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
        c.apply(s);
        EXPECT_FALSE(w.modeEnabled[2]) << "the results switch is disabled";
        if (c.redrawsItself) {
            EXPECT_TRUE(w.Called("RedrawAllViews"));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectResultsSwitchRefused());
    }
}

TEST_F(ResultsCurrentTest, AChangeInResultsModeReturnsToDataInput)
{
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
    commands.ModeClick(2);
    ASSERT_EQ(s.ResultsMode, 1);
    w.calls.clear();
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(s, 2));
    StoreMemberSheet(s, 2, shown, shown, true);
    EXPECT_TRUE(w.Called("ReturnToDataInput"));
    EXPECT_FALSE(w.modeEnabled[2]);
}

TEST_F(ResultsCurrentTest, AnEditorClosedWithoutAChangeKeepsTheResults)
{
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
    s.MemberLoadEditCase = 1;
    LoadMemberLoads(s, {2});
    ASSERT_TRUE(StoreMemberLoads(s, {2}));
    EXPECT_TRUE(w.modeEnabled[2]);
    commands.ModeClick(2);
    EXPECT_EQ(s.ResultsMode, 1);
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(ResultsCurrentTest, ResultFilesWrittenOverOrHoldingNoNumbersAreRefused)
{
    struct Damage {
        const char* name;
        std::size_t offset;  // where 8 bytes of ".DEP" are written over
        double value;
    };
    // Record 5 is joint 2 in load case 1 (4 load cases): its X displacement, then its Y displacement.
    const Damage damages[] = {
        {"a displacement written over", 4 * 48, 1.0},
        {"a displacement that is no number", 4 * 48, std::numeric_limits<double>::quiet_NaN()},
        {"an infinite displacement", 4 * 48 + 8, std::numeric_limits<double>::infinity()},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        NewModel(s);
        BuildPortal();
        ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
        a.Files.CloseAll();
        const fs::path file = Result(".DEP");
        const auto length = fs::file_size(file);
        std::string bytes = test_support::ReadBytes(file);
        std::memcpy(bytes.data() + d.offset, &d.value, sizeof d.value);
        test_support::WriteBytes(file, bytes);
        ASSERT_EQ(fs::file_size(file), length);
        ASSERT_NO_FATAL_FAILURE(ExpectResultsSwitchRefused());
    }

    // A member force written over (element 1's Mx at end I, load case 1), and one that is no number.
    for (const float value : {123.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        NewModel(s);
        BuildPortal();
        ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
        a.Files.CloseAll();
        RandomAccessFile kiv;
        ASSERT_TRUE(kiv.Open(Result(".KIV"), MemberForceRecordLength));
        MemberForceRecord r;
        ASSERT_TRUE(kiv.Get(1, r));
        r[Mxi] = value;
        ASSERT_TRUE(kiv.Put(1, r));
        ASSERT_TRUE(kiv.Close());
        ASSERT_NO_FATAL_FAILURE(ExpectResultsSwitchRefused());
    }
}

TEST_F(ResultsCurrentTest, ResultFilesWithoutTheRunsStampAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
    ASSERT_TRUE(fs::exists(Result(ResultStampExtension)));
    fs::remove(Result(ResultStampExtension));
    ASSERT_NO_FATAL_FAILURE(ExpectResultsSwitchRefused());
}

TEST_F(ResultsCurrentTest, AFailedRunLeavesNoStamp)
{
    ASSERT_NO_FATAL_FAILURE(RunThenDataInput());
    ASSERT_TRUE(fs::exists(Result(ResultStampExtension)));
    for (int j : {1, 4}) s.JointTable[j].Support = 0;  // a mechanism
    commands.ModeClick(1);
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_FALSE(fs::exists(Result(ResultStampExtension)));
    EXPECT_FALSE(fs::exists(Result(".DEP")));
}

TEST_F(ResultsCurrentTest, AModelSavedAndReadBackTakesItsResultsAgain)
{
    commands.ModeClick(1);
    ASSERT_EQ(s.ResultsMode, 1);
    const std::string before = Report();
    ASSERT_EQ(before.find(NoCurrentResultsText(s)), std::string::npos);
    commands.ModeClick(0);
    ASSERT_TRUE(SaveModelFile(s, folder / "FRAME.KV3"));
    a.Files.CloseAll();
    NewModel(s);
    s.ModelPath = (folder / "FRAME").string();
    ASSERT_TRUE(ReadModelFile(s, folder / "FRAME.KV3"));
    w.messages.clear();
    commands.ModeClick(2);
    ASSERT_EQ(s.ResultsMode, 1);
    EXPECT_TRUE(w.messages.empty());
    const std::string after = Report();
    EXPECT_EQ(after.find(NoCurrentResultsText(s)), std::string::npos);
    // The results tables read the same: everything from the member forces on.
    const std::string title = "MEMBER FORCES FOR LOADING";
    ASSERT_NE(before.find(title), std::string::npos);
    EXPECT_EQ(after.substr(after.find(title)), before.substr(before.find(title)));
}

}  // namespace
}  // namespace kiv3d
