// Texts longer than a box of Kiv3D takes, pasted into MAIN DATA's title, load-case names and every factor box,
// and into the snap-spacing box, through the running windows: each is refused whole with a message naming the
// box (a factor by its combination and load case), the box keeps its text, and OK keeps every value of the
// model (300 nines cut to 20 had been stored as 1E+20, and "0.000000000000000000015" as 0). Beside them, texts
// of up to 20 characters, pasted or typed as users do ("0.85", "1,5", "1E-3", 20 characters exactly), go in.
// The load-scale box, which takes any length, names the limit a number passes and shortens a long quote.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/text/too_long_text.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/ui/file_browser_dialog.h"
#include "spaceframe/ui/general_data_form.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;

class Kiv3DLongTextsScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DLongTextsScenarioTest() : Kiv3DProgramTest("kiv3d_long_texts_scenario") {}
    void CloseOpenWindows() override
    {
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) g->Unload();
        if (InputBoxDialog* box = program->Dialogs().SnapSpacingBox(); box && box->Loaded()) box->Unload();
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Unload();
    }

    bool English() { return S().LanguageFlag != 0; }

    GeneralDataForm& OpenGeneralData()
    {
        ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
        GeneralDataForm* general = program->Dialogs().GeneralData();
        EXPECT_TRUE(general && general->Loaded());
        return *general;
    }

    // The model saved as WAREHOUSE through the save button's browser, and that file read into `saved`.
    void SaveAsWarehouseAndReadBack(ProgramState& saved)
    {
        FileBrowserDialog& save = OpenBrowser(2);
        ASSERT_TRUE(save.Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(save.Text1(), "WAREHOUSE"));
        ClickCentre(save.TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !save.Loaded(); })) << save.StatusBar1().caption();
        ASSERT_TRUE(ReadModelFile(saved, modelFolder / "WAREHOUSE.KV3"));
    }

    // `text` typed key by key after the text of `box` (clicked at its middle): refused with one message naming
    // `where` and quoting the text the first key too many would have made, and the box shows the text it was given
    // again (the model's value), not its first 20 characters.
    void TypingRefused(platform::TextBox& box, const std::string& text, const std::string& where)
    {
        const std::string given = box.text();
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(test_support::TypeAtEnd(box, text, {box.width() / 2, box.height() / 2}));
        ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; })) << where;
        sim::flush();
        EXPECT_EQ(messages.size(), told + 1) << where << ": one message for one run of keys";
        const std::string quoted = given + text.substr(0, 21 - given.size());
        EXPECT_EQ(messages.back(), platform::text::TooLongTextRefusal(English(), where, quoted, 20));
        EXPECT_EQ(box.text(), given) << where;
    }

    // `text` pasted over the whole text of `box`: refused with one message naming `where`, the box's text kept.
    void PasteRefused(platform::TextBox& box, const std::string& text, const std::string& where)
    {
        const std::string before = box.text();
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(test_support::PasteOverText(box, text, {box.width() / 2, box.height() / 2}));
        ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; })) << where;
        const std::string rule = English() ? ": at most 20 characters can be typed; \"" : ": en fazla 20 karakter yazilabilir; \"";
        EXPECT_EQ(messages.back().rfind(where + rule, 0), 0u) << messages.back();
        EXPECT_EQ(box.text(), before) << where;
    }
};

