// The structure library dialog driven with synthesised input: the type buttons, the rows, OK and the close
// button, and what each leaves in the model; its pictures go to the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/timer.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/model/start_up.h"
#include "spaceframe/ui/structure_generator_dialog.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

class StructureGeneratorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        s->AttachHost(&host);
        ASSERT_TRUE(RunStartUp(*s, KIV_DATA_DIR));
        host.messages.clear();
        host.calls.clear();
        host.commandPressed[StructureGeneratorDialog::kCommandButton] = true;  // the toolbar pressed it
    }
    void TearDown() override
    {
        dialog.reset();
        sim::flush();
    }

    // The dialog as the main window's command opens it, without blocking the test.
    void Open()
    {
        dialog = std::make_unique<StructureGeneratorDialog>(*s);
        dialog->Load();
        dialog->Form().show();
        sim::flush();
    }

    static void ClickMiddle(platform::Window& window)
    {
        sim::click(window, {window.width() / 2, window.height() / 2});
    }
    void ClickType(int type) { ClickMiddle(dialog->TypeButton(type).window()); }
    void ClickOk() { ClickMiddle(dialog->TitleBar().OkButton()); }

    // Clicks into a row's box, deletes what it holds and types the text.
    void Type(int row, const std::string& digits)
    {
        platform::TextBox& box = dialog->Text1(row);
        ClickMiddle(box);
        sim::pressKey(box, platform::KeyCode::End);
        for (std::size_t k = box.text().size(); k > 0; --k)
            sim::pressKey(box, platform::KeyCode::Back);
        sim::typeText(box, digits);
        ASSERT_EQ(box.text(), digits);
    }

    std::vector<bool> Pressed()
    {
        std::vector<bool> pressed;
        for (int type = 0; type < StructureTypeCount; ++type)
            pressed.push_back(dialog->TypeButton(type).value());
        return pressed;
    }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    kiv3d::testing::RecordingViewHost host;
    std::unique_ptr<StructureGeneratorDialog> dialog;
};

TEST_F(StructureGeneratorDialogTest, OpensOnTheFrameGridWithItsEightRowsLaidOut)
{
    Open();
    EXPECT_EQ(dialog->TitleBar().Caption(), "YAPI KUTUPHANESI");
    EXPECT_TRUE(dialog->TitleBar().ButtonOk());
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(dialog->SelectedType(), 0);
    EXPECT_EQ(s->GeneratorRowCount, 8);
    const char* const defaults[] = {"5", "5", "3", "2", "2", "2", "IPE300", "IPE300"};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(dialog->Text1(row).text(), defaults[row]) << row;
    EXPECT_EQ(dialog->Label1(0).caption(), "X AKS ARALIGI (m)");
    EXPECT_EQ(dialog->Label1(7).caption(), "KOLON PROFILI");
    // Labels 4000 twips wide at a one-pixel margin, boxes 1000 twips wide one pixel to their left edge's
    // left, rows one box (19 px) apart; the frame 5000 twips wide and exactly eight rows tall.
    EXPECT_EQ(dialog->Label1(2).geometry(), platform::Rect::fromSize(1, 38, 267, 19));
    EXPECT_EQ(dialog->Text1(2).geometry(), platform::Rect::fromSize(266, 38, 67, 19));
    EXPECT_EQ(dialog->TxtFrm().width(), 333);
    EXPECT_EQ(dialog->TxtFrm().height(), 8 * 19);
    EXPECT_GE(dialog->Text1(8).top(), dialog->TxtFrm().height());
    EXPECT_EQ(dialog->Form().left(), platform::twipsToPixels(kDialogLeftTwips));
    EXPECT_EQ(dialog->Form().top(), platform::twipsToPixels(kDialogTopTwips));
}

