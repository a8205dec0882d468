#pragma once
// Files and folders of the program folder found in any letter case: Linux file names are case-sensitive,
// the programs' are not.

#include <filesystem>
#include <string_view>

namespace platform::textfile {

// The file `name` in `folder`; when no file of exactly that name exists, one whose name differs only in
// letter case. Without either: folder / name as given.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name);

// The folder `name` in `folder`; when no folder of exactly that name exists, one whose name differs only in
// letter case. Without either: folder / name as given.
std::filesystem::path FolderInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace platform::textfile
