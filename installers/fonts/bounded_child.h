#pragma once
// Work that may wait for ever on what it opens (fontconfig reading a pipe where it looks for its configuration
// or its fonts) runs in a child process in a process group of its own, with a deadline: when it has not ended
// (or answered, for a child kept to answer question after question) by then, the child and its whole group are
// killed, and the child is collected either way, so that nothing of it is left running or unreaped. The child
// ends with the caller too, should the caller be killed first.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace installers::fonts {

struct BoundedRun {
    bool started = false;
    int startError = 0;  // why it could not be started (an errno: ENOENT when the program is not on the path)
    bool ended = false;  // ended by itself before the deadline
    int exitCode = -1;   // its exit code when it ended so by exiting; -1 otherwise
    int signal = 0;      // the signal that ended it before the deadline, 0 otherwise
    std::string output;  // what it wrote to the pipe it was given before it ended or was ended
};

// Runs `work` in a forked child, which exits with what `work` returns; `work` writes what it has to say to
// the file descriptor it is given. For a process that has started no thread of its own yet (the child must
// be able to use what it inherits).
BoundedRun RunForkedWithin(const std::function<int(int outputFd)>& work, std::chrono::milliseconds deadline);

// A child forked to answer one question after another (fontconfig, kept open for the program's run), in a
// process group of its own and ending with the caller: each answer is waited for until a deadline, and a child
// that has not given it by then is killed with its group and collected, and asked nothing more. It is killed
// and collected with this object too. For a process that has started no thread of its own yet.
class BoundedWorker {
public:
    using Clock = std::chrono::steady_clock;

    // `work` runs in the child, which exits with what it returns; it reads the questions from the descriptor it is
    // given and writes what it says to the same one.
    explicit BoundedWorker(const std::function<int(int fd)>& work);
    ~BoundedWorker();
    BoundedWorker(const BoundedWorker&) = delete;
    BoundedWorker& operator=(const BoundedWorker&) = delete;

    bool Started() const { return pid_ > 0; }
    // Started, and neither ended nor killed.
    bool Running() const { return pid_ > 0 && !ended_ && !timedOut_; }
    // Killed at a deadline.
    bool TimedOut() const { return timedOut_; }
    // How a child that ended by itself ended: its exit code (-1 otherwise), or the signal that ended it (0 otherwise).
    int ExitCode() const { return exitCode_; }
    int Signal() const { return signal_; }

    // Sends the question whole by the deadline; false when the child is not running or did not take it (it has
    // then ended, or been killed).
    bool Send(std::string_view question, Clock::time_point until);
    // The next record the child says (its bytes up to a zero byte), waiting until the deadline: none when the
    // child ended first or the deadline passed (it has then been killed).
    std::optional<std::string> NextRecord(Clock::time_point until);
    // Everything the child says until it ends or the deadline passes (it is then killed); what it said before
    // the deadline is kept either way.
    std::string ReadToEnd(Clock::time_point until);

private:
    // Reads what the child says until `enough` holds, the child ends or the deadline passes; whether `enough` held.
    bool ReadUntil(Clock::time_point until, const std::function<bool()>& enough);
    void Kill();

    pid_t pid_ = -1;
    int fd_ = -1;
    bool ended_ = false;
    bool closed_ = false;  // it closed its end of the socket
    bool timedOut_ = false;
    int exitCode_ = -1;
    int signal_ = 0;
    std::string said_;
};

// Runs a program found on the path with the arguments given (its output and errors as the caller's, its input
// /dev/null), in the caller's environment with the settings of `settings` ("NAME=value") put in place of the
// caller's of those names.
BoundedRun RunProgramWithin(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds deadline, const std::vector<std::string>& settings = {});

}  // namespace installers::fonts
