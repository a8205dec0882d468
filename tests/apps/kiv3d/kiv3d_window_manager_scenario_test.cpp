// Kiv3D under a window manager: the program runs on an X server of its own with openbox managing its windows,
// and real clicks and keys (the X server's test extension) go through the window manager as a user's would.
// The stacking of the windows is read from the window manager's list (_NET_CLIENT_LIST_STACKING, bottom to
// top), the keyboard focus, names and allowed actions from the X server, and what a window shows from the
// screen's pixels. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/window_picture.h"
#include "platform/qt/window_qt.h"
#include "spaceframe/ui/main_command_table.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/private_desktop.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using Clock = std::chrono::steady_clock;

using test_support::Desktop;
using test_support::PrivateDesktop;

class Kiv3DWindowManagerTest : public Kiv3DProgramTest {
protected:
    Kiv3DWindowManagerTest() : Kiv3DProgramTest("kiv3d_window_manager") {}

    void SetUp() override
    {
        if (!Desktop().Running()) GTEST_SKIP() << Desktop().Problem();
        Kiv3DProgramTest::SetUp();
        x_ = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x_));
    }
    void TearDown() override
    {
        if (x_) xcb_disconnect(x_);
        Kiv3DProgramTest::TearDown();
    }

    static xcb_window_t XWindowOf(platform::Window& w) { return static_cast<xcb_window_t>(w.impl().widget->winId()); }

    // Place of `w` in the window manager's stacking list (0 at the bottom), or -1 when it is not listed.
    int StackPlace(platform::Window& w)
    {
        const std::vector<xcb_window_t> stack = PrivateDesktop::RootWindows(x_, "_NET_CLIENT_LIST_STACKING");
        const auto at = std::find(stack.begin(), stack.end(), XWindowOf(w));
        return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
    }
    // The analysis window stands above the main window in the window manager's stacking.
    bool AnalysisAboveMain() { return StackPlace(W().Analysis().Form()) > StackPlace(W().Form()); }
    bool MainAboveAnalysis()
    {
        const int main = StackPlace(W().Form()), analysis = StackPlace(W().Analysis().Form());
        return main >= 0 && analysis >= 0 && main > analysis;
    }

    // A left click of the X server's pointer at a screen point, as a user's hand makes it: the window manager
    // sees it (and raises what it raises on a click).
    void ClickOnScreen(platform::Point at)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        xcb_test_fake_input(x_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(at.x),
                            static_cast<std::int16_t>(at.y), 0);
        xcb_test_fake_input(x_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // A round trip: the X server has taken the input when its reply comes.
        std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
    }

    // A point of the main window that the analysis window does not cover: the lower right of the 3D view.
    platform::Point MainWindowPoint()
    {
        const platform::Rect main = W().Form().screenRect(), analysis = W().Analysis().Form().screenRect();
        const platform::Point p{main.right - 60, main.bottom - 60};
        EXPECT_FALSE(p.x >= analysis.left && p.x < analysis.right && p.y >= analysis.top && p.y < analysis.bottom);
        return p;
    }

    // A click on the main window leaves the analysis window above it. The window manager answers a click in
    // its own time: the stacking is watched for a while, and must never show the main window on top.
    void ExpectClickKeepsAnalysisOnTop(const std::string& when)
    {
        ASSERT_TRUE(sim::waitUntil([&] { return StackPlace(W().Analysis().Form()) >= 0 && StackPlace(W().Form()) >= 0; }))
            << when << ": the window manager does not list both windows";
        ASSERT_TRUE(AnalysisAboveMain()) << when << ": the analysis window lies below the main window";
        ClickOnScreen(MainWindowPoint());
        EXPECT_FALSE(sim::waitUntil([&] { return MainAboveAnalysis(); }, 400))
            << when << ": the click raised the main window over the analysis window";
        EXPECT_FALSE(W().Form().enabled()) << when;
    }

    // A key pressed and released on the X server's keyboard (`keysym` as X names keys): it goes to the window
    // that holds the keyboard focus, as a user's typing does.
    void PressKeyOnScreen(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(x_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
        ASSERT_NE(map, nullptr);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        std::uint8_t code = 0;
        for (int k = 0; k < count && code == 0; ++k)
            if (syms[k * perCode] == keysym) code = static_cast<std::uint8_t>(setup->min_keycode + k);
        std::free(map);
        ASSERT_NE(code, 0) << "no key gives keysym " << keysym;
        xcb_test_fake_input(x_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
        sim::flush();
    }
    // Digits, '.', letters in lower case and Return ('\n') typed on the X server's keyboard.
    void TypeOnScreen(const std::string& text)
    {
        for (const char c : text) {
            const xcb_keysym_t sym = c == '\n' ? 0xff0d : static_cast<xcb_keysym_t>(static_cast<unsigned char>(c));
            ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(sym));
        }
    }
    // The top-level window that holds the X server's keyboard focus.
    xcb_window_t FocusedWindow()
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }
    xcb_atom_t Atom(const std::string& name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    // The bytes of a property of a window (of any type), empty when it has none.
    std::string Property(xcb_window_t window, const std::string& name)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(x_, xcb_get_property(x_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        std::string bytes;
        if (reply) {
            const int length = xcb_get_property_value_length(reply);
            bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)), static_cast<std::size_t>(length));
            std::free(reply);
        }
        return bytes;
    }
    // The actions the window manager offers on a window (_NET_WM_ALLOWED_ACTIONS, by name).
    std::vector<std::string> AllowedActions(xcb_window_t window)
    {
        const std::string bytes = Property(window, "_NET_WM_ALLOWED_ACTIONS");
        std::vector<std::string> names;
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            xcb_atom_t atom;
            std::memcpy(&atom, bytes.data() + at, 4);
            xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(x_, xcb_get_atom_name(x_, atom), nullptr);
            if (!reply) continue;
            names.emplace_back(xcb_get_atom_name_name(reply), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
            std::free(reply);
        }
        return names;
    }

    // The centre of a window on the screen.
    static platform::Point ScreenCentre(const platform::Window& w)
    {
        const platform::Rect r = w.screenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The main window resized as a user would on the desktop: the window manager takes the request.
    void ResizeMain(int width, int height)
    {
        W().Form().setGeometry(0, 0, width, height);
        ASSERT_TRUE(sim::waitUntil([&] { return W().Form().width() == width && W().Form().height() == height; }))
            << "the window stayed " << W().Form().width() << " x " << W().Form().height();
        sim::flush();
    }

    xcb_connection_t* x_ = nullptr;
};

