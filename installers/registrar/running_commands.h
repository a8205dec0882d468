#pragma once
// The registration commands running in this program, for whatever must end them: a given-up wait (the window
// closed, a command stopped), the program's end by exit() or by a signal. The program is made the subreaper of
// what its commands start, so that a process whose parent has ended (a daemon's, forked twice into a session of
// its own) comes into its care instead of the system's and can still be found; such orphans are told apart by
// the command that was running when they started, and collected once they have ended.

#include "installers/registrar/process_ending.h"
#include "installers/registrar/process_table.h"

#include <mutex>
#include <vector>

#include <sys/types.h>

namespace installers::registrar {

// Holds the running commands for its life: a command is started, looked at and ended under it, so that no other
// thread (the one that hears the program's ending signals) ends it meanwhile. It may be taken again on the same
// thread.
class RunningCommandsLock {
public:
    RunningCommandsLock();

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

// Makes this program the subreaper of its descendants, once.
void AdoptOrphans();

// A process as this program's child: its number and start time.
struct ChildKey {
    long pid = 0;
    unsigned long long started = 0;
    bool operator==(const ChildKey&) const = default;
};
// This program's children now, to be noted before a command starts.
std::vector<ChildKey> ChildrenNow();

// Under the lock: a command started (its process number, the group's) with the children this program had before.
void NoteStarted(pid_t leader, std::vector<ChildKey> childrenBefore);
// Under the lock: the command has been collected, or is no longer to be looked after.
void NoteEnded(pid_t leader);
// The running commands, the latest started first.
std::vector<pid_t> RunningCommands();

// Under the lock: notes the orphans of running commands that came into this program's care, and collects those
// of them (of commands running now or before) that have ended.
void LookAfterOrphans(const std::vector<ProcessEntry>& table);

// The command's processes in the table, the command first: itself, the members of its group, the orphans in this
// program's care that are its, and every process descended from these (the command's own group, another group,
// another session alike).
std::vector<ProcessEntry> ProcessesOfCommand(pid_t leader, const std::vector<ProcessEntry>& table);
// What a command that has ended left in its group: the group's other members and what they started.
std::vector<ProcessEntry> LeftInGroup(pid_t leader, const std::vector<ProcessEntry>& table);

// Under the lock: ends the command (not yet collected) with all its processes (EndUntilNoneLeft), then collects
// it within a few seconds and notes it ended.
EndingReport EndCommand(pid_t leader);
// Under the lock: ends what the command (ended, not yet collected) left in its group.
EndingReport EndLeftovers(pid_t leader);

}  // namespace installers::registrar
