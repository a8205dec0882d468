// Kiv1's open dialog, its listed file turned into something that is no model file before OK (a pipe, whose open
// held the whole program until it was killed; a link to /dev/zero, read until memory ran out; a folder), and a
// sparse file far larger than any model listed as it is: each is refused with a message naming the path and what
// it is, the dialog stays open, the model on screen stays and nothing in the model folder changes. A save in a
// model folder whose path leaves no room for the file's temporary name beside it says the path is too long,
// naming it shortened in the middle, and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_save_model_file.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/no_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

// A 5 m beam on two supports titled `title`, written as `file` (saved in a scratch folder and its bytes copied, so
// that a folder where no save fits takes it too).
void WriteBeam(const fs::path& file, const std::string& title)
{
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
    const fs::path saved = test_support::ScratchFolder("kiv1_no_model_files_beams", "beam") / "BEAM.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(*model, saved).ok);
    fs::create_directories(file.parent_path());
    test_support::WriteBytes(file, test_support::ReadBytes(saved));
}

// Every entry of `folder`: a file of up to a megabyte with its bytes, anything else (a pipe, which must not be
// read, a link, a folder, a huge file) with its kind, size and time of change.
std::vector<std::string> FolderNow(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string line = entry.path().filename().string() + ":" + std::to_string(static_cast<int>(status.type()));
        std::error_code ec;
        if (fs::is_regular_file(status) && entry.file_size() <= (1u << 20))
            line += ":" + test_support::ReadBytes(entry.path());
        else if (fs::is_regular_file(status))
            line += ":" + std::to_string(entry.file_size()) + ":" +
                    std::to_string(fs::last_write_time(entry.path(), ec).time_since_epoch().count());
        found.push_back(line);
    }
    std::sort(found.begin(), found.end());
    return found;
}

class Kiv1NoModelFilesScenarioTest : public Kiv1ProgramTest {
protected:
    explicit Kiv1NoModelFilesScenarioTest(std::string area = "kiv1_no_model_files_scenario") : Kiv1ProgramTest(std::move(area)) {}

    fs::path modelFolder() { return programFolder / "KIV1"; }

    // The beam opened from "PORTAL.KV1" through the open dialog.
    void OpenPortal()
    {
        ASSERT_NO_FATAL_FAILURE(WriteBeam(modelFolder() / "PORTAL.KV1", "KEPT"));
        clickButton(w().Command(21));
        PlaneOpenFileDialog& dialog = program->OpenFileDialog();
        ASSERT_TRUE(dialog.Loaded());
        ASSERT_TRUE(Pick(dialog, "PORTAL.KV1"));
        sim::click(dialog.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog.Loaded(); }));
        ASSERT_EQ(s().ProjectTitle, "KEPT");
        modelPath = s().ModelPath;
    }
    // Chooses the line `name` of the dialog's file list; false when it is not listed.
    static bool Pick(PlaneOpenFileDialog& dialog, const std::string& name)
    {
        for (int k = 0; k < dialog.File1().listCount(); ++k)
            if (dialog.File1().list(k) == name) {
                dialog.File1().setListIndex(k);
                return true;
            }
        return false;
    }
    void ExpectPortal()
    {
        EXPECT_EQ(s().ProjectTitle, "KEPT");
        EXPECT_EQ(s().JointCount, 2);
        EXPECT_EQ(s().PlaneJointTable[2].X, 5.0f);
        EXPECT_EQ(s().ModelPath, modelPath);
    }

    std::string modelPath;
};

