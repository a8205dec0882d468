#pragma once
// Whether a process has ended, for the tests of the registration commands: gone from the process table, or a
// zombie whose parent has not collected it yet (an ended command's child, left to the system's reaper).

#include "tests/support/wait_for.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <sys/types.h>
#include <csignal>
#include <cerrno>

namespace test_support {

inline bool ProcessGone(pid_t pid)
{
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

inline bool WaitUntilProcessGone(pid_t pid, std::chrono::milliseconds timeout)
{
    return WaitFor([pid] { return ProcessGone(pid); }, timeout);
}

}  // namespace test_support
