/*
 * Holds the fixed table of the 29 main-window commands, built once and looked up by index. It also
 * lists the buttons of each frame and maps an armed edit command to the button that armed it.
 */
#include "planeframe/ui/plane_command_table.h"

#include <cstdlib>
#include <stdexcept>

namespace kiv1 {

const std::vector<PlaneCommandInfo>& PlaneCommands()
{
    using F = PlaneCommandFrame;
    // The table is built on the first call. Each entry's Index equals its position, which
    // PlaneCommand relies on when it indexes the vector directly.
    static const std::vector<PlaneCommandInfo> commands = {
        {0, F::View, "zoom all", "zoom all", false, false},
        {1, F::View, "zoom win", "zoom win", false, false},
        {2, F::TopRow, "        YARDIM", "        HELP", false, false},
        {3, F::Hidden, "zoom win", "zoom win", false, false},
        {4, F::Hidden, "zoom win", "zoom win", false, false},
        {5, F::Hidden, "zoom win", "zoom win", false, false},
        {6, F::Library, "grid on/off", "grid on/off", true, true},
        {7, F::Library, "snap on/off", "snap on/off", true, false},
        {8, F::Library, "snap araligi", "snap spacing", false, false},
        {9, F::Hidden, "zoom win", "zoom win", false, false},
        {10, F::Library, "profil kutuphanesi", "profile library   ", true, false},
        {11, F::Library, "grup profili", "group profile", true, false},
        {12, F::Data, "genel bilgiler", "general data  ", true, false},
        {13, F::Data, "eleman bilgisi", "member data   ", true, false},
        {14, F::Data, "eleman yuk bilgisi", "member loads  ", true, false},
        {15, F::Data, "nokta bilgisi", "joint data   ", true, false},
        {16, F::Edit, "sorgulama", "search member", true, false},
        {17, F::Edit, "eleman kopyeleme", "copy member     ", true, false},
        {18, F::Edit, "eleman kaydirma", "move member    ", true, false},
        {19, F::Edit, "eleman silme", "delete member", true, false},
        {20, F::TopRow, "tum bilgileri silme", "clear all data", false, false},
        {21, F::TopRow, "kiv1 bilgi okuma", "kiv1 read data", true, false},
        {22, F::TopRow, "kiv1 bilgi saklama", "kiv1 save data ", true, false},
        {23, F::Results, "eleman statik sonuclari", "member anaysis results ", false, false},
        {24, F::Results, "deplasman cizim", "displacement diagram", true, false},
        {25, F::Results, "moment cizimi", "moment diagram", true, false},
        {26, F::Results, "sonuclarin printerden alinmasi", "printer output of results     ", false, false},
        {27, F::Edit, "nokta kaydirma", "shift joints  ", true, false},
        {28, F::Results, "printer editor", "printer editor", false, false},
    };
    return commands;
}

const PlaneCommandInfo& PlaneCommand(int index)
{
    // An index outside 0..PlaneCommandCount-1 throws std::out_of_range instead of reading past the
    // table.
    if (index < 0 || index >= PlaneCommandCount) throw std::out_of_range("command " + std::to_string(index));
    return PlaneCommands()[static_cast<std::size_t>(index)];
}

// These lists repeat the indices by hand. Changing a command's Frame in the table does not move
// its button here.
std::vector<int> PlaneFrameButtons(PlaneCommandFrame frame)
{
    switch (frame) {
    case PlaneCommandFrame::TopRow: return {20, 21, 22};
    case PlaneCommandFrame::View: return {0, 1};
    case PlaneCommandFrame::Library: return {6, 7, 8, 10, 11};
    case PlaneCommandFrame::Data: return {12, 13, 14, 15};
    case PlaneCommandFrame::Edit: return {16, 17, 18, 19, 27};
    case PlaneCommandFrame::Results: return {23, 24, 25, 26, 28};
    case PlaneCommandFrame::Hidden: return {3, 4, 5, 9};
    }
    // This is reached only for a value outside the enumerators, and then gives no buttons.
    return {};
}

int ArmedCommandButton(int pendingCommand)
{
    // The absolute value lets a negated PendingCommand, set while a copied or moved member is
    // placed, still find its button: -3 gives 18.
    switch (std::abs(pendingCommand)) {
    case 1: return 16;
    case 2: return 17;
    case 3: return 18;
    case 4: return 19;
    case 5: return 27;
    default: return -1;
    }
}

}  // namespace kiv1
