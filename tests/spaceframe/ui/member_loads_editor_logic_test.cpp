// The member-load editor's grid without its window: what the boxes show, what a typed box stores, the
// key moves, deleting and copying lines, and the drawing of a line's load.
#include "spaceframe/ui/member_loads_editor_logic.h"
#include "tests/spaceframe/model/member_load_row.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/recording_view_host.h"

namespace kiv3d {
namespace {

using Logic = MemberLoadsEditorLogic;

using kiv3d::testing::member_load_rows::Load;

class MemberLoadsEditorLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s->AttachHost(&host);
        s->MemberCount = 3;
        s->LoadCaseCount = 3;
    }
    void SetTable(const std::vector<MemberLoadRecord>& rows)
    {
        kiv3d::testing::SetMemberLoadTable(*s, rows);
    }
    std::vector<MemberLoadRecord> Table() const { return kiv3d::testing::MemberLoadTableRows(*s); }
    // Types a text into the box of column c, visible row r.
    void Type(int column, int row, const std::string& text) { logic.SetText(Logic::Box(column, row), text); }
    std::string Shown(int column, int row) const { return logic.Text(Logic::Box(column, row)); }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    testing::RecordingViewHost host;
    Logic logic{*s};
};

TEST_F(MemberLoadsEditorLogicTest, ShowsTheLinesAndALoadedLengthAbove100StaysWhatItIs)
{
    SetTable({Load(1, 1, 2.5f, 3, 0.25f, 150, 1, 0), Load(1, 1, 1, 1, 0, 1000), Load(1, 2, 1, 1, 0, 2)});
    logic.Open({1});
    EXPECT_EQ(Shown(1, 1), " X");
    EXPECT_EQ(Shown(2, 1), " 0");
    EXPECT_EQ(Shown(3, 1), " 2.5");
    EXPECT_EQ(Shown(5, 1), " 0.25");
    EXPECT_EQ(Shown(6, 1), " 150");  // a real 150 m, not the full length
    EXPECT_EQ(Shown(6, 2), " L");
    EXPECT_EQ(Shown(1, 3), " Y");  // an empty line
    EXPECT_EQ(Shown(2, 3), " 0");

    // Editing another value of the line and changing the case keeps A2 = 150.
    Type(3, 1, " 4");
    ASSERT_TRUE(logic.ChangeCase(2));
    EXPECT_EQ(s->MemberLoadTable[1], Load(1, 1, 4, 3, 0.25f, 150, 1, 0));
    EXPECT_EQ(s->MemberLoadTable[2], Load(1, 1, 1, 1, 0, 1000));
}

TEST_F(MemberLoadsEditorLogicTest, ValuesWithMoreDecimalsThanShownPassThroughUnchanged)
{
    const MemberLoadRecord exact = Load(1, 1, 1.234567f, 2.000049f, 0.333333f, 2.718281f);
    SetTable({exact});
    logic.Open({1});
    EXPECT_EQ(Shown(3, 1), " 1.2346");
    ASSERT_TRUE(logic.ChangeCase(2));
    ASSERT_TRUE(logic.ChangeCase(1));
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(Table(), std::vector{exact});
    EXPECT_EQ(s->MemberLoadsAccepted, 1);
}

TEST_F(MemberLoadsEditorLogicTest, KilonewtonsAreShownAndTypedInKnButStoredInTonnes)
{
    // 2 t/m is 20 kN/m with the program's factor 10; 35 kN/m typed is 3.5 t/m.
    s->UnitOptions[1] = 1;
    s->LineLoadUnitFactor = 10;
    SetTable({Load(1, 1, 2, 2, 0, 1000)});
    logic.Open({1});
    EXPECT_EQ(EditorUnitLabel(*s), "(kN,m)");
    EXPECT_EQ(Shown(3, 1), " 20");
    Type(4, 1, " 35");
    Type(6, 1, "4");  // lengths are metres in both units
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(Table(), std::vector{Load(1, 1, 2, 3.5f, 0, 4)});
}

TEST_F(MemberLoadsEditorLogicTest, ATextThatIsNoNumberIsRefusedAndTheOldValueKept)
{
    SetTable({Load(1, 1, 2, 2, 0, 1000)});
    struct Case {
        int column;
        const char* text;
    };
    const Case cases[] = {{3, "abc"}, {4, "x1.5"}, {5, "1e40"}, {2, "3"}, {6, "--2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.messages.clear();
        logic.Open({1});
        Type(c.column, 1, c.text);
        EXPECT_FALSE(logic.Ok());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find("Satir 1"), std::string::npos);
        EXPECT_EQ(Table(), std::vector{Load(1, 1, 2, 2, 0, 1000)});
        EXPECT_NE(Shown(c.column, 1), c.text);  // the box shows the value kept
    }
    // A comma is a decimal point.
    logic.Open({1});
    Type(3, 1, "1,5");
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(s->MemberLoadTable[1].Q1, 1.5f);
}

