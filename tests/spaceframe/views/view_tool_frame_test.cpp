// The views' pop-up tool frame as a window: its size and place for a list, the row under the pointer as the
// list lays its rows out, the row a press runs, the "Loads Copy" box, and the auto-hide that counts the
// frame's own list and check box as inside it. Pictures of the five lists go to the gallery.

#include "spaceframe/views/view_tool_frame.h"

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

namespace sim = platform::testing;

class ViewToolFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        form = std::make_unique<platform::Form>();
        form->setGeometry(100, 100, 600, 500);
        canvas = std::make_unique<platform::Window>(form.get());
        canvas->setGeometry(0, 0, 600, 500);
        canvas->setBackColor(0);
        canvas->surface().setBackColor(0);
        canvas->surface().clear();
        frame = std::make_unique<ViewToolFrame>(*canvas);
        frame->RowPressed = [this](int row) { pressed.push_back(row); };
        frame->LoadsCopyClicked = [this](int value) { loadsCopy.push_back(value); };
        frame->AutoHidden = [this] { ++autoHidden; };
        form->show();
        sim::flush();
    }
    void TearDown() override
    {
        frame.reset();
        canvas.reset();
        form.reset();
        sim::flush();
    }
    static ToolListContent Candidates(int rows)
    {
        ToolListContent c;
        c.Caption = "JOINTS";
        for (int k = 1; k <= rows; ++k) c.Rows.push_back("Joint " + std::to_string(k) + "  Z=" + std::to_string(k) + ".0");
        c.AutoHide = true;
        return c;
    }
    static ToolListContent OneMember()
    {
        return {"MEMBER", {"Member B12", "Copy", "Poly Copy", "Move", "Delete", "      Loads Copy"}, true, true};
    }
    static ToolListContent SelectedMembers()
    {
        return {"SELECT MEMBERS",
                {"Cancel", "Delete", "Copy", "Move", "Edit", "Loads", "Select Options", "Unselect Last",
                 "      Loads Copy"},
                true,
                false};
    }

    std::unique_ptr<platform::Form> form;
    std::unique_ptr<platform::Window> canvas;
    std::unique_ptr<ViewToolFrame> frame;
    std::vector<int> pressed, loadsCopy;
    int autoHidden = 0;
};

TEST_F(ViewToolFrameTest, ListAndFrameAreSizedForFifteenPixelRowsAndKeptInsideTheCanvas)
{
    // 8 rows: the list is 8 × 15 pixels + 30 twips (2 pixels) high; the frame reaches 30 twips below it:
    // (195 + 8 × 225 + 30 + 30) twips = 137 pixels.
    frame->Show(1, Candidates(8), 1, 10, 3);
    EXPECT_EQ(frame->List().height(), 122);
    EXPECT_EQ(frame->Frame().window().height(), 137);
    EXPECT_EQ(frame->Frame().window().left(), 2);
    EXPECT_EQ(frame->Frame().window().top(), 2);
    EXPECT_FALSE(frame->Check().visible());
    // At the lower right corner it ends 10 pixels inside both edges (frame 1755 twips = 117 pixels wide).
    frame->Show(1, Candidates(8), 1, 599, 499);
    EXPECT_EQ(frame->Frame().window().left(), 600 - 117 - 10);
    EXPECT_EQ(frame->Frame().window().top(), 500 - 137 - 10);
    // The check box sits on the last row's blanks, 2 pixels inside the list's lower left corner.
    frame->Show(2, OneMember(), 1, 100, 100);
    EXPECT_TRUE(frame->Check().visible());
    EXPECT_EQ(frame->Check().left(), frame->List().left() + 2);
    EXPECT_EQ(frame->Check().top() + frame->Check().height(), frame->List().top() + frame->List().height() - 2);
    EXPECT_EQ(frame->Check().value(), 1);
}

