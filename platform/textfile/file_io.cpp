#include "platform/textfile/file_io.h"

#include "platform/text/ascii_letters.h"
#include "platform/textfile/text_file_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace platform::textfile {

namespace {

// What a path that is no regular file names, as TextFileError(NotRegularFile) carries it.
const char* whatIsNoFile(mode_t mode)
{
    if (S_ISDIR(mode)) return "folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "device";
    if (S_ISFIFO(mode)) return "pipe";
    if (S_ISSOCK(mode)) return "socket";
    return "other";
}

// Refuses what `st` shows is no regular file, or a file larger than `largest`.
void requireModelSizedFile(const struct stat& st, const std::filesystem::path& path, unsigned long long largest)
{
    if (!S_ISREG(st.st_mode))
        throw TextFileError(TextFileError::Kind::NotRegularFile, path.string(), 0, whatIsNoFile(st.st_mode));
    if (static_cast<unsigned long long>(st.st_size) > largest)
        throw TextFileError(TextFileError::Kind::TooLarge, path.string(), 0, std::to_string(st.st_size));
}

}  // namespace

int openFileToRead(const std::filesystem::path& path, unsigned long long largest)
{
    // Looked at before it is opened: opening a device may do something (a tape rewinds, a line rings).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
    requireModelSizedFile(st, path, largest);
    // Opened without waiting, so that a pipe put in the file's place since cannot hold the program, and looked at
    // again through the descriptor, which names what is read whatever the path names by now.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
    try {
        if (::fstat(fd, &st) != 0) throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
        requireModelSizedFile(st, path, largest);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string readFileBytes(const std::filesystem::path& path, unsigned long long largest)
{
    const int fd = openFileToRead(path, largest);
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is read no further than a model file goes.
        if (bytes.size() > largest) {
            ::close(fd);
            throw TextFileError(TextFileError::Kind::TooLarge, path.string(), 0, std::to_string(bytes.size()));
        }
    }
    ::close(fd);
    return bytes;
}

bool makeFolderOf(const std::filesystem::path& path)
{
    if (!path.has_parent_path()) return true;  // the current folder
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

bool writeAllBytes(int fd, std::string_view bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// The longest name a file of a folder may have, in bytes.
constexpr std::size_t kLongestFileName = 255;
// The letters or digits mkstemp puts at the end of a temporary name.
constexpr std::size_t kTemporaryLetters = 6;

std::string temporaryPrefixOf(const std::filesystem::path& path)
{
    // A file of a long name (up to the longest a folder takes) is still saved: its temporary name carries only
    // as much of the name as leaves room for the mark and the six letters, cut where a UTF-8 letter starts.
    std::string name = path.filename().string();
    const std::size_t room = kLongestFileName - 1 - kTemporaryMark.size() - kTemporaryLetters;
    if (name.size() > room) {
        std::size_t end = room;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
        name.resize(end);
    }
    return "." + name + std::string(kTemporaryMark);
}

// Refuses a save whose file name, or a folder name on its way, is longer than a folder takes, or whose path (or
// its temporary file's) is longer than the system takes, before anything is written.
void requireNameFits(const std::filesystem::path& requested, const std::filesystem::path& path, const std::string& temporary)
{
    const auto refuse = [&](const char* what) {
        throw TextFileError(TextFileError::Kind::NameTooLong, requested.string(), 0, what);
    };
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The folder's own file system may take more, or less, than most (a folder not made yet: the common 255).
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t longestName = longest > 0 ? static_cast<std::size_t>(longest) : kLongestFileName;
    if (path.filename().native().size() > longestName) refuse("name");
    for (const std::filesystem::path& part : path.parent_path())
        if (part.native().size() > kLongestFileName) refuse("name");
    if (path.native().size() >= PATH_MAX || temporary.size() >= PATH_MAX) refuse("path");
}

}  // namespace

bool isTemporaryNameOfWrite(const std::filesystem::path& path, std::string_view name)
{
    const std::string prefix = temporaryPrefixOf(path);
    if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size()))
        if (!text::IsAsciiLetterOrDigit(c)) return false;
    return true;
}

std::filesystem::path fileSavedThrough(const std::filesystem::path& path)
{
    // As many links as the system itself follows before it gives up on a loop.
    constexpr int kLinksFollowed = 40;
    std::filesystem::path at = path;
    for (int followed = 0;; ++followed) {
        struct stat entry {};
        if (::lstat(at.c_str(), &entry) != 0) {
            // No file of this name: a first save creates it, but a link naming nothing is no place to save.
            if (followed > 0 && errno == ENOENT)
                throw TextFileError(TextFileError::Kind::BrokenLink, path.string(), 0, at.string());
            return at;
        }
        // A link of someone else (planted in a shared folder, say) is replaced as a file would be, never written
        // through.
        if (!S_ISLNK(entry.st_mode) || entry.st_uid != ::geteuid()) return at;
        if (followed == kLinksFollowed) throw TextFileError(TextFileError::Kind::LinkLoop, path.string());
        std::error_code ec;
        const std::filesystem::path named = std::filesystem::read_symlink(at, ec);
        if (ec) throw TextFileError(TextFileError::Kind::CannotWrite, path.string());
        // A relative link names a file beside the link.
        at = named.is_absolute() ? named : at.parent_path() / named;
    }
}

void writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes)
{
    // A save through a symbolic link replaces the file the link names, and the link stays.
    const std::filesystem::path path = fileSavedThrough(requested);
    // A name the file system cannot take is named so, whichever step finds it.
    const auto fail = [&] {
        throw TextFileError(errno == ENAMETOOLONG ? TextFileError::Kind::NameTooLong : TextFileError::Kind::CannotWrite,
                            requested.string());
    };
    // A file the user may not write is kept, though its folder would let the rename replace it: a file made
    // read-only is one its owner means to keep. Root, whom the permissions do not bind, keeps a file no one
    // may write.
    struct stat kept {};
    if (::stat(path.c_str(), &kept) == 0 && S_ISREG(kept.st_mode)) {
        const bool mayWrite = ::geteuid() == 0 ? (kept.st_mode & 0222) != 0 : ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
        if (!mayWrite)
            throw TextFileError(TextFileError::Kind::ReadOnly, requested.string(), 0,
                                path == requested ? std::string() : path.lexically_normal().string());
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // Hidden, and marked as the suite's own, so that whoever finds it left over can tell it from a user's file.
    std::string pattern = (folder / (temporaryPrefixOf(path) + "XXXXXX")).string();
    requireNameFits(requested, path, pattern);
    errno = 0;
    if (!makeFolderOf(path)) fail();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) fail();
    // Held until the file is renamed or removed: a file of this name that is not locked was left by a write
    // that was ended, and may be removed by whoever finds it.
    ::flock(fd, LOCK_EX | LOCK_NB);

    bool ok = writeAllBytes(fd, bytes);
    // The new file gets the permissions of the one it replaces, or the usual ones for a new file.
    struct stat old {};
    mode_t mode = 0;
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Root saving a user's file (through sudo, say) leaves it the user's: a file of root's would no longer take
    // the user's own saves.
    if (ok && replacing && ::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        ok = false;
    if (ok && ::fchmod(fd, mode) != 0) ok = false;
    if (ok && ::fsync(fd) != 0) ok = false;
    // Renamed while still open, so that its lock lasts until it has its name.
    if (ok && ::rename(pattern.c_str(), path.c_str()) != 0) ok = false;
    const int failure = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(pattern.c_str());
        errno = failure;
        fail();
    }
}

}  // namespace platform::textfile
