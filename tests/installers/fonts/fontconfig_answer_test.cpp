// fontconfig asked in a child process with a deadline: a child that waits is ended with its group and
// collected, leaving nothing behind; the answer says how far fontconfig got, and the quick look names the pipe
// where fontconfig reads its configuration or its fonts, as fontconfig itself would open it.

#include "installers/fonts/bounded_child.h"
#include "installers/fonts/font_blocker_look.h"
#include "installers/fonts/fontconfig_answer.h"

#include "tests/installers/fonts/in_a_child.h"
#include "tests/support/scratch_files.h"
#include "tests/support/wait_for.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace installers::fonts {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// No child of the test process is left, ended or not.
bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(BoundedChild, AChildThatEndsGivesItsOutputAndExitCode)
{
    const BoundedRun run = RunForkedWithin([](int fd) { return ::write(fd, "said", 4) == 4 ? 7 : 1; }, 20s);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_EQ(run.output, "said");
    const BoundedRun program = RunProgramWithin("sh", {"-c", "exit 3"}, 20s);
    EXPECT_TRUE(program.ended);
    EXPECT_EQ(program.exitCode, 3);
    const BoundedRun missing = RunProgramWithin("no such program here", {}, 20s);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.startError, ENOENT) << "why it could not be started";
    EXPECT_TRUE(NoChildLeft());
}

// A child waiting on a pipe, with a process it started waiting on another, is ended at the deadline with its
// group; what it said before stays; the child is collected and no one waits on either pipe afterwards.
// (The deadlines leave a child on a loaded machine time to start: what it says before waiting is checked.)
TEST(BoundedChild, AChildThatWaitsIsEndedWithItsGroupAtTheDeadline)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("installers_fonts");
    const fs::path pipe = folder / "pipe";
    const fs::path other = folder / "other pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(other.c_str(), 0644), 0);
    const BoundedRun run = RunForkedWithin([&](int fd) {
        if (::fork() == 0) ::_exit(::open(other.c_str(), O_RDONLY) >= 0 ? 0 : 1);
        (void)!::write(fd, "before", 6);
        return ::open(pipe.c_str(), O_RDONLY) >= 0 ? 0 : 1;
    }, 2s);  // time enough to start and say something on a loaded machine
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.output, "before");
    EXPECT_TRUE(NoChildLeft());
    EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(pipe.c_str()); }));
    EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(other.c_str()); }));

    const BoundedRun program = RunProgramWithin("sh", {"-c", "cat '" + pipe.string() + "'"}, 300ms);
    EXPECT_TRUE(program.started);
    EXPECT_FALSE(program.ended);
    EXPECT_TRUE(NoChildLeft());
    EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(pipe.c_str()); }));
}

// Whether the process has ended: gone from the process table, or ended and waiting to be collected.
bool ProcessEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    const std::string stat = test_support::ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

// A caller killed before its deadline (the installer ended from outside while fontconfig waits) takes its
// waiting child with it: the child would otherwise wait on the pipe for ever. So too for a program it started.
TEST(BoundedChild, AChildDoesNotOutliveACallerKilledMeanwhile)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("installers_fonts");
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const bool program : {false, true}) {
        SCOPED_TRACE(program ? "a program" : "forked work");
        const fs::path pidFile = folder / (program ? "program.pid" : "work.pid");
        const pid_t caller = ::fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            if (program)
                RunProgramWithin("sh", {"-c", "echo $$ > '" + pidFile.string() + "'; exec cat '" + pipe.string() + "'"}, 60s);
            else
                RunForkedWithin([&](int) {
                    test_support::WriteBytes(pidFile, std::to_string(::getpid()));
                    return ::open(pipe.c_str(), O_RDONLY) >= 0 ? 0 : 1;
                }, 60s);
            ::_exit(0);
        }
        ASSERT_TRUE(test_support::WaitFor([&] { return fs::exists(pidFile) && fs::file_size(pidFile) > 0; }));
        const pid_t child = static_cast<pid_t>(std::stol(test_support::ReadBytes(pidFile)));
        EXPECT_FALSE(ProcessEnded(child)) << "the child waits on the pipe";
        ::kill(caller, SIGKILL);
        ::waitpid(caller, nullptr, 0);
        EXPECT_TRUE(test_support::WaitFor([&] { return ProcessEnded(child); })) << "the child outlived its caller";
        if (!ProcessEnded(child)) ::kill(child, SIGKILL);
    }
}

