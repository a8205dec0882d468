// The model name a file dialog takes from a typed or listed name, and the file a save under it writes: only the
// blanks at either end and a trailing extension of the program's kinds come off, so that a name with dots
// names its own file, and the overwrite notice names the file the save writes.
#include "platform/textfile/model_file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_files.h"

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;

TEST(ModelFileNames, OnlyBlanksAtTheEndsAndAnExtensionOfTheProgramsKindsComeOff)
{
    const struct {
        const char* typed;
        const char* kiv1;   // with ".KV1" the one extension taken off
        const char* kiv3d;  // with ".KV3", ".S2K" and ".KV1"
    } cases[] = {
        {"PORTAL.V2", "PORTAL.V2", "PORTAL.V2"},
        {"PORTAL.V2.KV1", "PORTAL.V2", "PORTAL.V2"},
        {"  portal.kv1  ", "portal", "portal"},
        {"PORTAL   ", "PORTAL", "PORTAL"},
        {"FRAME.S2K", "FRAME.S2K", "FRAME"},
        {"FRAME .kV1", "FRAME", "FRAME"},
        {".KV1", "", ""},
        {"   ", "", ""},
        // Tabs and line ends a paste brings at either end are blanks too; one inside stays (and is refused).
        {"PORTAL\n", "PORTAL", "PORTAL"},
        {"\tPORTAL.KV1\r\n", "PORTAL", "PORTAL"},
        {"PORTAL.V2 \t", "PORTAL.V2", "PORTAL.V2"},
        {"A\tB", "A\tB", "A\tB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelNameOf(c.typed, {".KV1"}), c.kiv1) << c.typed;
        EXPECT_EQ(ModelNameOf(c.typed, {".KV3", ".S2K", ".KV1"}), c.kiv3d) << c.typed;
    }
    EXPECT_EQ(ListedModelNameOf("  FRAME .KV1", {".KV1"}), "  FRAME ");
    EXPECT_EQ(ListedModelNameOf("JOB.V2.kv1", {".KV1"}), "JOB.V2");
}

TEST(ModelFileNames, ASaveTargetIsTheFileItsNoticeNames)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("model_file_names");
    test_support::WriteBytes(folder / "portal.kv1", "x");
    test_support::WriteBytes(folder / "  A.KV1", "x");
    fs::create_directory(folder / "DIR.KV1");

    const auto lower = SaveTargetOf(folder, "PORTAL", {".KV1"}, ".KV1");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->File, folder / "portal.kv1");
    EXPECT_EQ(lower->Name, "portal");
    EXPECT_TRUE(lower->Exists);
    EXPECT_EQ(OverwriteNoticeOf(true, lower), "portal.kv1 will be overwritten.    ");
    EXPECT_EQ(OverwriteNoticeOf(false, lower), "portal.kv1 uzerine kaydedilecektir.");

    // The name as it stands, blanks kept, when such a file exists; else the trimmed name.
    EXPECT_EQ(SaveTargetOf(folder, "  A", {".KV1"}, ".KV1")->File, folder / "  A.KV1");
    const auto trimmed = SaveTargetOf(folder, " A ", {".KV1"}, ".KV1");
    EXPECT_EQ(trimmed->File, folder / "A.KV1");
    EXPECT_FALSE(trimmed->Exists);
    EXPECT_EQ(OverwriteNoticeOf(true, trimmed), "");

    // A folder of the name is no model file: the save goes there and fails, and no notice names it.
    EXPECT_FALSE(SaveTargetOf(folder, "DIR", {".KV1"}, ".KV1")->Exists);
    EXPECT_FALSE(SaveTargetOf(folder, "  ", {".KV1"}, ".KV1"));
    EXPECT_FALSE(SaveTargetOf(folder, "sub/A", {".KV1"}, ".KV1"));
    EXPECT_EQ(OverwriteNoticeOf(true, std::nullopt), "");
}

