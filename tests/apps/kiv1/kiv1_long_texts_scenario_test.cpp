// Texts longer than a box of Kiv1 takes, pasted into every box of MAIN DATA, into the snap-spacing box and into
// the save-name box through the running windows: each is refused whole with a message naming the box, the box keeps its text,
// and OK keeps every value of the model (300 nines cut to 20 had been stored as 1E+20, and
// "0.000000000000000000015" as 0). Beside them, texts of up to 20 characters, pasted or typed as users do
// ("0.85", "1,5", "1E-3", 20 characters exactly), go in and are stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/ui/plane_main_data_form.h"
#include "platform/text/too_long_text.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/text/message_quote.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1LongTextsScenarioTest : public Kiv1ProgramTest {
protected:
    Kiv1LongTextsScenarioTest() : Kiv1ProgramTest("kiv1_long_texts_scenario", 1024, 768, 1) {}

    PlaneMainDataForm& openMainData()
    {
        clickButton(w().Command(12));
        PlaneMainDataForm& form = program->MainData();
        EXPECT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
        return form;
    }

    // `text` typed key by key after the text of `box`: refused with one message naming `where` and quoting the text
    // the first key too many would have made, and the box shows the text it was given again (the model's value),
    // not its first 20 characters.
    void typingRefused(platform::TextBox& box, const std::string& text, const std::string& where)
    {
        const std::string given = box.text();
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(test_support::TypeAtEnd(box, text));
        ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; })) << where;
        sim::flush();
        EXPECT_EQ(messages.size(), told + 1) << where << ": one message for one run of keys";
        const std::string quoted = given + text.substr(0, 21 - platform::text::CharacterCount(given));
        EXPECT_EQ(messages.back(), where + ": at most 20 characters can be typed; \"" + quoted + "\" was not taken. The old value is kept.");
        EXPECT_EQ(box.text(), given) << where;
    }

    // `text` pasted over the whole text of `box`: refused with one message naming `where`, the box's text kept.
    void pasteRefused(platform::TextBox& box, const std::string& text, const std::string& where)
    {
        const std::string before = box.text();
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(test_support::PasteOverText(box, text));
        ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; })) << where;
        EXPECT_EQ(messages.back().rfind(where + ": at most 20 characters can be typed; \"", 0), 0u) << messages.back();
        EXPECT_NE(messages.back().find("was not taken. The old value is kept."), std::string::npos) << messages.back();
        EXPECT_EQ(box.text(), before) << where;
    }
};

TEST_F(Kiv1LongTextsScenarioTest, EveryMainDataBoxRefusesALongerTextWhole)
{
    s().ProjectTitle = "WAREHOUSE";
    s().CombinationFactors[1][1] = 1.4;
    s().CombinationFactors[2][2] = -0.9;
    const auto before = std::make_unique<PlaneProgramState>(s());
    const std::string nines(300, '9');
    const std::string tiny = "0.000000000000000000015";  // 23 characters: cut to 20 it reads 0

    PlaneMainDataForm& form = openMainData();
    ASSERT_NO_FATAL_FAILURE(pasteRefused(form.MainField(0), "WAREHOUSE AT AXES 1 TO 9, ROOF", "PROJECT NAME"));
    ASSERT_NO_FATAL_FAILURE(pasteRefused(form.MainField(1), nines, "MODULUS OF ELASTICITY"));
    EXPECT_NE(messages.back().find("\"" + std::string(40, '9') + "\xE2\x80\xA6\" (300 characters)"), std::string::npos)
        << "a long text is quoted by its start and its length: " << messages.back();
    gallery::save(platform::windowPicture(form.Form()), "kiv1_main_data_long_text_refused");
    ASSERT_NO_FATAL_FAILURE(pasteRefused(form.MainField(2), tiny, "MODULUS OF SUBGRADE"));
    for (int c = 1; c <= LoadCases; ++c)
        ASSERT_NO_FATAL_FAILURE(pasteRefused(form.CaseNameField(c), "DEAD LOAD WITH FINISHES", "name of load case " + std::to_string(c)));
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            ASSERT_NO_FATAL_FAILURE(pasteRefused(form.FactorField(k, c), (k + c) % 2 ? nines : tiny,
                                                 "combination " + std::to_string(k) + ", load case " + std::to_string(c)));
    // A 21st character typed at the end of a full box is refused the same way: the box shows the model's value
    // again, not the 20 characters typed before it.
    const std::string shown = form.FactorField(3, 3).text();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(3, 3), "0.000000000000000015"));
    const std::size_t told = messages.size();
    sim::typeText(form.FactorField(3, 3), "9");
    ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; }));
    EXPECT_EQ(form.FactorField(3, 3).text(), shown);
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(3, 3), "0"));

    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(s().ProjectTitle, before->ProjectTitle);
    EXPECT_EQ(s().ElasticModulus, before->ElasticModulus);
    EXPECT_EQ(s().SubgradeModulus, before->SubgradeModulus);
    EXPECT_EQ(s().LoadCaseNames, before->LoadCaseNames);
    EXPECT_EQ(s().CombinationFactors, before->CombinationFactors);
    EXPECT_EQ(messages.size(), 3u + LoadCases + Combinations * LoadCases + 1);
}

