// A message naming a path that holds one folder name of 250 letters, on a screen of the size this test program
// is built for (800 x 600 or 1280 x 1024), on an X server of its own with openbox managing it: Kiv1's program
// folder lies in such a folder, and a damaged model opened through the open-file dialog is refused with a
// message naming it. The box stands inside the screen's work area, frame and all, every line of its text whole
// and its button in reach. At 800 x 600 the box was as wide as the screen, its frame and the path cut at the
// screen's edges. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/qt/testing/standard_box_on_screen.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

const std::string kLongFolder(250, 'A');

class Kiv1LongMessageTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1LongMessageTest()
        : Kiv1XDesktopTest("kiv1_long_message/" + kLongFolder, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT, GetParam())
    {
    }

    // Opens the model folder's "PORTAL.KV1" through the open-file dialog; the box its refusal shows is read and
    // answered with its first button.
    std::optional<FramedBox> OpenAndReadTheRefusal()
    {
        ClickOn(w().Command(21));
        PlaneOpenFileDialog& open = program->OpenFileDialog();
        EXPECT_TRUE(sim::waitUntil([&] { return open.Loaded(); }));
        for (int k = 0; k < open.File1().listCount(); ++k)
            if (open.File1().list(k) == "PORTAL.KV1") open.File1().setListIndex(k);
        sim::wait(600);  // not the second click of a double click
        std::optional<FramedBox> read = ReadAndAnswerMessageBox([&] { ClickOn(open.TitleBar().OkButton()); });
        if (open.Loaded()) open.Unload();
        return read;
    }
};

TEST_P(Kiv1LongMessageTest, TheMessageStandsWholeOnTheScreen)
{
    const bool english = GetParam() == 1;
    const fs::path folder = programFolder / "KIV1";
    ASSERT_NE(folder.string().find("/" + kLongFolder + "/"), std::string::npos);
    fs::create_directories(folder);
    // The portal with a count that is no number: the file is refused naming itself.
    std::string damaged = test_support::PlaneFrameText();
    damaged.replace(damaged.find("3,2,2,0,4"), 9, "3,2,X,0,4");
    test_support::WriteBytes(folder / "PORTAL.KV1", damaged);
    platform::setDialogResponder({});  // the message is a window of its own

    const std::optional<FramedBox> read = OpenAndReadTheRefusal();
    ASSERT_TRUE(read) << "no message was shown";
    const sim::StandardBoxOnScreen& box = read->box;
    EXPECT_NE(box.text.find((folder / "PORTAL.KV1").string()), std::string::npos) << box.text;
    ExpectWholeOnTheScreen(*read);
    gallery::save(box.picture, std::string("kiv1_long_path_message_") + (english ? "english_" : "turkish_") +
                                   std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
    // The refusal leaves the program with no model, and it goes on.
    EXPECT_EQ(s().JointCount, 0);
    EXPECT_FALSE(program->EndCode());
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1LongMessageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "English_" : "Turkish_") +
                                    std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT);
                         });

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv)
{
    return test_support::RunTestsOnDesktop(argc, argv, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT);
}