TEST_F(Kiv3DLongTextsScenarioTest, MainDataRefusesALongerTextWholeInEveryBox)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    S().ProjectTitle = "WAREHOUSE";
    S().CombinationFactors[1][1] = 1.4f;
    S().CombinationFactors[2][3] = -0.9f;
    const auto before = std::make_unique<ProgramState>(S());
    const std::string nines(300, '9');
    const std::string tiny = "0.000000000000000000015";  // 23 characters: cut to 20 it reads 0

    GeneralDataForm& general = OpenGeneralData();
    ASSERT_NO_FATAL_FAILURE(PasteRefused(general.Texa(0), "WAREHOUSE AT AXES 1 TO 9, ROOF", English() ? "PROJECT NAME" : "PROJE ADI"));
    for (int j = 1; j <= GeneralDataFormLogic::kColumns; ++j) {
        const std::string c = std::to_string(j);
        ASSERT_NO_FATAL_FAILURE(PasteRefused(general.Texn(j), "DEAD LOAD WITH FINISHES", English() ? "name of load case " + c : c + ". yukleme adi"));
    }
    for (int r = 0; r < GeneralDataFormLogic::kRows; ++r)
        for (int j = 1; j <= GeneralDataFormLogic::kColumns; ++j) {
            const std::string k = std::to_string(r + 1), c = std::to_string(j);
            ASSERT_NO_FATAL_FAILURE(PasteRefused(general.Factor(r, j), (r + j) % 2 ? nines : tiny,
                                                 English() ? "combination " + k + ", load case " + c : k + ". kombinasyon, " + c + ". yukleme"));
        }
    EXPECT_NE(messages.back().find(English() ? " (300 characters)" : " (300 karakter)"), std::string::npos) << messages.back();
    gallery::save(platform::windowPicture(general.Form()), "kiv3d_main_data_long_text_refused");
    // Scrolled down to combinations 21..30 with the Down key, the message names the combination the box shows.
    ClickCentre(general.Factor(9, 2));
    for (int k = 0; k < 20; ++k) sim::pressKey(general.Factor(9, 2), platform::KeyCode::Down);
    ASSERT_TRUE(sim::waitUntil([&] { return general.Logic().RowOffset() == 20; }));
    ASSERT_NO_FATAL_FAILURE(PasteRefused(general.Factor(9, 2), nines, English() ? "combination 30, load case 2" : "30. kombinasyon, 2. yukleme"));

    ClickCentre(general.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general.Loaded(); }));
    EXPECT_EQ(S().ProjectTitle, before->ProjectTitle);
    EXPECT_EQ(S().LoadCaseNames, before->LoadCaseNames);
    EXPECT_EQ(S().CombinationFactors, before->CombinationFactors);
}

TEST_F(Kiv3DLongTextsScenarioTest, TextsOfUpToTwentyCharactersGoInAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    GeneralDataForm& general = OpenGeneralData();
    const struct {
        int row, column;
        const char* text;
        bool pasted;
        double value;  // stored as a 32-bit float
    } factors[] = {
        {0, 1, "0.85", true, 0.85}, {0, 2, "1,5", false, 1.5}, {1, 1, "1E-3", false, 1e-3},
        {1, 2, "0.000000000000000015", true, 1.5e-17}, {2, 1, "-1.23456789012345678", false, -1.23456789012345678},
    };
    for (const auto& f : factors) {
        platform::TextBox& box = general.Factor(f.row, f.column);
        if (f.pasted) {
            ASSERT_NO_FATAL_FAILURE(test_support::PasteOverText(box, f.text, {box.width() / 2, box.height() / 2}));
            EXPECT_EQ(box.text(), f.text);
        } else {
            ASSERT_NO_FATAL_FAILURE(test_support::EraseAndType(box, f.text));
        }
    }
    ClickCentre(general.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general.Loaded(); }));
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (const auto& f : factors) EXPECT_EQ(S().CombinationFactors[f.row + 1][f.column], static_cast<float>(f.value)) << f.text;
}

