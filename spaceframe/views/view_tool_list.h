#pragma once
// The pop-up tool list of the plan and section views: the candidates under a click (kind 1), the commands
// for one member (2) or one joint (3) after a right click, and those for a window selection of members (4)
// or joints (5). What the rows show and what running one does to the model; the window shows the frame,
// highlights rows with the list's own row hit test and opens the pages and dialogs it is told to.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/cursor_pick.h"
#include "spaceframe/views/joint_shift.h"
#include "spaceframe/views/view_gestures.h"

#include <string>
#include <vector>

namespace kiv3d {

struct ToolListContent {
    std::string Caption;
    std::vector<std::string> Rows;
    bool CheckShown = false;  // the "Loads Copy" check box
    bool AutoHide = false;    // the frame hides when the pointer leaves it
};
ToolListContent ToolListFor(const ProgramState& s, const CursorPickState& pick, GestureViewKind view, int kind);

// The frame's place next to canvas point (x, y): at least 2 pixels from the top left corner and ending at
// least 10 pixels inside the right and bottom edges.
struct ToolFramePlace {
    int Left = 0, Top = 0;
};
ToolFramePlace PlaceToolFrame(int x, int y, int canvasWidth, int canvasHeight, int frameWidth, int frameHeight);

// What the window does after a row ran.
struct ToolListAction {
    bool KeepOpen = false;        // "Loads Copy" only flips the switch
    bool MemberSheet = false;     // the member data page for CurrentRecord
    bool JointSheet = false;      // the joint data page for CurrentRecord
    bool SelectedMembersSheet = false;
    bool SelectedJointsSheet = false;
    bool SelectionFilter = false; // the selection filter dialog; the list opens again after it
    bool MemberLoads = false;     // the member-load editor for the selection
    bool ModelChanged = false;    // redraw all views
    bool ShiftStarted = false;    // a joint shift began: its rubber lines are ShiftLines
    std::vector<ShiftLineAnchor> ShiftLines;
    bool SecondPickReady = false; // kind 1 gave the second joint: the window runs the second click
};

// Runs row `row` (from 1) of list `kind` for the view. The shared mouse state gives the poly-copy switch
// and the last selection.
ToolListAction RunToolListRow(ProgramState& s, CursorPickState& pick, ViewMouseState& mouse, GestureViewKind view,
                              int kind, int row);

// The tool frame of a list hid itself because the pointer left it: a two-click member command waiting for
// the candidate of its second end waits for a new second click instead.
void ToolListAutoHidden(ProgramState& s);

}  // namespace kiv3d
