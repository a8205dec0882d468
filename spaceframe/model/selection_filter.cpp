#include "spaceframe/model/selection_filter.h"

#include "platform/text/ascii_letters.h"

#include <cmath>

namespace kiv3d {
namespace {

// The box of a kind letter; -1 for a letter the filter does not offer.
int LetterBox(char letter)
{
    const std::size_t at = letter == 0 ? std::string_view::npos : kSelectionFilterLetters.find(letter);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool JointExists(const ProgramState& s, std::int32_t joint) { return joint >= 1 && joint <= s.JointCount; }

}  // namespace

char MemberKindLetter(const MemberRecord& member)
{
    const char first = member.Name.padded().empty() ? ' ' : member.Name.padded().front();
    if (first == ' ') return 0;
    return platform::text::AsciiUpper(first);
}

MemberDirection MemberDirectionOf(const ProgramState& s, const MemberRecord& member)
{
    if (!JointExists(s, member.JointI) || !JointExists(s, member.JointJ)) return MemberDirection::None;
    const JointRecord& i = s.JointTable[member.JointI];
    const JointRecord& j = s.JointTable[member.JointJ];
    const float dx = std::fabs(j.X - i.X), dy = std::fabs(j.Y - i.Y), dz = std::fabs(j.Z - i.Z);
    if (dx > 0 && dy == 0 && dz == 0) return MemberDirection::X;
    if (dx == 0 && dy > 0 && dz == 0) return MemberDirection::Y;
    if (dx == 0 && dy == 0 && dz > 0) return MemberDirection::Z;
    return MemberDirection::None;
}

SelectionFilterBoxes PresetSelectionFilter(const ProgramState& s)
{
    SelectionFilterBoxes boxes;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (member.Selected == 0) continue;
        if (const int box = LetterBox(MemberKindLetter(member)); box >= 0) boxes.Letters[static_cast<std::size_t>(box)] = true;
        if (const MemberDirection d = MemberDirectionOf(s, member); d != MemberDirection::None)
            boxes.Directions[static_cast<std::size_t>(d)] = true;
    }
    return boxes;
}

void ApplySelectionFilter(ProgramState& s, const SelectionFilterBoxes& boxes)
{
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        if (member.Selected == 0) continue;
        const int box = LetterBox(MemberKindLetter(member));
        const MemberDirection d = MemberDirectionOf(s, member);
        const bool letterRefused = box >= 0 && !boxes.Letters[static_cast<std::size_t>(box)];
        const bool directionRefused = d != MemberDirection::None && !boxes.Directions[static_cast<std::size_t>(d)];
        if (letterRefused || directionRefused) member.Selected = 0;
    }
}

}  // namespace kiv3d
