// The main window's steering without windows: the command buttons' common path, toggles and pending
// commands, the mode switches (with real analyses and result files), the view switches, the scale box,
// the two lists, the top bar and the print-viewer rule.
#include <gtest/gtest.h>

#include <stdexcept>

#include <filesystem>
#include <fstream>

#include "helpers/model_builder.h"
#include "helpers/recording_report.h"
#include "main_window_recorder.h"
#include "spaceframe/analysis/results/result_stamp.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/table_room.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
using kiv3d::testing::MainWindowRecorder;

namespace {

class MainCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::ScratchFolderOfThisTest("main_commands_test");
        s.AttachHost(&w);
        s.ProgramFolder = folder.string();
        w.innerWidth = 12000;
        w.innerHeight = 9000;
        NewModel(s);
        s.ModelPath = (folder / "FRAME").string();
        s.StartupDone = -1;
        s.ViewFlags = {1, 1, 1};
        for (int v = 0; v < 3; ++v) w.viewSwitch[v] = true;
        // The buttons that start pressed.
        for (const CommandInfo& command : CommandTable()) w.commandPressed[command.Index] = command.StartsPressed;
        w.calls.clear();
    }
    void TearDown() override { a.Files.CloseAll(); }

    void Click(int index) { w.Click(commands, index); }

    // A portal frame: two fixed columns 3 m high and a 6 m beam, loaded in case 1.
    void BuildPortal(bool supported = true)
    {
        kiv3d::testing::ModelBuilder b(s, (folder / "FRAME").string());
        const int support = supported ? 1 : 0;
        const auto j1 = b.Joint(0, 0, 0, support);
        const auto j2 = b.Joint(0, 0, 3);
        const auto j3 = b.Joint(6, 0, 3);
        const auto j4 = b.Joint(6, 0, 0, support);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j4, j3, {});
        b.JointLoad(j2, 1, 1, 0, -2);
        s.StartupDone = -1;
        s.ViewFlags = {1, 1, 1};
    }

    // The analysis as the window runs it, with a recording report in place of the analysis window.
    void UseRealAnalysis()
    {
        w.analysis = [this] {
            s.ResultsMode = 1;
            RunAnalysis(s, a, report);
            if (s.ResultsMode == 0) DiscardResultFiles(s, a);
            return s.ResultsMode == 1;
        };
    }

    // Result files of `joints` joints and `elements` elements in `cases` load cases, element e standing for
    // member e between joints e and e + 1.
    void WriteResultFiles(int joints, int elements, int cases, int extraKivBytes = 0)
    {
        test_support::WriteBytes(folder / "FRAME.DEP", std::string(static_cast<std::size_t>(joints) * cases * 48, '\0'));
        RandomAccessFile kiv;
        ASSERT_TRUE(kiv.Open(folder / "FRAME.KIV", 71));
        for (int e = 1; e <= elements; ++e)
            for (int c = 1; c <= cases; ++c) {
                MemberForceRecord r;
                r.Member = e;
                r.JointI = e;
                r.JointJ = e + 1;
                r.Loading = static_cast<std::uint8_t>(c);
                ASSERT_TRUE(kiv.Put((e - 1) * cases + c, r));
            }
        ASSERT_TRUE(kiv.Close());
        if (extraKivBytes > 0) {
            std::ofstream out(folder / "FRAME.KIV", std::ios::binary | std::ios::app);
            out << std::string(static_cast<std::size_t>(extraKivBytes), 'x');
        }
        // The stamp a run writes beside its files, for the model in memory.
        s.ResultBaseName = s.ModelPath;
        ASSERT_TRUE(WriteResultStamp(s));
    }
    // A model of `joints` joints in a row with a member between each two.
    void BuildRow(int joints)
    {
        for (int j = 1; j <= joints; ++j) {
            JointRecord joint;
            joint.X = static_cast<float>(j);
            ASSERT_EQ(AppendJoint(s, joint), j);
        }
        for (int m = 1; m < joints; ++m) {
            MemberRecord member;
            member.JointI = m;
            member.JointJ = m + 1;
            ASSERT_EQ(AppendMember(s, member), m);
        }
    }

    std::filesystem::path folder;
    ProgramState s;
    AnalysisState a;
    MainWindowRecorder w;
    MainCommands commands{s, a, w};
    kiv3d::testing::RecordingReport report;
};

}  // namespace

// ---- Common path, toggles and pending commands ----

TEST_F(MainCommandsTest, ZoomWindowAfterCopyMemberEndsTheCopyAndReleasesItsButton)
{
    Click(17);
    EXPECT_EQ(s.PendingCommand, 2);
    EXPECT_TRUE(w.commandPressed[17]);
    Click(4);
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_EQ(s.ZoomWindowStep, 1);
    EXPECT_EQ(s.ActiveToolButton, 4);
    EXPECT_FALSE(w.commandPressed[17]);
    EXPECT_EQ(w.prompt, "ZOOM WINDOW ICIN 1. NOKTAYI SECIN");
}

