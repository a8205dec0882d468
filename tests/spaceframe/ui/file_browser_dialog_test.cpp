// The file browser window driven with synthesised input: kinds, picking a file, the overwrite notice,
// reading each kind through OK, a save read back, new folders, and its closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/ui/file_browser_dialog.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace fs = std::filesystem;
namespace sim = platform::testing;

namespace {

// The program folder is a scratch folder for each test, with the model folder KIV1 below it, which
// does not exist until the browser makes it. The state reports its view requests to a recording
// host. The main window's services only count their calls, and ExpectReadDone checks those counts.
class FileBrowserDialogTest : public ::testing::Test {
protected:
    // The main window stand-in is a member: the application must exist before the fixture is made.
    static void SetUpTestSuite() { platform::ensureApplication(); }

    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        programFolder = test_support::ScratchFolderOfThisTest("file_browser_dialog_scratch");
        modelFolder = programFolder / "KIV1";
        // The host is attached before NewModel, so every view request from the start of the test
        // goes to the recording host.
        s.AttachHost(&host);
        s.ProgramFolder = programFolder.string();
        NewModel(s);
        // All three views are open, so a read fits all three. ExpectReadDone therefore expects
        // SectionZoomAll between PlanZoomAll and the 3D calls.
        s.ViewFlags = {1, 1, 1};
        main.setGeometry(100, 100, 800, 600);
        main.show();
        services.Owner = &main;
        services.EnterDataInput = [this] { ++dataInputCalls; };
        services.UnloadResultWindows = [this] { ++resultWindowUnloads; };
    }
    void TearDown() override
    {
        browser.reset();
        a.Files.CloseAll();
        sim::flush();
    }

    // The mode is set before the dialog is built from `s`. Assigning `browser` destroys any
    // earlier dialog.
    FileBrowserDialog& Open(int mode)
    {
        s.FileBrowserMode = mode;
        browser = std::make_unique<FileBrowserDialog>(s, a, services);
        browser->Unloaded = [this] { ++unloads; };
        browser->Show();
        return *browser;
    }
    // Clicks at (5, 5) on OK. This works for the browser's title bar and for the folder box's
    // title bar alike.
    void ClickOk(controls::KivForm& bar) { sim::click(bar.OkButton(), {5, 5}); }
    // Selects the row by setting the list index, the same way a click does, and that fills the
    // name box. If the name is missing, FAIL() returns only from this helper, and the calling test
    // goes on with a fatal failure recorded.
    void PickFile(const std::string& name)
    {
        auto& list = browser->File1();
        for (int k = 0; k < list.listCount(); ++k)
            if (list.list(k) == name) {
                list.setListIndex(k);
                return;
            }
        FAIL() << name << " is not in the file list";
    }
    std::vector<std::string> Lines(platform::ComboBox& box)
    {
        std::vector<std::string> lines;
        for (int k = 0; k < box.listCount(); ++k) lines.push_back(box.list(k));
        return lines;
    }
    std::vector<std::string> Lines(platform::ListBox& box)
    {
        std::vector<std::string> lines;
        for (int k = 0; k < box.listCount(); ++k) lines.push_back(box.list(k));
        return lines;
    }
    // Two columns 3 high with their feet at x = 0 and x = span, both carrying support flag 1, and
    // a beam between their tops. There is a joint load at j2 and a member load on the second
    // member.
    void BuildPortal(float span = 6)
    {
        kiv3d::testing::ModelBuilder b(s, (modelFolder / "PORTAL").string());
        const auto j1 = b.Joint(0, 0, 0, 1);
        const auto j2 = b.Joint(0, 0, 3);
        const auto j3 = b.Joint(span, 0, 3);
        const auto j4 = b.Joint(span, 0, 0, 1);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j4, j3, {});
        b.JointLoad(j2, 1, 1, 0, -2);
        b.MemberLoad(2, 2, 2, 0, -1.5f, -1.5f, 0, 1000);
    }
    // Checks what a successful read leaves behind: the browser unloaded once, the main window
    // enabled again, results mode 0, data input entered once, the result windows unloaded once,
    // and both file command buttons released.
    void ExpectReadDone()
    {
        EXPECT_FALSE(browser->Loaded());
        EXPECT_EQ(unloads, 1);
        EXPECT_TRUE(main.enabled());
        EXPECT_EQ(s.ResultsMode, 0);
        EXPECT_EQ(dataInputCalls, 1);
        EXPECT_EQ(resultWindowUnloads, 1);
        EXPECT_FALSE(host.commandPressed[1]);
        EXPECT_FALSE(host.commandPressed[2]);
        // Every open view fitted to the model read.
        const std::vector<std::string> fitted{"PlanZoomAll", "SectionZoomAll", "ComputeModelExtents", "RenewScene3D"};
        ASSERT_GE(host.calls.size(), fitted.size());
        // Only the last four calls are compared, so requests the reader makes earlier do not
        // affect the check.
        EXPECT_EQ(std::vector<std::string>(host.calls.end() - 4, host.calls.end()), fitted);
    }

    ProgramState s;
    AnalysisState a;
    kiv3d::testing::RecordingViewHost host;
    platform::Form main;
    MainWindowServices services;
    std::unique_ptr<FileBrowserDialog> browser;
    fs::path programFolder, modelFolder;
    int dataInputCalls = 0, resultWindowUnloads = 0, unloads = 0;
};

}  // namespace

