#pragma once
// Ending processes that may keep starting more (a registration command that ignores SIGTERM and starts a
// process every few milliseconds, each moving into a group of its own): the process table is read again and
// again until nothing of them is left, and only what was seen to end is named as ended.

#include "installers/registrar/process_table.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace installers::registrar {

// Picks, from a fresh read of the process table, the processes to end.
using ChooseProcesses = std::function<std::vector<ProcessEntry>(const std::vector<ProcessEntry>& table)>;

struct EndingLimits {
    std::chrono::milliseconds grace{300};   // from the first request to end, after which each is made to end
    std::chrono::milliseconds giveUp{5000};  // after which the ending gives up on what still runs
};

struct EndingReport {
    // Asked or made to end by this ending, and ended: "<name> (<number>)", in the order they were found.
    std::vector<std::string> ended;
    // Made to end, and still running when the ending gave up (a process held in the kernel, say).
    std::vector<std::string> stillRunning;
};

// Ends what `choose` picks, reading the process table again each round until a read finds nothing it picks
// running and `settled` (when given) says that nothing more can come, or `limits.giveUp` has passed. Each process
// found is asked to end (SIGTERM, and SIGCONT so that a stopped one takes it); from `limits.grace` after the first
// request on, each is made to end (SIGKILL), those found later at once. `group`, when above 0, is signalled with
// them each round: that reaches its members started since the table was read. Each process is signalled through a
// process file descriptor opened when it is found and checked against its start time, so that no signal reaches a
// later process given its number. What still runs when the ending gives up (signalled or not) is named as such.
EndingReport EndUntilNoneLeft(const ChooseProcesses& choose, pid_t group, const EndingLimits& limits,
                              const std::function<bool()>& settled = {});

}  // namespace installers::registrar
