// Kiv3D under a window manager: the program runs on an X server of its own with openbox managing its windows,
// and real clicks and keys (the X server's test extension) go through the window manager as a user's would.
// The stacking of the windows is read from the window manager's list (_NET_CLIENT_LIST_STACKING, bottom to
// top), the keyboard focus, names and allowed actions from the X server, and what a window shows from the
// screen's pixels. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/surface.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/ui/main_command_table.h"
#include "spaceframe/ui/general_data_form.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "spaceframe/ui/record_deletion_dialog.h"
#include "spaceframe/views/view_tool_frame.h"
#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"
#include "tests/apps/kiv3d/split_grip_on_screen.h"
#include "tests/support/gallery.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

using test_support::PrivateDesktop;

class Kiv3DWindowManagerTest : public Kiv3DXDesktopTest {
protected:
    Kiv3DWindowManagerTest() : Kiv3DXDesktopTest("kiv3d_window_manager") {}

    // The member page opened on member 3 (from its new record), for the windows it opens.
    void OpenMemberPageOnTheLastMember()
    {
        DataEntryPage& page = program->Dialogs().Page();
        ClickOn(W().Command(13).window());
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Form().isShown(); })) << "no member page";
        ASSERT_TRUE(HoldsTheKeyboard(page.Form())) << "the member page is not on the screen";
        ClickOn(page.CommandKey(2).window());
        ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 3; })) << "record " << S().CurrentRecord;
    }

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

    // The main window resized as a user would on the desktop: the window manager takes the request.
    void ResizeMain(int width, int height)
    {
        W().Form().setGeometry(0, 0, width, height);
        ASSERT_TRUE(sim::waitUntil([&] { return W().Form().width() == width && W().Form().height() == height; }))
            << "the window stayed " << W().Form().width() << " x " << W().Form().height();
        sim::flush();
    }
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
        ClickOn(list);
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
        ClickOn(box);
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
        ClickOn(W().ViewSwitch(0).window());
        EXPECT_TRUE(sim::waitUntil([&] { return S().ViewFlags[0] == 0; })) << "the P switch left the plan open";
        sim::wait(600);  // not the second click of a double click
        ClickOn(W().ViewSwitch(0).window());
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
            ClickOn(W().Command(key).window());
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
        ClickOn(W().Command(StructureGeneratorDialog::kCommandButton).window());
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
    EXPECT_TRUE(GripShownOnTheSplit(W(), "at full screen"));
    ASSERT_NO_FATAL_FAILURE(ResizeMain(size.width, size.height));
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    gallery::save(sim::screenPixels(W().Form()), "kiv3d_main_window_on_screen_" + name);
    EXPECT_TRUE(GripShownOnTheSplit(W(), name));

    ASSERT_NO_FATAL_FAILURE(ExpectInputsInReach("data input"));
    ASSERT_NO_FATAL_FAILURE(ExpectLibraryKeysInReach());

    // Results: the analysis runs, its window closes, and the frame takes the results' case and scale.
    platform::Window& analyse = W().ModeButton(1).window();
    ClickOn(analyse);
    ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && W().Analysis().Loaded(); }, 20000));
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded() && W().Form().enabled(); }));
    ASSERT_NO_FATAL_FAILURE(ExpectInputsInReach("results"));
    gallery::save(sim::screenPixels(W().Form()), "kiv3d_main_window_results_on_screen_" + name);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Kiv3DWindowSizeTest, SmallerWindows, SizeName);

// ---------------------------------------------------------------- the member loads editor's column headers

struct EditorHeaderCase {
    int language;  // 0 Turkish, 1 English
    WindowSize size;
};

class Kiv3DLoadEditorHeaderTest : public Kiv3DWindowManagerTest, public ::testing::WithParamInterface<EditorHeaderCase> {
protected:
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
    }
    void ExpectHeadersWhole(MemberLoadsEditor& editor);

    // The program in the case's language, on the L-frame read from a file, the main window at the case's size.
    void StartAtTheCasesSize()
    {
        const EditorHeaderCase c = GetParam();
        platform::saveSetting("Settings", "KIVlanguage", std::to_string(c.language));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("EDITOR"));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "EDITOR.KV3"));
        ASSERT_NO_FATAL_FAILURE(ResizeMain(c.size.width, c.size.height));
    }
    // `open` opens the editor, which runs its own event loop: once it holds the keyboard, `read` reads it from
    // inside that loop, its picture is saved as `picture` with the case's language and size, and its close box
    // closes it.
    void ReadTheEditor(const std::function<void()>& open, const std::function<void(MemberLoadsEditor&)>& read,
                       const std::string& picture)
    {
        const EditorHeaderCase c = GetParam();
        MainWindowDialogSet& d = program->Dialogs();
        bool done = false;
        QTimer inside;
        inside.setInterval(50);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            MemberLoadsEditor* editor = d.MemberLoads();
            if (done || !editor || !editor->Loaded() || !HoldsTheKeyboard(editor->Form(), 0)) return;
            done = true;
            read(*editor);
            gallery::save(sim::screenPixels(editor->Form()), picture + (c.language == 1 ? "english_" : "turkish_") +
                                                                 std::to_string(c.size.width) + "x" +
                                                                 std::to_string(c.size.height));
            ClickOn(editor->TitleBar().CloseButton());
        });
        inside.start();
        open();
        EXPECT_TRUE(sim::waitUntil([&] { return done && d.MemberLoads() && !d.MemberLoads()->Loaded(); }, 20000));
        inside.stop();
        EXPECT_TRUE(done) << "the member loads editor did not open";
    }
};

// Turkish and English, with the main window at each size.
const auto kEditorCases =
    ::testing::Values(EditorHeaderCase{0, {1280, 1024}}, EditorHeaderCase{0, {1024, 768}}, EditorHeaderCase{0, {800, 600}},
                      EditorHeaderCase{1, {1280, 1024}}, EditorHeaderCase{1, {1024, 768}}, EditorHeaderCase{1, {800, 600}});
