// Window and crossing selection of members and joints in the plan and section views, and the segment test.

#include "spaceframe/views/window_selection.h"

#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kiv3d {
namespace {

TEST(SegmentIntersection, HandWorkedCases)
{
    struct Case {
        const char* what;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int code;
        double x, y;
        int nearEnd;
        double nearDistance;
    };
    const double r2 = std::sqrt(2.0);
    for (const Case& c : {
             Case{"shared end", 0, 0, 1, 0, 1, 0, 1, 1, 2, 1, 0, 2, 0},
             Case{"meets beyond segment 1", 0, 0, 1, 0, 2, -1, 2, 1, 1, 2, 0, 2, 1},
             Case{"diagonals cross", 0, 0, 2, 2, 0, 2, 2, 0, 2, 1, 1, 1, r2},
             Case{"vertical segment 1", 1, -1, 1, 3, 0, 0, 4, 0, 2, 1, 0, 1, 1},
             Case{"horizontal segment 2 short of the line", 0, 0, 2, 2, 3, 1, 5, 1, 0, 0, 0, 0, 0},
             Case{"touch within 0.01 of path", 0, 0.004, 2, 0.004, 1, 0, 1, 0.002, 2, 1, 0.004, 1, 1},
         }) {
        const SegmentMeeting m = SegmentIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        EXPECT_EQ(m.Code, c.code) << c.what;
        if (c.code == 0) continue;
        EXPECT_NEAR(m.X, c.x, 1e-9) << c.what;
        EXPECT_NEAR(m.Y, c.y, 1e-9) << c.what;
        EXPECT_EQ(m.NearEnd, c.nearEnd) << c.what;
        EXPECT_NEAR(m.NearDistance, c.nearDistance, 1e-9) << c.what;
    }
    for (const auto& p : {std::array<double, 8>{0, 0, 1, 1, 0, 1, 1, 2}, std::array<double, 8>{0, 0, 0, 1, 1, 0, 1, 1},
                          std::array<double, 8>{0, 0, 1, 0, 0, 1, 1, 1}})
        EXPECT_EQ(SegmentIntersection(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]).Code, 0) << "parallel";
}

// The plan at 10 px/m with OriginY 20: pixel (px, py) is model (px / 10, 20 - py / 10). The pixel rectangle
// (20, 60)-(80, 100) is X 2..8, Y 10..14. Plan level 5 with a band of +-1 m.
class WindowSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        s.PlanViewport.Scale = 10;
        s.PlanViewport.OriginX = 0;
        s.PlanViewport.OriginY = 20;
        s.SectionViewport = s.PlanViewport;
        s.SectionPlane[1] = {0, 0, 0, 5};
        s.SectionPlane[2] = {0, 5, 0, 5};
        s.SectionPlane[0][3] = 5;
        s.SectionBand = {0, -1, 1};
        s.SectionOrientation = {1, -1, 1, 0};
        Member(2, 10, 8, 14);        // 1: corner to corner, inside
        Member(0, 12, 10, 12);       // 2: crosses the left and right edges
        Member(9, 9, 11, 11);        // 3: far away
        Member(7, 15.5, 9.5, 13);    // 4: box overlaps, passes beside the corner (8, 14)
        Member(3, 11, 4, 11);        // 5: inside but not drawn in the plan
        s.MemberTable[5].PlanDrawState = 0;
        Member(1, 15, 9, 9);         // 6: diagonal down right through the top and bottom edges, ends outside
    }

    void Member(double ax, double ay, double bx, double by)
    {
        const int i = Joint(ax, ay, 5), j = Joint(bx, by, 5);
        MemberRecord& m = s.MemberTable[++s.MemberCount];
        m.JointI = i;
        m.JointJ = j;
        m.PlanDrawState = 1;
    }
    int Joint(double x, double y, double z)
    {
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = static_cast<float>(x);
        j.Y = static_cast<float>(y);
        j.Z = static_cast<float>(z);
        return s.JointCount;
    }

    static constexpr std::array<double, 4> Window{20, 60, 80, 100};    // dragged right and down
    static constexpr std::array<double, 4> Crossing{80, 100, 20, 60};  // dragged left and up

    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    testing::RecordingViewHost host;
};

