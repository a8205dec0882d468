// Kiv1's main window and file dialogs as real windows, driven with synthesised input: the layout after
// the start-up, the buttons, the wheel and the pan on the canvas, the context menus, the open-file dialog
// and the input box. Their pictures go to the gallery.
#include "planeframe/ui/plane_main_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/plane_run_start_up.h"
#include "planeframe/ui/plane_command_table.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/ui/plane_file_dialog_windows.h"
#include "planeframe/ui/plane_main_window_placement.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

// Fixture that builds a real main window for a 1024 x 768 screen and then runs the program's
// start-up against a prepared program folder. Each test starts from that laid-out window and an
// empty model.
class PlaneMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        // The same messages vector is checked later: a refused snap spacing in the input-box test
        // leaves it non-empty.
        const test_support::TestProgramFolders folders = test_support::PrepareKiv1ProgramFolder("plane_main_window", messages);
        folder = folders.folder;
        programFolder = folders.programFolder;

        // The window is built on the state before start-up runs, because the start-up test checks
        // the layout that PlaneRunStartUp leaves on this window.
        s = std::make_unique<PlaneProgramState>();
        PlaneMainWindow::Environment env;
        env.screenWidth = 1024;
        env.screenHeight = 768;
        window = std::make_unique<PlaneMainWindow>(*s, env);
        PlaneStartUpEnvironment start;
        start.executableFolder = programFolder;
        // A fatal failure here stops SetUp, and gtest then skips the test body.
        ASSERT_TRUE(PlaneRunStartUp(*s, start));
        sim::flush();
    }
    void TearDown() override
    {
        // The window was constructed with a reference to *s, so it goes first and never outlives
        // the state.
        window.reset();
        s.reset();
        // Clears any dialog responder a test set, so the next test does not inherit it.
        platform::setDialogResponder({});
        sim::flush();
    }

    // A portal: columns 3 m high at X = 0 and 5, fixed at their feet, and a beam between their heads.
    void portal()
    {
        // Joints are numbered from 1, because JointCount is incremented before it is used as the
        // index. Support 1 is the fixed foot used by the portal.
        const auto joint = [this](double x, double y, int support) {
            const int j = ++s->JointCount;
            s->PlaneJointTable[j].X = static_cast<float>(x);
            s->PlaneJointTable[j].Y = static_cast<float>(y);
            s->PlaneJointTable[j].Support = static_cast<std::int16_t>(support);
            s->PlaneJointTable[j].SupportChanged = 1;
            return j;
        };
        // Each member is named "C" plus its own number. The beam, added second, is therefore C2,
        // which the context-menu test expects.
        const auto member = [this](int i, int j) {
            const int m = ++s->MemberCount;
            s->PlaneMemberTable[m].Name = FitName("C" + std::to_string(m));
            s->PlaneMemberTable[m].Section = FitName("30x50");
            s->PlaneMemberTable[m].JointI = static_cast<std::int16_t>(i);
            s->PlaneMemberTable[m].JointJ = static_cast<std::int16_t>(j);
        };
        // The comma-separated initialisers run in order, giving a = 1 at (0,0), b = 2 at (0,3), c
        // = 3 at (5,3) and d = 4 at (5,0), with a and d fixed.
        const int a = joint(0, 0, 1), b = joint(0, 3, 0), c = joint(5, 3, 0), d = joint(5, 0, 1);
        member(a, b);
        member(b, c);
        member(c, d);
        // Fitting the view sets the model-to-pixel mapping that JointPoint and the canvas tests
        // rely on.
        window->Commands().FitAndRedraw();
        sim::flush();
    }

    // Returns a joint's pixel on the canvas, truncated toward zero to whole pixels.
    platform::Point JointPoint(int joint)
    {
        const PixelPosition p = JointPixel(*s, joint);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    fs::path folder, programFolder;
    std::vector<std::string> messages;
    std::unique_ptr<PlaneProgramState> s;
    std::unique_ptr<PlaneMainWindow> window;
};

