#include "spaceframe/ui/data_entry_page_state.h"

#include "spaceframe/ui/property_sheet.h"

namespace kiv3d {

void NoteDataPageActive(ProgramState& s) { s.WindowLayout[2] = kDataPageActive; }

DataPageHandOver NoteDataPageClosed(ProgramState& s, int sheetMode, bool selectButtonPressed)
{
    s.WindowLayout[2] = 0;
    if (selectButtonPressed && s.PendingCommand == -1) s.PendingCommand = 1;
    DataPageHandOver handOver;
    handOver.MemberHovered = sheetMode == kMemberSheetMode;
    handOver.ActiveJoint = s.CurrentRecord;
    s.PickStep = 0;
    return handOver;
}

}  // namespace kiv3d
