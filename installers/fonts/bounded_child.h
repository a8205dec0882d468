#pragma once
// Work that may wait for ever on what it opens (fontconfig reading a pipe where it looks for its configuration
// or its fonts) runs in a child process in a process group of its own, with a deadline: when it has not ended
// by then, the child and its whole group are killed, and the child is collected either way, so that nothing of
// it is left running or unreaped. The child ends with the caller too, should the caller be killed first.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace installers::fonts {

struct BoundedRun {
    bool started = false;
    bool ended = false;  // ended by itself before the deadline
    int exitCode = -1;   // its exit code when it ended so by exiting; -1 otherwise
    int signal = 0;      // the signal that ended it before the deadline, 0 otherwise
    std::string output;  // what it wrote to the pipe it was given before it ended or was ended
};

// Runs `work` in a forked child, which exits with what `work` returns; `work` writes what it has to say to
// the file descriptor it is given. For a process that has started no thread of its own yet (the child must
// be able to use what it inherits).
BoundedRun RunForkedWithin(const std::function<int(int outputFd)>& work, std::chrono::milliseconds deadline);

// Runs a program found on the path with the arguments given (its output and errors as the caller's, its input
// /dev/null).
BoundedRun RunProgramWithin(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds deadline);

}  // namespace installers::fonts