// The run, and the report it leaves, keep the main window disabled until the analysis window is closed; a click
// on the main window meanwhile must not bury the analysis window under it, or the program looks frozen. The
// analysis window is the main window's own tool window: no task-bar entry, always above its owner.
TEST_F(Kiv3DWindowManagerTest, ClicksOnTheMainWindowDuringAndAfterARunLeaveTheAnalysisWindowOnTop)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("STACKED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "STACKED.KV3"));

    bool tried = false, trying = false;
    QTimer duringRun;
    duringRun.setInterval(0);
    QObject::connect(&duringRun, &QTimer::timeout, [&] {
        if (tried || trying || !W().Analysis().RunInProgress()) return;
        trying = true;
        ExpectClickKeepsAnalysisOnTop("during the run");
        tried = true;
        trying = false;
    });
    duringRun.start();
    platform::Window& analyse = W().ModeButton(1).window();
    sim::click(analyse, {analyse.width() / 2, analyse.height() / 2});
    duringRun.stop();
    ASSERT_TRUE(tried) << "the run let no event through";
    ASSERT_EQ(S().ResultsMode, 1) << "the run did not succeed";
    ASSERT_TRUE(W().Analysis().Loaded());

    ExpectClickKeepsAnalysisOnTop("after the run");
    // The analysis window still takes its close, and the main window takes input again.
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
    EXPECT_TRUE(W().Form().enabled());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- every control in reach at any window size

struct WindowSize {
    int width, height;
};
const auto SmallerWindows = ::testing::Values(WindowSize{1024, 768}, WindowSize{900, 700}, WindowSize{800, 600});
std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class Kiv3DWindowSizeTest : public Kiv3DWindowManagerTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
    }

    // How many pixels of `w` the X server shows otherwise than the window drew them (its outer two rows and
    // columns left out: a rounded corner shows its parent there): none while it is uncovered and inside the
    // main window; a window off the main window or under another shows what lies there.
    int PixelsShownOtherwise(const platform::Window& w)
    {
        const platform::Surface own = platform::windowPicture(w), shown = sim::screenPixels(w);
        if (shown.width() != own.width() || shown.height() != own.height()) return own.width() * own.height();
        int differ = 0;
        for (int y = 2; y < own.height() - 2; ++y)
            for (int x = 2; x < own.width() - 2; ++x)
                if (own.pixel(x, y) != shown.pixel(x, y)) ++differ;
        return differ;
    }
    ::testing::AssertionResult ShownAsDrawn(const platform::Window& w, const std::string& what)
    {
        int differ = 0;
        if (sim::waitUntil([&] { return (differ = PixelsShownOtherwise(w)) == 0; }, 2000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << ": " << differ << " of " << w.width() * w.height()
                                             << " pixels on the screen are not the control's";
    }

    // Chooses load case `entry` in the load-case list with the X server's pointer and keyboard: a click
    // opens the list, Home and Down keys go to the entry, Return takes it.
    void ChooseLoadCase(int entry)
    {
        platform::ComboBox& list = W().Combo2();
        ClickOnScreen(ScreenCentre(list));
        ASSERT_TRUE(sim::waitUntil([] { return QApplication::activePopupWidget() != nullptr; })) << "the list did not open";
        ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff50));  // Home
        for (int k = 0; k < entry; ++k) ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff54));  // Down
        ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff0d));  // Return
        ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentLoadCase == entry; }))
            << "load case " << S().CurrentLoadCase << " after choosing " << entry;
    }
    // Types `text` over the scale box's text with the X server's pointer and keyboard, and Return.
    void TypeScale(const std::string& text)
    {
        platform::TextBox& box = W().TxtScale();
        ClickOnScreen(ScreenCentre(box));
        ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); })) << "the click left the scale box without the focus";
        ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff57));  // End
        for (std::size_t k = box.text().size(); k > 0; --k) ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff08));
        ASSERT_NO_FATAL_FAILURE(TypeOnScreen(text + "\n"));
    }
    float ScaleInForce() { return S().ResultsMode != 0 ? S().DisplacementScale[1] : S().LoadScale; }
    // The inputs frame stands whole inside the main window and the screen shows it as drawn; its list takes a
    // load case, its box a scale (in force: the load scale in data input, the displacement scale in results),
    // and its P switch closes and opens the plan view again, all through the X server's pointer and keyboard.
    void ExpectInputsInReach(const std::string& mode)
    {
        SCOPED_TRACE(mode);
        const platform::Window& frame = W().ToolFrame(4).window();
        const platform::Rect inside = frame.screenRect(), main = W().Form().screenRect();
        EXPECT_TRUE(inside.left >= main.left && inside.right <= main.right && inside.bottom <= main.bottom)
            << "the inputs frame stands at " << inside.left << ".." << inside.right << " of a window ending at " << main.right;
        EXPECT_TRUE(ShownAsDrawn(W().Combo2(), "the load-case list"));
        EXPECT_TRUE(ShownAsDrawn(W().TxtScale(), "the scale box"));
        ASSERT_NO_FATAL_FAILURE(ChooseLoadCase(2));
        ASSERT_NO_FATAL_FAILURE(ChooseLoadCase(1));
        ASSERT_NO_FATAL_FAILURE(TypeScale("2.5"));
        EXPECT_TRUE(sim::waitUntil([&] { return ScaleInForce() == 2.5f; })) << "the scale in force is " << ScaleInForce();
        ClickOnScreen(ScreenCentre(W().ViewSwitch(0).window()));
        EXPECT_TRUE(sim::waitUntil([&] { return S().ViewFlags[0] == 0; })) << "the P switch left the plan open";
        sim::wait(600);  // not the second click of a double click
        ClickOnScreen(ScreenCentre(W().ViewSwitch(0).window()));
        EXPECT_TRUE(sim::waitUntil([&] { return S().ViewFlags[0] == 1; })) << "the P switch did not open the plan";
    }
    // The library keys along the left edge: the screen shows each as drawn, none lies under the logo strip,
    // and a click of the X server's pointer on the profile library, group profile and structure library opens
    // each.
    void ExpectLibraryKeysInReach()
    {
        const platform::Window& logo = W().Logo().window();
        for (const int key : FrameButtonOrder(CommandFrame::Library)) {
            SCOPED_TRACE(key);
            const platform::Rect k = W().Command(key).window().screenRect(), l = logo.screenRect();
            EXPECT_FALSE(logo.isShown() && k.left < l.right && l.left < k.right && k.top < l.bottom && l.top < k.bottom)
                << "the logo strip covers the key";
            EXPECT_TRUE(ShownAsDrawn(W().Command(key).window(), "the key"));
        }
        DataEntryPage& page = program->Dialogs().Page();
        for (const int key : {10, 11}) {
            SCOPED_TRACE(key);
            ClickOnScreen(ScreenCentre(W().Command(key).window()));
            ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); })) << "the click opened no page";
            EXPECT_EQ(S().DataPageKind, key);
            page.Close();
            ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
        }
        bool opened = false;
        test_support::WhenShown library(
            [this]() -> platform::Form* {
                auto* d = program->Dialogs().StructureGenerator();
                return d ? &d->Form() : nullptr;
            },
            [&] {
                opened = true;
                program->Dialogs().StructureGenerator()->Unload();
            });
        ClickOnScreen(ScreenCentre(W().Command(StructureGeneratorDialog::kCommandButton).window()));
        EXPECT_TRUE(sim::waitUntil([&] { return library.Ran(); })) << "the click opened no structure library";
        EXPECT_TRUE(opened);
        sim::flush();
    }
};