TEST_F(StructureGeneratorDialogTest, InEnglish)
{
    s->LanguageFlag = 1;
    Open();
    EXPECT_EQ(dialog->TitleBar().Caption(), "BUILDING LIBRARAY");
    EXPECT_EQ(dialog->Label1(3).caption(), "X SPACE NUMBER ");
    ClickType(EndVerticalTrussType);
    EXPECT_EQ(dialog->Label1(2).caption(), "TRUSS SIDE HEIGHT           (m)");
}

TEST_F(StructureGeneratorDialogTest, EachTypePickedEditedAndGenerated)
{
    struct Case {
        int type;
        int rows;
        int row;
        std::string value;
        int joints, members;
    };
    // Grid 3 x 2 bays, 2 storeys: 4·3·3 = 36 joints, 2·(3·3 + 4·2) + 2·12 = 58 members. Trusses of 8 panels:
    // 16 and 16; of 4 panels: 8 and 8; with end verticals and 6 panels: 14 and 16.
    const Case cases[] = {
        {FrameGridType, 8, 3, "3", 36, 58},
        {FallingDiagonalTrussType, 7, 2, "8", 16, 16},
        {RisingDiagonalTrussType, 7, 2, "4", 8, 8},
        {EndVerticalTrussType, 8, 3, "6", 14, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        host.commandPressed[StructureGeneratorDialog::kCommandButton] = true;
        host.calls.clear();
        Open();
        if (c.type != 0) ClickType(c.type);
        std::vector<bool> expected(StructureTypeCount, false);
        expected[static_cast<std::size_t>(c.type)] = true;
        EXPECT_EQ(Pressed(), expected);
        EXPECT_EQ(s->GeneratorRowCount, c.rows);
        EXPECT_EQ(dialog->TxtFrm().height(), c.rows * 19);
        Type(c.row, c.value);
        ClickOk();
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog->Loaded(); }));
        EXPECT_FALSE(dialog->Form().visible());
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(s->JointCount, c.joints);
        EXPECT_EQ(s->MemberCount, c.members);
        EXPECT_FALSE(host.commandPressed[StructureGeneratorDialog::kCommandButton]);
        // The views are fitted to the new model.
        EXPECT_EQ(s->WindowLayout[1], 1);
        EXPECT_EQ(host.calls.back(), "RedrawAllViews");
    }
    // The last model: rising diagonals would have been 2-5; the truss with end verticals starts at joint 2.
    EXPECT_EQ(s->MemberTable[1].JointI, 2);
    EXPECT_EQ(s->MemberTable[1].Section.trimmed(), "DL90x90x8");
}

TEST_F(StructureGeneratorDialogTest, SwitchingTypeAndBackRestoresTheDefaults)
{
    Open();
    Type(0, "7");
    Type(6, "40");
    // Clicking the chosen type again keeps it chosen and keeps what was typed.
    ClickType(0);
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(dialog->Text1(0).text(), "7");
    ClickType(RisingDiagonalTrussType);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(dialog->Text1(0).text(), "20");
    EXPECT_EQ(dialog->Text1(3).text(), "DL90x90x8");
    EXPECT_EQ(dialog->Text1(7).text(), "");
    EXPECT_EQ(dialog->Label1(2).caption(), "MAKAS ARALIK SAYISI");
    ClickType(FrameGridType);
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(dialog->Text1(0).text(), "5");
    EXPECT_EQ(dialog->Text1(6).text(), "IPE300");
    EXPECT_EQ(s->GeneratorRowCount, 8);
}

