#include "installers/registrar/registration.h"

#include "tests/support/scratch_files.h"
#include "tests/installers/registrar/command_processes.h"
#include "tests/installers/registrar/process_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace installers::registrar {
namespace {

namespace fs = std::filesystem;
using platform::textfile::RegistryStore;

class RegistrationTest : public ::testing::Test {
protected:
    fs::path root = test_support::ScratchFolderOfThisTest("installers_registrar");
    RegistryStore settings{root / "registry.ini"};

    // Runs `program` in a process of its own (its result is that process's exit code), sends that process
    // `signal` once `pids` has been written (waiting up to 20 s), and gives the process's wait status.
    void SignalOnceWritten(const fs::path& pids, int signal, int& status, const std::function<int()>& program)
    {
        const pid_t process = fork();
        ASSERT_GE(process, 0);
        if (process == 0) _exit(program());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((!fs::exists(pids) || fs::file_size(pids) == 0) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(pids));
        ::kill(process, signal);
        ASSERT_EQ(waitpid(process, &status, 0), process);
    }
    // The program as its main starts it, in a process of its own: hearing the ending signals, its standard error
    // into `said`; it runs `pass` and ends with 0.
    static pid_t StartProgram(const fs::path& said, const std::function<void()>& pass)
    {
        const pid_t program = fork();
        if (program == 0) {
            const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 2);
            EndCommandsOnSignals();
            pass();
            _exit(0);
        }
        return program;
    }
};

TEST_F(RegistrationTest, NothingIsRunWhenNoCommandIsSet)
{
    const RegistrationStep step = PlanStep("GLXCTL.OCX", root, settings);
    EXPECT_TRUE(step.arguments.empty());
    EXPECT_EQ(StepResultText(step, {}), "GLXCTL.OCX: programlara yerleşik / built into the programs");
}

TEST_F(RegistrationTest, ASetCommandGetsTheFileInTheInstallFolderAsOneArgument)
{
    const fs::path folder = root / "install folder with blanks";
    settings.Write(kCommandsKey, "GLXCTL.OCX", "/bin/echo");
    settings.Write(kCommandsKey, kRuntimeCaption, (folder / "setup").string());
    EXPECT_EQ(PlanStep("GLXCTL.OCX", folder, settings).arguments,
              (std::vector<std::string>{"/bin/echo", (folder / "GLXCTL.OCX").string()}));
    // The runtime entry runs its program alone.
    EXPECT_EQ(PlanStep(kRuntimeCaption, folder, settings).arguments, (std::vector<std::string>{(folder / "setup").string()}));
}

// Lets "events" run as the window's wait does: sleeps up to the time it is given.
struct SleepingEvents {
    int calls = 0;
    std::vector<int> asked;
    void operator()(int maxMs)
    {
        ++calls;
        asked.push_back(maxMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(maxMs));
    }
};

TEST_F(RegistrationTest, RunAndWaitGivesTheExitCodeAndPassesArgumentsUnchanged)
{
    const fs::path out = root / "args.txt";
    int pumps = 0;
    const auto code = RunAndWait({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"; sleep 0.2; exit 3", out.string(),
                                  "a b", "$HOME;rm x"},
                                 root, [&](int maxMs) {
                                     ++pumps;
                                     std::this_thread::sleep_for(std::chrono::milliseconds(maxMs));
                                 }).exitCode;
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 3);
    EXPECT_EQ(test_support::ReadBytes(out), "a b|$HOME;rm x|");
    EXPECT_GT(pumps, 0) << "events run while the command does";
    EXPECT_FALSE(RunAndWait({(root / "no such program").string()}, root, {}).exitCode);
    EXPECT_EQ(StepResultText({"X.OCX", {"/bin/true"}, root}, CommandEnd{0, 0, {}, {}, {}, {}}),
              "X.OCX: çıkış kodu / exit code 0");
    EXPECT_EQ(StepResultText({"X.OCX", {"/bin/true"}, root}, {}),
              "X.OCX: başlatılamadı / could not be started (/bin/true)");
}

// The command's current folder is the install folder, whatever the caller's is.
TEST_F(RegistrationTest, TheCommandRunsInTheInstallFolder)
{
    const fs::path folder = root / "install folder";
    fs::create_directories(folder);
    settings.Write(kCommandsKey, kRuntimeCaption, "/bin/sh");
    const RegistrationStep step = PlanStep(kRuntimeCaption, folder, settings);
    EXPECT_EQ(step.folder, folder);
    std::vector<std::string> arguments = step.arguments;
    arguments.insert(arguments.end(), {"-c", "pwd -P > where.txt"});
    ASSERT_NE(fs::current_path(), folder);
    EXPECT_EQ(RunAndWait(arguments, step.folder, {}).exitCode, 0);
    EXPECT_EQ(test_support::ReadBytes(folder / "where.txt"), fs::canonical(folder).string() + "\n");
}

// The wait hands the time left to the event loop instead of asking it again and again.
TEST_F(RegistrationTest, WaitLastsTheTimeAskedAndHandsItToTheEventsInsteadOfSpinning)
{
    const auto start = std::chrono::steady_clock::now();
    SleepingEvents events;
    WaitMilliseconds(120, std::ref(events));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
    ASSERT_FALSE(events.asked.empty());
    EXPECT_GE(events.asked.front(), 110);
    EXPECT_LE(events.asked.front(), 120);
    EXPECT_LE(events.calls, 3) << "each call is given the time left";
    // Without an event loop the time is slept.
    const auto bare = std::chrono::steady_clock::now();
    WaitMilliseconds(30, {});
    EXPECT_GE(std::chrono::steady_clock::now() - bare, std::chrono::milliseconds(30));
}

// Given up, the wait ends the command and what it started, and returns at once.
TEST_F(RegistrationTest, AStoppedWaitEndsTheCommandAndWhatItStarted)
{
    const fs::path pids = root / "pids.txt";
    const std::string script = "sleep 1000 & echo $$ $! > '" + pids.string() + "'; wait";
    bool stop = false;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point stoppedAt;
    const auto end = RunAndWait({"/bin/sh", "-c", script}, root, SleepingEvents{}, [&] {
        if (!stop && fs::exists(pids) && fs::file_size(pids) > 0) {
            stop = true;
            stoppedAt = std::chrono::steady_clock::now();
        }
        return stop || std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
    });
    ASSERT_TRUE(stop);
    EXPECT_FALSE(end.exitCode);
    EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, std::chrono::seconds(1));
    std::istringstream in(test_support::ReadBytes(pids));
    pid_t shell = 0, sleeper = 0;
    in >> shell >> sleeper;
    ASSERT_GT(shell, 0);
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(test_support::ProcessGone(shell));
    EXPECT_TRUE(test_support::WaitUntilProcessGone(sleeper, std::chrono::seconds(1)));
}

