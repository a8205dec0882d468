// Kiv3D's saves through its real file browser write the file their name stands for and no other, in both kinds
// it saves: a model read from "PORTAL.V2.KV3" and saved under the name offered goes back to "PORTAL.V2.KV3",
// never over "PORTAL.KV3"; names typed with a dot, with blanks at either end and with a mixed-case extension
// write the file the status line names while they are typed, ".KV3" and ".S2K" alike. After each save the file
// written reads back as the model, and every other file of the folder is byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/ui/file_browser_dialog.h"
#include "spaceframe/ui/general_data_form.h"
#include "platform/qt/window_picture.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/scoped_home.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DSaveNamesScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DSaveNamesScenarioTest() : Kiv3DProgramTest("kiv3d_save_names_scenario") {}
    void CloseOpenWindows() override
    {
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) g->Unload();
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Unload();
    }

    // A 4 m cantilever titled `title`, written as `name`.KV3 (in `folder` when given, by way of the model folder,
    // else in the model folder).
    void WriteCantilever(const std::string& name, const std::string& title, const fs::path& folder = {})
    {
        ASSERT_NO_FATAL_FAILURE(WriteModel(name, [&](testing::ModelBuilder& b) {
            b.Joint(0, 0, 0, 1);
            b.Joint(4, 0, 0);
            b.Member(1, 2, {100, 10000, 10000, 10000}, 0, 0, 0, "B1");
            b.JointLoad(2, 1, 0, 0, -2);
            b.State().ProjectTitle = title;
        }));
        if (!folder.empty()) {
            fs::create_directories(folder);
            fs::rename(modelFolder / (name + ".KV3"), folder / (name + ".KV3"));
        }
    }

    // Every file of `folder` (the model folder when empty) with its bytes.
    std::map<std::string, std::string> FolderFiles(fs::path folder = {})
    {
        if (folder.empty()) folder = modelFolder;
        std::map<std::string, std::string> files;
        for (const std::string& name : test_support::NamesIn(folder))
            if (fs::is_regular_file(folder / name)) files[name] = test_support::ReadBytes(folder / name);
        return files;
    }

    // The model in `name` of the model folder read (".KV3") or imported (".S2K") into a fresh state: the
    // cantilever, with its title (an ".S2K" file carries none: empty).
    std::string TitleIn(const std::string& name)
    {
        auto back = std::make_unique<ProgramState>();
        const fs::path file = modelFolder / name;
        if (file.extension() == ".S2K") {
            EXPECT_TRUE(ImportS2kFile(*back, file).ok) << name;
            EXPECT_EQ(back->JointCount, 2) << name;
            return "";
        }
        EXPECT_TRUE(ReadModelFile(*back, file)) << name;
        EXPECT_EQ(back->JointCount, 2) << name;
        return back->ProjectTitle;
    }

    // The project title typed over in MAIN DATA, and OK.
    void TypeTitle(const std::string& title)
    {
        ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
        GeneralDataForm* general = program->Dialogs().GeneralData();
        ASSERT_TRUE(general && general->Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(general->Texa(0), title));
        ClickCentre(general->TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !general->Loaded(); }));
        ASSERT_EQ(S().ProjectTitle, title);
    }

    // The save button's browser in kind `kind` (0 ".KV3", 1 ".S2K"): the name offered kept (`typed` empty) or
    // typed over; the status line is checked to name `written` as the file replaced, then OK. After it,
    // `written` holds the model titled `title` and every other file is as it was.
    // `pasted` puts the name into the box from the clipboard; `notice`, when given, is the status line expected;
    // `picked`, when given, is a file of the list clicked instead of a name typed; `picture` names the browser's
    // picture in the gallery.
    void SaveAndCheck(int kind, const std::string& typed, const std::string& written, const std::string& title,
                      bool pasted = false, std::optional<std::string> notice = std::nullopt, const std::string& picked = {},
                      const char* picture = nullptr)
    {
        // An ".S2K" file carries no title: one that exists is given other bytes first, which the save must replace.
        if (kind == 1 && fs::exists(modelFolder / written)) test_support::WriteBytes(modelFolder / written, "not yet saved");
        const std::map<std::string, std::string> before = FolderFiles();
        FileBrowserDialog& b = OpenBrowser(2);
        ASSERT_TRUE(b.Loaded());
        if (kind != 0) {
            ASSERT_TRUE(sim::chooseFromList(b.Combo1(), kind));
        }
        if (pasted) {
            ASSERT_NO_FATAL_FAILURE(test_support::EmptyAndPaste(b.Text1(), typed));
        } else if (!typed.empty()) {
            ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(b.Text1(), typed));
        }
        if (!picked.empty()) {
            ASSERT_NO_FATAL_FAILURE(ClickListed(b, picked));
        }
        const bool english = S().LanguageFlag != 0;
        if (!notice)
            notice = before.count(written) ? written + (english ? " will be overwritten.    " : " uzerine kaydedilecektir.") : "";
        EXPECT_EQ(b.StatusBar1().caption(), *notice);
        if (picture) gallery::save(platform::windowPicture(b.Form()), picture);
        ClickCentre(b.TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
        EXPECT_EQ(S().FilePath, (modelFolder / written).string());
        EXPECT_EQ(TitleIn(written), kind == 1 ? "" : title);
        if (before.count(written)) {
            EXPECT_NE(test_support::ReadBytes(modelFolder / written), before.at(written));
        }
        const std::map<std::string, std::string> after = FolderFiles();
        for (const auto& [name, bytes] : before)
            if (name != written) {
                EXPECT_EQ(after.at(name), bytes) << name << " changed";
            }
        EXPECT_EQ(after.size(), before.size() + (before.count(written) ? 0 : 1));
    }

    // A click on the line `name` of the browser's file list.
    void ClickListed(FileBrowserDialog& b, const std::string& name)
    {
        for (int k = 0; k < b.File1().listCount(); ++k)
            if (b.File1().list(k) == name) {
                b.File1().setListIndex(k);
                return;
            }
        FAIL() << name << " is not in the file list";
    }
};

