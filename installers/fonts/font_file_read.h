#pragma once
// Reads a font file whole without ever waiting and without throwing: only a regular file (through links) is
// opened, and opened so that a pipe swapped in meanwhile cannot hold the open; a read that fails (an
// input/output error) is told apart from a name that holds no file, so that the caller can name it.

#include <filesystem>
#include <optional>
#include <string>

namespace installers::fonts {

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when a regular file was read to its end
    // Empty, or why a regular file could not be read to its end ("input/output error", say). Nothing is said
    // of a name that holds no regular file (missing, a folder, a pipe, a socket, a device): there was nothing
    // to read.
    std::string failure;
};

FileRead ReadFontFile(const std::filesystem::path& file);

}  // namespace installers::fonts
