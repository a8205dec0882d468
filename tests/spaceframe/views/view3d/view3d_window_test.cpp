// The 3D window driven through its real controls with synthesised input: the camera drags, the pick
// tools, the wheel, the bitmap export, the title bar's close and the layout of the buttons.
#include "view3d_fixture.h"

#include "controls/kiv_mini_form.h"
#include "platform/qt/window_picture.h"
#include "platform/qt/window_qt.h"
#include "tests/support/recording_view_host.h"

#include <QTest>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <fstream>

namespace kiv3d::view3dtest {
namespace {

class View3DWindowTest : public View3DFixture {};

TEST_F(View3DWindowTest, LeftDragRotatesAndZoomAllStartsTheCameraAfresh)
{
    BuildPortal(s);
    Open();
    platform::Window& host = pane->Host();
    sim::pressMouse(host, platform::MouseButton::Left, {100, 100});
    // A move with the button held (the X server's own pointer motion carries no button).
    QWidget* widget = host.impl().widget.data();
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(140, 120)));
    sim::flush();  // 40 px across, 20 px down: 20° and 10°
    sim::releaseMouse(host, platform::MouseButton::Left, {140, 120});
    ASSERT_TRUE(sim::waitUntil([this] { return pane->Scene()->Camera().Drag == DragIdle; }));
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().RotationY, 20);
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().RotationX, 10);
    // A new scene after an edit keeps the camera; zoom all starts it afresh.
    pane->RebuildScene();
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().RotationY, 20);
    pane->ClickButton(0);
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().RotationY, 0);
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().Zoom, -2);
    EXPECT_EQ(s.WindowLayout[1], 2);
}

TEST_F(View3DWindowTest, ButtonsStayAtTheRightEndOfTheTitleArea)
{
    Open();
    for (int width : {400, 260}) {
        pane->PaneWindow().setWidth(width);
        pane->Resize();
        const auto children = pane->PaneWindow().children();
        std::vector<int> lefts;
        for (platform::Window* w : children)
            if (w->width() == 25 && w->height() == 25) lefts.push_back(w->left());
        std::sort(lefts.begin(), lefts.end());
        EXPECT_EQ(lefts, (std::vector<int>{width - 130, width - 105, width - 80, width - 55}));
        EXPECT_EQ(pane->Host().top(), 26);
        EXPECT_EQ(pane->Host().width(), width);
    }
}

TEST_F(View3DWindowTest, MemberToolReleasesTheSectionToolAndARightClickEndsPicking)
{
    BuildPortal(s);
    Open();
    pane->ClickButton(1);  // as the toggle's click handler sees it: value first
    ASSERT_FALSE(pane->ToolButtonDown(1));
    // Press the section tool, then the member tool, through their buttons.
    auto buttonAt = [this](int fromRight) -> platform::Window& {
        for (platform::Window* w : pane->PaneWindow().children())
            if (w->width() == 25 && w->left() == PaneWidth - fromRight) return *w;
        throw std::runtime_error("no button");
    };
    sim::click(buttonAt(105), {12, 12});
    ASSERT_TRUE(sim::waitUntil([this] { return pane->ToolButtonDown(1); }));
    EXPECT_EQ(pane->ViewState().PickTool, 1);
    EXPECT_TRUE(pane->ValueBoxVisible());
    EXPECT_EQ(s.WindowLayout[1], 3);
    sim::click(buttonAt(130), {12, 12});
    ASSERT_TRUE(sim::waitUntil([this] { return pane->ToolButtonDown(2); }));
    EXPECT_FALSE(pane->ToolButtonDown(1));
    EXPECT_EQ(pane->ViewState().PickTool, 2);
    EXPECT_EQ(pane->Scene()->Camera().InteractionMode, PickMode);
    // A right click in the drawing ends the tool and keeps the camera.
    const float zoom = pane->Scene()->Camera().Zoom;
    sim::click(pane->Host(), {50, 50}, platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([this] { return pane->ViewState().PickTool == 0; }));
    EXPECT_FALSE(pane->ToolButtonDown(1));
    EXPECT_FALSE(pane->ToolButtonDown(2));
    EXPECT_FALSE(pane->ValueBoxVisible());
    EXPECT_EQ(pane->Scene()->Camera().InteractionMode, NavigateMode);
    EXPECT_FLOAT_EQ(pane->Scene()->Camera().Zoom, zoom);
}