TEST_F(Kiv3DSaveNamesScenarioTest, ASaveWritesTheFileItsNameStandsForAndNoOther)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("PORTAL", "FIRST VERSION"));
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("PORTAL.V2", "SECOND VERSION"));
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("OTHER", "ANOTHER MODEL"));

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PORTAL.V2.KV3"));
    ASSERT_EQ(S().ProjectTitle, "SECOND VERSION");
    EXPECT_EQ(S().FileName, "PORTAL.V2");
    ASSERT_NO_FATAL_FAILURE(TypeTitle("SECOND VERSION B"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "", "PORTAL.V2.KV3", "SECOND VERSION B"));
    EXPECT_EQ(TitleIn("PORTAL.KV3"), "FIRST VERSION");

    const struct {
        int kind;
        const char* typed;
        const char* written;
    } steps[] = {
        {0, "PORTAL.V2", "PORTAL.V2.KV3"}, {0, "PORTAL   ", "PORTAL.KV3"},         {0, "  PORTAL", "PORTAL.KV3"},
        {0, "portal.kv3", "PORTAL.KV3"},   {0, "Portal.V2.Kv3", "PORTAL.V2.KV3"}, {1, "PORTAL.V2", "PORTAL.V2.S2K"},
        {1, " portal.v2.s2k ", "PORTAL.V2.S2K"}, {1, "PORTAL", "PORTAL.S2K"},
    };
    int step = 0;
    for (const auto& c : steps) {
        SCOPED_TRACE(c.typed);
        const std::string title = "STEP " + std::to_string(++step);
        ASSERT_NO_FATAL_FAILURE(TypeTitle(title));
        ASSERT_NO_FATAL_FAILURE(SaveAndCheck(c.kind, c.typed, c.written, title));
    }
    EXPECT_EQ(TitleIn("OTHER.KV3"), "ANOTHER MODEL");

    // The S2K file written under a name with two dots is read back through the browser as it was saved.
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "PORTAL.V2.S2K"));
    EXPECT_EQ(S().FileName, "PORTAL.V2");
    EXPECT_EQ(S().JointCount, 2);
}