TEST(FontconfigDeadline, IsTheSecondsGivenElseAMinute)
{
    const std::map<std::string, long long> cases = {
        {"", 60000}, {"2", 2000}, {"0.5", 500}, {"1.25", 1250}, {"120", 120000},
        {"0", 60000}, {"-1", 60000}, {"2s", 60000}, {"two", 60000}, {" 2", 60000}, {"1e3", 60000},
        // A decimal point without figures on one side, the longest deadline taken (a day), and a figure that
        // rounds below a millisecond, which is a millisecond (not no wait at all).
        {".5", 500}, {"5.", 5000}, {"86400", 86400000}, {"86401", 60000}, {"0.0001", 1}, {".", 60000},
    };
    const char* before = std::getenv("KIV_FONTCONFIG_SECONDS");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    for (const auto& [text, ms] : cases) {
        SCOPED_TRACE(text);
        ::setenv("KIV_FONTCONFIG_SECONDS", text.c_str(), 1);
        EXPECT_EQ(FontconfigDeadline().count(), ms);
    }
    ::unsetenv("KIV_FONTCONFIG_SECONDS");
    EXPECT_EQ(FontconfigDeadline().count(), 60000);
    if (saved) ::setenv("KIV_FONTCONFIG_SECONDS", saved->c_str(), 1);
    EXPECT_EQ(DeadlineText(60000ms), "60 s");
    EXPECT_EQ(DeadlineText(500ms), "0.5 s");
    EXPECT_EQ(DeadlineText(1250ms), "1.25 s");
}

// A scratch home and fontconfig settings of the test's own, put back afterwards.
class FontconfigAskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            if (value) saved_[name] = value;
            ::unsetenv(name);
        }
        fs::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override
    {
        for (const char* name : kNames) {
            ::unsetenv(name);
            if (const auto it = saved_.find(name); it != saved_.end()) ::setenv(name, it->second.c_str(), 1);
        }
    }
    static void Configuration(const fs::path& file, const std::string& inside)
    {
        fs::create_directories(file.parent_path());
        test_support::WriteBytes(file, "<?xml version=\"1.0\"?>\n<fontconfig>\n" + inside + "</fontconfig>\n");
    }
    static void Pipe(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }

    static constexpr const char* kNames[] = {"HOME",          "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KIV_FONTCONFIG_SECONDS"};
    fs::path root = test_support::ScratchFolderOfThisTest("installers_fonts");
    fs::path home = root / "home";
    fs::path fontsFolder = home / ".local" / "share" / "fonts";
    std::map<std::string, std::string> saved_;
};

// fontconfig answers with a configuration of the test's own, naming its fonts folder; held by a pipe it includes,
// it is ended at the deadline before it has read its configuration, and the message names the pipe; held by a
// pipe in a fonts folder, after reading it, and the message names that pipe. No one waits on a pipe afterwards.
TEST_F(FontconfigAskTest, TheAnswerSaysHowFarFontconfigGotAndTheQuickLookNamesThePipe)
{
    const fs::path folder = root / "fonts";
    fs::create_directories(folder);
    const fs::path config = root / "fonts.conf";
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    Configuration(config, "<dir>" + folder.string() + "</dir>\n<cachedir>" + (root / "cache").string() + "</cachedir>\n");
    const FontconfigAnswer answered = AskFontconfig(fontsFolder, 60s);
    EXPECT_TRUE(answered.answered);
    EXPECT_TRUE(answered.configurationRead);
    EXPECT_NE(std::find(answered.fontFolders.begin(), answered.fontFolders.end(), folder), answered.fontFolders.end());
    EXPECT_EQ(NoAnswerProblem(answered, fontsFolder, 60s), "");

    const fs::path included = root / "elsewhere" / "mine.conf";
    Pipe(included);
    Configuration(config, "<include>" + included.string() + "</include>\n<dir>" + folder.string() + "</dir>\n");
    const FontconfigAnswer configuration = AskFontconfig(fontsFolder, 300ms);
    EXPECT_FALSE(configuration.answered);
    EXPECT_TRUE(configuration.timedOut);
    EXPECT_FALSE(configuration.configurationRead);
    EXPECT_EQ(NoAnswerProblem(configuration, fontsFolder, 300ms),
              "Fonts not loaded, fontconfig did not answer within 0.3 s; a pipe or device among its configuration "
              "files holds it: " + included.string());
    EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(included.c_str()); }));

    fs::remove(included);
    Configuration(config, "<dir>" + folder.string() + "</dir>\n");
    const fs::path inFolder = folder / "deep" / "x.ttf";
    Pipe(inFolder);
    const FontconfigAnswer fonts = AskFontconfig(fontsFolder, 5s);  // time enough to read the configuration
    EXPECT_TRUE(fonts.timedOut);
    EXPECT_TRUE(fonts.configurationRead);
    EXPECT_EQ(NoAnswerProblem(fonts, fontsFolder, 5s),
              "Fonts not loaded, fontconfig did not answer within 5 s; a pipe or device in a fonts folder holds it: " +
                  inFolder.string());
    // Had fontconfig not said in time that it had read its configuration, the look still finds the pipe.
    FontconfigAnswer slow = fonts;
    slow.configurationRead = false;
    slow.fontFolders.clear();
    EXPECT_EQ(NoAnswerProblem(slow, fontsFolder, 5s), NoAnswerProblem(fonts, fontsFolder, 5s));
    EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(inFolder.c_str()); }));

    // The user's fonts folder is looked through too, named in the configuration or not.
    fs::remove(inFolder);
    Pipe(fontsFolder / "Courkiv.ttf");
    const FontconfigAnswer users = AskFontconfig(fontsFolder, 300ms);
    EXPECT_TRUE(users.timedOut);
    EXPECT_NE(NoAnswerProblem(users, fontsFolder, 300ms).find("in a fonts folder holds it: " +
                                                            (fontsFolder / "Courkiv.ttf").string()),
              std::string::npos);
    EXPECT_TRUE(NoChildLeft());
}