// The command "(trap '' TERM; exec sleep 1000) & ...": a shell whose child ignores SIGTERM; it writes the
// shell's and the child's process ids into `pids`, then, once the program it moved them in with has ended,
// `WrittenMark(pids)` (with its own built-in command), and waits.
fs::path WrittenMark(const fs::path& pids) { return pids.string() + ".written"; }
std::vector<std::string> ShellWithAChildIgnoringTerm(const fs::path& pids)
{
    return {"/bin/sh", "-c", "(trap '' TERM; exec sleep 1000) & echo $$ $! > '" + pids.string() + ".new'; mv '" +
                                 pids.string() + ".new' '" + pids.string() + "'; : > '" + WrittenMark(pids).string() +
                                 "'; wait"};
}

// A process a failing test left running is ended, so that it holds no output of the test's open.
void EndIfLeft(pid_t pid)
{
    if (pid > 0 && !test_support::ProcessGone(pid)) ::kill(pid, SIGKILL);
}

std::pair<pid_t, pid_t> ReadPids(const fs::path& pids)
{
    std::istringstream in(test_support::ReadBytes(pids));
    pid_t shell = 0, child = 0;
    in >> shell >> child;
    return {shell, child};
}

// The shell ends on SIGTERM at once; the child that ignores it must not outlive the command.
TEST_F(RegistrationTest, AGivenUpWaitEndsAChildThatIgnoresTermThoughTheCommandEndedOnIt)
{
    const fs::path pids = root / "pids.txt";
    const auto started = std::chrono::steady_clock::now();
    const CommandEnd end = RunAndWait(ShellWithAChildIgnoringTerm(pids), root, {}, [&] {
        return fs::exists(WrittenMark(pids)) || std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
    });
    EXPECT_FALSE(end.exitCode);
    const auto [shell, child] = ReadPids(pids);
    ASSERT_GT(shell, 0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(test_support::ProcessGone(shell));
    EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1)));
    EndIfLeft(child);
}

// A command that moves itself into the caller's own process group (KIVocx_Reg's), where no signal to the
// command's group reaches it, and then starts a process there: a given-up wait still ends both within a moment,
// whether they end on SIGTERM or ignore it, and names them, the command first. The caller itself (in that group
// too) is not signalled.
TEST_F(RegistrationTest, AGivenUpWaitEndsACommandThatJoinedTheCallersGroupAndNamesIt)
{
    for (const bool ignoresTerm : {false, true}) {
        SCOPED_TRACE(ignoresTerm ? "ignoring SIGTERM" : "ending on SIGTERM");
        const fs::path pids = root / (ignoresTerm ? "ignoring.pids" : "ending.pids");
        const std::string script =
            "import os, signal, subprocess, sys, time\n"
            "os.setpgid(0, os.getpgid(os.getppid()))\n" +
            std::string(ignoresTerm ? "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n" : "") +
            "child = subprocess.Popen(['sleep', '30'])\n"
            "open(sys.argv[1] + '.new', 'w').write('%d %d' % (os.getpid(), child.pid))\n"
            "os.rename(sys.argv[1] + '.new', sys.argv[1])\n"
            "time.sleep(30)\n";
        const auto started = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point givenUp;
        const CommandEnd end = RunAndWait({"python3", "-c", script, pids.string()}, root, SleepingEvents{}, [&] {
            if (givenUp == std::chrono::steady_clock::time_point() &&
                (fs::exists(pids) || std::chrono::steady_clock::now() - started > std::chrono::seconds(60)))
                givenUp = std::chrono::steady_clock::now();
            return givenUp != std::chrono::steady_clock::time_point();
        });
        EXPECT_LT(std::chrono::steady_clock::now() - givenUp, std::chrono::seconds(10))
            << "the wait lasted until the command ended by itself";
        ASSERT_TRUE(fs::exists(pids));
        const auto [command, child] = ReadPids(pids);
        ASSERT_GT(command, 0);
        ASSERT_GT(child, 0);
        EXPECT_TRUE(test_support::ProcessGone(command));
        EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1)));
        EndIfLeft(command);
        EndIfLeft(child);
        EXPECT_FALSE(end.exitCode);
        ASSERT_EQ(end.ended.size(), 2u);
        EXPECT_EQ(end.ended[0], "python3 (" + std::to_string(command) + ")");
        EXPECT_EQ(end.ended[1], "sleep (" + std::to_string(child) + ")");
        EXPECT_EQ(ClosedDuringStepText({"GLXCTL.OCX", {"python3"}, root}, end),
                  "GLXCTL.OCX: pencere kapatıldı, sonlandırıldı / the window was closed, ended: " + end.ended[0] + " " +
                      end.ended[1]);
    }
}

// A command that starts a process in a process group of its own (a job of a shell with job control, a helper
// started with a group of its own), where no signal to the command's group reaches it, and one in a session of
// its own: a given-up wait (the window closed) ends both within a moment, whether they end on SIGTERM or ignore
// it, and names them after the command. The process in its own group ran on after the close, unnamed; so did the
// one in a session of its own, by design then.
TEST_F(RegistrationTest, AGivenUpWaitEndsAProcessTheCommandPutInAGroupOrASessionOfItsOwn)
{
    for (const bool ignoresTerm : {false, true}) {
        SCOPED_TRACE(ignoresTerm ? "ignoring SIGTERM" : "ending on SIGTERM");
        const fs::path pids = root / (ignoresTerm ? "ignoring.pids" : "ending.pids");
        const std::string script =
            "import os, subprocess, sys, time\n"
            "job = subprocess.Popen(['sh', '-c', sys.argv[2] + 'exec sleep 1000'], process_group=0)\n"
            "own = subprocess.Popen(['sh', '-c', sys.argv[2] + 'exec sleep 1000'], start_new_session=True)\n"
            "comm = lambda pid: open('/proc/%d/comm' % pid).read().strip()\n"
            "while os.getpgid(job.pid) != job.pid or comm(job.pid) != 'sleep' or os.getsid(own.pid) != own.pid \\\n"
            "        or comm(own.pid) != 'sleep':\n"
            "    time.sleep(0.01)\n"
            "open(sys.argv[1] + '.new', 'w').write('%d %d %d' % (os.getpid(), job.pid, own.pid))\n"
            "os.rename(sys.argv[1] + '.new', sys.argv[1])\n"
            "time.sleep(1000)\n";
        const test_support::Bystander bystander;
        const auto started = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point givenUp;
        const CommandEnd end = RunAndWait({"python3", "-c", script, pids.string(), ignoresTerm ? "trap '' TERM; " : ""},
                                          root, SleepingEvents{}, [&] {
            if (givenUp == std::chrono::steady_clock::time_point() &&
                (fs::exists(pids) || std::chrono::steady_clock::now() - started > std::chrono::seconds(60)))
                givenUp = std::chrono::steady_clock::now();
            return givenUp != std::chrono::steady_clock::time_point();
        });
        EXPECT_LT(std::chrono::steady_clock::now() - givenUp, std::chrono::seconds(10));
        ASSERT_TRUE(fs::exists(pids));
        std::istringstream in(test_support::ReadBytes(pids));
        pid_t command = 0, job = 0, own = 0;
        in >> command >> job >> own;
        ASSERT_GT(command, 0);
        ASSERT_GT(job, 0);
        ASSERT_GT(own, 0);
        EXPECT_TRUE(test_support::ProcessGone(command));
        EXPECT_TRUE(test_support::ProcessGone(job)) << "it runs on";
        EXPECT_TRUE(test_support::ProcessGone(own)) << "it runs on";
        EXPECT_TRUE(bystander.Runs()) << "a process outside the command was ended";
        EndIfLeft(job);
        EndIfLeft(own);
        EXPECT_FALSE(end.exitCode);
        ASSERT_EQ(end.ended.size(), 3u);
        EXPECT_EQ(end.ended[0], "python3 (" + std::to_string(command) + ")");
        EXPECT_EQ(test_support::NamedPids(end.ended), (std::set<pid_t>{command, job, own}));
        EXPECT_TRUE(end.stillRunning.empty());
    }
}

