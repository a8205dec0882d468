#pragma once
// The installers' registry: keys (paths such as "HKEY_LOCAL_MACHINE\SOFTWARE\...\Fonts") holding named
// text values, kept in an INI file in the user's configuration folder. Key paths and value names compare
// without regard to letter case, as the registry does; the order of values is kept.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::textfile {

class RegistryStore {
public:
    using Value = std::pair<std::string, std::string>;  // name, data

    explicit RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

    // "<configuration folder>/KIVORA/registry.ini"; the configuration folder is $XDG_CONFIG_HOME when that is
    // an absolute path, else $HOME/.config.
    static std::filesystem::path DefaultFile();

    // Reads the file; a missing file (a first run) is an empty store. Lines the store does not understand (a
    // comment, a line without "=", a key whose name holds "]" or a key line cut short, with what follows it) are
    // kept as they are and written back in their places. False, with the store empty, when the
    // file is there but cannot be read: something other than a file in its place (a folder, a pipe), a read
    // that fails, or a byte no text holds. The store then remembers it and never writes over the file.
    bool Load();
    // True while the last load failed.
    bool LoadFailed() const { return loadFailed_; }
    // Writes the whole store through a temporary file in the same folder, renamed over the old file once
    // whole; a link of the user's own in the file's place stays, and the file it names is written. Temporary files
    // that earlier saves left when they were ended half-way (named as isTemporaryNameOfWrite says, the user's own
    // files, that no save is writing: unlocked, and last written over a minute ago) are removed; nothing else is.
    // False on failure, and always after a failed load: the file is then left as it is.
    bool Save() const;

    std::optional<std::string> Read(const std::string& key, const std::string& name) const;
    // False when the name or data cannot be stored (empty name, a line break, "=" or "[" in the name,
    // a line break in the data, a byte no text holds in any of them).
    bool Write(const std::string& key, const std::string& name, const std::string& data);
    // True when the value was there.
    bool Delete(const std::string& key, const std::string& name);
    std::vector<Value> Values(const std::string& key) const;

    const std::filesystem::path& File() const { return file_; }

private:
    // A line kept as it was read, and the value it stood before (the key's end when none followed it).
    struct KeptLine {
        std::size_t beforeValue;
        std::string text;
    };
    static constexpr std::size_t kAtEnd = static_cast<std::size_t>(-1);
    struct Key {
        std::string path;
        std::vector<Value> values;
        std::vector<KeptLine> kept;
    };
    Key* FindKey(const std::string& key);
    const Key* FindKey(const std::string& key) const;

    std::filesystem::path file_;
    std::vector<KeptLine> keptBeforeKeys_;  // lines before the first key
    std::vector<Key> keys_;
    bool loadFailed_ = false;
};

}  // namespace platform::textfile
