// Kiv1 under a window manager: the program on the X server of the test process with openbox managing its
// windows, and the X server's pointer and keyboard for the test. SetUp waits until the window manager has given
// the main window the keyboard; TearDown closes the page and the dialogs a test left open. Without Xvfb or
// openbox the test is skipped with a message.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/x_desktop.h"

namespace kiv1 {

class Kiv1XDesktopTest : public Kiv1ProgramTest, protected test_support::XDesktopUser {
protected:
    // The program's screen is the X server's (1280 x 1024 unless the test's X server has another size).
    explicit Kiv1XDesktopTest(std::string area, int screenWidth = 1280, int screenHeight = 1024)
        : Kiv1ProgramTest(std::move(area), screenWidth, screenHeight)
    {
    }

    void SetUp() override
    {
        if (!test_support::Desktop().Running()) GTEST_SKIP() << test_support::Desktop().Problem();
        Kiv1ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        // The window manager has taken the main window once it has given it the keyboard.
        ASSERT_TRUE(HoldsTheKeyboard(w().Form())) << "the main window did not get the keyboard";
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

    // `form` holds the keyboard and a key typed on the X server reaches it (a failure names the main window).
    ::testing::AssertionResult TakesTheKeyboard(platform::Form& form, xcb_keysym_t key)
    {
        return XDesktopUser::TakesTheKeyboard(form, key, w().Form());
    }
};

}  // namespace kiv1