// The main window, made smaller on the desktop (at full screen 1280 x 1024 every control is in reach), keeps
// the inputs frame 4900 twips from its own right edge, in data input and in results, and the logo strip
// stands below the library keys. At these sizes the frame stood 4900 twips from the screen's right edge:
// only "LOADING TYPE" showed at 1024 pixels and nothing at 900 and 800; at 800 x 600 the logo strip covered
// the profile library, group profile and structure library keys and took their clicks.
TEST_P(Kiv3DWindowSizeTest, EveryControlIsInReach)
{
    const WindowSize size = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("REACH"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "REACH.KV3"));
    ASSERT_NO_FATAL_FAILURE(ResizeMain(size.width, size.height));
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    gallery::save(sim::screenPixels(W().Form()), "kiv3d_main_window_on_screen_" + name);

    ASSERT_NO_FATAL_FAILURE(ExpectInputsInReach("data input"));
    ASSERT_NO_FATAL_FAILURE(ExpectLibraryKeysInReach());

    // Results: the analysis runs, its window closes, and the frame takes the results' case and scale.
    platform::Window& analyse = W().ModeButton(1).window();
    ClickOnScreen(ScreenCentre(analyse));
    ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && W().Analysis().Loaded(); }, 20000));
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded() && W().Form().enabled(); }));
    ASSERT_NO_FATAL_FAILURE(ExpectInputsInReach("results"));
    gallery::save(sim::screenPixels(W().Form()), "kiv3d_main_window_results_on_screen_" + name);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Kiv3DWindowSizeTest, SmallerWindows, SizeName);