// A mark of the test's own for the processes of its commands.
std::string MarkOfThisTest(const std::string& what)
{
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + what + "-" +
           std::to_string(::getpid());
}

// Gives the wait up once the command has written `count` numbers (its own and those of the processes it started),
// or after a minute; notes when.
StopWaiting OnceStarted(const fs::path& pids, std::size_t count, std::chrono::steady_clock::time_point& givenUp)
{
    const auto started = std::chrono::steady_clock::now();
    return [&pids, count, &givenUp, started] {
        if (givenUp == std::chrono::steady_clock::time_point() &&
            (test_support::PidsIn(pids).size() >= count || std::chrono::steady_clock::now() - started > std::chrono::seconds(60)))
            givenUp = std::chrono::steady_clock::now();
        return givenUp != std::chrono::steady_clock::time_point();
    };
}

// The commands that are hard to end, with how many numbers each has written once it is at work: one that ignores
// SIGTERM and keeps starting processes that move into groups of their own, and one that has started a daemon.
struct HardCommand {
    const char* name;
    std::vector<std::string> (*command)(const std::string& mark, const fs::path& pids);
    std::size_t atWork;
};
const HardCommand kHardCommands[] = {
    {"starting a process every 50 ms into a group of its own", test_support::SpawningCommand, 5},
    {"with a daemon", test_support::DaemonCommand, 2},
};

// A given-up wait (the window closed) reads the process table again until nothing of the command is left: a
// command that ignored SIGTERM and started a process every 50 ms into a group of its own left one to four of them
// running, two of them named as ended; a daemon it started ran on. All are ended and named, the command first,
// and nothing outside the command is ended.
TEST_F(RegistrationTest, AGivenUpWaitEndsEverythingOfAHardCommandAndNamesOnlyWhatItEnded)
{
    for (const HardCommand& hard : kHardCommands) {
        SCOPED_TRACE(hard.name);
        const std::string mark = MarkOfThisTest(hard.name);
        const fs::path pids = root / (mark + ".pids");
        const test_support::Bystander bystander;
        std::chrono::steady_clock::time_point givenUp;
        const CommandEnd end = RunAndWait(hard.command(mark, pids), root, SleepingEvents{}, OnceStarted(pids, hard.atWork, givenUp));
        EXPECT_LT(std::chrono::steady_clock::now() - givenUp, std::chrono::seconds(10));
        ASSERT_GE(test_support::PidsIn(pids).size(), hard.atWork);
        test_support::ExpectEndedAndNamed(mark, pids, end.ended, bystander);
        ASSERT_FALSE(end.ended.empty());
        EXPECT_EQ(end.ended[0], "python3 (" + std::to_string(test_support::PidsIn(pids)[0]) + ")");
        EXPECT_TRUE(end.stillRunning.empty());
        test_support::EndMarked(mark);
    }
}

// Ended by a signal (SIGTERM; SIGPIPE, as when the display goes; SIGHUP) during such a command, the program ends it
// and names what it ended on standard error, as on its own close, before it ends by the signal. Processes that
// joined its own group are found too: the program reads the process table outside the signal's handler.
TEST_F(RegistrationTest, ASignalEndsEverythingOfAHardCommandAndNamesIt)
{
    for (const int signal : {SIGTERM, SIGPIPE, SIGHUP}) {
        for (const HardCommand& hard : kHardCommands) {
            SCOPED_TRACE(std::string(hard.name) + ", signal " + std::to_string(signal));
            const std::string mark = MarkOfThisTest(std::to_string(signal) + "-" + hard.name);
            const fs::path pids = root / (mark + ".pids");
            const fs::path said = root / (mark + ".said");
            const test_support::Bystander bystander;
            const pid_t program = StartProgram(said, [&] { RunAndWait(hard.command(mark, pids), root, {}); });
            ASSERT_GE(program, 0);
            ASSERT_TRUE(test_support::WaitFor([&] { return test_support::PidsIn(pids).size() >= hard.atWork; },
                                              std::chrono::seconds(60)));
            ::kill(program, signal);
            int status = 0;
            ASSERT_TRUE(test_support::WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; },
                                              std::chrono::seconds(20)))
                << "the program did not end";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
            const std::string text = test_support::ReadBytes(said);
            const std::string opening = "KIVocx_Reg kapanırken çalışan komut sonlandırıldı / KIVocx_Reg ended during a "
                                        "registration, ended: python3 (" + std::to_string(test_support::PidsIn(pids)[0]) + ")";
            EXPECT_NE(text.find(opening), std::string::npos) << text;
            test_support::ExpectEndedAndNamed(mark, pids, test_support::NamedInLine(text), bystander);
            test_support::EndMarked(mark);
        }
    }
}

