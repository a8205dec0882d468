// The notes of an ".S2K" import on a screen of the size this test program is built for (800 x 600 or 1280 x 1024),
// on an X server of its own with openbox managing it: a FRAME line of 9,690 characters without its member's number
// is passed over and named. The note quotes the line as every message quotes a text, its first 40 characters,
// "…" and its length, and the box stands inside the screen's work area, frame and all, every line of its text
// whole and its button in reach. The note quoted the whole line: the box was far higher than the screen, its
// button below it. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/qt/app_settings.h"
#include "platform/qt/dialogs.h"
#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;

class Kiv3DLongNoteTest : public Kiv3DXDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv3DLongNoteTest() : Kiv3DXDesktopTest("kiv3d_long_note") {}
};

TEST_P(Kiv3DLongNoteTest, TheNoteQuotesTheLineShortenedAndStandsWholeOnTheScreen)
{
    const bool english = GetParam() == 1;
    platform::saveSetting("Settings", "KIVlanguage", std::to_string(GetParam()));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // The portal of three members and, after them, a line without its member's number.
    std::string line = "J=4,1 SEC=30x50 ";
    line += std::string(9'690 - line.size(), '7');
    std::string text = test_support::S2kText();
    text.insert(text.find("END\r\n"), line + "\r\n");
    fs::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "LONGLINE.S2K", text);
    platform::setDialogResponder({});  // the notes are a window of their own

    const std::optional<FramedBox> read = ReadAndAnswerMessageBox([&] { ReadThroughBrowser(1, "LONGLINE.S2K"); });
    ASSERT_TRUE(read) << "no notes were shown";
    const std::string& shown = read->box.text;
    EXPECT_NE(shown.find("\"" + line.substr(0, 40) + "\xE2\x80\xA6 (9690 " + (english ? "characters)\"" : "karakter)\"")),
              std::string::npos)
        << shown.substr(0, 300);
    EXPECT_LT(shown.size(), 1000u) << "the line is quoted whole";
    ExpectWholeOnTheScreen(*read);
    gallery::save(read->box.picture, std::string("kiv3d_long_s2k_note_") + (english ? "english_" : "turkish_") +
                                         std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
    // The file is read without the line.
    EXPECT_EQ(S().JointCount, 4);
    EXPECT_EQ(S().MemberCount, 3);
    EXPECT_EQ(S().ModelPath, (modelFolder / "LONGLINE").string());
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv3DLongNoteTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "English_" : "Turkish_") +
                                    std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT);
                         });

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv)
{
    return test_support::RunTestsOnDesktop(argc, argv, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT);
}
