// Kiv1's data-entry pages driven with synthesised keys and clicks: each page opened through its entry
// point, paged, stored, a record deleted, closed; a frame typed in only through the pages saves, reads
// back with exactly the values typed and analyses to the hand result. Pictures go to the gallery.
#include "planeframe/ui/plane_data_entry_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/ui/plane_main_data_form.h"
#include "planeframe/ui/plane_record_deletion_dialog.h"
#include "planeframe/ui/section_picker_panel.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/picture_checks.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace input = platform::testing;

// A click on the middle of the section picker's key `n`.
void ClickPickerKey(SectionPickerPanel& picker, int n)
{
    const PickerKeyTable& keys = picker.picker().keys();
    const auto i = static_cast<std::size_t>(n);
    const int x = platform::twipsToPixels((keys.PickerItemX[i] + keys.PickerItemRight[i]) / 2);
    const int y = platform::twipsToPixels((keys.PickerItemY[i] + keys.PickerItemBottom[i]) / 2);
    input::click(picker, {x, y});
}

class PlanePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        PlaneNewModel(s);
        s.LanguageFlag = 1;
        s.DataPagePlacement = {600, 600, 0, 0};
        s.ProgramFolder = test_support::ScratchFolderOfThisTest("planeframe_ui_scratch").string();
        s.LoadCaseNames = {"", "DEAD", "LIVE", "WIND", "QUAKE"};
        ProfileRecord& p = s.ProfileTable[++s.ProfileCount];
        p.Name = FitName("IPE200");
        p.Type = 1;
        p.H = 200;
        p.B = 100;
        p.Tw = 5.6f;
        p.Tf = 8.5f;
        p.R1 = 12;
        p.Weight = 22.4f;
        PlaneGroupProfileRecord& g = s.PlaneGroupProfileTable[++s.GroupProfileCount];
        g.Name = FitName("2IPE200");
        g.PartName[1] = FitName("IPE200");
        g.PartName[2] = FitName("IPE200");
        g.PartX[2] = 150;
        services.RedrawModel = [this] { ++redraws; };
        services.PageClosed = [this](int kind) { closedKinds.push_back(kind); };
        services.ShowMessage = [this](const std::string& m) { shownMessages.push_back(m); };
        page = std::make_unique<PlaneDataEntryPage>(s, services);
    }

    void TearDown() override { page.reset(); }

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

    void typeRows(const std::map<int, std::string>& rows)
    {
        for (const auto& [row, text] : rows) typeInto(row, text);
    }

    void clickPageKey(int k)
    {
        controls::Button& key = page->PageKey(k);
        ASSERT_TRUE(key.window().isShown()) << "key " << k;
        input::click(key.window(), {key.window().width() / 2, key.window().height() / 2});
    }

    void rightClickPage()
    {
        input::click(page->Caption(0), {4, 4}, platform::MouseButton::Right);
        ASSERT_TRUE(input::waitUntil([&] { return !page->Loaded(); }));
    }

    void clickKey(int k)
    {
        const platform::Rect r = page->KeyRect(k);
        input::moveMouse(page->KeyPanel(), {r.left + r.width() / 2, r.top + r.height() / 2});
        input::click(page->KeyPanel(), {r.left + r.width() / 2, r.top + r.height() / 2});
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

    PlaneProgramState s;
    PlanePageServices services;
    std::unique_ptr<PlaneDataEntryPage> page;
    int redraws = 0;
    std::vector<int> closedKinds;
    std::vector<std::string> shownMessages;
};