TEST_F(MemberLoadsEditorLogicTest, ATypedLineTakesTheDirectionAndTypeItShows)
{
    SetTable({});
    logic.Open({2});
    Type(3, 1, "1.5");  // only Q1 typed on an empty line: direction Y and type 0 as shown
    Type(3, 2, "2");
    Type(1, 2, "x");
    Type(2, 2, "1");
    Type(6, 2, "l");
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(Table(), (std::vector{Load(2, 1, 1.5f, 0, 0, 0, 2, 0), Load(2, 1, 2, 0, 0, 1000, 1, 1)}));
}

// A direction box takes X or Y and a loaded length a length or L, each as the whole text: "Z" or "1" is no
// direction (either used to be taken as Y), and "0,5L" or "2L" no length (either used to load the member's
// full length). Each is refused quoting it and naming the line and the box, the line keeping its load.
TEST_F(MemberLoadsEditorLogicTest, ADirectionOrALoadedLengthWithMoreThanItsLetterIsRefused)
{
    const MemberLoadRecord kept = Load(1, 1, 2, 2, 0, 3, 1, 0);
    struct Case {
        int column;
        const char* text;
        const char* box;
    };
    const Case cases[] = {{1, "Z", "direction"}, {1, "1", "direction"}, {1, "XY", "direction"},
                          {6, "0,5L", "A2"},     {6, "2L", "A2"},       {6, "L2", "A2"}};
    s->LanguageFlag = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetTable({kept});
        host.messages.clear();
        logic.Open({1});
        Type(c.column, 1, c.text);
        EXPECT_FALSE(logic.Ok());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find(std::string("Line 1, ") + c.box + ": \"" + c.text + "\""), std::string::npos)
            << host.messages[0];
        EXPECT_EQ(Table(), std::vector{kept});
        EXPECT_EQ(Shown(c.column, 1), c.column == 1 ? " X" : " 3") << "the box shows the value kept";
    }
    // The letters alone, in either case and with blanks around them, and a length.
    const struct {
        const char* direction;
        const char* length;
        MemberLoadRecord stored;
    } sound[] = {{" y ", " l ", Load(1, 1, 2, 2, 0, 1000, 2, 0)},
                 {"x", "L", Load(1, 1, 2, 2, 0, 1000, 1, 0)},
                 {"Y", "2,5", Load(1, 1, 2, 2, 0, 2.5f, 2, 0)}};
    for (const auto& c : sound) {
        SCOPED_TRACE(c.direction);
        SetTable({kept});
        logic.Open({1});
        Type(1, 1, c.direction);
        Type(6, 1, c.length);
        ASSERT_TRUE(logic.Ok());
        EXPECT_EQ(Table(), std::vector{c.stored});
    }
}

TEST_F(MemberLoadsEditorLogicTest, KeyMovesAndScrolling)
{
    SetTable({});
    logic.Open({1});
    using K = Logic::Key;
    struct Case {
        int firstLine;
        int column, row;
        K key;
        bool atStart, atEnd;
        bool moved;
        int toColumn, toRow, toFirstLine;
    };
    const Case cases[] = {
        {0, 6, 4, K::Enter, false, false, true, 1, 5, 0},     // column 6 goes to column 1 of the next line
        {0, 6, 10, K::Enter, false, false, true, 1, 10, 1},   // in row 10 the grid scrolls one line
        {0, 2, 3, K::Enter, false, false, true, 3, 3, 0},
        {15, 3, 3, K::PageDown, false, false, true, 3, 3, 20},
        {5, 3, 3, K::PageUp, false, false, true, 3, 3, 0},
        {0, 3, 1, K::Up, false, false, true, 3, 1, 0},        // nothing above line 1
        {4, 3, 1, K::Up, false, false, true, 3, 1, 3},
        {20, 3, 10, K::Down, false, false, true, 3, 10, 20},  // line 30 is the last
        {0, 3, 2, K::Left, false, false, false, 3, 2, 0},     // the caret is not at the start
        {0, 3, 2, K::Left, true, false, true, 2, 2, 0},
        {0, 1, 2, K::Left, true, false, false, 1, 2, 0},
        {0, 5, 2, K::Right, false, true, true, 6, 2, 0},
        {0, 6, 2, K::Right, false, true, false, 6, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.column << " row " << c.row << " key "
                                        << static_cast<int>(c.key));
        logic.ScrollTo(c.firstLine);
        const Logic::Move move = logic.KeyDown(Logic::Box(c.column, c.row), c.key, c.atStart, c.atEnd);
        EXPECT_EQ(move.Moved, c.moved);
        if (c.moved) {
            EXPECT_EQ(move.Box, Logic::Box(c.toColumn, c.toRow));
            // Another box gets its whole text selected; the same box keeps its place with the caret at
            // its start (the pages) or its whole text (up and down at the grid's ends).
            if (move.Box != Logic::Box(c.column, c.row)) {
                EXPECT_EQ(move.CaretAt, Logic::Caret::All);
            }
        }
        EXPECT_EQ(logic.FirstLine(), c.toFirstLine);
    }
}

