#include "spaceframe/model/section_names.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/model/section_outline.h"
#include "platform/text/fixed_text.h"
#include "platform/text/number_routines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kiv3d {
namespace {

std::string_view TrimTrailingBlanks(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::optional<std::int16_t> RoundToInt16(double value)
{
    const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// The name without the blanks around it.
std::string Bare(std::string_view text) { return platform::text::TrimLeft(platform::text::TrimRight(text)); }

}  // namespace

unsigned char SectionNameFirstCode(std::string_view name)
{
    return name.empty() ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(name.front());
}

std::optional<RectangleSizes> SplitRectangleName(std::string_view name, double scale)
{
    const std::string_view trimmed = TrimTrailingBlanks(name);
    const auto x = trimmed.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = RoundToInt16(platform::text::LeadingSizeNumber(trimmed.substr(0, x)) * scale);
    const auto depth = RoundToInt16(platform::text::LeadingSizeNumber(trimmed.substr(x + 1)) * scale);
    if (!width || !depth) return std::nullopt;
    return RectangleSizes{*width, *depth};
}

std::optional<RectangleSizes> RectangleSectionMillimetres(std::string_view name)
{
    const unsigned char first = SectionNameFirstCode(name);
    if (first <= '0' || first >= '<' || name.find('x') == std::string_view::npos) return std::nullopt;
    const auto sizes = SplitRectangleName(name, 10);
    if (!sizes || sizes->Width <= 0 || sizes->Depth <= 0) return std::nullopt;
    return sizes;
}

bool IsRectangleSectionName(std::string_view name) { return RectangleSectionMillimetres(name).has_value(); }

SectionNameMatch LookUpSectionName(const ProgramState& s, std::string_view name)
{
    const std::string wanted = Bare(name);
    if (wanted.empty()) return {};
    const auto rowNamed = [&wanted](const auto& table, int count) {
        const int rows = std::min<int>(count, static_cast<int>(table.size()) - 1);
        for (int i = 1; i <= rows; ++i)
            if (Bare(table[static_cast<std::size_t>(i)].Name.padded()) == wanted) return i;
        return 0;
    };
    if (const int row = rowNamed(s.ProfileTable, s.ProfileCount)) return {SectionKindProfile, row, {}};
    if (const int row = rowNamed(s.GroupProfileTable, s.GroupProfileCount)) return {SectionKindGroup, row, {}};
    if (const auto sizes = RectangleSectionMillimetres(wanted)) return {SectionKindProfile, 0, *sizes};
    return {};
}

int ClassifySectionName(ProgramState& s, std::string_view name)
{
    const SectionNameMatch match = LookUpSectionName(s, name);
    if (match.Kind == SectionKindGroup) {
        s.CurrentGroupProfile = s.GroupProfileTable[static_cast<std::size_t>(match.Row)];
    } else if (match.Row > 0) {
        s.CurrentProfile = s.ProfileTable[static_cast<std::size_t>(match.Row)];
    } else if (match.Kind == SectionKindProfile) {
        s.CurrentProfile.Type = SectionTypeRectangle;
        s.CurrentProfile.B = match.Millimetres.Width;
        s.CurrentProfile.H = match.Millimetres.Depth;
    }
    return match.Kind;
}

}  // namespace kiv3d