// Ended by a signal during a pass's second command, after a first command that left a service running (in a
// session of its own) and ended: the program names the service as running on, after what it ended. The service
// ran on unsaid, its report lost with the pass.
TEST_F(RegistrationTest, ASignalDuringAPassSaysWhatAnEarlierCommandLeftRunning)
{
    const std::string mark = MarkOfThisTest("service");
    const test_support::MarkedProcessesEnder ender({mark});
    const fs::path servicePid = root / "service.pid";
    const fs::path hangingPid = root / "hanging.pid";
    const fs::path said = root / "said.txt";
    const pid_t program = StartProgram(said, [&] {
        RunAndWait(test_support::StartsAServiceAndEnds(mark, servicePid, 0), root, {});
        RunAndWait({"/bin/sh", "-c", "echo $$ > '" + hangingPid.string() + "'; exec sleep 1000"}, root, {});
    });
    ASSERT_GE(program, 0);
    ASSERT_TRUE(test_support::WaitFor([&] { return fs::exists(hangingPid) && fs::file_size(hangingPid) > 0; },
                                      std::chrono::seconds(60)));
    ::kill(program, SIGTERM);
    int status = 0;
    ASSERT_TRUE(test_support::WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; },
                                      std::chrono::seconds(20)))
        << "the program did not end";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    const pid_t service = static_cast<pid_t>(std::stol(test_support::ReadBytes(servicePid)));
    const pid_t hanging = static_cast<pid_t>(std::stol(test_support::ReadBytes(hangingPid)));
    EXPECT_TRUE(test_support::Runs(service)) << "the service is no command's to end";
    EXPECT_TRUE(test_support::WaitUntilProcessGone(hanging, std::chrono::seconds(2)));
    const std::string text = test_support::ReadBytes(said);
    const std::size_t ended = text.find("KIVocx_Reg ended during a registration, ended: ");
    ASSERT_NE(ended, std::string::npos) << text;
    const std::string endedLine = text.substr(ended, text.find('\n', ended) - ended);
    EXPECT_EQ(test_support::NamedPids(test_support::NamedInLine(endedLine)), std::set<pid_t>{hanging}) << text;
    const std::size_t runsOn = text.find("left by the commands before, runs on: python3 (" + std::to_string(service) + ")\n");
    EXPECT_NE(runsOn, std::string::npos) << text;
    EXPECT_GT(runsOn, ended) << text;
}

// Whether a process is gone from the table altogether: ended and collected, no ended process left behind.
bool GoneAltogether(pid_t pid) { return !fs::exists("/proc/" + std::to_string(pid)); }

// Commands whose processes slip out of the command's reach, each with a pass before it where one is needed, and
// what must hold after its pass: only what descends from the pass's command is ended, each process ended is
// named, and what runs on is said to.
struct EscapingCase {
    const char* name;
    // Sets up what the pass meets, its marks, and runs the pass; then checks what holds after it.
    std::function<void(const fs::path& root, const std::string& mark)> run;
};

// The pass's command is given up once it has written `count` numbers (its own and its processes').
CommandEnd GiveUpOnceWritten(const std::vector<std::string>& command, const fs::path& folder, const fs::path& pids,
                             std::size_t count, std::chrono::steady_clock::time_point& givenUp);