TEST_F(StructureGeneratorDialogTest, RefusedValueLeavesTheModelAsItWasAndTheDialogOpen)
{
    ASSERT_TRUE(GenerateFrameGrid(*s, {}).Generated);
    const auto joints = s->JointTable;
    host.calls.clear();
    struct Case {
        int type, row;
        std::string value;
        std::string quoted = {};  // what the message quotes of the value, where it quotes it
    };
    // A spacing, height or length of 0 or below would build members of no length; one beyond any number is
    // quoted as typed, not as the largest number it reads as.
    // A number with something after it is no number: refused quoting it, not taken as its leading number.
    const Case cases[] = {{FrameGridType, 1, "1E+309", " \"1E+309\": "},
                          {FrameGridType, 0, "5 m", " \"5 m\": bir sayi degil"},
                          {RisingDiagonalTrussType, 0, "1e400", " \"1e400\": "},
                          {FrameGridType, 0, "0"},         {FallingDiagonalTrussType, 1, "0"},
                          {EndVerticalTrussType, 2, "0"},  {FrameGridType, 3, "1x", " \"1x\": bir sayi degil"},
                          {FrameGridType, 3, "0"},         {FallingDiagonalTrussType, 2, "1"},
                          {EndVerticalTrussType, 3, "0"}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        host.messages.clear();
        ClickType(c.type);
        Type(c.row, c.value);
        ClickOk();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], dialog->LastResult().Refusal);
        if (!c.quoted.empty()) {
            EXPECT_NE(host.messages[0].find(c.quoted), std::string::npos) << host.messages[0];
        }
        EXPECT_TRUE(dialog->Loaded());
        EXPECT_TRUE(dialog->Form().visible());
        EXPECT_EQ(dialog->Text1(c.row).text(), c.value);
        EXPECT_EQ(s->JointCount, 27);
        EXPECT_EQ(s->MemberCount, 42);
        EXPECT_TRUE(s->JointTable == joints);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_TRUE(host.commandPressed[StructureGeneratorDialog::kCommandButton]);
    }
    // Put right, the same request goes through.
    Type(3, "10");
    ClickOk();
    ASSERT_TRUE(sim::waitUntil([&] { return !dialog->Loaded(); }));
    EXPECT_EQ(s->JointCount, 22);
}

TEST_F(StructureGeneratorDialogTest, UnknownSectionGeneratesWithAWarning)
{
    Open();
    ClickType(FallingDiagonalTrussType);
    dialog->Text1(3).setText("LL90x8");
    ClickOk();
    ASSERT_TRUE(sim::waitUntil([&] { return !dialog->Loaded(); }));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("LL90x8"), std::string::npos);
    EXPECT_EQ(s->JointCount, 20);
    EXPECT_EQ(s->MemberTable[1].Area, 0);
}

TEST_F(StructureGeneratorDialogTest, CloseButtonLeavesTheModelUnchanged)
{
    ASSERT_TRUE(GenerateFallingDiagonalTruss(*s, {}).Generated);
    const auto members = s->MemberTable;
    host.calls.clear();
    Open();
    Type(3, "4");
    ClickMiddle(dialog->TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !dialog->Loaded(); }));
    EXPECT_FALSE(dialog->Form().visible());
    EXPECT_EQ(s->JointCount, 20);
    EXPECT_TRUE(s->MemberTable == members);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.commandPressed[StructureGeneratorDialog::kCommandButton]);
}

TEST_F(StructureGeneratorDialogTest, ShownModallyUntilOkGenerates)
{
    dialog = std::make_unique<StructureGeneratorDialog>(*s);
    platform::Timer timer(50);
    bool clicked = false;
    timer.onTick = [&] {
        if (!dialog->Form().isShown()) return;
        timer.stop();
        clicked = true;
        ClickType(EndVerticalTrussType);
        ClickOk();
    };
    timer.start();
    dialog->ShowModal();
    timer.stop();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_EQ(s->JointCount, 22);
    EXPECT_EQ(s->MemberCount, 24);
}