TEST_F(PlanePageTest, EachPageOpensThroughItsEntryOnTheNewRecord)
{
    const struct {
        void (PlaneDataEntryPage::*show)(int);
        int kind, rows, record;
        const char* caption;
        const char* gallery;
    } pages[] = {
        {&PlaneDataEntryPage::ShowMemberPage, MemberPageKind, 16, 1, " 1.  MEMBER PROPERTIES", nullptr},
        {&PlaneDataEntryPage::ShowLoadTypePage, LoadTypePageKind, 12, 1, " 1. TYPE MEMBER LOAD       ", nullptr},
        {&PlaneDataEntryPage::ShowProfilePage, ProfilePageKind, 12, 2, " 2.  PROFILE  PROPERTIES", nullptr},
        {&PlaneDataEntryPage::ShowGroupProfilePage, GroupProfilePageKind, 20, 2, " 2.  GROUP PROFILE PROPERTIES", nullptr},
        {&PlaneDataEntryPage::ShowJointPage, JointPageKind, 15, 1, " 1. JOINT COORDINATES AND LOAD DATA", nullptr},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.caption);
        (page.get()->*p.show)(0);
        ASSERT_TRUE(page->Loaded());
        EXPECT_EQ(page->Kind(), p.kind);
        EXPECT_EQ(page->Record(), p.record);
        EXPECT_EQ(page->Form().caption(), p.caption);
        EXPECT_TRUE(page->Row(p.rows - 1).isShown());
        EXPECT_FALSE(page->Row(p.rows).isShown());
        EXPECT_EQ(page->RecordList().listCount(), p.record);
        EXPECT_EQ(page->RecordList().listIndex(), p.record - 1);
        // Delete is offered where a record can be deleted: not on the joint page.
        EXPECT_EQ(page->PageKey(1).window().isShown(), p.kind != JointPageKind);
        EXPECT_EQ(page->PageKey(0).window().isShown(), p.kind == MemberPageKind);
        EXPECT_EQ(page->PageKey(4).window().isShown(), p.kind == ProfilePageKind || p.kind == GroupProfilePageKind);
        rightClickPage();
        EXPECT_EQ(closedKinds.back(), p.kind);
    }
}

TEST_F(PlanePageTest, EveryPageKindWithARecordInTheGallery)
{
    s.JointCount = 2;
    s.PlaneJointTable[1].Support = 1;
    s.PlaneJointTable[2].X = 5;
    s.PlaneJointTable[2].Support = 3;
    s.PlaneJointLoadTable[2].Py[1] = 4;
    s.MemberCount = 1;
    PlaneMemberRecord& m = s.PlaneMemberTable[1];
    m.Name = FitName("B1");
    m.Section = FitName("IPE200");
    m.JointI = 1;
    m.JointJ = 2;
    m.HingeJ = 1;
    m.Area = 28.5f;
    m.Ix = 1943;
    m.LoadType[1] = 1;
    s.PlaneLoadTypeCount = 1;
    s.PlaneLoadTypeTable[1].Q = 2;
    s.PlaneLoadTypeTable[1].P[1] = 5;
    s.PlaneLoadTypeTable[1].A[1] = 2.5f;
    const std::pair<int, const char*> kinds[] = {{MemberPageKind, "kiv1_page_member"},
                                                 {LoadTypePageKind, "kiv1_page_load_type"},
                                                 {ProfilePageKind, "kiv1_page_profile"},
                                                 {GroupProfilePageKind, "kiv1_page_group_profile"},
                                                 {JointPageKind, "kiv1_page_joint"}};
    for (const auto& [kind, name] : kinds) {
        page->ShowPage(kind, 1);
        ASSERT_TRUE(page->Loaded());
        picture(name);
        page->Close();
    }
    // The key panel of the member name row.
    page->ShowMemberPage(1);
    input::click(page->Row(0), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 6u; }));
    EXPECT_EQ(page->Keys()[0].Caption, "B2   ^BEAM ");
    gallery::save(platform::windowPicture(page->KeyPanel()), "kiv1_key_panel");
    page->Close();
}