// Gives up a command whose process hands itself on to a new session every `seconds`, once eight of its numbers are
// written, and checks that nothing of it runs on and only what ended by the ending is named.
void ExpectHopperEnded(const fs::path& root, const std::string& mark, const std::string& seconds)
{
    const fs::path pids = root / (mark + ".pids");
    const test_support::Bystander bystander;
    std::chrono::steady_clock::time_point givenUp;
    std::size_t writtenWhenGivenUp = 0;
    const auto started = std::chrono::steady_clock::now();
    const CommandEnd end = RunAndWait(test_support::HoppingCommand(mark, pids, seconds), root, SleepingEvents{}, [&] {
        if (givenUp == std::chrono::steady_clock::time_point() &&
            (test_support::PidsIn(pids).size() >= 8 ||
             std::chrono::steady_clock::now() - started > std::chrono::seconds(60))) {
            givenUp = std::chrono::steady_clock::now();
            writtenWhenGivenUp = test_support::PidsIn(pids).size();
        }
        return givenUp != std::chrono::steady_clock::time_point();
    });
    EXPECT_LT(std::chrono::steady_clock::now() - givenUp, std::chrono::seconds(10));
    ASSERT_GE(writtenWhenGivenUp, 8u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(test_support::MarkedProcesses(mark), std::vector<pid_t>{}) << "a hop runs on";
    const std::set<pid_t> named = test_support::NamedPids(end.ended);
    for (const pid_t pid : named) EXPECT_FALSE(test_support::Runs(pid)) << pid << " named as ended, still running";
    EXPECT_TRUE(named.count(test_support::PidsIn(pids)[0])) << "the command is named";
    // The hops written well before the ending began had handed themselves on and ended by themselves.
    const std::vector<pid_t> hops = test_support::PidsIn(pids);
    for (std::size_t i = 1; i + 4 < writtenWhenGivenUp; ++i)
        EXPECT_FALSE(named.count(hops[i])) << hops[i] << ", a hop that ended by itself, named as ended";
    EXPECT_EQ(end.stillRunning, std::vector<std::string>{});
    EXPECT_TRUE(bystander.Runs());
}

const std::vector<EscapingCase>& EscapingCases()
{
    static const std::vector<EscapingCase> cases = {
        // A daemon forked twice into a session of its own, that ignores SIGTERM: ended with the command, named.
        {"daemonising", [](const fs::path& root, const std::string& mark) {
             const fs::path pids = root / (mark + ".pids");
             const test_support::Bystander bystander;
             std::chrono::steady_clock::time_point givenUp;
             const CommandEnd end = GiveUpOnceWritten(test_support::DaemonCommand(mark, pids), root, pids, 2, givenUp);
             EXPECT_LT(std::chrono::steady_clock::now() - givenUp, std::chrono::seconds(10));
             test_support::ExpectEndedAndNamed(mark, pids, end.ended, bystander);
             EXPECT_EQ(end.stillRunning, std::vector<std::string>{});
         }},
        // A process that hands itself on to a new session every 10 ms (or as fast as it can), ignoring SIGTERM: it
        // ran on after the ending, which named the hop it had last found, ended by handing itself on, as ended. Now
        // nothing of it runs afterwards (looked at again a moment later: a hop left would have gone on), what is
        // named has ended, and the hops that had ended by themselves before the ending began are not named.
        {"session-hopping every 10 ms",
         [](const fs::path& root, const std::string& mark) { ExpectHopperEnded(root, mark, "0.01"); }},
        {"session-hopping without a pause",
         [](const fs::path& root, const std::string& mark) { ExpectHopperEnded(root, mark, "0"); }},
        // A service an earlier pass's command left running (which runs on, and is said to) starts a worker during
        // a later pass; given up, the later pass ends its own command alone: the worker was ended and named as the
        // later command's.
        {"a service from an earlier pass", [](const fs::path& root, const std::string& mark) {
             const std::string earlierMark = mark + "-earlier";
             const fs::path earlierPids = root / (earlierMark + ".pids");
             const fs::path trigger = root / (mark + ".trigger");
             const CommandEnd earlier = RunAndWait(test_support::ServiceCommand(earlierMark, earlierPids, trigger), root,
                                                   SleepingEvents{});
             EXPECT_EQ(earlier.exitCode, 0);
             ASSERT_GE(test_support::PidsIn(earlierPids).size(), 2u);
             const pid_t service = test_support::PidsIn(earlierPids)[1];
             EXPECT_EQ(earlier.runningOn, std::vector<std::string>{"python3 (" + std::to_string(service) + ")"});
             EXPECT_EQ(StepResultText({"X.OCX", {"python3"}, root}, earlier),
                       "X.OCX: çıkış kodu / exit code 0; çalışmayı sürdürüyor / runs on: python3 (" +
                           std::to_string(service) + ")");

             const fs::path pids = root / (mark + ".pids");
             bool triggered = false;
             std::chrono::steady_clock::time_point givenUp;
             const auto started = std::chrono::steady_clock::now();
             const CommandEnd later = RunAndWait(test_support::SpawningCommand(mark, pids), root, SleepingEvents{}, [&] {
                 if (!triggered && !test_support::PidsIn(pids).empty()) {
                     test_support::WriteBytes(trigger, "");
                     triggered = true;
                 }
                 const bool workerStarted = test_support::PidsIn(earlierPids).size() >= 3;
                 if (givenUp == std::chrono::steady_clock::time_point() &&
                     (workerStarted || std::chrono::steady_clock::now() - started > std::chrono::seconds(60)))
                     givenUp = std::chrono::steady_clock::now();
                 return givenUp != std::chrono::steady_clock::time_point();
             });
             ASSERT_GE(test_support::PidsIn(earlierPids).size(), 3u) << "the service started no worker";
             const pid_t worker = test_support::PidsIn(earlierPids)[2];
             EXPECT_TRUE(test_support::Runs(service)) << "the earlier command's service was ended";
             EXPECT_TRUE(test_support::Runs(worker)) << "the service's worker was ended";
             const std::set<pid_t> named = test_support::NamedPids(later.ended);
             EXPECT_FALSE(named.count(worker)) << "the service's worker named as the later command's";
             EXPECT_FALSE(named.count(service));
             EXPECT_EQ(test_support::MarkedProcesses(mark), std::vector<pid_t>{}) << "the later command runs on";
             EXPECT_TRUE(named.count(test_support::PidsIn(pids)[0]));
         }},
        // A command that stops itself, having started a process: both are ended, and the report names them.
        {"a stopped command", [](const fs::path& root, const std::string& mark) {
             const fs::path pids = root / (mark + ".pids");
             const test_support::Bystander bystander;
             const auto started = std::chrono::steady_clock::now();
             const CommandEnd end =
                 RunAndWait(test_support::MarkedPython(mark,
                                                       "import os, subprocess, sys\n"
                                                       "out = open(sys.argv[1], 'a', buffering=1)\n"
                                                       "out.write('%d\\n' % os.getpid())\n"
                                                       "child = subprocess.Popen(['sleep', '1000'])\n"
                                                       "out.write('%d\\n' % child.pid)\n"
                                                       "os.kill(os.getpid(), 19)\n",
                                                       pids),
                            root, SleepingEvents{}, [&] {
                                return std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
                            });
             EXPECT_EQ(end.stopSignal, SIGSTOP) << "the wait was given up instead";
             test_support::ExpectEndedAndNamed(mark, pids, end.ended, bystander);
             const std::vector<pid_t> written = test_support::PidsIn(pids);
             ASSERT_EQ(written.size(), 2u);
             EXPECT_EQ(StepResultText({"X.OCX", {"python3"}, root}, end),
                       "X.OCX: durdu, sonlandırıldı / stopped (signal " + std::to_string(SIGSTOP) + "), ended: python3 (" +
                           std::to_string(written[0]) + ") sleep (" + std::to_string(written[1]) + ")");
         }},
        // A service the command left running ends by itself after the pass: it is collected at once, not left an
        // ended process until the next pass. The report says it runs on.
        {"a service that ends by itself", [](const fs::path& root, const std::string& mark) {
             const fs::path pids = root / (mark + ".pids");
             const fs::path trigger = root / (mark + ".trigger");
             const CommandEnd end = RunAndWait(test_support::ServiceCommand(mark, pids, trigger), root, SleepingEvents{});
             EXPECT_EQ(end.exitCode, 0);
             ASSERT_GE(test_support::PidsIn(pids).size(), 2u);
             const pid_t service = test_support::PidsIn(pids)[1];
             EXPECT_EQ(test_support::NamedPids(end.runningOn), std::set<pid_t>{service});
             EXPECT_TRUE(test_support::Runs(service));
             test_support::WriteBytes(trigger.string() + ".end", "");
             EXPECT_TRUE(test_support::WaitFor([&] { return GoneAltogether(service); }))
                 << "the service that ended is left " << test_support::StateOf(service).value_or('?');
         }},
    };
    return cases;
}

CommandEnd GiveUpOnceWritten(const std::vector<std::string>& command, const fs::path& folder, const fs::path& pids,
                             std::size_t count, std::chrono::steady_clock::time_point& givenUp)
{
    return RunAndWait(command, folder, SleepingEvents{}, OnceStarted(pids, count, givenUp));
}

TEST_F(RegistrationTest, OnlyWhatDescendsFromThePasssCommandIsEndedEachNamedAndWhatRunsOnIsSaid)
{
    for (const EscapingCase& c : EscapingCases()) {
        SCOPED_TRACE(c.name);
        const std::string mark = MarkOfThisTest(c.name);
        const test_support::MarkedProcessesEnder ender({mark, mark + "-earlier"});
        c.run(root, mark);
    }
}

// The program killed outright during a pass (nothing of it runs to end the command): the command's keeper ends
// everything of the command, its daemon too, instead of leaving it running with no one to end it.
TEST_F(RegistrationTest, ACommandDoesNotOutliveTheProgramKilledOutright)
{
    const std::string mark = MarkOfThisTest("killed");
    const test_support::MarkedProcessesEnder ender({mark});
    const fs::path pids = root / (mark + ".pids");
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        RunAndWait(test_support::DaemonCommand(mark, pids), root, {});
        _exit(0);
    }
    ASSERT_TRUE(test_support::WaitFor([&] { return test_support::PidsIn(pids).size() >= 2; }, std::chrono::seconds(60)));
    ::kill(program, SIGKILL);
    ASSERT_EQ(waitpid(program, nullptr, 0), program);
    EXPECT_TRUE(test_support::WaitFor([&] { return test_support::MarkedProcesses(mark).empty(); }, std::chrono::seconds(20)))
        << "left running";
}

