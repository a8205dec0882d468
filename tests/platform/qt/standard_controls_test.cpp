#include "platform/qt/application.h"
#include "platform/qt/check_box.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/list_view.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/text_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace sim = platform::testing;

namespace {

class StandardControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        form = std::make_unique<Form>();
        form->setGeometry(80, 80, 400, 300);
        form->show();
        sim::flush();
    }
    void TearDown() override { sim::moveMouseAway(); }
    std::unique_ptr<Form> form;
};

} // namespace

TEST_F(StandardControlsTest, ListBoxKeepsLinesAndScrollsSideways)
{
    ListBox list(form.get());
    list.setGeometry(10, 10, 200, 120);
    int chosen = 0;
    list.onChoose = [&] { ++chosen; };
    list.addItem("one");
    list.addItem("three");
    list.addItem("two", 1);
    EXPECT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.list(1), "two");
    EXPECT_EQ(list.list(7), "");
    EXPECT_EQ(list.listIndex(), -1);
    list.setListIndex(2);
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_EQ(chosen, 1);
    list.setItemData(2, 42);
    EXPECT_EQ(list.itemData(2), 42);
    list.setHorizontalExtent(1000);
    EXPECT_EQ(list.horizontalExtent(), 1000);
    list.removeItem(0);
    EXPECT_EQ(list.list(0), "two");
    list.clear();
    EXPECT_EQ(list.listCount(), 0);
}

TEST_F(StandardControlsTest, ListBoxAddsManyLinesInOneStep)
{
    ListBox list(form.get());
    list.setGeometry(10, 10, 200, 120);
    int chosen = 0;
    list.onChoose = [&] { ++chosen; };
    list.addItem("1-B1");
    list.addItems({"2-C1", "3-", "4-a line far wider than the list box itself"});
    EXPECT_EQ(list.listCount(), 4);
    EXPECT_EQ(list.list(1), "2-C1");
    EXPECT_EQ(list.list(3), "4-a line far wider than the list box itself");
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(chosen, 0);
    list.setListIndex(3);
    EXPECT_EQ(list.listIndex(), 3);
    list.addItems({});
    EXPECT_EQ(list.listCount(), 4);
}

TEST_F(StandardControlsTest, ListBoxMouseEventsReachTheWindowAndChooseALine)
{
    ListBox list(form.get());
    list.setGeometry(10, 10, 200, 120);
    for (const char* s : {"a", "b", "c"})
        list.addItem(s);
    int ups = 0;
    list.onMouseUp = [&](MouseEvent&) { ++ups; };
    sim::flush();
    sim::click(list, {20, 5});
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(list.listIndex(), 0);
}

TEST_F(StandardControlsTest, TextBoxReportsChanges)
{
    TextBox box(form.get());
    box.setGeometry(10, 150, 120, 22);
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setText("12.5");
    box.setText("12.5");
    EXPECT_EQ(box.text(), "12.5");
    EXPECT_EQ(changes, 1);
    box.setMaxLength(3);
    box.setText("abcdef");
    EXPECT_EQ(box.text(), "abc");
    box.select(1, 2);
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 2);

    TextBox lines(form.get(), true);
    lines.setText("a\nb");
    EXPECT_EQ(lines.text(), "a\nb");
}

