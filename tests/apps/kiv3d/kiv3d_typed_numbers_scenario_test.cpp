// Kiv3D takes what is typed into its boxes whole or refuses it, through its real windows: a material chosen
// in MAIN DATA's list is shown, not written over the material shown, and survives a save and a reopen; a
// number typed with something after it ("2x", "5 m", "21 000 000") is refused in every kind of window,
// quoting the text, naming the field and keeping the model's value; the sound texts beside it are taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/print/print_files.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/print/print_dialog.h"
#include "spaceframe/ui/data_entry_page.h"
#include "spaceframe/ui/general_data_form.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "spaceframe/ui/structure_generator_dialog.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/apps/kiv3d/when_shown.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using platform::print::PrintFileName;

class Kiv3DTypedNumbersScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DTypedNumbersScenarioTest() : Kiv3DProgramTest("kiv3d_typed_numbers_scenario") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) g->Unload();
        if (PrintDialog* d = program->Print().Dialog(); d && d->IsOpen()) d->Close();
    }

    bool English() { return S().LanguageFlag == 1; }

    // A cantilever of 4 m along X fixed at joint 1, member "B1" (100 cm², I = 10000 cm⁴) of material 1.
    void ReadCantilever(const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(WriteModel(name, [](testing::ModelBuilder& b) {
            b.Joint(0, 0, 0, 1);
            b.Joint(4, 0, 0);
            b.Member(1, 2, {100, 10000, 10000, 10000}, 0, 0, 0, "B1");
        }));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, name + ".KV3"));
    }

    GeneralDataForm& OpenGeneralData()
    {
        ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
        GeneralDataForm* general = program->Dialogs().GeneralData();
        EXPECT_TRUE(general && general->Loaded());
        return *general;
    }
    void PressOk(GeneralDataForm& general)
    {
        ClickCentre(general.TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !general.Loaded(); }));
    }
    // The lines of MAIN DATA's material list.
    static std::vector<std::string> Lines(platform::ComboBox& list)
    {
        std::vector<std::string> lines;
        for (int k = 0; k < list.listCount(); ++k) lines.push_back(list.list(k));
        return lines;
    }

    // Saves under `name` through the browser's save button.
    void SaveThroughBrowser(const std::string& name)
    {
        FileBrowserDialog& b = OpenBrowser(2);
        ASSERT_TRUE(b.Loaded());
        b.Text1().setText(name);
        sim::click(b.TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
    }

    // The one message told since `before`, checked to quote `typed` and to name `field`.
    void ExpectRefusal(std::size_t before, const std::string& typed, const std::string& field)
    {
        ASSERT_EQ(messages.size(), before + 1) << "one refusal for \"" << typed << "\"";
        const std::string& message = messages.back();
        EXPECT_NE(message.find("\"" + typed + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(field), std::string::npos) << message;
    }

    // Types `typed` over row `row` of the page showing record `record` of the sheet `show` opens, and closes
    // the page, which stores it.
    void TypeOnPage(void (DataEntryPage::*show)(), int record, int row, const std::string& typed)
    {
        DataEntryPage& page = program->Dialogs().Page();
        S().CurrentRecord = record;
        (page.*show)();
        sim::flush();
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
        page.Form().activate();
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(page.Row(row), typed));
        page.Close();
        sim::flush();
    }
};

