#pragma once
// Breaks a line of the status list into lines that fit a width, so that a long path is shown whole.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace installers::fonts {

// The pieces of `text`, in order, each as wide as `width` at most by `measure` (a piece of one character may
// be wider). A piece ends after the last "/" or blank that fits, else after the last whole character that
// fits; a UTF-8 character is never split. Text that fits comes back as one piece.
std::vector<std::string> WrapToWidth(const std::string& text, int width,
                                     const std::function<int(std::string_view)>& measure);

}  // namespace installers::fonts
