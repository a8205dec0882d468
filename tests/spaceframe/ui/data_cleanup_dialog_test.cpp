// The clean-up dialog driven with the mouse: rows ticked and unticked on the list, OK and close pressed on
// the title bar; the model checked afterwards.
#include "spaceframe/ui/data_cleanup_dialog.h"

#include <gtest/gtest.h>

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

// Integer midpoint of the rectangle's corners, in the list's own coordinates; a check box from
// left 4 to right 17 gives x 10, so a click lands inside the box and toggles the tick.
platform::Point CentreOf(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
// Centre in the window's own coordinates (origin at its top-left), used to click title-bar
// buttons.
platform::Point CentreOf(const platform::Window& w) { return {w.width() / 2, w.height() / 2}; }

class DataCleanupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        // Attaching the recording host lets redraw requests and the command button's pressed state
        // be read back by the tests.
        s.AttachHost(&host);
        NewModel(s);
        // A frame drawn twice over: joint 4 lies 3 mm from joint 2, member B3 repeats B1.
        joint(0, 0, 0);
        joint(4, 0, 0);
        joint(4, 0, 3);
        // Joint 4 sits 3 mm from joint 2 (4 against 4.003 in x), so the coincident-joint option
        // merges it into joint 2.
        joint(4.003f, 0, 0);
        member("B1", 1, 2);
        member("C2", 4, 3);
        // Same ends as B1, so the repeated-member option finds it.
        member("B3", 1, 2);
        s.MemberLoadTable[++s.MemberLoadCount] = {3, 1, 2, 0, 1.5f, 1.5f, 0, 1000};
        // A single joint load in slot 1; a zero Joint in that slot is what the
        // delete-all-joint-loads test checks for.
        s.JointLoadTable[1] = {3, 1, 0, 0, -2, 0, 0, 0};
        // Clears whatever setup recorded, so each test sees only the calls the dialog makes.
        host.calls.clear();
        // Pressed beforehand so OK and close can be seen to release it.
        host.commandPressed[DataCleanupDialog::kCommandButton] = true;
    }
    void joint(float x, float y, float z)
    {
        // Tables are filled from index 1: the first joint added is joint 1, matching the member
        // ends below.
        JointRecord& j = s.JointTable[++s.JointCount];
        j.X = x;
        j.Y = y;
        j.Z = z;
    }
    void member(const char* name, int i, int j)
    {
        MemberRecord& m = s.MemberTable[++s.MemberCount];
        m.Name = name;
        m.JointI = i;
        m.JointJ = j;
    }
    // One click on the row's check box toggles its tick.
    void clickRow(DataCleanupDialog& d, int row) { sim::click(d.ListView1(), CentreOf(d.ListView1().rowCheckBoxRect(row))); }
    void pressOk(DataCleanupDialog& d)
    {
        sim::click(d.TitleBar().OkButton(), CentreOf(d.TitleBar().OkButton()));
        // The click is handled through the event loop, so wait until the form has actually closed
        // before the steps end.
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    }

    ProgramState s;
    testing::RecordingViewHost host;
};

TEST_F(DataCleanupDialogTest, OpensWithTheSixOptionsAndTicksWhatTheModelNeeds)
{
    DataCleanupDialog d(s);
    d.Load();
    platform::ListView& list = d.ListView1();
    EXPECT_EQ(d.TitleBar().Caption(), "YAPI DATA DUZENLEME");
    ASSERT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.columnCaption(0), "Data Kontrol opsiyonu");
    // The single column fills the list less 5 pixels.
    EXPECT_EQ(list.columnWidth(0), list.width() - 5);
    ASSERT_EQ(list.rowCount(), 6);
    EXPECT_EQ(list.cell(0, 0), "MUKERRER NOKTALARIN SILINMESI");
    EXPECT_EQ(list.cell(5, 0), "TUM ELEMAN ISIMLERININ KONTROL EDILEREK DUZENLENMESI");
    // Coincident joints and a repeated member; no two members with the same name and ends.
    EXPECT_EQ(d.Ticks(), (DataCleanupTicks{true, true, false, false, false, false}));
    EXPECT_EQ(d.Form().left(), platform::twipsToPixels(900));
    EXPECT_EQ(d.Form().top(), platform::twipsToPixels(1300));
    EXPECT_EQ(d.TitleBar().window().width(), d.Form().width());
}

