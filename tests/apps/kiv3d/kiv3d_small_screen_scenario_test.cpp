// Kiv3D on a screen of 800 x 600 under a window manager: the program starts on an X server of its own of that
// size with openbox managing it. The split grips are read from the screen's pixels, and every window and
// dialog is opened and its frame, as the window manager puts it round the window, measured against the
// screen's work area. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "spaceframe/ui/main_command_table.h"
#include "tests/apps/kiv3d/split_grip_on_screen.h"
#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"
#include "tests/support/gallery.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;

class Kiv3DSmallScreenTest : public Kiv3DXDesktopTest {
protected:
    Kiv3DSmallScreenTest() : Kiv3DXDesktopTest("kiv3d_small_screen") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
    }
};

// At 800 x 600 the client area is too low for both of the splits' limits, and the tiling keeps the section
// view at its least height. The grip was placed at half the height, about 56 pixels above the split, across
// the section view, with the 3D view's black under it. It stands on the split as tiled, and again after the
// views are tiled anew.
TEST_F(Kiv3DSmallScreenTest, TheSplitGripStandsOnTheSplitAsTiled)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // The window manager has taken the main window and given it the keyboard.
    ASSERT_TRUE(sim::waitUntil([&] { return WmState(XWindowOf(W().Form())) == 1; }));
    ASSERT_TRUE(HoldsTheKeyboard(W().Form()));
    gallery::save(sim::screenPixels(W().Form()), "kiv3d_main_window_800x600_split_grips");
    EXPECT_TRUE(GripShownOnTheSplit(W(), "at the start"));
    // The views tiled again: the plan closed and opened with its P switch.
    ClickOn(W().ViewSwitch(0).window());
    ASSERT_TRUE(sim::waitUntil([&] { return S().ViewFlags[0] == 0; }));
    sim::wait(600);  // not the second click of a double click
    ClickOn(W().ViewSwitch(0).window());
    ASSERT_TRUE(sim::waitUntil([&] { return S().ViewFlags[0] == 1; }));
    EXPECT_TRUE(GripShownOnTheSplit(W(), "after the plan was closed and opened"));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- every window fits the screen

struct Opening {
    const char* name;
    std::size_t windows;  // the windows it opens (a dialog opened from another counts both)
};

class Kiv3DWindowsFitTest : public Kiv3DSmallScreenTest {
protected:
    void CloseOpenWindows() override
    {
        Kiv3DSmallScreenTest::CloseOpenWindows();
        if (auto* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Form().unload();
    }
    void Key(int command) { ClickOn(W().Command(command).window()); }
    // The member page on member 3 of the L frame: its key 2 steps back from the new record.
    void MemberPageOnMember3()
    {
        Key(13);
        DataEntryPage& page = program->Dialogs().Page();
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Form().isShown(); }));
        // The window manager has placed the page where the click goes.
        ASSERT_TRUE(HoldsTheKeyboard(page.Form()));
        ClickOn(page.CommandKey(2).window());
        ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 3; })) << "record " << S().CurrentRecord;
        sim::wait(600);  // not the second click of a double click
    }
    std::function<void()> Opener(const std::string& name)
    {
        MainWindowDialogSet& d = program->Dialogs();
        if (name == "file browser") return [this] { Key(1); };
        if (name == "new-folder box")
            return [this, &d] {
                Key(1);
                ASSERT_TRUE(sim::waitUntil([&] { return d.FileBrowser() && d.FileBrowser()->Loaded(); }));
                ClickOn(d.FileBrowser()->Button1().window());
            };
        if (name == "snap spacing box") return [this] { Key(8); };
        if (name == "structure library") return [this] { Key(StructureGeneratorDialog::kCommandButton); };
        if (name == "profile page") return [this] { Key(10); };
        if (name == "group-profile page") return [this] { Key(11); };
        if (name == "general data") return [this] { Key(12); };
        if (name == "member page") return [this] { Key(13); };
        if (name == "data clean-up") return [this] { Key(DataCleanupDialog::kCommandButton); };
        if (name == "joint page") return [this] { Key(15); };
        if (name == "record deletion dialog")
            return [this] {
                ASSERT_NO_FATAL_FAILURE(MemberPageOnMember3());
                ClickOn(program->Dialogs().Page().CommandKey(1).window());
            };
        if (name == "member loads editor")
            return [this] {
                ASSERT_NO_FATAL_FAILURE(MemberPageOnMember3());
                ClickOn(program->Dialogs().Page().CommandKey(5).window());
            };
        if (name == "exit confirmation")
            return [this] {
                controls::OutTopBar& bar = W().TopBar();
                const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
                const platform::Rect at = bar.window().screenRect();
                ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
            };
        if (name == "analysis window") return [this] { ClickOn(W().ModeButton(1).window()); };
        if (name == "print dialog") return [this] { Key(26); };
        if (name == "member results window") return [this] { Key(23); };
        ADD_FAILURE() << "no window " << name;
        return [] {};
    }
};

