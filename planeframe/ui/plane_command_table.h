// The command buttons of Kiv1's main window: for each index of Command(0..28) its frame, its Turkish and
// English texts (tool tip, or caption for the help button) and whether it is a check button.
#pragma once

#include <string>
#include <vector>

namespace kiv1 {

enum class PlaneCommandFrame { TopRow, View, Library, Data, Edit, Results, Hidden };

struct PlaneCommandInfo {
    int Index = 0;
    PlaneCommandFrame Frame = PlaneCommandFrame::Hidden;
    std::string Turkish;
    std::string English;
    bool Toggle = false;        // check behaviour
    bool StartsPressed = false;
};

inline constexpr int PlaneCommandCount = 29;

// Every command, in index order.
const std::vector<PlaneCommandInfo>& PlaneCommands();
const PlaneCommandInfo& PlaneCommand(int index);
// The indices of one frame's buttons in the order they stand.
std::vector<int> PlaneFrameButtons(PlaneCommandFrame frame);

// The command whose button an armed edit command pressed: PendingCommand 1 → 16, 2 → 17, 3 → 18, 4 → 19,
// 5 → 27 (negative values count as their positive ones); -1 for none.
int ArmedCommandButton(int pendingCommand);

}  // namespace kiv1