TEST_F(PlaneMainWindowTest, StartUpLaysTheWindowOutOnTheScreen)
{
    EXPECT_TRUE(window->Form().isShown());
    EXPECT_EQ(window->Form().width(), 1024);
    EXPECT_EQ(window->Form().height(), 768);
    // The canvas keeps a 50-pixel left margin and 95 pixels of height below the form: 974 x 673 at
    // 1024 x 768.
    EXPECT_EQ(window->Canvas().left(), 50);
    EXPECT_EQ(window->Canvas().top(), 80);
    EXPECT_EQ(window->Canvas().width(), 1024 - 50);
    EXPECT_EQ(window->Canvas().height(), 768 - 95);
    // The state's drawing width is five pixels less than the canvas widget, 969 here.
    EXPECT_EQ(s->CanvasWidth, 1024 - 55);
    // The prompt line sits two pixels below the canvas bottom: 80 + 673 + 2 = 755.
    EXPECT_EQ(window->PromptLine().top(), 80 + 673 + 2);
    EXPECT_EQ(window->Command(2).window().left(), 1024 - 200);
    EXPECT_EQ(window->Coordinate(0).caption(), "X=0");
    EXPECT_EQ(window->Combo1().text(), "6");
    ASSERT_EQ(window->Combo2().listCount(), 5);
    EXPECT_EQ(window->Combo2().listIndex(), 1);
    EXPECT_EQ(window->Combo2().list(0), "0-YUKSUZ");
    // The analysis mode button stays disabled until the model has members.
    EXPECT_FALSE(window->ModeButton(1).enabled()) << "no members: nothing to analyse";
    EXPECT_TRUE(window->ModeButton(0).value());
    EXPECT_FALSE(window->ToolFrame(3).window().visible());
}

// The stored size gives the window and its canvas. Closing the window (as the window manager does) asks
// first: it shows the exit confirmation, as the top bar's close does, and neither ends the program nor closes
// the window (it ended the program at once, and an unsaved model was lost).
TEST_F(PlaneMainWindowTest, StoredSizeGivesTheWindowAndItsCanvasAndClosingAsksFirst)
{
    // Drops SetUp's window so a second one can be built on the same state with stored settings.
    window.reset();
    PlaneMainWindow::Environment env;
    env.screenWidth = 1024;
    env.screenHeight = 768;
    // Only these four keys have stored values; any other key gets the caller's fallback.
    env.readSetting = [](const std::string& key, const std::string& fallback) -> std::string {
        if (key == "Kiv4MinPix") return "1";
        if (key == "TaskBar") return "1";
        if (key == "Xpixel") return "800";
        if (key == "Ypixel") return "600";
        return fallback;
    };
    // A 30-pixel task bar along the bottom of the screen, from y = 738 to 768.
    env.taskBar = {platform::TaskBarEdge::Bottom, 0, 738, 1024, 768};
    window = std::make_unique<PlaneMainWindow>(*s, env);
    std::vector<int> ended;
    // Records the exit code instead of ending the test process.
    window->EndProgram = [&](int code) { ended.push_back(code); };
    PlaneStartUpEnvironment start;
    start.executableFolder = programFolder;
    ASSERT_TRUE(PlaneRunStartUp(*s, start));
    EXPECT_EQ(window->Form().left(), 0);
    EXPECT_EQ(window->Form().top(), 0);
    EXPECT_EQ(window->Form().width(), 800);
    EXPECT_EQ(window->Form().height(), 600);
    // The same margins as at start-up: 800 - 50 = 750 and 600 - 95 = 505.
    EXPECT_EQ(window->Canvas().width(), 750);
    EXPECT_EQ(window->Canvas().height(), 505);
    EXPECT_EQ(s->ScreenPixels[0], 800);
    int asked = 0;
    PlaneMainWindowDialogs dialogs;
    dialogs.ShowExitConfirmation = [&] { ++asked; };
    window->SetDialogs(dialogs);
    window->Form().show();
    // unload returns false, meaning the close was refused: the confirmation hook runs once and the
    // form stays visible.
    EXPECT_FALSE(window->Form().unload());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(window->Form().visible());
}

TEST_F(PlaneMainWindowTest, ButtonsStepTheCommandsAndAModelEnablesTheAnalysis)
{
    portal();
    EXPECT_TRUE(window->ModeButton(1).enabled());
    // A point inside each command button, used for every click.
    const platform::Point middle{14, 12};
    sim::click(window->Command(6).window(), middle);
    EXPECT_EQ(s->GridOn, 0);
    EXPECT_TRUE(window->Command(6).value());
    // Pressing a second command releases the first, so only Command(19) stays down, and the prompt
    // line changes to that command's caption.
    sim::click(window->Command(19).window(), middle);
    EXPECT_EQ(s->PendingCommand, 4);
    EXPECT_FALSE(window->Command(6).value());
    EXPECT_TRUE(window->Command(19).value());
    EXPECT_EQ(window->PromptLine().caption(), "SILMEK ICIN ELEMAN SECIN");

    // The load-case list chooses the case drawn.
    window->Combo2().setListIndex(0);
    EXPECT_EQ(s->CurrentLoadCase, 0);

    gallery::save(platform::windowPicture(window->Form()), "kiv1_main_window");
}