std::string EditorCaseName(const ::testing::TestParamInfo<EditorHeaderCase>& info)
{
    return std::string(info.param.language == 1 ? "English_" : "Turkish_") + std::to_string(info.param.size.width) + "x" +
           std::to_string(info.param.size.height);
}

// The dark pixels (the captions' black) of a picture in the rectangle r.
struct Ink {
    int count = 0;
    platform::Rect box{1 << 20, 1 << 20, -1, -1};  // their bounding box, inclusive
};
Ink InkIn(const platform::Surface& picture, platform::Rect r)
{
    Ink ink;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width()); ++x) {
            const platform::Colour c = picture.pixel(x, y);
            if ((c & 0xFF) < 64 && ((c >> 8) & 0xFF) < 64 && ((c >> 16) & 0xFF) < 64) {
                ++ink.count;
                ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x),
                           std::max(ink.box.bottom, y)};
            }
        }
    return ink;
}

// Each column header of the open editor as the X server shows it: the caption whole inside the header.
void Kiv3DLoadEditorHeaderTest::ExpectHeadersWhole(MemberLoadsEditor& editor)
{
    for (int k = 0; k < 7; ++k) {
        controls::Button& banner = editor.Banner(k);
        SCOPED_TRACE("header \"" + banner.caption() + "\"");
        const platform::Surface shown = sim::screenPixelsOnceDrawn(banner.window());
        const int w = shown.width(), h = shown.height();
        if (w != banner.window().width() || h != banner.window().height()) {
            ADD_FAILURE() << "the header is not on the screen";
            continue;
        }
        const Ink onScreen = InkIn(shown, {0, 0, w, h});
        // The caption written without bounds: wrapped at the header's inner width, nothing cut.
        platform::Surface whole(w + 200, h + 200, 0xFFFFFF);
        whole.setFont(banner.font());
        whole.drawTextInRect({100, 100, 100 + w - 2, 200 + h}, banner.caption(), 0x000000,
                             platform::TextCenter | platform::TextWordBreak | platform::TextMnemonic);
        const Ink written = InkIn(whole, {0, 0, whole.width(), whole.height()});
        EXPECT_GT(written.count, 0);
        EXPECT_EQ(onScreen.count, written.count)
            << "the header shows " << onScreen.count << " of its caption's " << written.count << " black pixels";
        EXPECT_TRUE(onScreen.box.left >= 2 && onScreen.box.top >= 2 && onScreen.box.right <= w - 3 &&
                    onScreen.box.bottom <= h - 3)
            << "the caption stands at " << onScreen.box.left << "," << onScreen.box.top << " .. " << onScreen.box.right
            << "," << onScreen.box.bottom << " in a header of " << w << " x " << h;
    }
}

// The column headers of the member loads editor, as the X server shows them, in Turkish and English and with
// the main window at each size: each caption stands whole inside its header, clear of the header's frame (no
// black of it on the header's outer two rows and columns), with all the black that the caption written
// without bounds, wrapped at the same width in the same font, has. The two-line captions ("SIRA No", "LOKAL YUK
// YONU (X,Y)", "YUK TIP (0,1)" and the English ones) were drawn in headers 19 pixels high and cut at the
// bottom and at the right.
TEST_P(Kiv3DLoadEditorHeaderTest, TheColumnCaptionsShowWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTheCasesSize());
    ASSERT_NO_FATAL_FAILURE(OpenMemberPageOnTheLastMember());
    DataEntryPage& page = program->Dialogs().Page();
    sim::wait(600);  // not the second click of a double click
    ReadTheEditor([&] { ClickOn(page.CommandKey(5).window()); },
                  [&](MemberLoadsEditor& editor) { ExpectHeadersWhole(editor); }, "kiv3d_member_loads_editor_on_screen_");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, Kiv3DLoadEditorHeaderTest, kEditorCases, EditorCaseName);

// ---------------------------------------------------------------- the member loads editor's options

class Kiv3DLoadEditorOptionsTest : public Kiv3DLoadEditorHeaderTest {
protected:
    // A window drawn over the whole plan selects every member it shows; the selection's tool list opens.
    void SelectAllInThePlan()
    {
        PlanSectionPane& plan = Plan();
        platform::Window& canvas = plan.Canvas();
        const platform::Point from{3, 3}, to{canvas.width() - 4, canvas.height() - 4};
        sim::pressMouse(canvas, platform::MouseButton::Left, from);
        QWidget* widget = canvas.impl().widget.data();
        for (const platform::Point p : {platform::Point{from.x + 1, from.y + 1}, to}) {
            QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(p.x, p.y)));
            sim::flush();
        }
        sim::releaseMouse(canvas, platform::MouseButton::Left, to);
        ASSERT_TRUE(sim::waitUntil([&] { return plan.ToolFrame().Visible(); })) << "no tool list";
        ASSERT_EQ(plan.ToolFrame().Kind(), 4) << "the window selected no member";
    }
    // The selection's tool-list row "Loads".
    void ClickLoads()
    {
        constexpr int kLoadsRow = 6;
        platform::ListBox& list = Plan().ToolFrame().List();
        ASSERT_EQ(list.list(kLoadsRow - 1), "Loads");
        const platform::Point p{30, ViewToolFrame::kRowPixels * (kLoadsRow - 1) + 7};
        sim::moveMouse(list, p);
        sim::pressMouse(list, platform::MouseButton::Left, p);
        sim::releaseMouse(list, platform::MouseButton::Left, p);
    }
};

