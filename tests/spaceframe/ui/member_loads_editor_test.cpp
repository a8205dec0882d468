// The member-load editor driven with synthesised input: loads typed for several cases, copied, changed and
// deleted reach the model and come back from its file unchanged; the keys move through the grid; a
// uniform load typed on a cantilever gives the hand result; the pictures go to the gallery.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helpers/analysis_run.h"
#include "tests/spaceframe/model/member_load_row.h"
#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;
using Logic = MemberLoadsEditorLogic;

namespace {

using kiv3d::testing::member_load_rows::Load;

class MemberLoadsEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        s->AttachHost(&host);
        folder = test_support::ScratchFolderOfThisTest("member_loads_editor_test").string();
    }
    void TearDown() override
    {
        editor.reset();
        sim::flush();
    }

    // Two members 4 m long in a row, fixed at joint 1; the second carries a load of case 1.
    void BuildTwoMembers()
    {
        kiv3d::testing::ModelBuilder m(*s, folder + "/MODEL");
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 0);
        m.Joint(8, 0, 0);
        m.Member(1, 2, section);
        m.Member(2, 3, section);
        m.MemberLoad(2, 1, 1, 0, 0.75f, 1.25f, 0.5f, 2.5f);
    }

    // The editor as the member page's key opens it, without blocking the test.
    void Open(std::int32_t member)
    {
        editor = std::make_unique<MemberLoadsEditor>(*s);
        editor->Load(member, 1000, 2000);
        editor->Form().show();
        sim::flush();
    }

    platform::TextBox& Box(int column, int row) { return editor->Text1(Logic::Box(column, row)); }
    static void ClickMiddle(platform::Window& window) { sim::click(window, {window.width() / 2, window.height() / 2}); }

    // Clicks into a box, deletes what it holds and types the text.
    void Type(int column, int row, const std::string& text)
    {
        platform::TextBox& box = Box(column, row);
        ClickMiddle(box);
        ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
        sim::pressKey(box, platform::KeyCode::End);
        for (std::size_t k = box.text().size(); k > 0; --k) sim::pressKey(box, platform::KeyCode::Back);
        sim::typeText(box, text);
        ASSERT_EQ(box.text(), text);
    }
    void ChooseCase(int loadCase)
    {
        editor->CaseList().setListIndex(loadCase - 1);
        sim::flush();
    }
    std::vector<MemberLoadRecord> Table() const { return kiv3d::testing::MemberLoadTableRows(*s); }

    const kiv3d::testing::Section section{100, 20000, 5000, 3000};
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    kiv3d::testing::RecordingViewHost host;
    std::unique_ptr<MemberLoadsEditor> editor;
    std::string folder;
};

