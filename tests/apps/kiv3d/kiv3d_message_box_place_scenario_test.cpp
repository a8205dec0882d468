// Kiv3D's message boxes as openbox shows them: a box the user must answer stands over every window of the program,
// the member results window kept on top included (shown while the user was in another program, it went under the
// results window, which hid it), and its title shows whole in the caption bar. Without Xvfb or openbox the tests
// are skipped.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;

class Kiv3DMessageBoxPlaceTest : public Kiv3DXDesktopTest {
protected:
    Kiv3DMessageBoxPlaceTest() : Kiv3DXDesktopTest("kiv3d_message_box_place") {}
    void TearDown() override
    {
        test_support::RecordMessageBoxes(messages);
        Kiv3DXDesktopTest::TearDown();
    }
    KivMain& W() { return program->Window(); }
};

// The member results window is kept above every window. A message shown over the main window stands over it and
// holds the keyboard, a click on the results window beside it too; a message shown while the user works in
// another program stands over it. The box's title shows whole.
TEST_F(Kiv3DMessageBoxPlaceTest, ABoxToAnswerStandsOverTheResultsWindowKeptOnTop)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("STACKED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "STACKED.KV3"));
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    W().ShowMemberResults(1);
    platform::Form& results = W().MemberResults().Form();
    ASSERT_TRUE(sim::waitUntil([&] { return OnTheScreen(results); }));
    const xcb_window_t kept = XWindowOf(results), main = XWindowOf(W().Form());
    ASSERT_TRUE(sim::waitUntil([&] { return StackPlaceOf(kept) > StackPlaceOf(main); }));
    // The user goes to the main window beside the results window.
    const platform::Rect covered = FrameOnScreen(kept), m = W().Form().screenRect();
    ClickOnScreen(covered.left - m.left > m.right - covered.right ? platform::Point{m.left + 60, m.bottom - 60}
                                                                  : platform::Point{m.right - 60, m.bottom - 60});
    ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == main; })) << "the main window did not take the keyboard";
    platform::setDialogResponder({});  // the program's real message boxes
    const ModalBoxPlace over = PlaceOfTheModalBox([&] { W().ShowMessage("A message over the main window."); }, kept, 0,
                                                  "kiv3d_message_over_the_results_window", true);
    EXPECT_TRUE(over.over) << "the box went under the member results window kept on top";
    EXPECT_TRUE(over.holdsTheKeyboard);
    ASSERT_TRUE(over.titleRoom) << "the box has no caption bar";
    EXPECT_GE(*over.titleRoom, TitleWidthInTheCaptionFace(over.title)) << "the title is cut";
    {
        // The user in another program: the message has no window of the program to stand over.
        test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, 1280, 980));
        ASSERT_TRUE(sim::waitUntil([&] { return WmState(other.Id()) == 1; }));
        AskWindowManager(other.Id(), "_NET_ACTIVE_WINDOW", 2);
        ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id() && !QApplication::activeWindow(); }));
        const ModalBoxPlace alone = PlaceOfTheModalBox([&] { W().ShowMessage("A message while another program is used."); },
                                                       kept, 0, "kiv3d_message_from_behind_the_results_window");
        EXPECT_TRUE(alone.over) << "the box went under the member results window kept on top";
    }
}

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