TEST(ModelFileNames, ANameThatNamesNoFileIsRefusedSayingWhy)
{
    for (const char* refused : {"a/b", "../X", "/tmp/x", "a\\b", ".", "..", "A\tB", "A\nB", "A\x7F"}) {
        const auto english = ModelNameFault(true, refused), turkish = ModelNameFault(false, refused);
        ASSERT_TRUE(english && turkish) << refused;
        EXPECT_TRUE(english->starts_with("The file name ")) << *english;
        EXPECT_TRUE(turkish->starts_with("Dosya ismi ")) << *turkish;
        EXPECT_FALSE(SaveTargetOf(fs::temp_directory_path(), refused, {".KV1"}, ".KV1")) << refused;
    }
    EXPECT_NE(ModelNameFault(true, "A\tB")->find("control character"), std::string::npos);
    // A file that exists under such a name is the one its name stands for: a model opened from it is saved back.
    const fs::path folder = test_support::ScratchFolderOfThisTest("model_file_names");
    test_support::WriteBytes(folder / "A\tB.KV1", "x");
    const auto existing = SaveTargetOf(folder, "A\tB", {".KV1"}, ".KV1");
    ASSERT_TRUE(existing);
    EXPECT_TRUE(existing->Exists);
    EXPECT_EQ(existing->File, folder / "A\tB.KV1");
    EXPECT_NE(ModelNameFault(true, "../X")->find("\"../X\""), std::string::npos);
    // A long name is quoted shortened, so that the message fits the screen.
    const std::string longName = std::string(300, 'A') + "/";
    EXPECT_LT(ModelNameFault(true, longName)->size(), 150U);
    // Names a file may have: dots, Turkish letters, blanks inside, 255 characters.
    for (const std::string& sound : std::initializer_list<std::string>{"PORTAL.V2", "...A", "KV1", "\xC4\xB0\xC5\x9Eg\xC4\x9F\xC4\xB1 KAT", std::string(251, '9')})
        EXPECT_FALSE(ModelNameFault(true, sound)) << sound;
}

TEST(ModelFileNames, ANameOfTheOtherKindIsToldTheFileItSavesAs)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("model_file_names");
    test_support::WriteBytes(folder / "OLD.KV3", "x");
    const ModelExtensions kiv3d = {".KV3", ".S2K", ".KV1"};
    const struct {
        const char* typed;
        const char* extension;  // of the kind saved
        const char* english;
        const char* turkish;
    } cases[] = {
        {"FRAME.S2K", ".KV3", "Will be saved as FRAME.KV3.", "FRAME.KV3 olarak kaydedilecektir."},
        {" frame.kv1\n", ".KV3", "Will be saved as frame.KV3.", "frame.KV3 olarak kaydedilecektir."},
        {"FRAME.KV3", ".S2K", "Will be saved as FRAME.S2K.", "FRAME.S2K olarak kaydedilecektir."},
        {"FRAME.kv3", ".KV3", "", ""},
        {"FRAME", ".KV3", "", ""},
        {"OLD.S2K", ".KV3", "OLD.KV3 will be overwritten.    ", "OLD.KV3 uzerine kaydedilecektir."},
    };
    for (const auto& c : cases) {
        const auto target = SaveTargetOf(folder, c.typed, kiv3d, c.extension);
        EXPECT_EQ(SaveNoticeOf(true, c.typed, kiv3d, target), c.english) << c.typed;
        EXPECT_EQ(SaveNoticeOf(false, c.typed, kiv3d, target), c.turkish) << c.typed;
    }
}