TEST_F(MemberLoadsEditorTest, LoadsTypedCopiedChangedAndDeletedReachTheModelAndItsFileExactly)
{
    BuildTwoMembers();
    Open(1);
    EXPECT_EQ(editor->TitleBar().Caption(), "ELEMAN ILAVE YUKLERI");
    EXPECT_EQ(editor->UnitLabel().caption(), "(t,m)");
    ASSERT_EQ(editor->CaseList().listCount(), 4);
    ASSERT_EQ(editor->CopyList().rowCount(), 1);  // member 2's load of case 1
    EXPECT_EQ(editor->CopyList().cell(0, 6), "2.5");
    EXPECT_FALSE(editor->Option(0).isShown());  // the options are for the selection only

    // Case 1, line 1: a uniform load over the whole length, A2 from the quick button "L".
    Type(3, 1, "1.5");
    Type(4, 1, "1.5");
    ClickMiddle(Box(6, 1));
    EXPECT_EQ(editor->Command(2).caption(), "L");
    ClickMiddle(editor->Command(2).window());
    EXPECT_EQ(Box(6, 1).text(), " L");
    // Line 2: a point load of 2 at 1 m, typed with Enter moving on.
    Type(3, 2, "2");
    sim::pressKey(Box(3, 2), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return Box(4, 2).hasFocus(); }));
    sim::pressKey(Box(4, 2), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return Box(5, 2).hasFocus(); }));
    // Enter selects the whole text of the next box: what is typed replaces " 0" (the caret used to stand
    // at its start, giving "1 0").
    EXPECT_EQ(Box(5, 2).selStart(), 0);
    EXPECT_EQ(Box(5, 2).selLength(), static_cast<int>(Box(5, 2).text().size()));
    sim::typeText(Box(5, 2), "1");
    EXPECT_EQ(Box(5, 2).text(), "1");
    // Line 3: copied from member 2, exactly.
    editor->CopyList().setSelectedRow(0);  // as a click on the list's row
    sim::flush();
    EXPECT_EQ(editor->Command(3).caption(), "COPY");
    ClickMiddle(editor->Command(3).window());

    // Case 2: two lines; the first one then deleted.
    ChooseCase(2);
    EXPECT_EQ(Box(3, 1).text(), " 0");
    EXPECT_EQ(editor->CopyList().rowCount(), 0);
    Type(3, 1, "9");
    Type(3, 2, "3,25");
    Type(1, 2, "x");
    ClickMiddle(Box(3, 1));
    EXPECT_EQ(editor->Command(3).caption(), "DELETE");
    ClickMiddle(editor->Command(3).window());
    EXPECT_EQ(Box(3, 1).text(), " 3.25");

    // Back to case 1: its loads were stored; change one value, then OK.
    ChooseCase(1);
    EXPECT_EQ(Box(3, 2).text(), " 2");
    EXPECT_EQ(Box(5, 2).text(), " 1");
    Type(4, 3, "1.75");
    ClickMiddle(editor->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !editor->Loaded(); }));
    EXPECT_EQ(s->MemberLoadsAccepted, 1);
    EXPECT_EQ(s->MemberLoadsEdited, 1);

    const std::vector<MemberLoadRecord> expected{
        Load(2, 1, 0.75f, 1.25f, 0.5f, 2.5f, 1, 0),  // member 2's own load, untouched
        Load(1, 1, 1.5f, 1.5f, 0, 1000, 2, 0),       // a blank line shows " Y" and " 0"
        Load(1, 1, 2, 0, 1, 0, 2, 0),
        Load(1, 1, 0.75f, 1.75f, 0.5f, 2.5f, 1, 0),
        Load(1, 2, 3.25f, 0, 0, 0, 1, 0),
    };
    EXPECT_EQ(Table(), expected);

    // The model saves and reads back unchanged.
    const std::filesystem::path file = folder + "/LOADS.KV3";
    ASSERT_TRUE(SaveModelFile(*s, file));
    ProgramState back;
    back.AttachHost(&host);
    back.ModelPath = folder + "/LOADS";
    ASSERT_TRUE(ReadModelFile(back, file));
    EXPECT_EQ(std::vector<MemberLoadRecord>(back.MemberLoadTable.begin() + 1,
                                            back.MemberLoadTable.begin() + 1 + back.MemberLoadCount),
              Table());
}

TEST_F(MemberLoadsEditorTest, KeysMoveThroughTheGridAndScrollIt)
{
    BuildTwoMembers();
    Open(1);
    Type(6, 4, "2");
    sim::pressKey(Box(6, 4), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return Box(1, 5).hasFocus(); }));
    sim::pressKey(Box(1, 5), platform::KeyCode::Down);
    ASSERT_TRUE(sim::waitUntil([&] { return Box(1, 6).hasFocus(); }));
    sim::pressKey(Box(1, 6), platform::KeyCode::PageDown);
    ASSERT_TRUE(sim::waitUntil([&] { return editor->Logic().FirstLine() == 10; }));
    EXPECT_EQ(editor->RowLabel(0).caption(), " 11");
    EXPECT_EQ(editor->ScrollBar().Value(), 10);
    EXPECT_TRUE(Box(1, 6).hasFocus());
    ClickMiddle(Box(6, 10));
    sim::pressKey(Box(6, 10), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return editor->Logic().FirstLine() == 11; }));
    EXPECT_TRUE(Box(1, 10).hasFocus());
    // The value typed on line 4 is still there after scrolling back.
    sim::pressKey(Box(1, 10), platform::KeyCode::PageUp);
    ASSERT_TRUE(sim::waitUntil([&] { return editor->Logic().FirstLine() == 1; }));
    EXPECT_EQ(Box(6, 3).text(), " 2");
}

