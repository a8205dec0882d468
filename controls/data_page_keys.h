// The command keys along the top of a data-entry page ("KEY" buttons, indexed from 0): square keys with a
// one-letter caption and a tooltip, acting when the left button goes down on them. The page moves them
// into place as it lays a sheet out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "platform/qt/window.h"

namespace controls {

struct DataPageKeyText {
    std::string Caption;
    std::string ToolTip;  // in the chosen language
};

// One key per text, `sizeTwips` square, 225 twips from the form's top; `press(k)` runs on a left press.
std::vector<std::unique_ptr<Button>> MakeDataPageKeys(platform::Form& form, const std::vector<DataPageKeyText>& keys,
                                                      int sizeTwips, const std::function<void(int key)>& press);

}  // namespace controls