TEST_F(MainCommandsTest, AnEditCommandAfterZoomWindowEndsTheZoomWindow)
{
    Click(4);
    Click(19);
    EXPECT_EQ(s.ZoomWindowStep, 0);
    EXPECT_EQ(s.PendingCommand, 4);
    EXPECT_EQ(w.prompt, "SILMEK ICIN ELEMAN SECIN");
    Click(3);  // zoom all: no edit command waits any longer, and its prompt goes
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_FALSE(w.commandPressed[19]);
    EXPECT_EQ(w.prompt, "");
}

TEST_F(MainCommandsTest, TheSameToggleCommandTwiceStaysPressedAndActive)
{
    Click(16);
    Click(16);  // the click released the button; the common path presses it again
    EXPECT_TRUE(w.commandPressed[16]);
    EXPECT_EQ(s.ActiveToolButton, 16);
    EXPECT_EQ(s.DataPageKind, 16);
    EXPECT_EQ(s.PendingCommand, 1);
}

TEST_F(MainCommandsTest, EditCommandsSetTheirPendingCommandAndPrompt)
{
    struct Case {
        int button, pending;
        const char *turkish, *english;
    };
    const Case cases[] = {
        {16, 1, "ELEMAN veya NOKTA SECIN", "SELECT MEMBER OR JOINT"},
        {17, 2, "KOPYALAMA ICIN ELEMAN SECIN", "SELECT MEMBER TO COPY"},
        {18, 3, "DUZELTME ICIN ELEMAN SECIN", "SELECT MEMBER TO EDIT"},
        {19, 4, "SILMEK ICIN ELEMAN SECIN", "SELECT MEMBER TO DELETE"},
        {27, 5, "KAYDIRMA NOKTASINI SECIN", "SELECT JOINT TO MOVE"},
    };
    for (const int language : {0, 1}) {
        s.LanguageFlag = language;
        int previous = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            s.PickStep = 3;
            Click(c.button);
            EXPECT_EQ(s.PendingCommand, c.pending);
            EXPECT_EQ(s.PickStep, 0);
            EXPECT_EQ(w.prompt, language == 0 ? c.turkish : c.english);
            EXPECT_TRUE(w.commandPressed[c.button]);
            if (previous != 0) {
                EXPECT_FALSE(w.commandPressed[previous]);
            }
            previous = c.button;
        }
    }
}

TEST_F(MainCommandsTest, ACommandClearsTheSelection)
{
    BuildRow(3);
    s.MemberTable[1].Selected = 1;
    s.JointTable[2].Selected = 1;
    Click(3);
    EXPECT_EQ(s.MemberTable[1].Selected, 0);
    EXPECT_EQ(s.JointTable[2].Selected, 0);
}

TEST_F(MainCommandsTest, DirectCommandsLeaveTheActiveCommandAlone)
{
    Click(17);
    Click(6);
    EXPECT_EQ(s.GridOn, 0);
    Click(7);
    EXPECT_EQ(s.SnapOn, 1);
    Click(21);
    EXPECT_EQ(s.SelectionTarget, 1);
    EXPECT_FALSE(w.commandPressed[20]);
    EXPECT_TRUE(w.commandPressed[21]);
    Click(20);
    EXPECT_EQ(s.SelectionTarget, 0);
    EXPECT_TRUE(w.commandPressed[20]);
    EXPECT_FALSE(w.commandPressed[21]);
    EXPECT_EQ(s.ActiveToolButton, 17);
    EXPECT_EQ(s.PendingCommand, 2);
    EXPECT_TRUE(w.commandPressed[17]);
    Click(6);
    EXPECT_EQ(s.GridOn, 1);
    EXPECT_TRUE(w.Called("PlanRedraw"));
}

TEST_F(MainCommandsTest, WindowSelectionOffClearsASelection)
{
    BuildRow(3);
    s.MemberTable[2].Selected = 1;
    Click(5);  // starts pressed: the click releases it
    EXPECT_EQ(s.WindowSelectOn, 0);
    EXPECT_EQ(s.MemberTable[2].Selected, 0);
    Click(5);
    EXPECT_EQ(s.WindowSelectOn, 1);
}

TEST_F(MainCommandsTest, SnapSpacingOpensTheInputBox)
{
    w.launchers = {MainDialog::SnapSpacingBox};
    Click(8);
    EXPECT_EQ(s.BilgiMode, 1);
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0], MainDialog::SnapSpacingBox);
}

