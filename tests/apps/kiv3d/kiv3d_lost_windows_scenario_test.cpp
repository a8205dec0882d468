// Kiv3D's windows destroyed by another program (an X client may destroy any window on its display, as "xdotool
// windowclose" does), on an X server of the test's own with openbox managing it; the test's own connection
// destroys the window. The main window is shown again in a new window with the model it held, its views drawn
// and the keyboard; the exit confirmation and the general data form close as their close boxes close them and
// give the main window back, and open again as before. The program ran on with no window and its model out of
// reach, or, after the exit confirmation, kept its main window disabled for good: the confirmation counted as
// open and would not open again. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "spaceframe/ui/exit_confirm_dialog.h"
#include "spaceframe/ui/general_data_form.h"
#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

// The model as a user sees it and its files: what a lost window must leave as it was.
struct ModelSeen {
    int joints = 0, members = 0;
    std::vector<float> coordinates;
    std::string path;
    std::vector<std::string> files;
    bool operator==(const ModelSeen&) const = default;
};

class Kiv3DLostWindowsTest : public Kiv3DXDesktopTest, public ::testing::WithParamInterface<const char*> {
protected:
    Kiv3DLostWindowsTest() : Kiv3DXDesktopTest("kiv3d_lost_windows") {}
    void CloseOpenWindows() override
    {
        MainWindowDialogSet& d = program->Dialogs();
        if (d.ExitConfirmation() && d.ExitConfirmation()->Loaded()) d.ExitConfirmation()->Unload();
        if (d.GeneralData() && d.GeneralData()->Loaded()) d.GeneralData()->Unload();
    }

    ModelSeen Seen()
    {
        ModelSeen m;
        m.joints = S().JointCount;
        m.members = S().MemberCount;
        for (int j = 1; j <= S().JointCount; ++j)
            for (const float c : {S().JointTable[j].X, S().JointTable[j].Y, S().JointTable[j].Z}) m.coordinates.push_back(c);
        m.path = S().ModelPath;
        m.files = test_support::FilesWithTheirBytes(modelFolder);
        return m;
    }
    // Opens the window of the case as a user does; its form, or null for the main window.
    platform::Form* Open(const std::string& window)
    {
        sim::wait(600);  // not the second click of a double click
        MainWindowDialogSet& d = program->Dialogs();
        if (window == "exit confirmation") {
            ClickOnScreenIn(W().TopBar().window(), W().TopBar().ButtonRect(controls::OutTopBar::kClose));
            EXPECT_TRUE(sim::waitUntil([&] { return d.ExitConfirmation() && d.ExitConfirmation()->Loaded(); }));
            return d.ExitConfirmation() ? &d.ExitConfirmation()->Form() : nullptr;
        }
        if (window == "general data") {
            ClickOn(W().Command(12).window());
            EXPECT_TRUE(sim::waitUntil([&] { return d.GeneralData() && d.GeneralData()->Loaded(); }));
            return d.GeneralData() ? &d.GeneralData()->Form() : nullptr;
        }
        return nullptr;
    }
    bool IsOpen(const std::string& window)
    {
        MainWindowDialogSet& d = program->Dialogs();
        if (window == "exit confirmation") return d.ExitConfirmation() && d.ExitConfirmation()->Loaded();
        return d.GeneralData() && d.GeneralData()->Loaded();
    }
};

TEST_P(Kiv3DLostWindowsTest, TheProgramGoesOnWithItsModel)
{
    const std::string window = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("LOST"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LOST.KV3"));
    const ModelSeen before = Seen();
    ASSERT_EQ(before.members, 3);
    platform::Form* opened = Open(window);
    platform::Form& lost = opened ? *opened : W().Form();
    ASSERT_TRUE(sim::waitUntil([&] { return OnTheScreen(lost); })) << "the window is not on the screen";
    const xcb_window_t destroyed = XWindowOf(lost);

    SCOPED_TRACE("the " + window + " destroyed");
    DestroyAndExpectDealtWith(lost, W().Form(), opened ? std::function<bool()>([&] { return !IsOpen(window); })
                                                       : std::function<bool()>());
    if (!opened) {
        // Its views draw the model again: the 3D view and the section are not blank.
        const platform::Surface shown = sim::screenPixelsOnceDrawn(W().Form());
        gallery::save(shown, "kiv3d_main_window_shown_again");
        picture_checks::expectNotBlank(shown, "kiv3d_main_window_shown_again");
    }
    EXPECT_TRUE(endCodes.empty()) << "the program ended";
    EXPECT_TRUE(Seen() == before) << "the model or its files changed";

    // The program answers as before: the window opens again on the screen in a window of its own, and a
    // dialog opens over the main window shown again.
    platform::Form* again = Open(opened ? window : "general data");
    ASSERT_NE(again, nullptr);
    ExpectShownInANewWindow(*again, destroyed);
    EXPECT_TRUE(Seen() == before);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DLostWindowsTest, ::testing::Values("main window", "exit confirmation", "general data"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return test_support::LettersAndDigitsOf(info.param);
                         });

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