TEST_F(FileBrowserDialogTest, OpensForReadingInTheModelFolderWithThreeKinds)
{
    // The model folder does not exist yet. Opening the browser for reading creates it.
    ASSERT_FALSE(fs::exists(modelFolder));
    auto& b = Open(FileBrowserReads);
    EXPECT_TRUE(b.Loaded());
    EXPECT_TRUE(b.Form().visible());
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(b.Form().enabled());  // owned by the main window, yet it takes input
    EXPECT_TRUE(fs::is_directory(modelFolder));
    EXPECT_EQ(b.CurrentFolder(), modelFolder);
    EXPECT_EQ(b.FileListFolder(), modelFolder);
    EXPECT_EQ(Lines(b.Combo1()).size(), 3u);
    EXPECT_EQ(b.Combo1().listIndex(), 0);
    EXPECT_EQ(b.TitleBar().Caption(), "KIV3D  DOSYASI  OKUMA");
    EXPECT_TRUE(b.Text1().locked());
    EXPECT_EQ(b.Text1().text(), "");
    EXPECT_EQ(b.Drive1().listIndex(), 0);
    EXPECT_EQ(b.Places()[0].Path, modelFolder);
    EXPECT_EQ(b.Form().left(), platform::twipsToPixels(kDialogLeftTwips));
    EXPECT_EQ(b.Form().top(), platform::twipsToPixels(kDialogTopTwips));
    EXPECT_EQ(b.Form().width(), platform::twipsToPixels(FileBrowserDialog::kWidthTwips));
    // The folder list selects the line of the current folder, and that line's text matches the
    // dialog's own folder lines.
    const int current = CurrentFolderLine(b.FolderLines());
    EXPECT_EQ(b.Dir1().listIndex(), current);
    EXPECT_EQ(b.Dir1().list(current), b.FolderLines()[static_cast<std::size_t>(current)].Text);
}

TEST_F(FileBrowserDialogTest, OpensForSavingWithTwoKindsAndTheLastName)
{
    s.FileName = "FRAME";
    s.LanguageFlag = 1;
    auto& b = Open(FileBrowserSaves);
    // Saving offers two kinds. The English entries carry trailing blanks.
    EXPECT_EQ(Lines(b.Combo1()), (std::vector<std::string>{"Kiv3d files (*.KV3)  ", "Sap2000 files (*.SK2)  "}));
    EXPECT_EQ(b.TitleBar().Caption(), "KIV3D  SAVE FILES      ");
    EXPECT_FALSE(b.Text1().locked());
    EXPECT_EQ(b.Text1().text(), "FRAME");
    // Switching to the Sap2000 kind renames the title bar.
    b.Combo1().setListIndex(1);
    EXPECT_EQ(b.TitleBar().Caption(), "SAP2000  SAVE FILES      ");
}

TEST_F(FileBrowserDialogTest, PickingFrameKv3FillsTheNameBox)
{
    fs::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "FRAME.KV3", "x");
    // Files of both kinds exist, but the Kiv3d kind lists only FRAME.KV3. Picking it puts the name
    // without its extension in the name box.
    test_support::WriteBytes(modelFolder / "OTHER.S2K", "x");
    auto& b = Open(FileBrowserReads);
    EXPECT_EQ(Lines(b.File1()), (std::vector<std::string>{"FRAME.KV3"}));
    PickFile("FRAME.KV3");
    EXPECT_EQ(b.Text1().text(), "FRAME");
    b.Combo1().setListIndex(1);
    EXPECT_EQ(Lines(b.File1()), (std::vector<std::string>{"OTHER.S2K"}));
    EXPECT_EQ(b.TitleBar().Caption(), "SAP2000  DOSYASI  OKUMA");
}

