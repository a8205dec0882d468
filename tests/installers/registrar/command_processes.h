#pragma once
// Commands that are hard to end, for the tests of what ending a registration leaves: one that ignores SIGTERM and
// starts a process every 50 ms that moves into a process group of its own, and one that starts a daemon (a double
// fork into a session of its own). Each runs under `env` with a mark in its environment, which every process it
// starts inherits, so that what is left of it can be found in /proc afterwards; each writes the numbers of the
// processes it started, one a line, to a file.

#include "tests/support/scratch_files.h"
#include "tests/support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

// The command: python3 with the mark in its environment; it writes its own number on the first line of `pids`.
inline std::vector<std::string> MarkedPython(const std::string& mark, const std::string& script,
                                             const std::filesystem::path& pids)
{
    return {"env", "KIV_TEST_MARK=" + mark, "python3", "-c", script, pids.string()};
}

// Ignores SIGTERM (as do the processes it starts) and starts `sleep 1000` every 50 ms, each in a process group of
// its own, for ever.
inline std::vector<std::string> SpawningCommand(const std::string& mark, const std::filesystem::path& pids)
{
    return MarkedPython(mark,
                        "import os, signal, subprocess, sys, time\n"
                        "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                        "out = open(sys.argv[1], 'a', buffering=1)\n"
                        "out.write('%d\\n' % os.getpid())\n"
                        "while True:\n"
                        "    child = subprocess.Popen(['sleep', '1000'], process_group=0)\n"
                        "    out.write('%d\\n' % child.pid)\n"
                        "    time.sleep(0.05)\n",
                        pids);
}

// Starts a daemon that ignores SIGTERM (forked twice, the middle one gone, in a session of its own) and waits.
inline std::vector<std::string> DaemonCommand(const std::string& mark, const std::filesystem::path& pids)
{
    return MarkedPython(mark,
                        "import os, signal, sys, time\n"
                        "out = open(sys.argv[1], 'a', buffering=1)\n"
                        "out.write('%d\\n' % os.getpid())\n"
                        "middle = os.fork()\n"
                        "if middle == 0:\n"
                        "    os.setsid()\n"
                        "    if os.fork() == 0:\n"
                        "        signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                        "        out.write('%d\\n' % os.getpid())\n"
                        "        os.execvp('sleep', ['sleep', '1000'])\n"
                        "    os._exit(0)\n"
                        "os.waitpid(middle, 0)\n"
                        "time.sleep(1000)\n",
                        pids);
}

// Ignores SIGTERM and starts a process that hands itself on every `seconds`: it moves into a session of its own,
// writes its number, and after that time starts the next such process and ends. The command waits meanwhile.
inline std::vector<std::string> HoppingCommand(const std::string& mark, const std::filesystem::path& pids,
                                               const std::string& seconds)
{
    std::vector<std::string> command = MarkedPython(mark,
                        "import os, signal, sys, time\n"
                        "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                        "out = open(sys.argv[1], 'a', buffering=1)\n"
                        "out.write('%d\\n' % os.getpid())\n"
                        "if os.fork() == 0:\n"
                        "    while True:\n"
                        "        os.setsid()\n"
                        "        out.write('%d\\n' % os.getpid())\n"
                        "        time.sleep(float(sys.argv[2]))\n"
                        "        if os.fork() != 0:\n"
                        "            os._exit(0)\n"
                        "time.sleep(1000)\n",
                        pids);
    command.push_back(seconds);
    return command;
}

// Starts a service (forked twice into a session of its own) and ends with 0 once it runs. The service writes its
// number; each time the file `trigger` appears, it removes it and starts a worker, `sleep 1000` forked twice (the
// middle one gone), which writes its number; when the file `trigger` + ".end" appears, the service ends. The
// command's number comes first in `pids`, the service's second, then the workers'.
inline std::vector<std::string> ServiceCommand(const std::string& mark, const std::filesystem::path& pids,
                                               const std::filesystem::path& trigger)
{
    std::vector<std::string> command = MarkedPython(mark,
                                                    "import os, sys, time\n"
                                                    "out = open(sys.argv[1], 'a', buffering=1)\n"
                                                    "trigger = sys.argv[2]\n"
                                                    "out.write('%d\\n' % os.getpid())\n"
                                                    "middle = os.fork()\n"
                                                    "if middle == 0:\n"
                                                    "    os.setsid()\n"
                                                    "    if os.fork() == 0:\n"
                                                    "        out.write('%d\\n' % os.getpid())\n"
                                                    "        while not os.path.exists(trigger + '.end'):\n"
                                                    "            if os.path.exists(trigger):\n"
                                                    "                os.remove(trigger)\n"
                                                    "                worker_middle = os.fork()\n"
                                                    "                if worker_middle == 0:\n"
                                                    "                    if os.fork() == 0:\n"
                                                    "                        out.write('%d\\n' % os.getpid())\n"
                                                    "                        os.execvp('sleep', ['sleep', '1000'])\n"
                                                    "                    os._exit(0)\n"
                                                    "                os.waitpid(worker_middle, 0)\n"
                                                    "            time.sleep(0.01)\n"
                                                    "    os._exit(0)\n"
                                                    "os.waitpid(middle, 0)\n"
                                                    "while len(open(sys.argv[1]).read().split()) < 2:\n"
                                                    "    time.sleep(0.01)\n",
                                                    pids);
    command.push_back(trigger.string());
    return command;
}

