// What Kiv1's model file dialogs decide: the open-file OK keeps the model when the file cannot be read,
// the file a save writes and its overwrite notice, a save that cannot be written, the snap spacing and a new
// folder.
#include "planeframe/ui/plane_model_file_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/planeframe/recording_plane_window.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
using Outcome = PlaneDialogResult::Outcome;
using testing_support::PlaneFrameBuilder;

class PlaneModelFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::ScratchFolderOfThisTest("plane_file_dialogs");
        b.s.ProgramFolder = folder.string();
        b.s.LanguageFlag = 1;
        b.s.MainWindow = &window;
        // The model on screen: a 4 m cantilever, with analysis results.
        const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
        b.member(root, tip);
        b.jointLoad(tip, 1, 0, 0, 2);
        b.s.FileName = "ONSCREEN";
        b.s.ModelPath = (folder / "KIV1" / "ONSCREEN.KV1").string();
    }

    // A saved portal of three members under the model folder.
    fs::path savePortal(const std::string& name)
    {
        PlaneFrameBuilder other;
        const int a = other.joint(0, 0, 1), c = other.joint(0, 3), d = other.joint(5, 3), e = other.joint(5, 0, 1);
        other.member(a, c);
        other.member(c, d);
        other.member(d, e);
        fs::create_directories(folder / "KIV1");
        const fs::path path = folder / "KIV1" / name;
        EXPECT_TRUE(PlaneSaveModelFile(other.s, path));
        return path;
    }

    void expectModelOnScreenKept()
    {
        EXPECT_EQ(b.s.JointCount, 2);
        EXPECT_EQ(b.s.MemberCount, 1);
        EXPECT_EQ(b.s.FileName, "ONSCREEN");
        EXPECT_EQ(b.s.ModelPath, (folder / "KIV1" / "ONSCREEN.KV1").string());
    }

    fs::path folder;
    PlaneFrameBuilder b;
    testing_support::RecordingPlaneWindow window;
};

TEST_F(PlaneModelFileDialogsTest, OpeningReadsTheFileAndNamesTheModelAfterIt)
{
    const fs::path path = savePortal("FRAME.KV1");
    b.runOk();
    ASSERT_GT(b.s.AnalysisElementCount, 0);
    const PlaneDialogResult r = ApplyOpenFile(b.s, folder / "KIV1", "FRAME.KV1");
    EXPECT_EQ(r.Result, Outcome::Done);
    EXPECT_EQ(b.s.JointCount, 4);
    EXPECT_EQ(b.s.MemberCount, 3);
    EXPECT_EQ(b.s.FileName, "FRAME");
    EXPECT_EQ(b.s.ModelPath, path.string());
    EXPECT_EQ(b.s.AnalysisElementCount, 0) << "the results of the model before are gone";
    EXPECT_EQ(ApplyOpenFile(b.s, folder / "KIV1", "").Result, Outcome::NothingToDo);
}

TEST_F(PlaneModelFileDialogsTest, AFileThatCannotBeReadLeavesTheModelOnScreen)
{
    // The chosen name may still be one of another folder: the file is not there.
    PlaneDialogResult r = ApplyOpenFile(b.s, folder, "GONE.KV1");
    EXPECT_EQ(r.Result, Outcome::Refused);
    EXPECT_NE(r.Message.find("GONE.KV1"), std::string::npos);
    ASSERT_EQ(window.messages.size(), 1u);
    expectModelOnScreenKept();

    // A damaged file: a joint count beyond the table.
    const fs::path damaged = savePortal("BROKEN.KV1");
    std::string text = test_support::ReadBytes(damaged);
    const std::size_t header = text.find("\r\n") + 2;
    text.replace(header, text.find(',', header) - header, "2001");
    test_support::WriteBytes(damaged, text);
    r = ApplyOpenFile(b.s, folder / "KIV1", "BROKEN.KV1");
    EXPECT_EQ(r.Result, Outcome::Refused);
    EXPECT_NE(r.Message.find("BROKEN.KV1"), std::string::npos);
    expectModelOnScreenKept();
}

