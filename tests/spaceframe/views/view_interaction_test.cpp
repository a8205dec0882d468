// The plan and section canvases driven with synthesised mouse input: a middle-button pan, a crossing
// window selection and a member copied by the main window's copy command with two clicks.

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/views/plan_section_views.h"
#include "spaceframe/views/view_viewport.h"
#include "two_view_panes.h"
#include "view_test_model.h"

#include "tests/support/gallery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace kiv3d {
namespace {

namespace sim = platform::testing;
namespace MouseButton = platform::MouseButton;
using testing::ViewModel;

// A two-bay frame in the plane y = 0: feet at 0 m, beams at 4 m; the plan shows the beam level.
class ViewInteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::moveMouseAway();
        s.AttachHost(&m.host);
        for (int k = 0; k < 3; ++k) {
            const int foot = m.Joint(6 * k, 0, 0, 1), top = m.Joint(6 * k, 0, 4);
            m.Member(foot, top);
        }
        m.Member(2, 4);
        m.Member(4, 6);
        s.SectionPlane[1] = {0, 0, 0, 4};
        s.SectionPlane[2] = {0, 12, 0, 4};
        s.SectionPlane[0][3] = 4;
        s.ViewFlags = {1, 1, 0};
        s.StartupDone = 1;

        panes.Open(views);
    }
    void TearDown() override { panes.Close(); }
    platform::Window& PlanCanvas() { return views.Plan()->Canvas(); }
    platform::Window& SectionCanvas() { return views.Section()->Canvas(); }
    platform::Point PlanPixel(double x, double y)
    {
        return {static_cast<int>(std::lround(PixelX(s.PlanViewport, x))),
                static_cast<int>(std::lround(PixelY(s.PlanViewport, y)))};
    }
    platform::Point SectionPixel(double h, double z)
    {
        return {static_cast<int>(std::lround(PixelX(s.SectionViewport, h))),
                static_cast<int>(std::lround(PixelY(s.SectionViewport, z)))};
    }

    ViewModel m;
    ProgramState& s = *m.state;
    PlanSectionViews views{s, *m.analysis};
    testing::TwoViewPanes panes;
};

// The label naming the member under the pointer used to stay after a switch to results or a new model.
TEST_F(ViewInteractionTest, TheHoverLabelGoesWithAModeSwitchOrANewModel)
{
    PlanSectionPane& section = *views.Section();
    const auto hoverTheBeam = [&] {
        sim::moveMouse(SectionCanvas(), SectionPixel(3, 2));  // nothing there
        sim::moveMouse(SectionCanvas(), SectionPixel(3, 4));  // the left beam
        ASSERT_TRUE(sim::waitUntil([&] { return section.Label().Visible(); }));
        EXPECT_FALSE(section.Label().Text().empty());
    };
    hoverTheBeam();
    s.ResultsMode = 1;  // the switch to results redraws the views
    views.RedrawPlanAndSection();
    EXPECT_FALSE(section.Label().Visible());
    EXPECT_FALSE(views.Plan()->Label().Visible());

    s.ResultsMode = 0;
    views.RedrawPlanAndSection();
    hoverTheBeam();
    views.SectionZoomAll();  // a new model is fitted to the views
    EXPECT_FALSE(section.Label().Visible());
}

TEST_F(ViewInteractionTest, MiddleDragPansThePlan)
{
    const double scale = s.PlanViewport.Scale;
    const double x = ModelX(s.PlanViewport, 200), y = ModelY(s.PlanViewport, 300);
    sim::pressMouse(PlanCanvas(), MouseButton::Middle, {200, 300});
    sim::moveMouse(PlanCanvas(), {260, 340});
    sim::releaseMouse(PlanCanvas(), MouseButton::Middle, {260, 340});
    ASSERT_TRUE(sim::waitUntil([&] { return views.Interaction().Mouse().PanState == 0; }));
    EXPECT_DOUBLE_EQ(s.PlanViewport.Scale, scale);
    EXPECT_NEAR(ModelX(s.PlanViewport, 260), x, 1e-9);
    EXPECT_NEAR(ModelY(s.PlanViewport, 340), y, 1e-9);
}