// Each type shows its own rows whole: every row the dialog shows lies inside the row frame, and the frame
// inside the dialog. The rows a type does not use were left shown under the frame's bottom edge, rows 8 and 9
// at 238..276 on a dialog 249 pixels high, cut off by it; Tab from the last row went on into them and the
// user typed into a box no one could see.
TEST_F(StructureGeneratorDialogTest, EachTypeShowsItsRowsWholeAndTabStaysInThem)
{
    struct Case {
        int type;
        int rows;
    };
    const Case cases[] = {
        {FrameGridType, 8}, {FallingDiagonalTrussType, 7}, {RisingDiagonalTrussType, 7}, {EndVerticalTrussType, 8}};
    Open();
    dialog->Form().activate();  // as the main window's command shows it, holding the keyboard
    const platform::Rect dialogRect = platform::Rect::fromSize(0, 0, dialog->Form().width(), dialog->Form().height());
    const auto whole = [](const platform::Rect& outer, const platform::Rect& r) {
        return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
    };
    // Clicked from the frame grid's eight rows to the trusses' seven and back, so that a row hidden for one
    // type is shown again for the next.
    for (const int order : {0, 1, 2, 3, 0, 3, 1}) {
        const Case& c = cases[order];
        SCOPED_TRACE("type " + std::to_string(c.type));
        ClickType(c.type);
        ASSERT_EQ(dialog->SelectedType(), c.type);
        const platform::Rect frameNow = dialog->TxtFrm().geometry();
        EXPECT_TRUE(whole(dialogRect, frameNow)) << "the row frame reaches " << frameNow.bottom << " on a dialog "
                                                 << dialogRect.bottom << " high";
        const platform::Rect frameNowInside = platform::Rect::fromSize(0, 0, frameNow.width(), frameNow.height());
        for (int row = 0; row < GeneratorRowLimit; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const bool used = row < c.rows;
            EXPECT_EQ(dialog->Label1(row).isShown(), used);
            EXPECT_EQ(dialog->Text1(row).isShown(), used);
            if (used) {
                EXPECT_TRUE(whole(frameNowInside, dialog->Label1(row).geometry()));
                EXPECT_TRUE(whole(frameNowInside, dialog->Text1(row).geometry()));
                EXPECT_FALSE(dialog->Text1(row).text().empty());
            }
        }
        // Tab from the last row's box goes round the dialog and never lands in a row the type does not use.
        platform::TextBox& last = dialog->Text1(c.rows - 1);
        ClickMiddle(last);
        ASSERT_TRUE(sim::waitUntil([&] { return last.hasFocus(); }));
        bool cameRound = false;
        for (int press = 1; press <= 20; ++press) {
            sim::pressKey(dialog->Form(), platform::KeyCode::Tab);
            if (press == 1) EXPECT_FALSE(last.hasFocus()) << "Tab did not move on";
            cameRound = cameRound || dialog->Text1(0).hasFocus();
            for (int row = c.rows; row < GeneratorRowLimit; ++row)
                EXPECT_FALSE(dialog->Text1(row).hasFocus()) << "Tab " << press << " went into row " << row;
        }
        EXPECT_TRUE(cameRound) << "Tab did not come round to the first row";
    }
}

TEST_F(StructureGeneratorDialogTest, GalleryPictureOfEachType)
{
    Open();
    for (int type = 0; type < StructureTypeCount; ++type) {
        ClickType(type);
        sim::moveMouseAway();
        sim::flush();
        const std::string name = "kiv3d_structure_generator_" + std::to_string(type);
        const platform::Surface picture = platform::windowPicture(dialog->Form());
        gallery::save(picture, name);
        picture_checks::expectNotBlank(picture, name);
        picture_checks::expectTitleBar(picture, dialog->TitleBar(), dialog->Form(), name);
        if (dialog->Label1(0).isShown()) picture_checks::expectLabelShown(picture, dialog->Label1(0), dialog->Form());
        // The type's lowest row is drawn too, above the dialog's bottom edge.
        const int last = s->GeneratorRowCount - 1;
        ASSERT_TRUE(dialog->Label1(last).isShown()) << name;
        picture_checks::expectLabelShown(picture, dialog->Label1(last), dialog->Form());
    }
}

}  // namespace
