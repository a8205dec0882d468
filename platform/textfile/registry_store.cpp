#include "platform/textfile/registry_store.h"

#include "platform/text/ascii_letters.h"
#include "platform/text/equals_ignoring_case.h"
#include "platform/textfile/file_io.h"
#include "platform/textfile/home_folder.h"
#include "platform/textfile/text_bytes.h"
#include "platform/textfile/text_file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::textfile {
namespace {

bool HasLineBreak(const std::string& s) { return std::any_of(s.begin(), s.end(), isLineEnd); }

bool HoldsForeignBytes(const std::string& s) { return std::any_of(s.begin(), s.end(), isForeignToText); }

// Whether the file can hold the value and read it back as it is.
bool CanHold(const std::string& key, const std::string& name, const std::string& data)
{
    if (key.empty() || HasLineBreak(key) || key.find(']') != std::string::npos) return false;
    if (name.empty() || HasLineBreak(name) || name.find('=') != std::string::npos || name[0] == '[' ||
        name[0] == ';' || HasLineBreak(data))
        return false;
    return !HoldsForeignBytes(key) && !HoldsForeignBytes(name) && !HoldsForeignBytes(data);
}

enum class FileRead { Read, Missing, Failed };

// The bytes of a file, read only when it is a file: a pipe or a device in its place would never end a read.
FileRead ReadWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[1 << 14];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok ? FileRead::Read : FileRead::Failed;
}

// The file a save writes: a link of the user's own in the file's place (into the user's kept settings, say) is
// followed to the file it names, so that the link stays and that file gets the values. A link of someone else
// (planted in a shared folder) is replaced, never written through.
std::filesystem::path FileBehindLinks(const std::filesystem::path& file)
{
    std::filesystem::path path = file;
    std::error_code ec;
    struct stat link {};
    for (int step = 0; step < 40 && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
                       link.st_uid == ::geteuid();
         ++step) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

}  // namespace

std::filesystem::path RegistryStore::DefaultFile()
{
    std::filesystem::path config;
    // A relative $XDG_CONFIG_HOME is ignored, as the desktop's rules say: the file would move with the folder
    // a program is started in.
    // Without $HOME, the account's home folder: the temporary folder is shared with other users.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const std::filesystem::path home = HomeFolder(); !home.empty())
        config = home / ".config";
    else
        config = std::filesystem::temp_directory_path();
    return config / "KIVORA" / "registry.ini";
}

bool RegistryStore::Load()
{
    keys_.clear();
    keptBeforeKeys_.clear();
    std::string bytes;
    const FileRead read = ReadWholeFile(file_, bytes);
    // A file that holds a byte no text holds is damaged beyond what passing over a line could mend.
    loadFailed_ = read == FileRead::Failed || HoldsForeignBytes(bytes);
    if (loadFailed_ || read == FileRead::Missing) return !loadFailed_;

    // The keys and each key's values by their names without letter case, so that a large file reads in one
    // pass.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current = kNone;
    std::unordered_map<std::string, std::size_t> keyAt;
    std::vector<std::unordered_map<std::string, std::size_t>> valueAt;
    // A line not understood stays where it was: before the next value of the key it follows, at the key's end
    // when none follows (a damaged key line and the lines under it stay behind the key before them, so that
    // none of them lands in that key), or before the first key.
    // Per key: its kept lines that wait for the next value (those read while the key was the current one; the
    // lines of a damaged key line's run never do, even when the key is given again after them).
    std::vector<std::vector<std::size_t>> waiting;
    std::size_t lastKey = kNone;
    // Through a link of another user (which a save replaces) nothing but values is carried over into the file.
    struct stat link {};
    const bool foreignLink = ::lstat(file_.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid != ::geteuid();
    const auto keep = [&](std::string line) {
        if (foreignLink) return;
        if (lastKey == kNone) {
            keptBeforeKeys_.push_back({kAtEnd, std::move(line)});
            return;
        }
        if (current == lastKey) waiting[lastKey].push_back(keys_[lastKey].kept.size());
        keys_[lastKey].kept.push_back({kAtEnd, std::move(line)});
    };
    // An editor's UTF-8 byte order mark is no part of the first line; lines end with LF, CR LF or a CR alone
    // (no name or data holds a line break, and the empty lines between CR and LF are passed over).
    const std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t start = bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (line[0] == ';') {
            keep(std::move(line));
            continue;
        }
        if (line.front() == '[') {
            // Blanks an editor left after the key's line are no part of it; a key line cut short ends the key
            // before it, so that no value under it lands in another key.
            const std::size_t last = line.find_last_not_of(" \t");
            current = kNone;
            std::string path = line[last] == ']' ? line.substr(1, last - 1) : std::string();
            if (path.empty() || !CanHold(path, "name", "")) {
                keep(std::move(line));
                continue;
            }
            const auto [at, added] = keyAt.try_emplace(text::AsciiLowerCase(path), keys_.size());
            if (added) {
                keys_.push_back({std::move(path), {}, {}});
                valueAt.emplace_back();
                waiting.emplace_back();
            }
            current = lastKey = at->second;
            continue;
        }
        const auto eq = line.find('=');
        if (current == kNone || eq == std::string::npos || eq == 0) {  // a damaged line is kept, not read
            keep(std::move(line));
            continue;
        }
        Key& key = keys_[current];
        std::string name = line.substr(0, eq), data = line.substr(eq + 1);
        if (!CanHold(key.path, name, data)) {
            keep(std::move(line));
            continue;
        }
        // A name given again takes the later data in the earlier place, as a write does.
        const auto [at, added] = valueAt[current].try_emplace(text::AsciiLowerCase(name), key.values.size());
        const std::size_t index = at->second;
        if (added) key.values.emplace_back(std::move(name), std::move(data));
        else key.values[index].second = std::move(data);
        // The lines kept since the key's last value stand before this one.
        for (const std::size_t i : waiting[current]) key.kept[i].beforeValue = index;
        waiting[current].clear();
    }
    return true;
}

