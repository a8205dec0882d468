// Kiv1's saves through its real windows write the file their name stands for and no other: a model opened from
// "PORTAL.V2.KV1" and saved under the name offered goes back to "PORTAL.V2.KV1", never over "PORTAL.KV1"; names
// typed with a dot, with blanks at either end and with a mixed-case extension write the file the status line
// names while they are typed. After each save the file written reads back as the model, and every other file
// of the model folder is byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/ui/plane_main_data_form.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/scoped_home.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1SaveNamesScenarioTest : public Kiv1ProgramTest {
protected:
    Kiv1SaveNamesScenarioTest() : Kiv1ProgramTest("kiv1_save_names_scenario") {}

    fs::path modelFolder() { return programFolder / "KIV1"; }

    // A 5 m beam on two supports titled `title`, written as `name` in `folder` (the model folder when empty).
    void writeBeam(const std::string& name, const std::string& title, fs::path folder = {})
    {
        if (folder.empty()) folder = modelFolder();
        auto model = std::make_unique<PlaneProgramState>();
        PlaneNewModel(*model);
        model->ProjectTitle = title;
        model->JointCount = 2;
        model->PlaneJointTable[1].Support = 2;
        model->PlaneJointTable[2].X = 5;
        model->PlaneJointTable[2].Support = 3;
        model->MemberCount = 1;
        model->PlaneMemberTable[1].JointI = 1;
        model->PlaneMemberTable[1].JointJ = 2;
        model->PlaneMemberTable[1].Section = FitName("30x50");
        model->PlaneMemberTable[1].Area = 1500;
        model->PlaneMemberTable[1].Ix = 312500;
        fs::create_directories(folder);
        ASSERT_TRUE(PlaneSaveModelFile(*model, folder / name).ok);
    }

    // Every file of `folder` (the model folder when empty) with its bytes.
    std::map<std::string, std::string> folderFiles(fs::path folder = {})
    {
        if (folder.empty()) folder = modelFolder();
        std::map<std::string, std::string> files;
        for (const std::string& name : test_support::NamesIn(folder)) files[name] = test_support::ReadBytes(folder / name);
        return files;
    }

    std::string titleIn(const std::string& name, fs::path folder = {})
    {
        if (folder.empty()) folder = modelFolder();
        auto back = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*back, folder / name);
        EXPECT_TRUE(read.ok) << read.message;
        return back->ProjectTitle;
    }

    // The project title typed over in MAIN DATA, and OK.
    void typeTitle(const std::string& title)
    {
        clickButton(w().Command(12));
        PlaneMainDataForm& form = program->MainData();
        ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(0), title));
        sim::click(form.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
        ASSERT_EQ(s().ProjectTitle, title);
    }

    // The open button's dialog, the file `name` chosen in its list and OK; `place` is the line of its drive list
    // chosen first (0 the model folder, 1 the home folder).
    void open(const std::string& name, int place = 0)
    {
        clickButton(w().Command(21));
        PlaneOpenFileDialog& dialog = program->OpenFileDialog();
        ASSERT_TRUE(dialog.Loaded());
        if (place != 0) {
            ASSERT_TRUE(sim::chooseFromList(dialog.Drive1(), place));
        }
        int line = -1;
        for (int k = 0; k < dialog.File1().listCount(); ++k)
            if (dialog.File1().list(k) == name) line = k;
        ASSERT_GE(line, 0) << name << " is not listed";
        dialog.File1().setListIndex(line);
        sim::click(dialog.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog.Loaded(); }));
    }

    // The save button's box: the name offered kept (`typed` empty) or typed over; the status line is checked to
    // name `written` as the file replaced, then OK. After it, `written` holds the model titled `title` and every
    // other file is as it was.
    // `pasted` puts the name into the box from the clipboard instead of typing it; `notice`, when given, is the
    // status line expected; `picture` names the box's picture in the gallery.
    void saveAndCheck(const std::string& typed, const std::string& written, const std::string& title, bool pasted = false,
                      std::optional<std::string> notice = std::nullopt, const char* picture = nullptr)
    {
        const std::map<std::string, std::string> before = folderFiles();
        clickButton(w().Command(22));
        PlaneInputBox& box = program->InputBox();
        ASSERT_TRUE(box.Loaded());
        if (pasted) {
            ASSERT_NO_FATAL_FAILURE(test_support::EmptyAndPaste(box.Text1(), typed));
        } else if (!typed.empty()) {
            ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box.Text1(), typed));
        }
        if (!notice) notice = before.count(written) ? written + " uzerine kaydedilecektir." : "";
        EXPECT_EQ(box.StatusBar1().caption(), *notice);
        if (picture) gallery::save(platform::windowPicture(box.Form()), picture);
        sim::click(box.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
        EXPECT_EQ(s().ModelPath, (modelFolder() / written).string());
        EXPECT_EQ(titleIn(written), title);
        const std::map<std::string, std::string> after = folderFiles();
        for (const auto& [name, bytes] : before)
            if (name != written) {
                EXPECT_EQ(after.at(name), bytes) << name << " changed";
            }
        EXPECT_EQ(after.size(), before.size() + (before.count(written) ? 0 : 1));
    }
};

