// A mode button of a main window's top bar ("MainOps", indexed from 0): a toggle of style 12 with the
// Turkish caption (the English one in its Tag). The first mode, data input, starts pressed and enabled;
// the others start disabled until there is something to show.
#pragma once

#include <memory>
#include <string>

#include "controls/button.h"
#include "platform/qt/geometry.h"
#include "platform/qt/window.h"

namespace controls {

std::unique_ptr<Button> MakeMainModeButton(platform::Window& bar, int index, const std::string& caption,
                                           const std::string& english, const platform::Rect& place);

}  // namespace controls
