// The command buttons of Kiv3D's main window: which frame each stands in, its tool tips, whether it is a
// toggle, and the order of the buttons in each frame.
#pragma once

#include <string>
#include <vector>

namespace kiv3d {

// The frames that hold command buttons: the top bar (file buttons), the hidden help button, the vertical
// VIEW and LIBRARY frames, and the horizontal DATA/EDIT, SELECT OPTION and ANALYSIS RESULT menus.
enum class CommandFrame { TopBar, Help, View, Library, DataEdit, SelectOption, AnalysisResults };

struct CommandInfo {
    int Index = 0;
    CommandFrame Frame = CommandFrame::TopBar;
    std::string Turkish;  // tool tip (the help button: its caption)
    std::string English;  // empty: the Turkish text in both languages
    bool Toggle = false;
    bool StartsPressed = false;
};

// Every command button, 0 to 29 (no 22), in index order.
const std::vector<CommandInfo>& CommandTable();
// The entry of one command; nullptr for an index without a button.
const CommandInfo* FindCommand(int index);
// The buttons of one frame in the order they stand (left to right, or top to bottom).
std::vector<int> FrameButtonOrder(CommandFrame frame);
// The tool tip of a command in the chosen language.
std::string CommandToolTip(const CommandInfo& command, int languageFlag);

}  // namespace kiv3d
