#pragma once
// Reads a font file whole without ever waiting and without throwing: only a regular file (through links) is
// opened, and opened so that a pipe swapped in meanwhile cannot hold the open; a read that fails (an
// input/output error) is told apart from a name that holds no file, so that the caller can name it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace installers::fonts {

// The largest file read as a font: far above every font the suite carries (well under a megabyte) and the large
// fonts of other scripts. A larger file under a font's name (an archive of the user's, say) is not read: read
// whole, it could take the program's memory.
constexpr std::uintmax_t kLargestFontFile = std::uintmax_t(64) << 20;

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when a regular file was read to its end
    // Empty, or why a regular file could not be read to its end ("input/output error", say). Nothing is said
    // of a name that holds no regular file (missing, a folder, a pipe, a socket, a device) nor of a file larger
    // than kLargestFontFile: there was no font to read.
    std::string failure;
};

FileRead ReadFontFile(const std::filesystem::path& file);

}  // namespace installers::fonts
