// Kiv3D's 3D view as the user sees it: what the X server shows in the view after a generate, a turn, a
// zoom-all and a reopen (read from the screen, not from the view's own buffer), the member pick tool
// opening the page of the member picked in data input, and a beam's deformed shape drawn at the scale
// asked in the section and 3D views.
#include <gtest/gtest.h>

#include <algorithm>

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
#include "spaceframe/ui/data_entry_page.h"
#include "spaceframe/ui/record_deletion_dialog.h"
#include "spaceframe/views/plan_section_pane.h"
#include "spaceframe/views/view_tool_frame.h"
#include "spaceframe/views/view3d/gl_scene.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "spaceframe/views/view_viewport.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"
#include "tests/spaceframe/views/view3d/first_frame_projection.h"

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

// The row of the lowest yellow (deformed shape) pixel in column `x` of `picture`, or -1 when it has none.
int LowestYellow(const platform::Surface& picture, int x)
{
    int lowest = -1;
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(x, y) == platform::rgb(255, 255, 0)) lowest = y;
    return lowest;
}

class Kiv3DView3DScreenTest : public Kiv3DProgramTest {
protected:
    Kiv3DView3DScreenTest() : Kiv3DProgramTest("kiv3d_view3d_screen") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
    }

    // The frame of a 4 m column, a 6 m beam and a 6 m extension in the plane y = 0, all HEA200, read through
    // the file browser.
    void ReadBeams()
    {
        ASSERT_NO_FATAL_FAILURE(WriteModel("BEAMS", [](testing::ModelBuilder& b) {
            const auto foot = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 4), middle = b.Joint(6, 0, 4),
                       end = b.Joint(12, 0, 4);
            b.Member(foot, top, {}, 0, 0, 0, "C1");
            b.Member(top, middle, {}, 0, 0, 0, "B1");
            b.Member(middle, end, {}, 0, 0, 0, "B2");
            for (int m = 1; m <= 3; ++m) b.State().MemberTable[m].Section = "HEA200";
        }));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "BEAMS.KV3"));
        ASSERT_EQ(S().MemberCount, 3);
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
    // other than that one); says why not otherwise. `picture`, when given, takes the picture that showed them.
    ::testing::AssertionResult ScreenShowsMembers(const platform::Surface* differentFrom = nullptr,
                                                  platform::Surface* picture = nullptr)
    {
        platform::Surface local;
        platform::Surface& seen = picture ? *picture : local;
        const bool shown = sim::waitUntil([&] {
            seen = OnScreen();
            return MemberPixels(seen) >= ShownMembers && (!differentFrom || !SamePicture(seen, *differentFrom));
        });
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the screen shows " << MemberPixels(seen)
                                             << " member pixels in the 3D view (the frame drawn holds "
                                             << MemberPixels(View3D().Host().LastFrame()) << ")";
    }
    // Waits until the frame read by ReadBeams is on the screen; `seen` is the screen's picture.
    ::testing::AssertionResult FrameOnScreen(platform::Surface& seen)
    {
        if (sim::waitUntil([&] {
                seen = OnScreen();
                return MemberPixels(seen) > 100;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the frame is not on the screen";
    }
    // Waits until the screen has lost well over a tenth of the member pixels it showed in `before` (a member
    // of the frame deleted); `after` is the screen's picture.
    ::testing::AssertionResult ScreenLostAMember(const platform::Surface& before, platform::Surface& after)
    {
        if (sim::waitUntil([&] {
                after = OnScreen();
                return MemberPixels(after) < MemberPixels(before) * 9 / 10;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << MemberPixels(before) << " member pixels before the deletion, "
                                             << MemberPixels(after) << " after";
    }
    // Clicks command button `command` of the main window (13 members, 15 joints) and waits for its data page.
    DataEntryPage& OpenPage(int command)
    {
        platform::Window& button = W().Command(command).window();
        sim::click(button, {button.width() / 2, button.height() / 2});
        DataEntryPage& page = program->Dialogs().Page();
        EXPECT_TRUE(sim::waitUntil([&] { return page.Loaded(); })) << "the data page did not open";
        return page;
    }
    // The model read analysed by the mode button, its analysis window closed, and its deformed shape shown
    // (command 24) in the section view.
    void ShowDeformedShape()
    {
        ASSERT_NO_FATAL_FAILURE(RunAnalysis());
        W().Combo2().setListIndex(1);
        platform::Window& deformed = W().Command(24).window();
        sim::click(deformed, {deformed.width() / 2, deformed.height() / 2});
        ASSERT_EQ(S().ShowDisplacements, 1);
    }
    // One of the 3D pane's title buttons: 0 zoom all, 2 the member tool (25 pixels square, 80 and 130
    // pixels left of the pane's right edge).
    void ClickPaneButton(int index)
    {
        platform::Window& pane = View3D().PaneWindow();
        const int fromRight = index == 0 ? 80 : 130;
        sim::click(pane, {pane.width() - fromRight + 12, 12});
    }
    // Whether `shown`, the screen's picture, is the model as it stands: a scene built afresh on the model
    // (same camera) and drawn puts member faces on exactly the same pixels.
    ::testing::AssertionResult ScreenIsTheModelAsItStands(const platform::Surface& shown)
    {
        View3D().RebuildScene();
        const platform::Surface fresh = View3D().Host().LastFrame();
        if (fresh.width() != shown.width() || fresh.height() != shown.height())
            return ::testing::AssertionFailure() << "the frame and the screen differ in size";
        int differ = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (IsMemberColour(fresh.pixel(x, y)) != IsMemberColour(shown.pixel(x, y))) ++differ;
        if (differ == 0) return ::testing::AssertionSuccess();
        gallery::save(fresh, "kiv3d_view3d_scene_built_afresh");
        return ::testing::AssertionFailure() << "a scene built afresh shows " << MemberPixels(fresh)
                                             << " member pixels, the screen " << MemberPixels(shown) << "; "
                                             << differ << " pixels differ";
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
    // The picture saved and turned from is the one that showed the members.
    platform::Surface beforeTurn;
    EXPECT_TRUE(ScreenShowsMembers(nullptr, &beforeTurn)) << "after the structure library";
    gallery::save(beforeTurn, "kiv3d_view3d_on_screen_generated");

    // A drag turns the camera: the screen shows the turned frame.
    platform::Window& host = View3D().Host();
    sim::pressMouse(host, platform::MouseButton::Left, {100, 100});
    QWidget* widget = host.impl().widget.data();
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(140, 120)));
    sim::flush();
    sim::releaseMouse(host, platform::MouseButton::Left, {140, 120});
    ASSERT_TRUE(sim::waitUntil([&] { return View3D().Scene()->Camera().Drag == DragIdle; }));
    platform::Surface turned;
    EXPECT_TRUE(ScreenShowsMembers(&beforeTurn, &turned)) << "after a turn";

    // Zoom all starts the camera afresh.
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

// A frame whose members' section names name no section ("kiris", as a file may hold it) reaches the screen as
// its members' axis lines, in the members' colour, as the plan and section views draw it.
TEST_F(Kiv3DView3DScreenTest, MembersWhoseNameIsNoSectionReachTheScreenAsTheirAxes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("AXES", [](testing::ModelBuilder& b) {
        const auto foot = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 4), middle = b.Joint(6, 0, 4),
                   end = b.Joint(12, 0, 4);
        b.Member(foot, top, {}, 0, 0, 0, "C1");
        b.Member(top, middle, {}, 0, 0, 0, "B1");
        b.Member(middle, end, {}, 0, 0, 0, "B2");
        for (int m = 1; m <= 3; ++m) b.State().MemberTable[m].Section = "kiris";
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "AXES.KV3"));
    ASSERT_EQ(S().MemberCount, 3);
    // Without a section nothing was drawn at all. The axes are lines in the members' colour (where the plan
    // and section strips lie over the beams it is mixed with theirs): the 4 m column's runs down a good part
    // of the view fitted to the frame.
    const auto memberRows = [](const platform::Surface& picture) {
        int first = picture.height(), last = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (IsMemberColour(picture.pixel(x, y))) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
        return last - first + 1;
    };
    platform::Surface seen;
    EXPECT_TRUE(sim::waitUntil([&] {
        seen = OnScreen();
        return MemberPixels(seen) >= 50 && memberRows(seen) >= seen.height() / 10;
    })) << MemberPixels(seen) << " member pixels on the screen, down " << memberRows(seen) << " rows of "
        << seen.height();
    gallery::save(seen, "kiv3d_view3d_members_without_section");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A large model is turned with a coarse picture: while a drag turns the 3D view of the structure library's
// 16 × 16 × 10 frame (8,160 members, more stored vertices than CoarseWhileTurningVertices), the frames show
// the members as their axis lines in the members' unshaded colour (1, 1, 0.6), and no shaded face; when the
// drag ends the whole picture is back, faces and no axis line, the same as a scene built afresh. The
// three-member frame keeps its whole picture while it is turned.
TEST_F(Kiv3DView3DScreenTest, ALargeModelTurnsWithItsAxesAndShowsWholeWhenTheDragEnds)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Faces are shaded to at most 0.84 of the member colour; axis lines are drawn in it unshaded.
    const auto count = [](const platform::Surface& picture, bool axes) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const platform::Colour c = picture.pixel(x, y);
                if (axes ? c == platform::rgb(255, 255, 153) : IsMemberColour(c) && platform::redOf(c) < 250) ++n;
            }
        return n;
    };
    // What the frames drawn while the left button drags from (200, 200) by (dx, 20) show on the screen, and
    // what the screen shows once the drag has ended.
    struct Turn {
        bool coarseDuring = false, coarseAfter = true;
        int facesDuring = 0, axesDuring = 0, facesAfter = 0, axesAfter = 0;
    };
    const auto turn = [&](int dx) {
        Turn t;
        platform::Window& host = View3D().Host();
        sim::pressMouse(host, platform::MouseButton::Left, {200, 200});
        QWidget* widget = host.impl().widget.data();
        QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(200 + dx, 220)));
        sim::flush();
        EXPECT_NE(View3D().Scene()->Camera().Drag, DragIdle);
        t.coarseDuring = View3D().Scene()->LastFrameCoarse();
        const platform::Surface during = OnScreen();
        t.facesDuring = count(during, false);
        t.axesDuring = count(during, true);
        if (t.coarseDuring) gallery::save(during, "kiv3d_view3d_large_frame_turning");
        sim::releaseMouse(host, platform::MouseButton::Left, {200 + dx, 220});
        EXPECT_TRUE(sim::waitUntil([&] { return View3D().Scene()->Camera().Drag == DragIdle; }));
        sim::flush();
        t.coarseAfter = View3D().Scene()->LastFrameCoarse();
        platform::Surface shown;
        EXPECT_TRUE(sim::waitUntil([&] {
            shown = OnScreen();
            return count(shown, true) == 0 && count(shown, false) > 100;
        })) << "the whole picture after the drag";
        t.facesAfter = count(shown, false);
        t.axesAfter = count(shown, true);
        EXPECT_TRUE(ScreenIsTheModelAsItStands(shown));
        return t;
    };

    ASSERT_NO_FATAL_FAILURE(ReadBeams());
    const Turn small = turn(30);
    EXPECT_FALSE(small.coarseDuring) << "a small model turns whole";
    EXPECT_EQ(small.axesDuring, 0);
    EXPECT_GT(small.facesDuring, 100);
    EXPECT_FALSE(small.coarseAfter);

    ASSERT_NO_FATAL_FAILURE(GenerateWith(FrameGridType, {{3, "16"}, {4, "16"}, {5, "10"}}));
    ASSERT_EQ(S().MemberCount, 17 * 17 * 10 + 2 * 16 * 17 * 10);
    ASSERT_TRUE(ScreenShowsMembers());
    ASSERT_GE(View3D().Scene()->StoredVertexCount(), CoarseWhileTurningVertices);
    const Turn large = turn(40);
    EXPECT_TRUE(large.coarseDuring) << "the large model turns coarse";
    EXPECT_GT(large.axesDuring, 1000) << "its members' axes on the screen";
    EXPECT_EQ(large.facesDuring, 0) << "and no face";
    EXPECT_FALSE(large.coarseAfter) << "it shows whole when the drag ends";
    EXPECT_GT(large.facesAfter, 1000);
    EXPECT_EQ(large.axesAfter, 0);
    gallery::save(OnScreen(), "kiv3d_view3d_large_frame_turned");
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

TEST_F(Kiv3DView3DScreenTest, AMemberDeletedInTheSectionLeavesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadBeams());
    platform::Surface before;
    ASSERT_TRUE(FrameOnScreen(before));

    // The delete command, then a click on the extension in the section view (the plane y = 0 along X).
    platform::Window& deleteButton = W().Command(19).window();
    sim::click(deleteButton, {deleteButton.width() / 2, deleteButton.height() / 2});
    ASSERT_EQ(S().PendingCommand, 4);
    platform::Window& section = Section().Canvas();
    const platform::Point at{static_cast<int>(std::lround(PixelX(S().SectionViewport, 9))),
                             static_cast<int>(std::lround(PixelY(S().SectionViewport, 4)))};
    CursorPickState& pick = program->Views().Interaction().Pick();
    sim::moveMouse(section, at);
    ASSERT_TRUE(sim::waitUntil([&] { return pick.HoverKind == 1 && S().CurrentRecord == 3; }));
    sim::click(section, at);
    ASSERT_EQ(S().MemberCount, 2);

    // The screen drops the extension: fewer member pixels, and the picture of the model as it stands.
    platform::Surface after;
    EXPECT_TRUE(ScreenLostAMember(before, after));
    gallery::save(after, "kiv3d_view3d_on_screen_member_deleted");
    EXPECT_TRUE(ScreenIsTheModelAsItStands(after));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The member page's delete key and the deletion dialog's OK remove the extension (member 3) while the page
// stays open over a disabled main window; the screen drops it at once, not when something else redraws.
TEST_F(Kiv3DView3DScreenTest, AMemberDeletedOnItsPageLeavesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadBeams());
    platform::Surface before;
    ASSERT_TRUE(FrameOnScreen(before));

    DataEntryPage& page = OpenPage(13);
    ASSERT_TRUE(page.Loaded());
    ASSERT_EQ(S().CurrentRecord, 4);  // the blank new record after the three members
    platform::Window& previous = page.CommandKey(2).window();
    sim::click(previous, {previous.width() / 2, previous.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 3; }));
    ASSERT_EQ(S().MemberTable[3].JointI, 3);  // the extension, from the middle joint to the end
    ASSERT_EQ(S().MemberTable[3].JointJ, 4);
    platform::Window& deleteKey = page.CommandKey(1).window();
    sim::click(deleteKey, {deleteKey.width() / 2, deleteKey.height() / 2});
    RecordDeletionDialog* deletion = page.DeletionDialog();
    ASSERT_NE(deletion, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return deletion->Form().isShown(); }));
    sim::click(deletion->TitleBar().OkButton(), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return page.Form().enabled() && S().MemberCount == 2; }));

    // The 6 m extension is a third of the frame's 16 m of members: the screen loses well over a tenth.
    platform::Surface after;
    EXPECT_TRUE(ScreenLostAMember(before, after));
    gallery::save(after, "kiv3d_view3d_on_screen_member_deleted_on_page");
    EXPECT_TRUE(ScreenIsTheModelAsItStands(after));
    page.Close();
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The extension's own tool list in the section (a right click on it, then "Delete") removes it; the screen
// drops it.
TEST_F(Kiv3DView3DScreenTest, AMemberDeletedFromItsToolListLeavesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadBeams());
    platform::Surface before;
    ASSERT_TRUE(FrameOnScreen(before));

    platform::Window& section = Section().Canvas();
    const platform::Point at{static_cast<int>(std::lround(PixelX(S().SectionViewport, 9))),
                             static_cast<int>(std::lround(PixelY(S().SectionViewport, 4)))};
    CursorPickState& pick = program->Views().Interaction().Pick();
    sim::moveMouse(section, at);
    ASSERT_TRUE(sim::waitUntil([&] { return pick.HoverKind == 1 && S().CurrentRecord == 3; }));
    sim::click(section, at, platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([&] { return Section().ToolFrame().Visible(); }));
    ASSERT_EQ(Section().ToolFrame().Kind(), 2);
    platform::ListBox& list = Section().ToolFrame().List();
    constexpr int kDeleteRow = 5;
    const platform::Point row{30, ViewToolFrame::kRowPixels * (kDeleteRow - 1) + 7};
    ASSERT_EQ(list.list(kDeleteRow - 1), "Delete");
    sim::moveMouse(list, row);
    sim::pressMouse(list, platform::MouseButton::Left, row);
    sim::releaseMouse(list, platform::MouseButton::Left, row);
    ASSERT_EQ(S().MemberCount, 2);

    platform::Surface after;
    EXPECT_TRUE(ScreenLostAMember(before, after));
    EXPECT_TRUE(ScreenIsTheModelAsItStands(after));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Closing a data page refreshes the plan and section canvases: a mark left on them is gone from the screen.