TEST_F(Kiv1SaveNamesScenarioTest, ASaveWritesTheFileItsNameStandsForAndNoOther)
{
    ASSERT_NO_FATAL_FAILURE(writeBeam("PORTAL.KV1", "FIRST VERSION"));
    ASSERT_NO_FATAL_FAILURE(writeBeam("PORTAL.V2.KV1", "SECOND VERSION"));
    ASSERT_NO_FATAL_FAILURE(writeBeam("OTHER.KV1", "ANOTHER MODEL"));

    // Opened from a name with two dots and saved under the name offered: back to its own file.
    ASSERT_NO_FATAL_FAILURE(open("PORTAL.V2.KV1"));
    ASSERT_EQ(s().ProjectTitle, "SECOND VERSION");
    EXPECT_EQ(s().FileName, "PORTAL.V2");
    ASSERT_NO_FATAL_FAILURE(typeTitle("SECOND VERSION B"));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("", "PORTAL.V2.KV1", "SECOND VERSION B"));
    EXPECT_EQ(titleIn("PORTAL.KV1"), "FIRST VERSION");

    // Typed names: a dot kept, blanks at either end and a mixed-case extension taken off, and a new name.
    const struct {
        const char* typed;
        const char* written;
    } steps[] = {
        {"PORTAL.V2", "PORTAL.V2.KV1"}, {"PORTAL   ", "PORTAL.KV1"}, {"  PORTAL", "PORTAL.KV1"},
        {"portal.kv1", "PORTAL.KV1"},   {"Portal.V2.Kv1", "PORTAL.V2.KV1"}, {"PORTAL.V3", "PORTAL.V3.KV1"},
    };
    int step = 0;
    for (const auto& c : steps) {
        SCOPED_TRACE(c.typed);
        const std::string title = "STEP " + std::to_string(++step);
        ASSERT_NO_FATAL_FAILURE(typeTitle(title));
        ASSERT_NO_FATAL_FAILURE(saveAndCheck(c.typed, c.written, title));
    }
    EXPECT_EQ(titleIn("OTHER.KV1"), "ANOTHER MODEL");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A model opened from a file whose name is longer than the box types is offered under its whole name, and the
// save goes back to its own file, never to the file of its first 20 characters.
TEST_F(Kiv1SaveNamesScenarioTest, AModelOfALongNameIsSavedBackToItsOwnFile)
{
    const std::string longName = "PORTAL_FRAME_AXIS_B_V2";  // 22 characters
    ASSERT_NO_FATAL_FAILURE(writeBeam(longName + ".KV1", "LONG NAME"));
    ASSERT_NO_FATAL_FAILURE(writeBeam(longName.substr(0, 20) + ".KV1", "ANOTHER MODEL"));

    ASSERT_NO_FATAL_FAILURE(open(longName + ".KV1"));
    ASSERT_EQ(s().FileName, longName);
    ASSERT_NO_FATAL_FAILURE(typeTitle("LONG NAME B"));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("", longName + ".KV1", "LONG NAME B"));
    EXPECT_EQ(titleIn(longName.substr(0, 20) + ".KV1"), "ANOTHER MODEL");

    // The name is edited as any other: a letter taken off its end, then a typed name of 20 characters.
    clickButton(w().Command(22));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(box.Loaded());
    ASSERT_EQ(box.Text1().text(), longName);
    sim::click(box.Text1(), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return box.Text1().hasFocus(); }));
    box.Text1().select(static_cast<int>(longName.size()), 0);
    sim::pressKey(box.Text1(), platform::KeyCode::Back);
    EXPECT_EQ(box.Text1().text(), longName.substr(0, 21));
    EXPECT_TRUE(messages.empty()) << messages.front();
    sim::click(box.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_EQ(titleIn(longName.substr(0, 21) + ".KV1"), "LONG NAME B");
    ASSERT_NO_FATAL_FAILURE(typeTitle("TWENTY"));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("TWENTY_CHARACTERS_20", "TWENTY_CHARACTERS_20.KV1", "TWENTY"));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Names pasted with a line end or a tab, as copied from a list or a text, save the model of the name the line