// Starts a service, a process in a session of its own that writes its number to `pid` and waits, and ends with
// `exitCode` once the number is written.
inline std::vector<std::string> StartsAServiceAndEnds(const std::string& mark, const std::filesystem::path& pid,
                                                      int exitCode)
{
    std::vector<std::string> command = MarkedPython(mark,
                                                    "import os, sys, time\n"
                                                    "if os.fork() == 0:\n"
                                                    "    os.setsid()\n"
                                                    "    open(sys.argv[1] + '.new', 'w').write(str(os.getpid()))\n"
                                                    "    os.rename(sys.argv[1] + '.new', sys.argv[1])\n"
                                                    "    time.sleep(1000)\n"
                                                    "    os._exit(0)\n"
                                                    "while not os.path.exists(sys.argv[1]):\n"
                                                    "    time.sleep(0.01)\n"
                                                    "sys.exit(int(sys.argv[2]))\n",
                                                    pid);
    command.push_back(std::to_string(exitCode));
    return command;
}

// The numbers in the file written by such a command (the command's first).
inline std::vector<pid_t> PidsIn(const std::filesystem::path& pids)
{
    std::vector<pid_t> numbers;
    std::istringstream in(ReadBytes(pids));
    for (long pid = 0; in >> pid;) numbers.push_back(static_cast<pid_t>(pid));
    return numbers;
}

// The state letter of a process ('Z' ended but not collected), or none when there is no such process.
inline std::optional<char> StateOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
    return line[close + 2];
}

inline bool Runs(pid_t pid)
{
    const std::optional<char> state = StateOf(pid);
    return state && *state != 'Z' && *state != 'X';
}

// The processes running with the mark in their environment ("ps" afterwards).
inline std::vector<pid_t> MarkedProcesses(const std::string& mark)
{
    std::vector<pid_t> found;
    const std::string setting = "KIV_TEST_MARK=" + mark;
    DIR* processes = ::opendir("/proc");
    if (!processes) return found;
    while (const dirent* entry = ::readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        const std::string environment = ReadBytes("/proc/" + std::to_string(pid) + "/environ");
        std::istringstream settings(environment);
        for (std::string one; std::getline(settings, one, '\0');)
            if (one == setting && Runs(static_cast<pid_t>(pid))) found.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(processes);
    return found;
}

// A process outside every command, which nothing may end: `sleep 1000` in a process group of its own, started by
// the test itself before the command. Killed and collected when the test is done with it.
class Bystander {
public:
    Bystander()
    {
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        char sleep[] = "sleep", seconds[] = "1000";
        char* argv[] = {sleep, seconds, nullptr};
        if (posix_spawnp(&pid_, "sleep", nullptr, &attributes, argv, environ) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
    }
    ~Bystander()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;

    pid_t Pid() const { return pid_; }
    bool Runs() const { return pid_ > 0 && test_support::Runs(pid_); }

private:
    pid_t pid_ = -1;
};

// The numbers named in a list of "<name> (<number>)".
inline std::set<pid_t> NamedPids(const std::vector<std::string>& named)
{
    std::set<pid_t> pids;
    for (const std::string& process : named) {
        const std::size_t open = process.rfind(" (");
        if (open != std::string::npos) pids.insert(static_cast<pid_t>(std::stol(process.substr(open + 2))));
    }
    return pids;
}

// The processes a line of text names, each " (<number>)" in it, as NamedPids reads them.
inline std::vector<std::string> NamedInLine(const std::string& line)
{
    std::vector<std::string> named;
    for (std::size_t at = line.find(" ("); at != std::string::npos; at = line.find(" (", at + 2))
        named.push_back(line.substr(at, line.find(')', at) - at + 1));
    return named;
}

// Nothing of the command runs any more (what it wrote down, what carries its mark), each process it wrote down is
// named as ended and each named is no longer running; the process outside it still runs.
inline void ExpectEndedAndNamed(const std::string& mark, const std::filesystem::path& pids,
                                const std::vector<std::string>& named, const Bystander& bystander)
{
    EXPECT_EQ(MarkedProcesses(mark), std::vector<pid_t>{}) << "left running";
    const std::set<pid_t> namedPids = NamedPids(named);
    for (const pid_t pid : PidsIn(pids)) {
        EXPECT_FALSE(Runs(pid)) << pid << " left running";
        EXPECT_TRUE(namedPids.count(pid)) << pid << " ended but not named";
    }
    for (const pid_t pid : namedPids) EXPECT_FALSE(Runs(pid)) << pid << " named as ended, still running";
    EXPECT_TRUE(bystander.Runs()) << "a process outside the command was ended";
}

// What a test leaves of a command that a failing check did not end: killed, so that it outlives no test.
inline void EndMarked(const std::string& mark)
{
    for (int round = 0; round < 50; ++round) {
        const std::vector<pid_t> left = MarkedProcesses(mark);
        if (left.empty()) return;
        for (const pid_t pid : left) ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Ends what carries any of the marks when it goes: nothing of a test's commands outlives a check that failed and
// returned early (a service would hold the test's output open).
class MarkedProcessesEnder {
public:
    explicit MarkedProcessesEnder(std::vector<std::string> marks) : marks_(std::move(marks)) {}
    ~MarkedProcessesEnder()
    {
        for (const std::string& mark : marks_) EndMarked(mark);
    }
    MarkedProcessesEnder(const MarkedProcessesEnder&) = delete;
    MarkedProcessesEnder& operator=(const MarkedProcessesEnder&) = delete;

private:
    std::vector<std::string> marks_;
};

}  // namespace test_support
