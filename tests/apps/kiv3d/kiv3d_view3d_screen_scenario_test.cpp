// Kiv3D's 3D view as the user sees it: what the X server shows in the view after a generate, a turn, a
// zoom-all and a reopen (read from the screen, not from the view's own buffer), and the member pick tool
// opening the page of the member picked in data input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/window_qt.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;

// A member face: light yellow (1, 1, 0.6) times a brightness of 0.45..0.84 (the selected colour and the
// background (0.3, 0.6, 0.7) are not).
bool IsMemberColour(platform::Colour c)
{
    const int r = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>((c >> 16) & 0xFF);
    return r >= 110 && std::abs(r - g) <= 3 && std::abs(b - r * 0.6) <= 4;
}

int MemberPixels(const platform::Surface& picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (IsMemberColour(picture.pixel(x, y))) ++n;
    return n;
}

bool SamePicture(const platform::Surface& a, const platform::Surface& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

class Kiv3DView3DScreenTest : public Kiv3DProgramTest {
protected:
    Kiv3DView3DScreenTest() : Kiv3DProgramTest("kiv3d_view3d_screen") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
    }

    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NE(program->View3D(), nullptr);
        ASSERT_TRUE(sim::waitUntil([&] { return View3D().Host().ContextReady() && View3D().Scene() != nullptr; }));
    }
    View3DWindow& View3D() { return *program->View3D(); }
    platform::Surface OnScreen() { return sim::screenPixels(View3D().Host()); }
    // The frame grid of 3 × 2 bays and 2 storeys (58 members) fills a good part of the view.
    static constexpr int ShownMembers = 500;
    // Waits until the screen shows the members in the 3D view (and, when `differentFrom` is given, a picture
    // other than that one); says why not otherwise.
    ::testing::AssertionResult ScreenShowsMembers(const platform::Surface* differentFrom = nullptr)
    {
        platform::Surface seen;
        const bool shown = sim::waitUntil([&] {
            seen = OnScreen();
            return MemberPixels(seen) >= ShownMembers && (!differentFrom || !SamePicture(seen, *differentFrom));
        });
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the screen shows " << MemberPixels(seen)
                                             << " member pixels in the 3D view (the frame drawn holds "
                                             << MemberPixels(View3D().Host().LastFrame()) << ")";
    }
    // One of the 3D pane's title buttons: 0 zoom all, 2 the member tool (25 pixels square, 80 and 130
    // pixels left of the pane's right edge).
    void ClickPaneButton(int index)
    {
        platform::Window& pane = View3D().PaneWindow();
        const int fromRight = index == 0 ? 80 : 130;
        sim::click(pane, {pane.width() - fromRight + 12, 12});
    }
    // A point well inside a member face of the drawn frame (its four neighbours 2 pixels away are member
    // faces too), or (-1, -1).
    platform::Point InsideAMember()
    {
        const platform::Surface frame = View3D().Host().LastFrame();
        auto member = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < frame.width() && y < frame.height() && IsMemberColour(frame.pixel(x, y));
        };
        for (int y = frame.height() / 4; y < frame.height() * 3 / 4; ++y)
            for (int x = frame.width() / 4; x < frame.width() * 3 / 4; ++x)
                if (member(x, y) && member(x - 2, y) && member(x + 2, y) && member(x, y - 2) && member(x, y + 2))
                    return {x, y};
        return {-1, -1};
    }
};

TEST_F(Kiv3DView3DScreenTest, TheMembersReachTheScreenAfterAGenerateATurnAZoomAllAndAReopen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_LT(MemberPixels(OnScreen()), ShownMembers) << "the empty model shows no members";

    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_EQ(S().MemberCount, 58);
    EXPECT_TRUE(ScreenShowsMembers()) << "after the structure library";
    gallery::save(OnScreen(), "kiv3d_view3d_on_screen_generated");

    // A drag turns the camera: the screen shows the turned frame.
    const platform::Surface beforeTurn = OnScreen();
    platform::Window& host = View3D().Host();
    sim::pressMouse(host, platform::MouseButton::Left, {100, 100});
    QWidget* widget = host.impl().widget.data();
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(140, 120)));
    sim::flush();
    sim::releaseMouse(host, platform::MouseButton::Left, {140, 120});
    ASSERT_TRUE(sim::waitUntil([&] { return View3D().Scene()->Camera().Drag == DragIdle; }));
    EXPECT_TRUE(ScreenShowsMembers(&beforeTurn)) << "after a turn";

    // Zoom all starts the camera afresh.
    const platform::Surface turned = OnScreen();
    ClickPaneButton(0);
    EXPECT_TRUE(ScreenShowsMembers(&turned)) << "after zoom all";

    // The view closed with its switch in the main window (the plan and section stay) and opened again.
    ASSERT_TRUE(W().ViewSwitch(2).value());
    platform::Window& viewSwitch = W().ViewSwitch(2).window();
    sim::click(viewSwitch, {viewSwitch.width() / 2, viewSwitch.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return !View3D().Loaded(); }));
    sim::click(viewSwitch, {viewSwitch.width() / 2, viewSwitch.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return View3D().Loaded(); }));
    EXPECT_TRUE(ScreenShowsMembers()) << "after the view was opened again";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

TEST_F(Kiv3DView3DScreenTest, TheMemberToolOpensThePageOfTheMemberPickedInDataInput)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_EQ(S().ResultsMode, 0);
    ASSERT_TRUE(ScreenShowsMembers());

    ClickPaneButton(2);
    ASSERT_TRUE(View3D().ToolButtonDown(2));
    ASSERT_TRUE(View3D().ValueBoxVisible());
    const platform::Point at = InsideAMember();
    ASSERT_GE(at.x, 0) << "no member face in the view";
    // The hover names the member under the pointer.
    sim::moveMouse(View3D().Host(), at);
    ASSERT_TRUE(sim::waitUntil([&] { return !View3D().ValueBoxText().empty(); }));
    const std::string named = View3D().ValueBoxText();

    sim::click(View3D().Host(), at);
    DataEntryPage& page = program->Dialogs().Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); })) << "the member page did not open";
    EXPECT_EQ(S().DataPageKind, 13);
    const std::int32_t member = S().CurrentRecord;
    ASSERT_GE(member, 1);
    ASSERT_LE(member, S().MemberCount);
    EXPECT_EQ(S().MemberTable[static_cast<std::size_t>(member)].Name.trimmed(), named);
    // The tool has ended.
    EXPECT_FALSE(View3D().ToolButtonDown(2));
    EXPECT_FALSE(View3D().ValueBoxVisible());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d