// A box of 20 characters never cuts what is typed, pasted, dropped or put in by an input method: an edit that
// would make its text longer is refused whole, the box goes back to the text it was last given (the value it
// shows of the model, not what was typed since), and onTooLong hears once of the text refused, when the box
// holds that text again. Texts of up to 20 characters go in as they come.
TEST_F(StandardControlsTest, ATextLongerThanTheBoxTakesIsRefusedWhole)
{
    TextBox box(form.get());
    box.setGeometry(10, 150, 200, 22);
    box.setMaxLength(20);
    box.setText("1.35");
    std::vector<std::string> refused, heldWhenTold, changed;
    box.onTooLong = [&](const std::string& text) {
        refused.push_back(text);
        heldWhenTold.push_back(box.text());
    };
    box.onChange = [&] { changed.push_back(box.text()); };
    sim::click(box, {5, 5});

    const std::string twenty = "0.000000000000000015";
    const std::string nines(300, '9');
    const struct {
        const char* how;
        std::function<void()> edit;
        std::string refusedText;  // the text the first refused edit would have made
    } cases[] = {
        {"pasted over the text", [&] { box.select(0, static_cast<int>(box.text().size())); sim::pasteText(box, nines); }, nines},
        {"pasted over the text", [&] { box.select(0, static_cast<int>(box.text().size())); sim::pasteText(box, std::string(21, '1')); },
         std::string(21, '1')},
        {"pasted after the text", [&] { box.select(4, 0); sim::pasteText(box, std::string(18, '0') + "9"); },
         "1.35" + std::string(18, '0') + "9"},
        {"typed key by key", [&] { box.select(4, 0); sim::typeText(box, nines); }, "1.35" + std::string(17, '9')},
        {"typed over the text", [&] { box.select(0, 4); sim::typeText(box, nines); }, std::string(21, '9')},
        {"typed after a text of 20 put in", [&] { box.select(0, 4); sim::pasteText(box, twenty); sim::typeText(box, "9"); }, twenty + "9"},
        {"typed to 20, then on", [&] { box.select(0, 4); sim::typeText(box, std::string(20, '7')); sim::typeText(box, "7"); },
         std::string(21, '7')},
        {"dropped", [&] { sim::dropText(box, nines); }, ""},
        {"put in by an input method", [&] { box.select(4, 0); sim::commitText(box, std::string(17, '5')); }, "1.35" + std::string(17, '5')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        refused.clear();
        heldWhenTold.clear();
        changed.clear();
        c.edit();
        ASSERT_TRUE(sim::waitUntil([&] { return refused.size() == 1; }));
        sim::flush();
        EXPECT_EQ(refused.size(), 1u) << "one refusal for one edit";
        if (!c.refusedText.empty()) {
            EXPECT_EQ(refused[0], c.refusedText);
        }
        EXPECT_GT(refused[0].size(), 20u);
        EXPECT_EQ(box.text(), "1.35");
        EXPECT_EQ(heldWhenTold.back(), "1.35") << "told once the box holds its text again";
        // Keys that went in before the refusal are taken back, and the box tells of the text it holds again.
        if (!changed.empty()) {
            EXPECT_EQ(changed.back(), "1.35");
        }
    }

    // The text given by code is the one a refusal goes back to.
    box.setText("2.5");
    refused.clear();
    box.select(3, 0);
    sim::typeText(box, nines);
    ASSERT_TRUE(sim::waitUntil([&] { return refused.size() == 1; }));
    EXPECT_EQ(box.text(), "2.5");

    // Once the refusal is told, keys go in again: 20 characters exactly, typed or pasted, and a paste over a
    // selection that makes no longer text.
    box.select(0, 3);
    sim::typeText(box, "1234567890123456789");
    EXPECT_EQ(box.text(), "1234567890123456789");
    sim::typeText(box, "0");
    EXPECT_EQ(box.text(), "12345678901234567890");
    box.select(0, 5);
    sim::pasteText(box, "ABCDE");
    EXPECT_EQ(box.text(), "ABCDE678901234567890");
    box.select(0, 20);
    sim::pasteText(box, twenty);
    EXPECT_EQ(box.text(), twenty);
    box.select(0, 20);
    sim::pressKey(box, KeyCode::Delete);
    sim::dropText(box, "0.85");
    EXPECT_EQ(box.text(), "0.85");
    sim::commitText(box, "1");
    EXPECT_EQ(box.text(), "0.851");
    sim::flush();
    EXPECT_EQ(refused.size(), 1u);
}

// Keys typed at a user's pace, each one handled before the next comes (a held key, a fast typist), past the limit:
// the keys after the one refused are the same run and are refused with it, so the box ends with the text it was
// given rather than that text and the keys typed on after it went back (300 nines left "1.35" and 16 of them).
// Another action (a key that is no character, a click, a paste, a selection made) starts a new edit.
TEST_F(StandardControlsTest, KeysTypedOnAtAUsersPaceAfterARefusalAreRefusedWithIt)
{
    TextBox box(form.get());
    box.setGeometry(10, 150, 200, 22);
    box.setMaxLength(20);
    box.setText("1.35");
    std::vector<std::string> refused;
    box.onTooLong = [&](const std::string& text) { refused.push_back(text); };
    sim::click(box, {5, 5});
    sim::pressKey(box, KeyCode::End);
    for (int k = 0; k < 300; ++k) {
        sim::typeText(box, "9");  // each key handled, and what it set off done, before the next
        ASSERT_LE(box.text().size(), 20u) << "key " << k + 1;
    }
    sim::flush();
    EXPECT_EQ(box.text(), "1.35");
    EXPECT_EQ(refused, std::vector<std::string>{"1.35" + std::string(17, '9')});

    // Every way of starting again takes keys, each as a new edit.
    const struct {
        const char* how;
        std::function<void()> start;
        std::string typed;  // the box after the start and "12" typed
    } starts[] = {
        {"backspace", [&] { sim::pressKey(box, KeyCode::Back); }, "1.312"},
        {"a click", [&] { sim::click(box, {150, 5}); }, "1.3512"},
        {"a selection made", [&] { box.select(0, 4); }, "12"},
        {"the end key", [&] { sim::pressKey(box, KeyCode::End); }, "1.3512"},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.how);
        box.setText("1.35");
        box.select(4, 0);
        for (int k = 0; k < 30; ++k) sim::typeText(box, "8");
        ASSERT_TRUE(sim::waitUntil([&] { return box.text() == "1.35"; }));
        s.start();
        sim::typeText(box, "1");
        sim::typeText(box, "2");
        EXPECT_EQ(box.text(), s.typed);
    }
    // A paste after a refusal is a new edit too: one of 20 characters goes in.
    box.setText("1.35");
    box.select(4, 0);
    for (int k = 0; k < 30; ++k) sim::typeText(box, "8");
    ASSERT_TRUE(sim::waitUntil([&] { return box.text() == "1.35"; }));
    box.select(0, 4);
    sim::pasteText(box, "0.000000000000000015");
    EXPECT_EQ(box.text(), "0.000000000000000015");
}