// The value box of the pick tools used to stand over the title's caption. The caption's ink in the title
// bar, as the screen shows it, is the same with the box shown as without it.
TEST_F(View3DWindowTest, TheValueBoxLeavesTheTitleShowing)
{
    BuildPortal(s);
    Open();
    const auto captionInk = [this] {
        const platform::Surface shown = platform::windowPicture(pane->PaneWindow());
        int ink = 0;
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < PaneWidth - 130; ++x) ink += shown.pixel(x, y) == platform::rgb(0, 0, 192) ? 1 : 0;
        return ink;
    };
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        s.LanguageFlag = language;
        pane->Unload();
        pane->Show();
        sim::flush();
        const int without = captionInk();
        EXPECT_GT(without, 30);
        platform::Window* memberTool = nullptr;
        for (platform::Window* w : pane->PaneWindow().children())
            if (w->width() == 25 && w->left() == PaneWidth - 130) memberTool = w;
        ASSERT_NE(memberTool, nullptr);
        sim::click(*memberTool, {12, 12});
        ASSERT_TRUE(sim::waitUntil([this] { return pane->ValueBoxVisible(); }));
        sim::flush();
        EXPECT_EQ(captionInk(), without);
        sim::click(*memberTool, {12, 12});
        ASSERT_TRUE(sim::waitUntil([this] { return !pane->ValueBoxVisible(); }));
    }
}

TEST_F(View3DWindowTest, SectionToolClickOnTheBeamSetsTheSectionLine)
{
    BuildPortal(s);
    kiv3d::testing::RecordingViewHost views;
    s.AttachHost(&views);
    s.ViewFlags = {1, 1, 1};
    Open();
    pane->Redraw();
    for (platform::Window* w : pane->PaneWindow().children())
        if (w->width() == 25 && w->left() == PaneWidth - 105) sim::click(*w, {12, 12});
    ASSERT_TRUE(sim::waitUntil([this] { return pane->ViewState().PickTool == 1; }));
    // A column is mainly vertical: nothing changes and the tool stays on.
    auto [cx, cy] = Project(0, 0, 2);
    sim::click(pane->Host(), {static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))});
    EXPECT_EQ(sectionChanges, 0);
    EXPECT_EQ(pane->ViewState().PickTool, 1);
    auto [bx, by] = Project(3, 0, 4.15);
    sim::click(pane->Host(), {static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by))});
    ASSERT_TRUE(sim::waitUntil([this] { return sectionChanges == 1; }));
    EXPECT_FLOAT_EQ(s.SectionPlane[1][1], 0);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][1], 6);
    EXPECT_FLOAT_EQ(s.SectionPlane[0][3], 4);
    EXPECT_NE(std::find(views.calls.begin(), views.calls.end(), "PlanZoomAll"), views.calls.end());
    EXPECT_NE(std::find(views.calls.begin(), views.calls.end(), "SectionZoomAll"), views.calls.end());
    EXPECT_EQ(pane->ViewState().PickTool, 0);
    EXPECT_FALSE(pane->ToolButtonDown(1));
    s.AttachHost(nullptr);
}