TEST_F(PlanePageTest, KeysFillTheFocusedRowAndAdvance)
{
    page->ShowJointPage();
    input::click(page->Row(2), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 4u; }));
    clickKey(3);
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(2).text() == "2"; }));
    EXPECT_EQ(page->ActiveField(), 3);
    page->Close();
    EXPECT_EQ(s.PlaneJointTable[1].Support, 2);
    EXPECT_EQ(s.PlaneJointTable[1].SupportChanged, 1);

    // The member page: an end-condition key, then the orientation keys.
    page->ShowMemberPage();
    input::click(page->Row(3), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 4u && page->Keys()[0].Icon == "MESR0"; }));
    clickKey(2);
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(3).text() == "1"; }));
    input::click(page->Row(7), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 4u && page->Keys()[0].Icon == "PROSAG"; }));
    clickKey(3);
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(7).text() == "180"; }));
    // Enter in the last row wraps to row 0; Up in row 0 stays there.
    input::click(page->Row(15), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(15).hasFocus(); }));
    input::pressKey(page->Row(15), platform::KeyCode::Return);
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(0).hasFocus(); }));
    input::pressKey(page->Row(0), platform::KeyCode::Up);
    EXPECT_TRUE(page->Row(0).hasFocus());
    page->Close();
    EXPECT_EQ(s.PlaneMemberTable[1].HingeJ, 1);
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].Angle, 180);
}

TEST_F(PlanePageTest, TheWeightKeyEntersThePreviewedWeight)
{
    page->ShowProfilePage(1);
    input::click(page->Row(11), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Keys().size() == 1u; }));
    // The key shows the weight of the previewed IPE200 and enters what it shows (not an empty text).
    const std::string shown = page->Keys()[0].Caption;
    ASSERT_EQ(shown.rfind("G=", 0), 0u);
    const double weight = std::stod(shown.substr(2));
    EXPECT_GT(weight, 0);
    page->Row(11).setText("");
    clickKey(1);
    ASSERT_TRUE(input::waitUntil([&] { return !page->Row(11).text().empty(); }));
    EXPECT_NEAR(std::stod(page->Row(11).text()), weight, 0.01);
    page->Close();
}

TEST_F(PlanePageTest, TheSectionPickerWritesTheSectionAndItsValues)
{
    page->ShowMemberPage();
    input::click(page->Row(1), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->SectionPicker().isShown(); }));
    SectionPickerPanel& picker = page->SectionPicker();
    // The rectangles family, then its first size.
    ClickPickerKey(picker, PickerFamilyRectangles);
    ASSERT_GT(picker.picker().keys().PickerItemCount, 0);
    const std::string first = picker.picker().keys().PickerItemText[1];
    ClickPickerKey(picker, 1);
    ASSERT_TRUE(input::waitUntil([&] { return page->Row(1).text() == first; }));
    // The values of that rectangle, b x h in cm: A = b·h, I = b·h³/12, G = A / 4.
    const std::size_t x = first.find('x');
    const double b = std::stod(first.substr(0, x)), h = std::stod(first.substr(x + 1));
    EXPECT_DOUBLE_EQ(std::stod(page->Row(9).text()), b * h);
    EXPECT_NEAR(std::stod(page->Row(10).text()), b * h * h * h / 12, 0.01);
    EXPECT_DOUBLE_EQ(std::stod(page->Row(8).text()), b * h / 4);
    EXPECT_EQ(page->ActiveField(), 2);
    page->Close();
}

