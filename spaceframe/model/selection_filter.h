#pragma once
// Narrowing a member selection by the members' kinds and directions. A member's kind is the first letter of
// its name; its direction is the global axis it runs along, when it runs along one exactly.

#include "spaceframe/model/program_state.h"

#include <array>
#include <string_view>

namespace kiv3d {

// The kind letters the filter offers, in the order of its boxes: B beam, C column, O truss top chord,
// U truss bottom chord, D truss diagonal, V truss vertical, A framework beam, K side-plane beam.
inline constexpr std::string_view kSelectionFilterLetters = "BCOUDVAK";

enum class MemberDirection { None = -1, X = 0, Y = 1, Z = 2 };

// The first character of the member's name, upper-cased; 0 for a blank name.
char MemberKindLetter(const MemberRecord& member);

// The axis the member runs along: X when only its X coordinates differ, Y when only its Y coordinates differ,
// Z when only its heights differ (compared exactly); None for an inclined or zero-length member, or one whose
// end joints are not in the joint table.
MemberDirection MemberDirectionOf(const ProgramState& s, const MemberRecord& member);

// The ticks of the filter's boxes: one per kind letter (in the order of kSelectionFilterLetters) and one per
// direction (X, Y, Z).
struct SelectionFilterBoxes {
    std::array<bool, 8> Letters{};
    std::array<bool, 3> Directions{};

    friend bool operator==(const SelectionFilterBoxes&, const SelectionFilterBoxes&) = default;
};

// The boxes as the filter opens: ticked for the kind letter and the direction of every selected member.
SelectionFilterBoxes PresetSelectionFilter(const ProgramState& s);

// Deselects every selected member whose kind letter or direction has an unticked box. Members that are not
// selected, and joints, are not touched.
void ApplySelectionFilter(ProgramState& s, const SelectionFilterBoxes& boxes);

}  // namespace kiv3d
