// The data-entry page driven with synthesised keys and clicks: each sheet opened through the page's entry
// points, paged, stored on leave, a record deleted, closed, and the model saved and read back with exactly
// the values typed. Pictures of every sheet, the key panel and the deletion dialog go to the gallery.
#include "spaceframe/ui/data_entry_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/ui/key_panel_pictures.h"
#include "spaceframe/ui/record_deletion_dialog.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "platform/text/fixed_text.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace input = platform::testing;

// A host that also records the main window's prompt line.
class PromptRecordingHost : public testing::RecordingViewHost {
public:
    std::vector<std::string> prompts;
    void ShowPrompt(const std::string& text) override { prompts.push_back(text); }
};

class DataEntryPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        s.AttachHost(&host);
        s.LanguageFlag = 1;
        s.ChildOrigin = {600, 600};
        s.MaterialTable[1].Name = "STEEL";
        s.MaterialTable[1].E = 2.1e7f;
        s.MaterialTable[2].Name = "CONCRETE";
        s.MaterialTable[2].E = 3e6f;
        s.LoadCaseCount = 2;
        s.LoadCaseNames[1] = "DEAD";
        s.LoadCaseNames[2] = "LIVE";
        const std::pair<const char*, std::array<int, 3>> profiles[] = {{"IPE200", {1, 200, 100}}, {"HEA200", {1, 190, 200}},
                                                                         {"UPN100", {2, 100, 50}}};
        for (const auto& [name, dims] : profiles) {
            ProfileRecord& p = s.ProfileTable[++s.ProfileCount];
            p.Name = name;
            p.Type = static_cast<std::int16_t>(dims[0]);
            p.H = static_cast<std::int16_t>(dims[1]);
            p.B = static_cast<std::int16_t>(dims[2]);
            p.Tw = 5.6f;
            p.Tf = 8.5f;
            p.Weight = 22.4f;
        }
        s.LibraryProfileCount = s.ProfileCount;
        GroupProfileRecord& g = s.GroupProfileTable[++s.GroupProfileCount];
        g.Name = "DUPN100";
        g.PartName[1] = "UPN100";
        g.PartName[2] = "UPN100";
        g.PartX[2] = 100;
        g.PartAngle[2] = 180;
        // A portal: two columns and a beam, with fixed feet.
        const float xyz[4][3] = {{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 0, 0}};
        for (const auto& p : xyz) {
            JointRecord j;
            j.X = p[0];
            j.Y = p[1];
            j.Z = p[2];
            AppendJoint(s, j);
        }
        const int ends[3][2] = {{1, 2}, {2, 3}, {4, 3}};
        const char* names[3] = {"C1", "B1", "C2"};
        for (int m = 0; m < 3; ++m) {
            MemberRecord member;
            member.Name = names[m];
            member.Section = m == 1 ? "IPE200" : "HEA200";
            member.JointI = ends[m][0];
            member.JointJ = ends[m][1];
            member.Area = 28.5f;
            member.Ix = 1943;
            member.Iy = 142;
            member.Ib = 6.98f;
            AppendMember(s, member);
        }
        s.JointTable[1].Support = s.JointTable[4].Support = 1;
        page = std::make_unique<DataEntryPage>(s, analysis, MainWindowServices{});
    }

    void TearDown() override
    {
        page.reset();
        platform::doEvents();
    }

    // Clicks row i, replaces its text by typing, and leaves the focus in it.
    void typeInto(int row, const std::string& text)
    {
        platform::TextBox& box = page->Row(row);
        input::click(box, {4, 4});
        ASSERT_TRUE(input::waitUntil([&] { return box.hasFocus(); }));
        box.select(0, static_cast<int>(box.text().size()));
        input::pressKey(box, platform::KeyCode::Delete);
        input::typeText(box, text);
        ASSERT_EQ(box.text(), text);
    }

    void clickCommandKey(int k)
    {
        controls::Button& key = page->CommandKey(k);
        ASSERT_TRUE(key.window().isShown());
        input::click(key.window(), {key.window().width() / 2, key.window().height() / 2});
    }

    void rightClickPage()
    {
        input::click(page->Form(), {4, page->Form().height() - 4}, platform::MouseButton::Right);
        ASSERT_TRUE(input::waitUntil([&] { return !page->Loaded(); }));
    }

    // The page's picture for the gallery: something drawn, and the first row's caption in its colour.
    void picture(const std::string& name)
    {
        const platform::Surface shown = platform::windowPicture(page->Form());
        gallery::save(shown, name);
        picture_checks::expectNotBlank(shown, name);
        if (page->Caption(0).isShown() && !page->Caption(0).caption().empty())
            picture_checks::expectLabelShown(shown, page->Caption(0), page->Form());
    }

    void ExpectJointPicture()
    {
        platform::Window& canvas = page->Preview();
        ASSERT_TRUE(canvas.isShown());
        const platform::Rect panel = page->KeyPanel().geometry();
        const platform::Rect at = canvas.geometry();
        EXPECT_GT(at.top, panel.top + panel.height() / 2);
        EXPECT_LE(at.bottom, panel.bottom);
        const platform::Surface shown = platform::windowPicture(canvas);
        int x = 0, y = 0, z = 0;
        for (int py = 0; py < shown.height(); ++py)
            for (int px = 0; px < shown.width(); ++px) {
                const platform::Colour c = shown.pixel(px, py);
                x += c == 0x0000C0 ? 1 : 0;
                y += c == 0x008000 ? 1 : 0;
                z += c == 0xC00000 ? 1 : 0;
            }
        EXPECT_GT(x, 40);
        EXPECT_GT(y, 30);
        EXPECT_GT(z, 40);
    }

    ProgramState s;
    AnalysisState analysis;
    PromptRecordingHost host;
    std::unique_ptr<DataEntryPage> page;
};

