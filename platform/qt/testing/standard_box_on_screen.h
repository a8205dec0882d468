// The message or input box the program shows now, as the X server shows it: for tests that read what a
// user reads on a box built on the toolkit's standard buttons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/geometry.h"
#include "platform/qt/surface.h"

namespace platform::testing {

struct StandardBoxOnScreen {
    std::string title;
    std::string text;                  // the message, or the input box's prompt
    std::vector<std::string> buttons;  // the buttons' captions from left to right, without the "&" of the Alt key
    std::vector<Point> buttonCentres;  // each button's centre on the screen
    std::string defaultButton;         // the caption of the button Return presses
    Surface picture;                   // the box's pixels on the screen
    Rect box;                          // the box on the screen, without the window manager's frame
    // Every line of the text shows whole: no word runs past the right of the text's place and no line past its
    // foot, or the text's place scrolls to each line (`textScrolls`).
    bool textWhole = false;
    bool textScrolls = false;
    int linesShown = 0;  // the lines of text the box shows at a time
};

// The modal message or input box on the screen, once the X server shows every one of its buttons as the box
// draws it (the screen's pixels over each button are the button's own picture); nullopt while there is none,
// or while the screen does not show it so yet.
std::optional<StandardBoxOnScreen> standardBoxOnScreen();

// Closes the box shown now as a click on its button `index` (left to right) would.
void pressStandardBoxButton(int index);

}  // namespace platform::testing
