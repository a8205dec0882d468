// Kiv1's names in any case of their ASCII letters, through its real windows, the same under the C locale and
// under the users' Turkish one (ctest runs these tests under both; under tr_TR.UTF-8 the C library gives "I" no
// small letter and "i" no capital): a save as "KIRIS" beside "kiris.kv1" replaces that file with its notice,
// the open dialog lists "hat" before "Iskele", a new folder "kiris" beside "KIRIS" is that folder, and the
// sample project's document is found in the folder "KIV1" that the program looks up as "kiv1".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "platform/qt/testing/documents_opened.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/textfile/folder_browsing.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/list_lines.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1LetterCaseScenarioTest : public Kiv1ProgramTest {
protected:
    Kiv1LetterCaseScenarioTest() : Kiv1ProgramTest("kiv1_letter_case_scenario") {}

    fs::path modelFolder() { return programFolder / "KIV1"; }

    // A new model titled `title`, written into the model folder as `file`.
    void writeModel(const std::string& file, const std::string& title)
    {
        auto model = std::make_unique<PlaneProgramState>();
        PlaneNewModel(*model);
        model->ProjectTitle = title;
        fs::create_directories(modelFolder());
        ASSERT_TRUE(PlaneSaveModelFile(*model, modelFolder() / file).ok);
    }

    std::string titleIn(const std::string& file)
    {
        auto back = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*back, modelFolder() / file);
        EXPECT_TRUE(read.ok) << read.message;
        return back->ProjectTitle;
    }
};

// The program's model saved under a name typed in other letters than those of "kiris.kv1": the status line
// names "kiris.kv1" as the file replaced, the save writes it, and no second file is made.
TEST_F(Kiv1LetterCaseScenarioTest, ASaveUnderANameInAnotherCaseReplacesTheFileOfThatName)
{
    ASSERT_NO_FATAL_FAILURE(writeModel("OTHER.KV1", "OTHER"));
    for (const char* typed : {"KIRIS", "Kiris", "kIrIs.KV1"}) {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(writeModel("kiris.kv1", "KIRIS"));
        const std::string other = test_support::ReadBytes(modelFolder() / "OTHER.KV1");
        clickButton(w().Command(22));
        PlaneInputBox& box = program->InputBox();
        ASSERT_TRUE(box.Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box.Text1(), typed));
        EXPECT_EQ(box.StatusBar1().caption(), "kiris.kv1 uzerine kaydedilecektir.");
        sim::click(box.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
        EXPECT_EQ(s().ModelPath, (modelFolder() / "kiris.kv1").string());
        EXPECT_EQ(titleIn("kiris.kv1"), s().ProjectTitle);
        EXPECT_NE(s().ProjectTitle, "KIRIS");
        EXPECT_EQ(test_support::NamesIn(modelFolder()), (std::vector<std::string>{"OTHER.KV1", "kiris.kv1"}));
        EXPECT_EQ(test_support::ReadBytes(modelFolder() / "OTHER.KV1"), other);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The open dialog lists its files and folders by their letters apart from case: "hat" before "Iskele".
TEST_F(Kiv1LetterCaseScenarioTest, TheOpenDialogsListsAreInTheOrderOfTheirLetters)
{
    for (const char* file : {"Iskele.KV1", "hat.KV1", "KIRIS.KV1", "ana.kv1"})
        ASSERT_NO_FATAL_FAILURE(writeModel(file, "LISTED"));
    for (const char* folder : {"Iskele", "hat", "jale"}) fs::create_directories(modelFolder() / folder);

    clickButton(w().Command(21));
    PlaneOpenFileDialog& dialog = program->OpenFileDialog();
    ASSERT_TRUE(dialog.Loaded());
    EXPECT_EQ(test_support::ListLines(dialog.File1()),
              (std::vector<std::string>{"ana.kv1", "hat.KV1", "Iskele.KV1", "KIRIS.KV1"}));
    EXPECT_EQ(test_support::LastLinesUnindented(dialog.Dir1(), 3), (std::vector<std::string>{"hat", "Iskele", "jale"}));
    dialog.Unload();
}

// A new folder typed "kiris" or "Kiris" beside the folder "KIRIS" is that folder: none is made beside it, and
// the box closes without a word.
TEST_F(Kiv1LetterCaseScenarioTest, ANewFolderOfAFoldersNameInAnotherCaseMakesNoSecondFolder)
{
    fs::create_directories(modelFolder() / "KIRIS");
    for (const char* typed : {"kiris", "Kiris"}) {
        SCOPED_TRACE(typed);
        clickButton(w().Command(21));
        PlaneOpenFileDialog& dialog = program->OpenFileDialog();
        ASSERT_TRUE(dialog.Loaded());
        clickButton(dialog.Button1());
        PlaneInputBox& box = program->InputBox();
        ASSERT_TRUE(box.Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box.Text1(), typed));
        sim::click(box.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
        EXPECT_EQ(platform::textfile::ListSubfolders(modelFolder()), (std::vector<std::string>{"KIRIS"}));
        dialog.Unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog.Loaded(); }));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The sample project's picture hands the document in the program folder's "KIV1" to the desktop, without a
// message that it is not there.
TEST_F(Kiv1LetterCaseScenarioTest, TheSampleProjectDocumentIsFoundInTheModelFolder)
{
    fs::create_directories(modelFolder());
    test_support::WriteBytes(modelFolder() / "celik_proje.pdf", "%PDF-1.4 sample");
    sim::DocumentsOpened opened;
    sim::click(w().Helpimg(), {w().Helpimg().width() / 2, w().Helpimg().height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return !opened.files().empty() || !messages.empty(); }));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(opened.files(), (std::vector<std::string>{(modelFolder() / "celik_proje.pdf").string()}));
}

