#include "planeframe/drawing/section_kind.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "planeframe/model/fixed_name.h"
#include "platform/text/number_routines.h"

namespace kiv1 {
namespace {

std::int16_t Millimetres(double centimetres)
{
    const double mm = std::nearbyint(centimetres * 10);
    return static_cast<std::int16_t>(std::clamp(mm, -32768.0, 32767.0));
}

}  // namespace

int ClassifyMemberSection(PlaneProgramState& s, const std::string& name)
{
    if (FirstCharacterCode(name) < 48) return SectionKindNone;
    const int profiles = std::clamp(s.ProfileCount, 0, MaxProfiles);
    for (int e = 1; e <= profiles; ++e) {
        if (FitName(s.ProfileTable[e].Name).find(name) != std::string::npos) {
            s.CurrentProfile = s.ProfileTable[e];
            return SectionKindProfile;
        }
    }
    const int groups = std::clamp(s.GroupProfileCount, 0, MaxGroupProfiles);
    for (int g = 1; g <= groups; ++g) {
        if (FitName(s.PlaneGroupProfileTable[g].Name).find(name) != std::string::npos) {
            s.CurrentGroupProfile = s.PlaneGroupProfileTable[g];
            return SectionKindGroup;
        }
    }
    const std::size_t x = name.find('x');
    if (x != std::string::npos) {
        s.CurrentProfile.Type = 5;
        s.CurrentProfile.B = Millimetres(platform::text::LeadingNumber(name.substr(0, x)));
        s.CurrentProfile.H = Millimetres(platform::text::LeadingNumber(name.substr(x + 1)));
        return SectionKindProfile;
    }
    return SectionKindNone;
}

}  // namespace kiv1