TEST_F(PlaneModelFileDialogsTest, SaveIsWrittenInTheModelFolderAndReadsBack)
{
    // The model folder does not exist yet: it is made.
    PlaneDialogResult r = ApplySaveName(b.s, "FRAME.KV1");
    EXPECT_EQ(r.Result, Outcome::Done);
    EXPECT_TRUE(fs::is_regular_file(folder / "KIV1" / "FRAME.KV1"));
    EXPECT_EQ(b.s.FileName, "FRAME");
    EXPECT_EQ(b.s.ModelPath, (folder / "KIV1" / "FRAME.KV1").string());

    r = ApplySaveName(b.s, "A.B");
    EXPECT_EQ(r.Result, Outcome::Done);
    EXPECT_TRUE(fs::is_regular_file(folder / "KIV1" / "A.B.KV1"));
    EXPECT_FALSE(fs::exists(folder / "KIV1" / "A.KV1"));
    EXPECT_EQ(b.s.FileName, "A.B");
    EXPECT_EQ(ApplySaveName(b.s, "  ").Result, Outcome::NothingToDo);

    // The file saved reads back as the same model.
    PlaneFrameBuilder back;
    back.s.ProgramFolder = folder.string();
    ASSERT_EQ(ApplyOpenFile(back.s, folder / "KIV1", "FRAME.KV1").Result, Outcome::Done);
    EXPECT_EQ(back.s.JointCount, 2);
    EXPECT_EQ(back.s.PlaneMemberTable[1], b.s.PlaneMemberTable[1]);
    EXPECT_EQ(back.s.PlaneJointTable[2], b.s.PlaneJointTable[2]);
    EXPECT_EQ(back.s.PlaneJointLoadTable[2], b.s.PlaneJointLoadTable[2]);
}

// A model saved by its name is written to the file of that name: only the blanks at either end and a trailing
// ".KV1" in any letter case come off, every other "." stays, and the notice shown while the name is typed names
// exactly the file the save replaces. Beside "PORTAL.KV1", "PORTAL.V2.KV1" and "A.KV1", each save writes its
// one file and leaves the others byte for byte.
TEST_F(PlaneModelFileDialogsTest, ASaveWritesTheFileItsNoticeNamesAndNoOther)
{
    const struct {
        const char* typed;
        const char* written;  // the file in the model folder the save writes
        bool replaces;        // it existed: the notice names it
    } cases[] = {
        {"PORTAL.V2", "PORTAL.V2.KV1", true},
        {"PORTAL.V2.KV1", "PORTAL.V2.KV1", true},
        {"PORTAL   ", "PORTAL.KV1", true},
        {"  PORTAL", "PORTAL.KV1", true},
        {"  PORTAL.KV1  ", "PORTAL.KV1", true},
        {"portal.kv1", "PORTAL.KV1", true},
        {"Portal.V2.Kv1", "PORTAL.V2.KV1", true},
        {"PORTAL", "PORTAL.KV1", true},
        {"A.B", "A.B.KV1", false},
        {"PORTAL.V3", "PORTAL.V3.KV1", false},
        {"FRAME.KV3", "FRAME.KV3.KV1", false},  // another program's extension is part of the name
        {"PORTAL.", "PORTAL..KV1", false},
        {"NEW", "NEW.KV1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        fs::remove_all(folder / "KIV1");
        const std::vector<std::string> others = {"PORTAL.KV1", "PORTAL.V2.KV1", "A.KV1"};
        for (const std::string& name : others) savePortal(name);
        std::vector<std::string> before;
        for (const std::string& name : others) before.push_back(test_support::ReadBytes(folder / "KIV1" / name));

        for (const int language : {0, 1}) {
            b.s.LanguageFlag = language;
            const std::string notice = SaveNameNotice(b.s, c.typed);
            if (c.replaces)
                EXPECT_EQ(notice, std::string(c.written) + (language ? " will be overwritten.    " : " uzerine kaydedilecektir."));
            else
                EXPECT_EQ(notice, "");
        }
        ASSERT_EQ(ApplySaveName(b.s, c.typed).Result, Outcome::Done);
        const fs::path written = folder / "KIV1" / c.written;
        EXPECT_EQ(b.s.ModelPath, written.string());
        EXPECT_EQ(b.s.FileName, std::string(c.written).substr(0, std::string(c.written).size() - 4));
        // The file written holds the model on screen; every other file is as it was.
        PlaneFrameBuilder back;
        ASSERT_TRUE(PlaneReadModelFile(back.s, written));
        EXPECT_EQ(back.s.JointCount, 2);
        EXPECT_EQ(back.s.MemberCount, 1);
        for (std::size_t k = 0; k < others.size(); ++k)
            if (others[k] != c.written) {
                EXPECT_EQ(test_support::ReadBytes(folder / "KIV1" / others[k]), before[k]) << others[k];
            }
        std::vector<std::string> expected = others;
        if (!c.replaces) expected.push_back(c.written);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test_support::NamesIn(folder / "KIV1"), expected);
    }
}