// Keys that come in one burst (a held key or a fast typist on a busy machine) past the limit and then a key that
// would make the window read the box (Return for OK, Tab to the next box, Escape, an arrow that scrolls a grid):
// the box is told of the refusal once and shows the text it was given, and the key does nothing, so that no OK
// stores a text the user did not finish (the first 20 characters, which OK had stored as 1E+20, nor the given
// text, which a save-name box would have saved over the model's own file). Beside it, 20 characters typed and
// Return take them.
TEST_F(StandardControlsTest, AKeyInTheBurstOfARefusalDoesNothing)
{
    TextBox box(form.get()), next(form.get());
    box.setGeometry(10, 150, 200, 22);
    next.setGeometry(10, 180, 200, 22);
    box.setMaxLength(20);
    std::vector<std::string> refused;
    std::string read;  // the box's text as the window read it on the key
    box.onTooLong = [&](const std::string& text) { refused.push_back(text); };
    box.onKeyDown = [&](KeyEvent& e) {
        if (e.keyCode == KeyCode::Return || e.keyCode == KeyCode::Escape || e.keyCode == KeyCode::Down) read = box.text();
    };
    box.onLostFocus = [&] { read = box.text(); };
    const std::string notRead = "(not read)";
    const struct {
        const char* how;
        std::string typed;
        std::int16_t key;
        std::string read;  // the box's text when the window reads it
        std::string text;  // the box's text afterwards
    } cases[] = {
        {"300 nines and Return", std::string(300, '9'), KeyCode::Return, notRead, "1.35"},
        {"17 nines, one too many, and Return", std::string(17, '9'), KeyCode::Return, notRead, "1.35"},
        {"300 nines and Tab", std::string(300, '9'), KeyCode::Tab, notRead, "1.35"},
        {"300 nines and Escape", std::string(300, '9'), KeyCode::Escape, notRead, "1.35"},
        {"300 nines and Down", std::string(300, '9'), KeyCode::Down, notRead, "1.35"},
        {"16 nines and Return", std::string(16, '9'), KeyCode::Return, "1.35" + std::string(16, '9'), "1.35" + std::string(16, '9')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        box.setText("1.35");
        form->activate();
        box.setFocus();
        ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
        sim::pressKey(box, KeyCode::End);
        refused.clear();
        read = notRead;
        sim::typeTextThenPressKey(box, c.typed, c.key);
        EXPECT_EQ(read, c.read);
        EXPECT_TRUE(box.hasFocus());
        sim::flush();
        EXPECT_EQ(refused.size(), c.text == "1.35" ? 1u : 0u);
        EXPECT_EQ(box.text(), c.text);
    }
}

TEST_F(StandardControlsTest, ComboBoxChoosesLines)
{
    ComboBox combo(form.get());
    combo.setGeometry(150, 150, 120, 22);
    int chosen = 0;
    combo.onChoose = [&] { ++chosen; };
    combo.addItem("IPE 200");
    combo.addItem("HEA 200");
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(chosen, 0);
    combo.setListIndex(1);
    EXPECT_EQ(combo.text(), "HEA 200");
    EXPECT_EQ(chosen, 1);
    combo.setText("IPE 200");
    EXPECT_EQ(combo.listIndex(), 0);
}

// An editable combo box tells a line chosen (a click in its list, the Down key, from code) from a text
// typed into it: the first raises onChoose alone, the second onChange alone, with the text typed, and a
// text typed that begins like a line is neither completed to that line nor added to the list by Return.
TEST_F(StandardControlsTest, EditableComboBoxTellsAChoiceFromATypedText)
{
    ComboBox combo(form.get(), true);
    combo.setGeometry(150, 150, 120, 22);
    for (const char* line : {"ST37", "C20", "C25", "C30"}) combo.addItem(line);
    combo.setListIndex(0);
    std::vector<std::string> chosen, typed;
    combo.onChoose = [&] { chosen.push_back(combo.text()); };
    combo.onChange = [&] { typed.push_back(combo.text()); };

    ASSERT_TRUE(sim::chooseFromList(combo, 2));
    EXPECT_EQ(combo.listIndex(), 2);
    EXPECT_EQ(chosen, std::vector<std::string>{"C25"});
    EXPECT_TRUE(typed.empty()) << typed.front();

    form->activate();
    combo.setFocus();
    ASSERT_TRUE(sim::waitUntil([&] { return combo.hasFocus(); }));
    sim::pressKey(combo, KeyCode::Down);
    EXPECT_EQ(combo.listIndex(), 3);
    EXPECT_EQ(chosen, (std::vector<std::string>{"C25", "C30"}));
    EXPECT_TRUE(typed.empty()) << typed.front();

    combo.setListIndex(1);
    EXPECT_EQ(chosen.back(), "C20");
    EXPECT_TRUE(typed.empty()) << typed.front();

    // Typed over: each key is a change of the text, the line shown stays chosen.
    combo.setText("");
    EXPECT_TRUE(typed.empty()) << "a text set from code is no typing";
    sim::typeText(combo, "C2");
    EXPECT_EQ(typed, (std::vector<std::string>{"C", "C2"}));
    EXPECT_EQ(combo.text(), "C2");
    EXPECT_EQ(combo.listIndex(), 1);
    sim::pressKey(combo, KeyCode::Return);
    EXPECT_EQ(combo.listCount(), 4);
    EXPECT_EQ(combo.text(), "C2");
    EXPECT_EQ(chosen.size(), 3u);
}

// A line of an editable combo box renamed at each key, as a name is typed into it: the key goes where the
// caret stands, the line takes the text, and a line given back another text (a name refused) shows that text.
TEST_F(StandardControlsTest, AComboBoxLineRenamedWhileItIsTypedKeepsTheCaret)
{
    ComboBox combo(form.get(), true);
    combo.setGeometry(150, 150, 120, 22);
    for (const char* line : {"ST37", "C20"}) combo.addItem(line);
    combo.setListIndex(0);
    combo.onChange = [&] { combo.setListText(0, combo.text() == "S\"T37" ? "ST37" : combo.text()); };
    form->activate();
    combo.setFocus();
    ASSERT_TRUE(sim::waitUntil([&] { return combo.hasFocus(); }));
    sim::pressKey(combo, KeyCode::Home);
    sim::pressKey(combo, KeyCode::Right);
    sim::typeText(combo, "X");
    sim::typeText(combo, "Y");
    EXPECT_EQ(combo.text(), "SXYT37");
    EXPECT_EQ(combo.list(0), "SXYT37");
    sim::pressKey(combo, KeyCode::Back);
    sim::pressKey(combo, KeyCode::Back);
    EXPECT_EQ(combo.text(), "ST37");
    sim::typeText(combo, "\"");
    EXPECT_EQ(combo.text(), "ST37") << "the text given back is shown";
    EXPECT_EQ(combo.list(0), "ST37");
    EXPECT_EQ(combo.list(1), "C20");
    EXPECT_EQ(combo.listIndex(), 0);
}

TEST_F(StandardControlsTest, ListViewColumnsAndRows)
{
    ListView view(form.get());
    view.setGeometry(10, 180, 380, 100);
    view.addColumn("Nokta", 45);
    view.addColumn("Kombinasyon", 90);
    view.addRow({"1", "G"});
    view.addRow({"2", ""});
    EXPECT_EQ(view.columnCount(), 2);
    EXPECT_EQ(view.columnCaption(1), "Kombinasyon");
    EXPECT_EQ(view.columnWidth(0), 45);
    EXPECT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.cell(0, 1), "G");
    EXPECT_EQ(view.cell(1, 1), "");
    EXPECT_EQ(view.text(0, 0), "1");
    EXPECT_FALSE(view.fullRowSelect());
    view.setFullRowSelect(true);
    EXPECT_TRUE(view.fullRowSelect());
    view.clearRows();
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(view.columnCount(), 2);
    view.clear();
    EXPECT_EQ(view.columnCount(), 0);
}

