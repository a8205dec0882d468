#include "planeframe/drawing/section_kind.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/section_name_lookup.h"

namespace kiv1 {
namespace {

std::int16_t Millimetres(double mm) { return static_cast<std::int16_t>(std::clamp(mm, -32768.0, 32767.0)); }

}  // namespace

int ClassifyMemberSection(PlaneProgramState& s, const std::string& name)
{
    // A name below "0" is no section here, though the section values would still look it up.
    if (FirstCharacterCode(name) < 48) return SectionKindNone;
    const SectionNameMatch match = LookUpSectionName(s, name);
    switch (match.Kind) {
    case SectionNameKind::Library:
        s.CurrentProfile = s.ProfileTable[match.Row];
        return SectionKindProfile;
    case SectionNameKind::Group:
        s.CurrentGroupProfile = s.PlaneGroupProfileTable[match.Row];
        return SectionKindGroup;
    case SectionNameKind::Rectangle: {
        const RectangleMillimetres size = RectangleSizeOfName(name);
        s.CurrentProfile.Type = 5;
        s.CurrentProfile.B = Millimetres(size.Width);
        s.CurrentProfile.H = Millimetres(size.Depth);
        return SectionKindProfile;
    }
    case SectionNameKind::None: break;
    }
    return SectionKindNone;
}

}  // namespace kiv1
