#pragma once
// A registration command run under a keeper of its own: a small process forked from this program that starts the
// command as its child and is the subreaper of everything the command starts (PR_SET_CHILD_SUBREAPER). A process
// whose parent ends comes into the keeper's care, never this program's nor the system's, so every process
// descended from the command stays below the keeper, whatever group or session it moves to, and nothing else
// ever is: not a service an earlier command left running, which has a keeper of its own. The keeper collects at
// once each process that ends in its care (no ended process lingers), tells this program when the command stops
// or ends, and keeps the ended command uncollected (its number, its group's, taken) until it is told to collect
// it. It never starts another process, so once no process below it runs, none ever will again: that is how an
// ending knows it has ended all of a command, even one that keeps handing itself on to new processes.
//
// The keeper ends with this program: should the program end while the command runs, uncollected (killed
// outright, say), the keeper ends everything below it first; otherwise what runs below it (a service) runs on in
// the system's care.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace installers::registrar {

class CommandKeeper {
public:
    // Forks the keeper, which starts the program (searched on the path) with the arguments, in `folder` (the
    // caller's current folder when empty), in a process group of its own, with /dev/null as its input, no signal
    // held and SIGTTOU ignored (its output reaches a terminal set to stop background writers). Started() says
    // whether both started.
    CommandKeeper(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
    ~CommandKeeper();
    CommandKeeper(const CommandKeeper&) = delete;
    CommandKeeper& operator=(const CommandKeeper&) = delete;

    bool Started() const { return command_ > 0; }
    pid_t Command() const { return command_; }
    pid_t Keeper() const { return keeper_; }

    // Takes in what the keeper said since the last look, without waiting.
    void Listen();
    // The signal that stopped the command since the last call (taken once), or 0.
    int TakeStopSignal();
    // Whether the command has ended (it stays uncollected until Collect), and how: its exit code, 128 + the
    // signal that ended it.
    bool Ended() const { return ended_; }
    int ExitCode() const { return exitCode_; }
    // Whether the keeper has gone (ended from outside): the command is no longer looked after.
    bool Lost() const { return lost_; }
    // Whether the keeper is stopped (by a SIGSTOP from outside, which it cannot hold off): it says nothing until
    // it is continued.
    bool Stopped() const;
    // Continues the keeper when it is stopped.
    void ContinueIfStopped();

    // Has the keeper collect the command once it has ended: when it has (or `endedNow`, the caller having seen it
    // end), at once, waiting a few seconds at most for the keeper to say so. Its number, and its group's, are free
    // from then on.
    void Collect(bool endedNow = false);
    // Lets the keeper go, collecting it, when no process is left below it; false (it stays to collect what
    // runs below it) otherwise.
    bool DismissIfIdle();

private:
    void Say(int word);

    pid_t keeper_ = -1;
    pid_t command_ = -1;
    int orders_ = -1;   // this program's end of the orders to the keeper
    int reports_ = -1;  // this program's end of what the keeper says
    bool ended_ = false;
    bool lost_ = false;
    bool collectOrdered_ = false;
    bool collected_ = false;
    int exitCode_ = -1;
    std::vector<int> stopSignals_;
    std::string heard_;  // a part of a report not read whole yet
};

// The children of a process, as the system's list of them gives it at one moment (/proc/<pid>/task/*/children;
// from the process table where the system keeps no such list). Empty when there is no such process.
std::vector<long> ChildrenOf(pid_t pid);

// Whether no process below `keeper` runs, and none can any more: each of its children has ended (and waits to
// be collected), read twice with no child come in between (a child that ended while the list was read hands its
// own children to the keeper). The keeper starts nothing, so this holds for good once it holds.
bool NothingRunsBelow(pid_t keeper);

}  // namespace installers::registrar