TEST_F(StandardControlsTest, ListViewCheckBoxesTickOnAClickOnTheBoxOnly)
{
    ListView view(form.get());
    view.setGeometry(10, 150, 380, 120);
    view.addColumn("Opsiyon", 300);
    view.addRow({"before"});
    EXPECT_FALSE(view.rowChecked(0));
    EXPECT_EQ(view.rowCheckBoxRect(0).right, 0);  // no box yet
    view.setCheckBoxes(true);  // rows already there get a box too
    view.addRow({"after"});
    view.addRow({"third"});
    std::vector<int> reported;
    view.onItemCheck = [&](int row) { reported.push_back(row); };

    const Rect box = view.rowCheckBoxRect(1);
    ASSERT_GT(box.right, box.left);
    const Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    sim::click(view, centre);
    EXPECT_TRUE(view.rowChecked(1));
    EXPECT_FALSE(view.rowChecked(0));
    EXPECT_EQ(reported, std::vector<int>{1});
    sim::click(view, {box.right + 60, centre.y});  // on the row's text
    EXPECT_TRUE(view.rowChecked(1));
    sim::click(view, centre);
    EXPECT_FALSE(view.rowChecked(1));

    view.setRowChecked(2, true);
    EXPECT_TRUE(view.rowChecked(2));
    EXPECT_EQ(reported, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(view.cell(2, 0), "third");
}

TEST_F(StandardControlsTest, CheckBoxTicksOnAClickAndReportsEveryChange)
{
    CheckBox box(form.get());
    box.setGeometry(10, 10, 200, 20);
    box.setCaption("B-KIRIS");
    int changes = 0;
    box.onChange = [&] { ++changes; };
    EXPECT_EQ(box.value(), 0);
    sim::click(box, {6, 10});
    EXPECT_EQ(box.value(), 1);
    box.setValue(0);
    EXPECT_EQ(box.value(), 0);
    box.setValue(0);  // no change, no report
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.caption(), "B-KIRIS");
}

