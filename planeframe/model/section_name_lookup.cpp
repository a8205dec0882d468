#include "planeframe/model/section_name_lookup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "planeframe/model/fixed_name.h"
#include "platform/text/number_routines.h"

namespace kiv1 {
namespace {

std::string Bare(std::string_view name) { return TrimLeft(TrimRight(name)); }

// The row named exactly `name`, else the first row whose name contains it; 0 when none or the name is blank.
template <typename Table>
int RowForName(const Table& table, int count, std::string_view name)
{
    const std::string wanted = Bare(name);
    if (wanted.empty()) return 0;
    for (int row = 1; row <= count; ++row)
        if (Bare(table[row].Name) == wanted) return row;
    for (int row = 1; row <= count; ++row)
        if (table[row].Name.find(wanted) != std::string::npos) return row;
    return 0;
}

}  // namespace

bool IsRectangleSectionName(std::string_view name)
{
    const int first = FirstCharacterCode(name);
    return first > 48 && first < 60 && name.find('x') != std::string_view::npos;
}

RectangleMillimetres RectangleSizeOfName(std::string_view name)
{
    const std::string trimmed = TrimRight(name);
    const std::size_t x = trimmed.find('x');
    const std::string_view text(trimmed);
    const auto millimetres = [](std::string_view size) {
        return std::nearbyint(10 * platform::text::LeadingSizeNumber(size));  // the default rounding: halves to even
    };
    if (x == std::string::npos) return {};
    return {millimetres(text.substr(0, x)), millimetres(text.substr(x + 1))};
}

int LibraryRowForName(const PlaneProgramState& s, std::string_view name)
{
    return RowForName(s.ProfileTable, std::clamp(s.ProfileCount, 0, MaxProfiles), name);
}

int GroupRowForName(const PlaneProgramState& s, std::string_view name)
{
    return RowForName(s.PlaneGroupProfileTable, std::clamp(s.GroupProfileCount, 0, MaxGroupProfiles), name);
}

SectionNameMatch LookUpSectionName(const PlaneProgramState& s, std::string_view name)
{
    if (FirstCharacterCode(name) < 45) return {};
    if (IsRectangleSectionName(name)) return {SectionNameKind::Rectangle, 0};
    if (const int row = LibraryRowForName(s, name)) return {SectionNameKind::Library, row};
    if (const int row = GroupRowForName(s, name)) return {SectionNameKind::Group, row};
    return {};
}

}  // namespace kiv1