TEST_F(DataEntryPageTest, EachSheetWithARecordInTheGallery)
{
    s.CurrentRecord = 2;
    page->ShowSheetOfKind(kMemberKind);
    ASSERT_TRUE(page->Loaded());
    EXPECT_EQ(page->Form().caption(), " 2.  MEMBER PROPERTIES");
    EXPECT_EQ(page->Row(1).text(), "IPE200      ");
    EXPECT_EQ(page->RecordList().listCount(), 4);  // three members and the new one
    EXPECT_EQ(page->RecordList().listIndex(), 1);
    EXPECT_EQ(page->RecordList().list(1), "2-B1");
    EXPECT_FALSE(page->CommandKey(4).window().isShown());
    // Every caption shows whole in its column ("NODE spacing number", the moments with their units).
    for (int i = 0; i < 14; ++i) {
        platform::Label& caption = page->Caption(i);
        platform::Surface measure(1, 1);
        measure.setFont(caption.font());
        EXPECT_LE(measure.textWidth(platform::text::TrimRight(caption.caption())), caption.width()) << caption.caption();
    }
    picture("kiv3d_page_member");
    page->Close();

    s.CurrentRecord = 1;
    page->ShowSheetOfKind(kProfileKind);
    EXPECT_EQ(page->Row(0).text(), "IPE200      ");
    EXPECT_TRUE(page->CommandKey(4).window().isShown());
    picture("kiv3d_page_profile");
    page->Close();

    s.CurrentRecord = 1;
    page->ShowSheetOfKind(kGroupProfileKind);
    EXPECT_EQ(page->Row(2).text(), "UPN100      ");
    picture("kiv3d_page_group_profile");
    page->Close();

    s.CurrentRecord = 3;
    page->ShowSheetOfKind(kJointKind);
    EXPECT_EQ(page->Row(0).text(), "6");
    EXPECT_FALSE(page->CommandKey(1).window().isShown());
    // The key panel of the support row.
    input::click(page->Row(3), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 4; }));
    EXPECT_EQ(page->Keys()[1].Caption, "1-FIXED SUPPORT  ");
    // The fixed joint picture stands at the bottom of the key panel, below the support keys, and shows
    // the three axes in their colours on the screen.
    ExpectJointPicture();
    picture("kiv3d_page_joint");
    gallery::save(platform::windowPicture(page->KeyPanel()), "kiv3d_key_panel");
    page->Close();

    page->ShowSelectedMembersSheet();
    EXPECT_FALSE(page->RecordList().isShown());
    EXPECT_TRUE(page->ApplyKey().window().isShown());
    picture("kiv3d_page_selected_members");
    page->Close();
    page->ShowSelectedJointsSheet();
    ExpectJointPicture();
    picture("kiv3d_page_selected_joints");
    page->Close();

    // Nothing was typed: nothing changed, and the results were left alone.
    EXPECT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.JointCount, 4);
    EXPECT_EQ(s.MemberTable[2].Ib, 6.98f);
    EXPECT_EQ(host.modeEnabled.count(2), 0u);
}

