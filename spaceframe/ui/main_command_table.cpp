#include "spaceframe/ui/main_command_table.h"

namespace kiv3d {

const std::vector<CommandInfo>& CommandTable()
{
    using F = CommandFrame;
    static const std::vector<CommandInfo> table = {
        {0, F::TopBar, "tum bilgileri silme", "clear all data", false, false},
        {1, F::TopBar, "kiv3d bilgi okuma", "kiv3d read data", true, false},
        {2, F::TopBar, "kiv3d bilgi saklama", "kiv3d save data", true, false},
        {3, F::View, "zoom all", "", false, false},
        {4, F::View, "zoom win", "", false, false},
        {5, F::SelectOption, "window secimi", "select window", true, true},
        {6, F::Library, "grid on/off", "", true, true},
        {7, F::Library, "snap on/off", "", true, false},
        {8, F::Library, "snap araligi", "snap spacing", false, false},
        {9, F::Library, "yapi kutuphanesi", "Structural Library", true, false},
        {10, F::Library, "profil kutuphanesi", "profile library", true, false},
        {11, F::Library, "grup profili", "group profile", true, false},
        {12, F::DataEdit, "genel bilgiler", "general data", true, false},
        {13, F::DataEdit, "eleman bilgisi", "member data", true, false},
        {14, F::DataEdit, "data kontrol", "data check", true, false},
        {15, F::DataEdit, "nokta bilgisi", "joint data", true, false},
        {16, F::DataEdit, "sorgulama", "search member", true, false},
        {17, F::DataEdit, "eleman kopyeleme", "copy member", true, false},
        {18, F::DataEdit, "eleman kaydirma", "move member", true, false},
        {19, F::DataEdit, "eleman silme", "delete member", true, false},
        {20, F::SelectOption, "eleman secimi", "select member", true, true},
        {21, F::SelectOption, "nokta secimi", "select joint", true, false},
        {23, F::AnalysisResults, "eleman statik sonuclari", "member anaysis results", false, false},
        {24, F::AnalysisResults, "deplasman cizim", "displacement diagram", true, false},
        {25, F::AnalysisResults, "moment cizimi", "moment diagram", true, false},
        {26, F::AnalysisResults, "sonuclarin printerden alinmasi", "printer output of results", false, false},
        {27, F::DataEdit, "nokta kaydirma", "shift joints", true, false},
        {28, F::AnalysisResults, "printer editor", "", false, false},
        {29, F::Help, "YARDIM", "HELP", false, false},
    };
    return table;
}

const CommandInfo* FindCommand(int index)
{
    for (const CommandInfo& c : CommandTable())
        if (c.Index == index) return &c;
    return nullptr;
}

std::vector<int> FrameButtonOrder(CommandFrame frame)
{
    switch (frame) {
    case CommandFrame::TopBar: return {0, 1, 2};
    case CommandFrame::Help: return {29};
    case CommandFrame::View: return {3, 4};
    case CommandFrame::Library: return {6, 7, 8, 10, 11, 9};
    case CommandFrame::DataEdit: return {12, 13, 15, 14, 16, 17, 18, 19, 27};
    case CommandFrame::SelectOption: return {5, 20, 21};
    case CommandFrame::AnalysisResults: return {23, 24, 25, 26, 28};
    }
    return {};
}

std::string CommandToolTip(const CommandInfo& command, int languageFlag)
{
    return languageFlag != 0 && !command.English.empty() ? command.English : command.Turkish;
}

}  // namespace kiv3d