TEST_F(DataCleanupDialogTest, SpeaksEnglishWhenEnglishIsChosen)
{
    s.LanguageFlag = 1;
    DataCleanupDialog d(s);
    d.Load();
    EXPECT_EQ(d.TitleBar().Caption(), "STRUCTURAL DATA ARRANGEMENT");
    EXPECT_EQ(d.ListView1().columnCaption(0), "Data Check option");
    EXPECT_EQ(d.ListView1().cell(1, 0), "DELETE REPEATED MEMBER");
    EXPECT_EQ(d.ListView1().cell(5, 0), "EDITING ALL MEMBER NAME");
}

TEST_F(DataCleanupDialogTest, OkRunsTheTickedOptionsRedrawsAndReleasesTheButton)
{
    DataCleanupDialog d(s);
    // The steps run while ShowModal is blocked inside the dialog; Ran() below proves they ran,
    // else the model checks would pass on an untouched model.
    testing::ModalDialogSteps steps(d.Form(), [&] {
        clickRow(d, 1);  // untick: the repeated member stays
        clickRow(d, 4);  // tick: delete all joint loads
        EXPECT_EQ(d.Ticks(), (DataCleanupTicks{true, false, false, false, true, false}));
        pressOk(d);
    });
    d.ShowModal();
    ASSERT_TRUE(steps.Ran());
    // Merging also renumbers references: C2's end 4 becomes 2.
    EXPECT_EQ(s.JointCount, 3);  // joint 4 merged into joint 2
    EXPECT_EQ(s.MemberTable[2].JointI, 2);
    // Row 1 unticked, so the repeated member B3 and its load survive.
    EXPECT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.MemberLoadCount, 1);
    EXPECT_EQ(s.JointLoadTable[1].Joint, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawAllViews"}));
    EXPECT_FALSE(host.commandPressed[DataCleanupDialog::kCommandButton]);
}

TEST_F(DataCleanupDialogTest, OkWithNothingTickedOnlyRedraws)
{
    DataCleanupDialog d(s);
    // Snapshot copy to compare tables against after OK.
    const ProgramState before = s;
    testing::ModalDialogSteps steps(d.Form(), [&] {
        // Rows 0 and 1 are the two ticked on opening; clicking both leaves nothing ticked.
        clickRow(d, 0);
        clickRow(d, 1);
        EXPECT_EQ(d.Ticks(), DataCleanupTicks{});
        pressOk(d);
    });
    d.ShowModal();
    ASSERT_TRUE(steps.Ran());
    EXPECT_EQ(s.JointTable, before.JointTable);
    EXPECT_EQ(s.MemberTable, before.MemberTable);
    EXPECT_EQ(s.MemberLoadTable, before.MemberLoadTable);
    // OK still redraws every view once even when no option ran.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RedrawAllViews"}));
}

TEST_F(DataCleanupDialogTest, CloseChangesNothingAndReleasesTheButton)
{
    DataCleanupDialog d(s);
    const ProgramState before = s;
    testing::ModalDialogSteps steps(d.Form(), [&] {
        // A tick made before closing must have no effect.
        clickRow(d, 3);
        sim::click(d.TitleBar().CloseButton(), CentreOf(d.TitleBar().CloseButton()));
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    });
    d.ShowModal();
    ASSERT_TRUE(steps.Ran());
    EXPECT_EQ(s.JointTable, before.JointTable);
    EXPECT_EQ(s.MemberTable, before.MemberTable);
    EXPECT_EQ(s.MemberLoadTable, before.MemberLoadTable);
    EXPECT_EQ(s.JointLoadTable, before.JointLoadTable);
    // Closing makes no host call at all, not even a redraw.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.commandPressed[DataCleanupDialog::kCommandButton]);
}

TEST_F(DataCleanupDialogTest, Picture)
{
    DataCleanupDialog d(s);
    d.Load();
    d.Form().show();
    ASSERT_TRUE(sim::waitUntil([&] { return d.Form().isShown(); }));
    sim::flush();
    // Captured from the shown window, saved for viewing, then checked not blank and with its title
    // bar drawn.
    const platform::Surface picture = platform::windowPicture(d.Form());
    gallery::save(picture, "kiv3d_data_cleanup");
    picture_checks::expectNotBlank(picture, "kiv3d_data_cleanup");
    picture_checks::expectTitleBar(picture, d.TitleBar(), d.Form(), "kiv3d_data_cleanup");
    // Unloaded here because no modal loop closes the form in this test.
    d.Form().unload();
}

}  // namespace
}  // namespace kiv3d
