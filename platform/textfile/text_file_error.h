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
    };

    TextFileError(Kind kind, std::string path, int line = 0, std::string item = {});

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    int line() const { return line_; }          // 1-based; 0 when no line applies
    const std::string& item() const { return item_; }

    // The message for the user: Turkish (english false) or English, naming the file and what is wrong. An
    // item it quotes shows only its printable characters (others as "?"), at most 40 of them.
    std::string message(bool english) const;

private:
    Kind kind_;
    std::string path_;
    int line_;
    std::string item_;
};

}  // namespace platform::textfile