// A model opened from a name with two dots is named after its whole file: the save-name box offers that name,
// and its OK writes the file it came from, not "PORTAL.KV1".
TEST_F(PlaneModelFileDialogsTest, AModelOpenedFromANameWithTwoDotsIsSavedBackToItsFile)
{
    savePortal("PORTAL.KV1");
    const std::string portal = test_support::ReadBytes(folder / "KIV1" / "PORTAL.KV1");
    test_support::WriteBytes(folder / "KIV1" / "PORTAL.V2.KV1", test_support::ReadBytes(folder / "KIV1" / "PORTAL.KV1"));
    ASSERT_EQ(ApplyOpenFile(b.s, folder / "KIV1", "PORTAL.V2.KV1").Result, Outcome::Done);
    EXPECT_EQ(b.s.FileName, "PORTAL.V2");
    b.s.ProjectTitle = "SECOND VERSION";
    EXPECT_EQ(SaveNameNotice(b.s, b.s.FileName), "PORTAL.V2.KV1 will be overwritten.    ");
    ASSERT_EQ(ApplySaveName(b.s, b.s.FileName).Result, Outcome::Done);
    EXPECT_EQ(test_support::ReadBytes(folder / "KIV1" / "PORTAL.KV1"), portal);
    PlaneFrameBuilder back;
    ASSERT_TRUE(PlaneReadModelFile(back.s, folder / "KIV1" / "PORTAL.V2.KV1"));
    EXPECT_EQ(back.s.ProjectTitle, "SECOND VERSION");

    // A listed file whose name starts with blanks is the file its name stands for.
    test_support::WriteBytes(folder / "KIV1" / "  PORTAL.KV1", portal);
    ASSERT_EQ(ApplyOpenFile(b.s, folder / "KIV1", "  PORTAL.KV1").Result, Outcome::Done);
    EXPECT_EQ(b.s.FileName, "  PORTAL");
    b.s.ProjectTitle = "BLANKS";
    EXPECT_EQ(SaveNameNotice(b.s, b.s.FileName), "  PORTAL.KV1 will be overwritten.    ");
    ASSERT_EQ(ApplySaveName(b.s, b.s.FileName).Result, Outcome::Done);
    EXPECT_EQ(test_support::ReadBytes(folder / "KIV1" / "PORTAL.KV1"), portal);
}

// A model read from a file of two extensions, or saved as one, is named after its whole file: the name offered,
// "A.KV1", stands for "A.KV1.KV1", and the save under it writes that file, never "A.KV1" beside it. "A.KV1"
// typed over another name is "A.KV1" itself.
TEST_F(PlaneModelFileDialogsTest, AModelOfTwoExtensionsIsSavedBackToItsOwnFile)
{
    const fs::path models = folder / "KIV1";
    savePortal("A.KV1");
    const std::string single = test_support::ReadBytes(models / "A.KV1");
    test_support::WriteBytes(models / "A.KV1.KV1", single);
    ASSERT_EQ(ApplyOpenFile(b.s, models, "A.KV1.KV1").Result, Outcome::Done);
    EXPECT_EQ(b.s.FileName, "A.KV1");
    b.s.ProjectTitle = "TWO EXTENSIONS";
    EXPECT_EQ(SaveNameNotice(b.s, b.s.FileName), "A.KV1.KV1 will be overwritten.    ");
    ASSERT_EQ(ApplySaveName(b.s, b.s.FileName).Result, Outcome::Done);
    EXPECT_EQ(b.s.FileName, "A.KV1");
    EXPECT_EQ(b.s.ModelPath, (models / "A.KV1.KV1").string());
    EXPECT_EQ(test_support::ReadBytes(models / "A.KV1"), single);
    PlaneFrameBuilder back;
    ASSERT_TRUE(PlaneReadModelFile(back.s, models / "A.KV1.KV1"));
    EXPECT_EQ(back.s.ProjectTitle, "TWO EXTENSIONS");

    // Typed over the name offered, "A.KV1" is the file of that name.
    b.s.FileName = "OTHER";
    EXPECT_EQ(SaveNameNotice(b.s, "A.KV1"), "A.KV1 will be overwritten.    ");

    // Saved as "B.KV1.KV1" beside "B.KV1", then saved again under the name offered: "B.KV1.KV1" both times.
    savePortal("B.KV1");
    const std::string other = test_support::ReadBytes(models / "B.KV1");
    b.s.ProjectTitle = "SAVED AS TWO";
    EXPECT_EQ(SaveNameNotice(b.s, "B.KV1.KV1"), "");
    ASSERT_EQ(ApplySaveName(b.s, "B.KV1.KV1").Result, Outcome::Done);
    EXPECT_EQ(b.s.FileName, "B.KV1");
    b.s.ProjectTitle = "SAVED AGAIN";
    EXPECT_EQ(SaveNameNotice(b.s, b.s.FileName), "B.KV1.KV1 will be overwritten.    ");
    ASSERT_EQ(ApplySaveName(b.s, b.s.FileName).Result, Outcome::Done);
    EXPECT_EQ(test_support::ReadBytes(models / "B.KV1"), other);
    ASSERT_TRUE(PlaneReadModelFile(back.s, models / "B.KV1.KV1"));
    EXPECT_EQ(back.s.ProjectTitle, "SAVED AGAIN");
    EXPECT_EQ(test_support::NamesIn(models), (std::vector<std::string>{"A.KV1", "A.KV1.KV1", "B.KV1", "B.KV1.KV1"}));
}

