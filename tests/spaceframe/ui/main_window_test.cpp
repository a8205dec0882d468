// The real main window, offscreen: its load and first activation (views tiled, start-up run), the bars
// laid out as the window's layout gives them, clicks on its buttons with synthesised input, an analysis
// run from the analysis button and the results switch, the view switches and the views' own close
// buttons, the top bar, a refused scale, a failed start-up, and its pictures for the gallery.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/ui/empty_view_pane.h"
#include "spaceframe/ui/main_window.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

// Builds the real KivMain offscreen against a scratch settings file. The dialog responder records
// each message and answers 1, and the print dialog and file browser are replaced by entries in
// opened. Start creates the window for a program folder, routes EndProgram into endCodes, shows
// the window and waits until StartupDone is -1. Tests then click its controls with synthesised
// input and read ProgramState s and the widgets. BuildPortal fills s with a small model after
// start-up, and TearDown unloads the analysis and member-results windows before the window is
// destroyed.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        folder = test_support::ScratchFolderOfThisTest("main_window_test");
        platform::setSettingsFile((folder / "settings.ini").string());
        platform::DialogResponder responder;
        responder.message = [this](const std::string& text, int, const std::string&) {
            messages.push_back(text);
            return 1;
        };
        platform::setDialogResponder(responder);
        // The print and browser launchers only record their names, so a test can tell which one a
        // button reached without a real dialog.
        dialogs.OpenPrintDialog = [this] { opened.push_back("print"); };
        dialogs.ShowFileBrowser = [this] { opened.push_back("browser"); };
    }
    void TearDown() override
    {
        // A test that failed before Start has no window, so there is nothing to unload.
        if (window) {
            window->Analysis().Unload();
            window->MemberResults().Unload();
        }
        window.reset();
        a.Files.CloseAll();
        platform::setDialogResponder({});
        sim::flush();
    }

    // The window of the build tree's program folder, shown and started.
    void Start(const std::filesystem::path& executableFolder = KIV_DATA_DIR)
    {
        // The default KIV_DATA_DIR is the build tree's program folder; the failed start-up test
        // builds its window from a damaged copy instead.
        window = std::make_unique<KivMain>(s, a, executableFolder, dialogs);
        window->EndProgram = [this](int code) { endCodes.push_back(code); };
        window->Show();
        // Start-up runs after Show; the test goes on only once StartupDone is -1 and fails here if
        // it never gets there.
        ASSERT_TRUE(sim::waitUntil([&] { return s.StartupDone == -1; }));
        sim::flush();
    }

    void Click(platform::Window& w) { sim::click(w, {w.width() / 2, w.height() / 2}); }

    // A portal frame 6 m wide and 3 m high, fixed at its feet, pushed sideways in load case 1.
    void BuildPortal()
    {
        const float xyz[4][3] = {{0, 0, 0}, {0, 0, 3}, {6, 0, 3}, {6, 0, 0}};
        for (int j = 0; j < 4; ++j) {
            JointRecord joint;
            joint.X = xyz[j][0];
            joint.Y = xyz[j][1];
            joint.Z = xyz[j][2];
            // Joints 1 and 4, at z = 0, get support code 1; SupportChanged is set on all four
            // joints.
            joint.Support = (j == 0 || j == 3) ? 1 : 0;
            joint.SupportChanged = 1;
            // AppendJoint numbers from 1, so array entry j becomes joint j + 1, which the member
            // ends below refer to.
            ASSERT_EQ(AppendJoint(s, joint), j + 1);
        }
        // The left column runs 1 to 2, the beam 2 to 3 and the right column 4 to 3, all three with
        // the same section values.
        const int ends[3][2] = {{1, 2}, {2, 3}, {4, 3}};
        for (const auto& e : ends) {
            MemberRecord member;
            member.Name = "B";
            member.Section = "TEST";
            member.JointI = e[0];
            member.JointJ = e[1];
            member.Area = 100;
            member.Ix = 10000;
            member.Iy = 10000;
            member.Ib = 10000;
            ASSERT_GT(AppendMember(s, member), 0);
        }
        JointLoadRecord load;
        load.Joint = 2;
        load.LoadCase = 1;
        // Px = 1 on joint 2, the top of the left column, is the sideways push.
        load.Px = 1;
        ASSERT_GT(AppendJointLoad(s, load), 0);
        s.ModelPath = (folder / "PORTAL").string();
    }

    std::filesystem::path folder;
    ProgramState s;
    AnalysisState a;
    MainWindowDialogs dialogs;
    std::vector<std::string> opened;
    std::vector<std::string> messages;
    std::vector<int> endCodes;
    std::unique_ptr<KivMain> window;
};

}  // namespace

