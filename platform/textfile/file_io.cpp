#include "platform/textfile/file_io.h"

#include "platform/text/ascii_letters.h"
#include "platform/textfile/text_file_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace platform::textfile {

std::string readFileBytes(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw TextFileError(TextFileError::Kind::CannotOpen, path.string());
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
    const auto fail = [&] { throw TextFileError(TextFileError::Kind::CannotWrite, requested.string()); };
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
    if (!makeFolderOf(path)) fail();
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // Hidden, and marked as the suite's own, so that whoever finds it left over can tell it from a user's file.
    std::string pattern = (folder / (temporaryPrefixOf(path) + "XXXXXX")).string();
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
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(pattern.c_str());
        fail();
    }
}

}  // namespace platform::textfile