TEST_F(MemberLoadsEditorLogicTest, DeletingWhileScrolledRemovesTheFocusedLineAndANewLineIsStoredAfterIt)
{
    std::vector<MemberLoadRecord> rows;
    for (int n = 1; n <= 15; ++n) rows.push_back(Load(1, 1, static_cast<float>(n), 0, 0, 1000));
    rows.push_back(Load(3, 1, 99, 0, 0, 1000));
    SetTable(rows);
    logic.Open({1});
    logic.ScrollTo(10);
    logic.Focus(Logic::Box(3, 2));  // line 12
    EXPECT_EQ(logic.CurrentLine(), 12);
    logic.DeleteCurrentLine();
    EXPECT_EQ(Shown(3, 2), " 13");
    Type(3, 5, "7.5");  // line 15, empty after the deletion
    ASSERT_TRUE(logic.Ok());
    std::vector<float> q1;
    for (const MemberLoadRecord& r : Table())
        if (r.Member == 1) q1.push_back(r.Q1);
    EXPECT_EQ(q1, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 7.5f}));
    EXPECT_EQ(Table()[15], Load(3, 1, 99, 0, 0, 1000));  // the other member's row stays, once
    EXPECT_EQ(Table().size(), 16u);
}

TEST_F(MemberLoadsEditorLogicTest, CopyOfAListedLoadIsExactAndFullLinesRefuseIt)
{
    SetTable({Load(2, 1, 1.23456f, 0.5f, 0.125f, 2.5f, 1, 0), Load(3, 1, 4, 4, 0, 1000)});
    logic.Open({1});
    ASSERT_EQ(logic.CopyList().size(), 2u);
    EXPECT_EQ(logic.CopyList()[0].Texts[3], "1.235");
    ASSERT_TRUE(logic.CopyListed(0));
    ASSERT_TRUE(logic.CopyListed(1));
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(Table()[2], Load(1, 1, 1.23456f, 0.5f, 0.125f, 2.5f, 1, 0));
    EXPECT_EQ(Table()[3], Load(1, 1, 4, 4, 0, 1000));

    logic.Open({1});
    for (int line = 3; line <= 30; ++line) {
        logic.ScrollTo(line - 1 > 20 ? 20 : line - 1);
        Type(3, line - logic.FirstLine(), "1");
    }
    host.messages.clear();
    EXPECT_FALSE(logic.CopyListed(0));
    EXPECT_EQ(host.messages.size(), 1u);
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(Table().size(), 32u);
    EXPECT_EQ(Table()[2].Q1, 1.23456f);  // line 1 was not overwritten
}

TEST_F(MemberLoadsEditorLogicTest, DiagramOfATriangleOverTheFullLengthAndOfAPointLoad)
{
    SetTable({Load(1, 1, 2, 0, 0, 1000), Load(1, 1, 3, 0, 1, 0)});
    logic.Open({1});
    // W 290, H 202: sv = 152 / 2, sh = 260 / 5; x1 = 11, width 258, y1 = 182 - 152 = 30, y2 = the base.
    const Logic::Diagram d = logic.DiagramOfRow(1, 290, 202);
    EXPECT_FALSE(d.Empty);
    EXPECT_TRUE(d.Span);
    EXPECT_EQ(d.X1, 11);
    EXPECT_EQ(d.Width, 258);
    EXPECT_EQ(d.Y1, 30);
    EXPECT_EQ(d.Y2, 182);
    EXPECT_EQ(d.Q1Label, "Q1=2");
    EXPECT_EQ(d.Q2Label, "");
    // A point load: a 50-pixel bar in the middle.
    const Logic::Diagram p = logic.DiagramOfRow(2, 290, 202);
    EXPECT_FALSE(p.Span);
    EXPECT_EQ(p.X1, 145);
    EXPECT_EQ(p.Y1, 132);
    EXPECT_TRUE(logic.DiagramOfRow(3, 290, 202).Empty);
}

}  // namespace
}  // namespace kiv3d