// A program folder whose model folder is written "kiv1" (as an archive made on another system unpacks it): the
// open dialog lists its model, the model opened from it is saved beside it, and no second model folder "KIV1"
// is made.
TEST_F(Kiv1LetterCaseScenarioTest, AModelFolderWrittenInSmallLettersIsTheModelFolder)
{
    fs::remove_all(modelFolder());
    const fs::path folder = programFolder / "kiv1";
    {
        auto model = std::make_unique<PlaneProgramState>();
        PlaneNewModel(*model);
        model->ProjectTitle = "PORTAL";
        fs::create_directories(folder);
        ASSERT_TRUE(PlaneSaveModelFile(*model, folder / "PORTAL.KV1").ok);
    }
    const std::string portal = test_support::ReadBytes(folder / "PORTAL.KV1");

    clickButton(w().Command(21));
    PlaneOpenFileDialog& dialog = program->OpenFileDialog();
    ASSERT_TRUE(dialog.Loaded());
    EXPECT_EQ(test_support::ListLines(dialog.File1()), (std::vector<std::string>{"PORTAL.KV1"}));
    EXPECT_FALSE(fs::exists(modelFolder()));
    if (dialog.File1().listCount() == 1) {
        sim::doubleClick(dialog.File1(), {20, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog.Loaded(); }));
        EXPECT_EQ(s().ProjectTitle, "PORTAL");
        EXPECT_EQ(s().ModelPath, (folder / "PORTAL.KV1").string());
    } else {
        dialog.Unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog.Loaded(); }));
    }

    ASSERT_NO_FATAL_FAILURE(typeSaveName("YENI"));
    ASSERT_TRUE(sim::waitUntil([&] { return !program->InputBox().Loaded(); }));
    EXPECT_EQ(s().ModelPath, (folder / "YENI.KV1").string());
    EXPECT_EQ(test_support::NamesIn(folder), (std::vector<std::string>{"PORTAL.KV1", "YENI.KV1"}));
    EXPECT_EQ(test_support::ReadBytes(folder / "PORTAL.KV1"), portal);
    EXPECT_FALSE(fs::exists(modelFolder()));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace kiv1
