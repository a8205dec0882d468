#include "spaceframe/model/profile_library.h"

#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/program_state.h"
#include "platform/text/equals_ignoring_case.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/item_writer.h"
#include "platform/textfile/text_file_error.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace kiv3d {
namespace {

using platform::textfile::ItemReader;
using platform::textfile::ItemWriter;
using platform::textfile::TextFileError;

constexpr unsigned char kTerminatorCode = 40;  // "("

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// True when nothing but blanks and line ends is left to read (the reader does not move).
bool RestIsBlank(const ItemReader& reader) { return reader.onlyBlanksLeft(); }

// Runs `read`; true when it read everything, false when the file ended inside it. Other errors pass on.
template <typename Read>
bool ReadUnlessFileEnds(Read&& read)
{
    try {
        read();
        return true;
    } catch (const TextFileError& e) {
        if (e.kind() != TextFileError::Kind::UnexpectedEnd) throw;
        return false;
    }
}

std::string EndsInsideMessage(const ProgramState& s, const std::string& file, const char* turkishWhat,
                              const char* englishWhat, int record)
{
    const std::string number = std::to_string(record);
    return PickLanguageText(s, file + " dosyasi " + number + ". " + turkishWhat + " ortasinda bitiyor; bu kayit okunmadi.",
                            "The file " + file + " ends inside " + englishWhat + " " + number +
                                "; that record was not read.");
}

std::string TooManyMessage(const ProgramState& s, const std::string& file, const char* turkishWhat,
                           const char* englishWhat)
{
    const std::string limit = std::to_string(LibraryReadLimit);
    return PickLanguageText(s, file + " dosyasinda " + limit + " adetten fazla " + turkishWhat + " var; yalnizca ilk " +
                                   limit + " tanesi okundu.",
                            "The file " + file + " holds more than " + limit + " " + englishWhat + "; only the first " +
                                limit + " were read.");
}

struct ProfileFileContents {
    std::vector<ProfileRecord> rows;
    std::optional<std::string> warning;
};

ProfileFileContents ReadProfileFile(const ProgramState& s, const std::filesystem::path& path)
{
    ItemReader reader = ItemReader::open(path);
    ProfileFileContents contents;
    while (!reader.atEnd()) {
        if (static_cast<int>(contents.rows.size()) == LibraryReadLimit) {
            if (!RestIsBlank(reader)) contents.warning = TooManyMessage(s, path.string(), "profil", "profiles");
            break;
        }
        ProfileRecord row;
        const std::string name = reader.readItem();
        if (IsBlank(name) && RestIsBlank(reader)) break;  // blank lines at the end
        row.Name = name;
        // A blank last line is no record; a name or values cut off by the end of the file are.
        const bool nameOnly = reader.atEnd();
        if (nameOnly ? !IsBlank(name) : !ReadUnlessFileEnds([&] { ReadProfileValues(reader, row); }))
            contents.warning = EndsInsideMessage(s, path.string(), "profilin", "profile",
                                                 static_cast<int>(contents.rows.size()) + 1);
        if (nameOnly || contents.warning) break;
        if (IsProfileTerminator(row)) break;
        contents.rows.push_back(row);
    }
    return contents;
}

struct GroupFileContents {
    std::vector<GroupProfileRecord> rows;
    std::optional<std::string> warning;
};

void ReadGroupAfterName(ItemReader& reader, GroupProfileRecord& group)
{
    for (std::size_t k = 1; k <= 4; ++k) {
        group.PartName[k] = reader.readItem();
        if (reader.atEnd()) throw TextFileError(TextFileError::Kind::UnexpectedEnd, reader.name(), reader.lineNumber());
        group.PartX[k] = reader.readInt16();
        group.PartY[k] = reader.readInt16();
        group.PartAngle[k] = reader.readInt16();
    }
    if (reader.atEnd()) throw TextFileError(TextFileError::Kind::UnexpectedEnd, reader.name(), reader.lineNumber());
    group.Weight = reader.readSingle();
    group.Type = reader.readInt16();
    group.TieSpacing = reader.readInt16();
}

GroupFileContents ReadGroupFile(const ProgramState& s, const std::filesystem::path& path)
{
    ItemReader reader = ItemReader::open(path);
    GroupFileContents contents;
    while (!reader.atEnd()) {
        if (static_cast<int>(contents.rows.size()) == LibraryReadLimit) {
            if (!RestIsBlank(reader))
                contents.warning = TooManyMessage(s, path.string(), "grup profil", "grouped profiles");
            break;
        }
        GroupProfileRecord group;
        const std::string name = reader.readItem();
        if (IsBlank(name) && RestIsBlank(reader)) break;  // blank lines at the end
        group.Name = name;
        const bool nameOnly = reader.atEnd();
        if (nameOnly ? !IsBlank(name) : !ReadUnlessFileEnds([&] { ReadGroupAfterName(reader, group); }))
            contents.warning = EndsInsideMessage(s, path.string(), "grup profilin", "grouped profile",
                                                 static_cast<int>(contents.rows.size()) + 1);
        if (nameOnly || contents.warning) break;
        if (IsGroupProfileTerminator(group)) break;
        contents.rows.push_back(group);
    }
    return contents;
}

bool NeedsQuotes(const std::string& name)
{
    const auto first = name.find_first_not_of(' ');
    return name.find(',') != std::string::npos || (first != std::string::npos && name[first] == '"');
}

}  // namespace

