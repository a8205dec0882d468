#pragma once
// Start-up of Kiv3D: program and data folders, the options file and units, screen settings and code page,
// the section library and the new model; and the view layout and edit-command routines of the main window.

#include "spaceframe/model/program_state.h"

#include <filesystem>

namespace kiv3d {

// Runs the whole start-up once, after the view windows exist. False when the program cannot run: a
// missing or damaged "KIVCARD.OPS" or "KIV3D.PRO" has then been named in a message, and the caller ends the
// program.
bool RunStartUp(ProgramState& s, const std::filesystem::path& executableFolder);

// DataFolder from the first item of "WORKING.DIR" in the program folder; a name that is relative counts
// from the program folder. A missing or empty file, or a name that does not exist, gives
// <program folder>/KIV4DATA.
void ReadWorkingDir(ProgramState& s);

// Reads "KIVCARD.OPS" (units) and sets the unit texts and the print letter map. A file that ends before a
// group leaves that group and the following ones unread. Throws platform::textfile::TextFileError when the
// file is missing, unreadable or ends inside a group.
void ReadOptionsFile(ProgramState& s);

// Screen metrics, the main window's bar sizes, the code-page mode, the page-bottom setting, the help
// button's place; clears the pending command.
void PrepareScreenSettings(ProgramState& s);

// Arranges the open views inside the main window.
void TileViewWindows(ProgramState& s);

// Where a split between the view panes may lie inside a client extent of `total` twips: at least
// max(total / 4, 4500 twips) from the near side and, room allowing, as far from the far side.
double ClampViewSplit(double split, double total);

// Ends a pending edit command: clears the pick state, the prompt line and the pressed command buttons.
void CancelPendingCommand(ProgramState& s);

}  // namespace kiv3d
