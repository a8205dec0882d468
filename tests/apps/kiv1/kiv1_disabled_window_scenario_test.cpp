// Kiv1's main window while a dialog has disabled it: its toolbar takes no click and the window manager
// cannot close it, so the model a dialog works on stays as it was; once the dialog closes, all of it works.
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/testing/input_simulation.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1DisabledWindowTest : public Kiv1ProgramTest {
protected:
    Kiv1DisabledWindowTest() : Kiv1ProgramTest("kiv1_disabled_window") {}

    // "PORTAL.KV1", a portal of two members on three joints, in the model folder.
    void writePortal()
    {
        fs::create_directories(programFolder / "KIV1");
        test_support::WriteBytes(programFolder / "KIV1" / "PORTAL.KV1", test_support::PlaneFrameText());
    }
};

TEST_F(Kiv1DisabledWindowTest, ClearAllDataAndTheWindowsCloseAreRefusedWhileTheNameBoxIsOpen)
{
    writePortal();
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().MemberCount, 2);
    ASSERT_EQ(s().JointCount, 3);

    // W opens the name box, which disables the main window; C (clear all data) and the window manager's
    // close reach nothing.
    clickButton(w().Command(22));
    ASSERT_TRUE(program->InputBox().Loaded());
    ASSERT_FALSE(w().Form().enabled());
    clickButton(w().Command(20));
    EXPECT_EQ(s().MemberCount, 2) << "the model was cleared";
    sim::closeFromWindowManager(w().Form());
    EXPECT_TRUE(w().Form().visible()) << "the main window was closed";
    ASSERT_TRUE(program->InputBox().Loaded());

    // OK saves the model as it is.
    program->InputBox().Text1().setText("");
    sim::typeText(program->InputBox().Text1(), "PORTAL");
    sim::click(program->InputBox().TitleBar().OkButton(), {10, 8});
    ASSERT_FALSE(program->InputBox().Loaded());
    ASSERT_TRUE(w().Form().enabled());
    EXPECT_EQ(s().MemberCount, 2);

    // Enabled again: C clears, and the file saved reads back with both members.
    clickButton(w().Command(20));
    EXPECT_EQ(s().MemberCount, 0);
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    EXPECT_EQ(s().MemberCount, 2);
    EXPECT_EQ(s().JointCount, 3);
}

}  // namespace
}  // namespace kiv1