TEST_F(MainCommandsTest, DialogCommandsOpenTheirDialogsWithTheNextRecord)
{
    BuildRow(4);  // 4 joints, 3 members
    s.ProfileCount = 40;
    s.GroupProfileCount = 7;
    struct Case {
        int button;
        MainDialog dialog;
        int record;  // -1: not set
    };
    const Case cases[] = {
        {10, MainDialog::ProfileSheet, 41}, {11, MainDialog::GroupProfileSheet, 8}, {13, MainDialog::MemberSheet, 4},
        {15, MainDialog::JointSheet, 5},    {12, MainDialog::GeneralData, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        w.launchers = {c.dialog};
        w.opened.clear();
        s.CurrentRecord = -1;
        Click(c.button);
        ASSERT_EQ(w.opened.size(), 1u);
        EXPECT_EQ(w.opened[0], c.dialog);
        EXPECT_EQ(s.CurrentRecord, c.record);
        EXPECT_EQ(s.DataPageKind, c.button);
        EXPECT_TRUE(w.commandPressed[c.button]) << "the dialog releases it when it closes";
    }
}

TEST_F(MainCommandsTest, ACommandWithoutItsDialogReleasesItsButton)
{
    for (const int button : {1, 2, 10, 11, 12, 13, 15}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_FALSE(w.commandPressed[button]);
        EXPECT_TRUE(w.opened.empty());
    }
}

TEST_F(MainCommandsTest, FileButtonsTellTheBrowserWhatToDo)
{
    w.launchers = {MainDialog::FileBrowser};
    Click(2);
    EXPECT_EQ(s.FileBrowserMode, 1);
    Click(1);
    EXPECT_EQ(s.FileBrowserMode, 0);
    EXPECT_FALSE(w.commandPressed[2]);
    EXPECT_EQ(w.opened.size(), 2u);
}

TEST_F(MainCommandsTest, ModalDialogCommandsReleaseTheirButtonWhenTheDialogCloses)
{
    w.launchers = {MainDialog::StructureGenerator, MainDialog::DataCleanup};
    for (const int button : {9, 14}) {
        Click(button);
        EXPECT_FALSE(w.commandPressed[button]);
    }
    EXPECT_EQ(w.opened, (std::vector<MainDialog>{MainDialog::StructureGenerator, MainDialog::DataCleanup}));
}

TEST_F(MainCommandsTest, ZoomAllFitsEveryOpenViewAndRefitsThe3DCamera)
{
    s.ViewFlags = {1, 0, 1};
    Click(3);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"PlanZoomAll", "ComputeModelExtents", "RenewScene3D"}));
    EXPECT_EQ(s.WindowLayout[1], 1);
}

TEST_F(MainCommandsTest, ClearAllDataStartsANewModelInDataInput)
{
    BuildRow(3);
    s.ResultsMode = 1;
    s.ModelPath = "/somewhere/JOB";
    Click(0);
    EXPECT_EQ(s.JointCount, 0);
    EXPECT_EQ(s.MemberCount, 0);
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_EQ(s.ModelPath, s.ProgramFolder + "/KIV1/TEMP");
    EXPECT_EQ(w.resultWindowUnloads, 1);
    EXPECT_TRUE(w.modePressed[0]);
    EXPECT_FALSE(w.modeEnabled[2]);
}

// ---- Diagram switches ----

TEST_F(MainCommandsTest, DiagramSwitchesDoNothingInDataInput)
{
    Click(24);
    Click(25);
    EXPECT_EQ(s.ShowDisplacements, 0);
    EXPECT_EQ(s.ShowMoments, 0);
}

TEST_F(MainCommandsTest, DisplacementSwitchTwiceInResults)
{
    s.ResultsMode = 1;
    s.ShowMoments = 1;
    Click(24);
    EXPECT_EQ(s.ShowDisplacements, 1);
    EXPECT_EQ(s.ShowMoments, 0);
    EXPECT_TRUE(w.commandPressed[24]);
    EXPECT_FALSE(w.commandPressed[25]);
    EXPECT_TRUE(w.Called("SectionZoomAll"));
    EXPECT_TRUE(w.Called("RenewScene3D"));
    Click(24);
    EXPECT_EQ(s.ShowDisplacements, 0);
    EXPECT_EQ(s.ShowMoments, 0);
    EXPECT_FALSE(w.commandPressed[24]);
    Click(25);
    EXPECT_EQ(s.ShowMoments, 1);
    EXPECT_TRUE(w.commandPressed[25]);
    EXPECT_EQ(CurrentSectionPicture(s), SectionPicture::Moments);
}

// ---- Mode switches ----

