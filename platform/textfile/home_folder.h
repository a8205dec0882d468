#pragma once
// The user's home folder, under which the suite keeps the user's files (its records, the user's fonts).

#include <filesystem>
#include <string>

namespace platform::textfile {

// $HOME when it is set and not empty; else the account's home folder from the password database, as a login
// would give it (a program started without $HOME, by a service say). Empty when neither is known: never a folder
// shared with other users, where another user could have put files in the user's name.
std::filesystem::path HomeFolder();

// The path with a "~" standing for the home folder (the whole of it, or its start "~/") replaced by HomeFolder, as
// a shell and fontconfig take it: settings such as $XDG_DATA_HOME="~/.local/share" written in quotes keep it. Any
// other path as it is ("~x" and a "~" further on are letters of a name).
std::filesystem::path WithHomeFolder(const std::string& path);

}  // namespace platform::textfile