// A command that ends with 0 but leaves a process in its group (one that runs on, one that ignores SIGTERM, one
// stopped that ignores the hang-up the system sends such a group) has it ended, and the report names it beside
// the exit code. A process it put in a session of its own is no member of the group: it is neither ended nor
// named. A command that leaves nothing is reported with its exit code alone.
TEST_F(RegistrationTest, WhatACommandLeavesInItsGroupIsEndedAndNamed)
{
    struct Case {
        const char* name;
        std::string leave;  // shell text that leaves a process behind, its number in $!
        bool inGroup;
    };
    const std::vector<Case> cases = {
        {"runs on", "sleep 1000 &", true},
        {"ignores SIGTERM", "(trap '' TERM; exec sleep 1000) &", true},
        {"stopped",
         "(trap '' HUP; : > \"$0\".ready; exec sleep 1000) & while [ ! -e \"$0\".ready ]; do sleep 0.01; done; "
         "kill -STOP $!;",
         true},
        // The command waits until the process has left its group, so that it is not ended on its way out.
        {"in a session of its own",
         "setsid sh -c 'echo $$ > \"$0\".own; exec sleep 1000' \"$0\" & while [ ! -s \"$0\".own ]; do sleep 0.01; done;",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pid = root / (std::string(c.name) + ".pid");
        const RegistrationStep step{"X.OCX", {"/bin/sh"}, root};
        const CommandEnd end = RunAndWait({"/bin/sh", "-c", c.leave + " echo $! > \"$0\"; exit 0", pid.string()}, root,
                                          SleepingEvents{});
        const pid_t left = static_cast<pid_t>(std::stol(test_support::ReadBytes(pid)));
        ASSERT_GT(left, 0);
        const std::string report = StepResultText(step, end);
        if (!c.inGroup) {
            EXPECT_FALSE(test_support::ProcessGone(left)) << "a process of another session is not the command's to end";
            // It runs on, and the report says so, naming it by its program (a shell until it has started sleep).
            EXPECT_TRUE(report.starts_with("X.OCX: çıkış kodu / exit code 0; çalışmayı sürdürüyor / runs on: ")) << report;
            EXPECT_TRUE(report.ends_with(" (" + std::to_string(left) + ")")) << report;
            ::kill(left, SIGKILL);
            continue;
        }
        EXPECT_TRUE(test_support::WaitUntilProcessGone(left, std::chrono::seconds(2))) << report;
        EndIfLeft(left);
        // A stop the wait saw while the command still ran ends the command there, and says so.
        if (end.stopSignal == kStoppedInGroup) continue;
        EXPECT_EQ(end.exitCode, 0);
        // Named by its program (a shell until it has started sleep) and its number.
        const std::string said = "X.OCX: çıkış kodu / exit code 0; bıraktığı süreçler sonlandırıldı / processes it left "
                                 "running were ended: ";
        EXPECT_TRUE(report.starts_with(said)) << report;
        EXPECT_TRUE(report.ends_with(" (" + std::to_string(left) + ")")) << report;
    }
    const CommandEnd clean = RunAndWait({"/bin/sh", "-c", "exit 0"}, root, SleepingEvents{});
    EXPECT_TRUE(clean.leftRunning.empty());
    EXPECT_EQ(StepResultText({"X.OCX", {"/bin/sh"}, root}, clean), "X.OCX: çıkış kodu / exit code 0");
}

// The signals that end the program from outside and can be caught: each, during a wait, ends the running
// command and what it started before the program ends by it as it would have.
std::vector<int> EndingSignalsFromOutside()
{
    return {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
            SIGRTMIN + 2, SIGRTMAX};
}

TEST_F(RegistrationTest, AnEndingSignalEndsTheRunningCommandWithTheProgram)
{
    for (const int signal : EndingSignalsFromOutside()) {
        SCOPED_TRACE(signal);
        const fs::path pids = root / ("pids" + std::to_string(signal) + ".txt");
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(SignalOnceWritten(pids, signal, status, [&] {
            const rlimit noCore{0, 0};  // SIGQUIT and SIGXCPU would leave a core file
            setrlimit(RLIMIT_CORE, &noCore);
            EndCommandsOnSignals();
            RunAndWait(ShellWithAChildIgnoringTerm(pids), root, {});
            return 0;
        }));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        const auto [shell, child] = ReadPids(pids);
        ASSERT_GT(shell, 0);
        ASSERT_GT(child, 0);
        EXPECT_TRUE(test_support::WaitUntilProcessGone(shell, std::chrono::seconds(1)));
        EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1)));
        EndIfLeft(shell);
        EndIfLeft(child);
    }
}

// The program ended by exit() during a registration, as the toolkit ends it when its display goes away (the user
// logs out, the X server dies: "The X11 connection broke"): the command and what it started (one ignoring
// SIGTERM too) end with the program, and what was ended is named on standard error. Both ran on after it,
// unnamed.
TEST_F(RegistrationTest, TheProgramsOwnExitEndsTheRunningCommandAndNamesIt)
{
    const fs::path pids = root / "pids.txt";
    const fs::path said = root / "said.txt";
    const pid_t program = StartProgram(said, [&] {
        RunAndWait(ShellWithAChildIgnoringTerm(pids), root, [&](int ms) {
            // The toolkit's end, from within the event loop, once nothing but the shell and its child runs.
            if (fs::exists(WrittenMark(pids))) std::exit(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        });
    });
    ASSERT_GE(program, 0);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    const auto [shell, child] = ReadPids(pids);
    ASSERT_GT(shell, 0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(test_support::WaitUntilProcessGone(shell, std::chrono::seconds(1)));
    EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1)));
    EndIfLeft(shell);
    EndIfLeft(child);
    const std::string text = test_support::ReadBytes(said);
    EXPECT_NE(text.find("KIVocx_Reg kapanırken çalışan komut sonlandırıldı / KIVocx_Reg ended during a registration, "
                        "ended: sh (" + std::to_string(shell) + ") "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" (" + std::to_string(child) + ")\n"), std::string::npos) << text;
}