TEST_F(MainCommandsTest, DataInputSwitchShowsTheDataFramesAndTheLoadScale)
{
    s.ResultsMode = 1;
    s.LoadScale = 0.5f;
    s.PendingCommand = 3;
    s.MemberDrawMode = 2;
    commands.ModeClick(0);
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_EQ(s.MemberDrawMode, 0);
    EXPECT_TRUE(w.toolFrameVisible[2]);
    EXPECT_TRUE(w.toolFrameVisible[5]);
    EXPECT_FALSE(w.toolFrameVisible[3]);
    EXPECT_TRUE(w.modePressed[0]);
    EXPECT_FALSE(w.modePressed[1]);
    EXPECT_EQ(w.scaleCaption, "YUK OLCEGI");
    EXPECT_EQ(w.scaleText, ".5");
    EXPECT_TRUE(w.Called("PlanRedraw"));
    EXPECT_TRUE(w.Called("SectionRedraw0"));
}

TEST_F(MainCommandsTest, AnalysisSwitchRunsTheAnalysisAndShowsMoments)
{
    BuildPortal();
    UseRealAnalysis();
    w.commandPressed[13] = true;
    s.ActiveToolButton = 13;
    commands.ModeClick(1);
    ASSERT_TRUE(report.succeeded);
    EXPECT_EQ(s.ResultsMode, 1);
    EXPECT_EQ(s.ShowMoments, 1);
    EXPECT_EQ(s.ShowDisplacements, 0);
    EXPECT_TRUE(w.modePressed[2]);
    EXPECT_FALSE(w.modePressed[1]);
    EXPECT_TRUE(w.modeEnabled[2]);
    EXPECT_TRUE(w.commandPressed[25]);
    EXPECT_FALSE(w.commandPressed[13]);
    EXPECT_TRUE(w.toolFrameVisible[3]);
    EXPECT_FALSE(w.toolFrameVisible[2]);
    EXPECT_EQ(w.scaleCaption, "DEPLASMAN OLCEGI");
    EXPECT_EQ(w.scaleText, ".5");
    EXPECT_EQ(w.busy, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w.commandEnabled[28]);
    EXPECT_TRUE(a.Files.IsOpen(DisplacementFileNumber));
    EXPECT_TRUE(a.Files.IsOpen(MemberForceFileNumber));
}

TEST_F(MainCommandsTest, AFailedAnalysisReturnsToDataInputWithoutResultFiles)
{
    BuildPortal(false);  // no supports: a mechanism
    UseRealAnalysis();
    commands.ModeClick(1);
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_TRUE(w.modePressed[0]);
    EXPECT_TRUE(w.toolFrameVisible[2]);
    EXPECT_FALSE(w.toolFrameVisible[3]);
    EXPECT_EQ(w.scaleCaption, "YUK OLCEGI");
    EXPECT_FALSE(std::filesystem::exists(folder / "FRAME.DEP"));
    EXPECT_FALSE(std::filesystem::exists(folder / "FRAME.KIV"));
}

// A model the checks refuse (Poisson ratio -1: G = E / (2 (1 + ν)) divides by 0) and a model whose results
// leave single precision (a fixed beam 1e20 m long under 1 t/m: q·L²/12 = 8.3e38 t·m > 3.4e38) fail as any
// failed run does: data input again, and no result files left.
TEST_F(MainCommandsTest, ImpossibleModelsAndResultsThatAreNotFiniteFailTheRun)
{
    UseRealAnalysis();
    for (const bool notFinite : {false, true}) {
        SCOPED_TRACE(notFinite);
        if (notFinite) {
            kiv3d::testing::ModelBuilder b(s, (folder / "FRAME").string());
            b.Joint(0, 0, 0, 1);
            b.Joint(1e20f, 0, 0, 1);
            b.Member(1, 2, {});
            b.MemberLoad(1, 1, 2, 0, 1, 1, 0, 1e20f);
            s.StartupDone = -1;
            s.ViewFlags = {1, 1, 1};
        } else {
            BuildPortal();
            s.MaterialTable[1].Poisson = -1;
        }
        report.lines.clear();
        commands.ModeClick(1);
        EXPECT_EQ(s.ResultsMode, 0);
        EXPECT_TRUE(w.modePressed[0]);
        EXPECT_TRUE(w.toolFrameVisible[2]);
        EXPECT_FALSE(w.toolFrameVisible[3]);
        EXPECT_FALSE(std::filesystem::exists(folder / "FRAME.DEP"));
        EXPECT_FALSE(std::filesystem::exists(folder / "FRAME.KIV"));
        EXPECT_FALSE(a.Files.IsOpen(DisplacementFileNumber));
        ASSERT_FALSE(report.lines.empty());
        EXPECT_NE(report.lines.front().find(notFinite ? "Sonuc sonlu bir sayi degil" : "Poisson orani -1"),
                  std::string::npos)
            << report.lines.front();
    }
}

