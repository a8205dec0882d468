// The input box asking for the snap spacing, driven through its title bar.
#include <gtest/gtest.h>

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/ui/file_browser.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

// Each test gets one InputBoxDialog over a fresh ProgramState, owned by a shown 800 × 600 main
// form, with a recording host that collects messages and view calls and a counter of the box's
// unloads.
class InputBoxDialogTest : public ::testing::Test {
protected:
    // The main window stand-in is a member: the application must exist before the fixture is made.
    static void SetUpTestSuite() { platform::ensureApplication(); }

    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        // The host records every message and view call, which the tests compare against what they
        // expect.
        s.AttachHost(&host);
        main.setGeometry(100, 100, 800, 600);
        main.show();
        // The main form is the owner: tests check that it is disabled while the box is loaded and
        // enabled again once the box closes.
        services.Owner = &main;
        box = std::make_unique<InputBoxDialog>(s, services);
        // After one accepted OK, the comma test expects exactly one unload.
        box->Unloaded = [this] { ++unloads; };
    }
    void TearDown() override
    {
        // The box is destroyed first, and only then are the events still queued flushed.
        box.reset();
        sim::flush();
    }
    // The point (5, 5) is relative to the OK button, so the click lands inside it wherever the
    // title bar places it.
    void ClickOk() { sim::click(box->TitleBar().OkButton(), {5, 5}); }

    // These are declared before box, so they are built before it and destroyed after it.
    ProgramState s;
    kiv3d::testing::RecordingViewHost host;
    platform::Form main;
    MainWindowServices services;
    std::unique_ptr<InputBoxDialog> box;
    int unloads = 0;
};

}  // namespace

TEST_F(InputBoxDialogTest, SnapSpacingOpensWithTheSpacingInForce)
{
    s.SnapStep = 0.25f;
    box->ShowSnapSpacing();
    EXPECT_TRUE(box->Loaded());
    EXPECT_EQ(s.BilgiMode, 1);
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(box->Form().enabled());
    EXPECT_EQ(box->TitleBar().Caption(), "SNAP ARALIGI (m)");
    // The step 0.25 is shown as ".25", with no leading zero.
    EXPECT_EQ(box->Text1().text(), ".25");
    EXPECT_EQ(box->Text1().maxLength(), 20);
    // Place and width are given in twips and converted to pixels.
    EXPECT_EQ(box->Form().left(), platform::twipsToPixels(kDialogLeftTwips));
    EXPECT_EQ(box->Form().top(), platform::twipsToPixels(kDialogTopTwips));
    EXPECT_EQ(box->Form().width(), platform::twipsToPixels(InputBoxDialog::kWidthTwips));
}

TEST_F(InputBoxDialogTest, SnapSpacingWithACommaIsAccepted)
{
    s.LanguageFlag = 1;
    box->ShowSnapSpacing();
    EXPECT_EQ(box->TitleBar().Caption(), "SNAP SPACE   (m)");
    // The comma is read as the decimal point, so "0,5" gives 0.5.
    box->Text1().setText("0,5");
    ClickOk();
    EXPECT_EQ(s.SnapStep, 0.5f);
    EXPECT_FALSE(box->Loaded());
    EXPECT_TRUE(main.enabled());
    EXPECT_EQ(unloads, 1);
    // After an accepted spacing, a single redraw of all views is the only host call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawAllViews"}));
    EXPECT_TRUE(host.messages.empty());
}

// Drawing divides by the spacing: zero, negative and non-numbers are refused and the spacing stays.
TEST_F(InputBoxDialogTest, SnapSpacingThatIsNoPositiveNumberIsRefused)
{
    s.SnapStep = 2;
    box->ShowSnapSpacing();
    // The empty text is refused as well; after each refusal the box stays loaded and the main form
    // stays disabled.
    for (const char* text : {"0", "0,0", "-1", "abc", ""}) {
        host.messages.clear();
        box->Text1().setText(text);
        ClickOk();
        EXPECT_EQ(s.SnapStep, 2.0f) << text;
        EXPECT_TRUE(box->Loaded()) << text;
        EXPECT_EQ(host.messages.size(), 1u) << text;
        EXPECT_FALSE(main.enabled());
    }
    EXPECT_TRUE(host.calls.empty());
    // Closing through the close button unloads the box without storing anything.
    sim::click(box->TitleBar().CloseButton(), {5, 5});
    EXPECT_FALSE(box->Loaded());
    EXPECT_TRUE(main.enabled());
    EXPECT_EQ(s.SnapStep, 2.0f);
}

// A spacing below 1 mm snaps to nothing a view can show: refused with the same message, the spacing in
// force stays; 1 mm itself is taken.
TEST_F(InputBoxDialogTest, SnapSpacingBelowOneMillimetreIsRefused)
{
    s.SnapStep = 2;
    box->ShowSnapSpacing();
    // All three texts are below 0.001, one of them written with an exponent.
    for (const char* text : {"1e-20", "0,0005", "0.00099"}) {
        host.messages.clear();
        box->Text1().setText(text);
        ClickOk();
        EXPECT_EQ(s.SnapStep, 2.0f) << text;
        EXPECT_TRUE(box->Loaded()) << text;
        ASSERT_EQ(host.messages.size(), 1u) << text;
        // The expected message is built by SnapSpacingRefusal from the state and the typed text.
        EXPECT_EQ(host.messages[0], SnapSpacingRefusal(s, text));
    }
    EXPECT_TRUE(host.calls.empty());
    // 0.001 is the lower bound itself and is taken.
    box->Text1().setText("0,001");
    ClickOk();
    EXPECT_EQ(s.SnapStep, 0.001f);
    EXPECT_FALSE(box->Loaded());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawAllViews"}));
}

TEST_F(InputBoxDialogTest, Picture)
{
    s.SnapStep = 1;
    box->ShowSnapSpacing();
    // Flushing first makes sure the form has been painted before it is captured.
    sim::flush();
    const platform::Surface picture = platform::windowPicture(box->Form());
    gallery::save(picture, "kiv3d_input_box");
    picture_checks::expectNotBlank(picture, "kiv3d_input_box");
    picture_checks::expectTitleBar(picture, box->TitleBar(), box->Form(), "kiv3d_input_box");
    // The box's white face, inside its frame, shows the step's digit.
    const platform::Rect face = picture_checks::placeIn(box->Text1(), box->Form());
    // Insetting 3 pixels on each side leaves out the frame, so only the face is sampled.
    const platform::Rect inner{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
    EXPECT_EQ(picture_checks::commonest(picture, inner), 0xFFFFFFu);
    // The step 1 leaves some pixels that are not white.
    EXPECT_GT(picture_checks::countOther(picture, inner, 0xFFFFFFu), 0);
}
