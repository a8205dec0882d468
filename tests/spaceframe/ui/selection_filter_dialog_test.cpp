// The selection filter driven with the mouse: boxes unticked, OK and close pressed on the title bar; the
// selection marks checked afterwards.
#include "spaceframe/ui/selection_filter_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "modal_dialog_steps.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/model/new_model.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;

// Gives the middle of a window in its own pixel coordinates, so the OK and close buttons are
// clicked at their centres.
platform::Point CentreOf(const platform::Window& w) { return {w.width() / 2, w.height() / 2}; }

// Each test starts from a fresh model with four joints forming a 5 by 3 rectangle in the XZ plane,
// and four members named by their first letter. B1 and B2 run along X and C3 along Z, all three
// selected. D4 runs diagonally and is left unselected.
class SelectionFilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        // The host is attached before NewModel so the model is built with it. Clearing its calls
        // at the end of SetUp leaves only what the dialog itself asks of it.
        s.AttachHost(&host);
        NewModel(s);
        joint(0, 0, 0);
        joint(5, 0, 0);
        joint(5, 0, 3);
        joint(0, 0, 3);
        member("B1", 4, 3, true);   // along X
        member("B2", 1, 2, true);   // along X
        member("C3", 2, 3, true);   // along Z
        member("D4", 1, 3, false);  // inclined, not selected
        host.calls.clear();
    }
    void joint(float x, float y, float z)
    {
        // The joint count is pre-incremented, so joints are stored from index 1. Member index 1
        // then takes the first joint given, and so on.
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = x;
        j.Y = y;
        j.Z = z;
    }
    void member(const char* name, int i, int j, bool selected)
    {
        // Members are numbered from 1 the same way, so B1 is 1, B2 is 2, C3 is 3 and D4 is 4.
        MemberRecord& m = s.MemberTable[++s.MemberCount];
        m.Name = name;
        m.JointI = i;
        m.JointJ = j;
        m.Selected = selected ? 1 : 0;
    }
    std::vector<int> selected() const
    {
        std::vector<int> members;
        // Walks indices 1 through MemberCount to match the 1-based table.
        for (int m = 1; m <= s.MemberCount; ++m)
            if (s.MemberTable[m].Selected) members.push_back(m);
        return members;
    }
    // Flattens the eight name boxes and then the three direction boxes into one list of 11 values.
    // Indices 8 to 10 of the result are the directions.
    static std::vector<int> values(SelectionFilterDialog& d)
    {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(d.Check1(i).value());
        for (int i = 0; i < 3; ++i) v.push_back(d.Check2(i).value());
        return v;
    }

    ProgramState s;
    testing::RecordingViewHost host;
};

TEST_F(SelectionFilterDialogTest, OpensWithTheKindsAndDirectionsOfTheSelectedMembersTicked)
{
    SelectionFilterDialog d(s);
    d.Load();
    // B and C among the names; X and Z among the directions.
    EXPECT_EQ(values(d), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(d.NameFrame().Caption(), "Isme gore secimleri duzenle");
    EXPECT_EQ(d.Check1(4).caption(), "D-DIYAONAL");
    EXPECT_EQ(d.Check2(2).caption(), "X2-X1=0, Y2-Y1=0, Z2-Z1>0  Z YONU");
    EXPECT_EQ(d.Form().left(), platform::twipsToPixels(900));
    EXPECT_EQ(d.Form().top(), platform::twipsToPixels(1300));
    EXPECT_EQ(d.TitleBar().window().width(), d.Form().width());
}

TEST_F(SelectionFilterDialogTest, SpeaksEnglishWhenEnglishIsChosen)
{
    s.LanguageFlag = 1;
    SelectionFilterDialog d(s);
    d.Load();
    EXPECT_EQ(d.NameFrame().Caption(), "Edit selected acording to name");
    EXPECT_EQ(d.DirectionFrame().Caption(), "Edit selected acording to  direction");
    EXPECT_EQ(d.Check1(0).caption(), "B-BEAM");
    EXPECT_EQ(d.Check1(7).caption(), "K-SIDE PLANE BEAM");
    EXPECT_EQ(d.Check2(1).caption(), "X2-X1=0, Y2-Y1>0, Z2-Z1=0 Y DIR.");
}

TEST_F(SelectionFilterDialogTest, UntickingColumnsOnTheDialogLeavesTheBeamsSelected)
{
    SelectionFilterDialog d(s);
    testing::ModalDialogSteps steps(d.Form(), [&] {
        // The tick is clicked 8 pixels in from the box's left edge, at mid-height. The value is
        // read back at once to confirm the click took effect before OK is pressed.
        sim::click(d.Check1(1), {8, d.Check1(1).height() / 2});
        EXPECT_EQ(d.Check1(1).value(), 0);
        sim::click(d.TitleBar().OkButton(), CentreOf(d.TitleBar().OkButton()));
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    });
    d.ShowModal();
    ASSERT_TRUE(steps.Ran());
    // Unticking C drops C3 (member 3). OK then asks the host for exactly one redraw.
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawAllViews"}));
}

TEST_F(SelectionFilterDialogTest, UntickingADirectionDeselectsTheMembersAlongIt)
{
    SelectionFilterDialog d(s);
    testing::ModalDialogSteps steps(d.Form(), [&] {
        // Unticking the first direction box drops both members along X (B1 and B2), leaving only
        // C3.
        sim::click(d.Check2(0), {8, d.Check2(0).height() / 2});
        sim::click(d.TitleBar().OkButton(), CentreOf(d.TitleBar().OkButton()));
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    });
    d.ShowModal();
    ASSERT_TRUE(steps.Ran());
    EXPECT_EQ(selected(), (std::vector<int>{3}));
}

TEST_F(SelectionFilterDialogTest, CloseChangesNothing)
{
    SelectionFilterDialog d(s);
    testing::ModalDialogSteps steps(d.Form(), [&] {
        sim::click(d.Check1(0), {8, d.Check1(0).height() / 2});
        sim::click(d.Check1(1), {8, d.Check1(1).height() / 2});
        // Two names are unticked but the dialog is left by its close button, so the ticks are
        // discarded and no redraw is asked for.
        sim::click(d.TitleBar().CloseButton(), CentreOf(d.TitleBar().CloseButton()));
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    });
    d.ShowModal();
    ASSERT_TRUE(steps.Ran());
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(SelectionFilterDialogTest, Picture)
{
    SelectionFilterDialog d(s);
    d.Load();
    // The dialog is shown without ShowModal so the test keeps control. It waits until the window
    // is shown and flushes pending events before capturing the picture.
    d.Form().show();
    ASSERT_TRUE(sim::waitUntil([&] { return d.Form().isShown(); }));
    sim::flush();
    const platform::Surface picture = platform::windowPicture(d.Form());
    gallery::save(picture, "kiv3d_selection_filter");
    picture_checks::expectNotBlank(picture, "kiv3d_selection_filter");
    picture_checks::expectTitleBar(picture, d.TitleBar(), d.Form(), "kiv3d_selection_filter");
    d.Form().unload();
}

}  // namespace
}  // namespace kiv3d