// Each option of the open editor, as the X server shows it: its caption whole beside its round box (the
// caption as written, blanks at its end left out, fits the width beside the box in the option's font, and no
// black of it touches the option's last columns), the option inside the editor.
void ExpectOptionsWhole(MemberLoadsEditor& editor)
{
    for (int k = 0; k < 2; ++k) {
        platform::CheckBox& option = editor.Option(k);
        std::string caption = option.caption();
        caption.erase(caption.find_last_not_of(' ') + 1);
        SCOPED_TRACE("option \"" + caption + "\"");
        ASSERT_TRUE(option.isShown());
        platform::Surface measure(1, 1);
        measure.setFont(option.font());
        EXPECT_LE(platform::CheckBox::IndicatorWidth + measure.textWidth(caption), option.width())
            << "the caption needs " << measure.textWidth(caption) << " pixels beside the box, in " << option.font().size
            << " points; the option is " << option.width() << " wide";
        const platform::Rect at = option.geometry();
        EXPECT_TRUE(at.left >= 0 && at.right <= editor.Form().width() && at.bottom <= editor.Form().height())
            << "the option stands at " << at.left << "," << at.top << " .. " << at.right << "," << at.bottom;
        const platform::Surface shown = sim::screenPixelsOnceDrawn(option);
        const int w = shown.width(), h = shown.height();
        ASSERT_EQ(w, option.width()) << "the option is not on the screen";
        EXPECT_GT(InkIn(shown, {platform::CheckBox::IndicatorWidth, 0, w, h}).count, 0) << "no caption shows";
        EXPECT_EQ(InkIn(shown, {w - 2, 0, w, h}).count, 0) << "the caption runs to the option's edge";
    }
}

// The two options of the editor opened for a selection of members (a window over the plan, then "Loads" on the
// selection's tool list), in Turkish and English with the main window at each size: each caption stands whole
// beside its box. The first read "DELETE OLD MEMBER LOADS AND NEW MEMBER LOA" and "ELEMAN YUKLERININ
// SILINEREK, YENIDEN DUZENLEM", cut at the option's edge.
TEST_P(Kiv3DLoadEditorOptionsTest, TheOptionsCaptionsShowWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTheCasesSize());
    ASSERT_NO_FATAL_FAILURE(SelectAllInThePlan());
    ReadTheEditor([&] { ClickLoads(); }, [](MemberLoadsEditor& editor) { ExpectOptionsWhole(editor); },
                  "kiv3d_member_loads_selection_options_");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, Kiv3DLoadEditorOptionsTest, kEditorCases, EditorCaseName);

class Kiv3DLiveResizeTest : public Kiv3DWindowSizeTest {
protected:
    // Where the bars' parts stand and whether they show: the logo strip, the tool frames and the keys in them.
    std::vector<std::pair<platform::Rect, bool>> BarsLayout()
    {
        std::vector<std::pair<platform::Rect, bool>> parts;
        const auto add = [&](const platform::Window& w) { parts.push_back({w.screenRect(), w.isShown()}); };
        add(W().Logo().window());
        for (int f = 0; f < 6; ++f) add(W().ToolFrame(f).window());
        for (const int key : FrameButtonOrder(CommandFrame::Library)) add(W().Command(key).window());
        add(W().Combo2());
        add(W().TxtScale());
        return parts;
    }
};

// The main window resized live, in English and in results, from full screen to a smaller window and back: at
// the smaller size the inputs frame is in reach and the logo strip covers no key; back at full screen every
// part of the bars stands where it stood, the logo strip shown whole again.
TEST_P(Kiv3DLiveResizeTest, TheBarsFollowAResizeAndComeBack)
{
    platform::saveSetting("Settings", "KIVlanguage", "1");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("LIVE"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LIVE.KV3"));
    ClickOn(W().ModeButton(1).window());
    ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && W().Analysis().Loaded(); }, 20000));
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded() && W().Form().enabled(); }));
    const int fullWidth = W().Form().width(), fullHeight = W().Form().height();
    const auto full = BarsLayout();
    ASSERT_TRUE(W().Logo().window().isShown());

    ASSERT_NO_FATAL_FAILURE(ResizeMain(GetParam().width, GetParam().height));
    ASSERT_NO_FATAL_FAILURE(ExpectInputsInReach("English results, smaller"));
    const platform::Rect logo = W().Logo().window().screenRect();
    for (const int key : FrameButtonOrder(CommandFrame::Library)) {
        const platform::Rect k = W().Command(key).window().screenRect();
        EXPECT_FALSE(W().Logo().window().isShown() && k.left < logo.right && logo.left < k.right && k.top < logo.bottom &&
                     logo.top < k.bottom)
            << "the logo strip covers key " << key;
    }

    ASSERT_NO_FATAL_FAILURE(ResizeMain(fullWidth, fullHeight));
    const auto back = BarsLayout();
    ASSERT_EQ(back.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].second, full[i].second);
        EXPECT_TRUE(back[i].first.left == full[i].first.left && back[i].first.top == full[i].first.top &&
                    back[i].first.right == full[i].first.right && back[i].first.bottom == full[i].first.bottom)
            << back[i].first.left << "," << back[i].first.top << " .. " << back[i].first.right << "," << back[i].first.bottom
            << " for " << full[i].first.left << "," << full[i].first.top << " .. " << full[i].first.right << ","
            << full[i].first.bottom;
    }
    EXPECT_TRUE(ShownAsDrawn(W().Logo().window(), "the logo strip"));
    EXPECT_TRUE(ShownAsDrawn(W().Combo2(), "the load-case list"));
    gallery::save(sim::screenPixels(W().Form()), "kiv3d_main_window_english_results_after_live_resize");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Kiv3DLiveResizeTest, ::testing::Values(WindowSize{800, 600}), SizeName);

// ---------------------------------------------------------------- a window that opens takes the keyboard