// A library profile whose values no member can hold (flanges of 3.4e38 mm from an older library) is told
// when picked, and the member page's rows keep what they showed.
TEST_F(PlanePageTest, APickedSectionWhoseValuesCannotBeUsedIsToldAndFillsNoRow)
{
    // Flanges of 3.4e38 mm give no number; a web of -1 mm still gives a finite area, which is no section's.
    const ProfileRecord sound = s.ProfileTable[1];
    const struct {
        const char* name;
        void (*spoil)(ProfileRecord&);
        const char* words;
    } cases[] = {
        {"HugeFlange", [](ProfileRecord& p) { p.Tf = 3.4e38f; }, "its values cannot be used"},
        {"NegativeWeb", [](ProfileRecord& p) { p.Tw = -1; }, "Plate thickness -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.ProfileTable[1] = sound;
        c.spoil(s.ProfileTable[1]);
        shownMessages.clear();
        page->ShowMemberPage();
        const std::vector<std::string> before = {page->Row(1).text(), page->Row(8).text(), page->Row(9).text(), page->Row(10).text()};
        input::click(page->Row(1), {4, 4});
        ASSERT_TRUE(input::waitUntil([&] { return page->SectionPicker().isShown(); }));
        SectionPickerPanel& picker = page->SectionPicker();
        ClickPickerKey(picker, 1);  // the I sections: IPE200 alone
        ASSERT_EQ(picker.picker().keys().PickerItemCount, 1);
        ASSERT_EQ(TrimRight(picker.picker().keys().PickerItemText[1]), "IPE200");
        ClickPickerKey(picker, 1);
        ASSERT_TRUE(input::waitUntil([&] { return !shownMessages.empty(); }));
        EXPECT_NE(shownMessages.back().find("Section \"IPE200"), std::string::npos) << shownMessages.back();
        EXPECT_NE(shownMessages.back().find(c.words), std::string::npos) << shownMessages.back();
        EXPECT_EQ((std::vector<std::string>{page->Row(1).text(), page->Row(8).text(), page->Row(9).text(), page->Row(10).text()}), before);
        page->Close();
        EXPECT_EQ(s.MemberCount, 0);
    }
}

TEST_F(PlanePageTest, NextStopsAtTheNewRecordAndTheTableEnd)
{
    s.PlaneLoadTypeCount = MaxLoadTypes;
    for (int t = 1; t <= MaxLoadTypes; ++t) s.PlaneLoadTypeTable[t].Q = 1;
    page->ShowLoadTypePage(MaxLoadTypes - 1);
    clickPageKey(3);
    ASSERT_TRUE(input::waitUntil([&] { return page->Record() == MaxLoadTypes; }));
    clickPageKey(3);
    EXPECT_EQ(page->Record(), MaxLoadTypes);
    EXPECT_EQ(page->RecordList().listCount(), MaxLoadTypes);
    clickPageKey(2);
    ASSERT_TRUE(input::waitUntil([&] { return page->Record() == MaxLoadTypes - 1; }));
    page->Close();
    EXPECT_TRUE(shownMessages.empty());
    // A record beyond the table asked for by the main window opens the last one, with a message.
    page->ShowJointPage(MaxJoints + 1);
    EXPECT_EQ(page->Record(), MaxJoints);
    EXPECT_EQ(shownMessages.size(), 1u);
    page->Close();
}

TEST_F(PlanePageTest, AValueOutOfRangeIsRefusedWithAMessageAndShownAsStored)
{
    page->ShowMemberPage();
    typeRows({{1, "30x50"}, {4, "1"}, {5, "70000"}});
    clickPageKey(3);
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_NE(shownMessages[0].find("2. joint no"), std::string::npos);
    EXPECT_EQ(s.PlaneMemberTable[1].JointJ, 0);
    EXPECT_EQ(s.MemberCount, 1);
    // Next stays on a member without both end joints; the row shows what is stored.
    EXPECT_EQ(page->Record(), 1);
    EXPECT_EQ(page->Row(5).text(), "0");
    page->Close();
}

TEST_F(PlanePageTest, DeletionDialogDeletesOrNot)
{
    for (const char* name : {"B1", "B2", "B3"}) {
        PlaneMemberRecord& m = s.PlaneMemberTable[++s.MemberCount];
        m.Name = FitName(name);
        m.Section = FitName("IPE200");
        m.JointI = 1;
        m.JointJ = 2;
    }
    page->ShowMemberPage(2);
    clickPageKey(1);
    ASSERT_NE(page->DeletionDialog(), nullptr);
    PlaneRecordDeletionDialog& dialog = *page->DeletionDialog();
    ASSERT_TRUE(input::waitUntil([&] { return dialog.Form().isShown(); }));
    EXPECT_FALSE(page->Form().enabled());
    EXPECT_EQ(dialog.Question().caption(), "Delete data ?");
    const platform::Surface shown = platform::windowPicture(dialog.Form());
    gallery::save(shown, "kiv1_record_deletion");
    picture_checks::expectNotBlank(shown, "kiv1_record_deletion");
    picture_checks::expectTitleBar(shown, dialog.TitleBar(), dialog.Form(), "kiv1_record_deletion");
    // Closing deletes nothing.
    input::click(dialog.TitleBar().CloseButton(), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return page->Form().enabled(); }));
    EXPECT_EQ(s.MemberCount, 3);
    // OK deletes member 2 and shows the former member 3 as record 2.
    const int before = redraws;
    clickPageKey(1);
    PlaneRecordDeletionDialog& again = *page->DeletionDialog();
    input::pressMouse(again.TitleBar().OkButton(), platform::MouseButton::Left, {10, 10});
    input::releaseMouse(again.TitleBar().OkButton(), platform::MouseButton::Left, {10, 10});
    ASSERT_TRUE(input::waitUntil([&] { return s.MemberCount == 2; }));
    EXPECT_TRUE(page->Form().enabled());
    EXPECT_EQ(page->Record(), 2);
    EXPECT_EQ(page->Row(0).text(), "B3          ");
    EXPECT_EQ(page->RecordList().listCount(), 3);
    EXPECT_GT(redraws, before);
    // A renamed member shows its new name in the list once stored.
    typeInto(0, "B9");
    clickPageKey(3);
    ASSERT_TRUE(input::waitUntil([&] { return page->Record() == 3; }));
    EXPECT_EQ(page->RecordList().list(1), "2-B9");
    page->Close();
    EXPECT_EQ(TrimRight(s.PlaneMemberTable[2].Name), "B9");

    // On the new record nothing is deleted.
    page->ShowMemberPage();
    EXPECT_EQ(page->Record(), 3);
    clickPageKey(1);
    page->DeletionDialog()->Confirm();
    EXPECT_EQ(s.MemberCount, 2);
    page->Close();
}