TEST_F(MainWindowTest, StartsFullScreenWithTheBarsLaidOut)
{
    Start();
    KivMain& w = *window;
    const platform::Size screen = platform::screenSize();
    EXPECT_EQ(w.Form().left(), 0);
    EXPECT_EQ(w.Form().top(), 0);
    EXPECT_EQ(w.Form().width(), screen.width);
    EXPECT_EQ(w.Form().height(), screen.height);
    EXPECT_EQ(s.ScreenPixels[0], screen.width);
    EXPECT_EQ(s.LanguageFlag, 0);
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(messages.empty());

    // Top 80 pixels, left strip 53, bottom bar 22; the client area between them.
    EXPECT_EQ(w.PictureTop().geometry(), platform::Rect::fromSize(0, 0, screen.width, 80));
    // The left strip and the client area run from y = 80 down to 22 pixels above the bottom, so
    // their height is screen.height - 80 - 22.
    EXPECT_EQ(w.PictureLeft().geometry(), platform::Rect::fromSize(0, 80, 53, screen.height - 102));
    EXPECT_EQ(w.PictureBottom().geometry(), platform::Rect::fromSize(0, screen.height - 22, screen.width, 22));
    EXPECT_EQ(w.ClientArea().geometry(), platform::Rect::fromSize(53, 80, screen.width - 53, screen.height - 102));
    EXPECT_EQ(w.TopBar().window().width(), screen.width);
    // The menus 34 pixels down the top bar, 4 pixels (60 twips) in; the inputs 4900 twips before the
    // screen's right edge; the coordinates 4 pixels (60 twips) before the bottom bar's right edge.
    EXPECT_EQ(w.ToolFrame(2).window().top(), 34);
    EXPECT_EQ(w.ToolFrame(2).window().left(), 4);
    EXPECT_EQ(w.ToolFrame(3).window().left(), 4);
    // The frame sits 4900 twips before the right edge at 15 twips a pixel, rounded to the nearest
    // pixel by adding 7 before the whole division. On a 1920-pixel screen that is (28800 - 4900 +
    // 7) / 15 = 1593.
    EXPECT_EQ(w.ToolFrame(4).window().left(), (screen.width * 15 - 4900 + 7) / 15);
    EXPECT_EQ(w.CoordinatesFrame().window().left(), screen.width - w.CoordinatesFrame().window().width() - 4);
    EXPECT_EQ(w.CoordinatesFrame().window().top(), 2);
    // The logo's bottom edge ends 2 pixels past the left strip's height.
    EXPECT_EQ(w.Logo().window().top() + w.Logo().window().height(), w.PictureLeft().height() + 2);
    // Data input at start: the data menus shown, the results menu hidden.
    EXPECT_TRUE(w.ToolFrame(2).window().visible());
    EXPECT_TRUE(w.ToolFrame(5).window().visible());
    EXPECT_FALSE(w.ToolFrame(3).window().visible());
    // Data input (mode button 0) is down. Mode buttons 1 and 2 become enabled only later: 1 once a
    // model with members is drawn, 2 once the analysis has run.
    EXPECT_TRUE(w.ModeButton(0).value());
    EXPECT_FALSE(w.ModeButton(1).enabled());
    EXPECT_FALSE(w.ModeButton(2).enabled());
    EXPECT_FALSE(w.Command(29).window().visible());
    EXPECT_TRUE(w.Command(20).value());
    EXPECT_TRUE(w.Command(5).value());
    // The tooltip is in Turkish because no language was stored, which gives language flag 0.
    EXPECT_EQ(w.Command(17).window().toolTipText(), "eleman kopyeleme");
    // The start-up ran: the library is loaded and the new model's lists are filled.
    EXPECT_GT(s.ProfileCount, 0);
    // Combo2 is the load-case list, whose index is the case number (see the load-case test), so
    // index 1 means case 1 at start.
    EXPECT_EQ(w.Combo2().listCount(), 5);
    EXPECT_EQ(w.Combo2().listIndex(), 1);
    EXPECT_EQ(w.Combo2().list(0), "0-YUKSUZ");
    EXPECT_EQ(w.Combo1().text(), "5");
    EXPECT_EQ(w.TxtScale().text(), "1");
    EXPECT_EQ(w.Label2(2).caption(), "YUK OLCEGI");
    EXPECT_EQ(w.PromptLine().caption(), "");
    EXPECT_EQ(w.Coordinate(0).caption(), "X=0");
    // Three views: the plan on the left at full height, the section over the 3D view on the right.
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 1, 1}));
    const int cw = w.ClientArea().width(), ch = w.ClientArea().height();
    // The plan takes the left half of the client area, cw / 2 wide, at full height. The section
    // starts at that same x, and the 3D view's bottom meets the client area's bottom.
    EXPECT_EQ(w.Pane(ViewWindow::Plan).PaneWindow().geometry(), platform::Rect::fromSize(0, 0, cw / 2, ch));
    EXPECT_EQ(w.Pane(ViewWindow::Section).PaneWindow().left(), cw / 2);
    EXPECT_EQ(w.Pane(ViewWindow::View3D).PaneWindow().top() + w.Pane(ViewWindow::View3D).PaneWindow().height(), ch);
    for (const ViewWindow v : {ViewWindow::Plan, ViewWindow::Section, ViewWindow::View3D})
        EXPECT_TRUE(w.Pane(v).PaneWindow().visible());

    gallery::save(platform::windowPicture(w.Form()), "kiv3d_main_window_empty");
}

