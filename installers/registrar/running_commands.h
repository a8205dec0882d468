#pragma once
// The registration commands running in this program, for whatever must end them: a given-up wait (the window
// closed, a command stopped), the program's end by exit() or by a signal. Each command runs under a keeper of its
// own (command_keeper.h), below which stays every process descended from it and nothing else: a command's
// processes are told by descent alone, and an ending knows when none of them runs any more.

#include "installers/registrar/command_keeper.h"
#include "installers/registrar/process_ending.h"
#include "installers/registrar/process_table.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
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

// Under the lock: starts the program with the arguments in `folder` under a keeper of its own (CommandKeeper) and
// notes it running. The command's process number, or none when it could not be started.
std::optional<pid_t> StartCommand(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

// What became of a running command since the last look.
struct CommandLook {
    enum class Kind { Running, Stopped, Ended, Lost, KeeperStopped } kind = Kind::Running;
    int stopSignal = 0;  // Stopped: the signal that stopped it
    int exitCode = -1;   // Ended: its exit code, 128 + the signal that ended it
};
// Under the lock. Lost: its keeper is gone (ended from outside), and with it what could be known of the command.
// KeeperStopped: its keeper is stopped, and says nothing more of the command until it is continued.
CommandLook LookAtCommand(pid_t command);

// The running commands, the latest started first.
std::vector<pid_t> RunningCommands();

// The command's processes in the table, the command first: every process below its keeper (its own group,
// another group, another session alike).
std::vector<ProcessEntry> ProcessesOfCommand(pid_t command, const std::vector<ProcessEntry>& table);
// What a command that has ended left in its group: the group's other members below its keeper and what they
// started.
std::vector<ProcessEntry> LeftInGroup(pid_t command, const std::vector<ProcessEntry>& table);

// Under the lock: ends the command (not yet collected) with all its processes (EndUntilNoneLeft) until none of
// them runs any more, has it collected and notes it ended. Its keeper gone, what is left of the command (the
// process of its number and start, and what descends from it) is ended; a stopped keeper is continued.
EndingReport EndCommand(pid_t command);
// Under the lock: ends what the command (ended, not yet collected) left in its group.
EndingReport EndLeftovers(pid_t command);
// Under the lock: has the ended command collected and notes it ended. What it left running elsewhere (in a group
// or session of its own: a service it meant to start) runs on, named here "<name> (<number>)"; its keeper stays to
// collect it when it ends.
std::vector<std::string> FinishCommand(pid_t command);
// Under the lock: forgets a command whose keeper is gone.
void ForgetCommand(pid_t command);

// Under the lock: what the finished commands left running elsewhere (their services) that still runs, "<name>
// (<number>)".
std::vector<std::string> StillRunningOn();

// Under the lock: lets go the keepers of earlier commands below which nothing runs any more.
void LetIdleKeepersGo();

}  // namespace installers::registrar
