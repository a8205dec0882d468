// Kiv3D under a window manager: the program on the X server of the test process with openbox managing its
// windows, and the X server's pointer and keyboard for the test. Without Xvfb or openbox the test is skipped
// with a message.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/x_desktop.h"

namespace kiv3d {

class Kiv3DXDesktopTest : public Kiv3DProgramTest, protected test_support::XDesktopUser {
protected:
    explicit Kiv3DXDesktopTest(std::string area) : Kiv3DProgramTest(std::move(area)) {}

    void SetUp() override
    {
        if (!test_support::Desktop().Running()) GTEST_SKIP() << test_support::Desktop().Problem();
        Kiv3DProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
    }
    void TearDown() override
    {
        Disconnect();
        Kiv3DProgramTest::TearDown();
    }
};

}  // namespace kiv3d