// The data-edit menu's buttons each show their picture on screen; the joint-shift button 27 had none.
TEST_F(MainWindowTest, DataEditButtonsShowTheirPictures)
{
    Start();
    // Collects every distinct colour of a picture, pixel by pixel.
    const auto colours = [](const platform::Surface& picture) {
        std::set<platform::Colour> seen;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) seen.insert(picture.pixel(x, y));
        return seen;
    };
    for (const int index : {12, 13, 15, 14, 16, 17, 18, 19, 27}) {
        SCOPED_TRACE(index);
        const platform::Window& button = window->Command(index).window();
        ASSERT_TRUE(button.visible());
        const std::set<platform::Colour> shown = colours(platform::windowPicture(button));
        // The picture's own inks, besides the button's face and edges: the joint shift draws its new place
        // red, the arrow green and the members blue.
        int inks = 0;
        // Counts how many of the four ink colours appear at all; every button must show at least
        // one.
        for (const platform::Colour ink : {0x0000D0u, 0x008000u, 0xC00000u, 0x806040u}) inks += shown.count(ink) ? 1 : 0;
        EXPECT_GE(inks, 1);
        if (index == 27) {
            EXPECT_EQ(inks, 3);
        }
    }
    gallery::save(platform::windowPicture(window->ToolFrame(2).window()), "kiv3d_main_window_data_edit_buttons");
}

TEST_F(MainWindowTest, ASecondActivationDoesNothing)
{
    Start();
    const double childWidth = s.ChildWidth;
    const std::string folderBefore = s.ProgramFolder;
    // ChildWidth is overwritten after the first activation. If Activate ran the start-up again it
    // would set the width anew, so 1234 surviving shows the second activation did nothing.
    s.ChildWidth = 1234;
    window->Activate();
    EXPECT_EQ(s.ChildWidth, 1234);
    EXPECT_EQ(s.ProgramFolder, folderBefore);
    // The first activation did set a width, so the check above is not passing on an untouched
    // zero.
    EXPECT_NE(childWidth, 0);
}

