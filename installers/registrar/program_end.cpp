// The program's end during a registration, by a signal from outside or by exit() (the toolkit's, when the
// display goes away): the steps done are named and the commands running are ended with everything of them, as a
// closed window ends them, and what was ended is named on standard error.

#include "installers/registrar/registration.h"
#include "installers/registrar/running_commands.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace installers::registrar {
namespace {

// The signals that end the program when they come from outside and that can be waited for: all whose default
// action ends the process, but those a fault of the program itself raises (its own end is then no business of
// the commands', and the sanitizers report it), and SIGTRAP, which belongs to debuggers.
std::vector<int> EndingSignals()
{
    std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}

// Names on standard error the steps the passes under way had done, then ends every running command, the latest
// started first, naming what each ending ended (and what still ran when it gave up), and then what the commands
// that had ended left running elsewhere (their services), which runs on: the report of the pass the program's end
// cut short would have said so. Under the lock, which the caller may keep.
void EndRunningCommandsNamingThem()
{
    const RunningCommandsLock lock;
    // The steps the passes cut short had done, as their report would have shown them (and a close names them).
    for (const std::string& line : StepsDoneInPassesUnderWay()) std::fprintf(stderr, "%s\n", line.c_str());
    const std::vector<pid_t> running = RunningCommands();
    for (const pid_t leader : running) {
        const EndingReport report = EndCommand(leader);
        std::string line = "KIVocx_Reg kapanırken çalışan komut sonlandırıldı / KIVocx_Reg ended during a registration, "
                           "ended:";
        for (const std::string& process : report.ended) line += " " + process;
        if (!report.stillRunning.empty()) {
            line += "; hâlâ çalışıyor / still running:";
            for (const std::string& process : report.stillRunning) line += " " + process;
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (!running.empty())
        if (const std::vector<std::string> runningOn = StillRunningOn(); !runningOn.empty()) {
            std::string line = "KIVocx_Reg kapanırken önceki komutların bıraktığı, çalışmayı sürdürüyor / left by the commands before, "
                               "runs on:";
            for (const std::string& process : runningOn) line += " " + process;
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    std::fflush(stderr);
}

// Waits for the ending signals (held off in every other thread) and, at the first, ends the commands and then
// the program by that signal, as it would have ended without them. The lock stays taken: no command starts or is
// looked at meanwhile.
void HearEndingSignals(sigset_t signals)
{
    for (;;) {
        siginfo_t info{};
        const int signal = ::sigwaitinfo(&signals, &info);
        if (signal <= 0) continue;
        const RunningCommandsLock lock;
        EndRunningCommandsNamingThem();
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(signal, &byDefault, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
        ::_exit(128 + signal);  // a signal whose default is not to end the program: ended as it meant to
    }
}

}  // namespace

void EndCommandsOnSignals()
{
    static bool hearing = false;
    if (hearing) return;
    hearing = true;
    std::atexit(EndRunningCommandsNamingThem);
    sigset_t signals;
    sigemptyset(&signals);
    for (const int s : EndingSignals()) {
        // A signal ignored from the start (nohup, a script's background job) was meant not to end the program.
        struct sigaction current {};
        if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaddset(&signals, s);
    }
    // Held off in this thread and in every thread started from it (the toolkit's), so that only the thread below
    // takes them; a command is started with none held. One raised by a write of this program's own (SIGPIPE on a
    // connection gone) stays with the writing thread, whose write fails instead.
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(HearEndingSignals, signals).detach();
}

}  // namespace installers::registrar
