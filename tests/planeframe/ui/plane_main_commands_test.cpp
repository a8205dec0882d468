// The steering of Kiv1's main window without windows: the pressed look of the command buttons, the
// toggles, the diagrams, the mode switch with its analysis run, the help and sample-project documents and
// the print-file base.
#include "planeframe/ui/plane_main_commands.h"

#include <gtest/gtest.h>

#include "planeframe/ui/plane_outside_files.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/planeframe/ui/recording_main_window_controls.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;
using testing_support::RecordingMainWindowControls;

class PlaneMainCommandsTest : public ::testing::Test {
protected:
    // The recording window is passed for both window arguments, so every button, prompt, frame and
    // message lands in one place; canvas size and the null MainWindow are set only after
    // `commands` is constructed.
    PlaneMainCommandsTest() : commands(b.s, window, window)
    {
        b.s.CanvasWidth = 795;
        b.s.CanvasHeight = 595;
        b.s.MainWindow = nullptr;
    }

    // Counts the true entries of the recorded pressed list, so a test can check that exactly one
    // command button is left down.
    int pressedCount() const
    {
        int n = 0;
        for (bool on : window.pressed) n += on ? 1 : 0;
        return n;
    }

    // A cantilever of 4 m fixed at joint 1 with 2 t down at its tip in load case 1.
    void cantilever()
    {
        const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
        b.member(root, tip);
        b.jointLoad(tip, 1, 0, 0, 2);
    }

    // Members are built in declaration order, so `b` and `window` exist before `commands` takes
    // them in the initializer list; moving `commands` above them would hand it unconstructed
    // objects.
    PlaneFrameBuilder b;
    RecordingMainWindowControls window;
    PlaneMainCommands commands;
};

// Button 6 flips GridOn on each click yet stays the only pressed button; clicking 7 releases 6
// without touching GridOn and records 7 as both the active tool and the sheet kind.
TEST_F(PlaneMainCommandsTest, EveryClickLeavesExactlyTheClickedButtonPressedWhateverTheToggles)
{
    // Starts the grid button pressed, as it shows while the grid is on.
    window.pressed[6] = true;  // grid on/off starts pressed
    ASSERT_EQ(b.s.GridOn, 1);
    commands.CommandClick(6);
    EXPECT_EQ(b.s.GridOn, 0);
    commands.CommandClick(6);
    EXPECT_EQ(b.s.GridOn, 1);
    EXPECT_TRUE(window.pressed[6]);
    EXPECT_EQ(pressedCount(), 1);

    commands.CommandClick(7);
    EXPECT_EQ(b.s.GridOn, 1) << "another command leaves the grid on";
    EXPECT_FALSE(window.pressed[6]);
    EXPECT_TRUE(window.pressed[7]);
    EXPECT_EQ(pressedCount(), 1);
    EXPECT_EQ(b.s.ActiveToolButton, 7);
    EXPECT_EQ(b.s.SheetKind, 7);
}

// Each edit button sets its own PendingCommand (16 to 1 through 19 to 4, and 27 to 5) and a
// prompt, and restarts the pick at step 0; LanguageFlag 0 selects these prompt texts.
TEST_F(PlaneMainCommandsTest, EditCommandsArmWithTheirPrompts)
{
    b.s.LanguageFlag = 0;
    const struct {
        int index, pending;
        const char* prompt;
    } cases[] = {{16, 1, "ELEMAN veya NOKTA SECIN"}, {17, 2, "KOPYALAMA ICIN ELEMAN SECIN"},
                 {18, 3, "DUZELTME ICIN ELEMAN SECIN"}, {19, 4, "SILMEK ICIN ELEMAN SECIN"},
                 {27, 5, "KAYDIRMA NOKTASINI SECIN"}};
    for (const auto& c : cases) {
        commands.CommandClick(c.index);
        EXPECT_EQ(b.s.PendingCommand, c.pending) << c.index;
        EXPECT_EQ(window.prompt, c.prompt) << c.index;
        EXPECT_EQ(b.s.PickStep, 0);
    }
}

// Button 16 replaces PendingCommand with its own value 1 but leaves ZoomWindowMode set; only
// CancelPickState clears both and empties the prompt.
TEST_F(PlaneMainCommandsTest, ZoomWindowStaysArmedWhenAnotherCommandIsClickedBeforeItsCorners)
{
    commands.CommandClick(1);
    EXPECT_EQ(b.s.ZoomWindowMode, 1);
    commands.CommandClick(16);
    EXPECT_EQ(b.s.ZoomWindowMode, 1) << "the common steps leave the zoom window alone";
    EXPECT_EQ(b.s.PendingCommand, 1);
    commands.CancelPickState();
    EXPECT_EQ(b.s.ZoomWindowMode, 0);
    EXPECT_EQ(b.s.PendingCommand, 0);
    EXPECT_EQ(window.prompt, "");
}

