// Kiv1's windows and the keys under a window manager: Return confirms and Escape cancels in its dialogs, a
// click on the disabled main window leaves the keyboard with the open page or dialog, and the main window
// takes the save key afterwards. Real keys and clicks of the X server go through openbox; without Xvfb or
// openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <string>

#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/ui/member_results_panel.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

constexpr xcb_keysym_t kReturn = 0xff0d, kEscape = 0xff1b, kEnd = 0xff57, kShift = 0xffe1;

class Kiv1DialogKeysTest : public Kiv1XDesktopTest {
protected:
    Kiv1DialogKeysTest() : Kiv1XDesktopTest("kiv1_dialog_keys") {}

    // A point of the main window that no dialog covers.
    platform::Point MainWindowPoint()
    {
        const platform::Rect main = w().Form().screenRect();
        return {main.right - 40, main.bottom - 40};
    }
    // The main window takes the save key: the save-name box opens, and is closed again.
    ::testing::AssertionResult SaveKeyAnswers()
    {
        if (!sim::waitUntil([&] { return w().Form().enabled(); })) return ::testing::AssertionFailure() << "the main window stays disabled";
        sim::wait(600);
        ClickOn(w().Command(22));
        if (!sim::waitUntil([&] { return program->InputBox().Loaded(); }))
            return ::testing::AssertionFailure() << "a click on the save key opened nothing";
        program->InputBox().Unload();
        sim::waitUntil([&] { return w().Form().enabled(); });
        return ::testing::AssertionSuccess();
    }
};