TEST_F(FileBrowserDialogTest, SavingOverAnExistingS2kShowsTheEnglishNotice)
{
    fs::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "FRAME.S2K", "x");
    s.LanguageFlag = 1;
    auto& b = Open(FileBrowserSaves);
    b.Combo1().setListIndex(1);
    b.Text1().setText("FRAME");
    // The notice follows the typed name. FRAME plus the S2K kind matches an existing file, and
    // FRAME2 matches none, which clears the notice.
    EXPECT_EQ(b.StatusBar1().caption(), "FRAME.S2K will be overwritten.    ");
    b.Text1().setText("FRAME2");
    EXPECT_EQ(b.StatusBar1().caption(), "");
}

TEST_F(FileBrowserDialogTest, ReadsAKv3ThroughOk)
{
    BuildPortal(6);
    fs::create_directories(modelFolder);
    ASSERT_TRUE(SaveModelFile(s, modelFolder / "FRAME.KV3"));
    // The model is saved and then cleared to 0 joints, so only the read can bring it back.
    NewModel(s);
    ASSERT_EQ(s.JointCount, 0);
    auto& b = Open(FileBrowserReads);
    // Cleared so that ExpectReadDone sees only the calls made by this read.
    host.calls.clear();
    PickFile("FRAME.KV3");
    ClickOk(b.TitleBar());
    ExpectReadDone();
    ASSERT_EQ(s.JointCount, 4);
    ASSERT_EQ(s.MemberCount, 3);
    // BuildPortal(6) puts the third joint at (6, 0, 3), and the second member joins joints 2 and
    // 3.
    EXPECT_EQ(s.JointTable[3].X, 6);
    EXPECT_EQ(s.JointTable[3].Z, 3);
    EXPECT_EQ(s.MemberTable[2].JointI, 2);
    EXPECT_EQ(s.MemberTable[2].JointJ, 3);
    EXPECT_EQ(s.ModelPath, (modelFolder / "FRAME").string());
    EXPECT_EQ(s.FileName, "FRAME");
}

TEST_F(FileBrowserDialogTest, ImportsAKv1ThroughADoubleClick)
{
    fs::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "PLANE.KV1", test_support::PlaneFrameText());
    auto& b = Open(FileBrowserReads);
    // Index 2 is the Kiv1 kind.
    b.Combo1().setListIndex(2);
    ASSERT_EQ(Lines(b.File1()), (std::vector<std::string>{"PLANE.KV1"}));
    host.calls.clear();
    // A single click at (10, 6) falls on the first row and fills the name box. The streamed values
    // describe the list's state if the check fails.
    sim::click(b.File1(), {10, 6});
    EXPECT_EQ(b.Text1().text(), "PLANE") << b.File1().listIndex() << " " << b.File1().width() << "x" << b.File1().height() << " enabled " << b.File1().enabled() << b.Form().enabled() << " shown " << b.File1().isShown();
    sim::doubleClick(b.File1(), {10, 6});
    EXPECT_EQ(b.StatusBar1().caption(), "");
    // Any message the host received during the import fails the test.
    for (auto& m : host.messages) ADD_FAILURE() << m;
    ExpectReadDone();
    // The plane frame stands in the X-Z plane: x becomes X, y becomes Z.
    ASSERT_EQ(s.JointCount, 3);
    ASSERT_EQ(s.MemberCount, 2);
    EXPECT_EQ(s.JointTable[3].X, 6);
    EXPECT_EQ(s.JointTable[3].Y, 0);
    EXPECT_EQ(s.JointTable[3].Z, 3);
    EXPECT_EQ(s.MemberTable[2].Section.trimmed(), "IPE300");
    EXPECT_EQ(s.ModelPath, (modelFolder / "PLANE").string());
    EXPECT_EQ(s.FilePath, (modelFolder / "PLANE.KV1").string());
}