TEST_F(DataEntryPageTest, KeysRowsAndRightButton)
{
    s.CurrentRecord = 1;
    page->ShowSheetOfKind(kJointKind);
    typeInto(3, "");
    // A support key puts its code into the row and moves on to the next row.
    const platform::Rect key = page->KeyRect(2);
    input::moveMouse(page->KeyPanel(), {key.left + 5, key.top + 5});
    input::click(page->KeyPanel(), {key.left + 5, key.top + 5});
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(3).text() == "2"; }));
    EXPECT_EQ(page->FocusRow(), 4);
    // Enter on the last row goes to row 0; the up arrow on row 0 stays there.
    typeInto(9, "0");
    input::pressKey(page->Row(9), platform::KeyCode::Return);
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(0).hasFocus(); }));
    input::pressKey(page->Row(0), platform::KeyCode::Up);
    EXPECT_TRUE(page->Row(0).hasFocus());
    rightClickPage();
    EXPECT_EQ(s.JointTable[1].Support, 2);
    EXPECT_EQ(s.JointTable[1].SupportChanged, 1);
    EXPECT_EQ(host.commandPressed.count(kJointKind), 1u);
    EXPECT_FALSE(host.commandPressed[kJointKind]);
}

TEST_F(DataEntryPageTest, DeletionDialogInTheGallery)
{
    s.CurrentRecord = 3;
    page->ShowSheetOfKind(kMemberKind);
    clickCommandKey(1);
    ASSERT_NE(page->DeletionDialog(), nullptr);
    RecordDeletionDialog& dialog = *page->DeletionDialog();
    ASSERT_TRUE(input::waitUntil([&] { return dialog.Form().isShown(); }));
    EXPECT_FALSE(page->Form().enabled());
    EXPECT_EQ(dialog.Question().caption(), "Delete data ?");
    const platform::Surface shown = platform::windowPicture(dialog.Form());
    gallery::save(shown, "kiv3d_record_deletion");
    picture_checks::expectNotBlank(shown, "kiv3d_record_deletion");
    picture_checks::expectTitleBar(shown, dialog.TitleBar(), dialog.Form(), "kiv3d_record_deletion");
    picture_checks::expectLabelShown(shown, dialog.Question(), dialog.Form());
    // Closing removes nothing and enables the page again.
    input::click(dialog.TitleBar().CloseButton(), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Form().enabled(); }));
    EXPECT_EQ(s.MemberCount, 3);
    page->Close();
}

// The selection pages apply their rows only when closed with the apply key.
TEST_F(DataEntryPageTest, SelectionPagesApplyOnlyWithTheApplyKey)
{
    s.JointTable[2].Selected = s.JointTable[3].Selected = 1;
    page->ShowSelectedJointsSheet();
    typeInto(2, "5");
    rightClickPage();
    EXPECT_EQ(s.JointTable[2].Z, 4.f);
    EXPECT_EQ(host.modeEnabled.count(2), 0u);

    page->ShowSelectedJointsSheet();
    typeInto(2, "5");
    typeInto(6, "-3");
    input::click(page->ApplyKey().window(), {5, 5});
    ASSERT_TRUE(input::waitUntil([&] { return !page->Loaded(); }));
    EXPECT_EQ(s.JointTable[2].Z, 5.f);
    EXPECT_EQ(s.JointTable[3].Z, 5.f);
    EXPECT_EQ(s.JointTable[1].Z, 0.f);
    ASSERT_EQ(JointLoadListLength(s), 2);
    EXPECT_EQ(s.JointLoadTable[1].Pz, -3.f);
    EXPECT_FALSE(host.modeEnabled.at(2));

    s.MemberTable[1].Selected = s.MemberTable[3].Selected = 1;
    page->ShowSelectedMembersSheet();
    typeInto(5, "90");
    input::click(page->ApplyKey().window(), {5, 5});
    ASSERT_TRUE(input::waitUntil([&] { return !page->Loaded(); }));
    EXPECT_EQ(s.MemberTable[1].Angle, 90.f);
    EXPECT_EQ(s.MemberTable[2].Angle, 0.f);
    EXPECT_EQ(s.MemberTable[3].Angle, 90.f);
}