// The open-file dialog: Escape closes it; Return opens the file chosen. The member page: a click on the
// disabled main window leaves the keyboard with it, and Escape closes it. The main data form: Escape closes it.
TEST_F(Kiv1DialogKeysTest, ReturnConfirmsEscapeCancelsAndTheKeyboardStaysWithTheOpenWindow)
{
    fs::create_directories(programFolder / "KIV1");
    test_support::WriteBytes(programFolder / "KIV1" / "PORTAL.KV1", test_support::PlaneFrameText());
    PlaneOpenFileDialog& open = program->OpenFileDialog();

    ClickOn(w().Command(21));
    ASSERT_TRUE(sim::waitUntil([&] { return open.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(open.Form(), kEnd)) << "the open-file dialog";
    PressKeyOnScreen(kEscape);
    EXPECT_TRUE(sim::waitUntil([&] { return !open.Loaded(); })) << "Escape did not close the open-file dialog";
    EXPECT_TRUE(SaveKeyAnswers());

    ClickOn(w().Command(21));
    ASSERT_TRUE(sim::waitUntil([&] { return open.Loaded(); }));
    ASSERT_TRUE(HoldsTheKeyboard(open.Form()));
    sim::wait(600);
    ClickOnScreen(MainWindowPoint());
    EXPECT_TRUE(ClickFocusSettledOn(open.Form()));
    // (Shift: a key that moves nothing in the lists.)
    EXPECT_TRUE(TakesTheKeyboard(open.Form(), kShift)) << "the open-file dialog after a click on the main window";
    bool listed = false;
    for (int k = 0; k < open.File1().listCount(); ++k)
        if (open.File1().list(k) == "PORTAL.KV1") {
            open.File1().setListIndex(k);
            listed = true;
        }
    ASSERT_TRUE(listed) << "PORTAL.KV1 is not in the file list";
    sim::flush();
    PressKeyOnScreen(kReturn);
    EXPECT_TRUE(sim::waitUntil([&] { return !open.Loaded(); })) << "Return did not close the open-file dialog";
    EXPECT_EQ(s().MemberCount, 2) << "Return did not open the file chosen";
    EXPECT_TRUE(SaveKeyAnswers());

    ClickOn(w().Command(13));
    PlaneDataEntryPage& page = program->Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
    ASSERT_TRUE(HoldsTheKeyboard(page.Form()));
    sim::wait(600);
    ClickOnScreen(MainWindowPoint());
    EXPECT_TRUE(ClickFocusSettledOn(page.Form()));
    EXPECT_TRUE(TakesTheKeyboard(page.Form(), kEnd)) << "the member page after a click on the main window";
    PressKeyOnScreen(kEscape);
    EXPECT_TRUE(sim::waitUntil([&] { return !page.Loaded(); })) << "Escape did not close the member page";
    EXPECT_TRUE(SaveKeyAnswers());

    ClickOn(w().Command(12));
    PlaneMainDataForm& data = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return data.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(data.Form(), kEnd)) << "the main data form";
    PressKeyOnScreen(kEscape);
    EXPECT_TRUE(sim::waitUntil([&] { return !data.Loaded(); })) << "Escape did not close the main data form";
    EXPECT_TRUE(SaveKeyAnswers());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The snap spacing box stays open beside the main window (it does not disable it); the open-file dialog opened
// after it keeps the main window disabled. A click on the main window gives the keyboard to the open-file
// dialog, also after the main window was minimised and restored with both windows open.
TEST_F(Kiv1DialogKeysTest, AClickOnTheMainWindowGivesTheKeyboardToTheDialogThatDisablesIt)
{
    PlaneOpenFileDialog& open = program->OpenFileDialog();
    for (const bool minimiseFirst : {false, true}) {
        SCOPED_TRACE(minimiseFirst ? "after a minimise and restore" : "at once");
        ClickOn(w().Command(8));
        ASSERT_TRUE(sim::waitUntil([&] { return program->InputBox().Loaded(); })) << "no snap spacing box";
        sim::wait(600);
        ClickOn(w().Command(21));
        ASSERT_TRUE(sim::waitUntil([&] { return open.Loaded() && !w().Form().enabled(); })) << "no open-file dialog";
        EXPECT_TRUE(HoldsTheKeyboard(open.Form()));
        if (minimiseFirst) ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(w().Form(), open.Form(), w().Form()));
        sim::wait(600);
        ClickOnScreen(MainWindowPoint());
        EXPECT_TRUE(ClickFocusSettledOn(open.Form()));
        EXPECT_TRUE(TakesTheKeyboard(open.Form(), kShift))
            << "after a click on the main window"
            << (FocusedWindow() == XWindowOf(program->InputBox().Form()) ? " (the snap spacing box has it)" : "");
        open.Unload();
        program->InputBox().Unload();
        EXPECT_TRUE(SaveKeyAnswers());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// On the results of a run, the result pages and the print dialog, opened by a click and holding the keyboard,
// close on Escape typed on the X server's keyboard, as Kiv3D's print dialog does, and the main window has the
// keyboard back. Neither took Escape: the key went nowhere and the window stayed open.
TEST_F(Kiv1DialogKeysTest, TheResultPagesAndThePrintDialogCloseOnEscape)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";

    ClickOn(w().Command(23));
    MemberResultsPanel* pages = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] {
        pages = program->ResultPages().Window();
        return pages && pages->isShown();
    })) << "the click opened no result page";
    ASSERT_TRUE(HoldsTheKeyboard(*pages)) << "the result pages";
    ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(kEscape));
    EXPECT_TRUE(sim::waitUntil([&] { return !pages->isShown(); })) << "Escape did not close the result pages";
    EXPECT_EQ(s().ResultsPanelOpen, 0);
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the result pages";

    ClickOn(w().Command(26));
    PlanePrintDialog* print = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] {
        print = program->PrintCommand().Dialog();
        return print && print->IsOpen() && print->Form().isShown();
    })) << "the click opened no print dialog";
    ASSERT_TRUE(HoldsTheKeyboard(print->Form())) << "the print dialog";
    ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(kEscape));
    EXPECT_TRUE(sim::waitUntil([&] { return !print->IsOpen(); })) << "Escape did not close the print dialog";
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the print dialog";
    // Nothing was printed: Escape is the close button, not the print button.
    EXPECT_FALSE(fs::exists(programFolder / "KIV1" / "PORTAL.GPR"));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
