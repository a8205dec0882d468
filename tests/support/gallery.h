// The contact sheet: tests write what a control draws to build/gallery/ so that
// anyone can look at every control in every style and state.
#pragma once

#include "platform/qt/surface.h"

#include <string>
#include <vector>

namespace gallery {

// The folder the pictures go to (created when missing).
std::string folder();

// Writes surface as <folder>/<name>.png and checks that the file was written and
// that the picture is not blank (it holds more than one colour).
void save(const platform::Surface& surface, const std::string& name);

// Many pictures on one sheet, in rows, each with its name under it.
class Sheet {
public:
    explicit Sheet(int columns) : columns_(columns) {}
    void add(const platform::Surface& surface, const std::string& label);
    // Writes the sheet through save().
    void save(const std::string& name) const;

private:
    int columns_;
    std::vector<std::pair<platform::Surface, std::string>> cells_;
};

} // namespace gallery
