// What the data-entry page writes into the program's shared steering state while it is active and when it
// closes: the active-window mark, the select command armed again, and what it hands to the views' pick
// state. Plain C++, no windows.
#pragma once

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The views' mark of the active window (WindowLayout[2]) while a data-entry page is active.
inline constexpr std::int32_t kDataPageActive = 4;
// The main window's select member or joint command (toolbar button 16).
inline constexpr int kSelectCommandButton = 16;

// The page was activated or one of its rows got the focus.
void NoteDataPageActive(ProgramState& s);

// What the views' pick state takes over from a closing page.
struct DataPageHandOver {
    bool MemberHovered = false;  // the member page closed: the record is taken as the member under the pointer
    int ActiveJoint = 0;         // the page's record: the member a following two-click command works on
};

// The closing steps after the page's store: the active-window mark back to none; the select command armed
// again when its button is still pressed and the page was opened by a pick under it (PendingCommand −1);
// PickStep 0.
DataPageHandOver NoteDataPageClosed(ProgramState& s, int sheetMode, bool selectButtonPressed);

}  // namespace kiv3d