// A signal ignored when the program starts (under nohup, or in a background job of a script) stays ignored:
// it neither ends the program nor the command it runs. The signals not ignored still end both.
TEST_F(RegistrationTest, ASignalIgnoredAtTheStartStaysIgnored)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGPIPE}) {
        SCOPED_TRACE(signal);
        const fs::path pids = root / ("pids" + std::to_string(signal) + ".txt");
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(SignalOnceWritten(pids, signal, status, [&] {
            ::signal(signal, SIG_IGN);
            EndCommandsOnSignals();
            const CommandEnd end = RunAndWait({"/bin/sh", "-c", "echo $$ > '" + pids.string() + "'; sleep 0.5; exit 5"},
                                              root, {});
            return end.exitCode.value_or(99);
        }));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << "status " << status;
    }
}

// Started with SIGCHLD ignored (as some launchers leave it), the program would lose its commands' ends to the
// system: it still waits for each one and reports its exit code, not that it could not be started.
TEST_F(RegistrationTest, ACommandsExitCodeIsKeptThoughTheProgramStartedWithChildSignalsIgnored)
{
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ::signal(SIGCHLD, SIG_IGN);
        const CommandEnd end = RunAndWait({"/bin/sh", "-c", "sleep 0.2; exit 3"}, root, {});
        _exit(end.exitCode.value_or(99));
    }
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
}

// The caller's own input is never the command's: here it is a pipe that stays open, on which a read would
// wait for ever (from a terminal the command would be stopped instead). The command reads an end of file.
TEST_F(RegistrationTest, ACommandThatReadsItsInputGetsNothingAndGoesOn)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const int savedInput = dup(0);
    dup2(pipeEnds[0], 0);
    const auto started = std::chrono::steady_clock::now();
    const CommandEnd end = RunAndWait({"/bin/sh", "-c", "read line; printf '[%s]' \"$line\" > got.txt; exit 4"}, root,
                                      {}, [&] { return std::chrono::steady_clock::now() - started > std::chrono::seconds(5); });
    dup2(savedInput, 0);
    close(savedInput);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    EXPECT_EQ(end.exitCode, 4);
    EXPECT_EQ(test_support::ReadBytes(root / "got.txt"), "[]");
}

// Run from a terminal set to stop background writers ("stty tostop"), the program in the terminal's foreground
// and the command in a group of its own: a command that writes a line to the terminal and ends with 0 has its
// exit code reported and its line on the terminal; it was stopped on its write and reported as stopped (signal
// 22). A command that reads the terminal still stops and is ended and reported so, instead of waiting for input.
TEST_F(RegistrationTest, ACommandWritingToATerminalThatStopsBackgroundWritersGoesOn)
{
    struct Case {
        const char* name;
        std::string script;
        int exitCode;    // -1: none
        int stopSignal;  // 0: none
        std::string onTerminal;
    };
    const std::vector<Case> cases = {
        {"writes a line", "echo a line from the command; exit 0", 0, 0, "a line from the command"},
        {"reads the terminal", "read line < /dev/tty; exit 0", -1, SIGTTIN, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(::grantpt(terminal), 0);
        ASSERT_EQ(::unlockpt(terminal), 0);
        const std::string side = ::ptsname(terminal);
        const fs::path result = root / (std::string(c.name) + ".result");
        const pid_t program = fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            // A session of its own whose controlling terminal is the new one, with this process in its foreground.
            ::setsid();
            const int fd = ::open(side.c_str(), O_RDWR);
            if (fd < 0) _exit(90);
            termios settings{};
            ::tcgetattr(fd, &settings);
            settings.c_lflag |= TOSTOP;
            ::tcsetattr(fd, TCSANOW, &settings);
            for (const int standard : {0, 1, 2}) ::dup2(fd, standard);
            const CommandEnd end = RunAndWait({"/bin/sh", "-c", c.script}, root, {}, [] { return false; });
            test_support::WriteBytes(result, std::to_string(end.exitCode.value_or(-1)) + " " +
                                                 std::to_string(end.stopSignal));
            _exit(0);
        }
        // What reaches the terminal, read until the program has ended (60 s at most).
        ::fcntl(terminal, F_SETFL, ::fcntl(terminal, F_GETFL) | O_NONBLOCK);
        std::string shown;
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool ended = false;
        while (!(ended = waitpid(program, &status, WNOHANG) == program) && std::chrono::steady_clock::now() < until) {
            char buffer[256];
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n > 0) shown.append(buffer, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ended) {
            ::kill(program, SIGKILL);
            waitpid(program, &status, 0);
        }
        ::close(terminal);
        ASSERT_TRUE(ended) << "the pass did not end";
        EXPECT_EQ(test_support::ReadBytes(result), std::to_string(c.exitCode) + " " + std::to_string(c.stopSignal));
        EXPECT_NE(shown.find(c.onTerminal), std::string::npos) << shown;
    }
}

// A stopped command would never end by itself: it is ended and reported as stopped.
TEST_F(RegistrationTest, AStoppedCommandIsEndedAndReported)
{
    const fs::path pids = root / "pids.txt";
    const auto started = std::chrono::steady_clock::now();
    const std::string script = "sleep 1000 & echo $$ $! > '" + pids.string() + "'; kill -STOP $$; wait";
    const CommandEnd end = RunAndWait({"/bin/sh", "-c", script}, root, {}, [&] {
        return std::chrono::steady_clock::now() - started > std::chrono::seconds(10);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(end.stopSignal, SIGSTOP);
    EXPECT_FALSE(end.exitCode);
    const auto [shell, child] = ReadPids(pids);
    EXPECT_TRUE(test_support::ProcessGone(shell));
    EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1)));
    EndIfLeft(shell);
    EndIfLeft(child);
    // Each process ended is named, the command first.
    EXPECT_EQ(StepResultText({"X.OCX", {"/bin/sh"}, root}, end),
              "X.OCX: durdu, sonlandırıldı / stopped (signal " + std::to_string(SIGSTOP) + "), ended: sh (" +
                  std::to_string(shell) + ") sleep (" + std::to_string(child) + ")");
}

