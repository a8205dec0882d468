/*
 * Reads a TrueType font from bytes and turns its 'name' table into parallel lists of records and
 * UTF-8 texts, which the lookup and reader code then query. ReadTrueTypeBytes walks the table
 * directory, checks the 'head' magic, and only then decodes 'name' through ReadNameTable.
 * NameString picks one text per name id, and FaceCandidates builds face names from it.
 * TrueTypeReader clears its state, reads, asks its FaceLookup about each candidate, and returns
 * name 5 as the version text. VersionParts and CompareVersionTexts compare such texts numerically.
 */
#include "installers/fonts/truetype_info.h"

#include "installers/fonts/font_file_read.h"

#include <algorithm>

namespace installers::fonts {
namespace {

constexpr std::uint32_t kHeadMagic = 0x5F0F3CF5;
constexpr std::size_t kOffsetTableSize = 12;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kHeadSize = 54;
constexpr std::size_t kNameHeaderSize = 6;
constexpr std::size_t kNameRecordSize = 12;

// Big-endian reads that say whether the field lies inside the bytes.
bool U16(std::string_view b, std::size_t at, std::uint16_t& out)
{
    // Checking `at > size` before subtracting keeps `size - at` from wrapping; with size 5, at 4
    // fails because only one byte is left.
    if (at > b.size() || b.size() - at < 2) return false;
    out = static_cast<std::uint16_t>((static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]));
    return true;
}

bool U32(std::string_view b, std::size_t at, std::uint32_t& out)
{
    std::uint16_t hi = 0, lo = 0;
    if (!U16(b, at, hi) || !U16(b, at + 2, lo)) return false;
    out = (static_cast<std::uint32_t>(hi) << 16) | lo;
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two-byte form: U+00E9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16BE to UTF-8; a lone surrogate or a final odd byte becomes U+FFFD.
std::string DecodeUtf16Be(std::string_view raw)
{
    std::string out;
    std::size_t i = 0;
    while (i + 1 < raw.size()) {
        std::uint32_t unit = (static_cast<unsigned char>(raw[i]) << 8) | static_cast<unsigned char>(raw[i + 1]);
        i += 2;
        // A high surrogate combines only with a following low one; D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < raw.size()) {
            std::uint32_t low = (static_cast<unsigned char>(raw[i]) << 8) | static_cast<unsigned char>(raw[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
    }
    // An odd length leaves one byte behind that cannot form a unit.
    if (i < raw.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

// Single-byte names (the Macintosh platform): ASCII as it stands, other bytes as Latin-1.
std::string DecodeSingleByte(std::string_view raw)
{
    std::string out;
    for (char ch : raw) AppendUtf8(out, static_cast<unsigned char>(ch));
    return out;
}

// Platforms 0 and 3 store names as UTF-16BE; every other platform is decoded byte by byte.
bool IsUtf16Platform(int platform) { return platform == 0 || platform == 3; }

bool ReadNameTable(std::string_view bytes, std::size_t tableOffset, TrueTypeInfo& info)
{
    std::uint16_t count = 0, stringOffset = 0;
    if (!U16(bytes, tableOffset + 2, count) || !U16(bytes, tableOffset + 4, stringOffset)) return false;
    std::vector<NameRecord> records;
    std::vector<std::string> texts;
    // String offsets in each record are relative to this storage start, which is itself relative
    // to the table's start.
    const std::size_t storage = tableOffset + stringOffset;
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t at = tableOffset + kNameHeaderSize + j * kNameRecordSize;
        std::uint16_t f[6] = {};
        for (int k = 0; k < 6; ++k)
            if (!U16(bytes, at + 2 * k, f[k])) return false;
        NameRecord r{f[0], f[1], f[2], f[3], f[4], f[5]};
        const std::size_t textAt = storage + r.offset;
        // Each text must lie wholly inside the bytes; one bad record rejects the whole table
        // rather than skipping it.
        if (textAt > bytes.size() || bytes.size() - textAt < static_cast<std::size_t>(r.length)) return false;
        const std::string_view raw = bytes.substr(textAt, r.length);
        records.push_back(r);
        texts.push_back(IsUtf16Platform(r.platform) ? DecodeUtf16Be(raw) : DecodeSingleByte(raw));
    }
    // Info changes only after every record has decoded, so a failure leaves no half-filled lists.
    info.records = std::move(records);
    info.texts = std::move(texts);
    info.nameTableRead = true;
    return true;
}

}  // namespace

std::optional<TrueTypeInfo> ReadTrueTypeBytes(std::string_view bytes)
{
    std::uint16_t numTablesField = 0;
    if (bytes.size() < kOffsetTableSize || !U16(bytes, 4, numTablesField)) return std::nullopt;
    // The count is taken as signed 16-bit, so a field of 0x8000 or more becomes negative and is
    // refused along with 0.
    const int numTables = static_cast<std::int16_t>(numTablesField);
    if (numTables <= 0 || bytes.size() < kOffsetTableSize + numTables * kTableRecordSize) return std::nullopt;

    struct Table { std::string tag; std::size_t offset; };
    std::vector<Table> tables;
    for (int i = 0; i < numTables; ++i) {
        const std::size_t at = kOffsetTableSize + i * kTableRecordSize;
        std::uint32_t offset = 0;
        // The return value can be ignored because the size check above already covers every
        // directory record.
        U32(bytes, at + 8, offset);
        tables.push_back({std::string(bytes.substr(at, 4)), offset});
    }

    TrueTypeInfo info;
    for (const Table& t : tables) {
        if (t.tag != "head") continue;
        std::uint32_t magic = 0;
        // A 'head' table shorter than 54 bytes or outside the file rejects the whole file; the
        // magic sits 12 bytes in.
        if (t.offset > bytes.size() || bytes.size() - t.offset < kHeadSize || !U32(bytes, t.offset + 12, magic))
            return std::nullopt;
        info.headValid = magic == kHeadMagic;
        break;
    }
    // Without a valid 'head', the name table is never read, so the caller gets an info with
    // nameTableRead false.
    if (!info.headValid) return info;
    for (const Table& t : tables) {
        if (t.tag != "name") continue;
        // Each 'name' entry is decoded in turn, so a later one replaces what an earlier one
        // stored.
        if (!ReadNameTable(bytes, t.offset, info)) return std::nullopt;
    }
    return info;
}

std::optional<TrueTypeInfo> ReadTrueTypeFile(const std::filesystem::path& path)
{
    const FileRead read = ReadFontFile(path);
    if (!read.bytes) return std::nullopt;
    return ReadTrueTypeBytes(*read.bytes);
}

std::string NameString(const TrueTypeInfo& info, int id)
{
    std::string result;
    bool fromMicrosoft = false;
    for (std::size_t j = 0; j < info.records.size(); ++j) {
        const NameRecord& r = info.records[j];
        if (r.nameId != id) continue;
        // Records with ids 1 of Mac "A", Microsoft language 0x409 "B", and Microsoft language 0
        // "C" give "C"; without "C" they give "B".
        if (r.platform == 3) {
            result = info.texts[j];
            fromMicrosoft = true;
            if (r.language == 0) break;
        } else if (!fromMicrosoft && result.empty()) {
            result = info.texts[j];
        }
    }
    return result;
}

std::vector<std::string> FaceCandidates(const TrueTypeInfo& info)
{
    const std::string family = NameString(info, 1);
    // The second candidate is never empty, since it always contains the space.
    return {family, family + " " + NameString(info, 2), NameString(info, 4)};
}

std::vector<long> VersionParts(std::string_view text)
{
    auto counts = [](char c) { return c == '.' || c == '/' || (c >= '0' && c <= '9'); };
    std::size_t start = 0;
    while (start < text.size() && !counts(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && counts(text[end])) ++end;
    std::vector<long> parts;
    bool anyDigit = false;
    long current = 0;
    bool inPart = false;
    for (std::size_t i = start; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // The cap stops a long digit run from overflowing; digits beyond about nine are
            // dropped.
            if (current < 100000000) current = current * 10 + (c - '0');
            inPart = anyDigit = true;
        } else {
            // An empty part counts as 0, so "2..5" gives 2, 0, 5.
            parts.push_back(inPart ? current : 0);
            current = 0;
            inPart = false;
        }
    }
    if (inPart) parts.push_back(current);
    if (!anyDigit) return {};
    return parts;
}

int CompareVersionTexts(std::string_view a, std::string_view b)
{
    const std::vector<long> pa = VersionParts(a), pb = VersionParts(b);
    for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // Missing parts count as 0, so "1" equals "1.0", and "1.10" beats "1.9" because 10 > 9.
        const long x = i < pa.size() ? pa[i] : 0;
        const long y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool TrueTypeReader::Read(const std::filesystem::path& path, std::string& versionText)
{
    const FileRead read = ReadFontFile(path);
    // A failed file read passes empty bytes, which fail the size check, so the reader ends cleared
    // and returns false.
    return ReadBytes(read.bytes.value_or(std::string()), versionText);
}

bool TrueTypeReader::ReadBytes(std::string_view bytes, std::string& versionText)
{
    // State is reset before reading, so a failure never leaves an earlier file's faces or names.
    info_ = {};
    faceInstalled_ = false;
    installedFaceName_.clear();
    std::optional<TrueTypeInfo> read = ReadTrueTypeBytes(bytes);
    if (!read || !read->nameTableRead) return false;
    info_ = std::move(*read);
    for (const std::string& face : FaceCandidates(info_)) {
        // The first non-empty candidate the lookup accepts wins; with no lookup set, no face
        // counts as installed.
        if (!face.empty() && faceKnown_ && faceKnown_(face)) {
            faceInstalled_ = true;
            installedFaceName_ = face;
            break;
        }
    }
    versionText = NameString(info_, 5);
    return true;
}

}  // namespace installers::fonts