class Kiv3DKeyboardFocusTest : public Kiv3DWindowManagerTest {
protected:
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
        if (program->Print().Dialog() && program->Print().Dialog()->IsOpen()) program->Print().Dialog()->Close();
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->Loaded()) {
            if (b->FolderBox() && b->FolderBox()->Loaded()) b->FolderBox()->Unload();
            b->Form().unload();
        }
    }
    // `form` opened by a click of the X server's pointer holds the X server's keyboard focus, and a key typed
    // on the X server's keyboard, without a click, reaches a control of it.
    ::testing::AssertionResult TakesTheKeyboard(platform::Form& form, xcb_keysym_t key)
    {
        return XDesktopUser::TakesTheKeyboard(form, key, W().Form());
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
    const auto openByClick = [this](int command) { ClickOn(W().Command(command).window()); };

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
    ClickOn(W().ModeButton(1).window());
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
    ClickOn(W().Command(13).window());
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
    AskToMaximise(window);
    // The window manager refuses it: the size stays.
    EXPECT_FALSE(sim::waitUntil([&] { return page.Form().width() != width || page.Form().height() != height; }, 800));
    EXPECT_EQ(page.Form().width(), width);
    EXPECT_EQ(page.Form().height(), height);
    gallery::save(sim::screenPixels(page.Form()), "kiv3d_member_page_on_screen");
    page.Close();
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- every window keeps its size

struct FixedWindowCase {
    const char* window;
    bool onResults;  // opened on the results of a run
};

class Kiv3DFixedWindowTest : public Kiv3DKeyboardFocusTest, public ::testing::WithParamInterface<FixedWindowCase> {
protected:
    void CloseOpenWindows() override
    {
        Kiv3DKeyboardFocusTest::CloseOpenWindows();
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Form().isShown()) g->Unload();
        if (W().Analysis().Loaded()) W().Analysis().Unload();
    }
    void ClickTopBarClose()
    {
        controls::OutTopBar& bar = W().TopBar();
        const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
        const platform::Rect at = bar.window().screenRect();
        ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
    }
};

// Each window that opens over the main window (every one of fixed size, laid out once) tells the window
// manager so, and the window manager offers neither resizing nor maximising it: the owner-drawn dialogs (the
// general data form, the structure library, the file browser, the data clean-up and the others) offered both
// and gave no size hints (maximised, their controls stood in the top left corner of a blank window), and the
// window manager maximised them when asked.
TEST_P(Kiv3DFixedWindowTest, TheWindowManagerKeepsItsSize)
{
    const FixedWindowCase c = GetParam();
    const std::string name = c.window;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("FIXED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "FIXED.KV3"));
    MainWindowDialogSet& d = program->Dialogs();
    if (c.onResults) {
        ClickOn(W().ModeButton(1).window());
        AnalysisWindow& analysis = W().Analysis();
        ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && analysis.Loaded() && !analysis.RunInProgress(); }, 20000));
        if (name == "analysis window") {
            EXPECT_TRUE(FixedSizeToTheWindowManager(analysis.Form(), false));
            for (const auto& m : messages) ADD_FAILURE() << m;
            return;
        }
        sim::click(analysis.TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !analysis.Loaded() && W().Form().enabled(); }));
    }
    const std::pair<const char*, int> commands[] = {{"file browser", 1},
                                                    {"snap spacing box", 8},
                                                    {"structure library", StructureGeneratorDialog::kCommandButton},
                                                    {"data clean-up", DataCleanupDialog::kCommandButton},
                                                    {"general data", 12},
                                                    {"profile page", 10},
                                                    {"group-profile page", 11},
                                                    {"member page", 13},
                                                    {"joint page", 15},
                                                    {"print dialog", 26}};
    std::function<void()> open;
    for (const auto& [window, command] : commands)
        if (name == window) open = [this, command = command] { ClickOn(W().Command(command).window()); };
    // The windows opened over another window, found where the program keeps them.
    std::size_t windows = 1;
    std::function<platform::Form*()> form;
    if (name == "new-folder box") {
        windows = 2;
        open = [&] {
            ClickOn(W().Command(1).window());
            ASSERT_TRUE(sim::waitUntil([&] { return d.FileBrowser() && d.FileBrowser()->Loaded() && d.FileBrowser()->Form().isShown(); }));
            ASSERT_TRUE(HoldsTheKeyboard(d.FileBrowser()->Form())) << "the file browser is not on the screen";
            ClickOn(d.FileBrowser()->Button1().window());
        };
        form = [&]() -> platform::Form* { return d.FileBrowser()->FolderBox() ? &d.FileBrowser()->FolderBox()->Form() : nullptr; };
    } else if (name == "deletion dialog" || name == "member loads editor") {
        windows = 2;
        const bool deletion = name == "deletion dialog";
        open = [&, deletion] {
            ASSERT_NO_FATAL_FAILURE(OpenMemberPageOnTheLastMember());
            ClickOn(d.Page().CommandKey(deletion ? 1 : 5).window());
        };
        form = [&, deletion]() -> platform::Form* {
            if (deletion) return d.Page().DeletionDialog() ? &d.Page().DeletionDialog()->Form() : nullptr;
            return d.MemberLoads() ? &d.MemberLoads()->Form() : nullptr;
        };
    } else if (name == "selection filter") {
        open = [&] { program->Views().Interaction().Actions.ShowSelectionFilter(); };
    } else if (name == "exit confirmation") {
        open = [&] { ClickTopBarClose(); };
    } else if (name == "member results") {
        open = [&] { W().ShowMemberResults(1); };
        form = [&]() -> platform::Form* { return &W().MemberResults().Form(); };
    }
    ASSERT_TRUE(open) << "no way to open the " << name;
    // A window opened alone is the one top-level form that shows since.
    std::vector<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) before.push_back(top);
    if (!form)
        form = [&]() -> platform::Form* {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && std::find(before.begin(), before.end(), top) == before.end())
                    if (platform::Window* w = platform::windowOfWidget(top); w && w->impl().form) return w->impl().form;
            return nullptr;
        };
    bool checked = false;
    const bool opened = WhileNewWindowsOpen(open, windows, [&] {
        platform::Form* f = form();
        ASSERT_NE(f, nullptr) << "the " << name << " is not found";
        EXPECT_TRUE(FixedSizeToTheWindowManager(*f, false)) << "the " << name;
        checked = true;
    });
    EXPECT_TRUE(opened) << "the " << name << " did not open";
    EXPECT_TRUE(checked);
    EXPECT_TRUE(endCodes.empty());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DFixedWindowTest,
                         ::testing::Values(FixedWindowCase{"file browser", false}, FixedWindowCase{"new-folder box", false},
                                           FixedWindowCase{"snap spacing box", false},
                                           FixedWindowCase{"structure library", false},
                                           FixedWindowCase{"data clean-up", false}, FixedWindowCase{"general data", false},
                                           FixedWindowCase{"profile page", false},
                                           FixedWindowCase{"group-profile page", false},
                                           FixedWindowCase{"member page", false}, FixedWindowCase{"joint page", false},
                                           FixedWindowCase{"deletion dialog", false},
                                           FixedWindowCase{"member loads editor", false},
                                           FixedWindowCase{"selection filter", false},
                                           FixedWindowCase{"exit confirmation", false},
                                           FixedWindowCase{"analysis window", true}, FixedWindowCase{"print dialog", true},
                                           FixedWindowCase{"member results", true}),
                         [](const ::testing::TestParamInfo<FixedWindowCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.window))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// The main window lays itself out at any size (its views are tiled again on every resize): it stays a window
