// KIVocx_Reg as a user runs it: the real program on an X server of the test's own with openbox managing it, its
// install button clicked through the X server, and the program ended during the pass as a user ends it (its
// window closed through the window manager, the terminal closed, a kill). The command the pass runs, one that
// leaves a daemon ignoring SIGTERM, is ended with all it started and each process is named on the program's
// standard error; a process outside it runs on; the settings file is as it was.

#include "installers/registrar/registration.h"
#include "platform/textfile/registry_store.h"
#include "tests/installers/registrar/command_processes.h"
#include "tests/support/private_desktop.h"
#include "tests/support/scratch_files.h"
#include "tests/support/wait_for.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <set>

namespace installers::registrar {
namespace {

namespace fs = std::filesystem;

class KivocxRegProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Start(1280, 1024, false)) GTEST_SKIP() << desktop.Problem();
        x = xcb_connect(desktop.Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x));
    }
    void TearDown() override
    {
        if (x) xcb_disconnect(x);
        desktop.Stop();
    }

    // Starts the program with a home folder of the test's own, its output (both streams) into `output`.
    pid_t StartProgram(const fs::path& output) const
    {
        std::vector<std::string> environment = {"HOME=" + home.string(), "DISPLAY=" + desktop.Display(),
                                                "QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8"};
        if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
        std::vector<char*> envp;
        for (std::string& setting : environment) envp.push_back(setting.data());
        envp.push_back(nullptr);
        std::string program = KIVOCX_REG_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    xcb_window_t Root() const { return test_support::RootOf(x); }
    // The screen point of a point inside the window.
    std::optional<std::pair<int, int>> OnScreen(xcb_window_t w, int left, int top) const
    {
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, w, Root(), static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)),
            nullptr);
        std::optional<std::pair<int, int>> point;
        if (at) point = std::pair<int, int>{at->dst_x, at->dst_y};
        std::free(at);
        return point;
    }
    // Whether the X server shows the window at the screen point (and not a frame or another window over it).
    bool Shows(xcb_window_t w, std::pair<int, int> point) const
    {
        xcb_window_t parent = Root();
        for (int depth = 0; depth < 32; ++depth) {
            xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
                x, xcb_translate_coordinates(x, Root(), parent, static_cast<std::int16_t>(point.first),
                                             static_cast<std::int16_t>(point.second)),
                nullptr);
            const xcb_window_t child = reply ? reply->child : XCB_NONE;
            std::free(reply);
            if (child == XCB_NONE) return false;
            if (child == w) return true;
            parent = child;
        }
        return false;
    }
    // The colours the screen shows in a square around the point.
    std::set<std::uint32_t> ColoursAround(std::pair<int, int> point, int half) const
    {
        std::set<std::uint32_t> colours;
        const int side = 2 * half + 1;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            x,
            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), static_cast<std::int16_t>(point.first - half),
                          static_cast<std::int16_t>(point.second - half), static_cast<std::uint16_t>(side),
                          static_cast<std::uint16_t>(side), ~0u),
            nullptr);
        if (!image) return colours;
        const std::uint8_t* bytes = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        for (int i = 0; i + 3 < length; i += 4)
            colours.insert(static_cast<std::uint32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16));
        std::free(image);
        return colours;
    }

    test_support::PrivateDesktop desktop;
    xcb_connection_t* x = nullptr;
    fs::path root = test_support::ScratchFolderOfThisTest("installers_registrar");
    fs::path home = root / "home";
};

// The install button's middle, inside the window: it lies at 75 twips from the left and 4290 from the top, 2670
// by 375 twips (15 twips a pixel); the middle is the caption, drawn on the button's face.
constexpr int kInstallLeft = (75 + 2670 / 2) / 15;
constexpr int kInstallTop = (4290 + 375 / 2) / 15;