TEST_F(FileBrowserDialogTest, ImportsAnS2kThroughOk)
{
    fs::create_directories(modelFolder);
    // The lower-case extension is still listed under Sap2000, and the paths keep the name's letter
    // case.
    test_support::WriteBytes(modelFolder / "SAPFRAME.s2k", test_support::S2kText());
    auto& b = Open(FileBrowserReads);
    b.Combo1().setListIndex(1);
    host.calls.clear();
    PickFile("SAPFRAME.s2k");
    EXPECT_EQ(b.Text1().text(), "SAPFRAME");
    ClickOk(b.TitleBar());
    ExpectReadDone();
    ASSERT_EQ(s.JointCount, 4);
    ASSERT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.JointTable[3].X, 5);
    EXPECT_EQ(s.JointTable[3].Z, 4);
    EXPECT_EQ(s.JointTable[1].Support, 1);
    EXPECT_EQ(s.MemberTable[2].Section.trimmed(), "30x50");
    EXPECT_EQ(s.ModelPath, (modelFolder / "SAPFRAME").string());
    EXPECT_EQ(s.FilePath, (modelFolder / "SAPFRAME.s2k").string());
}

TEST_F(FileBrowserDialogTest, ARefusedReadKeepsTheBrowserOpenAndTheModel)
{
    BuildPortal(6);
    s.ModelPath = (modelFolder / "PORTAL").string();
    s.FileName = "PORTAL";
    fs::create_directories(modelFolder);
    // A KV3 file whose second line holds a non-numeric field.
    test_support::WriteBytes(modelFolder / "BAD.KV3", "TITLE\r\n4,0,x,0,4,10\r\n");
    s.LanguageFlag = 1;
    auto& b = Open(FileBrowserReads);
    PickFile("BAD.KV3");
    ClickOk(b.TitleBar());
    // A refused read keeps the browser open and the main window disabled. It leaves the joints,
    // the paths and the file name unchanged and never enters data input.
    EXPECT_TRUE(b.Loaded());
    EXPECT_FALSE(main.enabled());
    EXPECT_EQ(b.StatusBar1().caption(), "BAD.KV3 was not read; the model is unchanged.");
    EXPECT_EQ(s.JointCount, 4);
    EXPECT_EQ(s.ModelPath, (modelFolder / "PORTAL").string());
    EXPECT_EQ(s.FileName, "PORTAL");
    EXPECT_EQ(dataInputCalls, 0);
}

TEST_F(FileBrowserDialogTest, EmptyNameMakesOkDoNothing)
{
    // With no name in the box, OK leaves the browser open and does nothing.
    auto& b = Open(FileBrowserReads);
    ClickOk(b.TitleBar());
    EXPECT_TRUE(b.Loaded());
    EXPECT_EQ(dataInputCalls, 0);
}

// Saved through the browser under a new name and read back through it, the model analyses the same.
TEST_F(FileBrowserDialogTest, ASaveUnderANewNameReadsBackToTheSameResults)
{
    BuildPortal(6);
    s.ModelPath = (modelFolder / "PORTAL").string();
    fs::create_directories(modelFolder);
    // The portal is analysed before the save, and the displacements and member forces are kept for
    // comparison. The run's files are then closed.
    kiv3d::testing::AnalysisRun before(s);
    ASSERT_TRUE(before.Run());
    const int joints = s.JointCount, members = s.MemberCount, loads = s.MemberLoadCount;
    const auto d2 = before.Displacement(2, 1);
    const auto d3 = before.Displacement(3, 2);
    const auto f2 = before.Forces(before.ElementOf(2, 2), 2);
    before.a.Files.CloseAll();

    auto& b = Open(FileBrowserSaves);
    b.Text1().setText("COPY");
    ClickOk(b.TitleBar());
    EXPECT_FALSE(b.Loaded());
    // The save ends by redrawing all views. Because the name changed, results mode 2 is disabled.
    EXPECT_EQ(host.calls.back(), "RedrawAllViews");
    EXPECT_FALSE(host.modeEnabled[2]);  // the results belong to PORTAL
    EXPECT_EQ(s.ModelPath, (modelFolder / "COPY").string());
    EXPECT_TRUE(fs::is_regular_file(modelFolder / "COPY.KV3"));
    // A new save dialog proposes the name just used.
    browser.reset();
    EXPECT_EQ(Open(FileBrowserSaves).Text1().text(), "COPY");  // the next save proposes the last name
    browser.reset();

    // The model is cleared and the counters are reset, so the checks below count only the read of
    // COPY.KV3.
    NewModel(s);
    unloads = 0;
    dataInputCalls = 0;
    resultWindowUnloads = 0;
    auto& r = Open(FileBrowserReads);
    PickFile("COPY.KV3");
    ClickOk(r.TitleBar());
    ASSERT_FALSE(r.Loaded());
    EXPECT_EQ(s.JointCount, joints);
    EXPECT_EQ(s.MemberCount, members);
    EXPECT_EQ(s.MemberLoadCount, loads);

    kiv3d::testing::AnalysisRun after(s);
    ASSERT_TRUE(after.Run());
    // Exact equality: the model read back must analyse to the very same numbers.
    EXPECT_EQ(after.Displacement(2, 1), d2);
    EXPECT_EQ(after.Displacement(3, 2), d3);
    const auto g2 = after.Forces(after.ElementOf(2, 2), 2);
    EXPECT_EQ(g2.Forces, f2.Forces);
    // A loaded sway frame moves: the comparison is not between two zero results.
    EXPECT_GT(d2[1], 0);
    after.a.Files.CloseAll();
}