TEST_F(ViewToolFrameTest, TheRowUnderThePointerIsTheListsOwnRowEvenLowInALongList)
{
    frame->Show(1, Candidates(8), 1, 100, 100);
    sim::flush();
    // The rows really are 15 pixels tall, as the list's height assumes.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(frame->List().indexAtY(15 * r), r);
        EXPECT_EQ(frame->List().indexAtY(15 * r + 14), r);
    }
    // The bottom line of every row names that row. Dividing by 14.33 pixels a row would give row 7 for the
    // bottom line of row 6 (89 / 14.33 = 6.2) and row 8 for that of row 7.
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(frame->RowAt(15 * row - 1), row) << row;
    EXPECT_EQ(frame->RowAt(-1), 0) << "above the rows: no row";
    EXPECT_EQ(frame->RowAt(500), 8) << "below the rows: the last";

    // Driven by the pointer: hovering highlights the row, a press runs the row under it.
    platform::ListBox& list = frame->List();
    sim::moveMouse(list, {20, 20});  // 20 pixels down the list: the second row
    ASSERT_TRUE(sim::waitUntil([&] { return list.listIndex() == 1; }));
    sim::moveMouse(list, {20, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return list.listIndex() == 0; }));
    // Low in row 6 (its rows span 75 to 89 pixels down the lines, which start within 2 pixels of the list's
    // top): 14.33 pixels a row would run row 7 there.
    sim::moveMouse(list, {20, 89});
    sim::pressMouse(list, platform::MouseButton::Left, {20, 89});
    sim::releaseMouse(list, platform::MouseButton::Left, {20, 89});
    ASSERT_TRUE(sim::waitUntil([&] { return !pressed.empty(); }));
    EXPECT_EQ(pressed, std::vector<int>{6});
}

TEST_F(ViewToolFrameTest, AutoHideCountsTheListAndTheCheckBoxAsInsideTheFrame)
{
    frame->Show(2, OneMember(), 1, 100, 100);
    ASSERT_TRUE(frame->AutoHideTimer().enabled());
    sim::moveMouse(frame->Check(), {5, 5});
    sim::wait(3 * ViewToolFrame::kAutoHideMs / 2);
    EXPECT_TRUE(frame->Visible()) << "the pointer rests on the frame's own check box";
    sim::moveMouse(frame->List(), {60, 20});
    sim::wait(3 * ViewToolFrame::kAutoHideMs / 2);
    EXPECT_TRUE(frame->Visible());
    EXPECT_EQ(autoHidden, 0);
    sim::moveMouse(*canvas, {500, 450});
    ASSERT_TRUE(sim::waitUntil([&] { return !frame->Visible(); }));
    EXPECT_EQ(autoHidden, 1);
    EXPECT_FALSE(frame->AutoHideTimer().enabled());

    // The selection's lists stay until a row or a cancel closes them.
    frame->Show(4, SelectedMembers(), 0, 100, 100);
    EXPECT_FALSE(frame->AutoHideTimer().enabled());
    sim::moveMouse(*canvas, {500, 450});
    sim::wait(3 * ViewToolFrame::kAutoHideMs / 2);
    EXPECT_TRUE(frame->Visible());
}

TEST_F(ViewToolFrameTest, ClickingTheCheckBoxReportsItsNewValue)
{
    frame->Show(4, SelectedMembers(), 1, 100, 100);
    sim::click(frame->Check(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !loadsCopy.empty(); }));
    EXPECT_EQ(loadsCopy, std::vector<int>{0});
    EXPECT_TRUE(pressed.empty()) << "the box lies over the list but the row does not run";
}

TEST_F(ViewToolFrameTest, PicturesOfTheFiveLists)
{
    const std::vector<std::pair<std::string, ToolListContent>> lists = {
        {"candidates", Candidates(3)},
        {"member", OneMember()},
        {"joint", {"JOINT", {"Joint 7", "Joint Move"}, false, true}},
        {"selected_members", SelectedMembers()},
        {"selected_joints", {"SELECT JOINTS", {"Cancel", "Edit", "Unselect Last"}, false, false}},
    };
    int kind = 0;
    for (const auto& [name, content] : lists) {
        frame->Show(++kind, content, 1, 40, 40);
        frame->List().setListIndex(1);
        sim::flush();
        const std::string picturedAs = "kiv3d_tool_list_" + name;
        const platform::Surface picture = platform::windowPicture(frame->Frame().window());
        gallery::save(picture, picturedAs);
        picture_checks::expectNotBlank(picture, picturedAs);
        // The panel's caption in black on its strip above the list; the list with its rows' text and the
        // chosen row's highlight.
        const platform::Rect list = picture_checks::placeIn(frame->List(), frame->Frame().window());
        picture_checks::expectCaptionIn(picture, {0, 0, picture.width(), list.top}, 0x000000u, picturedAs + " caption");
        EXPECT_GE(picture_checks::distinctColours(picture, list), 3u) << picturedAs << ": the list's rows";
        // The rows not chosen stand on the list's light blue.
        EXPECT_GT(picture_checks::count(picture, list, 0xFFC0C0u), list.width() * list.height() / 4)
            << picturedAs << ": the list's back colour";
    }
}

}  // namespace
}  // namespace kiv3d