// the user may resize, maximise and minimise, without fixed size hints.
TEST_F(Kiv3DKeyboardFocusTest, TheMainWindowStaysSizable)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const xcb_window_t window = XWindowOf(W().Form());
    const auto offered = [&](const char* action) {
        const std::vector<std::string> actions = AllowedActions(window);
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    EXPECT_TRUE(sim::waitUntil([&] {
        return offered("_NET_WM_ACTION_RESIZE") && offered("_NET_WM_ACTION_MAXIMIZE_HORZ") && offered("_NET_WM_ACTION_MINIMIZE") &&
               offered("_NET_WM_ACTION_MOVE");
    })) << "the window manager offers" << WindowManagerView(window);
    const sim::WindowManagerHints hints = sim::windowManagerHints(W().Form());
    EXPECT_FALSE(hints.HoldsSize({W().Form().width(), W().Form().height()}));
    EXPECT_TRUE(hints.AsksFor(2) && hints.AsksFor(8) && hints.AsksFor(16)) << "functions " << hints.functions;
    for (const auto& m : messages) ADD_FAILURE() << m;
}

class Kiv3DExitConfirmationTest : public Kiv3DKeyboardFocusTest, public ::testing::WithParamInterface<int> {};

// The exit confirmation is listed by the window manager by its name in the language chosen (Turkish 0,
// English 1; it was listed as "kiv"), takes the keyboard too, and gives it back to the main window.

TEST_P(Kiv3DExitConfirmationTest, TheExitConfirmationIsListedByItsName)
{
    platform::saveSetting("Settings", "KIVlanguage", std::to_string(GetParam()));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    controls::OutTopBar& bar = W().TopBar();
    const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
    const platform::Rect barOnScreen = bar.window().screenRect();
    ClickOnScreen({barOnScreen.left + (close.left + close.right) / 2, barOnScreen.top + (close.top + close.bottom) / 2});
    MainWindowDialogSet& d = program->Dialogs();
    ASSERT_TRUE(sim::waitUntil([&] { return d.ExitConfirmation() && d.ExitConfirmation()->Loaded(); }));
    platform::Form& form = d.ExitConfirmation()->Form();
    const std::string name = GetParam() == 0 ? "KIV3D programı sonu" : "KIV3D program end";
    EXPECT_TRUE(sim::waitUntil([&] { return Property(XWindowOf(form), "_NET_WM_NAME") == name; }))
        << "listed as \"" << Property(XWindowOf(form), "_NET_WM_NAME") << "\"";
    EXPECT_TRUE(TakesTheKeyboard(form, 0xff54));
    sim::click(d.ExitConfirmation()->TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(TakesTheKeyboard(W().Form(), 0xffe1)) << "the main window after the exit confirmation";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv3DExitConfirmationTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

// A window opened over another dialog takes the keyboard too, and when it closes the keyboard goes back to the
// dialog under it: the window manager, left to itself, gave it to the main window, which that dialog still
// keeps disabled, so typed keys went nowhere until a click. The file browser's new-folder box (it took no
// keyboard either), the data page's deletion dialog (likewise), and a refusal's message box over the snap
// spacing box, whose line the user then types again.
TEST_F(Kiv3DKeyboardFocusTest, TheKeyboardGoesBackToTheDialogUnderAClosedOne)
{
    // Boxes left in English by an earlier program of this process speak Kiv3D's language once it starts.
    platform::setDialogLanguage(true);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("BACK"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "BACK.KV3"));
    ASSERT_EQ(S().MemberCount, 3);
    MainWindowDialogSet& d = program->Dialogs();
    constexpr xcb_keysym_t kDown = 0xff54, kEnd = 0xff57, kShift = 0xffe1;

    // The file browser's new-folder box: the name is typed without a click, and the browser takes the keys
    // again once the folder is made.
    ClickOn(W().Command(1).window());
    ASSERT_TRUE(sim::waitUntil([&] { return d.FileBrowser() && d.FileBrowser()->Loaded(); }));
    FileBrowserDialog& browser = *d.FileBrowser();
    EXPECT_TRUE(TakesTheKeyboard(browser.Form(), kDown)) << "the file browser";
    ClickOn(browser.Button1().window());
    ASSERT_TRUE(sim::waitUntil([&] { return browser.FolderBox() && browser.FolderBox()->Loaded(); }));
    InputBoxDialog& folderBox = *browser.FolderBox();
    EXPECT_TRUE(TakesTheKeyboard(folderBox.Form(), kEnd)) << "the new-folder box";
    ASSERT_NO_FATAL_FAILURE(TypeOnScreen("plans"));
    EXPECT_TRUE(sim::waitUntil([&] { return folderBox.Text1().text() == "plans"; })) << folderBox.Text1().text();
    ClickOn(folderBox.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !folderBox.Loaded(); }));
    bool made = false;
    for (const auto& entry : fs::recursive_directory_iterator(programFolder.parent_path()))
        made = made || (entry.is_directory() && entry.path().filename() == "plans");
    EXPECT_TRUE(made) << "no folder \"plans\" was made";
    EXPECT_TRUE(TakesTheKeyboard(browser.Form(), kDown)) << "the file browser after the new-folder box";
    ClickOn(browser.TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(W().Form(), kShift)) << "the main window after the file browser";

    // The member page's deletion dialog: its OK deletes the record shown, and the page takes the keys again.
    ClickOn(W().Command(13).window());
    DataEntryPage& page = d.Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(page.Form(), kEnd)) << "the member page";
    ClickOn(page.CommandKey(2).window());  // back from the new record to member 3
    ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 3; })) << "record " << S().CurrentRecord;
    sim::wait(600);  // not the second click of a double click
    ClickOn(page.CommandKey(1).window());
    ASSERT_TRUE(sim::waitUntil([&] { return page.DeletionDialog() && page.DeletionDialog()->Form().isShown(); }));
    EXPECT_TRUE(TakesTheKeyboard(page.DeletionDialog()->Form(), kShift)) << "the deletion dialog";
    ClickOn(page.DeletionDialog()->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return page.Form().enabled(); }));
    EXPECT_EQ(S().MemberCount, 2);
    EXPECT_TRUE(TakesTheKeyboard(page.Form(), kEnd)) << "the member page after the deletion dialog";
    page.Close();
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(W().Form(), kShift)) << "the main window after the page";

    // A snap spacing of 0 refused by a real message box, answered with Return on the X server's keyboard once the
    // user has read it (a key typed on in the flow of typing does not answer a box: the keyboard must have been
    // quiet for a second); the box takes the spacing typed again.
    ClickOn(W().Command(8).window());
    ASSERT_TRUE(sim::waitUntil([&] { return d.SnapSpacingBox() && d.SnapSpacingBox()->Loaded(); }));
    InputBoxDialog& box = *d.SnapSpacingBox();
    const auto retype = [&](const std::string& spacing) {
        ASSERT_TRUE(TakesTheKeyboard(box.Form(), kEnd));
        for (std::size_t k = box.Text1().text().size(); k > 0; --k) ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff08));
        ASSERT_NO_FATAL_FAILURE(TypeOnScreen(spacing));
        ASSERT_TRUE(sim::waitUntil([&] { return box.Text1().text() == spacing; })) << box.Text1().text();
    };
    ASSERT_NO_FATAL_FAILURE(retype("0"));
    platform::setDialogResponder({});  // the message box is a window of its own
    std::vector<std::string> shown, buttons;
    std::optional<std::chrono::steady_clock::time_point> seen;  // when the box was first on the screen
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m || !m->isVisible() || FocusedWindow() != static_cast<xcb_window_t>(m->winId())) return;
        const std::optional<sim::StandardBoxOnScreen> onScreen = sim::standardBoxOnScreen();
        if (!onScreen) return;
        if (!seen) seen = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - *seen < std::chrono::milliseconds(1100)) return;  // the user reads it
        if (shown.empty()) shown.push_back(onScreen->text);
        buttons = onScreen->buttons;
        PressKeyOnScreen(0xff0d);  // Return: OK
    });
    answer.start();
    ClickOn(box.TitleBar().OkButton());
    EXPECT_TRUE(sim::waitUntil([&] { return !shown.empty() && !QApplication::activeModalWidget(); }));
    answer.stop();
    test_support::RecordMessageBoxes(messages);
    ASSERT_EQ(shown.size(), 1u) << "the refusal was not shown once";
    EXPECT_EQ(buttons, std::vector<std::string>{"Tamam"}) << "the box's button is not in Kiv3D's language (Turkish)";
    ASSERT_TRUE(box.Loaded());
    EXPECT_TRUE(TakesTheKeyboard(box.Form(), kEnd)) << "the snap spacing box after the message box";
    ASSERT_NO_FATAL_FAILURE(retype("0.5"));
    sim::wait(600);  // not the second click of a double click
    ClickOn(box.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded() && W().Form().enabled(); }))
        << box.Text1().text() << (messages.empty() ? "" : " " + messages.front());
    EXPECT_FLOAT_EQ(S().SnapStep, 0.5f);
    EXPECT_TRUE(TakesTheKeyboard(W().Form(), kShift)) << "the main window after the snap spacing box";
    for (const auto& m : messages) ADD_FAILURE() << m;
}