TEST_F(WindowSelectionTest, WindowCatchesMembersWhollyInsideEdgesIncluded)
{
    const SelectionResult r = PlanWindowSelect(s, Window);
    EXPECT_EQ(r.LastSelected, (std::vector<int>{1}));
    EXPECT_EQ(r.SelectedCount, 1);
    EXPECT_EQ(r.MembersCaught, 1);
    EXPECT_EQ(s.MemberTable[2].Selected, 0);
}

TEST_F(WindowSelectionTest, CrossingAlsoCatchesMembersThroughAnEdge)
{
    const SelectionResult r = PlanWindowSelect(s, Crossing);
    EXPECT_EQ(r.LastSelected, (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(s.MemberTable[4].Selected, 0) << "passes beside the corner";
    EXPECT_EQ(s.MemberTable[5].Selected, 0) << "not drawn in the plan";
}

TEST_F(WindowSelectionTest, DragOnlyLeftIsACrossing)
{
    const SelectionResult r = PlanWindowSelect(s, {80, 60, 20, 100});
    EXPECT_EQ(r.LastSelected, (std::vector<int>{1, 2, 6}));
}

TEST_F(WindowSelectionTest, RepeatedSelectionCountsDistinctMembersAndListsTheLastCatch)
{
    PlanWindowSelect(s, Window);
    const SelectionResult r = PlanWindowSelect(s, Crossing);
    EXPECT_EQ(r.SelectedCount, 3);
    EXPECT_EQ(r.LastSelected, (std::vector<int>{1, 2, 6}));
    const SelectionResult none = PlanWindowSelect(s, {500, 500, 510, 510});
    EXPECT_TRUE(none.LastSelected.empty());
    EXPECT_EQ(none.SelectedCount, 3) << "earlier marks still count";
}

TEST_F(WindowSelectionTest, JointsAreCaughtInsideTheHeightBandWhateverTheDirection)
{
    s.SelectionTarget = 1;
    const int high = Joint(5, 12, 9);  // inside in plan, above the band
    for (const auto& rect : {Window, Crossing}) {
        for (int j = 1; j <= s.JointCount; ++j) s.JointTable[j].Selected = 0;
        const SelectionResult r = PlanWindowSelect(s, rect);
        // Member 1's ends (2, 10), (8, 14) on the corners and member 5's (3, 11), (4, 11).
        EXPECT_EQ(r.LastSelected, (std::vector<int>{1, 2, 9, 10}));
        EXPECT_EQ(s.JointTable[high].Selected, 0);
    }
}

TEST_F(WindowSelectionTest, SectionCatchesOnlyWhatLiesOnTheSectionPlane)
{
    // Section along X: (h, Z) = (X, Z). Members 1 and 2 stand in the rectangle's plane: joints 1 (2, 10),
    // 2 (8, 14), 3 (0, 12), 4 (10, 12). Member 5 lies inside with joint 9 (3, 12) off the section plane.
    for (int j = 1; j <= s.JointCount; ++j) s.JointTable[j].OnSectionPlane = 1;
    s.JointTable[1].Z = 10;
    s.JointTable[2].Z = 14;
    s.JointTable[3].Z = 12;
    s.JointTable[4].Z = 12;
    s.JointTable[9].Z = 12;
    s.JointTable[9].OnSectionPlane = 0;
    s.JointTable[10].Z = 12;
    EXPECT_EQ(SectionWindowSelect(s, Window).LastSelected, (std::vector<int>{1}));
    EXPECT_EQ(SectionWindowSelect(s, Crossing).LastSelected, (std::vector<int>{1, 2}));

    s.SelectionTarget = 1;
    const SelectionResult joints = SectionWindowSelect(s, Window);
    EXPECT_EQ(joints.LastSelected, (std::vector<int>{1, 2, 10}));
}

}  // namespace
}  // namespace kiv3d
