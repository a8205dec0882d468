// Kiv1's message boxes as openbox shows them: a box the user must answer stands over every window of the
// program, the print dialog kept on top included (shown while the user was in another program, it went under
// the print dialog, which hid it), and its title shows whole in the caption bar ("PRINTER DOSYASI BULUNDU" was
// cut). Without Xvfb or openbox the tests are skipped.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "tests/apps/kiv1/kiv1_x_desktop_test.h"

namespace kiv1 {
namespace {

namespace sim = platform::testing;

class Kiv1MessageBoxPlaceTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1MessageBoxPlaceTest() : Kiv1XDesktopTest("kiv1_message_box_place", 1280, 1024, GetParam()) {}
    void SetUp() override
    {
        Kiv1XDesktopTest::SetUp();
        platform::setDialogResponder({});  // the program's real message boxes
    }
    void TearDown() override
    {
        test_support::RecordMessageBoxes(messages);
        if (program && program->PrintCommand().Dialog() && program->PrintCommand().Dialog()->IsOpen())
            program->PrintCommand().Dialog()->Form().unload();
        Kiv1XDesktopTest::TearDown();
    }
    std::string Language() const { return GetParam() ? "_english" : "_turkish"; }
};

// The print dialog is kept above every window. A message shown over the main window stands over the print dialog
// and holds the keyboard, a click on the print dialog beside it too; a message shown while the user works in
// another program stands over the print dialog. The print's question ("PRINTER DOSYASI BULUNDU", "PRINTER FILE
// FOUND"), shown over the print dialog, shows its title whole.
TEST_P(Kiv1MessageBoxPlaceTest, ABoxToAnswerStandsOverThePrintDialogKeptOnTopAndShowsItsTitleWhole)
{
    ASSERT_NO_FATAL_FAILURE(PrintThePortalsReportOnce());
    sim::wait(600);  // not the second click of a double click
    ClickOn(w().Command(26));
    PlanePrintDialog* d = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] { return (d = program->PrintCommand().Dialog()) && d->IsOpen() && OnTheScreen(d->Form()); }));
    const xcb_window_t print = XWindowOf(d->Form()), main = XWindowOf(w().Form());
    ASSERT_TRUE(sim::waitUntil([&] { return StackPlaceOf(print) > StackPlaceOf(main); }));
    // The user goes to the main window beside the print dialog.
    const platform::Rect covered = FrameOnScreen(print), m = w().Form().screenRect();
    ClickOnScreen(covered.left - m.left > m.right - covered.right ? platform::Point{m.left + 20, m.bottom - 20}
                                                                  : platform::Point{m.right - 20, m.bottom - 20});
    ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == main; })) << "the main window did not take the keyboard";
    const ModalBoxPlace over = PlaceOfTheModalBox([&] { w().showMessage("A message over the main window."); }, print, 0,
                                                  "kiv1_message_over_the_print_dialog" + Language(), true);
    EXPECT_TRUE(over.over) << "the box went under the print dialog kept on top";
    EXPECT_TRUE(over.holdsTheKeyboard);
    {
        // The user in another program: the message has no window of the program to stand over.
        test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, 1280, 980));
        ASSERT_TRUE(sim::waitUntil([&] { return WmState(other.Id()) == 1; }));
        AskWindowManager(other.Id(), "_NET_ACTIVE_WINDOW", 2);
        ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id() && !QApplication::activeWindow(); }));
        const ModalBoxPlace alone = PlaceOfTheModalBox([&] { w().showMessage("A message while another program is used."); },
                                                       print, 0, "kiv1_message_from_behind_the_print_dialog" + Language());
        EXPECT_TRUE(alone.over) << "the box went under the print dialog kept on top";
    }

    // The question of a report printed again to the text file: its title whole.
    const std::string title = GetParam() ? "PRINTER FILE FOUND" : "PRINTER DOSYASI BULUNDU";
    sim::wait(600);
    const ModalBoxPlace question = PlaceOfTheModalBox([&] { ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile()); }, print, 1,
                                                      "kiv1_print_file_found_title" + Language());
    EXPECT_EQ(question.title.rfind(title, 0), 0u) << question.title;
    EXPECT_TRUE(question.holdsTheKeyboard);
    ASSERT_TRUE(question.titleRoom) << "the box has no caption bar";
    EXPECT_GE(*question.titleRoom, TitleWidthInTheCaptionFace(title)) << "the title is cut";
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1MessageBoxPlaceTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "English" : "Turkish"; });

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