// A process the command started that stops itself (the command waiting for it) would hold the pass for ever:
// the command's whole group is watched, and it is ended and reported as stopped. A command whose processes run
// on is waited for.
TEST_F(RegistrationTest, AProcessOfTheCommandThatStopsItselfIsEndedWithTheCommand)
{
    const fs::path pids = root / "pids.txt";
    // The child stops once the numbers are written, so that a loaded machine cannot end the command before. The
    // shell writes them and marks them written with its own built-in commands: a program it ran for that (mv) could
    // still be ending when the child stops, and be ended with the command.
    const std::string script = "sh -c 'while [ ! -e \"$0\" ]; do sleep 0.01; done; kill -STOP $$' '" + pids.string() +
                               ".written' & echo $$ $! > '" + pids.string() + "'; : > '" + pids.string() +
                               ".written'; wait";
    const auto started = std::chrono::steady_clock::now();
    const CommandEnd end = RunAndWait({"/bin/sh", "-c", script}, root, {}, [&] {
        return std::chrono::steady_clock::now() - started > std::chrono::seconds(10);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(end.stopSignal, kStoppedInGroup);
    EXPECT_FALSE(end.exitCode);
    const auto [shell, child] = ReadPids(pids);
    ASSERT_GT(shell, 0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(test_support::WaitUntilProcessGone(shell, std::chrono::seconds(1)));
    EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1)));
    EndIfLeft(shell);
    EndIfLeft(child);
    EXPECT_EQ(StepResultText({"X.OCX", {"/bin/sh"}, root}, end),
              "X.OCX: başlattığı bir süreç durdu, sonlandırıldı / a process it started stopped, ended: sh (" +
                  std::to_string(shell) + ") sh (" + std::to_string(child) + ")");

    const CommandEnd running = RunAndWait({"/bin/sh", "-c", "sleep 0.3 & sleep 0.2; wait; exit 6"}, root, {});
    EXPECT_EQ(running.exitCode, 6);
    EXPECT_EQ(running.stopSignal, 0);
}

// A command that ends its keeper (its parent) was taken for one that could not be started while it ran on, and the
// next step started; one that stops its keeper held the pass for ever (a stopped keeper says nothing, not even the
// command's end). Either way the wait now ends what is left of the command, a child that ignores SIGTERM too,
// within the ending's own limits, and names it with what became of the keeper.
TEST_F(RegistrationTest, ACommandThatEndsOrStopsItsKeeperIsEndedAndNamed)
{
    const fs::path pids = root / "pids.txt";
    struct Case {
        const char* name;
        const char* signal;  // what the command sends its keeper
        CommandEnd::KeeperFault fault;
        std::string opening;  // of the step's line, before the processes ended
    };
    const std::vector<Case> cases = {
        {"ended", "KILL", CommandEnd::KeeperFault::Ended,
         "X.OCX: bekçi süreci dışarıdan sonlandırıldı, çıkış kodu bilinmiyor / its keeper was ended from outside, its "
         "exit code is unknown; ended: "},
        {"stopped", "STOP", CommandEnd::KeeperFault::Stopped,
         "X.OCX: bekçi süreci durduruldu, sonlandırıldı / its keeper was stopped, ended: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(pids);
        const std::string script = "sh -c 'trap \"\" TERM; sleep 1000' & echo $$ $! > '" + pids.string() + ".new'; mv '" +
                                   pids.string() + ".new' '" + pids.string() + "'; kill -" + c.signal + " $PPID; wait";
        const auto started = std::chrono::steady_clock::now();
        const CommandEnd end = RunAndWait({"/bin/sh", "-c", script}, root, {}, [&] {
            return std::chrono::steady_clock::now() - started > std::chrono::seconds(60);
        });
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "the wait was given up";
        const auto [shell, child] = ReadPids(pids);
        ASSERT_GT(shell, 0);
        ASSERT_GT(child, 0);
        EXPECT_TRUE(test_support::WaitUntilProcessGone(shell, std::chrono::seconds(1)));
        EXPECT_TRUE(test_support::WaitUntilProcessGone(child, std::chrono::seconds(1))) << "the child runs on";
        EndIfLeft(shell);
        EndIfLeft(child);
        EXPECT_EQ(end.keeperFault, c.fault);
        EXPECT_FALSE(end.exitCode);
        const std::string text = StepResultText({"X.OCX", {"/bin/sh"}, root}, end);
        EXPECT_TRUE(text.starts_with(c.opening)) << text;
        const std::set<pid_t> named = test_support::NamedPids(end.ended);
        EXPECT_TRUE(named.count(shell) && named.count(child)) << text;
        for (const pid_t pid : named) EXPECT_TRUE(test_support::ProcessGone(pid)) << pid << " runs on: " << text;
        EXPECT_EQ(text.find("could not be started"), std::string::npos) << text;
    }
    // The next command runs and is waited for as ever.
    EXPECT_EQ(RunAndWait({"/bin/sh", "-c", "exit 6"}, root, {}).exitCode, 6);
}

// Processes of the group that are not stopped never end the command: one that has ended and waits to be
// reaped, many short ones, and a stopped process of another group (one the command put in a session of its own).
TEST_F(RegistrationTest, OnlyAStoppedProcessOfTheCommandsGroupEndsTheCommand)
{
    const fs::path other = root / "other.txt";
    struct Case {
        std::string name;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"an ended child never reaped", "(exit 0) & exec sh -c 'sleep 0.5; exit 6'"},
        {"two hundred short children", "i=0; while [ $i -lt 200 ]; do (exit 0) & i=$((i+1)); done; wait; exit 6"},
        {"a stopped process of another group",
         "setsid sh -c 'echo $$ > \"" + other.string() + ".new\"; mv \"" + other.string() + ".new\" \"" +
             other.string() + "\"; kill -STOP $$' & while [ ! -f '" + other.string() + "' ]; do sleep 0.05; done; "
             "sleep 0.5; exit 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const CommandEnd end = RunAndWait({"/bin/sh", "-c", c.script}, root, {}, [&] {
            return std::chrono::steady_clock::now() - started > std::chrono::seconds(20);
        });
        EXPECT_EQ(end.exitCode, 6);
        EXPECT_EQ(end.stopSignal, 0);
    }
    // The stopped process of the other group is no business of the pass: it is still there, and ended here.
    const pid_t stopped = std::atoi(test_support::ReadBytes(other).c_str());
    ASSERT_GT(stopped, 0);
    EXPECT_FALSE(test_support::ProcessGone(stopped));
    ::kill(stopped, SIGKILL);
}

TEST_F(RegistrationTest, AMissingInstallFolderGivesAMessage)
{
    EXPECT_EQ(InstallFolderProblem(root), "");
    EXPECT_NE(InstallFolderProblem(root / "missing").find("does not exist"), std::string::npos);
}

TEST_F(RegistrationTest, SettingsThatCannotBeReadGiveAMessageAndOnlyThey)
{
    RegistryStore missing(root / "none" / "registry.ini");  // a first run: nothing set yet
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(SettingsProblem(missing), "");
    fs::create_directories(root / "folder" / "registry.ini");
    RegistryStore folder(root / "folder" / "registry.ini");
    EXPECT_FALSE(folder.Load());
    EXPECT_EQ(SettingsProblem(folder), "Ayar dosyası okunamadı, bir şey çalıştırılmadı / The settings file could not "
                                       "be read, nothing was run: " + (root / "folder" / "registry.ini").string());
}

}  // namespace
}  // namespace installers::registrar
