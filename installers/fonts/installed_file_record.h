#pragma once
// What the font installer records of each file it put in the user's fonts folder: the file's size and a
// digest of its bytes, so that a file changed since (the user's own font under the same name) is told apart
// from the installer's copy and never replaced or deleted. Stored as one registry text, "<size> <digest>"
// with the digest in 16 hexadecimal digits. Older installations stored "1" (the name alone).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace installers::fonts {

struct InstalledFileRecord {
    std::uintmax_t size = 0;
    std::uint64_t digest = 0;

    bool operator==(const InstalledFileRecord&) const = default;
};

// The record of these bytes.
InstalledFileRecord RecordOfBytes(std::string_view bytes);
// The record of the file as it is now; empty when it is no regular file or cannot be read.
std::optional<InstalledFileRecord> RecordOfFile(const std::filesystem::path& file);

std::string RecordText(const InstalledFileRecord& record);
// Empty for a text of the older layout (or any text not of the form "<size> <16 hex digits>").
std::optional<InstalledFileRecord> ParseRecordText(std::string_view text);

}  // namespace installers::fonts