// Buttons 24 and 25 switch one diagram on and the other off; clicking the diagram that is already
// on turns it off, leaving neither.
TEST_F(PlaneMainCommandsTest, DiagramSwitchesAreNeverBothOn)
{
    commands.CommandClick(24);
    EXPECT_EQ(b.s.ShowDisplacements, 1);
    EXPECT_EQ(b.s.ShowMoments, 0);
    commands.CommandClick(25);
    EXPECT_EQ(b.s.ShowDisplacements, 0);
    EXPECT_EQ(b.s.ShowMoments, 1);
    commands.CommandClick(25);
    EXPECT_EQ(b.s.ShowDisplacements, 0);
    EXPECT_EQ(b.s.ShowMoments, 0);
}

// ShowPage records CurrentRecord at the moment it is called, so the test sees the record chosen
// before the page opens: 2 for the first page, one more for the next.
TEST_F(PlaneMainCommandsTest, PagesOpenOnTheNextFreeRecordAndAnEmptyLauncherReleasesItsButton)
{
    int shownKind = 0, shownRecord = 0;
    PlaneMainWindowDialogs dialogs;
    dialogs.ShowPage = [&](int kind) {
        shownKind = kind;
        shownRecord = b.s.CurrentRecord;
    };
    commands.SetDialogs(dialogs);
    cantilever();
    commands.CommandClick(13);
    EXPECT_EQ(shownKind, 13);
    EXPECT_EQ(shownRecord, 2);
    EXPECT_TRUE(window.pressed[13]);
    commands.CommandClick(15);
    EXPECT_EQ(shownKind, 15);
    EXPECT_EQ(shownRecord, 3);

    // Without a matching dialog callback in the set given, the clicked button is released again,
    // not left pressed.
    commands.CommandClick(21);  // no open-file dialog given
    EXPECT_FALSE(window.pressed[21]);
    commands.CommandClick(12);  // no main-data form given
    EXPECT_FALSE(window.pressed[12]);
}

// The test writes window.modes to match what the buttons show just after the clicked one has
// toggled itself. ModeClick then settles the pair and runs the analysis only when the mode
// actually changes.
TEST_F(PlaneMainCommandsTest, ModeButtonsActAsAPairAndTheAnalysisRunsOnlyOnTheSwitch)
{
    cantilever();
    // MainOps(0) clicked while pressed: it released itself, is pressed again, nothing else changes.
    window.modes = {false, false};
    commands.ModeClick(0);
    EXPECT_TRUE(window.modes[0]);
    EXPECT_EQ(b.s.ResultsMode, 0);

    // Switching to results releases mode 0, hides frames 2 and 5, shows frame 3, and selects load
    // case 1 in both the entry and the state. It runs the analysis once, between one busy-on and
    // one busy-off.
    window.modes = {true, true};  // MainOps(1) has just pressed itself
    commands.ModeClick(1);
    EXPECT_EQ(b.s.ResultsMode, 1);
    EXPECT_FALSE(window.modes[0]);
    EXPECT_FALSE(window.frames[2]);
    EXPECT_FALSE(window.frames[5]);
    EXPECT_TRUE(window.frames[3]);
    EXPECT_EQ(window.caseEntry, 1);
    EXPECT_EQ(b.s.CurrentLoadCase, 1);
    ASSERT_EQ(b.s.AnalysisElementCount, 1);
    // The tip of a 4 m cantilever under 2 t: δ = PL³/3EI.
    const double EI = b.EI();
    // With P = 2 and L = 4, L³ = 64, so the expected tip deflection is 2 · 64 / (3 · EI).
    EXPECT_NEAR(b.displacement(2, 1).y, 2.0 * 64 / (3 * EI), 1e-9);
    EXPECT_EQ(window.busyOn, 1);
    EXPECT_EQ(window.busyOff, 1);

    // Re-clicking the pressed results button only presses it again; busyOn stays 1, so no second
    // run.
    window.modes[1] = false;  // clicked again while pressed
    commands.ModeClick(1);
    EXPECT_TRUE(window.modes[1]);
    EXPECT_EQ(window.busyOn, 1) << "no second run";

    window.modes = {true, false};
    commands.ModeClick(0);
    EXPECT_EQ(b.s.ResultsMode, 0);
    EXPECT_TRUE(window.frames[2]);
    EXPECT_TRUE(window.frames[5]);
    EXPECT_FALSE(window.frames[3]);
}

