#include "installers/registrar/running_commands.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace installers::registrar {
namespace {

struct RunningCommand {
    pid_t leader = 0;
    unsigned long long started = 0;
    std::vector<ChildKey> childrenBefore;
};

// Never destroyed: used at the program's exit and by the thread that hears its ending signals.
struct Commands {
    std::recursive_mutex mutex;
    std::vector<RunningCommand> running;
    std::vector<ChildKey> orphans;  // in this program's care, from commands running now or before
};

Commands& TheCommands()
{
    static Commands* const commands = new Commands;
    return *commands;
}

ChildKey KeyOf(const ProcessEntry& process) { return {process.pid, process.started}; }

bool Holds(const std::vector<ChildKey>& keys, const ChildKey& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsRunningLeader(long pid)
{
    const std::vector<RunningCommand>& running = TheCommands().running;
    return std::any_of(running.begin(), running.end(), [pid](const RunningCommand& c) { return c.leader == pid; });
}

// The running command an orphan in this program's care came from: the latest started before it that did not find
// it among this program's children. None for a child of the program's own.
const RunningCommand* OwnerOf(const ProcessEntry& child)
{
    const RunningCommand* owner = nullptr;
    for (const RunningCommand& command : TheCommands().running) {
        if (command.started > child.started || Holds(command.childrenBefore, KeyOf(child))) continue;
        if (!owner || command.started >= owner->started) owner = &command;
    }
    return owner;
}

// Adds to `chosen` every process of the table descended from one chosen (by parentage), until none is left to add.
void AddDescendants(const std::vector<ProcessEntry>& table, std::vector<ProcessEntry>& chosen)
{
    std::set<long> pids;
    for (const ProcessEntry& process : chosen) pids.insert(process.pid);
    for (bool added = true; added;) {
        added = false;
        for (const ProcessEntry& process : table)
            if (!pids.count(process.pid) && pids.count(process.parent) && process.pid != ::getpid()) {
                pids.insert(process.pid);
                chosen.push_back(process);
                added = true;
            }
    }
}

long MonotonicMs()
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
}

}  // namespace

RunningCommandsLock::RunningCommandsLock() : lock_(TheCommands().mutex) {}

void AdoptOrphans()
{
    static const bool adopting = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    (void)adopting;
}

std::vector<ChildKey> ChildrenNow()
{
    std::vector<ChildKey> children;
    for (const ProcessEntry& process : ProcessTable())
        if (process.parent == ::getpid()) children.push_back(KeyOf(process));
    return children;
}

void NoteStarted(pid_t leader, std::vector<ChildKey> childrenBefore)
{
    RunningCommand command{leader, 0, std::move(childrenBefore)};
    if (const std::optional<ProcessEntry> entry = ProcessEntryOf(leader)) command.started = entry->started;
    TheCommands().running.push_back(std::move(command));
}

void NoteEnded(pid_t leader)
{
    std::erase_if(TheCommands().running, [leader](const RunningCommand& c) { return c.leader == leader; });
}

std::vector<pid_t> RunningCommands()
{
    std::vector<RunningCommand> running = TheCommands().running;
    std::stable_sort(running.begin(), running.end(),
                     [](const RunningCommand& a, const RunningCommand& b) { return a.started > b.started; });
    std::vector<pid_t> leaders;
    for (const RunningCommand& command : running) leaders.push_back(command.leader);
    return leaders;
}

void LookAfterOrphans(const std::vector<ProcessEntry>& table)
{
    std::vector<ChildKey>& orphans = TheCommands().orphans;
    for (const ProcessEntry& process : table) {
        if (process.parent != ::getpid() || IsRunningLeader(process.pid)) continue;
        const ChildKey key = KeyOf(process);
        if (!Holds(orphans, key) && OwnerOf(process)) orphans.push_back(key);
        // An orphan that has ended is collected, so that it does not linger as an ended process of this program.
        if (!Live(process) && Holds(orphans, key)) {
            int status = 0;
            ::waitpid(static_cast<pid_t>(process.pid), &status, WNOHANG);
        }
    }
    // Forgotten once gone from the table (collected here, or never this program's to collect).
    std::erase_if(orphans, [&table](const ChildKey& key) {
        return std::none_of(table.begin(), table.end(), [&key](const ProcessEntry& p) { return KeyOf(p) == key; });
    });
}

std::vector<ProcessEntry> ProcessesOfCommand(pid_t leader, const std::vector<ProcessEntry>& table)
{
    std::vector<ProcessEntry> chosen;
    for (const ProcessEntry& process : table)
        if (process.pid == leader) chosen.push_back(process);
    const auto it = std::find_if(TheCommands().running.begin(), TheCommands().running.end(),
                                 [leader](const RunningCommand& c) { return c.leader == leader; });
    for (const ProcessEntry& process : table) {
        if (process.pid == leader || process.pid == ::getpid()) continue;
        const bool inGroup = process.group == leader;
        const bool orphan = process.parent == ::getpid() && !IsRunningLeader(process.pid) &&
                            it != TheCommands().running.end() && OwnerOf(process) == &*it;
        if (inGroup || orphan) chosen.push_back(process);
    }
    AddDescendants(table, chosen);
    return chosen;
}

std::vector<ProcessEntry> LeftInGroup(pid_t leader, const std::vector<ProcessEntry>& table)
{
    std::vector<ProcessEntry> chosen;
    for (const ProcessEntry& process : table)
        if (process.group == leader && process.pid != leader && process.pid != ::getpid()) chosen.push_back(process);
    AddDescendants(table, chosen);
    return chosen;
}

EndingReport EndCommand(pid_t leader)
{
    const EndingReport report = EndUntilNoneLeft([leader](const auto& table) { return ProcessesOfCommand(leader, table); },
                                                 leader, EndingLimits{}, LookAfterOrphans);
    // Collected once all of it has ended (its number, its group's, kept until then), within a few seconds.
    const long collectBy = MonotonicMs() + 5000;
    int status = 0;
    while (::waitpid(leader, &status, WNOHANG) == 0 && MonotonicMs() < collectBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    LookAfterOrphans(ProcessTable());  // those made to end in the last round, while they are still the command's
    NoteEnded(leader);
    return report;
}

EndingReport EndLeftovers(pid_t leader)
{
    const EndingReport report = EndUntilNoneLeft([leader](const auto& table) { return LeftInGroup(leader, table); },
                                                 leader, EndingLimits{}, LookAfterOrphans);
    LookAfterOrphans(ProcessTable());
    return report;
}

}  // namespace installers::registrar