// A name the dialog itself put into its box for a file, the model's own name offered by a save or a listed file's
// name, stands for that file, name and extension, whatever the name ends in: "A.KV1" offered for a model read
// from "A.KV1.KV1" is "A.KV1.KV1", never "A.KV1". A text typed over it is taken as typed, so that "A.KV1" typed
// means "A.KV1".
TEST(ModelFileNames, AGivenNameStandsForItsOwnFile)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("model_file_names");
    for (const char* name : {"A.KV1", "A.KV1.KV1", "B.KV1.KV1", "  C.KV1", "D.KV3", "D.KV3.KV3", "D.KV3.S2K"})
        test_support::WriteBytes(folder / name, name);
    const ModelExtensions kiv1 = {".KV1"}, kiv3d = {".KV3", ".S2K", ".KV1"};
    const struct {
        const char* shown;  // the box's text
        const char* given;  // the name the dialog put there ("" none)
        ModelExtensions extensions;
        const char* extension;
        const char* file;  // the file a save writes
        bool exists;
    } cases[] = {
        {"A.KV1", "A.KV1", kiv1, ".KV1", "A.KV1.KV1", true},
        {"A.KV1", "", kiv1, ".KV1", "A.KV1", true},
        {"A.KV1 ", "A.KV1", kiv1, ".KV1", "A.KV1", true},  // typed over: a blank added
        {"A", "A.KV1", kiv1, ".KV1", "A.KV1", true},
        {"B.KV1", "B.KV1", kiv1, ".KV1", "B.KV1.KV1", true},
        {"B", "B", kiv1, ".KV1", "B.KV1", false},
        {"E.KV1", "E.KV1", kiv1, ".KV1", "E.KV1.KV1", false},
        {"  C", "  C", kiv1, ".KV1", "  C.KV1", true},
        {"D.KV3", "D.KV3", kiv3d, ".KV3", "D.KV3.KV3", true},
        {"D.KV3", "D.KV3", kiv3d, ".S2K", "D.KV3.S2K", true},
        {"D.KV3", "", kiv3d, ".KV3", "D.KV3", true},
        {"D.KV3", "", kiv3d, ".S2K", "D.S2K", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.shown + "\" given \"" + c.given + "\" " + c.extension);
        const auto target = SaveTargetOf(folder, c.shown, c.extensions, c.extension, c.given);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->File, folder / c.file);
        EXPECT_EQ(target->Exists, c.exists);
        const std::string file = c.file;
        EXPECT_EQ(target->Name, file.substr(0, file.size() - 4));
        EXPECT_EQ(OverwriteNoticeOf(true, target), c.exists ? file + " will be overwritten.    " : "");
        const auto found = FindNamedModelFile(folder, c.shown, c.extensions, c.extension, c.given);
        EXPECT_EQ(found.has_value(), c.exists);
        if (found) {
            EXPECT_EQ(*found, folder / c.file);
        }
    }
    // A given name of no file and no name a file may have names nothing.
    EXPECT_FALSE(SaveTargetOf(folder, "..", kiv1, ".KV1", ".."));
    EXPECT_FALSE(FindNamedModelFile(folder, "E.KV1", kiv1, ".KV1", "E.KV1"));
}

// Two files whose names differ only in letter case ("a.kv3" copied beside "A.KV3") are two models: the name
// listed for each, or offered for a model read from it, stands for that file, never for the other one, whichever
// the folder lists first. Where no file has the name as given, one in another letter case is the file meant.
TEST(ModelFileNames, AGivenNameStandsForItsOwnFileBesideOneInAnotherLetterCase)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("model_file_names");
    for (const char* name : {"a.kv3", "A.KV3", "B.kv3", "b.KV3", "frame.KV3", "FRAME.kv3", "Mixed.kv3", "MIXED.KV3",
                             "only.KV3"})
        test_support::WriteBytes(folder / name, name);
    const ModelExtensions kiv3d = {".KV3", ".S2K", ".KV1"};
    const struct {
        const char* given;
        const char* file;
    } cases[] = {
        {"a", "a.kv3"}, {"A", "A.KV3"}, {"B", "B.kv3"}, {"b", "b.KV3"}, {"frame", "frame.KV3"}, {"FRAME", "FRAME.kv3"},
        {"Mixed", "Mixed.kv3"}, {"MIXED", "MIXED.KV3"}, {"ONLY", "only.KV3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const auto found = FindNamedModelFile(folder, c.given, kiv3d, ".KV3", c.given);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, folder / c.file);
        const auto target = SaveTargetOf(folder, c.given, kiv3d, ".KV3", c.given);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->File, folder / c.file);
        EXPECT_TRUE(target->Exists);
    }
}