TEST_F(KivocxRegProgramTest, EndedDuringAPassItEndsTheCommandWithAllItStartedAndNamesEachProcess)
{
    struct Case {
        const char* name;
        int signal;           // 0: the window is closed through the window manager
        const char* opening;  // of the line on standard error naming what was ended
    };
    const Case cases[] = {
        {"the window closed", 0, "GLXCTL.OCX: pencere kapatıldı, sonlandırıldı / the window was closed, ended: "},
        {"the terminal closed (SIGHUP)", SIGHUP,
         "KIVocx_Reg kapanırken çalışan komut sonlandırıldı / KIVocx_Reg ended during a registration, ended: "},
        {"killed (SIGTERM)", SIGTERM,
         "KIVocx_Reg kapanırken çalışan komut sonlandırıldı / KIVocx_Reg ended during a registration, ended: "},
    };
    const fs::path settingsFile = home / ".config" / "KIVORA" / "registry.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mark = "kivocx-reg-program-" + std::to_string(c.signal) + "-" + std::to_string(::getpid());
        const test_support::MarkedProcessesEnder ender({mark});
        const fs::path pids = root / (mark + ".pids");
        fs::remove(pids);
        // The command is started with the entry's file as its one argument; the script leaves it aside.
        const fs::path script = root / (mark + ".sh");
        std::string line = "#!/bin/sh\nexec";
        for (const std::string& part : test_support::DaemonCommand(mark, pids)) {
            std::string quoted;
            for (const char ch : part) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
            line += " '" + quoted + "'";
        }
        test_support::WriteBytes(script, line + "\n");
        fs::permissions(script, fs::perms::owner_all);
        fs::remove_all(home);
        {
            platform::textfile::RegistryStore settings(settingsFile);
            settings.Write(kCommandsKey, "GLXCTL.OCX", script.string());
            ASSERT_TRUE(settings.Save());
        }
        const std::string settingsBefore = test_support::ReadBytes(settingsFile);
        const test_support::Bystander bystander;
        const fs::path output = root / (mark + ".out");

        const pid_t program = StartProgram(output);
        ASSERT_GT(program, 0);
        int status = 0;
        bool ended = false;
        const auto endProgram = [&] {
            if (!ended) {
                ::kill(program, SIGKILL);
                ::waitpid(program, &status, 0);
            }
        };
        xcb_window_t w = XCB_NONE;
        std::optional<std::pair<int, int>> button;
        // The button clicked once the X server shows it drawn where it is clicked (the window manager may move the
        // window after it has taken it).
        const bool clickable = test_support::WaitFor([&] {
            if ((w = test_support::ClientWindowOf(x, program)) == XCB_NONE) return false;
            button = OnScreen(w, kInstallLeft, kInstallTop);
            return button && Shows(w, *button) && ColoursAround(*button, 12).size() >= 2;
        }, std::chrono::seconds(60));
        if (!clickable) {
            endProgram();
            FAIL() << "the window's install button did not come up: " << test_support::ReadBytes(output);
        }
        test_support::ClickOnScreenAt(x, button->first, button->second);
        if (!test_support::WaitFor([&] { return test_support::PidsIn(pids).size() >= 2; }, std::chrono::seconds(60))) {
            endProgram();
            FAIL() << "the command did not get to work: " << test_support::ReadBytes(output);
        }

        if (c.signal == 0)
            test_support::CloseThroughWindowManager(x, w);
        else
            ::kill(program, c.signal);
        ended = test_support::WaitFor([&] { return ::waitpid(program, &status, WNOHANG) == program; },
                                      std::chrono::seconds(60));
        endProgram();
        ASSERT_TRUE(ended) << "the program did not end: " << test_support::ReadBytes(output);
        if (c.signal == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        }
        const std::string said = test_support::ReadBytes(output);
        const std::size_t at = said.find(c.opening);
        ASSERT_NE(at, std::string::npos) << said;
        const std::string named = said.substr(at, said.find('\n', at) - at);
        EXPECT_TRUE(named.starts_with(std::string(c.opening) + "python3 (" +
                                      std::to_string(test_support::PidsIn(pids).at(0)) + ")"))
            << named;
        test_support::ExpectEndedAndNamed(mark, pids, test_support::NamedInLine(named), bystander);
        EXPECT_EQ(test_support::ReadBytes(settingsFile), settingsBefore) << "the settings were changed";
    }
}

