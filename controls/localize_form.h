// LocalizeForm: puts a form into English. Each form keeps the English texts of itself and its controls in
// their Tag, and a top bar on it is told to draw its English title; with Turkish chosen nothing changes.
// Both programs' forms use it.
#pragma once

#include "platform/qt/window.h"

namespace controls {

void LocalizeForm(bool english, platform::Form& form);

}  // namespace controls