TEST_F(MainCommandsTest, TheHourglassOfTheAnalysisRunGoesAlsoWhenTheRunFails)
{
    // A mechanism fails in the run; a run that throws fails through it.
    BuildPortal(false);
    UseRealAnalysis();
    commands.ModeClick(1);
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_EQ(w.busy, (std::vector<bool>{true, false}));

    w.busy.clear();
    w.analysis = []() -> bool { throw std::runtime_error("the run failed"); };
    EXPECT_THROW(commands.ModeClick(1), std::runtime_error);
    EXPECT_EQ(w.busy, (std::vector<bool>{true, false}));
}

TEST_F(MainCommandsTest, ResultsSwitchReadsBackTheElementsOfTheLastAnalysis)
{
    BuildPortal();
    UseRealAnalysis();
    commands.ModeClick(1);
    ASSERT_EQ(s.ResultsMode, 1);
    const int elements = s.AnalysisElementCount;
    ASSERT_EQ(elements, 3);
    const std::vector<AnalysisElementRecord> analysed(s.AnalysisElementTable.begin() + 1,
                                                      s.AnalysisElementTable.begin() + 1 + elements);
    commands.ModeClick(0);
    for (int e = 1; e <= elements; ++e) s.AnalysisElementTable[e] = {};
    s.AnalysisElementCount = 0;
    commands.ModeClick(2);
    EXPECT_EQ(s.ResultsMode, 1);
    ASSERT_EQ(s.AnalysisElementCount, elements);
    for (int e = 1; e <= elements; ++e) {
        EXPECT_EQ(s.AnalysisElementTable[e].Member, analysed[e - 1].Member);
        EXPECT_EQ(s.AnalysisElementTable[e].JointI, analysed[e - 1].JointI);
        EXPECT_EQ(s.AnalysisElementTable[e].JointJ, analysed[e - 1].JointJ);
    }
    EXPECT_TRUE(w.modePressed[2]);
    EXPECT_EQ(s.ShowMoments, 1);
}

TEST_F(MainCommandsTest, ResultsSwitchCountsElementsFromTheForceFile)
{
    // 2 load cases and 710 bytes of ".KIV": 710 / 71 = 10 records, 5 elements.
    BuildRow(6);
    s.LoadCaseCount = 2;
    WriteResultFiles(6, 5, 2);
    ASSERT_EQ(std::filesystem::file_size(folder / "FRAME.KIV"), 710u);
    commands.ModeClick(2);
    EXPECT_EQ(s.ResultsMode, 1);
    EXPECT_EQ(s.AnalysisElementCount, 5);
    EXPECT_EQ(s.AnalysisElementTable[5].Member, 5);
    EXPECT_EQ(s.AnalysisElementTable[5].JointI, 5);
    EXPECT_EQ(s.AnalysisElementTable[5].JointJ, 6);
    EXPECT_TRUE(w.messages.empty());
}

TEST_F(MainCommandsTest, ResultsSwitchRefusesMissingOrUnfittingResultFiles)
{
    BuildRow(6);
    s.LoadCaseCount = 2;
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no files", [] {}},
        {"no .KIV", [&] { test_support::WriteBytes(folder / "FRAME.DEP", std::string(6 * 2 * 48, '\0')); }},
        {"part of a record", [&] { WriteResultFiles(6, 5, 2, 30); }},
        {"records of 3 cases", [&] { WriteResultFiles(6, 3, 3); }},
        {".DEP of fewer joints", [&] { WriteResultFiles(5, 5, 2); }},
        {"member beyond the model", [&] { WriteResultFiles(6, 6, 2); }},
        {"no load case", [&] {
             WriteResultFiles(6, 5, 2);
             s.LoadCaseCount = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "FRAME.DEP");
        std::filesystem::remove(folder / "FRAME.KIV");
        s.LoadCaseCount = 2;
        s.AnalysisElementCount = 2;
        s.AnalysisElementTable[1].Member = 9;
        w.messages.clear();
        c.prepare();
        const bool hadKiv = std::filesystem::exists(folder / "FRAME.KIV");
        commands.ModeClick(2);
        EXPECT_EQ(s.ResultsMode, 0);
        EXPECT_TRUE(w.modePressed[0]);
        EXPECT_FALSE(w.toolFrameVisible[3]);
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(s.AnalysisElementCount, 2);
        EXPECT_EQ(s.AnalysisElementTable[1].Member, 9);
        EXPECT_FALSE(a.Files.IsOpen(DisplacementFileNumber));
        EXPECT_FALSE(a.Files.IsOpen(MemberForceFileNumber));
        EXPECT_EQ(std::filesystem::exists(folder / "FRAME.KIV"), hadKiv) << "no file is created";
    }
}