// Every window and dialog, opened as a user opens it, stands with its frame inside the screen's work area, the
// main window's too: the group-profile page (673 x 560, placed at y 130) ran off the bottom of the screen. And a
// window made smaller to fit shows its controls whole: the analysis window (808 pixels wide) was narrowed to the
// screen's 800 with its title bar, close box and list laid out for 808, the close box cut off at the right edge.
TEST_F(Kiv3DWindowsFitTest, EveryWindowFitsTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("FIT"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "FIT.KV3"));
    ASSERT_TRUE(sim::waitUntil([&] { return ShownWindows().size() == 1; })) << "the main window is not shown";
    ASSERT_TRUE(HoldsTheKeyboard(W().Form()));
    ExpectEveryWindowFits("the main window");
    // In data input, then on the results of a run.
    const Opening openings[] = {
        {"file browser", 1},       {"new-folder box", 2},     {"snap spacing box", 1}, {"structure library", 1},
        {"profile page", 1},       {"group-profile page", 1}, {"general data", 1},     {"member page", 1},
        {"data clean-up", 1},      {"joint page", 1},         {"record deletion dialog", 2},
        {"member loads editor", 2}, {"exit confirmation", 1}, {"analysis window", 1},  {"print dialog", 1},
        {"member results window", 1},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        const std::string name = o.name;
        const auto ready = [&] { return name != "analysis window" || !W().Analysis().RunInProgress(); };
        bool checked = false;
        EXPECT_TRUE(WhileNewWindowsOpen(Opener(name), o.windows, [&] {
            checked = true;
            ExpectEveryWindowFits(name);
            std::string file = "kiv3d_800x600_";
            for (const char ch : name) file += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
            for (QWidget* top : ShownWindows())
                if (top != W().Form().impl().widget) {
                    ExpectControlsInside(top, name);
                    if (platform::Window* w = platform::windowOfWidget(top)) gallery::save(sim::screenPixelsOnceDrawn(*w), file);
                }
            // The structure library shows the rows of the kind chosen: each kind's rows stand whole inside it.
            if (name == "structure library")
                if (StructureGeneratorDialog* d = program->Dialogs().StructureGenerator())
                    for (const int type : {1, 2, 3, 0}) {
                        ClickOn(d->TypeButton(type).window());
                        const std::string kind = name + " on type " + std::to_string(type);
                        if (!sim::waitUntil([&] { return d->SelectedType() == type; })) {
                            ADD_FAILURE() << kind << " was not chosen";
                            continue;
                        }
                        sim::flush();
                        ExpectControlsInside(d->Form().impl().widget, kind);
                        gallery::save(sim::screenPixelsOnceDrawn(d->Form()), file + "_type_" + std::to_string(type));
                    }
        }, ready)) << "the " << name << " did not open";
        EXPECT_TRUE(checked);
        ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled() && ShownWindows().size() == 1; }))
            << "the " << name << " left a window open";
        sim::wait(600);  // not the second click of a double click
    }
    EXPECT_EQ(S().ResultsMode, 1) << "the analysis did not run";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv, 800, 600); }