// The name and section boxes of a new member show twelve blanks. Clicked in their right half, the caret
// stands after the blanks, so what is typed follows them: the model used to keep "          IP", the member
// had no section and was not counted. Typed names and sections now lose the blanks around them.
TEST_F(DataEntryPageTest, ANameTypedAfterTheBlanksOfItsBoxKeepsTheMember)
{
    s.CurrentRecord = 4;
    page->ShowSheetOfKind(kMemberKind);
    ASSERT_TRUE(page->Loaded());
    const std::pair<int, std::string> typed[] = {{0, "B9"}, {1, "IPE200"}, {4, "1"}, {5, "3"}};
    for (const auto& [row, text] : typed) {
        platform::TextBox& box = page->Row(row);
        input::click(box, {box.width() - 4, box.height() / 2});
        ASSERT_TRUE(input::waitUntil([&] { return box.hasFocus(); }));
        if (row >= 4) {
            box.select(0, static_cast<int>(box.text().size()));
            input::pressKey(box, platform::KeyCode::Delete);
        }
        input::typeText(box, text);
        ASSERT_EQ(platform::text::TrimLeft(box.text()), text);
    }
    EXPECT_EQ(page->Row(1).text().find("IPE200"), 12u);  // typed after the twelve blanks shown
    clickCommandKey(2);  // back to member 3: member 4 is stored
    ASSERT_TRUE(input::waitUntil([&] { return s.CurrentRecord == 3; }));
    EXPECT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.MemberTable[4].Name.trimmed(), "B9");
    EXPECT_EQ(s.MemberTable[4].Section.trimmed(), "IPE200");
    EXPECT_EQ(s.MemberTable[4].JointJ, 3);
}

// The member-drawing key hands the two end clicks to the views; the prompt line says what to click.
TEST_F(DataEntryPageTest, MemberDrawingKeyPromptsForTheLeftNode)
{
    s.CurrentRecord = 2;
    page->ShowSheetOfKind(kMemberKind);
    ASSERT_TRUE(page->Loaded());
    clickCommandKey(0);
    ASSERT_TRUE(input::waitUntil([&] { return !page->Loaded(); }));
    EXPECT_EQ(s.MemberDrawMode, 1);
    EXPECT_EQ(s.PickStep, 0);
    ASSERT_FALSE(host.prompts.empty());
    EXPECT_EQ(host.prompts.back(), "SELECT MEMBER LEFT NODE   ");
}