TEST_F(MainCommandsTest, ResultsSwitchOpensTheResultFilesReadOnly)
{
    BuildRow(6);
    s.LoadCaseCount = 2;
    WriteResultFiles(6, 5, 2);
    const std::string before = test_support::ReadBytes(folder / "FRAME.KIV");
    commands.ModeClick(2);
    ASSERT_EQ(s.ResultsMode, 1);
    MemberForceRecord r;
    r.Member = 99;
    EXPECT_FALSE(a.Files.Find(MemberForceFileNumber)->Put(1, r));
    a.Files.CloseAll();
    EXPECT_EQ(test_support::ReadBytes(folder / "FRAME.KIV"), before);
}

// ---- Print-viewer rule ----

TEST_F(MainCommandsTest, PrintViewerFollowsThePrintFilesOfTheModel)
{
    struct Case {
        const char* modelName;
        const char* printFile;  // nullptr: none
        bool enabled;
    };
    const Case cases[] = {
        {"FRAME", nullptr, false},        {"FRAME", "FRAME.PRN", true}, {"frame", "FRAME.GPR", true},
        {"Job.kv1", "JOB.PRN", true},     {"JOB.KV1", "JOB.KV1.PRN", false}, {"JOB.V2", "JOB.V2.gpr", true},
        {"JOB.V2", "JOB.PRN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelName);
        const std::filesystem::path sub = test_support::ScratchFolder("main_commands_test", "print_rule");
        if (c.printFile) test_support::WriteBytes(sub / c.printFile, "x");
        s.ModelPath = (sub / c.modelName).string();
        commands.ApplyPrintViewerRule();
        EXPECT_EQ(w.commandEnabled[28], c.enabled);
    }
}

// ---- View switches ----

TEST_F(MainCommandsTest, TheLastOpenViewStaysOpen)
{
    s.ViewFlags = {1, 0, 0};
    w.viewSwitch = {{0, true}, {1, false}, {2, false}};
    w.ClickViewSwitch(commands, 0);
    EXPECT_EQ(s.ViewFlags[0], 1);
    EXPECT_TRUE(w.viewSwitch[0]);
    EXPECT_FALSE(w.Called("UnloadView0"));
}

TEST_F(MainCommandsTest, ClosingAndOpeningAViewTilesTheOthers)
{
    w.ClickViewSwitch(commands, 1);
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_TRUE(w.Called("UnloadView1"));
    // Plan on the left, 3D on the right, both at full height.
    EXPECT_EQ(w.placed[ViewWindow::Plan], (WindowRect{0, 0, 6000, 9000}));
    EXPECT_EQ(w.placed[ViewWindow::View3D], (WindowRect{6000, 0, 6000, 9000}));
    w.calls.clear();
    w.ClickViewSwitch(commands, 1);
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(w.calls.front(), "ShowView1");
    EXPECT_EQ(s.ChildWidth, 6000);
    EXPECT_EQ(s.ChildHeight, 4500);
    EXPECT_EQ(w.placed[ViewWindow::Section], (WindowRect{6000, 0, 6000, 4500}));
    EXPECT_EQ(s.WindowLayout[0], 0);
}

TEST_F(MainCommandsTest, AViewsOwnCloseReleasesItsSwitch)
{
    commands.CloseView(2);
    EXPECT_EQ(s.ViewFlags[2], 0);
    EXPECT_FALSE(w.viewSwitch[2]);
    commands.CloseView(1);
    commands.CloseView(0);  // the last one
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 0, 0}));
    EXPECT_TRUE(w.viewSwitch[0]);
}

// ---- Scale box ----

TEST_F(MainCommandsTest, ScaleBoxSetsTheScaleOfTheMode)
{
    commands.ScaleEntered("0,75");
    EXPECT_FLOAT_EQ(s.LoadScale, 0.75f);
    EXPECT_TRUE(w.Called("SectionRedraw0"));
    s.ResultsMode = 1;
    commands.ScaleEntered("2.5");
    EXPECT_FLOAT_EQ(s.DisplacementScale[1], 2.5f);
    EXPECT_FLOAT_EQ(s.LoadScale, 0.75f);
    for (const auto& [text, scale] : {std::pair{"1e3", 1000.0f}, {"12.345", 12.345f}, {" 7 ", 7.0f}, {"21000000", 2.1e7f}}) {
        commands.ScaleEntered(text);
        EXPECT_EQ(s.DisplacementScale[1], scale) << text;
    }
    EXPECT_TRUE(w.messages.empty());
}

