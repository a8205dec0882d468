// Things a user's path may name that are no model file, made in a scratch folder under a model file's name: a
// pipe (no writer: a reader that waits on it waits forever), a link to /dev/zero (endless), a folder, a socket,
// a sparse file far larger than any model (it costs no disk), and a link to a real file, which is read as that
// file. A read of one of them runs with a deadline: a reader held by the pipe is let go (the pipe opened for
// writing and closed) and the test fails, instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/model_limits.h"

namespace test_support {

enum class NoModelFile { Pipe, LinkToDevice, Folder, Socket, Huge };

struct NoModelFileCase {
    NoModelFile kind;
    const char* name;
    const char* english;  // what the English message says the path is
    const char* turkish;  // the same in Turkish
};

// Every kind, with what a refusal says of it. The huge file is one byte over the largest model file: 129 MB,
// the megabytes rounded up.
inline const std::vector<NoModelFileCase>& NoModelFileCases()
{
    static const std::vector<NoModelFileCase> cases = {
        {NoModelFile::Pipe, "a pipe", "is not a regular file: a pipe", "bir dosya degil: bir boru (pipe)"},
        {NoModelFile::LinkToDevice, "a link to /dev/zero", "is a device, not a file", "bir aygit, dosya degil"},
        {NoModelFile::Folder, "a folder", "is a folder, not a file", "bir klasor, dosya degil"},
        {NoModelFile::Socket, "a socket", "is not a regular file: a socket", "bir dosya degil: bir soket"},
        {NoModelFile::Huge, "a sparse file past the limit",
         "is 129 MB, larger than any model file (the largest read is 128 MB)",
         "129 MB; hicbir model dosyasi bu kadar buyuk degil (en fazla 128 MB okunur)"},
    };
    return cases;
}

// Makes `path` the thing `kind` names; false when the system does not let it be made.
inline bool MakeNoModelFile(NoModelFile kind, const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
    case NoModelFile::Pipe: return ::mkfifo(path.c_str(), 0600) == 0;
    case NoModelFile::LinkToDevice: std::filesystem::create_symlink("/dev/zero", path, ec); return !ec;
    case NoModelFile::Folder: return std::filesystem::create_directory(path, ec);
    case NoModelFile::Socket: {
        // Bound by its name from inside its folder: a socket's address holds at most 107 bytes, less than a
        // scratch path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path.filename().string();
        if (name.size() >= sizeof address.sun_path) return false;
        std::strcpy(address.sun_path, name.c_str());
        const std::filesystem::path before = std::filesystem::current_path(ec);
        if (ec) return false;
        std::filesystem::current_path(path.parent_path(), ec);
        if (ec) return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) ::close(fd);
        std::filesystem::current_path(before, ec);
        return bound;
    }
    case NoModelFile::Huge: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const bool sized = ::ftruncate(fd, static_cast<off_t>(platform::limits::LargestModelFileBytes + 1)) == 0;
        ::close(fd);
        return sized;
    }
    }
    return false;
}

// Runs `read` (a read of `path`) and waits for it at most `limit`. True when it ended in time; otherwise the
// pipe at `path` is opened for writing and closed, which lets a reader waiting on it go, and false.
inline bool EndsInTime(const std::function<void()>& read, const std::filesystem::path& path,
                       std::chrono::seconds limit = std::chrono::seconds(20))
{
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(limit) == std::future_status::ready) {
        done.get();
        return true;
    }
    for (int tries = 0; tries < 100 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++tries) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return false;
}

// For a read on the thread that must not be held (a window's click): while it lives, a pipe at one of `paths` that
// holds a reader longer than `limit` is opened for writing and closed, which lets the reader go, and `Fired` says
// so, so that the test fails instead of hanging.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::vector<std::filesystem::path> paths, std::chrono::seconds limit = std::chrono::seconds(20))
        : paths_(std::move(paths)), done_(stop_.get_future()), watcher_([this, limit] {
              if (done_.wait_for(limit) == std::future_status::ready) return;
              fired_ = true;
              while (done_.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                  for (const std::filesystem::path& path : paths_) {
                      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) ::close(fd);
                  }
          })
    {
    }
    ~PipeWatchdog()
    {
        stop_.set_value();
        watcher_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool Fired() const { return fired_; }

private:
    std::vector<std::filesystem::path> paths_;
    std::promise<void> stop_;
    std::future<void> done_;
    std::atomic<bool> fired_{false};
    std::thread watcher_;
};

}  // namespace test_support