TEST_F(PlaneMainWindowTest, WheelAndMiddleDragZoomAndPanTheCanvas)
{
    portal();
    const double scale = s->ViewScale;
    // The pointer is moved onto the joint, off it by one pixel and back, so the last move the
    // canvas sees ends exactly on the joint before the wheel rolls there.
    const platform::Point at = JointPoint(2);
    sim::moveMouse(window->Canvas(), at);
    sim::moveMouse(window->Canvas(), {at.x + 1, at.y});
    sim::moveMouse(window->Canvas(), at);
    // One notch multiplies the scale by 1.5 about the pointer. For example, 40 px/m becomes 60
    // px/m, and the model point under the pointer must stay within 1/40 m of joint 2.
    sim::rollWheel(window->Canvas(), at, 120);  // a notch away from the user zooms in
    EXPECT_NEAR(s->ViewScale, scale * 1.5, 1e-9);
    const PixelPosition under = CanvasToModel(*s, at.x, at.y);
    const PixelPosition joint = {s->PlaneJointTable[2].X, s->PlaneJointTable[2].Y};
    EXPECT_NEAR(under.x, joint.x, 1.0 / scale);
    EXPECT_NEAR(under.y, joint.y, 1.0 / scale);

    // A 40-pixel middle-button drag to the right moves the left edge of the view window by 40 /
    // ViewScale toward lower X. At 60 px/m that is about 0.667 m, so the model follows the
    // pointer.
    const double left = s->ViewWindow[0];
    sim::pressMouse(window->Canvas(), platform::MouseButton::Middle, {300, 300});
    sim::moveMouse(window->Canvas(), {340, 300});
    sim::releaseMouse(window->Canvas(), platform::MouseButton::Middle, {340, 300});
    EXPECT_NEAR(s->ViewWindow[0], left - 40 / s->ViewScale, 1e-9);
}

TEST_F(PlaneMainWindowTest, RightClicksOpenTheMemberAndJointMenus)
{
    portal();
    // Joints 2 and 3 share Y = 3, so halfway between them at joint 2's height lies on the beam,
    // C2.
    const platform::Point beam{(JointPoint(2).x + JointPoint(3).x) / 2, JointPoint(2).y};
    sim::moveMouse(window->Canvas(), beam);
    sim::click(window->Canvas(), beam, platform::MouseButton::Right);
    // The menu is polled for rather than checked at once, since it may open only after the click
    // has returned.
    ASSERT_TRUE(sim::waitUntil([&] { return window->MemberMenu().isOpen(); }));
    EXPECT_EQ(window->MemberMenu().captions(),
              (std::vector<std::string>{"Member C2", "Member Delete", "Member Copy", "Member Move"}));
    gallery::save(window->MemberMenu().picture(), "kiv1_context_menu_member");
    // Item 1 is "Member Delete"; item 0 is the heading naming the member.
    window->MemberMenu().pickItem(1);
    EXPECT_FALSE(window->MemberMenu().isOpen());
    // After the delete, the old C3 is stored as member 2, so the member table closes the gap. All
    // four joints remain.
    EXPECT_EQ(s->MemberCount, 2);
    EXPECT_EQ(TrimRight(s->PlaneMemberTable[2].Name), "C3");
    EXPECT_EQ(s->JointCount, 4) << "the columns still use every joint";

    sim::click(window->Canvas(), JointPoint(4), platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([&] { return window->JointMenu().isOpen(); }));
    EXPECT_EQ(window->JointMenu().captions(), (std::vector<std::string>{"Joint 4", "Joint Move"}));
    gallery::save(window->JointMenu().picture(), "kiv1_context_menu_joint");
    window->JointMenu().close();
}