// Where the quick look finds a pipe fontconfig opens while reading its configuration, and where it finds none
// because fontconfig never opens it there. Each place is made in a scratch folder of the test's own, the system's
// folders standing in through FONTCONFIG_PATH and FONTCONFIG_SYSROOT.
TEST_F(FontconfigAskTest, TheQuickLookFollowsTheConfigurationAsFontconfigReadsIt)
{
    const fs::path system = root / "etc-fonts";
    const fs::path sysroot = root / "sysroot";
    struct Case {
        const char* name;
        std::function<fs::path()> make;  // makes the place and sets what it needs; the path the look names, or empty
    };
    const auto includesConfD = [&](const fs::path& folder) {
        Configuration(folder / "fonts.conf", "<include ignore_missing=\"yes\">conf.d</include>\n");
    };
    const std::vector<Case> cases = {
        {"a pipe in a folder named like a configuration file in conf.d",
         [&] {
             ::setenv("FONTCONFIG_PATH", system.c_str(), 1);
             includesConfD(system);
             Pipe(system / "conf.d" / "50-mine.conf" / "10-pipe.conf");
             return system / "conf.d" / "50-mine.conf" / "10-pipe.conf";
         }},
        {"a pipe in conf.d not named as fontconfig reads", [&] {
             ::setenv("FONTCONFIG_PATH", system.c_str(), 1);
             includesConfD(system);
             Pipe(system / "conf.d" / "zz.conf");
             Pipe(system / "conf.d" / "10-notes");
             return fs::path();
         }},
        {"FONTCONFIG_FILE starting with ~", [&] {
             ::setenv("FONTCONFIG_FILE", "~/my-fonts.conf", 1);
             Pipe(home / "my-fonts.conf");
             return home / "my-fonts.conf";
         }},
        {"the second folder of FONTCONFIG_PATH", [&] {
             ::setenv("FONTCONFIG_PATH", (root / "a").string().append(":").append((root / "b").string()).c_str(), 1);
             fs::create_directories(root / "a");
             Pipe(root / "b" / "fonts.conf");
             return root / "b" / "fonts.conf";
         }},
        {"local.conf of the system's folder", [&] {
             ::setenv("FONTCONFIG_SYSROOT", sysroot.c_str(), 1);
             includesConfD(sysroot / "etc" / "fonts");
             Configuration(sysroot / "etc" / "fonts" / "conf.d" / "51-local.conf",
                           "<include ignore_missing=\"yes\">local.conf</include>\n");
             Pipe(sysroot / "etc" / "fonts" / "local.conf");
             return sysroot / "etc" / "fonts" / "local.conf";
         }},
        {"conf.avail behind a link of conf.d", [&] {
             ::setenv("FONTCONFIG_SYSROOT", sysroot.c_str(), 1);
             includesConfD(sysroot / "etc" / "fonts");
             const fs::path avail = sysroot / "usr" / "share" / "fontconfig" / "conf.avail" / "10-hinting.conf";
             Pipe(avail);
             fs::create_directories(sysroot / "etc" / "fonts" / "conf.d");
             fs::create_symlink(avail, sysroot / "etc" / "fonts" / "conf.d" / "10-hinting.conf");
             return sysroot / "etc" / "fonts" / "conf.d" / "10-hinting.conf";
         }},
        {"a relative XDG_CONFIG_HOME, under the configuration folder", [&] {
             ::setenv("FONTCONFIG_PATH", system.c_str(), 1);
             ::setenv("XDG_CONFIG_HOME", "relative", 1);
             Configuration(system / "fonts.conf", "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>\n");
             Pipe(system / "relative" / "fontconfig" / "fonts.conf");
             return system / "relative" / "fontconfig" / "fonts.conf";
         }},
        {"~/.config/fontconfig/fonts.conf with a relative XDG_CONFIG_HOME", [&] {
             ::setenv("FONTCONFIG_PATH", system.c_str(), 1);
             ::setenv("XDG_CONFIG_HOME", "relative", 1);
             Configuration(system / "fonts.conf", "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>\n");
             Pipe(home / ".config" / "fontconfig" / "fonts.conf");
             return fs::path();
         }},
        {"an include of a pipe by its path", [&] {
             ::setenv("FONTCONFIG_FILE", (root / "fonts.conf").c_str(), 1);
             Configuration(root / "fonts.conf", "<!-- <include>" + (root / "commented.conf").string() + "</include> -->\n"
                                                "<include ignore_missing=\"yes\">" + (root / "pipe.conf").string() + "</include>\n");
             Pipe(root / "commented.conf");
             Pipe(root / "pipe.conf");
             return root / "pipe.conf";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : kNames) ::unsetenv(name);
        ::setenv("HOME", home.c_str(), 1);
        for (const fs::path& made : {system, sysroot, root / "a", root / "b", home})
            fs::remove_all(made);
        fs::remove(root / "fonts.conf");
        fs::remove(root / "pipe.conf");
        fs::remove(root / "commented.conf");
        fs::create_directories(home);
        const fs::path named = c.make();
        EXPECT_EQ(FirstNonFileInConfiguration(), named);
    }
}

// Only what holds fontconfig is named: a pipe anywhere it opens one, and among its configuration files (read to
// their end) a device too but /dev/null. A socket cannot be opened, and in a fonts folder fontconfig reads nothing
// of a file without a size: a link to /dev/null there, met on the way through a fonts folder that made fontconfig
// slow, was named as what held it. Each place is made in a scratch folder of the test's own.
TEST_F(FontconfigAskTest, TheQuickLookNamesOnlyWhatHoldsFontconfig)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& at)> make;
        bool inTheConfiguration;  // included by the configuration, else in the user's fonts folder
        bool named;
    };
    const auto link = [](const char* target) {
        return [target](const fs::path& at) {
            fs::create_directories(at.parent_path());
            fs::create_symlink(target, at);
        };
    };
    const auto socket = [](const fs::path& at) {
        fs::create_directories(at.parent_path());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(at.string().size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, at.c_str(), at.string().size() + 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    };
    const std::vector<Case> cases = {
        {"a pipe in a fonts folder", Pipe, false, true},
        {"a link to /dev/null in a fonts folder", link("/dev/null"), false, false},
        {"a link to /dev/zero in a fonts folder", link("/dev/zero"), false, false},
        {"a socket in a fonts folder", socket, false, false},
        {"an included pipe", Pipe, true, true},
        {"an included link to /dev/null", link("/dev/null"), true, false},
        {"an included link to /dev/zero, read for ever", link("/dev/zero"), true, true},
        {"an included socket", socket, true, false},
    };
    // A short folder of its own: a socket's path must fit its address.
    char made[] = "/tmp/kiv-look-XXXXXX";
    ASSERT_NE(::mkdtemp(made), nullptr);
    const fs::path place = fs::path(made) / "c";
    fontsFolder = fs::path(made) / "f";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(place);
        fs::remove_all(fontsFolder);
        const fs::path at = c.inTheConfiguration ? place / "x.conf" : fontsFolder / "x.ttf";
        c.make(at);
        ::setenv("FONTCONFIG_FILE", (root / "fonts.conf").c_str(), 1);
        Configuration(root / "fonts.conf", "<dir>" + fontsFolder.string() + "</dir>\n" +
                                               (c.inTheConfiguration ? "<include>" + at.string() + "</include>\n" : ""));
        const fs::path found = c.inTheConfiguration ? FirstNonFileInConfiguration() : FirstNonFileInFontFolders(fontsFolder);
        EXPECT_EQ(found, c.named ? at : fs::path());
    }
    fs::remove_all(made);
}

}  // namespace
}  // namespace installers::fonts
