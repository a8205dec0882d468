#pragma once
// The font installer's window: the status list of the suite's fonts and the button that clears them.

#include "controls/button.h"
#include "installers/fonts/font_installer.h"
#include "platform/qt/window.h"

#include <functional>

namespace installers::fonts {

class GlyphinWindow : public platform::Form {
public:
    // `clearFonts` runs the clear pass and says whether it removed all it should; the window shows
    // `installer`'s statuses.
    GlyphinWindow(const FontInstaller& installer, std::function<bool()> clearFonts);

    // Draws the status list into the picture box.
    void ShowFontStatus();

    platform::Window& picture() { return picture_; }
    controls::Button& clearButton() { return clearButton_; }

private:
    const FontInstaller& installer_;
    std::function<bool()> clearFonts_;
    platform::Window picture_;
    controls::Button clearButton_;
};

}  // namespace installers::fonts