TEST_F(FileBrowserDialogTest, NewFolderIsMadeAndEntered)
{
    auto& b = Open(FileBrowserReads);
    // Button1 opens the box that asks for a new folder's name. While the box is open, the browser
    // is disabled and BilgiMode is 2.
    sim::click(b.Button1().window(), {8, 8});
    ASSERT_NE(b.FolderBox(), nullptr);
    InputBoxDialog& box = *b.FolderBox();
    ASSERT_TRUE(box.Loaded());
    EXPECT_FALSE(b.Form().enabled());
    EXPECT_TRUE(box.Form().enabled());
    EXPECT_EQ(s.BilgiMode, 2);
    EXPECT_EQ(box.TitleBar().Caption(), "YENI KLASOR ISMI GIRIN");
    EXPECT_EQ(box.Text1().text(), "");
    // The status line shows the folder the box proposes inside the current folder.
    EXPECT_EQ(box.StatusBar1().caption(), (modelFolder / "Yeni Klasor").string());
    EXPECT_EQ(box.Form().left(), platform::twipsToPixels(kFolderBoxLeftTwips));
    EXPECT_EQ(box.Form().top(), platform::twipsToPixels(kFolderBoxTopTwips));
    // After OK the folder exists and the browser enters it, so its file list follows. The browser
    // takes input again while the main window stays disabled.
    box.Text1().setText("JOB1");
    ClickOk(box.TitleBar());
    EXPECT_FALSE(box.Loaded());
    EXPECT_TRUE(fs::is_directory(modelFolder / "JOB1"));
    EXPECT_EQ(b.CurrentFolder(), modelFolder / "JOB1");
    EXPECT_EQ(b.FileListFolder(), modelFolder / "JOB1");
    EXPECT_TRUE(b.Form().enabled());
    EXPECT_FALSE(main.enabled());  // the browser is still open
}

TEST_F(FileBrowserDialogTest, AnExistingFolderNameChangesNothing)
{
    fs::create_directories(modelFolder / "JOB1");
    auto& b = Open(FileBrowserReads);
    const auto lines = Lines(b.Dir1());
    sim::click(b.Button1().window(), {8, 8});
    InputBoxDialog& box = *b.FolderBox();
    // "job1" matches the existing JOB1 in another letter case. The box closes, no folder is made,
    // and neither the current folder nor the folder list changes.
    box.Text1().setText("job1");
    ClickOk(box.TitleBar());
    EXPECT_FALSE(box.Loaded());
    EXPECT_EQ(b.CurrentFolder(), modelFolder);
    EXPECT_EQ(Lines(b.Dir1()), lines);
    EXPECT_EQ(ListSubfolders(modelFolder), (std::vector<std::string>{"JOB1"}));
    EXPECT_TRUE(b.Form().enabled());
}