// holds; "." and ".." name no model and write nothing.
TEST_F(Kiv1SaveNamesScenarioTest, PastedLineEndsAndTabsAreNoPartOfTheName)
{
    ASSERT_NO_FATAL_FAILURE(writeBeam("PORTAL.KV1", "FIRST VERSION"));
    const struct {
        const char* pasted;
        const char* written;
    } steps[] = {{"PORTAL\n", "PORTAL.KV1"}, {"PORTAL.KV1\r\n", "PORTAL.KV1"}, {"\tPORTAL.V2\t", "PORTAL.V2.KV1"}};
    int step = 0;
    for (const auto& c : steps) {
        SCOPED_TRACE(c.pasted);
        const std::string title = "STEP " + std::to_string(++step);
        ASSERT_NO_FATAL_FAILURE(typeTitle(title));
        ASSERT_NO_FATAL_FAILURE(saveAndCheck(c.pasted, c.written, title, true));
    }

    for (const std::string refused : {".", "..", "A\tB", "A\nB"}) {
        SCOPED_TRACE(refused);
        const std::map<std::string, std::string> before = folderFiles();
        clickButton(w().Command(22));
        PlaneInputBox& box = program->InputBox();
        ASSERT_TRUE(box.Loaded());
        ASSERT_NO_FATAL_FAILURE(test_support::EmptyAndPaste(box.Text1(), refused));
        sim::click(box.TitleBar().OkButton(), {10, 8});
        EXPECT_TRUE(box.Loaded());
        EXPECT_NE(box.StatusBar1().caption().find("Dosya ismi"), std::string::npos) << box.StatusBar1().caption();
        EXPECT_EQ(folderFiles(), before);
        box.Unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    }
}

// A model read from "A.KV1.KV1" beside "A.KV1", or saved as "B.KV1.KV1" beside "B.KV1", is offered under the name
// "A.KV1" ("B.KV1") and saved back to its own file, the status line naming that file; "A.KV1" and "B.KV1" stay as
// they were. "A.KV1" typed is the file of that name.
TEST_F(Kiv1SaveNamesScenarioTest, AModelOfTwoExtensionsIsSavedBackToItsOwnFile)
{
    ASSERT_NO_FATAL_FAILURE(writeBeam("A.KV1", "ONE EXTENSION"));
    ASSERT_NO_FATAL_FAILURE(writeBeam("A.KV1.KV1", "TWO EXTENSIONS"));
    ASSERT_NO_FATAL_FAILURE(writeBeam("B.KV1", "ANOTHER MODEL"));

    ASSERT_NO_FATAL_FAILURE(open("A.KV1.KV1"));
    ASSERT_EQ(s().ProjectTitle, "TWO EXTENSIONS");
    EXPECT_EQ(s().FileName, "A.KV1");
    ASSERT_NO_FATAL_FAILURE(typeTitle("TWO EXTENSIONS B"));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("", "A.KV1.KV1", "TWO EXTENSIONS B", false, std::nullopt, "kiv1_save_name_two_extensions"));
    EXPECT_EQ(titleIn("A.KV1"), "ONE EXTENSION");

    const struct {
        const char* typed;  // empty: the name offered
        const char* written;
    } steps[] = {{"B.KV1.KV1", "B.KV1.KV1"}, {"", "B.KV1.KV1"}, {"A.KV1", "A.KV1"}, {"", "A.KV1"}};
    int step = 0;
    for (const auto& c : steps) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        const std::string title = "STEP " + std::to_string(++step);
        ASSERT_NO_FATAL_FAILURE(typeTitle(title));
        ASSERT_NO_FATAL_FAILURE(saveAndCheck(c.typed, c.written, title));
    }
    EXPECT_EQ(titleIn("B.KV1"), "ANOTHER MODEL");
    EXPECT_EQ(titleIn("A.KV1.KV1"), "TWO EXTENSIONS B");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Files whose names differ only in letter case ("Mixed.kv1" beside "MIXED.KV1", "B.kv1" beside "b.KV1") are two
