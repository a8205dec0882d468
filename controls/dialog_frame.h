// The frame the suite's small dialogs share: a frameless form of fixed size (platform::WindowKind::FixedDialog)
// with the dialog title bar KivForm1 across its top edge, placed at a spot given in twips. The English caption is kept in the form's and the title
// bar's Tag for the program's localisation.
#pragma once

#include <memory>
#include <string>

#include "controls/kiv_form.h"
#include "platform/qt/window.h"

namespace controls {

// Where the suite's dialogs stand (twips, on the screen).
inline constexpr int DialogLeftTwips = 900, DialogTopTwips = 1300;

struct DialogFrame {
    std::unique_ptr<platform::Form> Form;
    std::unique_ptr<KivForm> TitleBar;
};

// A hidden dialog of the given inner size (twips) at left, top (twips) whose title bar shows the caption.
DialogFrame MakeDialogFrame(int widthTwips, int heightTwips, const std::string& caption, const std::string& englishCaption,
                            int leftTwips = DialogLeftTwips, int topTwips = DialogTopTwips);

// The keys of a dialog: Return does what the title bar's OK does (when the bar shows an OK and
// `returnConfirms`), Escape what its close button does (when the bar shows one). MakeDialogFrame sets both; a
// dialog whose fields move on with Return keeps Return for them (`returnConfirms` false).
void UseDialogKeys(DialogFrame& frame, bool returnConfirms);

// Gives the dialog a title chosen while it runs: its title bar shows it, and the form is named by it (blanks
// around it removed) where the window manager lists the windows.
void SetDialogTitle(DialogFrame& frame, const std::string& title);

// Places the form at left, top (twips) and lays the title bar across its top edge as wide as the form.
void PlaceDialogFrame(DialogFrame& frame, int leftTwips, int topTwips);

// Load of a dialog: places it as PlaceDialogFrame does and puts the form into English when `english`.
// Call it after every control has been made.
void LoadDialogFrame(bool english, DialogFrame& frame, int leftTwips = DialogLeftTwips, int topTwips = DialogTopTwips);

// A dialog owned by `owner` that disables it while open: the owner, and everything inside it, takes no
// input until it is enabled again; the dialog is enabled and takes the keyboard focus when it is shown
// (at once when it is shown already), as a modal dialog does, and gives it back to the owner when it closes.
void DisableOwnerOf(platform::Form& dialog, platform::Form* owner);

}  // namespace controls