// A model read from another folder is saved into the model folder, as every save is; when that replaces a model
// there, the notice names the folder, since it is not the one the model came from, and the file read stays as it
// was. Once saved there, the model's folder is the model folder and the notice names the file alone.
TEST_F(PlaneModelFileDialogsTest, ASaveOutsideTheModelsOwnFolderNamesTheFolder)
{
    const fs::path models = folder / "KIV1", home = folder / "home";
    savePortal("PORTAL.KV1");
    const std::string there = test_support::ReadBytes(models / "PORTAL.KV1");
    fs::create_directories(home);
    b.s.ProjectTitle = "FROM HOME";
    ASSERT_TRUE(PlaneSaveModelFile(b.s, home / "PORTAL.KV1"));
    const std::string read = test_support::ReadBytes(home / "PORTAL.KV1");
    ASSERT_EQ(ApplyOpenFile(b.s, home, "PORTAL.KV1").Result, Outcome::Done);
    ASSERT_EQ(b.s.FileName, "PORTAL");
    // The scratch folder's name is longer than the notice shows: the model folder is named by its own name.
    const std::string where = "\xE2\x80\xA6/KIV1";
    EXPECT_EQ(SaveNameNotice(b.s, "PORTAL"), "PORTAL.KV1 will be overwritten (folder " + where + ").");
    EXPECT_EQ(SaveNameNotice(b.s, "NEW"), "Will be saved as NEW.KV1 (folder " + where + ").");
    b.s.LanguageFlag = 0;
    EXPECT_EQ(SaveNameNotice(b.s, "PORTAL"), "PORTAL.KV1 uzerine kaydedilecektir (klasor " + where + ").");
    EXPECT_EQ(SaveNameNotice(b.s, "NEW"), "NEW.KV1 olarak kaydedilecektir (klasor " + where + ").");

    b.s.ProjectTitle = "SAVED";
    ASSERT_EQ(ApplySaveName(b.s, "PORTAL").Result, Outcome::Done);
    EXPECT_EQ(b.s.ModelPath, (models / "PORTAL.KV1").string());
    EXPECT_NE(test_support::ReadBytes(models / "PORTAL.KV1"), there);
    EXPECT_EQ(test_support::ReadBytes(home / "PORTAL.KV1"), read);
    EXPECT_EQ(SaveNameNotice(b.s, "PORTAL"), "PORTAL.KV1 uzerine kaydedilecektir.");
    EXPECT_EQ(SaveNameNotice(b.s, "NEW"), "");
}

TEST_F(PlaneModelFileDialogsTest, OverwriteNoticeNamesTheFileThatExists)
{
    savePortal("FRAME.KV1");
    EXPECT_EQ(SaveNameNotice(b.s, "FRAME"), "FRAME.KV1 will be overwritten.    ");
    EXPECT_EQ(SaveNameNotice(b.s, "  FRAME.KV1"), "FRAME.KV1 will be overwritten.    ");
    EXPECT_EQ(SaveNameNotice(b.s, "OTHER"), "");
    EXPECT_EQ(SaveNameNotice(b.s, ""), "");
    // "A.B" is saved as A.B.KV1, and the notice is about that file only.
    savePortal("A.KV1");
    EXPECT_EQ(SaveNameNotice(b.s, "A.B"), "");
    savePortal("A.B.KV1");
    EXPECT_EQ(SaveNameNotice(b.s, "A.B"), "A.B.KV1 will be overwritten.    ");
    b.s.LanguageFlag = 0;
    EXPECT_EQ(SaveNameNotice(b.s, "FRAME"), "FRAME.KV1 uzerine kaydedilecektir.");
}