TEST_F(Kiv3DView3DScreenTest, ClosingADataPageRedrawsThePlanAndTheSection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadBeams());
    ASSERT_EQ(S().ViewFlags[0], 1);
    ASSERT_EQ(S().ViewFlags[1], 1);
    DataEntryPage& page = OpenPage(15);
    ASSERT_TRUE(page.Loaded());

    // A magenta block in each canvas's top left corner, which no drawing of the views paints.
    constexpr platform::Colour kMark = 0xFF00FF;
    const platform::Rect block{2, 2, 6, 6};
    for (PlanSectionPane* pane : {&Plan(), &Section()}) {
        pane->CanvasSurface().fillRect(block, kMark);
        pane->Canvas().refresh();
    }
    const auto marked = [&](PlanSectionPane& pane) { return sim::screenPixels(pane.Canvas()).pixel(4, 4) == kMark; };
    ASSERT_TRUE(sim::waitUntil([&] { return marked(Plan()) && marked(Section()); })) << "the marks are on the screen";

    page.Close();
    ASSERT_FALSE(page.Loaded());
    EXPECT_TRUE(sim::waitUntil([&] { return !marked(Plan()); })) << "the plan was not redrawn";
    EXPECT_TRUE(sim::waitUntil([&] { return !marked(Section()); })) << "the section was not redrawn";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

