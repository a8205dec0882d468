// The frame every dialog of Kiv3D shares: a frameless form with the dialog title bar KivForm1 across its top
// edge, placed at a spot given in twips, put into the chosen language when it loads; and what the main window
// offers its dialogs besides the model state and its ViewHost.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/dialog_frame.h"
#include "controls/kiv_form.h"
#include "platform/qt/window.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Where the dialogs stand (twips, on the screen).
inline constexpr int kDialogLeftTwips = controls::DialogLeftTwips, kDialogTopTwips = controls::DialogTopTwips;
// The new-folder input box of the file browser.
inline constexpr int kFolderBoxLeftTwips = 1000, kFolderBoxTopTwips = 1030;

// The frame and its making are shared with Kiv1 (controls/dialog_frame.h): a hidden dialog of the given
// inner size (twips) whose title bar shows the Turkish caption; the English caption is kept in the form's
// and the title bar's Tag for LocalizeForm.
using controls::DialogFrame;
using controls::MakeDialogFrame;
using controls::SetDialogTitle;

// Load of a dialog: places the form at left, top (twips), lays the title bar across its top edge as wide as
// the form, and puts the form into the chosen language. Call it after every control has been made.
inline void LoadDialogFrame(const ProgramState& s, DialogFrame& frame, int leftTwips = kDialogLeftTwips,
                            int topTwips = kDialogTopTwips)
{
    controls::LoadDialogFrame(s.LanguageFlag != 0, frame, leftTwips, topTwips);
}

// What the main window offers its dialogs. The model and the views are reached through ProgramState and its
// ViewHost (redraws, zooms, the toolbar buttons' pressed state, messages).
struct MainWindowServices {
    // The main window: dialogs are kept above it, and a dialog that is not modal disables it while open.
    platform::Form* Owner = nullptr;
    // Puts the mode buttons, tool frames, scale caption and scale box back into data input (no redraw).
    std::function<void()> EnterDataInput;
    // Unloads the member results window and the analysis window where they are shown.
    std::function<void()> UnloadResultWindows;
};

// Enables or disables the owner, when there is one.
void SetOwnerEnabled(const MainWindowServices& services, bool enabled);

// A dialog owned by `owner` that disables it while open (shared with Kiv1).
using controls::DisableOwnerOf;

}  // namespace kiv3d
