// Kiv3D's main window takes input again after every window that keeps it disabled has closed, whichever way it
// closed: its close box, Escape, Alt+F4 (the window manager's close) or a double click on the close box, each
// with and without the main window minimised and restored while the window was open. Afterwards a click of the
// X server's pointer on the save key opens the file browser. The program runs on an X server of its own with
// openbox managing it; without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/timer.h"
#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;

constexpr xcb_keysym_t kEscape = 0xff1b, kAlt = 0xffe9, kF4 = 0xffc1;

enum class ClosePath { CloseBox, Escape, AltF4, DoubleClickOnCloseBox };

std::string PathName(ClosePath path)
{
    switch (path) {
    case ClosePath::CloseBox: return "close box";
    case ClosePath::Escape: return "Escape";
    case ClosePath::AltF4: return "Alt+F4";
    case ClosePath::DoubleClickOnCloseBox: return "double click on the close box";
    }
    return "?";
}

class Kiv3DMainWindowAnswersTest : public Kiv3DXDesktopTest {
protected:
    Kiv3DMainWindowAnswersTest() : Kiv3DXDesktopTest("kiv3d_main_window_answers") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
        if (auto* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Form().unload();
    }

    QWidget* MainWidget() { return W().Form().impl().widget; }

    // The keycode of the X server's keyboard that gives `keysym`.
    std::uint8_t KeyCodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(x_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
        if (!map) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        std::uint8_t code = 0;
        for (int k = 0; k < count && code == 0; ++k)
            if (syms[k * map->keysyms_per_keycode] == keysym) code = static_cast<std::uint8_t>(setup->min_keycode + k);
        std::free(map);
        return code;
    }
    // `key` pressed while `modifier` is held, on the X server's keyboard.
    void PressChordOnScreen(xcb_keysym_t modifier, xcb_keysym_t key)
    {
        const std::uint8_t m = KeyCodeOf(modifier), k = KeyCodeOf(key);
        ASSERT_TRUE(m != 0 && k != 0);
        xcb_test_fake_input(x_, XCB_KEY_PRESS, m, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_KEY_RELEASE, m, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x_);
        sim::flush();
    }
    // Two left clicks of the X server's pointer at one point, quick enough for a double click.
    void DoubleClickOnScreen(platform::Point at)
    {
        xcb_test_fake_input(x_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, test_support::RootOf(x_),
                            static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y), 0);
        for (int k = 0; k < 2; ++k) {
            xcb_test_fake_input(x_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(x_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        xcb_flush(x_);
        sim::flush();
    }
    // One window that keeps the main window disabled while it is open.
    struct Opened {
        std::function<void()> open;                  // through the X server's pointer
        std::function<platform::Form*()> form;       // null until it exists
        std::function<platform::Window*()> closeBox; // its title bar's close box
    };
    Opened Window(const std::string& name)
    {
        MainWindowDialogSet& d = program->Dialogs();
        const auto key = [this](int command) { return [this, command] { ClickOn(W().Command(command).window()); }; };
        const auto pageForm = [&d]() -> platform::Form* { return d.Page().Loaded() ? &d.Page().Form() : nullptr; };
        if (name == "file browser")
            return {key(1), [&d]() -> platform::Form* { return d.FileBrowser() ? &d.FileBrowser()->Form() : nullptr; },
                    [&d] { return &d.FileBrowser()->TitleBar().CloseButton(); }};
        if (name == "snap spacing box")
            return {key(8), [&d]() -> platform::Form* { return d.SnapSpacingBox() ? &d.SnapSpacingBox()->Form() : nullptr; },
                    [&d] { return &d.SnapSpacingBox()->TitleBar().CloseButton(); }};
        if (name == "structure library")
            return {key(StructureGeneratorDialog::kCommandButton),
                    [&d]() -> platform::Form* { return d.StructureGenerator() ? &d.StructureGenerator()->Form() : nullptr; },
                    [&d] { return &d.StructureGenerator()->TitleBar().CloseButton(); }};
        if (name == "data clean-up")
            return {key(DataCleanupDialog::kCommandButton),
                    [&d]() -> platform::Form* { return d.DataCleanup() ? &d.DataCleanup()->Form() : nullptr; },
                    [&d] { return &d.DataCleanup()->TitleBar().CloseButton(); }};
        if (name == "general data")
            return {key(12), [&d]() -> platform::Form* { return d.GeneralData() ? &d.GeneralData()->Form() : nullptr; },
                    [&d] { return &d.GeneralData()->TitleBar().CloseButton(); }};
        if (name == "member page") return {key(13), pageForm, nullptr};
        if (name == "joint page") return {key(15), pageForm, nullptr};
        if (name == "exit confirmation")
            return {[this] {
                        controls::OutTopBar& bar = W().TopBar();
                        const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
                        const platform::Rect at = bar.window().screenRect();
                        ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
                    },
                    [&d]() -> platform::Form* { return d.ExitConfirmation() ? &d.ExitConfirmation()->Form() : nullptr; },
                    [&d] { return &d.ExitConfirmation()->TitleBar().CloseButton(); }};
        if (name == "print dialog")
            return {key(26),
                    [this]() -> platform::Form* { return program->Print().Dialog() ? &program->Print().Dialog()->Form() : nullptr; },
                    [this] { return &program->Print().Dialog()->TitleBar().CloseButton(); }};
        if (name == "analysis window")
            return {[this] { ClickOn(W().ModeButton(1).window()); },
                    [this]() -> platform::Form* {
                        return W().Analysis().Loaded() && !W().Analysis().RunInProgress() ? &W().Analysis().Form() : nullptr;
                    },
                    [this] { return &W().Analysis().TitleBar().CloseButton(); }};
        ADD_FAILURE() << "no window " << name;
        return {};
    }

    // Opens the window, minimises and restores the main window when asked, and closes the window the given
    // way. The steps run from a timer, each as soon as the window shows, so that a window that waits in an event
    // loop of its own until it closes runs them inside that loop, as long as it keeps waiting.
    void OpenAndClose(const Opened& window, ClosePath path, bool minimiseFirst)
    {
        bool busy = false, restored = !minimiseFirst, ran = false, closed = false;
        platform::Timer steps(20);
        steps.onTick = [&] {
            platform::Form* shown = window.form();
            if (busy || ran || !shown || !shown->isShown()) return;
            platform::Form& form = *shown;
            busy = true;
            if (!restored) {
                // The minimise and restore, and back to the loop the window waits in.
                // The main window minimised and restored again through the window manager, as a user does it
                // from the task bar (its own minimise key takes no click while it is disabled).
                MinimiseAndRestore(W().Form(), form, W().Form());
                EXPECT_TRUE(sim::waitUntil([&] { return form.isShown() && !form.impl().widget->isMinimized(); }))
                    << "the window did not come back with the main window";
                restored = true;
                busy = false;
                return;
            }
            ran = true;
            // The window manager has placed the window and given it the keyboard.
            EXPECT_TRUE(HoldsTheKeyboard(form)) << "the keyboard is with window " << FocusedWindow()
                                                << (FocusedWindow() == XWindowOf(W().Form()) ? " (the main window)" : "");
            sim::wait(600);  // not the second click of a double click with the click that opened it
            CloseBy(form, window, path);
            closed = sim::waitUntil([&] { return !form.isShown(); });
            sim::wait(300);  // the second click of a double click, and what the window manager does after
        };
        steps.start();
        window.open();
        const bool done = sim::waitUntil([&] { return ran; }, 20000);
        steps.stop();
        if (platform::Form* left = window.form(); left && left->isShown()) left->unload();
        ASSERT_TRUE(done) << "the window did not open";
        ASSERT_TRUE(closed) << "the window did not close";
        sim::flush();
    }
    void CloseBy(platform::Form& form, const Opened& window, ClosePath path)
    {
        switch (path) {
        case ClosePath::CloseBox:
        case ClosePath::DoubleClickOnCloseBox:
            if (window.closeBox) {
                const platform::Point at = ScreenCentre(*window.closeBox());
                if (path == ClosePath::CloseBox)
                    ClickOnScreen(at);
                else
                    DoubleClickOnScreen(at);
            } else {
                // A window with the window manager's frame: its close box asks the window to close.
                AskWindowManager(XWindowOf(form), "_NET_CLOSE_WINDOW", 0, 2);
                if (path == ClosePath::DoubleClickOnCloseBox) {
                    ASSERT_TRUE(sim::waitUntil([&] { return !form.isShown(); }));
                    const platform::Rect r = form.screenRect();
                    DoubleClickOnScreen({r.right - 10, r.top + 5});
                }
            }
            break;
        case ClosePath::Escape:
        case ClosePath::AltF4:
            if (path == ClosePath::Escape)
                PressKeyOnScreen(kEscape);
            else
                PressChordOnScreen(kAlt, kF4);
            break;
        }
    }

    // A click of the X server's pointer on the save key opens the file browser, which is closed again.
    ::testing::AssertionResult SaveKeyOpensTheFileBrowser()
    {
        if (!sim::waitUntil([&] { return W().Form().enabled(); }))
            return ::testing::AssertionFailure() << "the main window stays disabled";
        sim::wait(600);  // not the second click of a double click
        ClickOn(W().Command(2).window());
        FileBrowserDialog* browser = nullptr;
        if (!sim::waitUntil([&] { return (browser = program->Dialogs().FileBrowser()) && browser->Loaded(); }, 5000))
            return ::testing::AssertionFailure() << "a click on the save key opened no file browser";
        const bool toSave = S().FileBrowserMode == 1;
        browser->Form().unload();
        sim::waitUntil([&] { return W().Form().enabled(); });
        if (!toSave) return ::testing::AssertionFailure() << "the browser opened to read";
        return ::testing::AssertionSuccess();
    }

    // Opens the window and runs `steps` on it once it is shown and holds the keyboard (inside the event loop
    // the window waits in, when it has one); false when it did not open.
    bool WhileOpen(const Opened& window, const std::function<void(platform::Form&)>& steps)
    {
        bool ran = false;
        platform::Timer poll(20);
        poll.onTick = [&] {
            platform::Form* shown = window.form();
            if (ran || !shown || !shown->isShown()) return;
            ran = true;
            EXPECT_TRUE(HoldsTheKeyboard(*shown)) << "the window did not take the keyboard";
            sim::wait(600);  // not the second click of a double click with the click that opened it
            steps(*shown);
        };
        poll.start();
        window.open();
        const bool opened = sim::waitUntil([&] { return ran; }, 20000);
        poll.stop();
        if (platform::Form* left = window.form(); left && left->isShown()) {
            ADD_FAILURE() << "the window is still open";
            left->unload();
        }
        sim::flush();
        return opened;
    }
    // A point of the main window that no dialog covers: the lower right of the 3D view.
    platform::Point MainWindowPoint()
    {
        const platform::Rect main = W().Form().screenRect();
        return {main.right - 60, main.bottom - 60};
    }
};

class Kiv3DCloseEveryWayTest : public Kiv3DMainWindowAnswersTest, public ::testing::WithParamInterface<const char*> {};

// Each window that disables the main window, and the analysis window, closed each way, with and without a
// minimise and restore of the main window before: the main window answers the save key afterwards. The
// structure library and the data clean-up wait in an event loop of their own; a minimise of the main window
// (the window manager hides them with it) ended that wait while they were still open, and once they were
// closed the main window stayed blocked for good.
TEST_P(Kiv3DCloseEveryWayTest, TheMainWindowAnswersAfterwards)
{
    const std::string name = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("ANSWERS"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "ANSWERS.KV3"));
    if (name == "print dialog") {
        ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    }
    const Opened window = Window(name);
    for (const bool minimiseFirst : {false, true})
        for (const ClosePath path : {ClosePath::CloseBox, ClosePath::Escape, ClosePath::AltF4, ClosePath::DoubleClickOnCloseBox}) {
            SCOPED_TRACE(name + ", " + PathName(path) + (minimiseFirst ? ", after a minimise and restore" : ""));
            ASSERT_NO_FATAL_FAILURE(OpenAndClose(window, path, minimiseFirst));
            EXPECT_TRUE(endCodes.empty()) << "the program ended";
            ASSERT_TRUE(SaveKeyOpensTheFileBrowser());
        }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DCloseEveryWayTest,
                         ::testing::Values("file browser", "snap spacing box", "structure library", "data clean-up",
                                           "general data", "member page", "joint page", "exit confirmation",
                                           "print dialog", "analysis window"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });


class Kiv3DKeyboardStaysTest : public Kiv3DMainWindowAnswersTest, public ::testing::WithParamInterface<const char*> {};

// With the joint page, the member page or the file browser open, a click on the disabled main window gave the
// main window the keyboard, and the keys typed next were lost until the page was clicked. The keyboard goes
// back to the open window, as it does to a modal one.
TEST_P(Kiv3DKeyboardStaysTest, AClickOnTheDisabledMainWindowLeavesTheKeyboardWithTheOpenWindow)
{
    const std::string name = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    if (name == "analysis window") {
        // The analysis needs a model with members.
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("KEYBOARD"));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "KEYBOARD.KV3"));
    }
    ASSERT_TRUE(WhileOpen(Window(name), [&](platform::Form& form) {
        ClickOnScreen(MainWindowPoint());
        EXPECT_TRUE(ClickFocusSettledOn(form));
        EXPECT_TRUE(TakesTheKeyboard(form, 0xff57, W().Form())) << "after a click on the main window";  // End
        sim::wait(600);
        ClickOnScreen(MainWindowPoint());
        EXPECT_TRUE(ClickFocusSettledOn(form));
        EXPECT_TRUE(TakesTheKeyboard(form, 0xffe1, W().Form())) << "after a second click on the main window";  // Shift
        form.unload();
    }));
    EXPECT_TRUE(SaveKeyOpensTheFileBrowser());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DKeyboardStaysTest,
                         ::testing::Values("file browser", "member page", "joint page", "snap spacing box", "general data",
                                           "exit confirmation", "structure library", "data clean-up", "analysis window"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Two windows stacked over the disabled main window: the file browser with its new-folder box over it, the
// member page with the member loads editor (which waits in an event loop of its own) over it. A click on the
// main window gives the keyboard to the window on top, where the user types, not to the one it keeps blocked,
// also after the main window was minimised and restored with both open.
TEST_F(Kiv3DMainWindowAnswersTest, AClickOnTheMainWindowGivesTheKeyboardToTheTopOfTwoStackedWindows)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("STACKED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "STACKED.KV3"));
    MainWindowDialogSet& d = program->Dialogs();
    struct Stack {
        const char* under;
        std::function<void()> openTop;              // from the window under it
        std::function<platform::Form*()> top;       // null until it is shown
    };
    const std::vector<Stack> stacks = {
        {"file browser", [this, &d] { ClickOn(d.FileBrowser()->Button1().window()); },
         [&d]() -> platform::Form* {
             InputBoxDialog* box = d.FileBrowser() ? d.FileBrowser()->FolderBox() : nullptr;
             return box && box->Loaded() && box->Form().isShown() ? &box->Form() : nullptr;
         }},
        {"member page", [this, &d] { ClickOn(d.Page().CommandKey(5).window()); },
         [&d]() -> platform::Form* {
             MemberLoadsEditor* editor = d.MemberLoads();
             return editor && editor->Loaded() && editor->Form().isShown() ? &editor->Form() : nullptr;
         }},
    };
    for (const bool minimiseFirst : {false, true})
    for (const Stack& stack : stacks) {
        SCOPED_TRACE(std::string(stack.under) + " with a window over it" + (minimiseFirst ? ", after a minimise and restore" : ""));
        ASSERT_TRUE(WhileOpen(Window(stack.under), [&](platform::Form& under) {
            bool ran = false;
            platform::Timer steps(20);
            steps.onTick = [&] {
                platform::Form* top = stack.top();
                if (ran || !top) return;
                ran = true;
                EXPECT_TRUE(HoldsTheKeyboard(*top)) << "the window on top did not take the keyboard";
                if (minimiseFirst) MinimiseAndRestore(W().Form(), *top, W().Form());
                sim::wait(600);
                ClickOnScreen(MainWindowPoint());
                EXPECT_TRUE(ClickFocusSettledOn(*top));
                EXPECT_TRUE(TakesTheKeyboard(*top, 0xffe1, W().Form()))  // Shift
                    << "after a click on the main window (window under it: " << XWindowOf(under) << ")";
                top->unload();
            };
            steps.start();
            stack.openTop();
            EXPECT_TRUE(sim::waitUntil([&] { return ran; }, 10000)) << "the window on top did not open";
            steps.stop();
            if (platform::Form* left = stack.top()) left->unload();
            sim::waitUntil([&] { return under.enabled(); });
            under.unload();
        }));
        EXPECT_TRUE(SaveKeyOpensTheFileBrowser());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Return confirms and Escape cancels, as on the desktop's dialogs, typed on the X server's keyboard: the exit
// confirmation (Escape returns to the program, Return ends it), the file browser (Return reads the file
// chosen), the structure library (Return generates the structure typed), the snap spacing box (Return takes
// the spacing typed).
TEST_F(Kiv3DMainWindowAnswersTest, ReturnConfirmsAndEscapeCancels)
{
    constexpr xcb_keysym_t kReturn = 0xff0d;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("KEYS"));
    ASSERT_EQ(S().MemberCount, 0);

    // The file browser: the file chosen, Return reads it.
    ASSERT_TRUE(WhileOpen(Window("file browser"), [&](platform::Form&) {
        FileBrowserDialog& b = *program->Dialogs().FileBrowser();
        for (int k = 0; k < b.File1().listCount(); ++k)
            if (b.File1().list(k) == "KEYS.KV3") b.File1().setListIndex(k);
        PressKeyOnScreen(kReturn);
        EXPECT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << "Return did not close the browser";
    }));
    EXPECT_EQ(S().MemberCount, 3) << "Return did not read the file";
    EXPECT_TRUE(SaveKeyOpensTheFileBrowser());

    // The snap spacing box: the spacing typed, Return takes it; Escape leaves the spacing as it was.
    ASSERT_TRUE(WhileOpen(Window("snap spacing box"), [&](platform::Form&) {
        InputBoxDialog& box = *program->Dialogs().SnapSpacingBox();
        PressKeyOnScreen(0xff57);  // End
        for (std::size_t k = box.Text1().text().size(); k > 0; --k) PressKeyOnScreen(0xff08);
        TypeOnScreen("0.25");
        EXPECT_TRUE(sim::waitUntil([&] { return box.Text1().text() == "0.25"; })) << box.Text1().text();
        PressKeyOnScreen(kReturn);
        EXPECT_TRUE(sim::waitUntil([&] { return !box.Loaded(); })) << "Return did not close the box";
    }));
    EXPECT_FLOAT_EQ(S().SnapStep, 0.25f);
    ASSERT_TRUE(WhileOpen(Window("snap spacing box"), [&](platform::Form&) {
        InputBoxDialog& box = *program->Dialogs().SnapSpacingBox();
        TypeOnScreen("9");
        PressKeyOnScreen(kEscape);
        EXPECT_TRUE(sim::waitUntil([&] { return !box.Loaded(); })) << "Escape did not close the box";
    }));
    EXPECT_FLOAT_EQ(S().SnapStep, 0.25f);

    // The structure library: Return generates the structure of the type shown with its defaults.
    ASSERT_TRUE(WhileOpen(Window("structure library"), [&](platform::Form& form) {
        PressKeyOnScreen(kReturn);
        EXPECT_TRUE(sim::waitUntil([&] { return !form.isShown(); })) << "Return did not close the structure library";
    }));
    EXPECT_GT(S().MemberCount, 3) << "Return generated no structure";
    EXPECT_TRUE(SaveKeyOpensTheFileBrowser());

    // The exit confirmation: Escape returns to the program, Return ends it.
    ASSERT_TRUE(WhileOpen(Window("exit confirmation"), [&](platform::Form& form) {
        PressKeyOnScreen(kEscape);
        EXPECT_TRUE(sim::waitUntil([&] { return !form.isShown(); })) << "Escape did not close the exit confirmation";
    }));
    EXPECT_TRUE(endCodes.empty()) << "Escape ended the program";
    EXPECT_TRUE(SaveKeyOpensTheFileBrowser());
    ASSERT_TRUE(WhileOpen(Window("exit confirmation"), [&](platform::Form& form) {
        PressKeyOnScreen(kReturn);
        EXPECT_TRUE(sim::waitUntil([&] { return !form.isShown(); })) << "Return did not close the exit confirmation";
    }));
    EXPECT_FALSE(endCodes.empty()) << "Return did not end the program";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
