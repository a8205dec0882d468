#include "installers/fonts/command_line.h"

#include <gtest/gtest.h>

namespace installers::fonts {
namespace {

TEST(FontInstallerCommandLine, SyncModeAndWhatFollowsTheInstallation)
{
    struct Case {
        const char* text;
        int mode;
        AfterInstall after;
    };
    const Case cases[] = {
        {"", 1, AfterInstall::ShowWindow},
        {"1", 1, AfterInstall::End},
        {"2", 2, AfterInstall::ClearAndEnd},
        {" 2", 2, AfterInstall::ShowWindow},  // mode 2, but not exactly "2"
        {"1.5", 2, AfterInstall::ShowWindow},  // halves round to even
        {"2.5", 2, AfterInstall::ShowWindow},
        {"0", 1, AfterInstall::ShowWindow},
        {"abc", 1, AfterInstall::ShowWindow},
        {"7x", 7, AfterInstall::ShowWindow},
        {"99999999999999", 2147483647, AfterInstall::ShowWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(SyncModeOf(c.text), c.mode);
        EXPECT_EQ(AfterInstallOf(c.text), c.after);
    }
}

}  // namespace
}  // namespace installers::fonts