// The member loads editor, a modal dialog opened from the member page, takes the keyboard, and when it closes
// the member page has it back: the window manager gave it to the main window, which the page keeps disabled.
TEST_F(Kiv3DKeyboardFocusTest, TheMemberLoadsEditorGivesThePageTheKeyboardBack)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("LOADS"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LOADS.KV3"));
    MainWindowDialogSet& d = program->Dialogs();
    ASSERT_NO_FATAL_FAILURE(OpenMemberPageOnTheLastMember());
    DataEntryPage& page = d.Page();
    sim::wait(600);  // not the second click of a double click
    ASSERT_TRUE(page.CommandKey(5).window().isShown());

    // While the editor runs its own event loop: it holds the keyboard, a key reaches it, and its close button
    // closes it.
    bool tookTheKeyboard = false, closed = false;
    QTimer inside;
    inside.setInterval(50);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        MemberLoadsEditor* editor = d.MemberLoads();
        if (closed || !editor || !editor->Loaded() || !editor->Form().isShown()) return;
        closed = true;
        tookTheKeyboard = TakesTheKeyboard(editor->Form(), 0xffe1);
        ClickOn(editor->TitleBar().CloseButton());
    });
    inside.start();
    ClickOn(page.CommandKey(5).window());
    EXPECT_TRUE(sim::waitUntil([&] { return closed && d.MemberLoads() && !d.MemberLoads()->Loaded(); }, 5000));
    inside.stop();
    EXPECT_TRUE(tookTheKeyboard) << "the member loads editor";
    ASSERT_TRUE(page.Loaded());
    EXPECT_TRUE(TakesTheKeyboard(page.Form(), 0xff57)) << "the member page after the member loads editor";
    page.Close();
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- the keyboard back to the owner

enum class CloseWay { Escape, Ok, CloseBox };

struct KeyboardBackCase {
    const char* window;  // "general data" (command 12) or "member page" (command 13)
    CloseWay way;
    bool minimiseTheWindow;  // the window itself minimised and restored, else the main window
};

class Kiv3DKeyboardBackTest : public Kiv3DKeyboardFocusTest, public ::testing::WithParamInterface<KeyboardBackCase> {
protected:
    void CloseOpenWindows() override
    {
        Kiv3DKeyboardFocusTest::CloseOpenWindows();
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Form().isShown()) g->Unload();
    }
};