// The snap-spacing box takes 20 characters: 300 nines pasted are refused, not taken as 1E+20 m. The load-scale
// box refuses numbers beyond a 32-bit float naming the limit, and quotes a 300-digit paste by its start and its
// length.
TEST_F(Kiv3DLongTextsScenarioTest, TheSnapAndScaleBoxesSayWhatTheyRefuse)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const float snap = S().SnapStep;
    ClickCentre(W().Command(8).window());
    InputBoxDialog* box = program->Dialogs().SnapSpacingBox();
    ASSERT_TRUE(box && sim::waitUntil([&] { return box->Loaded() && box->Form().isShown(); }));
    ASSERT_NO_FATAL_FAILURE(PasteRefused(box->Text1(), std::string(300, '9'), English() ? "Snap spacing" : "Snap araligi"));
    ClickCentre(box->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box->Loaded(); }));
    EXPECT_EQ(S().SnapStep, snap);

    platform::TextBox& scale = W().TxtScale();
    const float loadScale = S().LoadScale;
    const std::string digits(300, '7');
    const std::string tooLarge = English() ? "is too large for this field: its magnitude must be at most 3.4028235E+38"
                                           : "bu alan icin cok buyuk: buyuklugu en fazla 3.4028235E+38 olabilir";
    const std::string tooSmall = English() ? "is too small for this field: other than 0, its magnitude must be at least 1.1754944E-38"
                                           : "bu alan icin cok kucuk: 0 disinda buyuklugu en az 1.1754944E-38 olmali";
    const struct {
        std::string typed;
        std::string quoted, rule;
    } cases[] = {
        {"3.4e39", "\"3.4e39\"", tooLarge},
        {"1e309", "\"1e309\"", tooLarge},
        {digits, "\"" + digits.substr(0, 40) + "\xE2\x80\xA6\"" + (English() ? " (300 characters)" : " (300 karakter)"), tooLarge},
        {"1e-320", "\"1e-320\"", tooSmall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 10));
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(test_support::PasteOverText(scale, c.typed, {scale.width() / 2, scale.height() / 2}));
        sim::pressKey(scale, platform::KeyCode::Return);
        ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; }));
        EXPECT_EQ(messages.back(), (English() ? "Load scale: " : "Yuk olcegi: ") + c.quoted + " " + c.rule +
                                       (English() ? ". The old value is kept." : ". Eski deger korundu."));
        EXPECT_EQ(S().LoadScale, loadScale);
    }
    ClickCentre(scale);
    ASSERT_TRUE(sim::waitUntil([&] { return scale.hasFocus(); }));
    scale.select(0, static_cast<int>(scale.text().size()));
    sim::typeText(scale, "0,85");
    sim::pressKey(scale, platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return S().LoadScale == 0.85f; }));
}

// 300 characters typed key by key into every box of a largest length, MAIN DATA's title, load-case names and
// factors, the snap-spacing box and the new-folder box, are refused whole: one message each, and the box shows the
// model's value again (the 21st key had been refused alone, the box kept the first 20 characters, and OK stored
// 300 nines as 1E+20 without a word). OK keeps every value of the model, the save writes them, and no folder is
// made.
TEST_F(Kiv3DLongTextsScenarioTest, ThreeHundredKeysTypedIntoEveryBoxAreRefusedWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    S().ProjectTitle = "WAREHOUSE, AXES 1-9";
    S().LoadCaseCount = 2;
    S().LoadCaseNames[2] = "WIND LEFT";
    S().CombinationFactors[1][1] = 1.4f;
    S().CombinationFactors[2][2] = -0.9f;
    S().CombinationCount = 2;
    const auto before = std::make_unique<ProgramState>(S());
    const std::string nines(300, '9'), letters(300, 'A');

    GeneralDataForm& general = OpenGeneralData();
    ASSERT_NO_FATAL_FAILURE(TypingRefused(general.Texa(0), letters, English() ? "PROJECT NAME" : "PROJE ADI"));
    for (int j = 1; j <= GeneralDataFormLogic::kColumns; ++j) {
        const std::string c = std::to_string(j);
        ASSERT_NO_FATAL_FAILURE(TypingRefused(general.Texn(j), letters, English() ? "name of load case " + c : c + ". yukleme adi"));
    }
    for (int r = 0; r < GeneralDataFormLogic::kRows; ++r)
        for (int j = 1; j <= GeneralDataFormLogic::kColumns; ++j) {
            const std::string k = std::to_string(r + 1), c = std::to_string(j);
            ASSERT_NO_FATAL_FAILURE(TypingRefused(general.Factor(r, j), nines,
                                                  English() ? "combination " + k + ", load case " + c : k + ". kombinasyon, " + c + ". yukleme"));
        }
    gallery::save(platform::windowPicture(general.Form()), "kiv3d_main_data_typing_refused");
    const std::size_t told = messages.size();
    ClickCentre(general.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general.Loaded(); }));
    EXPECT_EQ(messages.size(), told) << messages.back();
    EXPECT_EQ(S().ProjectTitle, before->ProjectTitle);
    EXPECT_EQ(S().LoadCaseNames, before->LoadCaseNames);
    EXPECT_EQ(S().CombinationFactors, before->CombinationFactors);
    EXPECT_EQ(S().LoadCaseCount, 2);
    EXPECT_EQ(S().CombinationCount, 2);

    // Saved as WAREHOUSE: the file holds the model's values.
    auto saved = std::make_unique<ProgramState>();
    ASSERT_NO_FATAL_FAILURE(SaveAsWarehouseAndReadBack(*saved));
    EXPECT_EQ(saved->ProjectTitle, before->ProjectTitle);
    ASSERT_EQ(saved->LoadCaseCount, 2);
    ASSERT_EQ(saved->CombinationCount, 2);
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(saved->LoadCaseNames[c], before->LoadCaseNames[c]);
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(saved->CombinationFactors[k][c], before->CombinationFactors[k][c]) << k << ", " << c;
    }

    // The snap-spacing box: the spacing stays.
    ClickCentre(W().Command(8).window());
    InputBoxDialog* box = program->Dialogs().SnapSpacingBox();
    ASSERT_TRUE(box && sim::waitUntil([&] { return box->Loaded() && box->Form().isShown(); }));
    ASSERT_NO_FATAL_FAILURE(TypingRefused(box->Text1(), nines, English() ? "Snap spacing" : "Snap araligi"));
    ClickCentre(box->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box->Loaded(); }));
    EXPECT_EQ(S().SnapStep, before->SnapStep);

    // The new-folder box of the file browser: its line stays empty, and no folder is made.
    const std::vector<std::string> files = test_support::NamesIn(modelFolder);
    FileBrowserDialog& browser = OpenBrowser(1);
    ASSERT_TRUE(browser.Loaded());
    ClickCentre(browser.Button1().window());
    InputBoxDialog* folderBox = browser.FolderBox();
    ASSERT_TRUE(folderBox && sim::waitUntil([&] { return folderBox->Loaded() && folderBox->Form().isShown(); }));
    ASSERT_NO_FATAL_FAILURE(TypingRefused(folderBox->Text1(), letters, English() ? "Folder name" : "Klasor ismi"));
    folderBox->Unload();
    browser.Unload();
    ASSERT_TRUE(sim::waitUntil([&] { return !browser.Loaded(); }));
    EXPECT_EQ(test_support::NamesIn(modelFolder), files);
    EXPECT_EQ(messages.size(), told + 2);
}

