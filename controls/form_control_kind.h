// The kinds of control a form holds, as the language and screen-density
// routines tell them apart.
#pragma once

#include "platform/qt/window.h"

namespace controls {

enum class FormControlKind {
    Other,            // picture boxes, timers, images and everything not listed
    TextBox,
    Label,
    Frame,
    ButtonFrame,      // the button frame control
    CommandButton,    // the platform's command button
    OwnButton,        // the program's own owner-drawn button
    OptionButton,
    CheckBox,
    DialogTitleBar,   // KivForm
    ComboBox,
    ListBox,
};

// The kind of a window on a form.
FormControlKind KindOfControl(const platform::Window& window);

}  // namespace controls
