#include "platform/textfile/registry_store.h"

#include "platform/textfile/file_io.h"
#include "platform/textfile/text_bytes.h"
#include "platform/textfile/text_file_error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::textfile {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasLineBreak(const std::string& s) { return std::any_of(s.begin(), s.end(), isLineEnd); }

bool HoldsForeignBytes(const std::string& s) { return std::any_of(s.begin(), s.end(), isForeignToText); }

// The text compared when letter case is ignored.
std::string Folded(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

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
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        config = std::filesystem::temp_directory_path();
    return config / "KIVORA" / "registry.ini";
}

bool RegistryStore::Load()
{
    keys_.clear();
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
    // An editor's UTF-8 byte order mark is no part of the first line; lines end with LF, CR LF or a CR alone
    // (no name or data holds a line break, and the empty lines between CR and LF are passed over).
    const std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::size_t start = bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            // Blanks an editor left after the key's line are no part of it; a key line cut short ends the key
            // before it, so that no value under it lands in another key.
            const std::size_t last = line.find_last_not_of(" \t");
            current = kNone;
            if (line[last] != ']') continue;
            std::string path = line.substr(1, last - 1);
            const auto [at, added] = keyAt.try_emplace(Folded(path), keys_.size());
            if (added) {
                keys_.push_back({std::move(path), {}});
                valueAt.emplace_back();
            }
            current = at->second;
            continue;
        }
        const auto eq = line.find('=');
        if (current == kNone || eq == std::string::npos || eq == 0) continue;  // a damaged line is passed over
        Key& key = keys_[current];
        std::string name = line.substr(0, eq), data = line.substr(eq + 1);
        if (!CanHold(key.path, name, data)) continue;
        // A name given again takes the later data in the earlier place, as a write does.
        const auto [at, added] = valueAt[current].try_emplace(Folded(name), key.values.size());
        if (added) key.values.emplace_back(std::move(name), std::move(data));
        else key.values[at->second].second = std::move(data);
    }
    return true;
}

bool RegistryStore::Save() const
{
    if (loadFailed_) return false;  // what the file holds was never read: writing it would lose it
    std::string text;
    for (const Key& key : keys_) {
        if (key.values.empty()) continue;
        text += '[' + key.path + "]\n";
        for (const Value& v : key.values) text += v.first + '=' + v.second + '\n';
        text += '\n';
    }
    try {
        writeFileAtomically(FileBehindLinks(file_), text);
    } catch (const TextFileError&) {
        return false;
    }
    return true;
}

RegistryStore::Key* RegistryStore::FindKey(const std::string& key)
{
    for (Key& k : keys_)
        if (SameIgnoringCase(k.path, key)) return &k;
    return nullptr;
}

const RegistryStore::Key* RegistryStore::FindKey(const std::string& key) const
{
    for (const Key& k : keys_)
        if (SameIgnoringCase(k.path, key)) return &k;
    return nullptr;
}

std::optional<std::string> RegistryStore::Read(const std::string& key, const std::string& name) const
{
    if (const Key* k = FindKey(key))
        for (const Value& v : k->values)
            if (SameIgnoringCase(v.first, name)) return v.second;
    return std::nullopt;
}

bool RegistryStore::Write(const std::string& key, const std::string& name, const std::string& data)
{
    if (!CanHold(key, name, data)) return false;
    Key* k = FindKey(key);
    if (!k) {
        keys_.push_back({key, {}});
        k = &keys_.back();
    }
    for (Value& v : k->values)
        if (SameIgnoringCase(v.first, name)) {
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
                                 [&](const Value& v) { return SameIgnoringCase(v.first, name); });
    if (it == k->values.end()) return false;
    k->values.erase(it);
    return true;
}

std::vector<RegistryStore::Value> RegistryStore::Values(const std::string& key) const
{
    if (const Key* k = FindKey(key)) return k->values;
    return {};
}

}  // namespace platform::textfile