// ---------------------------------------------------------------- a window that opens takes the keyboard

// Counts the keys Qt delivers to widgets of one top-level window.
class KeysInto : public QObject {
public:
    explicit KeysInto(QWidget* window) : window_(window) { QApplication::instance()->installEventFilter(this); }
    ~KeysInto() override { QApplication::instance()->removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            if (auto* w = qobject_cast<QWidget*>(receiver); w && w->window() == window_) ++count_;
        return false;
    }

private:
    QWidget* window_;
    int count_ = 0;
};

class Kiv3DKeyboardFocusTest : public Kiv3DWindowManagerTest {
protected:
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
        if (program->Print().Dialog() && program->Print().Dialog()->IsOpen()) program->Print().Dialog()->Close();
    }
    // `form` opened by a click of the X server's pointer holds the X server's keyboard focus, and a key typed
    // on the X server's keyboard, without a click, reaches a control of it.
    ::testing::AssertionResult TakesTheKeyboard(platform::Form& form, xcb_keysym_t key)
    {
        const xcb_window_t window = XWindowOf(form);
        if (!sim::waitUntil([&] { return FocusedWindow() == window; }, 3000))
            return ::testing::AssertionFailure() << "the keyboard focus stays on window " << FocusedWindow()
                                                 << (FocusedWindow() == XWindowOf(W().Form()) ? " (the main window)" : "");
        KeysInto keys(form.impl().widget);
        PressKeyOnScreen(key);
        if (!sim::waitUntil([&] { return keys.Count() > 0; }, 2000))
            return ::testing::AssertionFailure() << "a typed key did not reach the window";
        return ::testing::AssertionSuccess();
    }
};