// A pass of two commands, the program ended (SIGTERM, SIGHUP, its display gone) while the second runs. The first step is named as
// the report would have shown it, before what the end ended: a close named it, a signal did not. A first command
// that ends its keeper (its parent) was reported as not started while it ran on, and the second started beside
// it; one that stops its keeper held the pass for ever. Now each is ended, all of it, before the second starts, and
// its line says what became of the keeper and names what was ended.
TEST_F(KivocxRegProgramTest, EndedDuringAPassItNamesTheStepsDoneAndNoCommandOutlivesItsStep)
{
    struct Case {
        const char* name;
        const char* firstBody;  // of the first command's script: it writes the numbers of its processes to "$1"
        int signal;
        std::string firstLine;  // the opening of the first step's line
    };
    const std::vector<Case> cases = {
        {"a first command that ends with 3", "exit 3", SIGTERM, "GLXCTL.OCX: çıkış kodu / exit code 3"},
        {"a first command that ends its keeper",
         "sleep 1000 & echo $$ $! > \"$1.new\"; mv \"$1.new\" \"$1\"; kill -KILL $PPID; wait", SIGHUP,
         "GLXCTL.OCX: bekçi süreci dışarıdan sonlandırıldı, çıkış kodu bilinmiyor / its keeper was ended from outside, "
         "its exit code is unknown; ended: "},
        {"a first command that stops its keeper",
         "sleep 1000 & echo $$ $! > \"$1.new\"; mv \"$1.new\" \"$1\"; kill -STOP $PPID; wait", SIGTERM,
         "GLXCTL.OCX: bekçi süreci durduruldu, sonlandırıldı / its keeper was stopped, ended: "},
        // Last: the display goes away (its server ended), and the toolkit ends the program by exit().
        {"the display gone", "exit 3", 0, "GLXCTL.OCX: çıkış kodu / exit code 3"},
    };
    const fs::path settingsFile = home / ".config" / "KIVORA" / "registry.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mark = "kivocx-reg-steps-" + std::to_string(&c - cases.data()) + "-" + std::to_string(::getpid());
        const test_support::MarkedProcessesEnder ender({mark});
        const fs::path firstPids = root / (mark + ".first");
        const fs::path secondPid = root / (mark + ".second");
        const fs::path alive = root / (mark + ".alive");
        for (const fs::path& file : {firstPids, secondPid, alive}) fs::remove(file);
        // Each script is started with the entry's file as its one argument, and leaves it aside.
        const auto script = [&](const std::string& name, const std::string& body) {
            const fs::path file = root / (mark + "." + name + ".sh");
            test_support::WriteBytes(file, "#!/bin/sh\nexport KIV_TEST_MARK='" + mark + "'\nset -- '" +
                                               (name == "first" ? firstPids : secondPid).string() + "'\n" + body + "\n");
            fs::permissions(file, fs::perms::owner_all);
            return file.string();
        };
        // The second notes which of the first's processes still run (not ended, not waiting to be collected).
        const std::string second = script(
            "second", "for pid in $(cat '" + firstPids.string() + "' 2>/dev/null); do\n"
                      "  state=$(cut -d' ' -f3 /proc/$pid/stat 2>/dev/null)\n"
                      "  if [ -n \"$state\" ] && [ \"$state\" != Z ]; then echo $pid >> '" + alive.string() + "'; fi\n"
                      "done\necho $$ > \"$1.new\"; mv \"$1.new\" \"$1\"\nexec sleep 1000");
        fs::remove_all(home);
        {
            platform::textfile::RegistryStore settings(settingsFile);
            settings.Write(kCommandsKey, "GLXCTL.OCX", script("first", c.firstBody));
            settings.Write(kCommandsKey, "MSCOMCTL.OCX", second);
            ASSERT_TRUE(settings.Save());
        }
        const fs::path output = root / (mark + ".out");
        const pid_t program = StartProgram(output);
        ASSERT_GT(program, 0);
        int status = 0;
        bool ended = false;
        const auto endProgram = [&] {
            if (!ended) {
                ::kill(program, SIGKILL);
                ::waitpid(program, &status, 0);
            }
        };
        xcb_window_t w = XCB_NONE;
        std::optional<std::pair<int, int>> button;
        const bool clickable = test_support::WaitFor([&] {
            if ((w = test_support::ClientWindowOf(x, program)) == XCB_NONE) return false;
            button = OnScreen(w, kInstallLeft, kInstallTop);
            return button && Shows(w, *button) && ColoursAround(*button, 12).size() >= 2;
        }, std::chrono::seconds(60));
        if (!clickable) {
            endProgram();
            FAIL() << "the window's install button did not come up: " << test_support::ReadBytes(output);
        }
        test_support::ClickOnScreenAt(x, button->first, button->second);
        if (!test_support::WaitFor([&] { return test_support::PidsIn(secondPid).size() == 1; }, std::chrono::seconds(60))) {
            endProgram();
            FAIL() << "the second command did not start (the pass holds): " << test_support::ReadBytes(output);
        }
        if (c.signal != 0) {
            ::kill(program, c.signal);
        } else {
            xcb_disconnect(x);
            x = nullptr;
            desktop.Stop();
        }
        ended = test_support::WaitFor([&] { return ::waitpid(program, &status, WNOHANG) == program; },
                                      std::chrono::seconds(60));
        endProgram();
        ASSERT_TRUE(ended) << "the program did not end: " << test_support::ReadBytes(output);
        if (c.signal != 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        }

        EXPECT_EQ(test_support::ReadBytes(alive), "") << "the first command ran on into the second step";
        const std::string said = test_support::ReadBytes(output);
        const std::size_t first = said.find(c.firstLine);
        if (first == std::string::npos) {
            ADD_FAILURE() << "the first step is not named: " << said;
            continue;
        }
        const std::string firstLine = said.substr(first, said.find('\n', first) - first);
        EXPECT_EQ(firstLine.find("could not be started"), std::string::npos) << firstLine;
        const std::set<pid_t> namedFirst = test_support::NamedPids(test_support::NamedInLine(firstLine));
        for (const pid_t pid : test_support::PidsIn(firstPids)) EXPECT_TRUE(namedFirst.count(pid)) << pid << " not named";
        const std::size_t endLine = said.find("ended during a registration, ended: ");
        if (endLine == std::string::npos) {
            ADD_FAILURE() << "what the end ended is not named: " << said;
            continue;
        }
        EXPECT_LT(first, endLine) << "the step done is named before what the end ended";
        const std::string ending = said.substr(endLine, said.find('\n', endLine) - endLine);
        EXPECT_NE(ending.find("(" + std::to_string(test_support::PidsIn(secondPid).at(0)) + ")"), std::string::npos)
            << ending;
        EXPECT_EQ(test_support::MarkedProcesses(mark), std::vector<pid_t>{}) << "left running";
    }
}

}  // namespace
}  // namespace installers::registrar