TEST_F(ViewInteractionTest, CrossingWindowInTheSectionSelectsTheMembersItTouches)
{
    // Dragged from lower right to upper left around the middle column (h = 6) from z 1 to 3: it crosses
    // the middle column only.
    const platform::Point from = SectionPixel(7, 1), to = SectionPixel(5, 3);
    // The window's first corner is the first pointer position after the press.
    const platform::Point press{from.x + 1, from.y + 1};
    sim::moveMouse(SectionCanvas(), press);
    sim::pressMouse(SectionCanvas(), MouseButton::Left, press);
    sim::moveMouse(SectionCanvas(), from);
    sim::moveMouse(SectionCanvas(), to);
    ASSERT_TRUE(sim::waitUntil([&] { return s.SelectionActive == 1; }));
    gallery::save(platform::windowPicture(panes.sectionPane->PaneWindow()), "view_interaction_crossing_window");
    sim::releaseMouse(SectionCanvas(), MouseButton::Left, to);
    ASSERT_TRUE(sim::waitUntil([&] { return s.SelectionActive == 0; }));
    EXPECT_EQ(s.MemberTable[2].Selected, 1);
    for (const int other : {1, 3, 4, 5}) EXPECT_EQ(s.MemberTable[other].Selected, 0) << other;
    EXPECT_EQ(views.Interaction().Mouse().SelectedCount, 1);
}