class Kiv3DOpenedWindowKeyboardTest : public Kiv3DKeyboardFocusTest, public ::testing::WithParamInterface<WindowSize> {};

// Under a window manager each window the user opens takes the keyboard at once, as the structure library
// (a modal dialog) does: the disabled main window kept it, and typed keys went nowhere until a click. The
// snap spacing box takes the typed spacing, the member page moves to its next row on Down, the file browser
// and the print dialog take keys; each closes and gives the main window its input back. At each window size.
TEST_P(Kiv3DOpenedWindowKeyboardTest, AWindowThatOpensTakesTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("KEYS"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "KEYS.KV3"));
    ASSERT_NO_FATAL_FAILURE(ResizeMain(GetParam().width, GetParam().height));
    MainWindowDialogSet& d = program->Dialogs();
    const auto openByClick = [this](int command) { ClickOnScreen(ScreenCentre(W().Command(command).window())); };

    // The snap spacing box: its line takes the spacing typed over it.
    openByClick(8);
    ASSERT_TRUE(sim::waitUntil([&] { return d.SnapSpacingBox() && d.SnapSpacingBox()->Loaded(); }));
    InputBoxDialog& box = *d.SnapSpacingBox();
    EXPECT_TRUE(TakesTheKeyboard(box.Form(), 0xff57)) << "the snap spacing box";  // End
    for (std::size_t k = box.Text1().text().size(); k > 0; --k) ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff08));
    ASSERT_NO_FATAL_FAILURE(TypeOnScreen("0.25"));
    EXPECT_TRUE(sim::waitUntil([&] { return box.Text1().text() == "0.25"; })) << box.Text1().text();
    sim::click(box.TitleBar().OkButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded() && W().Form().enabled(); }));
    EXPECT_FLOAT_EQ(S().SnapStep, 0.25f);

    // The member page: Down moves the typing to its second row.
    openByClick(13);
    ASSERT_TRUE(sim::waitUntil([&] { return d.Page().Loaded(); }));
    ASSERT_EQ(d.Page().FocusRow(), 0);
    EXPECT_TRUE(TakesTheKeyboard(d.Page().Form(), 0xff54)) << "the member page";  // Down
    EXPECT_TRUE(sim::waitUntil([&] { return d.Page().FocusRow() == 1; })) << "row " << d.Page().FocusRow();
    d.Page().Close();
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));

    // The file browser, to read.
    openByClick(1);
    ASSERT_TRUE(sim::waitUntil([&] { return d.FileBrowser() && d.FileBrowser()->Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(d.FileBrowser()->Form(), 0xff54)) << "the file browser";
    sim::click(d.FileBrowser()->TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));

    // The print dialog, on the results of a run.
    ClickOnScreen(ScreenCentre(W().ModeButton(1).window()));
    ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && W().Analysis().Loaded(); }, 20000));
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded() && W().Form().enabled(); }));
    openByClick(26);
    ASSERT_TRUE(sim::waitUntil([&] { return program->Print().Dialog() && program->Print().Dialog()->IsOpen(); }));
    PrintDialog* print = program->Print().Dialog();
    EXPECT_TRUE(TakesTheKeyboard(print->Form(), 0xff54)) << "the print dialog";
    print->Close();
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Kiv3DOpenedWindowKeyboardTest, SmallerWindows, SizeName);