// A name typed with the extension of the other kind is saved in the kind chosen, and the status line says which
// file the save makes; names pasted with a line end or a tab save the model of the name the line holds, and a
// name with a tab inside, "." or ".." writes nothing and says why.
TEST_F(Kiv3DSaveNamesScenarioTest, TheStatusLineNamesTheFileOfANameOfTheOtherKindOrPasted)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("PORTAL", "FIRST VERSION"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PORTAL.KV3"));

    ASSERT_NO_FATAL_FAILURE(TypeTitle("AS KV3"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "FRAME.S2K", "FRAME.KV3", "AS KV3", false, "FRAME.KV3 olarak kaydedilecektir."));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(1, "FRAME.KV3", "FRAME.S2K", "AS KV3", false, "FRAME.S2K olarak kaydedilecektir."));
    ASSERT_NO_FATAL_FAILURE(TypeTitle("PASTED"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "PORTAL\n", "PORTAL.KV3", "PASTED", true));
    ASSERT_NO_FATAL_FAILURE(TypeTitle("PASTED 2"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "\tPORTAL.V2.KV3\r\n", "PORTAL.V2.KV3", "PASTED 2", true));

    for (const std::string refused : {".", "..", "A\tB", "A\nB"}) {
        SCOPED_TRACE(refused);
        const std::map<std::string, std::string> before = FolderFiles();
        FileBrowserDialog& b = OpenBrowser(2);
        ASSERT_TRUE(b.Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::EmptyAndPaste(b.Text1(), refused));
        ClickCentre(b.TitleBar().OkButton());
        EXPECT_TRUE(b.Loaded());
        EXPECT_TRUE(b.StatusBar1().caption().starts_with("Dosya ismi")) << b.StatusBar1().caption();
        EXPECT_EQ(FolderFiles(), before);
        b.Unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
    }
}

// A file listed as "A.KV3.KV3" is read as itself, beside "A.KV3" and without it, whether double-clicked or picked
// and OK; the model read from it is offered as "A.KV3" and saved back there, and a click on it in the save browser
// names and writes it. "A.KV3" stays as it was, and "A.KV3" typed over another name writes that file.
TEST_F(Kiv3DSaveNamesScenarioTest, AFileOfTwoExtensionsIsReadAndSavedAsItself)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("A", "ONE EXTENSION"));
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("A.KV3", "TWO EXTENSIONS"));

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "A.KV3.KV3"));
    ASSERT_EQ(S().ProjectTitle, "TWO EXTENSIONS");
    EXPECT_EQ(S().FileName, "A.KV3");
    ASSERT_NO_FATAL_FAILURE(TypeTitle("TWO EXTENSIONS B"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "", "A.KV3.KV3", "TWO EXTENSIONS B", false, std::nullopt, {}, "kiv3d_save_two_extensions"));
    EXPECT_EQ(TitleIn("A.KV3"), "ONE EXTENSION");

    // Picked in the save browser's list after another name was typed: the file clicked.
    ASSERT_NO_FATAL_FAILURE(TypeTitle("PICKED"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "OTHER", "A.KV3.KV3", "PICKED", false, std::nullopt, "A.KV3.KV3"));
    // Typed over another name offered, "A.KV3" is the file of that name.
    ASSERT_NO_FATAL_FAILURE(TypeTitle("ELSEWHERE"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "ELSEWHERE", "ELSEWHERE.KV3", "ELSEWHERE"));
    ASSERT_NO_FATAL_FAILURE(TypeTitle("TYPED"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "A.KV3", "A.KV3", "TYPED"));
    EXPECT_EQ(TitleIn("A.KV3.KV3"), "PICKED");

    // Without "A.KV3" beside it, it is read when double-clicked.
    fs::remove(modelFolder / "A.KV3");
    FileBrowserDialog& b = OpenBrowser(1);
    ASSERT_TRUE(b.Loaded());
    ASSERT_EQ(b.File1().listCount(), 2);
    ASSERT_EQ(b.File1().list(0), "A.KV3.KV3");
    sim::doubleClick(b.File1(), {20, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
    EXPECT_EQ(S().ProjectTitle, "PICKED");
    EXPECT_EQ(S().FilePath, (modelFolder / "A.KV3.KV3").string());
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Two files whose names differ only in letter case ("Mixed.kv3" beside "MIXED.KV3", "B.kv3" beside "b.KV3") are
// two models: the one picked in the list is read, offered under its name and saved back there, the other left as
// it was, whichever the folder lists first (a pick of "Mixed.kv3" had read and then replaced "MIXED.KV3").
TEST_F(Kiv3DSaveNamesScenarioTest, AFileBesideOneInAnotherLetterCaseIsReadAndSavedAsItself)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const struct {
        const char* name;
        const char* file;  // as the folder holds it
    } models[] = {{"Mixed", "Mixed.kv3"}, {"MIXED", "MIXED.KV3"}, {"B", "B.kv3"}, {"b", "b.KV3"}};
    for (const auto& m : models) {
        ASSERT_NO_FATAL_FAILURE(WriteCantilever(m.name, std::string("MODEL ") + m.file));
        fs::rename(modelFolder / (std::string(m.name) + ".KV3"), modelFolder / m.file);
    }
    for (const auto& m : models) {
        SCOPED_TRACE(m.file);
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, m.file));
        EXPECT_EQ(S().ProjectTitle, std::string("MODEL ") + m.file);
        EXPECT_EQ(S().FilePath, (modelFolder / m.file).string());
        ASSERT_NO_FATAL_FAILURE(TypeTitle(std::string("SAVED ") + m.file));
        ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "", m.file, std::string("SAVED ") + m.file));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A model read from the home folder is offered for saving in the model folder, where the browser opens; the status