TEST_F(ViewInteractionTest, CopyCommandCopiesTheBeamWithTwoClicksInThePlan)
{
    s.PendingCommand = 2;
    s.DataPageKind = 17;
    m.host.modeEnabled[2] = true;  // results of an earlier run
    const platform::Point beam = PlanPixel(3, 0);
    sim::moveMouse(PlanCanvas(), beam);
    sim::click(PlanCanvas(), beam);
    ASSERT_TRUE(sim::waitUntil([&] { return s.MemberDrawMode == 1; }));
    sim::moveMouse(PlanCanvas(), PlanPixel(0, 5));
    sim::click(PlanCanvas(), PlanPixel(0, 5));
    sim::moveMouse(PlanCanvas(), PlanPixel(6, 5));
    sim::click(PlanCanvas(), PlanPixel(6, 5));
    ASSERT_TRUE(sim::waitUntil([&] { return s.MemberCount == 6; }));
    const MemberRecord& copy = s.MemberTable[6];
    const double pixel = 1 / s.PlanViewport.Scale;
    EXPECT_NEAR(s.JointTable[copy.JointI].X, 0, pixel);
    EXPECT_NEAR(s.JointTable[copy.JointI].Y, 5, pixel);
    EXPECT_NEAR(s.JointTable[copy.JointJ].X, 6, pixel);
    EXPECT_FLOAT_EQ(s.JointTable[copy.JointJ].Z, 4) << "on the plan level";
    EXPECT_EQ(s.PendingCommand, 2);
    EXPECT_FALSE(m.host.modeEnabled[2]) << "the copy ends the results of the earlier model";
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

// The columns' feet and tops stand over one plan point each: with the band reaching down to the feet, a
// click there finds two joints and the candidate list chooses one.
class CandidateListTest : public ViewInteractionTest {
protected:
    void SetUp() override
    {
        ViewInteractionTest::SetUp();
        s.SectionBand = {0, -5, 1};
        views.PlanRedraw();
        s.PendingCommand = 2;  // the main window's copy command
        s.DataPageKind = 17;
    }
    ViewToolFrame& Frame() { return views.Plan()->ToolFrame(); }
    void Click(double x, double y)
    {
        sim::moveMouse(PlanCanvas(), PlanPixel(x, y));
        sim::click(PlanCanvas(), PlanPixel(x, y));
    }
    void ChooseRow(int row)
    {
        const platform::Point p{30, ViewToolFrame::kRowPixels * (row - 1) + 7};
        sim::moveMouse(Frame().List(), p);
        sim::pressMouse(Frame().List(), MouseButton::Left, p);
        sim::releaseMouse(Frame().List(), MouseButton::Left, p);
    }
};

TEST_F(CandidateListTest, TheChosenJointIsTheEndOfTheCopy)
{
    Click(3, 0);  // beam 4 (2-4)
    ASSERT_EQ(s.MemberDrawMode, 1);
    // First end over joints 1 (foot) and 2 (top): the list names both, the foot is chosen.
    Click(0, 0);
    ASSERT_TRUE(Frame().Visible());
    EXPECT_EQ(Frame().Kind(), 1);
    ASSERT_EQ(Frame().List().listCount(), 2);
    EXPECT_EQ(Frame().List().list(0), "Nokta 1  Z=0.0");
    EXPECT_EQ(Frame().List().list(1), "Nokta 2  Z=4.0");
    ChooseRow(1);
    EXPECT_FALSE(Frame().Visible());
    EXPECT_EQ(s.MoveFromJoint, 1);
    EXPECT_EQ(s.PickStep, 1);
    Click(3, 5);
    ASSERT_EQ(s.MemberCount, 6);
    EXPECT_EQ(s.MemberTable[6].JointI, 1);
    const int free = s.MemberTable[6].JointJ;

    // The next copy's second end over joints 5 and 6: the chosen top finishes the click.
    Click(3, 0);
    Click(3, 5);
    EXPECT_EQ(s.PickStep, 1);
    Click(12, 0);
    ASSERT_TRUE(Frame().Visible());
    EXPECT_EQ(s.PickStep, 2);
    ChooseRow(2);
    ASSERT_EQ(s.MemberCount, 7);
    EXPECT_EQ(s.MemberTable[7].JointI, free);
    EXPECT_EQ(s.MemberTable[7].JointJ, 6);
    EXPECT_EQ(s.MemberDrawMode, 0);
}

TEST_F(CandidateListTest, LeavingTheListAtTheSecondEndWaitsForAnotherClick)
{
    Click(3, 0);
    Click(3, 5);
    Click(12, 0);
    ASSERT_TRUE(Frame().Visible());
    ASSERT_EQ(s.PickStep, 2);
    sim::moveMouse(PlanCanvas(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !Frame().Visible(); }));
    EXPECT_EQ(s.PickStep, 1);
    EXPECT_EQ(s.MemberCount, 5);
    Click(6, 5);
    EXPECT_EQ(s.MemberCount, 6);
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

// A right click opens the list of what lies under the pointer; its rows reach the program's other windows
// through the views' actions.
class ContextListTest : public ViewInteractionTest {
protected:
    void SetUp() override
    {
        ViewInteractionTest::SetUp();
        views.Interaction().Actions.ShowSheet = [this](int kind) { sheets.push_back({kind, s.CurrentRecord}); };
    }
    ViewToolFrame& Frame() { return views.Plan()->ToolFrame(); }
    void RightClick(platform::Point p)
    {
        sim::moveMouse(PlanCanvas(), p);
        sim::click(PlanCanvas(), p, MouseButton::Right);
    }
    void ChooseRow(int row)
    {
        const platform::Point p{30, ViewToolFrame::kRowPixels * (row - 1) + 7};
        sim::moveMouse(Frame().List(), p);
        sim::pressMouse(Frame().List(), MouseButton::Left, p);
        sim::releaseMouse(Frame().List(), MouseButton::Left, p);
    }
    std::vector<std::pair<int, int>> sheets;  // page kind, record
};

TEST_F(ContextListTest, AJointsListOpensItsPageAndAMembersListFlipsLoadsCopyStayingOpen)
{
    RightClick(PlanPixel(6, 0));  // the middle column's top, joint 4, at the plan level
    ASSERT_TRUE(Frame().Visible());
    EXPECT_EQ(Frame().Kind(), 3);
    EXPECT_EQ(Frame().List().list(0), "Joint 4");
    ChooseRow(1);
    EXPECT_FALSE(Frame().Visible());
    EXPECT_EQ(sheets, (std::vector<std::pair<int, int>>{{15, 4}}));
    EXPECT_EQ(s.DataPageKind, 15);

    RightClick(PlanPixel(9, 0));  // beam 5
    ASSERT_TRUE(Frame().Visible());
    EXPECT_EQ(Frame().Kind(), 2);
    ASSERT_EQ(s.CopyWithLoads, 1);
    EXPECT_EQ(Frame().Check().value(), 1);
    ChooseRow(6);  // "      Loads Copy"
    EXPECT_TRUE(Frame().Visible());
    EXPECT_EQ(s.CopyWithLoads, 0);
    EXPECT_EQ(Frame().Check().value(), 0);
    sim::click(Frame().Check(), {5, 5});
    EXPECT_EQ(s.CopyWithLoads, 1);
    RightClick(PlanPixel(3, 3));  // nothing there: the list closes and none opens
    EXPECT_FALSE(Frame().Visible());
}

}  // namespace
}  // namespace kiv3d