TEST_F(PlaneModelFileDialogsTest, ASaveThatCannotBeWrittenIsReportedAndChangesNoName)
{
    // A name with a folder separator names no file of the model folder.
    PlaneDialogResult r = ApplySaveName(b.s, "sub/FRAME");
    EXPECT_EQ(r.Result, Outcome::Refused);
    expectModelOnScreenKept();

    // The model folder cannot be made: a file stands where it belongs.
    test_support::WriteBytes(folder / "KIV1", "not a folder");
    r = ApplySaveName(b.s, "FRAME");
    EXPECT_EQ(r.Result, Outcome::Refused);
    EXPECT_FALSE(r.Message.empty());
    expectModelOnScreenKept();
    fs::remove(folder / "KIV1");

    // A folder that takes no files.
    fs::create_directories(folder / "KIV1");
    if (::geteuid() != 0) {
        ::chmod((folder / "KIV1").c_str(), 0500);
        r = ApplySaveName(b.s, "FRAME");
        ::chmod((folder / "KIV1").c_str(), 0700);
        EXPECT_EQ(r.Result, Outcome::Refused);
        expectModelOnScreenKept();
    }
    // A name the file system refuses: longer than a file name may be.
    r = ApplySaveName(b.s, std::string(300, 'N'));
    EXPECT_EQ(r.Result, Outcome::Refused);
    expectModelOnScreenKept();
    EXPECT_FALSE(window.messages.empty());
}

TEST_F(PlaneModelFileDialogsTest, SnapSpacingMustBeANumberAboveZero)
{
    EXPECT_EQ(ApplySnapSpacing(b.s, "2,5").Result, Outcome::Done);
    EXPECT_DOUBLE_EQ(b.s.SnapStep, 2.5);
    EXPECT_EQ(ApplySnapSpacing(b.s, "0.001").Result, Outcome::Done);  // 1 mm: the smallest step taken
    EXPECT_DOUBLE_EQ(b.s.SnapStep, 0.001f);
    EXPECT_EQ(ApplySnapSpacing(b.s, "2,5").Result, Outcome::Done);
    for (const char* bad : {"0", "-1", "abc", "", "0,0", "0.0001", "0,0009", "1e-5"}) {
        const PlaneDialogResult r = ApplySnapSpacing(b.s, bad);
        EXPECT_EQ(r.Result, Outcome::Refused) << bad;
        EXPECT_FALSE(r.Message.empty());
        EXPECT_DOUBLE_EQ(b.s.SnapStep, 2.5) << bad;
    }
    // The refusal says why: a blank box is empty, 1e309 too large (not "above zero"), 0.0001 below 1 mm.
    b.s.LanguageFlag = 1;
    EXPECT_EQ(ApplySnapSpacing(b.s, " ").Message, "The snap spacing is left empty: enter a number above zero.");
    EXPECT_EQ(ApplySnapSpacing(b.s, "1e309").Message,
              "Invalid snap spacing: \"1e309\". The number is too large: it must be at most 3.4028235E+38.");
    EXPECT_EQ(ApplySnapSpacing(b.s, "0.0001").Message, "The snap spacing must be at least 0.001 m (1 mm): \"0.0001\".");
    EXPECT_DOUBLE_EQ(b.s.SnapStep, 2.5);
}

TEST_F(PlaneModelFileDialogsTest, NewFolderIsMadeOnceAndAnExistingOneTakenAsItIs)
{
    fs::path made;
    EXPECT_EQ(ApplyNewFolder(b.s, folder, "JOBS ", made).Result, Outcome::Done);
    EXPECT_EQ(made, folder / "JOBS");
    EXPECT_TRUE(fs::is_directory(folder / "JOBS"));
    EXPECT_EQ(ApplyNewFolder(b.s, folder, "jobs", made).Result, Outcome::Done);
    EXPECT_TRUE(made.empty()) << "an existing folder: the lists do not move";
    EXPECT_EQ(ApplyNewFolder(b.s, folder, "a/b", made).Result, Outcome::Refused);
    EXPECT_FALSE(fs::exists(folder / "a"));
}

}  // namespace
}  // namespace kiv1