// line names that folder, since the file it replaces is not in the folder the model came from, and the file read
// stays as it was.
TEST_F(Kiv3DSaveNamesScenarioTest, ASaveOfAModelFromAnotherFolderNamesTheFolderItWritesIn)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const fs::path home = programFolder.parent_path() / "home";
    const test_support::ScopedHome scopedHome(home);
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("PORTAL", "IN THE HOME FOLDER", home));
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("PORTAL", "IN THE MODEL FOLDER"));
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("OTHER", "ANOTHER MODEL"));
    const std::map<std::string, std::string> homeFiles = FolderFiles(home);

    FileBrowserDialog& b = OpenBrowser(1);
    ASSERT_TRUE(b.Loaded());
    ASSERT_GE(b.Places().size(), 2u);
    ASSERT_EQ(b.Places()[1].Path, home);
    ASSERT_TRUE(sim::chooseFromList(b.Drive1(), 1));
    ASSERT_NO_FATAL_FAILURE(ClickListed(b, "PORTAL.KV3"));
    ClickCentre(b.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
    ASSERT_EQ(S().ProjectTitle, "IN THE HOME FOLDER");

    // The model folder by its last names: the scratch path before them is longer than the line shows.
    const std::string where = " (klasor \xE2\x80\xA6/program/KIV1).";
    ASSERT_NO_FATAL_FAILURE(TypeTitle("CHANGED"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "", "PORTAL.KV3", "CHANGED", false, "PORTAL.KV3 uzerine kaydedilecektir" + where, {},
                                         "kiv3d_save_other_folder"));
    EXPECT_EQ(FolderFiles(home), homeFiles);
    ASSERT_NO_FATAL_FAILURE(TypeTitle("CHANGED AGAIN"));
    ASSERT_NO_FATAL_FAILURE(SaveAndCheck(0, "", "PORTAL.KV3", "CHANGED AGAIN"));
    EXPECT_EQ(FolderFiles(home), homeFiles);
    EXPECT_EQ(TitleIn("OTHER.KV3"), "ANOTHER MODEL");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace kiv3d