namespace {

// Removes what saves of `file` that were ended half-way left: the temporary files of writeFileAtomically beside
// it, marked as the suite's own (a file a person named so, ".registry.ini.backup" say, never carries the mark),
// files of the user's own. A save at work holds a lock on its temporary file, and one that has only just made
// its file has not taken the lock yet: a file that is locked, or was written in the last minute, is left to it.
// Temporary files of the earlier naming (".registry.ini." and six letters or digits) cannot be told from a
// user's files and are left alone.
constexpr time_t kSaveAtWorkSeconds = 60;

void RemoveLeftoverTemporaries(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!isTemporaryNameOfWrite(file, entry.path().filename().string())) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_mtime < ::time(nullptr) - kSaveAtWorkSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

}  // namespace

bool RegistryStore::Save() const
{
    if (loadFailed_) return false;  // what the file holds was never read: writing it would lose it
    std::string text;
    for (const KeptLine& line : keptBeforeKeys_) text += line.text + '\n';
    for (const Key& key : keys_) {
        if (key.values.empty() && key.kept.empty()) continue;
        text += '[' + key.path + "]\n";
        const auto keptBefore = [&](std::size_t index) {
            for (const KeptLine& line : key.kept)
                if (line.beforeValue == index) text += line.text + '\n';
        };
        for (std::size_t i = 0; i < key.values.size(); ++i) {
            keptBefore(i);
            text += key.values[i].first + '=' + key.values[i].second + '\n';
        }
        // Lines whose value was deleted, then those that followed the key's last value.
        for (const KeptLine& line : key.kept)
            if (line.beforeValue != kAtEnd && line.beforeValue >= key.values.size()) text += line.text + '\n';
        keptBefore(kAtEnd);
        text += '\n';
    }
    const std::filesystem::path target = FileBehindLinks(file_);
    RemoveLeftoverTemporaries(target);
    try {
        writeFileAtomically(target, text);
    } catch (const TextFileError&) {
        return false;
    }
    return true;
}

RegistryStore::Key* RegistryStore::FindKey(const std::string& key)
{
    for (Key& k : keys_)
        if (text::EqualsIgnoringCase(k.path, key)) return &k;
    return nullptr;
}

const RegistryStore::Key* RegistryStore::FindKey(const std::string& key) const
{
    for (const Key& k : keys_)
        if (text::EqualsIgnoringCase(k.path, key)) return &k;
    return nullptr;
}

std::optional<std::string> RegistryStore::Read(const std::string& key, const std::string& name) const
{
    if (const Key* k = FindKey(key))
        for (const Value& v : k->values)
            if (text::EqualsIgnoringCase(v.first, name)) return v.second;
    return std::nullopt;
}

bool RegistryStore::Write(const std::string& key, const std::string& name, const std::string& data)
{
    if (!CanHold(key, name, data)) return false;
    Key* k = FindKey(key);
    if (!k) {
        keys_.push_back({key, {}, {}});
        k = &keys_.back();
    }
    for (Value& v : k->values)
        if (text::EqualsIgnoringCase(v.first, name)) {
            v.second = data;
            return true;
        }
    k->values.emplace_back(name, data);
    return true;
}

bool RegistryStore::Delete(const std::string& key, const std::string& name)
{
    Key* k = FindKey(key);
    if (!k) return false;
    const auto it = std::find_if(k->values.begin(), k->values.end(),
                                 [&](const Value& v) { return text::EqualsIgnoringCase(v.first, name); });
    if (it == k->values.end()) return false;
    // Lines kept before a later value keep standing before it.
    const std::size_t index = static_cast<std::size_t>(it - k->values.begin());
    for (KeptLine& line : k->kept)
        if (line.beforeValue != kAtEnd && line.beforeValue > index) --line.beforeValue;
    k->values.erase(it);
    return true;
}

std::vector<RegistryStore::Value> RegistryStore::Values(const std::string& key) const
{
    if (const Key* k = FindKey(key)) return k->values;
    return {};
}

}  // namespace platform::textfile
