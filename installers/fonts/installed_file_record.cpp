/*
 * Turns a font file's bytes into a size-and-digest record, and turns records into and back from
 * their "<size> <digest>" text. RecordOfFile reads the file and passes its bytes to RecordOfBytes.
 * ParseRecordText accepts exactly what RecordText writes: a decimal size, one blank, then sixteen
 * lowercase hexadecimal digits.
 */
#include "installers/fonts/installed_file_record.h"

#include "installers/fonts/font_file_read.h"
#include "platform/value_digest.h"

#include <charconv>
#include <cstdio>

namespace installers::fonts {

InstalledFileRecord RecordOfBytes(std::string_view bytes)
{
    platform::ValueDigest digest;
    digest.AddText(bytes);
    return {bytes.size(), digest.Value()};
}

std::optional<InstalledFileRecord> RecordOfFile(const std::filesystem::path& file)
{
    const FileRead read = ReadFontFile(file);
    if (!read.bytes) return std::nullopt;
    return RecordOfBytes(*read.bytes);
}

std::string RecordText(const InstalledFileRecord& record)
{
    // Seventeen bytes hold sixteen hex digits plus the closing null. Because %016llx pads with
    // zeros, a digest of 0x2a is written as "000000000000002a".
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(record.digest));
    return std::to_string(record.size) + " " + digest;
}

std::optional<InstalledFileRecord> ParseRecordText(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    // A text with no blank, such as the older "1", is rejected here. So is one whose blank comes
    // first, which would leave the size empty.
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    const std::string_view sizeText = text.substr(0, blank);
    const std::string_view digestText = text.substr(blank + 1);
    if (digestText.size() != 16) return std::nullopt;
    InstalledFileRecord record;
    const auto sizeEnd = sizeText.data() + sizeText.size();
    // The size must be all digits. Trailing text such as "12x" stops from_chars early and fails
    // the sizeStop check.
    const auto [sizeStop, sizeError] = std::from_chars(sizeText.data(), sizeEnd, record.size);
    if (sizeError != std::errc() || sizeStop != sizeEnd) return std::nullopt;
    // Base-16 from_chars would also take 'A'-'F'. This loop rejects uppercase, so only the form
    // RecordText writes parses.
    for (const char c : digestText)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    const auto digestEnd = digestText.data() + digestText.size();
    const auto [digestStop, digestError] = std::from_chars(digestText.data(), digestEnd, record.digest, 16);
    if (digestError != std::errc() || digestStop != digestEnd) return std::nullopt;
    return record;
}

}  // namespace installers::fonts