// Keys that come in one burst, as from a held key or a fast typist on a busy machine, past a factor box's limit and
// on to Down at the last combination shown, which would scroll the grid: the Down of the refused run does nothing,
// and OK stores the model's factor, not the first 20 characters typed (300 nines after 1.35 for combination 10 had
// been stored as 1.36, the grid having shown combination 11 in that box before the box went back to its value),
// and the saved file holds it. Beside it, 20 characters typed in a burst and Down are taken, and Down scrolls.
TEST_F(Kiv3DLongTextsScenarioTest, KeysPastTheLimitInOneBurstThatScrollTheGridKeepTheModelsFactor)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    S().CombinationFactors[10][1] = 1.35f;
    S().CombinationFactors[11][2] = 0.5f;
    const auto before = std::make_unique<ProgramState>(S());

    GeneralDataForm& general = OpenGeneralData();
    // The last row of the grid, at combination 10.
    const struct {
        int column;
        bool erased;  // else typed after the factor
        std::string typed;
        int rowOffsetAfter;
    } cases[] = {
        {1, false, std::string(300, '9'), 0},
        {2, true, "0.000000000000000015", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        platform::TextBox& box = general.Factor(9, c.column);
        if (c.erased) {
            test_support::EraseAndType(box, "");
        } else {
            ClickCentre(box);
            ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
            sim::pressKey(box, platform::KeyCode::End);
        }
        sim::typeTextThenPressKey(box, c.typed, platform::KeyCode::Down);
        ASSERT_TRUE(sim::waitUntil([&] { return general.Logic().RowOffset() == c.rowOffsetAfter; }));
        sim::flush();
        EXPECT_EQ(general.Logic().RowOffset(), c.rowOffsetAfter);
    }
    ClickCentre(general.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general.Loaded(); }));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(S().CombinationFactors[10][1], 1.35f);
    EXPECT_EQ(S().CombinationFactors[10][2], 1.5e-17f);
    EXPECT_EQ(S().CombinationFactors[11], before->CombinationFactors[11]);

    auto saved = std::make_unique<ProgramState>();
    ASSERT_NO_FATAL_FAILURE(SaveAsWarehouseAndReadBack(*saved));
    EXPECT_EQ(saved->CombinationFactors[10][1], 1.35f);
    EXPECT_EQ(saved->CombinationFactors[10][2], 1.5e-17f);
}

}  // namespace
}  // namespace kiv3d