TEST_F(MainWindowTest, ClickedCommandsSteerThePendingCommand)
{
    Start();
    KivMain& w = *window;
    // Button 17 arms command 2, stays pressed and shows its prompt.
    Click(w.Command(17).window());
    EXPECT_EQ(s.PendingCommand, 2);
    EXPECT_TRUE(w.Command(17).value());
    EXPECT_EQ(w.PromptLine().caption(), "KOPYALAMA ICIN ELEMAN SECIN");
    // Button 4 starts the zoom window: PendingCommand 0 and step 1, and it releases button 17.
    Click(w.Command(4).window());
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_EQ(s.ZoomWindowStep, 1);
    EXPECT_FALSE(w.Command(17).value());
    EXPECT_EQ(w.PromptLine().caption(), "ZOOM WINDOW ICIN 1. NOKTAYI SECIN");
    // Button 21 sets SelectionTarget 1 and releases button 20, which was pressed at start.
    Click(w.Command(21).window());
    EXPECT_EQ(s.SelectionTarget, 1);
    EXPECT_FALSE(w.Command(20).value());
    // The file buttons open the browser; without a launcher a command's button comes up again.
    Click(w.Command(2).window());
    EXPECT_EQ(opened, std::vector<std::string>{"browser"});
    EXPECT_EQ(s.FileBrowserMode, 1);
    EXPECT_TRUE(w.Command(2).value());
    // Clicking 12 also releases button 2, which the browser click had left pressed.
    Click(w.Command(12).window());
    EXPECT_FALSE(w.Command(12).value());
    EXPECT_FALSE(w.Command(2).value());
}

TEST_F(MainWindowTest, AnalysisButtonRunsTheAnalysisAndTheResultsSwitchReadsItBack)
{
    Start();
    KivMain& w = *window;
    BuildPortal();
    EXPECT_FALSE(w.ModeButton(1).enabled());
    w.RedrawAllViews();  // the drawing of a model with members enables the analysis
    EXPECT_TRUE(w.ModeButton(1).enabled());
    Click(w.ModeButton(1).window());
    // The streamed text is the first line of the analysis window's list, shown only if the run did
    // not reach results mode.
    ASSERT_EQ(s.ResultsMode, 1) << (w.Analysis().List1().listCount() > 0 ? w.Analysis().List1().list(0) : "");
    // Three elements, one for each member of the portal.
    EXPECT_EQ(s.AnalysisElementCount, 3);
    EXPECT_TRUE(w.ModeButton(2).value());
    EXPECT_TRUE(w.ModeButton(2).enabled());
    EXPECT_FALSE(w.ModeButton(1).value());
    EXPECT_TRUE(w.ToolFrame(3).window().visible());
    EXPECT_FALSE(w.ToolFrame(2).window().visible());
    EXPECT_EQ(w.Label2(2).caption(), "DEPLASMAN OLCEGI");
    // The scale box switches from the load scale 1 to the displacement scale .5, and its label
    // changes with it.
    EXPECT_EQ(w.TxtScale().text(), ".5");
    EXPECT_TRUE(w.Command(25).value());
    EXPECT_FALSE(w.Form().enabled()) << "the analysis window keeps the main window disabled";
    gallery::save(platform::windowPicture(w.Form()), "kiv3d_main_window_with_model");

    // Unloading the analysis window gives the main window its input back.
    ASSERT_TRUE(w.Analysis().Unload());
    EXPECT_TRUE(w.Form().enabled());
    Click(w.Command(23).window());
    EXPECT_TRUE(w.MemberResults().Form().visible());
    // Going back to data input hides the member results and shows the data menus again.
    Click(w.ModeButton(0).window());
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_FALSE(w.MemberResults().Form().visible());
    EXPECT_TRUE(w.ToolFrame(2).window().visible());
    // AnalysisElementCount is zeroed so that the next check proves mode button 2 reads the results
    // back rather than keeping the old count.
    s.AnalysisElementCount = 0;
    Click(w.ModeButton(2).window());
    EXPECT_EQ(s.ResultsMode, 1);
    EXPECT_EQ(s.AnalysisElementCount, 3);
    EXPECT_EQ(s.AnalysisElementTable[2].Member, 2);
    EXPECT_TRUE(messages.empty());

    // Minimising puts the result windows away first.
    Click(w.Command(23).window());
    ASSERT_TRUE(w.MemberResults().Form().visible());
    std::int16_t minimise = controls::OutTopBar::kMinimise;
    w.TopBar().ButtonClick(minimise);
    EXPECT_FALSE(w.MemberResults().Form().visible());
}

