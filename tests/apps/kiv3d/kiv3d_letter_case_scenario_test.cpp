// Kiv3D's names in any case of their ASCII letters, through its real windows, the same under the C locale and
// under the users' Turkish one (ctest runs these tests under both; under tr_TR.UTF-8 the C library gives "I" no
// small letter and "i" no capital): a save as "KIRIS" beside "kiris.kv3" replaces that file with its notice,
// the file browser lists "hat" before "Iskele", a new folder "kiris" beside "KIRIS" is that folder, and the
// sample project's document is found in the folder "KIV1" that the program looks up as "kiv1".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/qt/testing/documents_opened.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/textfile/folder_browsing.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/ui/file_browser_dialog.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/list_lines.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DLetterCaseScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DLetterCaseScenarioTest() : Kiv3DProgramTest("kiv3d_letter_case_scenario") {}
    void CloseOpenWindows() override
    {
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Unload();
    }

    // A 4 m cantilever titled `title`, written into the model folder as `file` (the name with its extension,
    // in the letter case given).
    void WriteCantileverAs(const std::string& file, const std::string& title)
    {
        const std::string stem = "WRITTEN_AS_" + title;
        ASSERT_NO_FATAL_FAILURE(WriteModel(stem, [&](testing::ModelBuilder& b) {
            b.Joint(0, 0, 0, 1);
            b.Joint(4, 0, 0);
            b.Member(1, 2, {100, 10000, 10000, 10000}, 0, 0, 0, "B1");
            b.JointLoad(2, 1, 0, 0, -2);
            b.State().ProjectTitle = title;
        }));
        fs::rename(modelFolder / (stem + ".KV3"), modelFolder / file);
    }

    std::string TitleIn(const std::string& file)
    {
        auto back = std::make_unique<ProgramState>();
        EXPECT_TRUE(ReadModelFile(*back, modelFolder / file)) << file;
        return back->ProjectTitle;
    }

    std::map<std::string, std::string> FolderFiles()
    {
        std::map<std::string, std::string> files;
        for (const std::string& name : test_support::NamesIn(modelFolder))
            if (fs::is_regular_file(modelFolder / name)) files[name] = test_support::ReadBytes(modelFolder / name);
        return files;
    }
};

// The model read from "OTHER.KV3" and saved under a name typed in other letters than those of "kiris.kv3":
// the status line names "kiris.kv3" as the file replaced, the save writes it, and no second file is made.
TEST_F(Kiv3DLetterCaseScenarioTest, ASaveUnderANameInAnotherCaseReplacesTheFileOfThatName)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteCantileverAs("kiris.kv3", "KIRIS"));
    ASSERT_NO_FATAL_FAILURE(WriteCantileverAs("OTHER.KV3", "OTHER"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "OTHER.KV3"));
    ASSERT_EQ(S().ProjectTitle, "OTHER");

    for (const char* typed : {"KIRIS", "Kiris", "kIrIs.KV3"}) {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(WriteCantileverAs("kiris.kv3", "KIRIS"));
        const std::map<std::string, std::string> before = FolderFiles();
        FileBrowserDialog& b = OpenBrowser(2);
        ASSERT_TRUE(b.Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(b.Text1(), typed));
        EXPECT_EQ(b.StatusBar1().caption(), "kiris.kv3 uzerine kaydedilecektir.");
        ClickCentre(b.TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
        EXPECT_EQ(S().FilePath, (modelFolder / "kiris.kv3").string());
        EXPECT_EQ(TitleIn("kiris.kv3"), "OTHER");
        const std::map<std::string, std::string> after = FolderFiles();
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.at("OTHER.KV3"), before.at("OTHER.KV3"));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The browser lists its files and folders by their letters apart from case: "hat" before "Iskele".
TEST_F(Kiv3DLetterCaseScenarioTest, TheBrowsersListsAreInTheOrderOfTheirLetters)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (const char* file : {"Iskele.KV3", "hat.KV3", "KIRIS.KV3", "ana.kv3"})
        ASSERT_NO_FATAL_FAILURE(WriteCantileverAs(file, "LISTED"));
    for (const char* folder : {"Iskele", "hat", "jale"}) fs::create_directories(modelFolder / folder);

    FileBrowserDialog& b = OpenBrowser(1);
    ASSERT_TRUE(b.Loaded());
    EXPECT_EQ(test_support::ListLines(b.File1()),
              (std::vector<std::string>{"ana.kv3", "hat.KV3", "Iskele.KV3", "KIRIS.KV3"}));
    EXPECT_EQ(test_support::LastLinesUnindented(b.Dir1(), 3), (std::vector<std::string>{"hat", "Iskele", "jale"}));
    b.Unload();
}