// Adds the input box and the open-file dialog. Both share one services object that records model
// reads and released commands, and their owner is the main window's form.
class PlaneFileDialogWindowsTest : public PlaneMainWindowTest {
protected:
    void SetUp() override
    {
        PlaneMainWindowTest::SetUp();
        services.Owner = &window->Form();
        services.ModelRead = [this] { ++modelsRead; };
        services.ReleaseCommand = [this](int command) { released.push_back(command); };
        box = std::make_unique<PlaneInputBox>(*s, services);
        // The open dialog is built with a reference to the box, so the box is made first.
        open = std::make_unique<PlaneOpenFileDialog>(*s, services, *box);
    }
    void TearDown() override
    {
        // The dialogs are destroyed in reverse order: open, then box. Only after that does the
        // base TearDown destroy the window that services.Owner points into.
        open.reset();
        box.reset();
        PlaneMainWindowTest::TearDown();
    }

    PlaneDialogServices services;
    int modelsRead = 0;
    std::vector<int> released;
    std::unique_ptr<PlaneInputBox> box;
    std::unique_ptr<PlaneOpenFileDialog> open;
};

TEST_F(PlaneFileDialogWindowsTest, OpenFileDialogListsTheModelsAndReadsTheOneDoubleClicked)
{
    portal();
    // A subfolder and a .txt file sit beside the model, and the file list must show only the .KV1
    // file.
    fs::create_directories(programFolder / "KIV1" / "JOBS");
    ASSERT_TRUE(PlaneSaveModelFile(*s, programFolder / "KIV1" / "PORTAL.KV1"));
    test_support::WriteBytes(programFolder / "KIV1" / "notes.txt", "x");
    // Emptying the counts makes the reread portal visible as three members again.
    s->JointCount = 0;
    s->MemberCount = 0;

    open->Show();
    // The open dialog is modal: showing it disables the main window.
    EXPECT_FALSE(window->Form().enabled());
    EXPECT_TRUE(open->Form().enabled());
    ASSERT_EQ(open->File1().listCount(), 1);
    EXPECT_EQ(open->File1().list(0), "PORTAL.KV1");
    EXPECT_EQ(open->ChosenName().caption(), "");
    sim::click(open->File1(), {20, 8});
    EXPECT_EQ(open->ChosenName().caption(), "PORTAL.KV1");
    const platform::Surface dialogPicture = platform::windowPicture(open->Form());
    gallery::save(dialogPicture, "kiv1_file_dialog");
    picture_checks::expectNotBlank(dialogPicture, "kiv1_file_dialog");
    picture_checks::expectTitleBar(dialogPicture, open->TitleBar(), open->Form(), "kiv1_file_dialog");
    picture_checks::expectLabelShown(dialogPicture, open->ChosenName(), open->Form());

    // A double-click reads the file, closes the dialog, re-enables the main window and releases
    // command 21 once. The model name drops the extension.
    sim::doubleClick(open->File1(), {20, 8});
    EXPECT_FALSE(open->Loaded());
    EXPECT_TRUE(window->Form().enabled());
    EXPECT_EQ(modelsRead, 1);
    EXPECT_EQ(s->MemberCount, 3);
    EXPECT_EQ(s->FileName, "PORTAL");
    EXPECT_EQ(released, std::vector<int>{21});
}

TEST_F(PlaneFileDialogWindowsTest, NewFolderBoxMakesTheFolderAndTheListsMoveThere)
{
    open->Show();
    // Button1 opens the input box over the open dialog, and the dialog stays disabled while the
    // box is loaded.
    sim::click(open->Button1().window(), {10, 10});
    ASSERT_TRUE(box->Loaded());
    EXPECT_FALSE(open->Form().enabled());
    EXPECT_NE(box->StatusBar1().caption().find("/Yeni Klasor"), std::string::npos);
    box->Text1().setText("JOBS");
    // OK creates the folder under the model folder and moves the dialog's lists into it.
    box->Ok();
    EXPECT_FALSE(box->Loaded());
    EXPECT_TRUE(open->Form().enabled());
    EXPECT_TRUE(fs::is_directory(programFolder / "KIV1" / "JOBS"));
    EXPECT_EQ(open->Folder().filename(), "JOBS");
    open->Unload();
}