TEST_F(MainWindowTest, ViewSwitchesAndTheViewsOwnCloseButtons)
{
    Start();
    KivMain& w = *window;
    // Switching off view 1 hides the section and lets the 3D view take the full client height.
    Click(w.ViewSwitch(1).window());
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_FALSE(w.Pane(ViewWindow::Section).PaneWindow().visible());
    const int cw = w.ClientArea().width(), ch = w.ClientArea().height();
    EXPECT_EQ(w.Pane(ViewWindow::View3D).PaneWindow().height(), ch);

    // The 3D view's own close button.
    auto& pane3d = dynamic_cast<EmptyViewPane&>(w.Pane(ViewWindow::View3D));
    platform::Window& bar = pane3d.TitleBar().window();
    const platform::Rect close = pane3d.TitleBar().CloseRect();
    // Clicks the middle of the close rectangle, in the title bar's own coordinates.
    sim::click(bar, {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 0, 0}));
    EXPECT_FALSE(w.ViewSwitch(2).value());
    EXPECT_TRUE(w.Form().visible()) << "a view's close never closes the main window";
    // With one view left, the plan fills the whole client area.
    EXPECT_EQ(w.Pane(ViewWindow::Plan).PaneWindow().geometry(), platform::Rect::fromSize(0, 0, cw, ch));

    // The last view stays open, whichever way it is closed.
    Click(w.ViewSwitch(0).window());
    EXPECT_EQ(s.ViewFlags[0], 1);
    EXPECT_TRUE(w.ViewSwitch(0).value());
    auto& plan = dynamic_cast<EmptyViewPane&>(w.Pane(ViewWindow::Plan));
    const platform::Rect planClose = plan.TitleBar().CloseRect();
    sim::click(plan.TitleBar().window(), {(planClose.left + planClose.right) / 2, (planClose.top + planClose.bottom) / 2});
    EXPECT_EQ(s.ViewFlags[0], 1);
    EXPECT_TRUE(w.Pane(ViewWindow::Plan).PaneWindow().visible());

    // Turning the section back on does not bring back the 3D view that was closed by its own
    // button.
    Click(w.ViewSwitch(1).window());
    EXPECT_EQ(s.ViewFlags, (std::array<std::int32_t, 3>{1, 1, 0}));
    EXPECT_TRUE(w.Pane(ViewWindow::Section).PaneWindow().visible());
}

TEST_F(MainWindowTest, TopBarPrintAndHelpAsTheBarNumbersThem)
{
    Start();
    std::int16_t print = controls::OutTopBar::kPrint, help = controls::OutTopBar::kHelp;
    window->TopBar().ButtonClick(print);
    EXPECT_EQ(opened, std::vector<std::string>{"print"});
    EXPECT_TRUE(messages.empty());
    window->TopBar().ButtonClick(help);  // the build tree's program folder has no help file
    ASSERT_EQ(messages.size(), 1u);
    // The message names the missing help file, and no dialog is opened for it.
    EXPECT_NE(messages[0].find("kiv3d.chm"), std::string::npos);
    EXPECT_EQ(opened.size(), 1u);
    // Nor has it the sample project.
    Click(window->Helpimg());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("celik_proje"), std::string::npos);
}

TEST_F(MainWindowTest, ScaleBoxRefusesZeroAndShowsTheScaleAgain)
{
    Start();
    KivMain& w = *window;
    w.TxtScale().setFocus();
    w.TxtScale().setText("0");
    // Key code 13 is Enter, which applies the typed scale.
    sim::pressKey(w.TxtScale(), 13);
    // Zero is refused with one message; the load scale stays 1 and the box shows 1 again.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FLOAT_EQ(s.LoadScale, 1.0f);
    EXPECT_EQ(w.TxtScale().text(), "1");
    // A comma is taken as the decimal sign: "2,5" becomes 2.5, with no message.
    w.TxtScale().setText("2,5");
    sim::pressKey(w.TxtScale(), 13);
    EXPECT_FLOAT_EQ(s.LoadScale, 2.5f);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainWindowTest, LoadCaseListSetsTheCurrentCase)
{
    Start();
    // The list index is taken as the load-case number and also stored as text in the combo's tag.
    window->Combo2().setListIndex(3);
    EXPECT_EQ(s.CurrentLoadCase, 3);
    EXPECT_EQ(window->Combo2().tag(), "3");
    // Combo1 sets the label font size: index 4 gives 8, while the box showed 5 at start.
    window->Combo1().setListIndex(4);
    EXPECT_EQ(s.LabelFontSize, 8);
}