// A scale is the whole text typed, a number above 0: "2x" and "2 000" are no scales, and are not taken as 2. A
// positive number the scale cannot hold is refused naming the limit it passes (too large, too small), a blank
// is said to be empty, and a long text is quoted by its start and its length.
TEST_F(MainCommandsTest, ScaleBoxRefusesScalesThatAreNotPositiveNumbers)
{
    const std::string aboveZero = "sifirdan buyuk bir sayi olmali";
    const std::string tooLarge = "bu alan icin cok buyuk: buyuklugu en fazla 3.4028235E+38 olabilir";
    const std::string tooSmall = "bu alan icin cok kucuk: 0 disinda buyuklugu en az 1.1754944E-38 olmali";
    const std::string digits(300, '7');
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"0", "\"0\" " + aboveZero},
        {"-1", "\"-1\" " + aboveZero},
        {"abc", "\"abc\" " + aboveZero},
        {",0", "\",0\" " + aboveZero},
        {"2x", "\"2x\" " + aboveZero},
        {"2 000", "\"2 000\" " + aboveZero},
        {"5 m", "\"5 m\" " + aboveZero},
        {"-3x", "\"-3x\" " + aboveZero},
        {"-1e400", "\"-1e400\" " + aboveZero},
        {"1e60", "\"1e60\" " + tooLarge},
        {"1e400", "\"1e400\" " + tooLarge},
        {"3.4e39", "\"3.4e39\" " + tooLarge},
        {"1e309", "\"1e309\" " + tooLarge},
        {digits, "\"" + digits.substr(0, 40) + "\xE2\x80\xA6\" (300 karakter) " + tooLarge},
        {"1e-50", "\"1e-50\" " + tooSmall},
        {"1e-320", "\"1e-320\" " + tooSmall},
        {"", "bos birakilmis, bir sayi gerekli"},
        {"  ", "bos birakilmis, bir sayi gerekli"},
    };
    s.LoadScale = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.messages.clear();
        w.scaleText = c.text;
        w.calls.clear();
        commands.ScaleEntered(c.text);
        EXPECT_FLOAT_EQ(s.LoadScale, 2.0f);
        EXPECT_EQ(w.scaleText, "2");
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(w.messages[0], "Yuk olcegi: " + c.message + ". Eski deger korundu.");
        EXPECT_FALSE(w.Called("PlanRedraw"));
    }
    s.ResultsMode = 1;
    s.LanguageFlag = 1;
    for (const auto& [text, message] :
         {std::pair{" 12x ", "\"12x\" must be a number above zero"},
          std::pair{"3.4e39", "\"3.4e39\" is too large for this field: its magnitude must be at most 3.4028235E+38"},
          std::pair{"1e-320", "\"1e-320\" is too small for this field: other than 0, its magnitude must be at least 1.1754944E-38"},
          std::pair{"", "left empty, a number is needed"}}) {
        w.messages.clear();
        commands.ScaleEntered(text);
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(w.messages[0], std::string("Displacement scale: ") + message + ". The old value is kept.");
    }
    // The sound scales beside them, as users type them.
    for (const auto& [text, scale] : {std::pair{"0.85", 0.85}, {"1,5", 1.5}, {"1E-3", 1e-3}, {"12345678901234567890", 12345678901234567890.0},
                                      {"3.4028235e38", 3.4028235e38}, {"1.2e-38", 1.2e-38}}) {
        w.messages.clear();
        commands.ScaleEntered(text);
        EXPECT_EQ(s.DisplacementScale[1], static_cast<float>(scale)) << text;
        EXPECT_TRUE(w.messages.empty()) << text;
    }
}

TEST_F(MainCommandsTest, ARefusedScaleIsShownAgainBeforeItsMessage)
{
    // The message box takes the focus from the scale box while it shows: the box must then hold the scale
    // in force, and its lost focus must not refuse the text a second time.
    struct FocusLosingWindow : MainWindowRecorder {
        MainCommands* commands = nullptr;
        std::vector<std::string> textsWhenMessaged;
        void ShowMessage(const std::string& text) override
        {
            MainWindowRecorder::ShowMessage(text);
            textsWhenMessaged.push_back(scaleText);
            commands->ScaleLostFocus(scaleText);
            commands->ScaleLostFocus("0");
        }
    } window;
    ProgramState state;
    state.AttachHost(&window);
    state.LoadScale = 4;
    MainCommands steering(state, a, window);
    window.commands = &steering;
    steering.ScaleEntered("0");
    EXPECT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.textsWhenMessaged, std::vector<std::string>{"4"});
    EXPECT_FLOAT_EQ(state.LoadScale, 4.0f);
}

TEST_F(MainCommandsTest, ScaleBoxLosingFocusStoresOnlyAChangedScale)
{
    s.LoadScale = 0.5f;
    commands.ScaleLostFocus(".5");
    EXPECT_TRUE(w.calls.empty());
    commands.ScaleLostFocus("3");
    EXPECT_FLOAT_EQ(s.LoadScale, 3.0f);
    EXPECT_TRUE(w.Called("PlanRedraw"));
}

// ---- Lists ----