// The data page has a fixed single border: the window manager offers neither resizing nor maximising nor
// minimising it (it was resizable and maximisable, its rows clipped when small and its content sat in a
// corner when maximised), and a maximise asked of it leaves its size.
TEST_F(Kiv3DKeyboardFocusTest, TheDataPageHasAFixedSingleBorder)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ClickOnScreen(ScreenCentre(W().Command(13).window()));
    DataEntryPage& page = program->Dialogs().Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
    const xcb_window_t window = XWindowOf(page.Form());
    ASSERT_TRUE(sim::waitUntil([&] { return !AllowedActions(window).empty(); })) << "the window manager lists no actions";
    const std::vector<std::string> actions = AllowedActions(window);
    for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_EQ(std::count(actions.begin(), actions.end(), refused), 0) << refused;
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE"), 1);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_MOVE"), 1);
    // The frame the page asks for (_MOTIF_WM_HINTS: flags, functions, decorations, ...): a border and a
    // caption bar with its menu, but no minimise (32) or maximise (64) box. (Openbox keeps minimising in its
    // own window menu whatever a window asks.)
    const std::string hints = Property(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 12u);
    std::uint32_t flags = 0, decorations = 0;
    std::memcpy(&flags, hints.data(), 4);
    std::memcpy(&decorations, hints.data() + 8, 4);
    ASSERT_TRUE(flags & 2) << "the page asks for no decorations of its own";
    EXPECT_EQ(decorations & 1, 0u) << "all decorations asked for";
    EXPECT_EQ(decorations & 32, 0u) << "a minimise box";
    EXPECT_EQ(decorations & 64, 0u) << "a maximise box";
    EXPECT_NE(decorations & 8, 0u) << "no caption bar";

    // A maximise asked through the window manager, as a double click on the caption bar would.
    const int width = page.Form().width(), height = page.Form().height();
    xcb_client_message_event_t maximise{};
    maximise.response_type = XCB_CLIENT_MESSAGE;
    maximise.format = 32;
    maximise.window = window;
    maximise.type = Atom("_NET_WM_STATE");
    maximise.data.data32[0] = 1;  // add
    maximise.data.data32[1] = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    maximise.data.data32[2] = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    maximise.data.data32[3] = 2;  // from a user's tool
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    xcb_send_event(x_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&maximise));
    xcb_flush(x_);
    sim::wait(300);
    EXPECT_EQ(page.Form().width(), width);
    EXPECT_EQ(page.Form().height(), height);
    gallery::save(sim::screenPixels(page.Form()), "kiv3d_member_page_on_screen");
    page.Close();
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The exit confirmation is listed by the window manager by its name (it was listed as "kiv"), and takes
// the keyboard too.
TEST_F(Kiv3DKeyboardFocusTest, TheExitConfirmationIsListedByItsName)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    controls::OutTopBar& bar = W().TopBar();
    const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
    const platform::Rect barOnScreen = bar.window().screenRect();
    ClickOnScreen({barOnScreen.left + (close.left + close.right) / 2, barOnScreen.top + (close.top + close.bottom) / 2});
    MainWindowDialogSet& d = program->Dialogs();
    ASSERT_TRUE(sim::waitUntil([&] { return d.ExitConfirmation() && d.ExitConfirmation()->Loaded(); }));
    platform::Form& form = d.ExitConfirmation()->Form();
    EXPECT_TRUE(sim::waitUntil([&] { return Property(XWindowOf(form), "_NET_WM_NAME") == "KIV3D programı sonu"; }))
        << "listed as \"" << Property(XWindowOf(form), "_NET_WM_NAME") << "\"";
    EXPECT_TRUE(TakesTheKeyboard(form, 0xff54));
    sim::click(d.ExitConfirmation()->TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    EXPECT_TRUE(endCodes.empty());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d

// The tests' own X server and window manager, started before any window and stopped after the last test. A
// listing of the tests (as the test registration makes one) starts nothing.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (!listing) kiv3d::Desktop().Start();
    const int result = RUN_ALL_TESTS();
    kiv3d::Desktop().Stop();
    return result;
}