TEST_F(Kiv1LongTextsScenarioTest, TextsOfUpToTwentyCharactersGoInAsTyped)
{
    PlaneMainDataForm& form = openMainData();
    const struct {
        int k, c;
        const char* text;
        bool pasted;
        double value;
    } factors[] = {
        {1, 1, "0.85", true, 0.85}, {1, 2, "1,5", false, 1.5}, {2, 1, "1E-3", false, 1e-3},
        {2, 2, "0.000000000000000015", true, 1.5e-17}, {3, 1, "-1.23456789012345678", false, -1.23456789012345678},
    };
    for (const auto& f : factors) {
        platform::TextBox& box = form.FactorField(f.k, f.c);
        if (f.pasted) {
            ASSERT_NO_FATAL_FAILURE(test_support::PasteOverText(box, f.text));
            EXPECT_EQ(box.text(), f.text);
        } else {
            ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box, f.text));
        }
    }
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(0), "WAREHOUSE, AXES 1-9"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(1), "2100000.123456789012"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.CaseNameField(2), "SNOW ON THE ROOF 2/3"));
    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (const auto& f : factors) EXPECT_EQ(s().CombinationFactors[f.k][f.c], f.value) << f.text;
    EXPECT_EQ(s().ProjectTitle, "WAREHOUSE, AXES 1-9");
    EXPECT_EQ(s().ElasticModulus, 2100000.123456789012);
    EXPECT_EQ(s().LoadCaseNames[2], "SNOW ON THE ROOF 2/3");
}

// The snap-spacing box takes 20 characters too: 300 nines pasted are refused, not taken as 1E+20 m, and the
// spacing stays; "0,5" goes in.
TEST_F(Kiv1LongTextsScenarioTest, TheSnapSpacingBoxRefusesALongerTextWhole)
{
    const float spacing = s().SnapStep;
    clickButton(w().Command(8));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(box.Loaded());
    ASSERT_NO_FATAL_FAILURE(pasteRefused(box.Text1(), std::string(300, '9'), "Snap spacing"));
    EXPECT_EQ(box.StatusBar1().caption(), platform::text::TooLongTextLine(true, "Snap spacing", 20));
    sim::click(box.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(s().SnapStep, spacing);
    clickButton(w().Command(8));
    ASSERT_TRUE(box.Loaded());
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box.Text1(), "0,5"));
    sim::click(box.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(s().SnapStep, 0.5f);
    EXPECT_EQ(messages.size(), 1u);
}