bool IsProfileTerminator(const ProfileRecord& profile)
{
    return profile.H == 0 && profile.B == 0 && profile.Name.firstCode() < kTerminatorCode;
}

bool IsGroupProfileTerminator(const GroupProfileRecord& group)
{
    return group.Name.firstCode() < kTerminatorCode && group.PartName[1].firstCode() < kTerminatorCode;
}

void ReadProfileValues(ItemReader& reader, ProfileRecord& profile)
{
    profile.Type = reader.readInt16();
    profile.H = reader.readInt16();
    profile.B = reader.readInt16();
    profile.Tw = reader.readSingle();
    profile.Tf = reader.readSingle();
    profile.R1 = reader.readInt16();
    profile.R2 = reader.readInt16();
    profile.Slope = reader.readSingle();
    profile.Diameter = reader.readInt16();
    profile.W1 = reader.readInt16();
    profile.Weight = reader.readSingle();
    profile.Reserved = reader.readInt16();
}

void WriteProfileLine(ItemWriter& writer, const ProfileRecord& profile)
{
    writer.name(profile.Name.padded())
        .integer(profile.Type)
        .integer(profile.H)
        .integer(profile.B)
        .single(profile.Tw)
        .single(profile.Tf)
        .integer(profile.R1)
        .integer(profile.R2)
        .single(profile.Slope)
        .integer(profile.Diameter)
        .integer(profile.W1)
        .single(profile.Weight)
        .integer(profile.Reserved);
    writer.endLine();
}

std::filesystem::path ProgramFolderFile(const ProgramState& s, const std::string& fileName)
{
    const std::filesystem::path folder(s.ProgramFolder);
    std::filesystem::path exact = folder / fileName;
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (platform::text::EqualsIgnoringCase(it->path().filename().string(), fileName)) return it->path();
    return exact;
}

std::vector<std::string> LoadProfileLibrary(ProgramState& s)
{
    std::vector<std::string> warnings;
    ProfileFileContents profiles = ReadProfileFile(s, ProgramFolderFile(s, ProfileLibraryFileName));
    if (profiles.warning) warnings.push_back(*profiles.warning);

    GroupFileContents groups;
    const std::filesystem::path groupPath = ProgramFolderFile(s, GroupProfileFileName);
    std::error_code error;
    if (std::filesystem::exists(groupPath, error)) {
        groups = ReadGroupFile(s, groupPath);
        if (groups.warning) warnings.push_back(*groups.warning);
    }

    // Both files read: only now do the tables change.
    const int profileCount = static_cast<int>(profiles.rows.size());
    for (int i = 0; i < profileCount; ++i) s.ProfileTable[static_cast<std::size_t>(i + 1)] = profiles.rows[static_cast<std::size_t>(i)];
    s.ProfileCount = s.LibraryProfileCount = profileCount;
    const int groupCount = static_cast<int>(groups.rows.size());
    for (int j = 0; j < groupCount; ++j) s.GroupProfileTable[static_cast<std::size_t>(j + 1)] = groups.rows[static_cast<std::size_t>(j)];
    s.GroupProfileCount = groupCount;
    return warnings;
}

void DropUserProfiles(ProgramState& s)
{
    const auto first = static_cast<std::ptrdiff_t>(std::clamp<int>(s.LibraryProfileCount, 0, ProgramState::ProfileBound) + 1);
    std::fill(s.ProfileTable.begin() + first, s.ProfileTable.end(), s.ProfileTable[0]);
    s.ProfileCount = static_cast<int>(first - 1);
    s.UserProfileCount = 0;
}

void SaveProfileLibrary(ProgramState& s)
{
    ItemWriter writer;
    const int rows = std::min<int>(s.ProfileCount, static_cast<int>(s.ProfileTable.size()) - 1);
    int written = 0;
    for (int i = 1; i <= rows; ++i) {
        const ProfileRecord& profile = s.ProfileTable[static_cast<std::size_t>(i)];
        if (IsProfileTerminator(profile)) break;
        WriteProfileLine(writer, profile);
        ++written;
    }
    writer.save(ProgramFolderFile(s, ProfileLibraryFileName));
    s.ProfileCount = s.LibraryProfileCount = written;
}

void SaveProfileGroups(ProgramState& s)
{
    ItemWriter writer;
    const int rows = std::min<int>(s.GroupProfileCount, static_cast<int>(s.GroupProfileTable.size()) - 1);
    for (int j = 1; j <= rows; ++j) {
        const GroupProfileRecord& group = s.GroupProfileTable[static_cast<std::size_t>(j)];
        if (IsGroupProfileTerminator(group)) break;
        if (NeedsQuotes(group.Name.padded())) {
            writer.text(group.Name.padded());
            writer.endLine();
        } else {
            writer.line(group.Name.padded());
        }
        for (std::size_t k = 1; k <= 4; ++k) {
            writer.text(group.PartName[k].padded()).integer(group.PartX[k]).integer(group.PartY[k]).integer(group.PartAngle[k]);
            writer.endLine();
        }
        writer.single(group.Weight).integer(group.Type).integer(group.TieSpacing);
        writer.endLine();
    }
    writer.save(ProgramFolderFile(s, GroupProfileFileName));
}

}  // namespace kiv3d