// The whole road: member, joint and profile pages typed, paged, stored on leave, a member deleted; then the
// model saved and read back holds exactly the values typed.
TEST_F(DataEntryPageTest, TypedValuesReachTheModelFileExactly)
{
    // Member page: member 2 gets an angle and a section value with decimals; paging stores it.
    s.CurrentRecord = 2;
    page->ShowSheetOfKind(kMemberKind);
    typeInto(7, "12,5");
    typeInto(9, "28.53");
    typeInto(13, "CONCRETE");
    clickCommandKey(3);
    ASSERT_TRUE(input::waitUntil([&] { return s.CurrentRecord == 3; }));
    EXPECT_EQ(page->Form().caption(), " 3.  MEMBER PROPERTIES");
    EXPECT_EQ(s.MemberTable[2].Angle, 12.5f);
    EXPECT_EQ(s.MemberTable[2].Area, 28.53f);
    EXPECT_EQ(s.MemberTable[2].Material, 1);
    EXPECT_EQ(s.MemberTable[2].Ib, 6.98f);  // untouched: not rounded
    EXPECT_FALSE(host.modeEnabled.at(2));
    // A new member 4 from joint 4 to a new joint 5, picked in the record list.
    input::click(page->RecordList(), {10, 5});
    ASSERT_TRUE(input::waitUntil([&] { return s.CurrentRecord == 1; }));
    input::pressKey(page->RecordList(), platform::KeyCode::End);
    ASSERT_TRUE(input::waitUntil([&] { return s.CurrentRecord == 4; }));
    typeInto(0, "B2");
    typeInto(1, "UPN100");
    typeInto(4, "4");
    typeInto(5, "5");
    clickCommandKey(2);  // back to member 3: member 4 is stored and counted
    ASSERT_TRUE(input::waitUntil([&] { return s.CurrentRecord == 3; }));
    EXPECT_EQ(s.MemberCount, 4);
    // Typing the first letters of a section selects it in the list; choosing it fills the row.
    typeInto(1, "HEA");
    ASSERT_TRUE(page->Choices().isShown());
    EXPECT_EQ(page->Choices().selectedRow(), 1);
    EXPECT_EQ(page->Row(1).text(), "HEA");
    typeInto(1, "UPN100");
    // Member 3 deleted: member 4 moves to 3 and keeps joint 4 in use.
    clickCommandKey(1);
    ASSERT_NE(page->DeletionDialog(), nullptr);
    RecordDeletionDialog& dialog = *page->DeletionDialog();
    ASSERT_TRUE(input::waitUntil([&] { return dialog.Form().isShown(); }));
    input::click(dialog.TitleBar().OkButton(), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Form().enabled(); }));
    EXPECT_EQ(s.MemberCount, 3);
    EXPECT_EQ(page->Row(0).text(), "B2          ");
    rightClickPage();

    // Joint page: the new joint 5, with a load in case 1 and another in case 2.
    s.CurrentRecord = 0;
    page->ShowSheetOfKind(kJointKind);
    EXPECT_EQ(s.CurrentRecord, 5);
    typeInto(0, "9.25");
    typeInto(2, "4");
    typeInto(6, "-1.5");
    ASSERT_TRUE(page->Choices().isShown());
    ASSERT_EQ(page->Choices().rowCount(), 2);
    page->Choices().setSelectedRow(1);  // case 2: case 1's loads are stored
    ASSERT_TRUE(input::waitUntil([&] { return page->EditedLoadCase() == 2; }));
    EXPECT_EQ(page->Row(6).text(), "0.");
    typeInto(4, "2.125");
    rightClickPage();
    EXPECT_EQ(s.JointCount, 5);

    // Profile page: a new pipe, stored when its row is left.
    s.CurrentRecord = 0;
    page->ShowSheetOfKind(kProfileKind);
    EXPECT_EQ(s.CurrentRecord, 4);
    typeInto(0, "PIPE60");
    typeInto(1, "4");
    typeInto(2, "60");
    typeInto(4, "3.2");
    EXPECT_EQ(s.ProfileCount, 4);  // counted as soon as H was left
    rightClickPage();
    EXPECT_EQ(s.ProfileTable[4].Tw, 3.2f);

    const auto folder = test_support::ScratchFolderOfThisTest("page_scratch");
    ASSERT_TRUE(SaveModelFile(s, folder / "PAGES.KV3"));
    ProgramState back;
    back.AttachHost(&host);
    for (int p = 1; p <= s.LibraryProfileCount; ++p) back.ProfileTable[p] = s.ProfileTable[p];
    back.ProfileCount = back.LibraryProfileCount = s.LibraryProfileCount;
    ASSERT_TRUE(ReadModelFile(back, folder / "PAGES.KV3"));
    ASSERT_EQ(back.MemberCount, 3);
    EXPECT_EQ(back.MemberTable[2].Angle, 12.5f);
    EXPECT_EQ(back.MemberTable[2].Area, 28.53f);
    EXPECT_EQ(back.MemberTable[2].Material, 1);
    EXPECT_EQ(back.MemberTable[2].Ib, 6.98f);
    EXPECT_EQ(back.MemberTable[3].Name.trimmed(), "B2");
    EXPECT_EQ(back.MemberTable[3].Section.trimmed(), "UPN100");
    EXPECT_EQ(back.MemberTable[3].JointJ, 5);
    ASSERT_EQ(back.JointCount, 5);
    EXPECT_EQ(back.JointTable[5].X, 9.25f);
    EXPECT_EQ(back.JointTable[5].Z, 4.f);
    const int case1 = FindJointLoadRow(back, 5, 1), case2 = FindJointLoadRow(back, 5, 2);
    ASSERT_GT(case1, 0);
    ASSERT_GT(case2, 0);
    EXPECT_EQ(back.JointLoadTable[case1].Pz, -1.5f);
    EXPECT_EQ(back.JointLoadTable[case2].Px, 2.125f);
    EXPECT_EQ(back.JointLoadTable[case2].Pz, 0.f);
}

// The picture of key k on the panel: its pixels where the picture is not the mask, at the place the key
// panel gives it (24 pixels left of the key's right edge for a support, 35 for a release, 4 below its top).
int PictureMismatches(const platform::Surface& panel, const platform::Rect& key, const std::string& icon)
{
    const platform::Surface picture = KeyPicture(icon);
    const int left = key.right - (IsSmallKeyPicture(icon) ? 24 : 35), top = key.top + 4;
    int mismatches = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != kKeyPictureMask && panel.pixel(left + x, top + y) != picture.pixel(x, y)) ++mismatches;
    return mismatches;
}

