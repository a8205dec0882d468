#include "spaceframe/model/member_load_editing.h"

#include "spaceframe/model/end_results.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/table_room.h"

#include <algorithm>

namespace kiv3d {

namespace {

constexpr int kLines = ProgramState::MemberLoadEditLines;

// Rows in use of the table the target edits.
int RowsInUse(const ProgramState& s, MemberLoadEditTarget target)
{
    return target.Pending() ? ProgramState::PendingMemberLoadBound
                            : std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
}

const std::vector<MemberLoadRecord>& TableOf(const ProgramState& s, MemberLoadEditTarget target)
{
    return target.Pending() ? s.PendingMemberLoads : s.MemberLoadTable;
}

// A row that holds a load: in the member-load table also one that belongs to a member.
bool IsLoadRow(const MemberLoadRecord& row, MemberLoadEditTarget target)
{
    return !IsEmptyLoad(row) && (target.Pending() || row.Member > 0);
}

// The rows 1..rows of the table that hold a load, in order.
std::vector<MemberLoadRecord> LoadRows(const std::vector<MemberLoadRecord>& table, int rows, MemberLoadEditTarget target)
{
    std::vector<MemberLoadRecord> loads;
    for (int row = 1; row <= rows; ++row)
        if (IsLoadRow(table[row], target)) loads.push_back(table[row]);
    return loads;
}

bool InEditedCase(const MemberLoadRecord& row, MemberLoadEditTarget target, int loadCase)
{
    return row.LoadCase == loadCase && (target.Pending() || row.Member == target.Member);
}

}  // namespace

std::vector<int> RowsOfEditedCase(const ProgramState& s, MemberLoadEditTarget target, int loadCase)
{
    const std::vector<MemberLoadRecord>& table = TableOf(s, target);
    const int rows = RowsInUse(s, target);
    std::vector<int> found;
    for (int row = 1; row <= rows; ++row)
        if (IsLoadRow(table[row], target) && InEditedCase(table[row], target, loadCase)) found.push_back(row);
    return found;
}

int LoadMemberLoads(ProgramState& s, MemberLoadEditTarget target)
{
    s.MemberLoadEditBuffer.fill(MemberLoadRecord{});
    const std::vector<int> rows = RowsOfEditedCase(s, target, s.MemberLoadEditCase);
    const std::vector<MemberLoadRecord>& table = TableOf(s, target);
    const int shown = std::min<int>(static_cast<int>(rows.size()), kLines);
    for (int n = 0; n < shown; ++n) s.MemberLoadEditBuffer[n + 1] = table[rows[n]];
    if (static_cast<int>(rows.size()) > kLines) {
        const std::string count = std::to_string(rows.size());
        s.Host().ShowMessage(PickLanguageText(
            s,
            "Bu yukleme durumunda " + count + " yuk var; duzenleyici ilk 30 tanesini gosterir. Digerleri "
                "degismeden kalir.",
            "This load case holds " + count + " loads; the editor shows the first 30. The others are kept "
                "unchanged."));
    }
    return static_cast<int>(rows.size());
}

bool StoreMemberLoads(ProgramState& s, MemberLoadEditTarget target)
{
    const int loadCase = s.MemberLoadEditCase;
    std::vector<MemberLoadRecord> lines;
    for (int line = 1; line <= kLines; ++line) {
        if (IsEmptyLoad(s.MemberLoadEditBuffer[line])) continue;
        MemberLoadRecord load = s.MemberLoadEditBuffer[line];
        load.Member = target.Pending() ? 0 : target.Member;
        load.LoadCase = static_cast<std::uint8_t>(loadCase);
        lines.push_back(load);
    }

    // The rows shown in the editor are the case's first 30; the n-th of them takes line n.
    std::vector<MemberLoadRecord>& table = target.Pending() ? s.PendingMemberLoads : s.MemberLoadTable;
    const int rows = RowsInUse(s, target);
    std::vector<MemberLoadRecord> packed;
    packed.reserve(static_cast<std::size_t>(rows) + lines.size());
    std::size_t shownSeen = 0;
    for (int row = 1; row <= rows; ++row) {
        const MemberLoadRecord& old = table[row];
        if (!IsLoadRow(old, target)) continue;
        if (InEditedCase(old, target, loadCase) && shownSeen < static_cast<std::size_t>(kLines)) {
            if (shownSeen < lines.size()) packed.push_back(lines[shownSeen]);
            ++shownSeen;
            continue;
        }
        packed.push_back(old);
    }
    for (std::size_t n = shownSeen; n < lines.size(); ++n) packed.push_back(lines[n]);

    const long long needed = static_cast<long long>(packed.size());
    if (target.Pending()) {
        if (needed > ProgramState::PendingMemberLoadBound) {
            s.Host().ShowMessage(PickLanguageText(
                s,
                "Secilen elemanlarin yuk listesi en fazla 200 yuk alabilir; " + std::to_string(needed) +
                    " gerekiyor. Islem yapilmadi.",
                "The load list of the selected members can hold at most 200 loads; " + std::to_string(needed) +
                    " are needed. Nothing was changed."));
            return false;
        }
    } else if (needed > s.MemberLoadCount && !HasRoomFor(s, ModelTable::MemberLoads, needed - s.MemberLoadCount)) {
        return false;
    }

    // When the loads the analysis reads change, the results end and the views show the new loads.
    const bool changed = !target.Pending() && packed != LoadRows(table, rows, target);
    std::copy(packed.begin(), packed.end(), table.begin() + 1);
    const int clearTo = std::max(rows, static_cast<int>(packed.size()));
    for (int row = static_cast<int>(packed.size()) + 1; row <= clearTo; ++row) table[row] = table[0];
    if (!target.Pending()) s.MemberLoadCount = static_cast<std::int32_t>(packed.size());
    if (changed) {
        EndResults(s);
        s.Host().RedrawAllViews();
    }
    return true;
}

bool SwitchMemberLoadCase(ProgramState& s, MemberLoadEditTarget target, int loadCase)
{
    if (!StoreMemberLoads(s, target)) return false;
    s.MemberLoadEditCase = static_cast<std::uint8_t>(std::clamp(loadCase, 1, ProgramState::LoadCaseBound));
    LoadMemberLoads(s, target);
    return true;
}

void DeleteEditLine(ProgramState& s, int line)
{
    if (line < 1 || line > kLines) return;
    auto& buffer = s.MemberLoadEditBuffer;
    std::move(buffer.begin() + line + 1, buffer.begin() + kLines + 1, buffer.begin() + line);
    buffer[kLines] = MemberLoadRecord{};
    buffer[kLines + 1] = MemberLoadRecord{};
}

int CopyLoadIntoBuffer(ProgramState& s, const MemberLoadRecord& source)
{
    for (int line = 1; line <= kLines; ++line) {
        if (!IsEmptyLoad(s.MemberLoadEditBuffer[line])) continue;
        MemberLoadRecord copy = source;
        copy.Member = 0;
        copy.LoadCase = s.MemberLoadEditCase;
        s.MemberLoadEditBuffer[line] = copy;
        return line;
    }
    s.Host().ShowMessage(PickLanguageText(s,
                                          "30 satirin hepsi dolu: yuk kopyalanmadi. Once bir satiri silin.",
                                          "All 30 lines hold loads: the load was not copied. Delete a line first."));
    return 0;
}

double EditorLoadFactor(const ProgramState& s)
{
    return s.UnitOptions[1] != 0 && s.LineLoadUnitFactor > 0 ? static_cast<double>(s.LineLoadUnitFactor) : 1.0;
}

std::string EditorUnitLabel(const ProgramState& s) { return s.UnitOptions[1] != 0 ? "(kN,m)" : "(t,m)"; }

std::vector<MemberLoadListItem> MemberLoadCopyList(const ProgramState& s, MemberLoadEditTarget target, int loadCase)
{
    const double factor = EditorLoadFactor(s);
    const int rows = std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
    std::vector<MemberLoadListItem> items;
    for (int row = 1; row <= rows; ++row) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        if (load.Member <= 0 || IsEmptyLoad(load) || load.LoadCase != loadCase) continue;
        if (!target.Pending() && load.Member == target.Member) continue;
        MemberLoadListItem item;
        item.Row = row;
        item.Texts[0] = load.Member <= s.MemberCount && load.Member <= ProgramState::MemberBound
                            ? s.MemberTable[load.Member].Name.trimmed()
                            : std::to_string(load.Member);
        item.Texts[1] = load.Direction == 1 ? "X" : "Y";
        item.Texts[2] = FormatNumber(load.LoadType, "#0");
        item.Texts[3] = FormatNumber(load.Q1 * factor, "####0.0##");
        item.Texts[4] = FormatNumber(load.Q2 * factor, "####0.0##");
        item.Texts[5] = FormatNumber(load.A1, "####0.0##");
        item.Texts[6] = load.A2 > 999 ? " L" : FormatNumber(load.A2, "####0.0##");
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace kiv3d
