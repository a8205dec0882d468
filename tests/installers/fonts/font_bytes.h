#pragma once
// Synthetic TrueType bytes for the reader's tests: an offset table, table records, a 'head' table and a
// 'name' table built from the records given.

#include <cstdint>
#include <string>
#include <vector>

namespace font_bytes {

struct Name {
    int platform;
    int encoding;
    int language;
    int nameId;
    std::string raw;  // the stored bytes
};

inline void Put16(std::string& s, int v)
{
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

inline void Put32(std::string& s, std::uint32_t v)
{
    Put16(s, static_cast<int>(v >> 16));
    Put16(s, static_cast<int>(v & 0xFFFF));
}

// Big-endian UTF-16 bytes of UTF-16 code units.
inline std::string Utf16Be(const std::u16string& text)
{
    std::string s;
    for (char16_t c : text) Put16(s, c);
    return s;
}

struct Table {
    std::string tag;
    std::string body;
};

inline std::string Head(std::uint32_t magic = 0x5F0F3CF5)
{
    std::string body(54, '\0');
    std::string m;
    Put32(m, magic);
    body.replace(12, 4, m);
    return body;
}

inline std::string NameTable(const std::vector<Name>& names)
{
    std::string header, records, storage;
    Put16(header, 0);
    Put16(header, static_cast<int>(names.size()));
    Put16(header, static_cast<int>(6 + 12 * names.size()));
    for (const Name& n : names) {
        Put16(records, n.platform);
        Put16(records, n.encoding);
        Put16(records, n.language);
        Put16(records, n.nameId);
        Put16(records, static_cast<int>(n.raw.size()));
        Put16(records, static_cast<int>(storage.size()));
        storage += n.raw;
    }
    return header + records + storage;
}

inline std::string Font(const std::vector<Table>& tables)
{
    std::string out;
    Put32(out, 0x00010000);
    Put16(out, static_cast<int>(tables.size()));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    std::size_t offset = 12 + 16 * tables.size();
    std::string bodies;
    for (const Table& t : tables) {
        out += t.tag;
        Put32(out, 0);
        Put32(out, static_cast<std::uint32_t>(offset + bodies.size()));
        Put32(out, static_cast<std::uint32_t>(t.body.size()));
        bodies += t.body;
    }
    return out + bodies;
}

// A font with a valid head and Microsoft-platform names: family, subfamily, full name, version.
inline std::string SimpleFont(const std::u16string& family, const std::u16string& subfamily,
                              const std::u16string& full, const std::u16string& version)
{
    return Font({{"head", Head()},
                 {"name", NameTable({{3, 1, 0x409, 1, Utf16Be(family)},
                                     {3, 1, 0x409, 2, Utf16Be(subfamily)},
                                     {3, 1, 0x409, 4, Utf16Be(full)},
                                     {3, 1, 0x409, 5, Utf16Be(version)}})}});
}

}  // namespace font_bytes