TEST_F(DataEntryPageTest, SupportKeysShowTheirPicturesAndCaptions)
{
    s.CurrentRecord = 1;
    page->ShowSheetOfKind(kJointKind);
    input::click(page->Row(3), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 4; }));
    // One column across the panel less 75 twips (5 pixels) each side, 390 twips (26 pixels) high.
    const platform::Rect first = page->KeyRect(0), last = page->KeyRect(3);
    EXPECT_EQ(first.left, 5);
    EXPECT_EQ(first.right, page->KeyPanel().width() - 5);
    EXPECT_EQ(first.height(), 26);
    EXPECT_EQ(last.top - first.top, 75);  // three steps of 375 twips
    const platform::Surface& panel = page->KeyPanel().surface();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(PictureMismatches(panel, page->KeyRect(k), "MES" + std::to_string(k)), 0) << k;
    // The face shades from white at the top; the caption is written in dark blue.
    EXPECT_EQ(panel.pixel(first.left + 3, first.top + 3), 0xFFFFFFu);
    int captionInk = 0;
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.left + 40; ++x) captionInk += panel.pixel(x, y) == 0x800000u ? 1 : 0;
    EXPECT_GT(captionInk, 5) << "0-NO SUPPORT";
    gallery::save(platform::windowPicture(page->KeyPanel()), "kiv3d_key_panel_supports");

    // The fixed support's key, clicked through its picture, types 1.
    const platform::Rect fixed = page->KeyRect(1);
    input::moveMouse(page->KeyPanel(), {fixed.right - 14, fixed.top + 12});
    input::click(page->KeyPanel(), {fixed.right - 14, fixed.top + 12});
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(3).text() == "1"; }));
    page->Close();
}

TEST_F(DataEntryPageTest, ReleaseKeysShowTheHingeCasePicturesOfTheirEnd)
{
    s.CurrentRecord = 2;
    page->ShowSheetOfKind(kMemberKind);
    for (const int row : {2, 3}) {
        SCOPED_TRACE(row);
        input::click(page->Row(row), {4, 4});
        ASSERT_TRUE(input::waitUntil([&] { return page->FocusRow() == row && page->Keys().size() == 4; }));
        // 600 × 525 twips (40 × 35 pixels), one below the other.
        for (int k = 0; k < 4; ++k) {
            const platform::Rect key = page->KeyRect(k);
            EXPECT_EQ(key.width(), 40);
            EXPECT_EQ(key.height(), 35);
            if (k > 0) {
                EXPECT_EQ(key.top, page->KeyRect(k - 1).bottom);
            }
            EXPECT_EQ(PictureMismatches(page->KeyPanel().surface(), key, (row == 2 ? "MESL" : "MESR") + std::to_string(k)), 0) << k;
        }
        if (row == 2) gallery::save(platform::windowPicture(page->KeyPanel()), "kiv3d_key_panel_releases");
    }
    // The third key of the second end types hinge case 2, and the store writes it.
    const platform::Rect key = page->KeyRect(2);
    input::moveMouse(page->KeyPanel(), {key.left + 20, key.top + 17});
    input::click(page->KeyPanel(), {key.left + 20, key.top + 17});
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(3).text() == "2"; }));
    EXPECT_EQ(page->FocusRow(), 4);
    rightClickPage();
    EXPECT_EQ(s.MemberTable[2].HingeJ, 2);
    EXPECT_EQ(s.MemberTable[2].HingeI, 0);
}