TEST_F(Kiv3DView3DScreenTest, AnImportedS2kModelTakesThePlaceOfTheModelOnTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_TRUE(ScreenShowsMembers());
    const platform::Surface grid = OnScreen();

    std::filesystem::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "SAPFRAME.S2K", test_support::S2kText());
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "SAPFRAME.S2K"));
    ASSERT_EQ(S().MemberCount, 3);
    platform::Surface imported;
    ASSERT_TRUE(sim::waitUntil([&] {
        imported = OnScreen();
        return !SamePicture(imported, grid);
    })) << "the screen still shows the generated frame";
    gallery::save(imported, "kiv3d_view3d_on_screen_s2k_imported");
    EXPECT_TRUE(ScreenIsTheModelAsItStands(imported));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The same import while the results of the generated frame are shown: the screen shows the imported model in
// data input, not the old results.
TEST_F(Kiv3DView3DScreenTest, AnS2kModelImportedWhileResultsAreShownReachesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_TRUE(ScreenShowsMembers());
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    const platform::Surface results = OnScreen();

    std::filesystem::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "SAPFRAME.S2K", test_support::S2kText());
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "SAPFRAME.S2K"));
    ASSERT_EQ(S().MemberCount, 3);
    ASSERT_EQ(S().ResultsMode, 0);
    platform::Surface imported;
    ASSERT_TRUE(sim::waitUntil([&] {
        imported = OnScreen();
        return !SamePicture(imported, results);
    })) << "the screen still shows the results of the generated frame";
    EXPECT_TRUE(ScreenIsTheModelAsItStands(imported));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The same import with the 3D view the only view open (the plan and the section closed by their switches).
