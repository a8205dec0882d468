// Making the application object without a display to show windows on (DISPLAY not set, or naming an X server
// that is not there, as on a remote login without forwarding): the program ends with 1 and says that no display
// could be used and which one it tried, instead of aborting (134, "Aborted") inside the toolkit. With a display
// the toolkit can use, it goes on.

#include "platform/qt/application.h"

#include "tests/support/scratch_files.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Start {
    int status = 0;  // the child's wait status
    std::string said;
};

// Makes the application in a child process with the settings given (empty: not set), its error stream into a
// file; the child ends with 0 once the application is made.
Start StartWith(const fs::path& folder, const char* platform, const char* display)
{
    const fs::path said = folder / "said.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 2);
        ::unsetenv("WAYLAND_DISPLAY");
        if (*platform) ::setenv("QT_QPA_PLATFORM", platform, 1); else ::unsetenv("QT_QPA_PLATFORM");
        if (*display) ::setenv("DISPLAY", display, 1); else ::unsetenv("DISPLAY");
        platform::ensureApplication();
        ::_exit(0);
    }
    Start start;
    ::waitpid(child, &start.status, 0);
    start.said = test_support::ReadBytes(said);
    return start;
}

TEST(ApplicationStartTest, WithoutADisplayTheProgramEndsWithOneNamingIt)
{
    if (QCoreApplication::instance()) GTEST_SKIP() << "an application was made in this process already";
    const fs::path folder = test_support::ScratchFolderOfThisTest("platform_qt");
    struct Case {
        const char* name;
        const char* display;
        std::string named;
    };
    for (const Case& c : {Case{"DISPLAY not set", "", "DISPLAY is not set"},
                          Case{"no X server there", ":97531", "DISPLAY=:97531"}}) {
        SCOPED_TRACE(c.name);
        const Start start = StartWith(folder, "", c.display);
        EXPECT_TRUE(WIFEXITED(start.status)) << "ended by signal " << WTERMSIG(start.status) << ": " << start.said;
        if (WIFEXITED(start.status)) {
            EXPECT_EQ(WEXITSTATUS(start.status), 1) << start.said;
        }
        EXPECT_NE(start.said.find("Ekran kullanılamadı, pencere açılamıyor / No display could be used to show the "
                                  "window (" + c.named + ")"),
                  std::string::npos)
            << start.said;
    }
    // A display the toolkit can use: the application is made and the program goes on.
    const Start start = StartWith(folder, "offscreen", "");
    ASSERT_TRUE(WIFEXITED(start.status)) << start.said;
    EXPECT_EQ(WEXITSTATUS(start.status), 0) << start.said;
    EXPECT_EQ(start.said.find("No display"), std::string::npos) << start.said;
}

}  // namespace
