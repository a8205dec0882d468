#include "installers/registrar/running_commands.h"

#include <algorithm>
#include <memory>
#include <set>

#include <unistd.h>

namespace installers::registrar {
namespace {

struct RunningCommand {
    std::unique_ptr<CommandKeeper> keeper;
    unsigned long long started = 0;
};

// Never destroyed: used at the program's exit and by the thread that hears its ending signals. At the program's
// end the keepers hear it by their pipes closing.
struct Commands {
    std::recursive_mutex mutex;
    std::vector<RunningCommand> running;
    std::vector<std::unique_ptr<CommandKeeper>> keepingServices;  // of finished commands that left processes
};

Commands& TheCommands()
{
    static Commands* const commands = new Commands;
    return *commands;
}

RunningCommand* Find(pid_t command)
{
    for (RunningCommand& c : TheCommands().running)
        if (c.keeper->Command() == command) return &c;
    return nullptr;
}

// Adds to `chosen` every process of the table descended from one chosen (by parentage), until none is left to add.
void AddDescendants(const std::vector<ProcessEntry>& table, std::vector<ProcessEntry>& chosen, std::set<long>& pids)
{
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

// The processes below the command's keeper, the command first; the keeper gone, what descends from the command
// and what is in its group.
std::vector<ProcessEntry> BelowKeeper(pid_t command, const std::vector<ProcessEntry>& table)
{
    std::vector<ProcessEntry> chosen;
    const RunningCommand* c = Find(command);
    if (!c) return chosen;
    const bool lost = c->keeper->Lost();
    // Its keeper gone, the command is no longer kept uncollected: its number may be another process's by now.
    const auto isTheCommand = [&](const ProcessEntry& process) {
        return process.pid == command && (!lost || c->started == 0 || process.started == c->started);
    };
    std::set<long> pids;
    for (const ProcessEntry& process : table)
        if (isTheCommand(process)) {
            chosen.push_back(process);
            pids.insert(command);
        }
    if (!lost) pids.insert(c->keeper->Keeper());
    // Nor does what the command started come into anyone's care of ours when the command ends: the members of
    // its group (started since the command, so that a later group of the number is no business of this) stay its.
    if (lost && c->started != 0)
        for (const ProcessEntry& process : table)
            if (process.group == command && process.started >= c->started && !pids.count(process.pid)) {
                chosen.push_back(process);
                pids.insert(process.pid);
            }
    AddDescendants(table, chosen, pids);
    return chosen;
}

// Keeps the finished command's keeper while processes run below it; lets it go otherwise.
void LetGo(pid_t command)
{
    std::vector<RunningCommand>& running = TheCommands().running;
    const auto it = std::find_if(running.begin(), running.end(),
                                 [command](const RunningCommand& c) { return c.keeper->Command() == command; });
    if (it == running.end()) return;
    std::unique_ptr<CommandKeeper> keeper = std::move(it->keeper);
    running.erase(it);
    if (!keeper->DismissIfIdle()) TheCommands().keepingServices.push_back(std::move(keeper));
}

}  // namespace

RunningCommandsLock::RunningCommandsLock() : lock_(TheCommands().mutex) {}

std::optional<pid_t> StartCommand(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    auto keeper = std::make_unique<CommandKeeper>(arguments, folder);
    if (!keeper->Started()) return std::nullopt;
    RunningCommand command{std::move(keeper), 0};
    const pid_t pid = command.keeper->Command();
    if (const std::optional<ProcessEntry> entry = ProcessEntryOf(pid)) command.started = entry->started;
    TheCommands().running.push_back(std::move(command));
    return pid;
}

CommandLook LookAtCommand(pid_t command)
{
    RunningCommand* c = Find(command);
    if (!c) return {CommandLook::Kind::Lost};
    CommandKeeper& keeper = *c->keeper;
    keeper.Listen();
    if (const int signal = keeper.TakeStopSignal(); signal != 0) return {CommandLook::Kind::Stopped, signal};
    if (keeper.Ended()) return {CommandLook::Kind::Ended, 0, keeper.ExitCode()};
    if (keeper.Lost()) return {CommandLook::Kind::Lost};
    if (keeper.Stopped()) return {CommandLook::Kind::KeeperStopped};
    return {};
}

std::vector<pid_t> RunningCommands()
{
    std::vector<const RunningCommand*> running;
    for (const RunningCommand& c : TheCommands().running) running.push_back(&c);
    std::stable_sort(running.begin(), running.end(),
                     [](const RunningCommand* a, const RunningCommand* b) { return a->started > b->started; });
    std::vector<pid_t> commands;
    for (const RunningCommand* c : running) commands.push_back(c->keeper->Command());
    return commands;
}

std::vector<ProcessEntry> ProcessesOfCommand(pid_t command, const std::vector<ProcessEntry>& table)
{
    return BelowKeeper(command, table);
}

std::vector<ProcessEntry> LeftInGroup(pid_t command, const std::vector<ProcessEntry>& table)
{
    std::vector<ProcessEntry> chosen;
    std::set<long> pids;
    for (const ProcessEntry& process : BelowKeeper(command, table))
        if (process.group == command && process.pid != command) {
            chosen.push_back(process);
            pids.insert(process.pid);
        }
    AddDescendants(table, chosen, pids);
    return chosen;
}

EndingReport EndCommand(pid_t command)
{
    RunningCommand* c = Find(command);
    if (!c) return {};
    const pid_t keeper = c->keeper->Keeper();
    // A stopped keeper is continued, to collect what ends below it and say so.
    c->keeper->ContinueIfStopped();
    // Ended once no process below the keeper runs: none ever will again.
    const EndingReport report = EndUntilNoneLeft(
        [command](const auto& table) { return ProcessesOfCommand(command, table); }, 0, EndingLimits{},
        [c, keeper] { return c->keeper->Lost() || NothingRunsBelow(keeper); });
    c->keeper->Collect(report.stillRunning.empty());
    LetGo(command);
    return report;
}

EndingReport EndLeftovers(pid_t command)
{
    // The command is not collected yet: its group's number is its own, and a signal to the group reaches no other.
    return EndUntilNoneLeft([command](const auto& table) { return LeftInGroup(command, table); }, command,
                            EndingLimits{});
}

std::vector<std::string> FinishCommand(pid_t command)
{
    RunningCommand* c = Find(command);
    if (!c) return {};
    c->keeper->Collect();
    std::vector<std::string> runningOn;
    for (const ProcessEntry& process : ProcessesOfCommand(command, ProcessTable()))
        if (process.pid != command && Live(process)) runningOn.push_back(NameOf(process));
    LetGo(command);
    return runningOn;
}

void ForgetCommand(pid_t command) { LetGo(command); }

std::vector<std::string> StillRunningOn()
{
    std::vector<std::string> runningOn;
    if (TheCommands().keepingServices.empty()) return runningOn;
    const std::vector<ProcessEntry> table = ProcessTable();
    for (const std::unique_ptr<CommandKeeper>& keeper : TheCommands().keepingServices) {
        if (keeper->Keeper() <= 0) continue;
        std::vector<ProcessEntry> below;
        std::set<long> pids{keeper->Keeper()};
        AddDescendants(table, below, pids);
        for (const ProcessEntry& process : below)
            if (Live(process)) runningOn.push_back(NameOf(process));
    }
    return runningOn;
}

void LetIdleKeepersGo()
{
    std::erase_if(TheCommands().keepingServices,
                  [](const std::unique_ptr<CommandKeeper>& keeper) { return keeper->DismissIfIdle(); });
}

}  // namespace installers::registrar
