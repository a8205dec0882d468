// What Kiv1's model file dialogs decide: the open-file OK keeps the model when the file cannot be read,
// the save name and its overwrite notice, a save that cannot be written, the snap spacing and a new folder.
#include "planeframe/ui/plane_model_file_dialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(PlaneModelFileDialogsTest, SaveNameIsCutAtItsFirstPointAndWrittenInTheModelFolder)
{
    EXPECT_EQ(SaveNameOf("FRAME.KV1 "), "FRAME");
    EXPECT_EQ(SaveNameOf("A.B"), "A");
    EXPECT_EQ(SaveNameOf("   "), "");

    // The model folder does not exist yet: it is made.
    PlaneDialogResult r = ApplySaveName(b.s, "FRAME.KV1");
    EXPECT_EQ(r.Result, Outcome::Done);
    EXPECT_TRUE(fs::is_regular_file(folder / "KIV1" / "FRAME.KV1"));
    EXPECT_EQ(b.s.FileName, "FRAME");
    EXPECT_EQ(b.s.ModelPath, (folder / "KIV1" / "FRAME.KV1").string());

    r = ApplySaveName(b.s, "A.B");
    EXPECT_EQ(r.Result, Outcome::Done);
    EXPECT_TRUE(fs::is_regular_file(folder / "KIV1" / "A.KV1"));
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

TEST_F(PlaneModelFileDialogsTest, OverwriteNoticeNamesTheFileThatExists)
{
    savePortal("FRAME.KV1");
    EXPECT_EQ(SaveNameNotice(b.s, "FRAME"), "FRAME.KV1 will be overwritten.    ");
    EXPECT_EQ(SaveNameNotice(b.s, "  FRAME.KV1"), "FRAME.KV1 will be overwritten.    ");
    EXPECT_EQ(SaveNameNotice(b.s, "OTHER"), "");
    EXPECT_EQ(SaveNameNotice(b.s, ""), "");
    // "A.B" is saved as A.KV1, yet the notice is about A.B.KV1.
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