// ST37, C20, C25 and C30 in MAIN DATA's list: C25 chosen by a click in the list, then C20 and C25 by the Down
// key, each shows its own values and leaves every name as it was (choosing C25 used to rename ST37 to C25 and
// keep ST37's modulus); a modulus typed while C25 is shown is C25's. Saved and read again, the file holds ST37
// with its values and C25 with its own. A name typed into the box renames the material shown.
TEST_F(Kiv3DTypedNumbersScenarioTest, ChoosingAMaterialShowsItAndRenamesNone)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadCantilever("CHOSEN"));
    const std::vector<std::string> names = {"ST37", "C20", "C25", "C30"};
    const MaterialRecord st37 = S().MaterialTable[1], c20 = S().MaterialTable[2], c25 = S().MaterialTable[3];
    ASSERT_EQ(st37.Name.trimmed(), "ST37");
    ASSERT_EQ(c25.Name.trimmed(), "C25");

    GeneralDataForm& general = OpenGeneralData();
    platform::ComboBox& list = general.MaterialList();
    const auto listed = [&] {
        std::vector<std::string> lines = Lines(list);
        lines.resize(names.size());
        return lines;
    };
    ASSERT_EQ(listed(), names);

    ASSERT_TRUE(sim::chooseFromList(list, 2));
    EXPECT_EQ(list.text(), "C25");
    EXPECT_EQ(general.Logic().CurrentMaterial(), 3);
    EXPECT_EQ(general.Texa(1).text(), "3025000");
    EXPECT_EQ(listed(), names);
    EXPECT_EQ(general.Logic().WorkMaterial(1), st37);

    ASSERT_TRUE(sim::chooseFromList(list, 0));
    EXPECT_EQ(general.Texa(1).text(), "21000000");
    list.setFocus();
    ASSERT_TRUE(sim::waitUntil([&] { return list.hasFocus(); }));
    sim::pressKey(list, platform::KeyCode::Down);
    EXPECT_EQ(list.text(), "C20");
    EXPECT_EQ(general.Texa(1).text(), "2850000");
    sim::pressKey(list, platform::KeyCode::Down);
    EXPECT_EQ(list.text(), "C25");
    EXPECT_EQ(general.Logic().CurrentMaterial(), 3);
    EXPECT_EQ(general.Texa(1).text(), "3025000");
    EXPECT_EQ(listed(), names);
    EXPECT_EQ(general.Logic().WorkMaterial(1), st37);
    EXPECT_EQ(general.Logic().WorkMaterial(2), c20);

    ASSERT_NO_FATAL_FAILURE(test_support::EraseAndType(general.Texa(1), "3100000"));
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    for (const auto& m : messages) ADD_FAILURE() << m;
    ASSERT_NO_FATAL_FAILURE(SaveThroughBrowser("CHOSEN"));
    const std::string file = test_support::ReadBytes(modelFolder / "CHOSEN.KV3");
    EXPECT_NE(file.find("\"ST37"), std::string::npos) << file;
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "CHOSEN.KV3"));
    EXPECT_EQ(back.MaterialTable[1], st37);
    EXPECT_EQ(back.MaterialTable[2], c20);
    MaterialRecord typed = c25;
    typed.E = 3100000;
    EXPECT_EQ(back.MaterialTable[3], typed);

    // Typed into the box, a name renames the material shown (C25), and only that one.
    GeneralDataForm& again = OpenGeneralData();
    platform::ComboBox& box = again.MaterialList();
    ASSERT_TRUE(sim::chooseFromList(box, 2));
    box.setFocus();
    ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
    sim::pressKey(box, platform::KeyCode::End);
    sim::pressKey(box, platform::KeyCode::Back);
    sim::pressKey(box, platform::KeyCode::Back);
    sim::typeText(box, "35");
    EXPECT_EQ(box.text(), "C35");
    EXPECT_EQ(again.Texa(1).text(), "3100000");
    ASSERT_NO_FATAL_FAILURE(PressOk(again));
    for (const auto& m : messages) ADD_FAILURE() << m;
    ASSERT_NO_FATAL_FAILURE(SaveThroughBrowser("CHOSEN"));
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "CHOSEN.KV3"));
    EXPECT_EQ(back.MaterialTable[1], st37);
    EXPECT_EQ(back.MaterialTable[3].Name.trimmed(), "C35");
    EXPECT_EQ(back.MaterialTable[3].E, 3100000.0f);
    EXPECT_EQ(back.MaterialTable[4].Name.trimmed(), "C30");
}

