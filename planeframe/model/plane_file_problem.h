#pragma once
// A fault found in a plane-frame file by the program's own checks, with its Turkish and English
// descriptions: damage (a count beyond a table, an index that names no row, a file that ends early), or a
// value the file holds well that the model may not hold (a modulus above the limit, a code outside its
// range: plane_model_validity.h), which is not called damage.

#include <stdexcept>
#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

class PlaneFileProblem : public std::runtime_error {
public:
    enum class Kind { Damage, RefusedValue };

    PlaneFileProblem(std::string path, int line, std::string turkish, std::string english, Kind kind = Kind::Damage)
        : std::runtime_error(english), path_(std::move(path)), line_(line), turkish_(std::move(turkish)),
          english_(std::move(english)), kind_(kind)
    {
    }

    int line() const { return line_; }  // 1-based; 0 when no line applies

    // The message for the user: what is wrong, in which file, on which line.
    std::string message(bool english) const
    {
        std::string text = kind_ == Kind::Damage ? (english ? "The file is damaged: " : "Dosya bozuk: ")
                                                  : (english ? "The file holds a value the model may not hold: "
                                                             : "Dosyada modelin alamayacagi bir deger var: ");
        text += path_;
        if (line_ > 0) text += (english ? ", line " : ", satir ") + std::to_string(line_);
        text += " (" + (english ? english_ : turkish_) + ")";
        return text;
    }

private:
    std::string path_;
    int line_;
    std::string turkish_, english_;
    Kind kind_;
};

}  // namespace kiv1
