#pragma once
// One running copy of a program: an exclusive lock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR), or in the temporary folder when the runtime folder is not set or no lock can be
// made there. A lock that cannot be made anywhere is no other copy: the program then runs unguarded.
// The lock goes with the process.

#include <string>

namespace platform::textfile {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& programName);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True while this copy holds the lock.
    bool Acquired() const { return fd_ >= 0; }
    // True when another copy holds the lock: the only case in which a program should end at once.
    bool AnotherCopyRuns() const { return anotherCopy_; }

private:
    int fd_ = -1;
    bool anotherCopy_ = false;
};

}  // namespace platform::textfile