// A name edited inside MAIN DATA's material box as in any text box: "X" and "Y" typed after the "ST" of ST37
// go where the caret stands ("STXY37"; the list line used to be rewritten at each key, which threw the caret
// to the end and gave "STX37Y"), Backspace takes the letters before the caret, and the list line and the
// material shown take each name as it stands. Saved, the file holds the name typed.
TEST_F(Kiv3DTypedNumbersScenarioTest, ANameTypedInsideTheMaterialBoxGoesWhereTheCaretStands)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadCantilever("CARET"));
    GeneralDataForm& general = OpenGeneralData();
    platform::ComboBox& box = general.MaterialList();
    box.setFocus();
    ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
    sim::pressKey(box, platform::KeyCode::Home);
    sim::pressKey(box, platform::KeyCode::Right);
    sim::pressKey(box, platform::KeyCode::Right);
    sim::typeText(box, "XY");
    EXPECT_EQ(box.text(), "STXY37");
    EXPECT_EQ(general.Logic().MaterialName(1), "STXY37");
    EXPECT_EQ(Lines(box).front(), "STXY37");
    sim::pressKey(box, platform::KeyCode::Back);
    EXPECT_EQ(box.text(), "STX37");
    sim::pressKey(box, platform::KeyCode::Delete);
    EXPECT_EQ(box.text(), "STX7");
    EXPECT_EQ(general.Logic().MaterialName(1), "STX7");
    EXPECT_EQ(Lines(box).front(), "STX7");
    EXPECT_EQ(box.listIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    for (const auto& m : messages) ADD_FAILURE() << m;
    EXPECT_EQ(S().MaterialTable[1].Name.trimmed(), "STX7");
    EXPECT_EQ(S().MaterialTable[1].E, 2.1e7f);
    ASSERT_NO_FATAL_FAILURE(SaveThroughBrowser("CARET"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "CARET.KV3"));
    EXPECT_EQ(back.MaterialTable[1].Name.trimmed(), "STX7");
    EXPECT_EQ(back.MaterialTable[2].Name.trimmed(), "C20");
}

// MAIN DATA: a modulus typed as "21 000 000" is refused at OK, quoting it and naming the field; the form stays
// open and the material keeps its modulus. Typed as "21000000" it is taken.
TEST_F(Kiv3DTypedNumbersScenarioTest, MainDataRefusesANumberWithBlanksInIt)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadCantilever("MAIN"));
    S().MaterialTable[1].E = 3e6f;
    GeneralDataForm& general = OpenGeneralData();
    ASSERT_NO_FATAL_FAILURE(test_support::EraseAndType(general.Texa(1), "21 000 000"));
    ClickCentre(general.TitleBar().OkButton());
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(0, "21 000 000", English() ? "modulus of elasticity" : "elastisite modulu"));
    EXPECT_TRUE(general.Loaded());
    EXPECT_EQ(S().MaterialTable[1].E, 3e6f);
    EXPECT_EQ(general.Texa(1).text(), "3000000") << "the box shows the value kept";
    ASSERT_NO_FATAL_FAILURE(test_support::EraseAndType(general.Texa(1), "21000000"));
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(S().MaterialTable[1].E, 2.1e7f);
}

// The data-entry pages: "2 000" as a joint's Z, "12x" as a member's area, "-3x" as a profile's web and "1x"
// as a group's part offset are refused, each quoting the text and naming its row, and the records keep their
// values; "2,5", "12.345" and "-3" are taken as typed.
TEST_F(Kiv3DTypedNumbersScenarioTest, TheDataEntryPagesRefuseALeadingNumber)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadCantilever("PAGES"));
    ASSERT_GE(S().ProfileCount, 1);
    ASSERT_GE(S().GroupProfileCount, 1);
    const JointRecord joint = S().JointTable[2];
    const MemberRecord member = S().MemberTable[1];
    const ProfileRecord profile = S().ProfileTable[1];
    const GroupProfileRecord group = S().GroupProfileTable[1];

    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowJointSheet, 2, 2, "2 000"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(0, "2 000", English() ? "Z coordinates" : "Z koordinati"));
    EXPECT_EQ(S().JointTable[2], joint);
    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowMemberSheet, 1, 9, "12x"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(1, "12x", English() ? "A area" : "A alan"));
    EXPECT_EQ(S().MemberTable[1], member);
    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowProfileSheet, 1, 4, "-3x"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(2, "-3x", "Tw"));
    EXPECT_EQ(S().ProfileTable[1], profile);
    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowGroupProfileSheet, 1, 3, "1x"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(3, "1x", English() ? "1. Profile X" : "1. Profil X"));
    EXPECT_EQ(S().GroupProfileTable[1], group);

    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowJointSheet, 2, 2, "12.345"));
    EXPECT_EQ(S().JointTable[2].Z, 12.345f);
    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowMemberSheet, 1, 9, "2,5"));
    EXPECT_EQ(S().MemberTable[1].Area, 2.5f);
    ASSERT_NO_FATAL_FAILURE(TypeOnPage(&DataEntryPage::ShowJointSheet, 2, 0, "-3"));
    EXPECT_EQ(S().JointTable[2].X, -3.0f);
    EXPECT_EQ(messages.size(), 4u);
}

