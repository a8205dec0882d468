#pragma once
// The font installer's window: the status list of the suite's fonts and the button that clears them.

#include "controls/button.h"
#include "controls/yscroll.h"
#include "installers/fonts/font_installer.h"
#include "installers/fonts/status_list.h"
#include "platform/qt/window.h"

#include <functional>
#include <vector>

namespace installers::fonts {

class GlyphinWindow : public platform::Form {
public:
    // `clearFonts` runs the clear pass and says whether it removed all it should; the window shows
    // `installer`'s statuses.
    GlyphinWindow(const FontInstaller& installer, std::function<bool()> clearFonts);

    // Lays out the status list and draws it into the picture box, from its first line. A list taller than the
    // box scrolls with the scroll bar beside it and the mouse wheel.
    void ShowFontStatus();

    platform::Window& picture() { return picture_; }
    controls::Button& clearButton() { return clearButton_; }
    controls::Yscroll& scrollBar() { return scrollBar_; }
    // The first line of the list in sight.
    int firstLine() const { return firstLine_; }

private:
    // Draws the lines from `first` (kept within the list).
    void DrawFrom(int first);

    const FontInstaller& installer_;
    std::function<bool()> clearFonts_;
    platform::Window picture_;
    controls::Button clearButton_;
    controls::Yscroll scrollBar_;
    std::vector<StatusLine> lines_;
    int visibleLines_ = 0;
    int lastFirstLine_ = 0;
    int firstLine_ = 0;
};

}  // namespace installers::fonts