// A window that disables the main window, opened for the first time in the run, the main window minimised and
// restored while it is open, then closed: the keyboard goes back to the main window, and another program's
// window on the desktop neither gets it nor comes up over the main window. The window was shown before it
// disabled its owner, so it was not recorded as one that gives the keyboard back, and the window manager gave
// the keyboard to the other program (once raising its window over the main window).
TEST_P(Kiv3DKeyboardBackTest, AfterAMinimiseTheKeyboardGoesBackToTheMainWindowNotToAnotherProgram)
{
    const KeyboardBackCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(700, 500, 320, 240));
    // The user worked in the other program, then came back to Kiv3D.
    ASSERT_NO_FATAL_FAILURE(ComeBackFromAnotherProgram(other.Id(), W().Form()));

    const bool page = std::string(c.window) == "member page";
    ClickOn(W().Command(page ? 13 : 12).window());
    platform::Form* form = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] {
        if (page) form = program->Dialogs().Page().Loaded() ? &program->Dialogs().Page().Form() : nullptr;
        else form = program->Dialogs().GeneralData() ? &program->Dialogs().GeneralData()->Form() : nullptr;
        return form && form->isShown();
    })) << "the click opened no " << c.window;
    const xcb_window_t opened = XWindowOf(*form);
    ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(W().Form(), *form, c.minimiseTheWindow ? *form : W().Form()));
    ASSERT_TRUE(HoldsTheKeyboard(*form)) << "the " << c.window << " does not hold the keyboard after the restore";

    switch (c.way) {
    case CloseWay::Escape: ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff1b)); break;
    case CloseWay::Ok: ClickOn(program->Dialogs().GeneralData()->TitleBar().OkButton()); break;
    case CloseWay::CloseBox:
        if (page) AskWindowManager(opened, "_NET_CLOSE_WINDOW", 0, 2);  // the window manager's frame
        else ClickOn(program->Dialogs().GeneralData()->TitleBar().CloseButton());
        break;
    }
    // The window is gone from the window manager's list and the main window takes input again.
    ASSERT_TRUE(sim::waitUntil([&] { return !Listed(opened) && W().Form().enabled(); })) << "the window did not close";
    ExpectTheKeyboardBackWith(W().Form(), other.Id(), c.window);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DKeyboardBackTest,
                         ::testing::Values(KeyboardBackCase{"general data", CloseWay::Escape, true},
                                           KeyboardBackCase{"general data", CloseWay::Escape, false},
                                           KeyboardBackCase{"general data", CloseWay::Ok, true},
                                           KeyboardBackCase{"general data", CloseWay::Ok, false},
                                           KeyboardBackCase{"general data", CloseWay::CloseBox, true},
                                           KeyboardBackCase{"general data", CloseWay::CloseBox, false},
                                           KeyboardBackCase{"member page", CloseWay::Escape, true},
                                           KeyboardBackCase{"member page", CloseWay::Escape, false},
                                           KeyboardBackCase{"member page", CloseWay::CloseBox, true},
                                           KeyboardBackCase{"member page", CloseWay::CloseBox, false}),
                         [](const ::testing::TestParamInfo<KeyboardBackCase>& info) {
                             std::string name = std::string(info.param.window) == "member page" ? "MemberPage" : "GeneralData";
                             const CloseWay way = info.param.way;
                             return name + (way == CloseWay::Escape ? "_Escape" : way == CloseWay::Ok ? "_Ok" : "_CloseBox") +
                                    (info.param.minimiseTheWindow ? "_ItselfMinimised" : "_MainMinimised");
                         });

// ---------------------------------------------------------------- every window gives the keyboard back

struct AnyWindowBackCase {
    const char* window;
    bool escape;             // closed with Escape, else with the window manager's close box
    bool minimiseTheWindow;  // the window itself minimised and restored, else the main window
};

class Kiv3DAnyWindowBackTest : public Kiv3DKeyboardFocusTest, public ::testing::WithParamInterface<AnyWindowBackCase> {
protected:
    // Opens the window named as the user does: its command button, or for the selection filter the views'
    // tool list's action (which returns when the dialog has closed).
    void Open(const std::string& name)
    {
        const std::pair<const char*, int> commands[] = {{"file browser", 1},
                                                        {"snap spacing box", 8},
                                                        {"structure library", StructureGeneratorDialog::kCommandButton},
                                                        {"profile page", 10},
                                                        {"group-profile page", 11},
                                                        {"data clean-up", DataCleanupDialog::kCommandButton},
                                                        {"joint page", 15}};
        for (const auto& [window, command] : commands)
            if (name == window) return ClickOn(W().Command(command).window());
        if (name == "selection filter") return program->Views().Interaction().Actions.ShowSelectionFilter();
        ADD_FAILURE() << "no window " << name;
    }
};