// A new folder typed "kiris" or "Kiris" beside the folder "KIRIS" is that folder: none is made beside it, the
// browser closes its box without a word and stays where it was.
TEST_F(Kiv3DLetterCaseScenarioTest, ANewFolderOfAFoldersNameInAnotherCaseMakesNoSecondFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    fs::create_directories(modelFolder / "KIRIS");
    for (const char* typed : {"kiris", "Kiris"}) {
        SCOPED_TRACE(typed);
        FileBrowserDialog& b = OpenBrowser(1);
        ASSERT_TRUE(b.Loaded());
        const fs::path folder = b.CurrentFolder();
        ClickCentre(b.Button1().window());
        InputBoxDialog* box = b.FolderBox();
        ASSERT_TRUE(box && box->Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box->Text1(), typed));
        ClickCentre(box->TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !box->Loaded(); }));
        EXPECT_EQ(platform::textfile::ListSubfolders(modelFolder), (std::vector<std::string>{"KIRIS"}));
        EXPECT_EQ(b.CurrentFolder(), folder);
        b.Unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The sample project's picture hands the document in the program folder's "KIV1" to the desktop, without a
// message that it is not there.
TEST_F(Kiv3DLetterCaseScenarioTest, TheSampleProjectDocumentIsFoundInTheModelFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    fs::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "celik_proje.pdf", "%PDF-1.4 sample");
    sim::DocumentsOpened opened;
    ClickCentre(W().Helpimg());
    ASSERT_TRUE(sim::waitUntil([&] { return !opened.files().empty() || !messages.empty(); }));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(opened.files(), (std::vector<std::string>{(modelFolder / "celik_proje.pdf").string()}));
}

// A program folder whose model folder is written "kiv1" (as an archive made on another system unpacks it): the
// new model's files are kept in it, the browser opens in it and lists its model, the model read from it is
// saved beside it, and no second model folder "KIV1" is made.
TEST_F(Kiv3DLetterCaseScenarioTest, AModelFolderWrittenInSmallLettersIsTheModelFolder)
{
    fs::remove_all(programFolder / "KIV1");
    modelFolder = programFolder / "kiv1";
    ASSERT_NO_FATAL_FAILURE(WriteCantileverAs("PORTAL.KV3", "PORTAL"));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // The new model's results and print files go to the model folder.
    EXPECT_EQ(S().ModelPath, (modelFolder / "TEMP").string());

    FileBrowserDialog& b = OpenBrowser(1);
    ASSERT_TRUE(b.Loaded());
    EXPECT_EQ(b.CurrentFolder(), modelFolder);
    EXPECT_EQ(test_support::ListLines(b.File1()), (std::vector<std::string>{"PORTAL.KV3"}));
    b.Unload();
    ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
    EXPECT_FALSE(fs::exists(programFolder / "KIV1"));

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PORTAL.KV3"));
    EXPECT_EQ(S().ProjectTitle, "PORTAL");
    const std::string portal = test_support::ReadBytes(modelFolder / "PORTAL.KV3");
    FileBrowserDialog& save = OpenBrowser(2);
    ASSERT_TRUE(save.Loaded());
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(save.Text1(), "YENI"));
    ClickCentre(save.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !save.Loaded(); })) << save.StatusBar1().caption();
    EXPECT_EQ(S().FilePath, (modelFolder / "YENI.KV3").string());
    EXPECT_EQ(TitleIn("YENI.KV3"), "PORTAL");
    EXPECT_EQ(test_support::ReadBytes(modelFolder / "PORTAL.KV3"), portal);
    EXPECT_FALSE(fs::exists(programFolder / "KIV1"));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace kiv3d