TEST_F(View3DWindowTest, ShiftMakesAWheelNotchFiveTimesAsLarge)
{
    BuildPortal(s);
    Open();
    pane->Redraw();
    pane->ViewState().CursorX = 200;
    pane->ViewState().CursorY = 150;
    const float z0 = pane->Scene()->Camera().Zoom;
    pane->HostWheel(120, 0);  // 120 / 20 = 6
    const float plain = pane->Scene()->Camera().Zoom - z0;
    EXPECT_DOUBLE_EQ(pane->ViewState().WheelDelta, 0);
    const float z1 = pane->Scene()->Camera().Zoom;
    pane->HostWheel(120, 4);  // 120 / 4 = 30
    const float shifted = pane->Scene()->Camera().Zoom - z1;
    ASSERT_LT(plain, 0);  // towards the model
    EXPECT_NEAR(shifted / plain, 5, 1e-3);
}

TEST_F(View3DWindowTest, ExportWritesTheBitmapAndOpensItWithAnArgumentList)
{
    BuildPortal(s);
    const auto folder = std::filesystem::path(KIV_TEST_BINARY_DIR) / "view3d export with blanks";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    s.DataFolder = folder.string();
    { std::ofstream old(folder / "KIV4TMP.BMP"); old << "old"; }
    opener = "/opt/image viewer/open";
    Open();
    pane->Redraw();
    pane->ClickButton(3);
    const auto bitmap = folder / "KIV4TMP.BMP";
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"/opt/image viewer/open", bitmap.string()}));
    EXPECT_TRUE(messages.empty());
    // A Windows bitmap of the drawing's size replaced the old file.
    std::ifstream in(bitmap, std::ios::binary);
    char head[26] = {};
    in.read(head, 26);
    EXPECT_EQ(std::string(head, 2), "BM");
    // The header's fields are little-endian and unaligned: assembled byte by byte.
    const auto int32At = [&head](int offset) {
        std::uint32_t value = 0;
        for (int k = 3; k >= 0; --k)
            value = (value << 8) | static_cast<unsigned char>(head[offset + k]);
        return static_cast<std::int32_t>(value);
    };
    EXPECT_EQ(int32At(18), PaneWidth);
    EXPECT_EQ(std::abs(int32At(22)), PaneHeight - 26);
}

TEST_F(View3DWindowTest, WithoutAnImageProgramAMessageNamesTheFile)
{
    const auto folder = std::filesystem::path(KIV_TEST_BINARY_DIR) / "view3d export none";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    s.DataFolder = folder.string();
    s.LanguageFlag = 1;
    opener = "";
    Open();
    pane->Redraw();
    pane->ClickButton(3);
    EXPECT_TRUE(launches.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find((folder / "KIV4TMP.BMP").string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "KIV4TMP.BMP"));
    // A missing data folder is made for the picture.
    s.DataFolder = (folder / "missing" / "deeper").string();
    pane->ClickButton(3);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder / "missing" / "deeper" / "KIV4TMP.BMP"));
    // A data folder that cannot be made (a file stands where it would go): the message says so and names
    // the file.
    { std::ofstream blocking(folder / "a file"); blocking << "not a folder"; }
    s.DataFolder = (folder / "a file" / "deeper").string();
    pane->ClickButton(3);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[2].find("could not be written"), std::string::npos);
    EXPECT_NE(messages[2].find((folder / "a file" / "deeper" / "KIV4TMP.BMP").string()), std::string::npos);
}

TEST_F(View3DWindowTest, TitleBarCloseAndEscapeAskTheMainWindow)
{
    Open();
    pane->Resize();
    controls::KivMiniForm& bar = pane->TitleBar();
    const platform::Rect close = bar.CloseRect();
    sim::click(bar.window(), {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    ASSERT_TRUE(sim::waitUntil([this] { return closeRequests == 1; }));
    EXPECT_TRUE(form->visible());  // the bar did not unload the form that holds the pane
    sim::pressKey(pane->Host(), platform::KeyCode::Escape);
    ASSERT_TRUE(sim::waitUntil([this] { return closeRequests == 2; }));
    EXPECT_TRUE(form->visible());
}

}  // namespace
}  // namespace kiv3d::view3dtest
