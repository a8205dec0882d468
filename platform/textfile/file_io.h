#pragma once
// Whole-file reads, atomic whole-file writes, and the folder a file is written into.

#include "platform/model_limits.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::textfile {

// `path` opened for reading, a descriptor the caller closes, when it names a regular file (through any symbolic
// links) of at most `largest` bytes. What is no file is refused before it is opened, and checked again on the
// descriptor, which is opened without waiting: a pipe never holds the caller, a device is never read. Throws
// TextFileError: CannotOpen (missing, not readable), NotRegularFile (a pipe, a device, a folder, a socket),
// TooLarge.
int openFileToRead(const std::filesystem::path& path, unsigned long long largest = limits::LargestModelFileBytes);

// The bytes of a file, opened as openFileToRead opens it. Throws TextFileError as openFileToRead does, and
// CannotOpen when a read fails, TooLarge when the file grows past `largest` while it is read.
std::string readFileBytes(const std::filesystem::path& path, unsigned long long largest = limits::LargestModelFileBytes);

// The file a save to `path` replaces: `path` itself, or, when `path` is a symbolic link of the user's own, the
// file it names (through further links of the user's, a relative link read from the link's folder); a link of
// another user is replaced itself, as a file would be, never written through. Throws TextFileError(BrokenLink) for a
// link to nothing and TextFileError(LinkLoop) for links that lead round in a circle.
std::filesystem::path fileSavedThrough(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that the old file stays whole until the new one is complete: the bytes go to
// a temporary file in the same folder, which is then renamed over `path`. A `path` that is a symbolic link of
// the user's own is saved through: the file it names is replaced (its temporary file beside that file) and the
// link stays.
// A file the user may not write (for root: a file no one may write) is not replaced.
// Throws TextFileError (CannotWrite, ReadOnly for such a file, BrokenLink or LinkLoop for a link that names no
// file, NameTooLong for a name or path longer than the file system takes, found before anything is written);
// the old file is then untouched and no temporary file is left behind.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The mark in the name of every temporary file the suite writes beside a file: ".<file name>" + the mark + a
// part of the writer's own (random letters or digits, a process number). No name a person gives a file
// carries it, so that only the suite's own leftovers are ever taken for leftovers.
inline constexpr std::string_view kTemporaryMark = ".kivora~tmp~";

// Whether `name` (a file name alone) is one writeFileAtomically gives its temporary file beside `path`:
// ".<file name>" + kTemporaryMark + six letters or digits, the file name cut so that the whole stays within
// the 255 bytes a name may have.
bool isTemporaryNameOfWrite(const std::filesystem::path& path, std::string_view name);

// Writes all of `bytes` to the open file `fd`, again after an interruption. False when a write fails.
bool writeAllBytes(int fd, std::string_view bytes);

// Makes the folder that the file `path` lies in, with every folder above it, where it is missing (a fresh
// program folder has no model or data folder yet). True when the folder exists afterwards.
bool makeFolderOf(const std::filesystem::path& path);

}  // namespace platform::textfile
