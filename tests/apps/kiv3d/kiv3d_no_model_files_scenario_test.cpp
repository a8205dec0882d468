// Kiv3D's file browser given a name of something that is no model file, in each kind it reads (".KV3", ".S2K",
// ".KV1"): a pipe (whose open held the whole program until it was killed), a link to /dev/zero (read until memory
// ran out), a folder, and a sparse file far larger than any model (a gigabyte was read for seconds first). Each is
// refused with a message naming the path and what it is, the browser stays open saying the model is unchanged, the
// model on screen stays, and no file of the folder changes. A save and an S2K export under a name longer than a
// folder takes say the name is too long, and write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/ui/file_browser_dialog.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/no_model_files.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DNoModelFilesScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DNoModelFilesScenarioTest() : Kiv3DProgramTest("kiv3d_no_model_files_scenario") {}
    void CloseOpenWindows() override
    {
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Unload();
    }

    // The program with a 4 m cantilever read from "PORTAL.KV3" through the browser.
    void StartWithPortal()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(WriteModel("PORTAL", [](testing::ModelBuilder& b) {
            b.Joint(0, 0, 0, 1);
            b.Joint(4, 0, 0);
            b.Member(1, 2, {100, 10000, 10000, 10000}, 0, 0, 0, "B1");
            b.JointLoad(2, 1, 0, 0, -2);
            b.State().ProjectTitle = "KEPT";
        }));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PORTAL.KV3"));
        ASSERT_EQ(S().ProjectTitle, "KEPT");
        filePath = S().FilePath;
    }

    // The model read from PORTAL.KV3, as it was.
    void ExpectPortal()
    {
        EXPECT_EQ(S().ProjectTitle, "KEPT");
        EXPECT_EQ(S().JointCount, 2);
        EXPECT_EQ(S().MemberCount, 1);
        EXPECT_EQ(S().JointTable[2].X, 4.0f);
        EXPECT_EQ(S().FilePath, filePath);
    }

    // Every entry of the model folder: a file of up to a megabyte with its bytes, anything else (a pipe, which must
    // not be read, a link, a folder, the huge file) with its kind, size and time of change.
    std::vector<std::string> FolderNow()
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(modelFolder)) {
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

    // The browser opened with `command` (1 read, 2 save), in kind `kind`; a read picks `name` in the file list, a
    // save has it pasted into the name box; then `before` runs (what the test changes behind the browser's back) and
    // OK is clicked. The picture of the browser with its status line goes to the gallery as `picture`. The browser
    // is expected to stay open, refusing; it is closed afterwards. The status line it showed is returned.
    std::string RefusedThroughBrowser(int command, int kind, const std::string& name, const std::string& picture,
                                      const std::function<void()>& before = {})
    {
        FileBrowserDialog& b = OpenBrowser(command);
        EXPECT_TRUE(b.Loaded());
        if (!b.Loaded()) return {};
        if (kind != 0) EXPECT_TRUE(sim::chooseFromList(b.Combo1(), kind));
        if (command == 1) {
            bool listed = false;
            for (int k = 0; k < b.File1().listCount(); ++k)
                if (b.File1().list(k) == name) {
                    b.File1().setListIndex(k);
                    listed = true;
                }
            EXPECT_TRUE(listed) << name << " is not listed";
        } else {
            test_support::EmptyAndPaste(b.Text1(), name);
        }
        if (before) before();
        ClickCentre(b.TitleBar().OkButton());
        EXPECT_TRUE(sim::waitUntil([&] { return !messages.empty(); })) << b.StatusBar1().caption();
        EXPECT_TRUE(b.Loaded());
        const std::string status = b.StatusBar1().caption();
        gallery::save(platform::windowPicture(b.Form()), picture);
        b.Unload();
        EXPECT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
        return status;
    }

    std::string filePath;
};

TEST_F(Kiv3DNoModelFilesScenarioTest, ANameOfNoModelFileIsRefusedNamingWhatItIsAndTheModelStays)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPortal());
    const struct {
        int kind;
        const char* extension;
    } kinds[] = {{0, ".KV3"}, {1, ".S2K"}, {2, ".KV1"}};
    const std::vector<std::string> before = FolderNow();
    for (const auto& k : kinds)
        for (const auto& c : test_support::NoModelFileCases()) {
            if (c.kind == test_support::NoModelFile::Socket) continue;  // as the library tests show
            SCOPED_TRACE(std::string(k.extension) + ", " + c.name);
            const fs::path path = modelFolder / (std::string("X") + k.extension);
            // The browser lists regular files alone: the huge file is listed as it is, the others take the place of a
            // file listed before OK.
            if (c.kind == test_support::NoModelFile::Huge)
                ASSERT_TRUE(test_support::MakeNoModelFile(c.kind, path));
            else
                test_support::WriteBytes(path, "LISTED\r\n");
            std::vector<std::string> made;
            messages.clear();
            std::string status;
            {
                const test_support::PipeWatchdog watchdog({path});
                const std::string picture = std::string("kiv3d_no_model_file_") + (k.extension + 1) + "_" +
                                            std::to_string(static_cast<int>(c.kind));
                status = RefusedThroughBrowser(1, k.kind, path.filename().string(), picture, [&] {
                    ASSERT_TRUE(test_support::MakeNoModelFile(c.kind, path));
                    made = FolderNow();
                });
                EXPECT_FALSE(watchdog.Fired()) << "the read waited on the pipe";
            }
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find("Dosya acilamadi: " + path.string() + " " + c.turkish), std::string::npos)
                << messages[0];
            EXPECT_EQ(status, std::string("X") + k.extension + " okunamadi; model degismedi.");
            ExpectPortal();
            EXPECT_EQ(FolderNow(), made);
            fs::remove_all(path);
        }
    EXPECT_EQ(FolderNow(), before);
}

// A save and an S2K export under a name of 252 letters (with the extension longer than a folder takes) say the
// name is too long, naming the path shortened in the middle: the model, its path and every file stay as they were.
TEST_F(Kiv3DNoModelFilesScenarioTest, ASaveUnderANameTooLongSaysSoAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPortal());
    const std::vector<std::string> before = FolderNow();
    const std::string name(252, 'L');
    for (const auto& [kind, extension] : {std::pair{0, ".KV3"}, std::pair{1, ".S2K"}}) {
        SCOPED_TRACE(extension);
        messages.clear();
        const std::string status =
            RefusedThroughBrowser(2, kind, name, std::string("kiv3d_save_name_too_long_") + (extension + 1));
        const std::string path = (modelFolder / (name + extension)).string();
        const std::string said =
            "Dosya adi dosya sistemi icin fazla uzun: " + path.substr(0, 31) + "\xE2\x80\xA6" + path.substr(path.size() - 32);
        EXPECT_NE(std::find(messages.begin(), messages.end(), said), messages.end())
            << (messages.empty() ? "no message" : messages.front());
        EXPECT_NE(status.find("kaydedilemedi"), std::string::npos) << status;
        ExpectPortal();
        EXPECT_EQ(FolderNow(), before);
    }
}

}  // namespace
}  // namespace kiv3d