// models: one read is saved under the name offered back to its own file, the other left as it was, whichever the
// folder lists first (a model read from "Mixed.kv1" had been saved over "MIXED.KV1").
TEST_F(Kiv1SaveNamesScenarioTest, AModelBesideOneInAnotherLetterCaseIsSavedBackToItsOwnFile)
{
    const char* files[] = {"Mixed.kv1", "MIXED.KV1", "B.kv1", "b.KV1"};
    for (const char* file : files) ASSERT_NO_FATAL_FAILURE(writeBeam(file, std::string("MODEL ") + file));
    for (const char* file : files) {
        SCOPED_TRACE(file);
        ASSERT_NO_FATAL_FAILURE(open(file));
        ASSERT_EQ(s().ProjectTitle, std::string("MODEL ") + file);
        ASSERT_NO_FATAL_FAILURE(typeTitle(std::string("SAVED ") + file));
        ASSERT_NO_FATAL_FAILURE(saveAndCheck("", file, std::string("SAVED ") + file));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A model read from the home folder is saved into the model folder, as every save is; the status line names that
// folder, since the file it replaces (or makes) is not in the folder the model came from, and the file read stays
// as it was. Saved once into the model folder, the model's notice names the file alone.
TEST_F(Kiv1SaveNamesScenarioTest, ASaveOfAModelFromAnotherFolderNamesTheFolderItWritesIn)
{
    const fs::path home = programFolder.parent_path() / "home";
    fs::create_directories(home);
    const test_support::ScopedHome scopedHome(home);
    ASSERT_NO_FATAL_FAILURE(writeBeam("PORTAL.KV1", "IN THE MODEL FOLDER"));
    ASSERT_NO_FATAL_FAILURE(writeBeam("OTHER.KV1", "ANOTHER MODEL"));
    ASSERT_NO_FATAL_FAILURE(writeBeam("PORTAL.KV1", "IN THE HOME FOLDER", home));
    const std::map<std::string, std::string> homeFiles = folderFiles(home);
    // The model folder by its last names: the scratch path before them is longer than the line shows.
    const std::string where = " (klasor \xE2\x80\xA6/program/KIV1).";

    ASSERT_NO_FATAL_FAILURE(open("PORTAL.KV1", 1));
    ASSERT_EQ(s().ProjectTitle, "IN THE HOME FOLDER");
    EXPECT_EQ(s().ModelPath, (home / "PORTAL.KV1").string());
    ASSERT_NO_FATAL_FAILURE(typeTitle("CHANGED"));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("", "PORTAL.KV1", "CHANGED", false, "PORTAL.KV1 uzerine kaydedilecektir" + where,
                                         "kiv1_save_name_other_folder"));
    EXPECT_EQ(folderFiles(home), homeFiles);
    ASSERT_NO_FATAL_FAILURE(typeTitle("CHANGED AGAIN"));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("", "PORTAL.KV1", "CHANGED AGAIN"));

    // A new file in the model folder is named with its folder too, and a model saved there no more.
    ASSERT_NO_FATAL_FAILURE(open("PORTAL.KV1", 1));
    ASSERT_EQ(s().ProjectTitle, "IN THE HOME FOLDER");
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("FRESH", "FRESH.KV1", "IN THE HOME FOLDER", false, "FRESH.KV1 olarak kaydedilecektir" + where));
    ASSERT_NO_FATAL_FAILURE(saveAndCheck("NEWER", "NEWER.KV1", "IN THE HOME FOLDER", false, ""));
    EXPECT_EQ(folderFiles(home), homeFiles);
    EXPECT_EQ(titleIn("OTHER.KV1"), "ANOTHER MODEL");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace kiv1
