#pragma once
// One running copy of a program: an exclusive lock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). The lock goes with the process.

#include <string>

namespace platform::textfile {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& programName);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another copy holds the lock.
    bool Acquired() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform::textfile
