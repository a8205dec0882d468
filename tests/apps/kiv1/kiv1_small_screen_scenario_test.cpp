// Kiv1 on a screen of 800 x 600 under a window manager: the program starts on an X server of its own of that
// size with openbox managing it, and every window and dialog is opened and its frame, as the window manager
// puts it round the window, measured against the screen's work area. Without Xvfb or openbox the tests are
// skipped with a message.
#include <gtest/gtest.h>

#include <QWidget>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/qt/testing/screen_pixels.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

struct Opening {
    const char* name;
    std::size_t windows;  // the windows it opens (a dialog opened from another counts both)
};

// In Turkish (0) and in English (1).
class Kiv1WindowsFitTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1WindowsFitTest() : Kiv1XDesktopTest("kiv1_small_screen", 800, 600, GetParam()) {}

    // The member page on member 2 of the portal: its key 2 steps back from the new record.
    void MemberPageOnMember2()
    {
        ClickOn(w().Command(13));
        PlaneDataEntryPage& page = program->Page();
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Form().isShown(); }));
        // The window manager has placed the page where the click goes.
        ASSERT_TRUE(HoldsTheKeyboard(page.Form()));
        ClickOn(page.PageKey(2));
        ASSERT_TRUE(sim::waitUntil([&] { return page.Record() == 2; })) << "record " << page.Record();
        sim::wait(600);  // not the second click of a double click
    }
    std::function<void()> Opener(const std::string& name)
    {
        const auto key = [this](int command) { return [this, command] { ClickOn(w().Command(command)); }; };
        if (name == "open-file dialog") return key(21);
        if (name == "new-folder box")
            return [this] {
                ClickOn(w().Command(21));
                ASSERT_TRUE(sim::waitUntil([&] { return program->OpenFileDialog().Loaded(); }));
                ClickOn(program->OpenFileDialog().Button1());
            };
        if (name == "save-name box") return key(22);
        if (name == "snap spacing box") return key(8);
        if (name == "main data") return key(12);
        if (name == "profile page") return key(10);
        if (name == "group-profile page") return key(11);
        if (name == "member page") return key(13);
        if (name == "load-type page") return key(14);
        if (name == "joint page") return key(15);
        if (name == "record deletion dialog")
            return [this] {
                ASSERT_NO_FATAL_FAILURE(MemberPageOnMember2());
                ClickOn(program->Page().PageKey(1));
            };
        if (name == "result pages") return key(23);
        if (name == "print dialog") return key(26);
        if (name == "exit confirmation")
            return [this] {
                controls::OutTopBar& bar = w().TopBar();
                const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
                const platform::Rect at = bar.window().screenRect();
                ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
            };
        ADD_FAILURE() << "no window " << name;
        return [] {};
    }
};

// Every window and dialog, opened as a user opens it, stands with its frame inside the screen's work area, the
// main window's too, and shows its controls whole.
TEST_P(Kiv1WindowsFitTest, EveryWindowFitsTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ASSERT_EQ(s().MemberCount, 2);
    ASSERT_TRUE(sim::waitUntil([&] { return ShownWindows().size() == 1; })) << "the main window is not shown";
    ExpectEveryWindowFits("the main window");

    // In data input, then on the results of a run (the result pages show the analysis' results).
    const Opening openings[] = {
        {"open-file dialog", 1}, {"new-folder box", 2}, {"save-name box", 1},      {"snap spacing box", 1},
        {"main data", 1},        {"profile page", 1},   {"group-profile page", 1}, {"member page", 1},
        {"load-type page", 1},   {"joint page", 1},     {"record deletion dialog", 2}, {"exit confirmation", 1},
        {"result pages", 1},     {"print dialog", 1},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        const std::string name = o.name;
        if (name == "result pages") {
            ClickOn(w().ModeButton(1));
            ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
            ExpectEveryWindowFits("the main window on the results");
        }
        bool checked = false;
        EXPECT_TRUE(WhileNewWindowsOpen(Opener(name), o.windows, [&] {
            checked = true;
            ExpectEveryWindowFits(name);
            std::string file = GetParam() == 0 ? "kiv1_800x600_" : "kiv1_800x600_english_";
            for (const char ch : name) file += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
            for (QWidget* top : ShownWindows())
                if (top != w().Form().impl().widget) {
                    ExpectControlsInside(top, name);
                    if (platform::Window* window = platform::windowOfWidget(top)) gallery::save(sim::screenPixelsOnceDrawn(*window), file);
                }
        })) << "the " << name << " did not open";
        EXPECT_TRUE(checked);
        ASSERT_TRUE(sim::waitUntil([&] { return w().Form().enabled() && ShownWindows().size() == 1; }))
            << "the " << name << " left a window open";
        sim::wait(600);  // not the second click of a double click
    }
    EXPECT_FALSE(program->EndCode());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1WindowsFitTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv, 800, 600); }
