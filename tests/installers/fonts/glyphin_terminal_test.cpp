// Glyphin started from a terminal, as a user starts "Glyphin 1" or the start script: fontconfig and fc-cache run
// in process groups of their own, which are not the terminal's foreground group. A terminal that stops such a
// process when it writes ("stty tostop") must not stop them on a warning of fontconfig's: the run would wait the
// whole deadline and then blame a pipe that is not there.

#include "tests/installers/fonts/glyphin_program_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using glyphin_test::GlyphinProgramTest;

class GlyphinOnATerminalTest : public GlyphinProgramTest {
protected:
    // Runs the program with `argument` on a terminal of its own (it leads the terminal's foreground group) that
    // stops a background process writing to it; everything written there goes into `said`. The exit code, or
    // none when it had not ended within `limit` (it is then killed).
    std::optional<int> RunOnATerminal(const std::string& argument, std::string& said, std::chrono::seconds limit)
    {
        std::vector<std::string> env = Environment();
        std::vector<std::string> arguments = {program, argument};
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int terminal = -1;
        const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        if (pid < 0) return std::nullopt;
        if (pid == 0) {
            termios modes{};
            ::tcgetattr(0, &modes);
            modes.c_lflag |= TOSTOP;
            ::tcsetattr(0, TCSANOW, &modes);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        bool ended = false;
        for (;;) {
            pollfd output{terminal, POLLIN, 0};
            if (::poll(&output, 1, 20) > 0) {
                char buffer[4096];
                const ssize_t n = ::read(terminal, buffer, sizeof buffer);
                if (n > 0) said.append(buffer, static_cast<std::size_t>(n));
            }
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) break;
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ::close(terminal);
        if (!ended) return std::nullopt;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
};

// A configuration that fontconfig reads with a warning (an element it does not know), over the system's.
// "1" and "2" end with 0 well within the deadline, having put the fonts in place (and cleared them for "2"), and
// the warning reached the terminal. Stopped on it, fontconfig's child had been held until the deadline and the
// run ended with 1, naming a pipe or device.
TEST_F(GlyphinOnATerminalTest, AFontconfigWarningOnATerminalThatStopsBackgroundWritersHoldsNothing)
{
    const fs::path configuration = root / "warning.conf";
    test_support::WriteBytes(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                            "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                            "<dir prefix=\"xdg\">fonts</dir>\n<no-such-element/>\n</fontconfig>\n");
    // A deadline the run cannot meet when it is held: long enough for a loaded machine otherwise.
    extraEnvironment = {"FONTCONFIG_FILE=" + configuration.string(), "KIV_FONTCONFIG_SECONDS=30"};
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(std::string("Glyphin ") + mode);
        std::string said;
        const std::optional<int> code = RunOnATerminal(mode, said, std::chrono::seconds(120));
        ASSERT_TRUE(code) << said;
        EXPECT_EQ(*code, 0) << said;
        EXPECT_EQ(said.find("did not answer"), std::string::npos) << said;
        EXPECT_EQ(said.find("did not end"), std::string::npos) << said;
        EXPECT_NE(said.find("no-such-element"), std::string::npos) << "the warning is shown: " << said;
        const bool cleared = std::string(mode) == "2";
        for (int slot = 0; slot < 5; ++slot) {
            const auto& row = installers::fonts::FontTable()[slot];
            EXPECT_EQ(fs::exists(userFonts / row.file), !cleared) << row.file;
        }
    }
}

}  // namespace