// The member-load editor: "2x" as Q1 is refused at OK quoting it and naming the line and column; the editor
// stays open with the box showing the value kept, and the member has no load. "2,5" is then taken.
TEST_F(Kiv3DTypedNumbersScenarioTest, TheMemberLoadEditorRefusesALeadingNumber)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadCantilever("LOADS"));
    S().CurrentRecord = 1;
    DataEntryPage& page = program->Dialogs().Page();
    page.ShowMemberSheet();
    sim::flush();
    test_support::WhenShown editing([this]() -> platform::Form* {
        MemberLoadsEditor* e = program->Dialogs().MemberLoads();
        return e ? &e->Form() : nullptr;
    }, [&] {
        MemberLoadsEditor& e = *program->Dialogs().MemberLoads();
        platform::TextBox& q1 = e.Text1(MemberLoadsEditorLogic::Box(3, 1));
        test_support::EraseAndType(q1, "2x");
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(4, 1)), "2");
        ClickCentre(e.TitleBar().OkButton());
        ExpectRefusal(0, "2x", "Q1");
        EXPECT_TRUE(e.Loaded());
        EXPECT_EQ(q1.text(), " 0");
        test_support::EraseAndType(q1, "2,5");
        ClickCentre(e.TitleBar().OkButton());
        EXPECT_TRUE(sim::waitUntil([&] { return !e.Loaded(); }));
    });
    ClickCentre(page.CommandKey(5).window());
    ASSERT_TRUE(editing.Ran());
    page.Close();
    sim::flush();
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_EQ(S().MemberLoadCount, 1);
    EXPECT_EQ(S().MemberLoadTable[1].Q1, 2.5f);
    EXPECT_EQ(S().MemberLoadTable[1].Q2, 2.0f);
}

// The structure library: "5 m" as the X spacing and "1x" as the X span count are refused quoting them and
// naming the row; the dialog stays open and the model is the one read. "2,5" as the spacing is taken.
TEST_F(Kiv3DTypedNumbersScenarioTest, TheStructureLibraryRefusesALeadingNumber)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadCantilever("LIBRARY"));
    const auto typeRow = [&](StructureGeneratorDialog& d, int row, const std::string& text) {
        platform::TextBox& box = d.Text1(row);
        ClickCentre(box);
        sim::pressKey(box, platform::KeyCode::End);
        for (std::size_t k = box.text().size(); k > 0; --k) sim::pressKey(box, platform::KeyCode::Back);
        sim::typeText(box, text);
        EXPECT_EQ(box.text(), text);
    };
    test_support::WhenShown steps([this]() -> platform::Form* {
        auto* d = program->Dialogs().StructureGenerator();
        return d ? &d->Form() : nullptr;
    }, [&] {
        StructureGeneratorDialog& d = *program->Dialogs().StructureGenerator();
        typeRow(d, 0, "5 m");
        ClickCentre(d.TitleBar().OkButton());
        ExpectRefusal(0, "5 m", English() ? "X AXIS SPACE" : "X AKS ARALIGI");
        EXPECT_TRUE(d.Form().isShown());
        typeRow(d, 0, "2,5");
        typeRow(d, 3, "1x");
        ClickCentre(d.TitleBar().OkButton());
        ExpectRefusal(1, "1x", English() ? "X SPACE NUMBER" : "X ARALIK SAYISI");
        EXPECT_TRUE(d.Form().isShown());
        EXPECT_EQ(S().MemberCount, 1) << "the model read stays";
        typeRow(d, 3, "1");
        ClickCentre(d.TitleBar().OkButton());
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    });
    ClickCentre(W().Command(StructureGeneratorDialog::kCommandButton).window());
    ASSERT_TRUE(steps.Ran());
    sim::flush();
    EXPECT_EQ(messages.size(), 2u);
    // One span of 2.5 m along X, two along Y, two storeys: 2 × 3 × 3 joints.
    EXPECT_EQ(S().JointCount, 18);
    float largestX = 0;
    for (int j = 1; j <= S().JointCount; ++j) largestX = std::max(largestX, S().JointTable[j].X);
    EXPECT_EQ(largestX, 2.5f);
}

