#pragma once
// The user's home folder, under which the suite keeps the user's files (its records, the user's fonts).

#include <filesystem>

namespace platform::textfile {

// $HOME when it is set and not empty; else the account's home folder from the password database, as a login
// would give it (a program started without $HOME, by a service say). Empty when neither is known: never a folder
// shared with other users, where another user could have put files in the user's name.
std::filesystem::path HomeFolder();

}  // namespace platform::textfile