// While a page is active the views see it as the active window; closing clears that, hands the record to the
// views' pick state (the member page as the member under the pointer) and arms the select command again
// when the page came from a pick under it and its button is still pressed.
TEST_F(DataEntryPageTest, ClosingHandsTheRecordOnAndArmsTheSelectCommandAgain)
{
    std::vector<DataPageHandOver> handOvers;
    page->onHandOver = [&](const DataPageHandOver& h) { handOvers.push_back(h); };
    host.commandPressed[kSelectCommandButton] = true;
    s.PendingCommand = -1;  // the select command's pick opened the page
    s.DataPageKind = kMemberKind;
    s.CurrentRecord = 3;
    page->ShowMemberSheet();
    input::click(page->Row(0), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(0).hasFocus(); }));
    EXPECT_EQ(s.WindowLayout[2], 4);
    rightClickPage();
    EXPECT_EQ(s.WindowLayout[2], 0);
    EXPECT_EQ(s.PendingCommand, 1);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_TRUE(handOvers[0].MemberHovered);
    EXPECT_EQ(handOvers[0].ActiveJoint, 3);

    // Released select button: the pending pick stays as it was; a joint page hands on its joint.
    host.commandPressed[kSelectCommandButton] = false;
    s.PendingCommand = -1;
    s.DataPageKind = kJointKind;
    s.CurrentRecord = 2;
    page->ShowJointSheet();
    rightClickPage();
    EXPECT_EQ(s.PendingCommand, -1);
    ASSERT_EQ(handOvers.size(), 2u);
    EXPECT_FALSE(handOvers[1].MemberHovered);
    EXPECT_EQ(handOvers[1].ActiveJoint, 2);
}

// The material list opens on the member's own material, counted by material and not by list item.
TEST_F(DataEntryPageTest, MaterialListOpensOnTheMembersMaterial)
{
    s.MaterialTable[2].E = 0;  // not in use: not listed
    s.MaterialTable[3].Name = "C30";
    s.MaterialTable[3].E = 3.2e6f;
    s.MemberTable[2].Material = 2;  // material 3
    s.CurrentRecord = 2;
    page->ShowSheetOfKind(kMemberKind);
    EXPECT_EQ(page->Row(13).text(), "C30");
    input::click(page->Row(13), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Choices().visible() && page->Choices().rowCount() == 2; }));
    EXPECT_EQ(page->Choices().selectedRow(), 1);
    page->Close();
    EXPECT_EQ(s.MemberTable[2].Material, 2);
}

// Beside the rows: the member's hinge pictures and the joint's support picture, following the codes typed
// once their row is left; a code without a picture shows none.
TEST_F(DataEntryPageTest, RowsShowTheSupportAndHingePicturesOfTheirCodes)
{
    s.MemberTable[2].HingeI = 1;
    s.CurrentRecord = 2;
    page->ShowSheetOfKind(kMemberKind);
    EXPECT_EQ(page->SheetPictureIcon(0), "MESL1");
    EXPECT_EQ(page->SheetPictureIcon(1), "MESR0");
    EXPECT_TRUE(page->SheetPicture(0).isShown());
    EXPECT_LT(page->SheetPicture(0).left(), page->SheetPicture(1).left());
    typeInto(3, "3");
    typeInto(4, "2");  // leaving row 3
    EXPECT_EQ(page->SheetPictureIcon(1), "MESR3");
    typeInto(3, "9");
    typeInto(4, "2");
    EXPECT_EQ(page->SheetPictureIcon(1), "");
    EXPECT_FALSE(page->SheetPicture(1).isShown());
    page->Close();

    s.CurrentRecord = 1;  // fixed
    page->ShowSheetOfKind(kJointKind);
    EXPECT_EQ(page->SheetPictureIcon(0), "MES1");
    EXPECT_FALSE(page->SheetPicture(1).isShown());
    // The picture stands right of the support row's box.
    EXPECT_GT(page->SheetPicture(0).left(), page->Row(3).left() + page->Row(3).width());
    EXPECT_LE(page->SheetPicture(0).top(), page->Row(3).top() + page->Row(3).height());
    const platform::Surface drawn = page->SheetPicture(0).surface();
    const platform::Surface fixed = KeyPicture("MES1");
    int same = 0, inked = 0;
    for (int y = 0; y < fixed.height(); ++y)
        for (int x = 0; x < fixed.width(); ++x)
            if (fixed.pixel(x, y) != kKeyPictureMask) {
                ++inked;
                same += drawn.pixel(x, y) == fixed.pixel(x, y) ? 1 : 0;
            }
    EXPECT_EQ(same, inked);
    typeInto(3, "0");
    typeInto(4, "0");
    EXPECT_FALSE(page->SheetPicture(0).isShown());
    typeInto(3, "2");
    typeInto(4, "0");
    EXPECT_EQ(page->SheetPictureIcon(0), "MES2");
    page->Close();

    page->ShowSelectedMembersSheet();
    EXPECT_EQ(page->SheetPictureIcon(0), "MESL-");
    EXPECT_EQ(page->SheetPictureIcon(1), "MESR-");
    page->Close();
}

}  // namespace
}  // namespace kiv3d