TEST_F(StandardControlsTest, LabelsHaveNoWindowForTheMouseUnlessAsked)
{
    Window back(form.get());
    back.setGeometry(0, 0, 400, 300);
    Label label(&back);
    label.setGeometry(20, 20, 100, 20);
    label.setCaption("Max");
    label.setAutoSize(true);
    EXPECT_EQ(label.caption(), "Max");
    EXPECT_GT(label.width(), 0);
    sim::moveMouse(label, {2, 2});
    EXPECT_EQ(windowAt(cursorPosition()), &back);
    label.setTakesMouse(true);
    sim::moveMouse(label, {3, 3});
    EXPECT_EQ(windowAt(cursorPosition()), &label);
}

TEST_F(StandardControlsTest, ToolWindowsKeepTheirOwner)
{
    Form tool;
    tool.setOwner(form.get());
    tool.setGeometry(900 / 15, 1300 / 15, 200, 100);
    tool.show();
    sim::flush();
    EXPECT_TRUE(tool.isShown());
    EXPECT_EQ(tool.left(), 60);
    tool.setOwner(nullptr);
    EXPECT_TRUE(tool.isShown());
}

TEST(SurfaceInvertTest, InvertingTwiceRestores)
{
    ensureApplication();
    Surface s(10, 10, 0x000000);
    s.invertLine(0, 5, 10, 5);
    EXPECT_EQ(s.pixel(3, 5), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(3, 4), 0x000000u);
    s.invertLine(0, 5, 10, 5);
    EXPECT_EQ(s.pixel(3, 5), 0x000000u);
    s.invertRect({2, 2, 4, 4});
    EXPECT_EQ(s.pixel(3, 3), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(4, 4), 0x000000u);
}
