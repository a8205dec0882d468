// The frame every dialog of Kiv3D shares (controls/dialog_frame.h): a frameless form with the dialog title bar
// across its top edge, placed in twips, put into the chosen language when it loads; and what the main window
// offers its dialogs besides the model state and its ViewHost.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/dialog_frame.h"
#include "platform/qt/window.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The frame itself is the shared one of controls/dialog_frame.h.
using controls::DialogFrame;
using controls::DisableOwnerOf;
using controls::kDialogLeftTwips;
using controls::kDialogTopTwips;
using controls::kFolderBoxLeftTwips;
using controls::kFolderBoxTopTwips;
using controls::MakeDialogFrame;

// Load of a dialog in the program's language (controls::LoadDialogFrame).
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

}  // namespace kiv3d
