#include "platform/textfile/registry_store.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace platform::textfile {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::filesystem::path RegistryStore::DefaultFile()
{
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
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
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return true;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string path = line.substr(1, line.size() - 2);
            current = FindKey(path);
            if (!current) {
                keys_.push_back({path, {}});
                current = &keys_.back();
            }
            continue;
        }
        const auto eq = line.find('=');
        if (!current || eq == std::string::npos || eq == 0) continue;  // a damaged line is passed over
        Write(current->path, line.substr(0, eq), line.substr(eq + 1));
        current = FindKey(current->path);
    }
    return true;
}

bool RegistryStore::Save() const
{
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path temporary = file_.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const Key& key : keys_) {
            if (key.values.empty()) continue;
            out << '[' << key.path << "]\n";
            for (const Value& v : key.values) out << v.first << '=' << v.second << '\n';
            out << '\n';
        }
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file_, ec);
    return !ec;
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
    if (key.empty() || HasLineBreak(key) || key.find(']') != std::string::npos) return false;
    if (name.empty() || HasLineBreak(name) || name.find('=') != std::string::npos || name[0] == '[' ||
        name[0] == ';' || HasLineBreak(data))
        return false;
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