// The overwrite notice names the folder of the file it replaces when that is not the folder the model's own file
// is in (a model read from the home folder and saved into the model folder replaces the model there, not the
// file it came from); a save that makes a new file in such a folder says where. In the model's own folder, or
// with no folder of the model, the notice is as before.
TEST(ModelFileNames, ANoticeNamesTheFolderOfAFileOutsideTheModelsFolder)
{
    const fs::path scratch = test_support::ScratchFolderOfThisTest("model_file_names");
    const fs::path models = scratch / "KIV1", home = scratch / "home";
    fs::create_directories(models);
    fs::create_directories(home);
    test_support::WriteBytes(models / "PORTAL.KV1", "x");
    const ModelExtensions kiv1 = {".KV1"};
    const auto replaced = SaveTargetOf(models, "PORTAL", kiv1, ".KV1", "PORTAL");
    const auto made = SaveTargetOf(models, "NEW", kiv1, ".KV1");
    // The scratch folder's own name is longer than a notice shows: the folder is named by its last name.
    const std::string where = "\xE2\x80\xA6/KIV1)";
    const struct {
        fs::path modelFolder;
        bool named;
    } cases[] = {{home, true}, {models, false}, {models / "sub" / "..", false}, {fs::path(models.string() + "/"), false}, {fs::path(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modelFolder.string());
        EXPECT_EQ(OverwriteNoticeOf(true, replaced, c.modelFolder),
                  c.named ? "PORTAL.KV1 will be overwritten (folder " + where + "." : "PORTAL.KV1 will be overwritten.    ");
        EXPECT_EQ(OverwriteNoticeOf(false, replaced, c.modelFolder),
                  c.named ? "PORTAL.KV1 uzerine kaydedilecektir (klasor " + where + "." : "PORTAL.KV1 uzerine kaydedilecektir.");
        EXPECT_EQ(SaveNoticeOf(true, "PORTAL", kiv1, replaced, c.modelFolder), OverwriteNoticeOf(true, replaced, c.modelFolder));
        EXPECT_EQ(SaveNoticeOf(true, "NEW", kiv1, made, c.modelFolder), c.named ? "Will be saved as NEW.KV1 (folder " + where + "." : "");
        EXPECT_EQ(SaveNoticeOf(false, "NEW", kiv1, made, c.modelFolder),
                  c.named ? "NEW.KV1 olarak kaydedilecektir (klasor " + where + "." : "");
    }
    // A name of another kind saved into another folder names both.
    const auto other = SaveTargetOf(models, "FRAME.S2K", {".KV3", ".S2K", ".KV1"}, ".KV3");
    EXPECT_EQ(SaveNoticeOf(true, "FRAME.S2K", {".KV3", ".S2K", ".KV1"}, other, home), "Will be saved as FRAME.KV3 (folder " + where + ".");

    // A folder is shown whole up to 24 characters, else by its last names within them after "…/", its own name
    // always (Turkish letters count one each).
    const struct {
        const char* folder;
        const char* shown;
    } folders[] = {
        {"/srv/kiv/KIV1", "/srv/kiv/KIV1"},
        {"/home/muhendis/KIV/KIV1", "/home/muhendis/KIV/KIV1"},
        {"/home/m\xC3\xBChendis/K\xC4\xB0V/K\xC4\xB0V1", "/home/m\xC3\xBChendis/K\xC4\xB0V/K\xC4\xB0V1"},
        {"/srv/projects/2024/warehouse-east/KIV1", "\xE2\x80\xA6/2024/warehouse-east/KIV1"},  // 24 exactly
        {"/srv/projects/2024-05/warehouse-east/KIV1/", "\xE2\x80\xA6/warehouse-east/KIV1"},
        {"/srv/projects/the-warehouse-on-the-east-side", "\xE2\x80\xA6/the-warehouse-on-the-east-side"},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.folder);
        const auto target = SaveTargetOf(f.folder, "NEW", kiv1, ".KV1");
        ASSERT_TRUE(target);
        EXPECT_EQ(SaveNoticeOf(true, "NEW", kiv1, target, home), std::string("Will be saved as NEW.KV1 (folder ") + f.shown + ").");
    }
}

}  // namespace
}  // namespace platform::textfile