TEST_F(Kiv3DView3DScreenTest, AnS2kModelImportedWithOnlyThe3DViewOpenReachesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_TRUE(ScreenShowsMembers());
    for (int view : {0, 1}) {
        platform::Window& viewSwitch = W().ViewSwitch(view).window();
        sim::click(viewSwitch, {viewSwitch.width() / 2, viewSwitch.height() / 2});
        ASSERT_TRUE(sim::waitUntil([&] { return S().ViewFlags[static_cast<std::size_t>(view)] == 0; }));
    }
    ASSERT_TRUE(ScreenShowsMembers());
    const platform::Surface grid = OnScreen();

    std::filesystem::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "SAPFRAME.S2K", test_support::S2kText());
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "SAPFRAME.S2K"));
    ASSERT_EQ(S().MemberCount, 3);
    platform::Surface imported;
    ASSERT_TRUE(sim::waitUntil([&] {
        imported = OnScreen();
        return !SamePicture(imported, grid);
    })) << "the screen still shows the generated frame";
    EXPECT_TRUE(ScreenIsTheModelAsItStands(imported));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A three-storey frame of 12 members in the plane Y = 0, 6 m wide with storeys of 3 m: two columns, three
// beams and a brace in each storey. Eleven members take the general section GEN (SH=G: the import makes a
// user profile of it that holds no sizes), the top brace IPE300 of the library.
std::string ThreeStoreyS2kText()
{
    std::string t = "SYSTEM\r\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=TON\r\nJOINT\r\n";
    for (int level = 0, joint = 1; level <= 3; ++level)
        for (const int x : {0, 6})
            t += std::to_string(joint++) + " X=" + std::to_string(x) + " Y=0 Z=" + std::to_string(3 * level) + "\r\n";
    t += "RESTRAINT\r\nADD=1 DOF=U1,U2,U3,R1,R2,R3\r\nADD=2 DOF=U1,U2,U3,R1,R2,R3\r\n";
    t += "FRAME SECTION\r\nNAME=GEN MAT=ST37 SH=G A=0.01 J=1E-6 I=1E-4,2E-5\r\n"
         "NAME=IPE300 MAT=ST37 SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2E-7 I=8.36E-5,6.04E-6\r\n";
    t += "FRAME\r\n";
    const int ends[12][2] = {{1, 3}, {3, 5}, {5, 7}, {2, 4}, {4, 6}, {6, 8},  // columns
                             {3, 4}, {5, 6}, {7, 8},                          // beams
                             {1, 4}, {3, 6}, {5, 8}};                         // braces
    for (int m = 0; m < 12; ++m)
        t += std::to_string(m + 1) + " J=" + std::to_string(ends[m][0]) + "," + std::to_string(ends[m][1]) +
             (m == 11 ? " SEC=IPE300" : " SEC=GEN") + "\r\n";
    return t + "END\r\n";
}

