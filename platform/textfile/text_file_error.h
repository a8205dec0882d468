#pragma once
// The one error the text-file library raises: what went wrong, in which file, on which line.

#include <stdexcept>
#include <string>

namespace platform::textfile {

class TextFileError : public std::runtime_error {
public:
    enum class Kind {
        CannotOpen,     // the file is missing or cannot be read
        CannotWrite,    // the file (or its temporary copy) cannot be created, written or renamed
        UnexpectedEnd,  // an item or line was asked for after the end of the file
        BadNumber,      // an item that should be a number is not one
        OutOfRange,     // a number does not fit the integer it is read into
        NotText,        // a line holds a byte no text file holds: the file is no text file
        BrokenLink,     // a save goes through a symbolic link that names no file (the item is what it names)
        LinkLoop,       // a save goes through symbolic links that lead round in a circle
        ReadOnly,       // a save would replace a file the user may not write (the item is the file a link names)
        NotRegularFile, // a read names no regular file but a pipe, a device, a folder or a socket (the item says
                        // which: "pipe", "device", "folder", "socket"); nothing of it was read
        TooLarge,       // a read names a file larger than any model file (the item is its size in bytes); nothing
                        // of it was read
        NameTooLong,    // a save's file name (or a folder's on its way) is longer than the file system takes;
                        // the item "path" when the whole path is
    };

    TextFileError(Kind kind, std::string path, int line = 0, std::string item = {});

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    int line() const { return line_; }          // 1-based; 0 when no line applies
    const std::string& item() const { return item_; }

    // The message for the user: Turkish (english false) or English, naming the file and what is wrong. An
    // item it quotes shows only its printable characters (others as "?"), at most 40 of them. A name too long
    // is named with its path shortened in the middle, the folder it begins in and the end of the name kept.
    std::string message(bool english) const;

private:
    Kind kind_;
    std::string path_;
    int line_;
    std::string item_;
};

}  // namespace platform::textfile