TEST_F(FileBrowserDialogTest, AFolderNameWithASeparatorIsRefused)
{
    auto& b = Open(FileBrowserReads);
    sim::click(b.Button1().window(), {8, 8});
    InputBoxDialog& box = *b.FolderBox();
    // A name with a separator is refused with one message. The box stays open, and nothing is
    // created outside the model folder.
    box.Text1().setText("../ESCAPE");
    ClickOk(box.TitleBar());
    EXPECT_TRUE(box.Loaded());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(fs::exists(programFolder / "ESCAPE"));
    EXPECT_FALSE(b.Form().enabled());
    // Closing the box with its close button enables the browser again.
    sim::click(box.TitleBar().CloseButton(), {5, 5});
    EXPECT_FALSE(box.Loaded());
    EXPECT_TRUE(b.Form().enabled());
}

TEST_F(FileBrowserDialogTest, HighlightingAFolderShowsItsFilesAndDoubleClickEntersIt)
{
    fs::create_directories(modelFolder / "SUB");
    test_support::WriteBytes(modelFolder / "SUB" / "INNER.KV3", "x");
    auto& b = Open(FileBrowserReads);
    EXPECT_EQ(b.File1().listCount(), 0);
    // The line after the current folder is its first subfolder, SUB here.
    const int sub = CurrentFolderLine(b.FolderLines()) + 1;
    // Highlighting a folder only moves the file list. The current folder stays the same.
    b.Dir1().setListIndex(sub);
    EXPECT_EQ(b.FileListFolder(), modelFolder / "SUB");
    EXPECT_EQ(Lines(b.File1()), (std::vector<std::string>{"INNER.KV3"}));
    EXPECT_EQ(b.CurrentFolder(), modelFolder);
    // The new-folder box works in the highlighted folder.
    EXPECT_EQ(b.HighlightedFolder(), modelFolder / "SUB");
    // Entering SUB makes it current, and it becomes the last open line of the folder list.
    b.EnterFolder(modelFolder / "SUB");
    EXPECT_EQ(b.CurrentFolder(), modelFolder / "SUB");
    EXPECT_EQ(b.FolderLines().back().Path, modelFolder / "SUB");
    // The root place moves the folder list to the root.
    b.Drive1().setListIndex(b.Drive1().listCount() - 1);
    EXPECT_EQ(b.CurrentFolder(), fs::path("/"));
    EXPECT_EQ(b.FileListFolder(), fs::path("/"));
    EXPECT_EQ(b.Dir1().listIndex(), 0);
}

TEST_F(FileBrowserDialogTest, CloseButtonEnablesTheMainWindowAndReleasesTheFileButtons)
{
    // The first file command button is marked pressed before the browser opens. Closing the
    // browser must release both buttons.
    host.commandPressed[1] = true;
    auto& b = Open(FileBrowserReads);
    EXPECT_FALSE(main.enabled());
    sim::click(b.TitleBar().CloseButton(), {5, 5});
    EXPECT_FALSE(b.Loaded());
    EXPECT_TRUE(main.enabled());
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(host.commandPressed[1]);
    EXPECT_FALSE(host.commandPressed[2]);
}

TEST_F(FileBrowserDialogTest, Pictures)
{
    fs::create_directories(modelFolder / "JOB1");
    // A folder and three files give the picture some rows to show.
    for (const char* name : {"FRAME.KV3", "PORTAL.KV3", "HALL.KV3"}) test_support::WriteBytes(modelFolder / name, "x");
    auto& r = Open(FileBrowserReads);
    PickFile("FRAME.KV3");
    sim::flush();
    const platform::Surface reads = platform::windowPicture(r.Form());
    gallery::save(reads, "kiv3d_file_browser_read");
    picture_checks::expectNotBlank(reads, "kiv3d_file_browser_read");
    picture_checks::expectTitleBar(reads, r.TitleBar(), r.Form(), "kiv3d_file_browser_read");
    browser.reset();

    // With the default language, proposing FRAME while FRAME.KV3 exists shows the Turkish
    // overwrite notice, and the picture checks that notice.
    s.FileName = "FRAME";
    auto& w = Open(FileBrowserSaves);
    sim::flush();
    EXPECT_EQ(w.StatusBar1().caption(), "FRAME.KV3 uzerine kaydedilecektir.");
    const platform::Surface saves = platform::windowPicture(w.Form());
    gallery::save(saves, "kiv3d_file_browser_save");
    picture_checks::expectNotBlank(saves, "kiv3d_file_browser_save");
    picture_checks::expectTitleBar(saves, w.TitleBar(), w.Form(), "kiv3d_file_browser_save");
    picture_checks::expectLabelShown(saves, w.StatusBar1(), w.Form());
}