TEST_F(MainWindowTest, TaskBarButtonLeavesRoomForThePanelAndGivesItBack)
{
    Start();
    KivMain& w = *window;
    const platform::Size screen = platform::screenSize();
    TaskBar bar;
    bar.Edge = TaskBarEdge::Bottom;
    bar.Top = screen.height - 40;
    bar.Right = screen.width;
    bar.Bottom = screen.height;
    // The panel is handed to the window directly, so the result does not depend on the desktop the
    // test runs on.
    w.SetDesktopTaskBarForTesting(bar);
    Click(w.TaskBarButton().window());
    EXPECT_EQ(w.Form().height(), screen.height - 40);
    EXPECT_EQ(w.TaskBarButton().window().tag(), "1");
    EXPECT_EQ(s.WindowLayout[2], 5);
    // The bottom bar moves up with the window: its top is 22 pixels above the new height.
    EXPECT_EQ(w.PictureBottom().top(), screen.height - 40 - 22);
    EXPECT_EQ(w.Pane(ViewWindow::Plan).PaneWindow().height(), w.ClientArea().height());
    // The second click gives the full screen back and clears both the tag and the layout value.
    Click(w.TaskBarButton().window());
    EXPECT_EQ(w.Form().height(), screen.height);
    EXPECT_EQ(w.TaskBarButton().window().tag(), "");
    EXPECT_EQ(s.WindowLayout[2], 0);
}

TEST_F(MainWindowTest, SettingsGiveTheSizeAndTheLanguage)
{
    // The settings are stored before Start because the window reads them at start-up; Kiv4MinPix 1
    // turns on the fixed size from Xpixel and Ypixel.
    platform::saveSetting("Settings", "Kiv4MinPix", "1");
    platform::saveSetting("Settings", "Xpixel", "1024");
    platform::saveSetting("Settings", "Ypixel", "768");
    platform::saveSetting("Settings", "KIVlanguage", "1");
    Start();
    EXPECT_EQ(window->Form().width(), 1024);
    EXPECT_EQ(window->Form().height(), 768);
    // Language 1 switches the top bar, the tooltips, the menu captions and the lists to English.
    EXPECT_EQ(s.LanguageFlag, 1);
    EXPECT_EQ(window->TopBar().LISAN(), 1);
    EXPECT_EQ(window->Command(17).window().toolTipText(), "copy member");
    EXPECT_EQ(window->ToolFrame(2).Caption(), "DATA/EDIT MENU");
    EXPECT_EQ(window->Combo2().list(0), "0-UNLOAD");
    EXPECT_EQ(window->Label2(2).caption(), "LOAD SCALE");
}

TEST_F(MainWindowTest, AFailedStartUpEndsTheProgramAfterItsMessage)
{
    // A program folder whose options file is damaged.
    for (const auto& entry : std::filesystem::directory_iterator(KIV_DATA_DIR))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    // Only the copy's KIVCARD.OPS is overwritten; the build tree's folder is left as it is.
    test_support::WriteBytes(folder / "KIVCARD.OPS", "\"OPTIONS\"\r\nabc,0,0\r\n");
    window = std::make_unique<KivMain>(s, a, folder, dialogs);
    window->EndProgram = [this](int code) { endCodes.push_back(code); };
    window->Show();
    // The test waits for EndProgram instead of using Start, which would wait on StartupDone.
    ASSERT_TRUE(sim::waitUntil([&] { return !endCodes.empty(); }));
    // The program ends exactly once, with code 1, after a single message that names the bad file.
    EXPECT_EQ(endCodes, std::vector<int>{1});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("KIVCARD.OPS"), std::string::npos);
}
