// Kiv1's windows destroyed by another program (an X client may destroy any window on its display, as "xdotool
// windowclose" does), on an X server of the test's own with openbox managing it; the test's own connection
// destroys the window. The main window is shown again in a new window, with the model it held and the keyboard;
// a dialog, page or result page closes as its close box closes it and gives the main window back, and opens
// again as before. The program ran on with no window, its model out of reach, or kept its main window disabled
// behind a dialog that was no more. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

// The model as a user sees it and its files: what a lost window must leave as it was.
struct ModelSeen {
    int joints = 0, members = 0;
    std::vector<double> coordinates;
    std::string path, name;
    std::vector<std::string> files;  // the model folder's files with their bytes
    bool operator==(const ModelSeen&) const = default;
};

class Kiv1LostWindowsTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<const char*> {
protected:
    Kiv1LostWindowsTest() : Kiv1XDesktopTest("kiv1_lost_windows")
    {
        // A main window smaller than the screen, so that the window manager places the windows freely.
        settings = {{"Kiv4MinPix", "1"}, {"Xpixel", "1000"}, {"Ypixel", "700"}};
    }
    void TearDown() override
    {
        if (program) {
            if (program->MainData().Loaded()) program->MainData().Form().unload();
            if (program->ExitConfirmation().Loaded()) program->ExitConfirmation().Unload();
            if (MemberResultsPanel* pages = program->ResultPages().Window(); pages && pages->isShown()) pages->unload();
        }
        Kiv1XDesktopTest::TearDown();
    }

    ModelSeen Seen()
    {
        ModelSeen m;
        m.joints = s().JointCount;
        m.members = s().MemberCount;
        for (int j = 1; j <= s().JointCount; ++j) {
            m.coordinates.push_back(s().PlaneJointTable[j].X);
            m.coordinates.push_back(s().PlaneJointTable[j].Y);
        }
        m.path = s().ModelPath;
        m.name = s().FileName;
        m.files = test_support::FilesWithTheirBytes(programFolder / "KIV1");
        return m;
    }

    // Opens the window of the case as a user does; the form, or null for the main window.
    platform::Form* Open(const std::string& window)
    {
        sim::wait(600);  // not the second click of a double click
        if (window == "exit confirmation") {
            ClickOnScreenIn(w().TopBar().window(), w().TopBar().ButtonRect(controls::OutTopBar::kClose));
            EXPECT_TRUE(sim::waitUntil([&] { return program->ExitConfirmation().Loaded() && program->ExitConfirmation().Form().isShown(); }));
            return &program->ExitConfirmation().Form();
        }
        if (window == "main data") {
            ClickOn(w().Command(12));
            EXPECT_TRUE(sim::waitUntil([&] { return program->MainData().Loaded() && program->MainData().Form().isShown(); }));
            return &program->MainData().Form();
        }
        if (window == "member page") {
            ClickOn(w().Command(13));
            EXPECT_TRUE(sim::waitUntil([&] { return program->Page().Loaded() && program->Page().Form().isShown(); }));
            return &program->Page().Form();
        }
        if (window == "result page") {
            ClickOn(w().Command(23));
            MemberResultsPanel* pages = nullptr;
            EXPECT_TRUE(sim::waitUntil([&] { return (pages = program->ResultPages().Window()) && pages->isShown(); }));
            return pages;
        }
        return nullptr;
    }
    bool IsOpen(const std::string& window)
    {
        if (window == "exit confirmation") return program->ExitConfirmation().Loaded();
        if (window == "main data") return program->MainData().Loaded();
        if (window == "member page") return program->Page().Loaded();
        MemberResultsPanel* pages = program->ResultPages().Window();
        return pages && pages->isShown();
    }
};

