#pragma once
// Reads a TrueType file's table directory, checks its 'head' table and decodes its 'name' table: the version
// text (name 5) and the face names. Plain C++; every field read is bounds-checked, so a damaged file gives
// "no information", never a read outside the bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installers::fonts {

struct NameRecord {
    int platform = 0;
    int encoding = 0;
    int language = 0;
    int nameId = 0;
    int length = 0;
    int offset = 0;
};

// What one read found in one file. Nothing of an earlier read is ever carried over.
struct TrueTypeInfo {
    bool headValid = false;      // a 'head' table with the TrueType magic number
    bool nameTableRead = false;  // the file's own 'name' table was decoded
    std::vector<NameRecord> records;
    std::vector<std::string> texts;  // UTF-8, same indices as records
};

// Reads font bytes. Empty when the offset table or table directory is unreadable (numTables 0 or below,
// a table outside the bytes, and the like). A file without a valid 'head' or without a 'name' table
// gives an info whose nameTableRead is false.
std::optional<TrueTypeInfo> ReadTrueTypeBytes(std::string_view bytes);
// The same for a file; empty too when it is no regular file or its read fails (never waiting, never throwing).
std::optional<TrueTypeInfo> ReadTrueTypeFile(const std::filesystem::path& path);

// The text of name `id`: the last Microsoft-platform record of that id wins (stopping at one of language 0);
// without one, the first record of another platform. Empty when there is none.
std::string NameString(const TrueTypeInfo& info, int id);

// The face names the system may know the font by, in order: family; family + " " + subfamily; full name.
std::vector<std::string> FaceCandidates(const TrueTypeInfo& info);

// Whether the system knows a face of exactly this name.
using FaceLookup = std::function<bool(const std::string& face)>;

// The number parts of the version in a version text: the first run of digits, "." and "/" split at "." and
// "/" ("Version 1.10; build 7" gives 1, 10). Empty when the text holds no digit.
std::vector<long> VersionParts(std::string_view text);

// Compares two version texts part by part (a missing part counts as 0): below 0 when a is older, 0 when
// equal, above 0 when a is newer. "1.10" is newer than "1.9".
int CompareVersionTexts(std::string_view a, std::string_view b);

// The installer's reader: the result of the last read, cleared at the start of every read.
class TrueTypeReader {
public:
    explicit TrueTypeReader(FaceLookup faceKnown) : faceKnown_(std::move(faceKnown)) {}

    // Reads the file; on success sets `versionText` to its name 5 and returns true. On failure the state is
    // empty and `versionText` unchanged.
    bool Read(const std::filesystem::path& path, std::string& versionText);
    // The same for the bytes of a file already read.
    bool ReadBytes(std::string_view bytes, std::string& versionText);

    bool HasOwnNameTable() const { return info_.nameTableRead; }
    bool FaceInstalled() const { return faceInstalled_; }
    const std::string& InstalledFaceName() const { return installedFaceName_; }
    const TrueTypeInfo& Info() const { return info_; }

private:
    FaceLookup faceKnown_;
    TrueTypeInfo info_;
    bool faceInstalled_ = false;
    std::string installedFaceName_;
};

}  // namespace installers::fonts
