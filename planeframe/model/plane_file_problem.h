#pragma once
// A fault found in a plane-frame file by the program's own checks (a count beyond a table, an index
// that names no row, a code outside its range), with its Turkish and English descriptions.

#include <stdexcept>
#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

class PlaneFileProblem : public std::runtime_error {
public:
    PlaneFileProblem(std::string path, int line, std::string turkish, std::string english)
        : std::runtime_error(english), path_(std::move(path)), line_(line), turkish_(std::move(turkish)),
          english_(std::move(english))
    {
    }

    int line() const { return line_; }  // 1-based; 0 when no line applies

    // The message for the user: what is wrong, in which file, on which line.
    std::string message(bool english) const
    {
        std::string text = english ? "The file is damaged: " : "Dosya bozuk: ";
        text += path_;
        if (line_ > 0) text += (english ? ", line " : ", satir ") + std::to_string(line_);
        text += " (" + (english ? english_ : turkish_) + ")";
        return text;
    }

private:
    std::string path_;
    int line_;
    std::string turkish_, english_;
};

}  // namespace kiv1
