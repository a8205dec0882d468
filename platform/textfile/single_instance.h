#pragma once
// One running copy of a program: an exclusive lock on a file in each folder where a copy may have put its
// lock, the user's runtime folder ($XDG_RUNTIME_DIR) and the temporary folder. A copy takes the lock in every
// one of them it can, so that a later copy finds it wherever it looks first: a copy started while the runtime
// folder was missing (locked in the temporary folder only) still keeps out a copy started after the folder
// was made. A lock file that is not the user's own, or a link, is passed over. A lock that cannot be made
// anywhere is no other copy: the program then runs unguarded. The locks go with the process.

#include <string>
#include <vector>

namespace platform::textfile {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& programName);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True while this copy holds the lock.
    bool Acquired() const { return !held_.empty(); }
    // True when another copy holds the lock: the only case in which a program should end at once.
    bool AnotherCopyRuns() const { return anotherCopy_; }

private:
    void ReleaseAll();

    std::vector<int> held_;  // one open, locked file per folder
    bool anotherCopy_ = false;
};

}  // namespace platform::textfile
