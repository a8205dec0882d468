// The exit confirmation: placed on the main window's top right corner; its close button returns to the
// program, its OK closes the files and ends it.
#include <gtest/gtest.h>

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/ui/exit_confirm_dialog.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

// Each test gets a main window shown at a fixed place and a new dialog owned by it. The dialog's
// end callback and its Unloaded hook only count their calls in `ends` and `unloads`, and the tests
// read those counters.
class ExitConfirmDialogTest : public ::testing::Test {
protected:
    // The main window stand-in is a member: the application must exist before the fixture is made.
    static void SetUpTestSuite() { platform::ensureApplication(); }

    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        // The corner test depends on these numbers: the dialog's right edge must be 120 + 900 =
        // 1020 and its top must be 80.
        main.setGeometry(120, 80, 900, 640);
        main.show();
        services.Owner = &main;
        // The third argument is what the dialog calls to end the program. Here it only increments
        // `ends`, so a test can tell whether OK reached it.
        dialog = std::make_unique<ExitConfirmDialog>(s, services, [this] { ++ends; }, &a);
        dialog->Unloaded = [this] { ++unloads; };
    }
    void TearDown() override
    {
        // The dialog is destroyed first. Then any files the test opened are closed, so the next
        // test starts with none open. Flush runs the window events still pending.
        dialog.reset();
        a.Files.CloseAll();
        sim::flush();
    }

    ProgramState s;
    AnalysisState a;
    platform::Form main;
    MainWindowServices services;
    std::unique_ptr<ExitConfirmDialog> dialog;
    int ends = 0, unloads = 0;
};

}  // namespace

TEST_F(ExitConfirmDialogTest, StandsOnTheMainWindowsTopRightCorner)
{
    dialog->Show();
    EXPECT_TRUE(dialog->Loaded());
    // While the dialog is shown, the main window is disabled and the dialog is the only window
    // taking input.
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(dialog->Form().enabled());
    EXPECT_EQ(dialog->Form().width(), platform::twipsToPixels(ExitConfirmDialog::kWidthTwips));
    // The dialog's right edge lines up with the main window's right edge at 120 + 900.
    EXPECT_EQ(dialog->Form().left() + dialog->Form().width(), 120 + 900);
    EXPECT_EQ(dialog->Form().top(), 80);
    EXPECT_EQ(dialog->Label1().caption(), "KIV3D programı sonu, saklamadan çıkmayınız.");
    // A window manager lists the dialog by its form's caption.
    EXPECT_EQ(dialog->Form().caption(), "KIV3D programı sonu");
}

TEST_F(ExitConfirmDialogTest, CloseButtonReturnsToTheProgram)
{
    dialog->Show();
    // Clicks at (5, 5) inside the title bar's close button.
    sim::click(dialog->TitleBar().CloseButton(), {5, 5});
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_TRUE(main.enabled());
    // Closing unloads the dialog exactly once and never calls the end callback.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(unloads, 1);
}

TEST_F(ExitConfirmDialogTest, OkClosesTheOpenFilesAndEndsTheProgram)
{
    const auto folder = test_support::ScratchFolderOfThisTest("exit_confirm_scratch");
    // Two files are opened under their file numbers so that OK has open files to close.
    ASSERT_TRUE(a.Files.Open(DisplacementFileNumber, folder / "M.DEP", 48));
    ASSERT_TRUE(a.Files.Open(MemberForceFileNumber, folder / "M.KIV", 71));
    // With LanguageFlag 1 the label shows the English text checked below.
    s.LanguageFlag = 1;
    dialog->Show();
    EXPECT_EQ(dialog->Label1().caption(), "KIV3D program end, don't out without saving");
    sim::click(dialog->TitleBar().OkButton(), {5, 5});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_FALSE(a.Files.IsOpen(DisplacementFileNumber));
    EXPECT_FALSE(a.Files.IsOpen(MemberForceFileNumber));
}

TEST_F(ExitConfirmDialogTest, Picture)
{
    dialog->Show();
    // Pending events are flushed so that the window is painted before its picture is taken.
    sim::flush();
    const platform::Surface picture = platform::windowPicture(dialog->Form());
    gallery::save(picture, "kiv3d_exit_confirm");
    picture_checks::expectNotBlank(picture, "kiv3d_exit_confirm");
    picture_checks::expectTitleBar(picture, dialog->TitleBar(), dialog->Form(), "kiv3d_exit_confirm");
    picture_checks::expectLabelShown(picture, dialog->Label1(), dialog->Form());
}