TEST_P(Kiv1LostWindowsTest, TheProgramGoesOnWithItsModel)
{
    const std::string window = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    if (window == "result page") {
        ClickOn(w().ModeButton(1));
        ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    }
    const ModelSeen before = Seen();
    ASSERT_EQ(before.joints, 3);
    platform::Form* opened = Open(window);
    platform::Form& lost = opened ? *opened : w().Form();
    ASSERT_TRUE(HoldsTheKeyboard(lost)) << "the window did not take the keyboard";
    const xcb_window_t destroyed = XWindowOf(lost);

    SCOPED_TRACE("the " + window + " destroyed");
    DestroyAndExpectDealtWith(lost, w().Form(), opened ? std::function<bool()>([&] { return !IsOpen(window); })
                                                       : std::function<bool()>());
    if (!opened) gallery::save(sim::screenPixelsOnceDrawn(w().Form()), "kiv1_main_window_shown_again");
    EXPECT_FALSE(program->EndCode()) << "the program ended";
    EXPECT_TRUE(Seen() == before) << "the model or its files changed";

    // The program answers as before: the window opens again on the screen (in a window of its own, not the
    // one destroyed), and a dialog opens over the main window shown again.
    platform::Form* again = Open(opened ? window : "main data");
    ASSERT_NE(again, nullptr);
    ExpectShownInANewWindow(*again, destroyed);
    EXPECT_TRUE(Seen() == before);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The question a second print to the text file asks ("MEVCUT DOSYA SILINSINMI?", Yes or No) destroyed by
// another program: it answers as its close box does, "No", and the report is added to the file, the earlier
// report kept. It answered neither (as "Cancel"), which the print took for "Yes": the file was written anew.
TEST_F(Kiv1LostWindowsTest, TheQuestionDestroyedAnswersAsItsCloseBox)
{
    ASSERT_NO_FATAL_FAILURE(PrintThePortalsReportOnce());
    const fs::path prn = PlanePrintFile(s(), ".PRN");
    const std::string first = test_support::ReadBytes(prn);
    ASSERT_FALSE(first.empty());
    const ModelSeen before = Seen();

    platform::setDialogResponder({});  // the question is a window of its own
    sim::wait(600);
    ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile());
    // Destroyed once the X server shows it, from inside the box's own event loop.
    xcb_window_t destroyed = XCB_NONE;
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (destroyed != XCB_NONE || !sim::standardBoxOnScreen()) return;
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        destroyed = static_cast<xcb_window_t>(box->winId());
        DestroyOtherClientsWindow(destroyed);
    });
    poll.start();
    EXPECT_TRUE(sim::waitUntil([&] { return destroyed != XCB_NONE && !QApplication::activeModalWidget(); }))
        << "the question stays open";
    poll.stop();
    ASSERT_NE(destroyed, XCB_NONE) << "the question was not shown";
    ASSERT_TRUE(sim::waitUntil([&] { return !program->PrintCommand().Dialog()->IsOpen() && w().Form().enabled(); }));
    const std::string after = test_support::ReadBytes(prn);
    EXPECT_GT(after.size(), first.size()) << "the file was written anew";
    EXPECT_EQ(after.substr(0, first.size()), first) << "the earlier report was not kept";
    EXPECT_FALSE(program->EndCode()) << "the program ended";
    // The model and its files as they were, but for the print file grown.
    const auto withoutThePrintFile = [&](ModelSeen m) {
        std::erase_if(m.files, [&](const std::string& f) { return f.starts_with(prn.filename().string() + ":"); });
        return m;
    };
    EXPECT_TRUE(withoutThePrintFile(Seen()) == withoutThePrintFile(before)) << "the model or its files changed";
    EXPECT_TRUE(HoldsTheKeyboard(w().Form())) << "the keyboard is with " << FocusedWindow();
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The main data page destroyed by another program while its refusal of a typed text stands over it: the
// program goes on, the model keeps the value the text would have changed, and the main window is given back
// once the message is answered.
TEST_F(Kiv1LostWindowsTest, APageDestroyedUnderItsMessageLeavesTheModel)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    const ModelSeen before = Seen();
    const double subgrade = s().SubgradeModulus;
    platform::Form* page = Open("main data");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(program->MainData().MainField(2), "NaN"));
    platform::setDialogResponder({});  // the refusal is a window of its own
    sim::wait(600);  // not the second click of a double click
    xcb_window_t destroyed = XCB_NONE;
    BoxClicks clicks;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::optional<sim::StandardBoxOnScreen> box = sim::standardBoxOnScreen();
        if (!box) return;
        if (destroyed == XCB_NONE) {
            destroyed = XWindowOf(*page);
            DestroyOtherClientsWindow(destroyed);
        } else if (XWindowOf(*page) != destroyed) {
            // The page has been dealt with; the message is answered as a user answers it.
            ClickTheModalBox(clicks, 0, giveUpAt);
        }
    });
    poll.start();
    ClickOn(program->MainData().TitleBar().OkButton());
    EXPECT_TRUE(sim::waitUntil([&] { return destroyed != XCB_NONE && !QApplication::activeModalWidget(); }, 60000))
        << "the message stays open";
    poll.stop();
    EXPECT_FALSE(clicks.closedByTheTest) << "no click reached the message's button";
    ASSERT_NE(destroyed, XCB_NONE) << "no refusal was shown";
    EXPECT_FALSE(program->EndCode()) << "the program ended";
    EXPECT_EQ(s().SubgradeModulus, subgrade);
    EXPECT_TRUE(Seen() == before) << "the model or its files changed";
    EXPECT_TRUE(sim::waitUntil([&] { return w().Form().enabled() || (IsOpen("main data") && program->MainData().Form().enabled()); }))
        << "neither the page nor the main window takes input";
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv1LostWindowsTest,
                         ::testing::Values("main window", "exit confirmation", "main data", "member page", "result page"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return test_support::LettersAndDigitsOf(info.param);
                         });

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
