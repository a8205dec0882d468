// Kiv1 under a window manager: the program on the X server of the test process with openbox managing its
// windows, and the X server's pointer and keyboard for the test. SetUp waits until the window manager has given
// the main window the keyboard; TearDown closes the page and the dialogs a test left open. Without Xvfb or
// openbox the test is skipped with a message.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/print/plane_print_run.h"
#include "platform/qt/check_box.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"
#include "tests/support/x_desktop.h"

namespace kiv1 {

class Kiv1XDesktopTest : public Kiv1ProgramTest, protected test_support::XDesktopUser {
protected:
    // The program's screen is the X server's (1280 x 1024 unless the test's X server has another size); the
    // language Turkish (0) unless given.
    explicit Kiv1XDesktopTest(std::string area, int screenWidth = 1280, int screenHeight = 1024, int language = 0)
        : Kiv1ProgramTest(std::move(area), screenWidth, screenHeight, language)
    {
    }

    void SetUp() override
    {
        if (!test_support::Desktop().Running()) GTEST_SKIP() << test_support::Desktop().Problem();
        Kiv1ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        // The window manager has taken the main window once it has given it the keyboard.
        ASSERT_TRUE(HoldsTheKeyboard(w().Form(), kFirstFocusMs)) << "the main window did not get the keyboard";
        platform::testing::flush();
    }
    void TearDown() override
    {
        Disconnect();
        if (program) {
            if (program->Page().Loaded()) program->Page().Close();
            if (program->InputBox().Loaded()) program->InputBox().Unload();
            if (program->OpenFileDialog().Loaded()) program->OpenFileDialog().Unload();
        }
        Kiv1ProgramTest::TearDown();
    }

    using XDesktopUser::ClickOn;
    void ClickOn(controls::Button& b) { ClickOn(b.window()); }

    // Writes the two-member portal as "KIV1/PORTAL.KV1" and opens it as a user does: the open-file command, the
    // file chosen in the list, OK.
    void OpenThePortalFile()
    {
        std::filesystem::create_directories(programFolder / "KIV1");
        test_support::WriteBytes(programFolder / "KIV1" / "PORTAL.KV1", test_support::PlaneFrameText());
        ClickOn(w().Command(21));
        PlaneOpenFileDialog& open = program->OpenFileDialog();
        ASSERT_TRUE(platform::testing::waitUntil([&] { return open.Loaded(); }));
        for (int k = 0; k < open.File1().listCount(); ++k)
            if (open.File1().list(k) == "PORTAL.KV1") open.File1().setListIndex(k);
        platform::testing::wait(600);  // not the second click of a double click
        ClickOn(open.TitleBar().OkButton());
        ASSERT_TRUE(platform::testing::waitUntil([&] { return !open.Loaded() && w().Form().enabled(); }))
            << "the chosen name is \"" << open.ChosenName().caption() << "\"; the last message: " << (messages.empty() ? "none" : messages.back());
    }
    // The print dialog opened from the results and its report printed to the text file.
    void PrintToTheTextFile()
    {
        ClickOn(w().Command(26));
        PlanePrintDialog* d = nullptr;
        ASSERT_TRUE(platform::testing::waitUntil(
            [&] { return (d = program->PrintCommand().Dialog()) && d->IsOpen() && d->Form().isShown(); }));
        const platform::Rect option = d->Target(1).screenRect();
        ClickOnScreen({option.left + 6, (option.top + option.bottom) / 2});
        ASSERT_TRUE(platform::testing::waitUntil([&] { return d->Choices().Target == PrintToTextFile; }));
        platform::testing::wait(600);  // not the second click of a double click
        ClickOn(d->PrintButton().window());
    }
    // The portal opened, analysed and its report printed once to the text file, which the test then finds
    // written and the print dialog closed.
    void PrintThePortalsReportOnce()
    {
        ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
        ClickOn(w().ModeButton(1));
        ASSERT_TRUE(platform::testing::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); }))
            << "the analysis did not run";
        platform::testing::wait(600);  // not the second click of a double click
        ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile());
        const std::filesystem::path prn = PlanePrintFile(s(), ".PRN");
        ASSERT_TRUE(platform::testing::waitUntil(
            [&] { return std::filesystem::is_regular_file(prn) && !program->PrintCommand().Dialog()->IsOpen(); }))
            << prn;
    }
    // `form` holds the keyboard and a key typed on the X server reaches it (a failure names the main window).
    ::testing::AssertionResult TakesTheKeyboard(platform::Form& form, xcb_keysym_t key)
    {
        return XDesktopUser::TakesTheKeyboard(form, key, w().Form());
    }
};

}  // namespace kiv1