TEST_F(PlaneFileDialogWindowsTest, SaveNameBoxWarnsOfAnOverwriteAndSaves)
{
    portal();
    fs::create_directories(programFolder / "KIV1");
    ASSERT_TRUE(PlaneSaveModelFile(*s, programFolder / "KIV1" / "FRAME.KV1"));
    box->ShowSaveName();
    EXPECT_FALSE(window->Form().enabled());
    // The notice is updated as the text changes, before OK. It names FRAME.KV1 because that file
    // already exists.
    box->Text1().setText("FRAME");
    EXPECT_EQ(box->StatusBar1().caption(), "FRAME.KV1 uzerine kaydedilecektir.");
    const platform::Surface boxPicture = platform::windowPicture(box->Form());
    gallery::save(boxPicture, "kiv1_input_box");
    picture_checks::expectNotBlank(boxPicture, "kiv1_input_box");
    picture_checks::expectTitleBar(boxPicture, box->TitleBar(), box->Form(), "kiv1_input_box");
    picture_checks::expectLabelShown(boxPicture, box->StatusBar1(), box->Form());
    box->Ok();
    EXPECT_FALSE(box->Loaded());
    EXPECT_TRUE(window->Form().enabled());
    EXPECT_EQ(s->FileName, "FRAME");
    EXPECT_EQ(released, std::vector<int>{22});

    // A refused snap spacing keeps the box open and the spacing in force.
    box->ShowSnapSpacing();
    // The box opens showing the current spacing, 1.
    EXPECT_EQ(box->Text1().text(), "1");
    box->Text1().setText("0");
    // A refused value leaves the box open, keeps SnapStep at 1 and adds a message.
    box->Ok();
    EXPECT_TRUE(box->Loaded());
    EXPECT_DOUBLE_EQ(s->SnapStep, 1);
    EXPECT_FALSE(messages.empty());
    // A comma is taken as the decimal separator: "0,5" gives 0.5, and the box closes.
    box->Text1().setText("0,5");
    box->Ok();
    EXPECT_FALSE(box->Loaded());
    EXPECT_DOUBLE_EQ(s->SnapStep, 0.5);
}

// At 800 x 600, the smallest screen the settings allow, the logo strip at the bottom of the left edge
// leaves every key of the left-hand frames and the sample-project key free.
TEST(PlaneMainWindowSmallScreen, TheLogoStripCoversNoKey)
{
    // This test has no fixture, so it builds its own application, folder, state and an 800 x 600
    // window.
    platform::ensureApplication();
    std::vector<std::string> messages;
    const test_support::TestProgramFolders folders = test_support::PrepareKiv1ProgramFolder("plane_main_window_small", messages);
    auto s = std::make_unique<PlaneProgramState>();
    PlaneMainWindow::Environment env;
    env.screenWidth = 800;
    env.screenHeight = 600;
    auto window = std::make_unique<PlaneMainWindow>(*s, env);
    PlaneStartUpEnvironment start;
    start.executableFolder = folders.programFolder;
    ASSERT_TRUE(PlaneRunStartUp(*s, start));
    sim::flush();
    ASSERT_EQ(s->ScreenPixels[1], 600);
    const platform::Window& logo = window->Logo().window();
    ASSERT_TRUE(logo.isShown());
    const platform::Rect strip = platform::Rect::fromSize(logo.left(), logo.top(), logo.width(), logo.height());
    // A key is clear when it lies wholly to one side of the strip on either axis. Touching edges
    // count as clear because the comparisons use <= and >=.
    auto clear = [&](const platform::Rect& key) {
        return key.right <= strip.left || key.left >= strip.right || key.bottom <= strip.top || key.top >= strip.bottom;
    };
    int keys = 0;
    for (const int frame : {0, 1}) {
        const platform::Window& f = window->ToolFrame(frame).window();
        for (const int index : PlaneFrameButtons(frame == 0 ? PlaneCommandFrame::View : PlaneCommandFrame::Library)) {
            const platform::Window& key = window->Command(index).window();
            // Key positions are relative to their frame, so the frame's offset is added to compare
            // them with the logo in form coordinates.
            const platform::Rect r = platform::Rect::fromSize(f.left() + key.left(), f.top() + key.top(), key.width(), key.height());
            EXPECT_TRUE(clear(r)) << "key " << index << " at " << r.top << ".." << r.bottom << ", logo from " << strip.top;
            ++keys;
        }
    }
    // The View and Library frames hold seven keys between them.
    EXPECT_EQ(keys, 7);
    const platform::Window& help = window->Helpimg();
    EXPECT_TRUE(clear(platform::Rect::fromSize(help.left(), help.top(), help.width(), help.height())));
    gallery::save(platform::windowPicture(window->Form()), "kiv1_main_window_800x600");
    // The window is destroyed before the state, and the flush then handles the events its
    // destruction leaves.
    window.reset();
    sim::flush();
}

}  // namespace
}  // namespace kiv1
