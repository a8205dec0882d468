#pragma once
// The kind of a member's section name, for drawing its side view: 0 no section, 1 a library profile
// (copied into CurrentProfile) or a rectangle written as width "x" height in centimetres (CurrentProfile
// Type 5 with B and H in mm), 2 a group profile (copied into CurrentGroupProfile).

#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

inline constexpr int SectionKindNone = 0;
inline constexpr int SectionKindProfile = 1;
inline constexpr int SectionKindGroup = 2;

// A name whose first character code is below 48 ("0") is no section; otherwise the section the name
// stands for by the rule of the section values (LookUpSectionName): a rectangle, a library profile or a
// group profile.
int ClassifyMemberSection(PlaneProgramState& s, const std::string& name);

}  // namespace kiv1
