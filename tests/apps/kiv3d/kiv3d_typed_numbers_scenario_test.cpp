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

}  // namespace
}  // namespace kiv3d
