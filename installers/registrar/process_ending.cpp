#include "installers/registrar/process_ending.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace installers::registrar {
namespace {

using Clock = std::chrono::steady_clock;

// A process found to end, held by a process file descriptor where the system has them.
class FoundProcess {
public:
    explicit FoundProcess(const ProcessEntry& process) : entry_(process)
    {
        fd_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(process.pid), 0));
        // The number may have passed to another process since the table was read: the start time tells.
        const std::optional<ProcessEntry> now = ProcessEntryOf(process.pid);
        if (!now || now->started != process.started) gone_ = true;
    }
    ~FoundProcess()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FoundProcess(const FoundProcess&) = delete;
    FoundProcess& operator=(const FoundProcess&) = delete;

    bool Is(const ProcessEntry& process) const { return process.pid == entry_.pid && process.started == entry_.started; }
    const ProcessEntry& Entry() const { return entry_; }
    bool Signalled() const { return signalled_; }

    // Sends the signal; a process gone before any signal reached it ended by itself.
    void Signal(int signal)
    {
        if (gone_) return;
        const long sent = fd_ >= 0 ? ::syscall(SYS_pidfd_send_signal, fd_, signal, nullptr, 0)
                                   : ::kill(static_cast<pid_t>(entry_.pid), signal);
        if (sent == 0) signalled_ = true;
    }
    bool Ended() const
    {
        if (gone_) return true;
        if (fd_ >= 0) {
            pollfd end{fd_, POLLIN, 0};  // readable once the process has ended
            return ::poll(&end, 1, 0) > 0;
        }
        const std::optional<ProcessEntry> now = ProcessEntryOf(entry_.pid);
        return !now || now->started != entry_.started || !Live(*now);
    }

private:
    ProcessEntry entry_;
    int fd_ = -1;
    bool gone_ = false;
    bool signalled_ = false;
};

}  // namespace

EndingReport EndUntilNoneLeft(const ChooseProcesses& choose, pid_t group, const EndingLimits& limits,
                              const std::function<bool()>& settled)
{
    std::vector<std::unique_ptr<FoundProcess>> found;
    const Clock::time_point start = Clock::now();
    bool forceful = false;
    const auto ask = [&](FoundProcess& process) {
        if (forceful) {
            process.Signal(SIGKILL);
        } else {
            process.Signal(SIGTERM);
            process.Signal(SIGCONT);
        }
    };
    const auto signalGroup = [&] {
        if (group <= 0) return;
        ::kill(-group, forceful ? SIGKILL : SIGTERM);
        if (!forceful) ::kill(-group, SIGCONT);
    };
    for (;;) {
        const std::vector<ProcessEntry> table = ProcessTable();
        bool anyRunning = false;
        for (const ProcessEntry& process : choose(table)) {
            if (!Live(process)) continue;
            auto known = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f->Is(process); });
            if (known == found.end()) {
                found.push_back(std::make_unique<FoundProcess>(process));
                known = std::prev(found.end());
                ask(**known);
            }
            anyRunning = anyRunning || !(*known)->Ended();
        }
        signalGroup();
        // A process ended in this round may have started another after the table was read: only `settled` knows.
        if (!anyRunning && (!settled || settled())) break;
        const Clock::duration spent = Clock::now() - start;
        if (spent >= limits.giveUp) break;
        // Past the grace, whatever still runs is made to end, and so is each process found from then on.
        if (spent >= limits.grace) {
            forceful = true;
            for (const auto& process : found)
                if (!process->Ended()) ask(*process);
            signalGroup();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EndingReport report;
    for (const auto& process : found) {
        if (!process->Ended())
            report.stillRunning.push_back(NameOf(process->Entry()));
        else if (process->Signalled())
            report.ended.push_back(NameOf(process->Entry()));
    }
    // Given up: what runs now that was never found is still running too.
    for (const ProcessEntry& process : choose(ProcessTable())) {
        const bool known = std::any_of(found.begin(), found.end(), [&](const auto& f) { return f->Is(process); });
        if (!known && Live(process)) report.stillRunning.push_back(NameOf(process));
    }
    return report;
}

}  // namespace installers::registrar