TEST_F(MainCommandsTest, LoadCaseListChoosesTheCurrentCase)
{
    commands.LoadCaseClick(0);
    EXPECT_EQ(s.CurrentLoadCase, 0);
    EXPECT_EQ(w.loadCaseTag, "0");
    commands.LoadCaseClick(5);  // beyond the 4 cases
    EXPECT_EQ(s.CurrentLoadCase, 0);
    commands.LoadCaseClick(4);
    EXPECT_EQ(s.CurrentLoadCase, 4);
    EXPECT_FALSE(w.Called("MomentDiagramZoomAll"));
    s.ResultsMode = 1;
    s.ShowMoments = 1;
    commands.LoadCaseClick(2);
    EXPECT_EQ(s.CurrentLoadCase, 2);
    EXPECT_TRUE(w.Called("MomentDiagramZoomAll"));
    EXPECT_TRUE(w.Called("SectionRedraw2"));
}

TEST_F(MainCommandsTest, ListsAreIgnoredWhileRefilledOrBeforeStartUp)
{
    s.RefillingCaseList = 1;
    commands.LoadCaseClick(3);
    commands.FontSizeClick("9");
    s.RefillingCaseList = 0;
    s.StartupDone = 0;
    commands.LoadCaseClick(3);
    commands.FontSizeClick("9");
    EXPECT_EQ(s.CurrentLoadCase, 1);
    EXPECT_EQ(s.LabelFontSize, 5);
    EXPECT_TRUE(w.calls.empty());
}

TEST_F(MainCommandsTest, TextSizeListRedrawsOnlyTheSectionView)
{
    commands.FontSizeClick("8");
    EXPECT_EQ(s.LabelFontSize, 8);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"SectionRedraw0"}));
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    w.calls.clear();
    commands.FontSizeClick("0");
    EXPECT_EQ(s.LabelFontSize, 0);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"SectionRedraw1"}));
}

// ---- Top bar, help and the sample project ----

TEST_F(MainCommandsTest, TopBarButtonsAsTheBarNumbersThem)
{
    w.launchers = {MainDialog::ExitConfirmation, MainDialog::PrintDialog};
    test_support::WriteBytes(folder / "kiv3d.chm", "help");
    commands.TopBarClick(0);
    commands.TopBarClick(2);
    EXPECT_EQ(w.opened, (std::vector<MainDialog>{MainDialog::ExitConfirmation, MainDialog::PrintDialog}));
    EXPECT_TRUE(w.documents.empty());
    commands.TopBarClick(3);
    ASSERT_EQ(w.documents.size(), 1u);
    EXPECT_EQ(w.documents[0], folder / "kiv3d.chm");
    commands.TopBarClick(1);
    EXPECT_EQ(w.resultWindowUnloads, 1);
    EXPECT_EQ(w.minimised, 1);
}

TEST_F(MainCommandsTest, HelpFileFollowsTheLanguage)
{
    struct Case {
        int language;
        bool englishFile;
        const char* expected;
    };
    const Case cases[] = {
        {0, true, "kiv3d.chm"}, {1, true, "kiv3d$.chm"}, {1, false, "kiv3d.chm"}, {0, false, "kiv3d.chm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + (c.englishFile ? " with English file" : ""));
        std::filesystem::remove(folder / "KIV3D$.CHM");
        test_support::WriteBytes(folder / "KIV3D.CHM", "help");
        if (c.englishFile) test_support::WriteBytes(folder / "KIV3D$.CHM", "help");
        s.LanguageFlag = c.language;
        EXPECT_EQ(HelpFile(s).filename().string(), c.expected == std::string("kiv3d.chm") ? "KIV3D.CHM" : "KIV3D$.CHM");
    }
}

TEST_F(MainCommandsTest, MissingOrUnopenableDocumentsAreReported)
{
    Click(29);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_NE(w.messages[0].find("kiv3d.chm"), std::string::npos);
    EXPECT_NE(w.messages[0].find("bulunamadi"), std::string::npos);
    EXPECT_TRUE(w.documents.empty());
    test_support::WriteBytes(folder / "kiv3d.chm", "help");
    w.documentsOpen = false;
    s.LanguageFlag = 1;
    Click(29);
    ASSERT_EQ(w.messages.size(), 2u);
    EXPECT_NE(w.messages[1].find("could not be opened"), std::string::npos);
}

TEST_F(MainCommandsTest, SampleProjectPrefersThePdf)
{
    commands.SampleProjectClick();
    EXPECT_EQ(w.messages.size(), 1u);
    std::filesystem::create_directories(folder / "KIV1");
    test_support::WriteBytes(folder / "KIV1" / "celik_proje.chm", "chm");
    commands.SampleProjectClick();
    ASSERT_EQ(w.documents.size(), 1u);
    EXPECT_EQ(w.documents.back().filename(), "celik_proje.chm");
    test_support::WriteBytes(folder / "KIV1" / "CELIK_PROJE.PDF", "pdf");
    commands.SampleProjectClick();
    EXPECT_EQ(w.documents.back().filename(), "CELIK_PROJE.PDF");
}