TEST_F(PlanePageTest, MainDataFormStoresOnOkOnly)
{
    PlaneMainDataForm form(s, nullptr);
    form.Show();
    ASSERT_TRUE(form.Loaded());
    EXPECT_EQ(form.MainField(1).text(), "2100000.");
    EXPECT_EQ(form.CaseNameField(1).text(), "DEAD");
    const platform::Surface shown = platform::windowPicture(form.Form());
    gallery::save(shown, "kiv1_main_data");
    picture_checks::expectNotBlank(shown, "kiv1_main_data");
    picture_checks::expectTitleBar(shown, form.TitleBar(), form.Form(), "kiv1_main_data");
    form.CaseNameField(2).setText("SNOW");
    form.FactorField(3, 3).setText("-1");
    input::click(form.TitleBar().CloseButton(), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(s.LoadCaseNames[2], "LIVE");
    EXPECT_EQ(s.LoadCaseCount, LoadCases);

    form.Show();
    input::click(form.CaseNameField(2), {4, 4});
    ASSERT_TRUE(input::waitUntil([&] { return form.CaseNameField(2).hasFocus(); }));
    form.CaseNameField(2).select(0, 10);
    input::typeText(form.CaseNameField(2), "SNOW");
    form.FactorField(1, 1).setText("1,35");
    form.FactorField(3, 3).setText("-1");
    input::pressMouse(form.TitleBar().OkButton(), platform::MouseButton::Left, {10, 10});
    input::releaseMouse(form.TitleBar().OkButton(), platform::MouseButton::Left, {10, 10});
    ASSERT_TRUE(input::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(s.LoadCaseNames[2], "SNOW");
    EXPECT_DOUBLE_EQ(s.CombinationFactors[1][1], 1.35);
    EXPECT_EQ(s.LoadCaseCount, 3);
    EXPECT_EQ(s.CaseListItems[2], "2-SNOW");
}

// A propped cantilever typed in only through the pages: joint 1 fixed at (0, 0), joint 2 on a roller at
// (5, 0), a 30x50 member between them under load type 1, q = 3 t/m in load case 1.
TEST_F(PlanePageTest, AFrameTypedThroughThePagesSavesReadsBackAndAnalyses)
{
    PlaneMainDataForm form(s, nullptr);
    form.Show();
    form.FactorField(1, 1).setText("1");
    form.Ok();
    ASSERT_EQ(s.LoadCaseCount, 1);

    page->ShowLoadTypePage();
    typeRows({{0, "0"}, {1, "3"}});
    page->Close();
    ASSERT_EQ(s.PlaneLoadTypeCount, 1);

    page->ShowMemberPage();
    typeRows({{0, "B1"}, {1, "30x50"}, {4, "1"}, {5, "2"}, {9, "1500"}, {10, "312500"}, {11, "0,5"}, {12, "1"}});
    clickPageKey(3);  // stores member 1 and moves to the new member 2
    ASSERT_TRUE(input::waitUntil([&] { return page->Record() == 2; }));
    page->Close();
    ASSERT_EQ(s.MemberCount, 1);
    // The Winkler width read with its decimal comma; back to an ordinary beam for the hand result.
    EXPECT_FLOAT_EQ(s.PlaneMemberTable[1].WinklerWidth, 0.5f);
    page->ShowMemberPage(1);
    typeInto(11, "0");
    page->Close();

    page->ShowJointPage();
    typeRows({{0, "0"}, {1, "0"}, {2, "1"}});
    clickPageKey(3);
    ASSERT_TRUE(input::waitUntil([&] { return page->Record() == 2; }));
    typeRows({{0, "5"}, {1, "0"}, {2, "3"}});
    rightClickPage();
    ASSERT_EQ(s.JointCount, 2);

    // Saved and read back: exactly the values typed.
    const auto path = std::filesystem::path(s.ProgramFolder) / "TYPED.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(s, path).ok);
    PlaneProgramState read;
    read.ProgramFolder = s.ProgramFolder;
    ASSERT_TRUE(PlaneReadModelFile(read, path).ok);
    ASSERT_EQ(read.MemberCount, 1);
    ASSERT_EQ(read.JointCount, 2);
    ASSERT_EQ(read.PlaneLoadTypeCount, 1);
    EXPECT_EQ(read.PlaneMemberTable[1], s.PlaneMemberTable[1]);
    EXPECT_EQ(TrimRight(read.PlaneMemberTable[1].Section), "30x50");
    EXPECT_FLOAT_EQ(read.PlaneMemberTable[1].Area, 1500);
    EXPECT_FLOAT_EQ(read.PlaneMemberTable[1].Ix, 312500);
    EXPECT_EQ(read.PlaneMemberTable[1].LoadType[1], 1);
    EXPECT_EQ(read.PlaneJointTable[1].Support, 1);
    EXPECT_EQ(read.PlaneJointTable[2].Support, 3);
    EXPECT_FLOAT_EQ(read.PlaneJointTable[2].X, 5);
    EXPECT_FLOAT_EQ(read.PlaneLoadTypeTable[1].Q, 3);
    EXPECT_EQ(read.LoadCaseCount, 1);

    // Fixed at I, roller at J, q = 3, L = 5: M_I = qL²/8 = 9.375, V_I = 5qL/8 = 9.375, V_J = −3qL/8 = −5.625,
    // largest span moment 9qL²/128 = 5.2734375 at 5L/8 = 3.125.
    for (PlaneProgramState* model : {&s, &read}) {
        ASSERT_TRUE(PlaneRunAnalysis(*model).ok);
        const PlaneAnalysisElementRecord& e = model->PlaneAnalysisElementTable[1];
        EXPECT_NEAR(e.MomentI[1], 9.375, 1e-4);
        EXPECT_NEAR(e.ShearI[1], 9.375, 1e-4);
        EXPECT_NEAR(e.ShearJ[1], -5.625, 1e-4);
        EXPECT_NEAR(e.MomentJ[1], 0, 1e-4);
        EXPECT_NEAR(e.SpanMoment[1], 5.2734375, 1e-4);
        EXPECT_NEAR(e.SpanMomentAt[1], 3.125, 1e-4);
    }
}

}  // namespace
}  // namespace kiv1