TEST_F(Kiv1NoModelFilesScenarioTest, AListedFileThatIsNoModelFileIsRefusedNamingWhatItIsAndTheModelStays)
{
    ASSERT_NO_FATAL_FAILURE(OpenPortal());
    const std::vector<std::string> before = FolderNow(modelFolder());
    for (const auto& c : test_support::NoModelFileCases()) {
        if (c.kind == test_support::NoModelFile::Socket) continue;  // as the library tests show
        SCOPED_TRACE(c.name);
        const fs::path path = modelFolder() / "X.KV1";
        // The huge file is listed as it is; the others take the place of a model file listed.
        if (c.kind == test_support::NoModelFile::Huge)
            ASSERT_TRUE(test_support::MakeNoModelFile(c.kind, path));
        else
            ASSERT_NO_FATAL_FAILURE(WriteBeam(path, "LISTED"));
        clickButton(w().Command(21));
        PlaneOpenFileDialog& dialog = program->OpenFileDialog();
        ASSERT_TRUE(dialog.Loaded());
        ASSERT_TRUE(Pick(dialog, "X.KV1")) << "not listed";
        ASSERT_TRUE(test_support::MakeNoModelFile(c.kind, path));
        const std::vector<std::string> made = FolderNow(modelFolder());
        messages.clear();
        {
            const test_support::PipeWatchdog watchdog({path});
            sim::click(dialog.TitleBar().OkButton(), {10, 8});
            EXPECT_TRUE(sim::waitUntil([&] { return !messages.empty(); }));
            EXPECT_FALSE(watchdog.Fired()) << "the read waited on the pipe";
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Dosya acilamadi: " + path.string() + " " + c.turkish);
        EXPECT_TRUE(dialog.Loaded());
        gallery::save(platform::windowPicture(dialog.Form()),
                      "kiv1_no_model_file_" + std::to_string(static_cast<int>(c.kind)));
        dialog.Unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !dialog.Loaded(); }));
        ExpectPortal();
        EXPECT_EQ(FolderNow(modelFolder()), made);
        fs::remove_all(path);
    }
    EXPECT_EQ(FolderNow(modelFolder()), before);
}

// A scratch area whose program folder's "KIV1" folder has a path of 4076 bytes: a model file of a short name fits
// the 4096 bytes a path may have, its temporary file beside it (the name, a mark and six letters) does not.
std::string DeepArea()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string area = "kiv1_deep_folder_scenario";
    const std::size_t fixed = std::strlen(KIV_TEST_BINARY_DIR) + 1 + area.size() + 1 + std::strlen(info->test_suite_name()) +
                              1 + std::strlen(info->name()) + std::strlen("/program/KIV1");
    std::string deep = area;
    std::size_t length = fixed;
    while (length + 250 < 4076) {
        deep += "/" + std::string(200, 'D');
        length += 201;
    }
    deep += "/" + std::string(4076 - length - 1, 'D');
    return deep;
}

class Kiv1DeepFolderScenarioTest : public Kiv1NoModelFilesScenarioTest {
protected:
    Kiv1DeepFolderScenarioTest() : Kiv1NoModelFilesScenarioTest(DeepArea()) {}
};

TEST_F(Kiv1DeepFolderScenarioTest, ASaveWhosePathIsTooLongSaysSoAndWritesNothing)
{
    ASSERT_EQ(modelFolder().native().size(), 4076u);
    ASSERT_NO_FATAL_FAILURE(OpenPortal());
    const std::vector<std::string> before = FolderNow(modelFolder());
    messages.clear();
    clickButton(w().Command(22));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(box.Loaded());
    ASSERT_EQ(box.Text1().text(), "PORTAL");
    sim::click(box.TitleBar().OkButton(), {10, 8});
    const std::string path = (modelFolder() / "PORTAL.KV1").string();
    const std::string said = "Dosyanin yolu dosya sistemi icin fazla uzun: " + path.substr(0, 31) + "\xE2\x80\xA6" +
                             path.substr(path.size() - 32);
    ASSERT_TRUE(sim::waitUntil([&] { return box.StatusBar1().caption() == said; })) << box.StatusBar1().caption();
    EXPECT_TRUE(box.Loaded());
    gallery::save(platform::windowPicture(box.Form()), "kiv1_save_path_too_long");
    EXPECT_EQ(messages, std::vector<std::string>{said});
    box.Unload();
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    ExpectPortal();
    EXPECT_EQ(FolderNow(modelFolder()), before);
}

}  // namespace
}  // namespace kiv1
