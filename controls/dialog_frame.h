// The frame every small dialog of both programs shares: a frameless form with the dialog title bar KivForm1
// across its top edge, placed at a spot given in twips and put into the chosen language when it loads.
#pragma once

#include <memory>
#include <string>

#include "controls/kiv_form.h"
#include "platform/qt/window.h"

namespace controls {

// Where the dialogs stand (twips, on the screen).
inline constexpr int kDialogLeftTwips = 900, kDialogTopTwips = 1300;
// The new-folder input box of the file dialogs.
inline constexpr int kFolderBoxLeftTwips = 1000, kFolderBoxTopTwips = 1030;

struct DialogFrame {
    std::unique_ptr<platform::Form> Form;
    std::unique_ptr<KivForm> TitleBar;
};

// A hidden dialog of the given inner size (twips) whose title bar shows the Turkish caption; the English
// caption is kept in the form's and the title bar's Tag for LocalizeForm.
DialogFrame MakeDialogFrame(int widthTwips, int heightTwips, const std::string& caption,
                            const std::string& englishCaption);

// Load of a dialog: places the form at left, top (twips), lays the title bar across its top edge as wide as
// the form, and puts the form into English when `english`. Call it after every control has been made.
void LoadDialogFrame(bool english, DialogFrame& frame, int leftTwips = kDialogLeftTwips,
                     int topTwips = kDialogTopTwips);

// A dialog owned by `owner` that disables it while open: the owner is disabled and the dialog, which would
// go with it as an owned window, is enabled again.
void DisableOwnerOf(platform::Form& dialog, platform::Form* owner);

}  // namespace controls