// Each window the main window opens, minimised and restored (itself, which takes the main window with it, or
// the main window, which takes it along) and closed with Escape or the window manager's close box: the keyboard
// goes back to the main window, never to another program's window on the desktop, and that window does not come
// up over the main window. The selection filter had no owner: minimised, the main window left it alone on the
// desktop, and the keyboard went to the other program when it closed. The window is found as the top-level
// window that showed; one that runs an event loop of its own is handled from a timer inside that loop.
TEST_P(Kiv3DAnyWindowBackTest, TheKeyboardGoesBackToTheMainWindow)
{
    const AnyWindowBackCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheKeyboardBackAfterAMinimise(W().Form(), [&] { Open(c.window); }, c.window, c.minimiseTheWindow, c.escape));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Two windows stacked: the file browser, and its new-folder box over it. The box minimised and restored (it
// takes the browser and the main window with it), or the main window, and each closed with Escape, the box
// first: the browser has the keyboard back, then the main window, never another program's window.
class Kiv3DStackedWindowsBackTest : public Kiv3DKeyboardFocusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Kiv3DStackedWindowsBackTest, TheKeyboardGoesBackInTurn)
{
    const bool minimiseTheBox = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const xcb_window_t main = XWindowOf(W().Form());
    test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(700, 500, 320, 240));
    ASSERT_NO_FATAL_FAILURE(ComeBackFromAnotherProgram(other.Id(), W().Form()));
    MainWindowDialogSet& d = program->Dialogs();
    ClickOn(W().Command(1).window());
    ASSERT_TRUE(sim::waitUntil([&] { return d.FileBrowser() && d.FileBrowser()->Loaded() && d.FileBrowser()->Form().isShown(); }));
    FileBrowserDialog& browser = *d.FileBrowser();
    ASSERT_TRUE(HoldsTheKeyboard(browser.Form()));
    ClickOn(browser.Button1().window());
    ASSERT_TRUE(sim::waitUntil([&] { return browser.FolderBox() && browser.FolderBox()->Loaded() && browser.FolderBox()->Form().isShown(); }));
    InputBoxDialog& box = *browser.FolderBox();
    ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(W().Form(), box.Form(), minimiseTheBox ? box.Form() : W().Form()));
    ASSERT_TRUE(HoldsTheKeyboard(box.Form())) << "the new-folder box after the restore";
    ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff1b));
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded() && browser.Form().enabled(); }));
    EXPECT_TRUE(sim::waitUntil([&] { return FocusedWindow() == XWindowOf(browser.Form()); }))
        << "the keyboard is with " << KeyboardHolder(other.Id());
    ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff1b));
    ASSERT_TRUE(sim::waitUntil([&] { return !browser.Loaded() && W().Form().enabled(); })) << "the browser did not close";
    EXPECT_TRUE(sim::waitUntil([&] { return FocusedWindow() == main; }))
        << "the keyboard is with " << KeyboardHolder(other.Id());
    EXPECT_GT(StackPlaceOf(main), StackPlaceOf(other.Id())) << "the other program's window came up over the main window";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Minimised, Kiv3DStackedWindowsBackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "TheBox" : "TheMainWindow"; });

std::vector<AnyWindowBackCase> AnyWindowBackCases()
{
    const char* const windows[] = {"file browser",       "snap spacing box", "structure library", "profile page",
                                   "group-profile page", "data clean-up",    "selection filter",  "joint page"};
    std::vector<AnyWindowBackCase> cases;
    for (const char* name : windows)
        for (const bool escape : {true, false})
            for (const bool itself : {true, false}) cases.push_back({name, escape, itself});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DAnyWindowBackTest, ::testing::ValuesIn(AnyWindowBackCases()),
                         test_support::KeyboardBackCaseName<AnyWindowBackCase>);


// ---------------------------------------------------------------- the windows of the results give the keyboard back

struct ResultsWindowBackCase {
    const char* window;
    bool escape;             // closed with Escape, else with the window manager's close box
    bool minimiseTheWindow;  // the window itself minimised and restored, else the main window
};

class Kiv3DResultsWindowBackTest : public Kiv3DKeyboardFocusTest,
                                   public ::testing::WithParamInterface<ResultsWindowBackCase> {};

// With a model analysed, the analysis window the run leaves open (it keeps the main window disabled), the print
// dialog and the exit confirmation of the results, each minimised and restored and then closed: the keyboard
// goes back to the main window, never to another program's window.
TEST_P(Kiv3DResultsWindowBackTest, TheKeyboardGoesBackToTheMainWindow)
{
    const ResultsWindowBackCase c = GetParam();
    const std::string name = c.window;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("BACK"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "BACK.KV3"));
    AnalysisWindow& analysis = W().Analysis();
    if (name == "analysis window") {
        test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(700, 500, 320, 240));
        ASSERT_NO_FATAL_FAILURE(ComeBackFromAnotherProgram(other.Id(), W().Form()));
        ClickOn(W().ModeButton(1).window());
        ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && analysis.Loaded() && !analysis.RunInProgress(); }, 20000));
        const xcb_window_t opened = XWindowOf(analysis.Form());
        ASSERT_FALSE(W().Form().enabled()) << "the report leaves the main window enabled";
        ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(W().Form(), analysis.Form(), c.minimiseTheWindow ? analysis.Form() : W().Form()));
        EXPECT_TRUE(HoldsTheKeyboard(analysis.Form())) << "the analysis window does not hold the keyboard after the restore";
        if (c.escape) ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff1b));
        else AskWindowManager(opened, "_NET_CLOSE_WINDOW", 0, 2);
        ASSERT_TRUE(sim::waitUntil([&] { return !Listed(opened) && W().Form().enabled(); })) << "the analysis window did not close";
        ExpectTheKeyboardBackWith(W().Form(), other.Id(), name);
    } else {
        ClickOn(W().ModeButton(1).window());
        ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1 && analysis.Loaded() && !analysis.RunInProgress(); }, 20000));
        sim::click(analysis.TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !analysis.Loaded() && W().Form().enabled(); }));
        std::function<void()> open = [&] { ClickOn(W().Command(26).window()); };
        if (name == "exit confirmation")
            open = [&] {
                controls::OutTopBar& bar = W().TopBar();
                const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
                const platform::Rect at = bar.window().screenRect();
                ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
            };
        ASSERT_NO_FATAL_FAILURE(ExpectTheKeyboardBackAfterAMinimise(W().Form(), open, name, c.minimiseTheWindow, c.escape));
    }
    EXPECT_TRUE(endCodes.empty());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

std::vector<ResultsWindowBackCase> ResultsWindowBackCases()
{
    std::vector<ResultsWindowBackCase> cases;
    for (const char* name : {"analysis window", "print dialog", "exit confirmation"})
        for (const bool escape : {true, false})
            for (const bool itself : {true, false}) cases.push_back({name, escape, itself});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv3DResultsWindowBackTest, ::testing::ValuesIn(ResultsWindowBackCases()),
                         [](const ::testing::TestParamInfo<ResultsWindowBackCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.window))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name + (info.param.escape ? "_Escape" : "_CloseBox") +
                                    (info.param.minimiseTheWindow ? "_ItselfMinimised" : "_MainMinimised");
                         });

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