// A refused run undoes the switch: mode 0 is pressed again, mode 1 is released, the data frames
// return, and busy on and off are balanced so nothing is left busy.
TEST_F(PlaneMainCommandsTest, ARefusedAnalysisReturnsToDataInput)
{
    // A loaded member with no support at all falls away: the run refuses it and leaves no results.
    const int left = b.joint(0, 0), right = b.joint(4, 0);
    b.member(left, right);
    b.jointLoad(right, 1, 0, 0, 1);
    window.modes = {true, true};
    commands.ModeClick(1);
    EXPECT_EQ(b.s.ResultsMode, 0);
    EXPECT_TRUE(window.modes[0]);
    EXPECT_FALSE(window.modes[1]);
    EXPECT_TRUE(window.frames[2]);
    EXPECT_FALSE(window.frames[3]);
    EXPECT_EQ(window.busyOn, window.busyOff);
}

// Each test gets its own scratch folder as ProgramFolder, where the help and sample-project files
// are looked for.
class PlaneOutsideFilesTest : public PlaneMainCommandsTest {
protected:
    void SetUp() override
    {
        folder = test_support::ScratchFolderOfThisTest("plane_outside_files");
        b.s.ProgramFolder = folder.string();
    }
    std::filesystem::path folder;
};

// Only LanguageFlag 1 picks the `$` help file, and only while it exists; otherwise kiv4.chm is
// used. Button 2 opens that file without a message.
TEST_F(PlaneOutsideFilesTest, HelpTakesTheEnglishFileOnlyForLanguageOne)
{
    test_support::WriteBytes(folder / "kiv4.chm", "tr");
    test_support::WriteBytes(folder / "kiv4$.chm", "en");
    b.s.LanguageFlag = 1;
    EXPECT_EQ(PlaneHelpFile(b.s).filename(), "kiv4$.chm");
    b.s.LanguageFlag = 2;  // English texts, yet the Turkish help
    EXPECT_EQ(PlaneHelpFile(b.s).filename(), "kiv4.chm");
    std::filesystem::remove(folder / "kiv4$.chm");
    b.s.LanguageFlag = 1;
    EXPECT_EQ(PlaneHelpFile(b.s).filename(), "kiv4.chm");

    commands.CommandClick(2);
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0].filename(), "kiv4.chm");
    EXPECT_TRUE(window.messages.empty());
}

// An empty folder yields one message per missing document, naming the file. The sample project
// sits in the kiv1 subfolder: the .chm opens when it is alone, the .pdf once both exist. A refused
// open adds a third message.
TEST_F(PlaneOutsideFilesTest, MissingHelpAndSampleProjectAreNamedInAMessage)
{
    commands.CommandClick(2);
    commands.SampleProjectClick();
    EXPECT_TRUE(window.opened.empty());
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_NE(window.messages[0].find("kiv4.chm"), std::string::npos);
    EXPECT_NE(window.messages[1].find("celik_proje"), std::string::npos);

    std::filesystem::create_directories(folder / "kiv1");
    test_support::WriteBytes(folder / "kiv1" / "celik_proje.chm", "chm");
    commands.SampleProjectClick();
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0].filename(), "celik_proje.chm");
    test_support::WriteBytes(folder / "kiv1" / "celik_proje.pdf", "pdf");
    commands.SampleProjectClick();
    EXPECT_EQ(window.opened.back().filename(), "celik_proje.pdf");

    window.documentsOpen = false;  // no program on the desktop opens it
    commands.SampleProjectClick();
    EXPECT_EQ(window.messages.size(), 3u);
}

// The base is the model path without its extension. A print file counts if base plus .GPR or base
// plus .PRN exists, so the model file TMP.PRN alone does not.
TEST_F(PlaneOutsideFilesTest, PrintFilesAreLookedForBesideTheModel)
{
    b.s.ModelPath = (folder / "FRAME.KV1").string();
    EXPECT_EQ(PlanePrintFileBase(b.s), (folder / "FRAME").string());
    EXPECT_FALSE(PlanePrintFileExists(b.s));
    test_support::WriteBytes(folder / "FRAME.GPR", "0,0,0\r\n");
    EXPECT_TRUE(PlanePrintFileExists(b.s));

    // The start-up path keeps its ".PRN": the files looked for are TMP.PRN.PRN and TMP.PRN.GPR.
    b.s.ModelPath = (folder / "TMP.PRN").string();
    EXPECT_EQ(PlanePrintFileBase(b.s), (folder / "TMP.PRN").string());
    test_support::WriteBytes(folder / "TMP.PRN", "not a print file of the model");
    EXPECT_FALSE(PlanePrintFileExists(b.s));
    test_support::WriteBytes(folder / "TMP.PRN.PRN", "report");
    EXPECT_TRUE(PlanePrintFileExists(b.s));
}

}  // namespace
}  // namespace kiv1