// The frame imported through the file browser with the 3D view the only view open: every member reaches
// the screen where the camera puts it, the eleven of the general section as their axis lines, the brace
// of the library section with its body.
TEST_F(Kiv3DView3DScreenTest, AnImportedFrameOfGeneralSectionsReachesTheScreenMemberByMember)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int view : {0, 1}) {
        platform::Window& viewSwitch = W().ViewSwitch(view).window();
        sim::click(viewSwitch, {viewSwitch.width() / 2, viewSwitch.height() / 2});
        ASSERT_TRUE(sim::waitUntil([&] { return S().ViewFlags[static_cast<std::size_t>(view)] == 0; }));
    }
    std::filesystem::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "STOREYS.S2K", ThreeStoreyS2kText());
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "STOREYS.S2K"));
    ASSERT_EQ(S().MemberCount, 12);
    ASSERT_EQ(S().JointCount, 8);
    ClickPaneButton(0);
    // The middle of each member, from its joints as the model holds them; a line two pixels wide covers one
    // of the pixels around the point the camera puts it on.
    const auto membersShown = [&](const platform::Surface& picture, std::string* missing) {
        bool all = true;
        for (int m = 1; m <= S().MemberCount; ++m) {
            const MemberRecord& member = S().MemberTable[static_cast<std::size_t>(m)];
            const JointRecord &i = S().JointTable[static_cast<std::size_t>(member.JointI)],
                              &j = S().JointTable[static_cast<std::size_t>(member.JointJ)];
            const auto [px, py] = view3dtest::FirstFrameProjection(
                S().LineEnds, View3D().Host().width(), View3D().Host().height(), (i.X + j.X) / 2, (i.Y + j.Y) / 2,
                (i.Z + j.Z) / 2);
            bool seen = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    seen = seen || IsMemberColour(picture.pixel(static_cast<int>(std::lround(px)) + dx,
                                                                static_cast<int>(std::lround(py)) + dy));
            if (!seen && missing) *missing += " " + std::to_string(m);
            all = all && seen;
        }
        return all;
    };
    platform::Surface shown;
    const bool all = sim::waitUntil([&] {
        shown = OnScreen();
        return membersShown(shown, nullptr);
    });
    gallery::save(shown, "kiv3d_view3d_on_screen_general_sections");
    std::string missing;
    membersShown(shown, &missing);
    EXPECT_TRUE(all) << "members missing from the screen:" << missing;
    EXPECT_TRUE(ScreenIsTheModelAsItStands(shown));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A pin-roller beam of 6 m under 2 t/m with 1 t along it at the roller, analysed and shown deformed: its