// The snap box, the scale box of the toolbar and the print dialog's bottom space: "1x", "2x" and "20x" are
// refused quoting them and naming the field, and the value in force stays; "0,5", "2,5" and "20" are taken.
TEST_F(Kiv3DTypedNumbersScenarioTest, TheSnapScaleAndBottomSpaceBoxesRefuseALeadingNumber)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("BOXES"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "BOXES.KV3"));
    const float snap = S().SnapStep;
    const auto snapTyped = [&](const std::string& typed) {
        ClickCentre(W().Command(8).window());
        InputBoxDialog* box = program->Dialogs().SnapSpacingBox();
        ASSERT_TRUE(box && sim::waitUntil([&] { return box->Loaded() && box->Form().isShown(); }));
        box->Text1().setText("");
        sim::typeText(box->Text1(), typed);
        ClickCentre(box->TitleBar().OkButton());
    };
    ASSERT_NO_FATAL_FAILURE(snapTyped("1x"));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(0, "1x", English() ? "snap spacing" : "snap araligi"));
    EXPECT_EQ(S().SnapStep, snap);
    InputBoxDialog& box = *program->Dialogs().SnapSpacingBox();
    box.Text1().setText("");
    sim::typeText(box.Text1(), "0,5");
    ClickCentre(box.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(S().SnapStep, 0.5f);

    platform::TextBox& scale = W().TxtScale();
    const float loadScale = S().LoadScale;
    for (const char* typed : {"2x", "2,5"}) {
        scale.setFocus();
        scale.setText("");
        sim::typeText(scale, typed);
        sim::pressKey(scale, platform::KeyCode::Return);
        sim::flush();
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("\"2x\""), std::string::npos) << messages[1];
    EXPECT_NE(messages[1].find(English() ? "Load scale" : "Yuk olcegi"), std::string::npos) << messages[1];
    EXPECT_NE(loadScale, 2.5f);
    EXPECT_EQ(S().LoadScale, 2.5f);

    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    ClickCentre(W().Command(26).window());
    PrintDialog* d = program->Print().Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return d->Form().isShown(); }));
    const float bottom = S().PageBottomSpace;
    ClickCentre(d->Target(1));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(d->BottomSpace(), "20x"));
    EXPECT_EQ(S().PageBottomSpace, bottom);
    ClickCentre(d->PrintButton().window());
    ASSERT_NO_FATAL_FAILURE(ExpectRefusal(2, "20x", English() ? "PAGE BOTTOM SPACE" : "SAYFA ALT"));
    EXPECT_TRUE(d->IsOpen()) << "nothing printed";
    EXPECT_FALSE(fs::exists(PrintFileName(S().ModelPath, ".PRN")));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(d->BottomSpace(), "20"));
    ClickCentre(d->PrintButton().window());
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
    EXPECT_TRUE(fs::exists(PrintFileName(S().ModelPath, ".PRN")));
    EXPECT_EQ(S().PageBottomSpace, 20.0f);
    EXPECT_EQ(messages.size(), 3u);
}

}  // namespace
}  // namespace kiv3d