// A name longer than the save box takes, pasted, is refused whole with a message, not cut to a name that may be
// another model's; the box keeps the name offered. A name of 20 characters exactly goes in, and OK saves under it.
TEST_F(Kiv1LongTextsScenarioTest, ANamePastedLongerThanTheSaveBoxIsRefusedNotCut)
{
    ASSERT_NO_FATAL_FAILURE(typeSaveName("PORTAL.V2"));
    ASSERT_TRUE(sim::waitUntil([&] { return !program->InputBox().Loaded(); }));
    const fs::path folder = programFolder / "KIV1";
    ASSERT_TRUE(fs::is_regular_file(folder / "PORTAL.V2.KV1"));

    clickButton(w().Command(22));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(box.Loaded());
    EXPECT_EQ(box.Text1().text(), "PORTAL.V2");
    // 23 characters: cut, they would be "PORTAL.V2.REVISED.FI".
    ASSERT_NO_FATAL_FAILURE(pasteRefused(box.Text1(), "PORTAL.V2.REVISED.FINAL", "File name"));
    EXPECT_EQ(box.StatusBar1().caption(), platform::text::TooLongTextLine(true, "File name", 20));
    const std::string twenty = "PORTAL.V2.REVISED.KV";
    box.Text1().select(0, static_cast<int>(box.Text1().text().size()));
    sim::pasteText(box.Text1(), twenty);
    EXPECT_EQ(box.Text1().text(), twenty);
    sim::click(box.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(test_support::NamesIn(folder), (std::vector<std::string>{"PORTAL.V2.KV1", twenty + ".KV1"}));
    EXPECT_EQ(s().FileName, twenty);
    EXPECT_EQ(messages.size(), 1u);
}

// 300 characters typed key by key into every box of a largest length, MAIN DATA's 47, the save-name box, the
// snap-spacing box and the new-folder box, are refused whole: one message each, and the box shows the model's value
// again (the 21st key had been refused alone, the box kept the first 20 characters, and OK stored 300 nines as
// 1E+20 without a word). OK keeps every value of the model, the save under the name offered writes them, and
// no folder is made.
TEST_F(Kiv1LongTextsScenarioTest, ThreeHundredKeysTypedIntoEveryBoxAreRefusedWhole)
{
    ASSERT_NO_FATAL_FAILURE(typeSaveName("WAREHOUSE"));
    ASSERT_TRUE(sim::waitUntil([&] { return !program->InputBox().Loaded(); }));
    const fs::path folder = programFolder / "KIV1";
    s().ProjectTitle = "WAREHOUSE, AXES 1-9";
    s().ElasticModulus = 2850000;
    s().SubgradeModulus = 4200.5;
    s().LoadCaseNames[3] = "WIND LEFT";
    s().CombinationFactors[1][1] = 1.4;
    s().CombinationFactors[2][2] = -0.9;
    s().CombinationFactors[10][4] = 1.35;
    const auto before = std::make_unique<PlaneProgramState>(s());
    const std::string nines(300, '9'), letters(300, 'A');

    PlaneMainDataForm& form = openMainData();
    ASSERT_NO_FATAL_FAILURE(typingRefused(form.MainField(0), letters, "PROJECT NAME"));
    ASSERT_NO_FATAL_FAILURE(typingRefused(form.MainField(1), nines, "MODULUS OF ELASTICITY"));
    gallery::save(platform::windowPicture(form.Form()), "kiv1_main_data_typing_refused");
    ASSERT_NO_FATAL_FAILURE(typingRefused(form.MainField(2), nines, "MODULUS OF SUBGRADE"));
    for (int c = 1; c <= LoadCases; ++c)
        ASSERT_NO_FATAL_FAILURE(typingRefused(form.CaseNameField(c), letters, "name of load case " + std::to_string(c)));
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            ASSERT_NO_FATAL_FAILURE(typingRefused(form.FactorField(k, c), nines,
                                                  "combination " + std::to_string(k) + ", load case " + std::to_string(c)));
    const std::size_t told = messages.size();
    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(messages.size(), told) << messages.back();
    EXPECT_EQ(s().ProjectTitle, before->ProjectTitle);
    EXPECT_EQ(s().ElasticModulus, before->ElasticModulus);
    EXPECT_EQ(s().SubgradeModulus, before->SubgradeModulus);
    EXPECT_EQ(s().LoadCaseNames, before->LoadCaseNames);
    EXPECT_EQ(s().CombinationFactors, before->CombinationFactors);

    // The save-name box: the name offered stays, and OK saves the model under it.
    clickButton(w().Command(22));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(box.Loaded());
    ASSERT_EQ(box.Text1().text(), "WAREHOUSE");
    ASSERT_NO_FATAL_FAILURE(typingRefused(box.Text1(), letters, "File name"));
    EXPECT_EQ(box.StatusBar1().caption(), platform::text::TooLongTextLine(true, "File name", 20));
    sim::click(box.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{"WAREHOUSE.KV1"});
    auto saved = std::make_unique<PlaneProgramState>();
    ASSERT_TRUE(PlaneReadModelFile(*saved, folder / "WAREHOUSE.KV1").ok);
    EXPECT_EQ(saved->ProjectTitle, before->ProjectTitle);
    EXPECT_EQ(saved->ElasticModulus, before->ElasticModulus);
    EXPECT_EQ(saved->SubgradeModulus, before->SubgradeModulus);
    EXPECT_EQ(saved->LoadCaseNames, before->LoadCaseNames);
    EXPECT_EQ(saved->CombinationFactors, before->CombinationFactors);

    // The snap-spacing box: the spacing stays.
    clickButton(w().Command(8));
    ASSERT_TRUE(box.Loaded());
    ASSERT_NO_FATAL_FAILURE(typingRefused(box.Text1(), nines, "Snap spacing"));
    sim::click(box.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(s().SnapStep, before->SnapStep);

    // The new-folder box of the open dialog: its line stays empty, and no folder is made.
    clickButton(w().Command(21));
    PlaneOpenFileDialog& open = program->OpenFileDialog();
    ASSERT_TRUE(open.Loaded());
    clickButton(open.Button1());
    ASSERT_TRUE(sim::waitUntil([&] { return box.Loaded(); }));
    ASSERT_NO_FATAL_FAILURE(typingRefused(box.Text1(), letters, "Folder name"));
    box.Unload();
    open.Unload();
    ASSERT_TRUE(sim::waitUntil([&] { return !open.Loaded(); }));
    EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{"WAREHOUSE.KV1"});
    EXPECT_EQ(messages.size(), told + 3);
}

// Keys that come in one burst, as from a held key or a fast typist on a busy machine, past a box's limit and on to
// Return (OK) or Tab: the key of the refused run does nothing, so that OK stores nothing the user did not finish
// typing (300 nines after the modulus "2850000." had stored 2850000.999999999999, and 300 letters after the name
// offered had saved the model as a new file "WAREHOUSEAAAAAAAAAAA.KV1"; the name offered, saved over its own file,
// is not what the user typed either). The window stays open with the model's value, and a click on OK stores it.
// Beside it, 20 characters typed in a burst and Tab, or typed after Backspace once the box refused, are taken.
TEST_F(Kiv1LongTextsScenarioTest, KeysPastTheLimitInOneBurstWithReturnKeepTheModelsValue)
{
    ASSERT_NO_FATAL_FAILURE(typeSaveName("WAREHOUSE"));
    ASSERT_TRUE(sim::waitUntil([&] { return !program->InputBox().Loaded(); }));
    const fs::path folder = programFolder / "KIV1";
    const std::vector<std::string> saves = test_support::FilesWithTheirBytes(folder);
    s().ElasticModulus = 2850000;
    s().CombinationFactors[1][1] = 1.4;
    s().CombinationFactors[2][2] = -0.9;
    const auto before = std::make_unique<PlaneProgramState>(s());
    const auto clickToEnd = [](platform::TextBox& box) {
        sim::click(box, {4, 4});
        ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
        sim::pressKey(box, platform::KeyCode::End);
    };

    PlaneMainDataForm& form = openMainData();
    // 20 characters exactly, typed in a burst over the factor and Tab: taken.
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(2, 2), ""));
    sim::typeTextThenPressKey(form.FactorField(2, 2), "0.000000000000000015", platform::KeyCode::Tab);
    EXPECT_EQ(form.FactorField(2, 2).text(), "0.000000000000000015");
    // Refused, then Backspace and a value typed: taken.
    ASSERT_NO_FATAL_FAILURE(clickToEnd(form.FactorField(1, 1)));
    std::size_t told = messages.size();
    sim::typeText(form.FactorField(1, 1), std::string(300, '9'));
    ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; }));
    EXPECT_EQ(form.FactorField(1, 1).text(), "1.4");
    sim::pressKey(form.FactorField(1, 1), platform::KeyCode::Back);
    sim::typeText(form.FactorField(1, 1), "25");
    EXPECT_EQ(form.FactorField(1, 1).text(), "1.25");
    // 300 nines after the modulus and Return in one burst: Return does nothing, the box shows the modulus.
    ASSERT_NO_FATAL_FAILURE(clickToEnd(form.MainField(1)));
    told = messages.size();
    sim::typeTextThenPressKey(form.MainField(1), std::string(300, '9'), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; }));
    EXPECT_TRUE(form.Loaded()) << "Return of the refused run confirmed the form";
    EXPECT_EQ(s().ElasticModulus, before->ElasticModulus);
    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(s().ElasticModulus, before->ElasticModulus);
    EXPECT_EQ(s().CombinationFactors[1][1], 1.25);
    EXPECT_EQ(s().CombinationFactors[2][2], 1.5e-17);

    // 300 letters after the name offered and Return: nothing is saved, the box shows the name offered.
    clickButton(w().Command(22));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(box.Loaded());
    ASSERT_EQ(box.Text1().text(), "WAREHOUSE");
    ASSERT_NO_FATAL_FAILURE(clickToEnd(box.Text1()));
    told = messages.size();
    sim::typeTextThenPressKey(box.Text1(), std::string(300, 'A'), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == told + 1; }));
    EXPECT_TRUE(box.Loaded()) << "Return of the refused run saved";
    EXPECT_EQ(box.Text1().text(), "WAREHOUSE");
    EXPECT_EQ(test_support::FilesWithTheirBytes(folder), saves);
    box.Unload();
    EXPECT_EQ(test_support::FilesWithTheirBytes(folder), saves);
}

}  // namespace
}  // namespace kiv1