// mid-span sag (some 19 mm) is the largest movement, the roller's slide (some 0.05 mm) far smaller, so with
// the displacement scale 0.5 m the screen shows the beam's middle 0.5 m below its place, in the section view
// and in the 3D view, and the beam's ends at their supports.
TEST_F(Kiv3DView3DScreenTest, ABeamsSagReachesTheScreenAtTheScaleAsked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("PINROLL", [](testing::ModelBuilder& b) {
        const auto pin = b.Joint(0, 0, 0, 2), roller = b.Joint(6, 0, 0, 3);
        b.Member(pin, roller, {53.8f, 8356, 604, 20}, 0, 0, 0, "B1");
        b.State().MemberTable[1].Section = "HEA200";
        b.MemberLoad(1, 1, 2, 0, 2, 2, 0, 6);
        b.JointLoad(roller, 1, 1, 0, 0);
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PINROLL.KV3"));
    ASSERT_NO_FATAL_FAILURE(ShowDeformedShape());
    ASSERT_FLOAT_EQ(S().DisplacementScale[1], 0.5f);

    // The section view: the yellow curve's lowest pixel in the mid-span column lies 0.5 m below the beam's
    // row, and no yellow lies lower anywhere; the curve reaches both supports' pixels.
    const Viewport& v = S().SectionViewport;
    const platform::Colour yellow = platform::rgb(255, 255, 0);
    const int row = static_cast<int>(std::floor(PixelY(v, 0))), sag = static_cast<int>(std::lround(0.5 * v.Scale));
    ASSERT_GE(sag, 5) << "the section view is drawn too small to measure";
    const int left = static_cast<int>(std::floor(PixelX(v, 0))), middle = static_cast<int>(std::floor(PixelX(v, 3))),
              right = static_cast<int>(std::floor(PixelX(v, 6)));
    platform::Surface section;
    ASSERT_TRUE(sim::waitUntil([&] {
        section = sim::screenPixels(Section().Canvas());
        return LowestYellow(section, middle) > row;
    })) << "the screen shows no deformed shape in the section view";
    gallery::save(section, "kiv3d_section_on_screen_beam_sag");
    EXPECT_NEAR(LowestYellow(section, middle), row + sag, 2);
    int lowestAnywhere = -1;
    for (int x = left; x <= right; ++x) lowestAnywhere = std::max(lowestAnywhere, LowestYellow(section, x));
    EXPECT_LE(lowestAnywhere, row + sag + 2);
    for (const int x : {left, right}) {
        bool reached = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) reached = reached || section.pixel(x + dx, row + dy) == yellow;
        EXPECT_TRUE(reached) << "the curve leaves the support at column " << x;
    }

    // The 3D view alone (the plan and section closed, so that their marks do not tint the beam), its camera
    // started afresh: a member face where the beam's middle is drawn, 0.5 m below its place, and none at its
    // place or 0.25 m below the drawn middle.
    for (int view : {0, 1}) {
        platform::Window& viewSwitch = W().ViewSwitch(view).window();
        sim::click(viewSwitch, {viewSwitch.width() / 2, viewSwitch.height() / 2});
        ASSERT_TRUE(sim::waitUntil([&] { return S().ViewFlags[static_cast<std::size_t>(view)] == 0; }));
    }
    ClickPaneButton(0);
    const auto at = [&](const platform::Surface& picture, double x, double z) {
        const auto [px, py] = view3dtest::FirstFrameProjection(S().LineEnds, View3D().Host().width(),
                                                               View3D().Host().height(), x, 0, z);
        return picture.pixel(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
    };
    platform::Surface shown;
    const bool middleShown = sim::waitUntil([&] {
        shown = OnScreen();
        return IsMemberColour(at(shown, 3, -0.5));
    });
    gallery::save(shown, "kiv3d_view3d_on_screen_beam_sag");
    ASSERT_TRUE(middleShown) << "the screen shows no member face at the beam's middle drawn 0.5 m low";
    EXPECT_FALSE(IsMemberColour(at(shown, 3, 0)));
    EXPECT_FALSE(IsMemberColour(at(shown, 3, -0.75)));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Two 6 m beams between fixed supports, the right one hinged where they meet, 1 t down at that joint. The
// joint falls δ = PL³/6EI and turns with the left beam; the right beam's own end turns the other way, so
// both beams hang as mirror images, their middles 23/64 of the scale below their places (41/64 on the right
// if the joint's rotation bent it). The user types the scale "2,5" m in the scale box; the screen shows it.
TEST_F(Kiv3DView3DScreenTest, AHingedBeamHangsAsItsOwnEndTurnsAtTheScaleTyped)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("HINGED", [](testing::ModelBuilder& b) {
        const auto a = b.Joint(0, 0, 0, 1), m = b.Joint(6, 0, 0), c = b.Joint(12, 0, 0, 1);
        b.Member(a, m, {53.8f, 8356, 604, 20}, 0, 0, 0, "B1");
        b.Member(m, c, {53.8f, 8356, 604, 20}, 0, 1, 0, "B2");
        b.JointLoad(m, 1, 0, 0, 1);
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "HINGED.KV3"));
    ASSERT_NO_FATAL_FAILURE(ShowDeformedShape());
    platform::TextBox& scale = W().TxtScale();
    scale.setFocus();
    scale.setText("");
    sim::typeText(scale, "2,5");
    ASSERT_EQ(scale.text(), "2,5");
    sim::pressKey(scale, platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return S().DisplacementScale[1] == 2.5f; }));

    const Viewport& v = S().SectionViewport;
    const int row = static_cast<int>(std::floor(PixelY(v, 0)));
    const int hang = static_cast<int>(std::lround(2.5 * 23 / 64 * v.Scale));
    ASSERT_GE(hang, 6) << "the section view is drawn too small to measure";
    const int left = static_cast<int>(std::floor(PixelX(v, 3))), right = static_cast<int>(std::floor(PixelX(v, 9)));
    platform::Surface section;
    ASSERT_TRUE(sim::waitUntil([&] {
        section = sim::screenPixels(Section().Canvas());
        return LowestYellow(section, left) > row + hang / 2;
    })) << "the screen shows no deformed shape in the section view";
    gallery::save(section, "kiv3d_section_on_screen_hinged_beam");
    EXPECT_NEAR(LowestYellow(section, left), row + hang, 2);
    EXPECT_NEAR(LowestYellow(section, right), row + hang, 2);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A portal 6 m wide and 4 m high, fixed at its feet, pushed sideways at its top: with the deformed-shape
// scale typed as 0.5 and as 2 m and the toolbar's zoom-all, the section view shows the whole deformed shape
// on the screen, no yellow pixel on its canvas' outer rows and columns, the moved right-hand top as far out
// as the scale puts it (at 2 m it lay beyond the canvas' right edge).
TEST_F(Kiv3DView3DScreenTest, TheSectionViewsZoomAllShowsTheWholeDeformedShape)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("PORTAL", [](testing::ModelBuilder& b) {
        const auto f1 = b.Joint(0, 0, 0, 1), t1 = b.Joint(0, 0, 4), t2 = b.Joint(6, 0, 4), f2 = b.Joint(6, 0, 0, 1);
        b.Member(f1, t1, {53.8f, 8356, 604, 20}, 0, 0, 0, "C");
        b.Member(t1, t2, {53.8f, 8356, 604, 20}, 0, 0, 0, "B");
        b.Member(t2, f2, {53.8f, 8356, 604, 20}, 0, 0, 0, "C");
        b.JointLoad(t1, 1, 10, 0, 0);
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PORTAL.KV3"));
    ASSERT_NO_FATAL_FAILURE(ShowDeformedShape());
    for (const char* typed : {"0,5", "2"}) {
        SCOPED_TRACE(typed);
        platform::TextBox& scale = W().TxtScale();
        scale.setFocus();
        scale.setText("");
        sim::typeText(scale, typed);
        sim::pressKey(scale, platform::KeyCode::Return);
        const float asked = typed[0] == '2' ? 2.0f : 0.5f;
        ASSERT_TRUE(sim::waitUntil([&] { return S().DisplacementScale[1] == asked; }));
        platform::Window& zoomAll = W().Command(3).window();
        sim::click(zoomAll, {zoomAll.width() / 2, zoomAll.height() / 2});
        sim::flush();
        const Viewport& v = S().SectionViewport;
        const int movedTop = static_cast<int>(std::floor(PixelX(v, 6 + asked)));
        platform::Surface section;
        int rightmost = -1, onEdge = 0;
        sim::waitUntil([&] {
            section = sim::screenPixels(Section().Canvas());
            rightmost = -1, onEdge = 0;
            for (int y = 0; y < section.height(); ++y)
                for (int x = 0; x < section.width(); ++x) {
                    if (section.pixel(x, y) != platform::rgb(255, 255, 0)) continue;
                    rightmost = std::max(rightmost, x);
                    if (x == 0 || y == 0 || x == section.width() - 1 || y == section.height() - 1) ++onEdge;
                }
            return std::abs(rightmost - movedTop) <= 3;
        });
        gallery::save(section, std::string("kiv3d_section_on_screen_portal_sway_") + (asked > 1 ? "2" : "0_5"));
        EXPECT_NEAR(rightmost, movedTop, 3) << "the moved top on the screen";
        EXPECT_EQ(onEdge, 0) << "the deformed shape runs off the canvas";
        EXPECT_LT(movedTop, section.width() - 1);
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The joint page: the end joint of the extension raised from 4 m to 7 m and stored when the page leaves it.
// The extension now rises, and the screen shows it so.
TEST_F(Kiv3DView3DScreenTest, AJointRaisedOnItsPageReachesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadBeams());
    platform::Surface before;
    ASSERT_TRUE(FrameOnScreen(before));
    DataEntryPage& page = OpenPage(15);
    ASSERT_TRUE(page.Loaded());
    platform::Window& previous = page.CommandKey(2).window();
    sim::click(previous, {previous.width() / 2, previous.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 4; }));
    page.Form().activate();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(page.Row(2), "7"));
    sim::click(previous, {previous.width() / 2, previous.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 3; }));
    ASSERT_EQ(S().JointTable[4].Z, 7.0f);

    platform::Surface after;
    EXPECT_TRUE(sim::waitUntil([&] {
        after = OnScreen();
        return !SamePicture(after, before);
    })) << "the screen still shows the level extension";
    gallery::save(after, "kiv3d_view3d_on_screen_joint_raised");
    EXPECT_TRUE(ScreenIsTheModelAsItStands(after));
    page.Close();
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d