TEST_F(MemberLoadsEditorTest, TheRightButtonOnTheDrawingClosesWithoutStoringTheCaseShown)
{
    BuildTwoMembers();
    Open(1);
    Type(3, 1, "4");
    sim::click(editor->Drawing(), {20, 20}, platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([&] { return !editor->Loaded(); }));
    EXPECT_EQ(s->MemberLoadCount, 1);
    EXPECT_EQ(s->MemberLoadsAccepted, 0);
}

TEST_F(MemberLoadsEditorTest, AUniformLoadTypedOnACantileverGivesTheHandResult)
{
    // Cantilever L = 4 m, fixed at joint 1, E = 2.1e7 t/m², I = 20000 cm⁴; q = 1.5 t/m over the whole
    // length, typed as Q1, Q2 and A2 = L: tip deflection qL⁴/8EI, moment at the fixed end qL²/2 = 12 tm.
    kiv3d::testing::ModelBuilder m(*s, folder + "/CANTILEVER");
    m.Joint(0, 0, 0, 1);
    const std::int32_t tip = m.Joint(4, 0, 0);
    m.Member(1, tip, section);
    Open(1);
    Type(3, 1, "1.5");
    Type(4, 1, "1.5");
    Type(6, 1, "L");
    ClickMiddle(editor->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !editor->Loaded(); }));
    ASSERT_EQ(s->MemberLoadCount, 1);

    kiv3d::testing::AnalysisRun run(*s);
    ASSERT_TRUE(run.Run());
    const double q = 1.5, L = 4, E = 2.1e7, I = 20000e-8;
    const JointDisplacementRecord d = run.Displacement(tip, 1);
    EXPECT_NEAR(d[3], -q * std::pow(L, 4) / (8 * E * I), 1e-6 * q * std::pow(L, 4) / (8 * E * I));
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_NEAR(f[Mxi], q * L * L / 2, 1e-4);
    EXPECT_NEAR(f[Txi], q * L, 1e-4);
}

TEST_F(MemberLoadsEditorTest, ForTheSelectionItOffersReplaceOrAddAndWritesThePendingList)
{
    BuildTwoMembers();
    Open(0);
    EXPECT_TRUE(editor->Option(0).isShown());
    EXPECT_EQ(editor->Option(0).value(), 1);
    ASSERT_EQ(editor->CopyList().rowCount(), 1);
    Type(3, 1, "2");
    ClickMiddle(editor->Option(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s->MemberLoadEditMode == 1; }));
    EXPECT_EQ(editor->Option(0).value(), 0);
    ClickMiddle(editor->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !editor->Loaded(); }));
    EXPECT_EQ(s->PendingMemberLoads[1], Load(0, 1, 2, 0, 0, 0, 2, 0));
    EXPECT_EQ(s->MemberLoadCount, 1);  // the model's table is the views' to change
}

TEST_F(MemberLoadsEditorTest, Pictures)
{
    BuildTwoMembers();
    s->MemberLoadTable[2] = Load(1, 1, 2, 1, 0.5f, 2.5f);
    s->MemberLoadTable[3] = Load(1, 1, 3, 0, 2, 0, 1, 0);
    s->MemberLoadCount = 3;
    Open(1);
    ClickMiddle(Box(3, 1));
    sim::flush();
    const platform::Surface editing = platform::windowPicture(editor->Form());
    gallery::save(editing, "kiv3d_member_loads_editor");
    picture_checks::expectNotBlank(editing, "kiv3d_member_loads_editor");
    picture_checks::expectTitleBar(editing, editor->TitleBar(), editor->Form(), "kiv3d_member_loads_editor");
    picture_checks::expectLabelShown(editing, editor->UnitLabel(), editor->Form());
    editor.reset();
    sim::flush();
    Open(0);
    const platform::Surface selecting = platform::windowPicture(editor->Form());
    gallery::save(selecting, "kiv3d_member_loads_editor_selection");
    picture_checks::expectNotBlank(selecting, "kiv3d_member_loads_editor_selection");
    picture_checks::expectTitleBar(selecting, editor->TitleBar(), editor->Form(), "kiv3d_member_loads_editor_selection");
}

}  // namespace
