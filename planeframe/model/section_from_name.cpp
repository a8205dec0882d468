#include "planeframe/model/section_from_name.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>
#include <algorithm>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/section_name_lookup.h"
#include "planeframe/model/section_outline.h"

namespace kiv1 {

namespace {

// Rounds to the nearest whole number, halves to the even one; false when it does not fit 16 bits.
bool RoundToInt16(double value, std::int16_t& result)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        return false;
    result = static_cast<std::int16_t>(rounded);
    return true;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

SectionValues RectangleFromName(PlaneProgramState& s, std::string_view name)
{
    s.CurrentProfile.Type = SectionTypeRectangle;
    s.CurrentProfile.Name = FitName(name);
    // The sizes the canvas draws, so that "25.5x40" is analysed 25.5 cm wide as it is drawn; the record keeps
    // whole centimetres.
    const RectangleMillimetres size = RectangleSizeOfName(name);
    const double b = size.Width / 10, h = size.Depth / 10;
    std::int16_t width = 0, height = 0;
    // A size beyond the 16-bit field (over 327 m) is not a section.
    if (!RoundToInt16(b, width) || !RoundToInt16(h, height)) return {};
    s.CurrentProfile.B = width;
    s.CurrentProfile.H = height;
    // The area in double: 400x100 is 40000 cm², beyond 16 bits.
    return {b * h, static_cast<double>(static_cast<float>(b * h * h * h / 12.0))};
}

// One part of a section as it enters the sums: its profile row, angle and offset (mm).
struct SectionPart {
    int row;             // 0 for the blank record
    double angle;        // radians
    double offsetX, offsetY;
};

// Area, first moments and second moment about the x axis of a ring of outer diameter D and wall t,
// centred at the part's offset.
struct RingValues {
    double area, centreX, centreY, ownIx;
};

RingValues Ring(const ProfileRecord& p, const SectionPart& part)
{
    const double outer = p.H;
    const double inner = std::max(0.0, outer - 2.0 * p.Tw);
    const double pi = 3.14159265358979323846;
    return {pi / 4 * (outer * outer - inner * inner), part.offsetX, part.offsetY,
        pi / 64 * (std::pow(outer, 4) - std::pow(inner, 4))};
}

// Builds the outline of one part into the buffer (turned and shifted) and loads its profile.
void BuildPartOutline(PlaneProgramState& s, const SectionPart& part)
{
    s.CurrentProfile = s.ProfileTable[part.row];
    SectionOutline(s, s.CurrentProfile.Type, part.angle);
    for (int i = 1; i <= s.OutlineCount; ++i) {
        s.OutlineX[static_cast<std::size_t>(i)] += static_cast<float>(part.offsetX);
        s.OutlineY[static_cast<std::size_t>(i)] += static_cast<float>(part.offsetY);
    }
}

SectionValues IntegrateParts(PlaneProgramState& s, const std::vector<SectionPart>& parts)
{
    // First pass: area and first moments. Pipes count as exact rings; every other part by its outline.
    double area = 0, momentY = 0, momentX = 0;
    for (const SectionPart& part : parts) {
        BuildPartOutline(s, part);
        if (s.CurrentProfile.Type == SectionTypePipe) {
            const RingValues ring = Ring(s.CurrentProfile, part);
            area += ring.area;
            momentY += ring.area * ring.centreX;
            momentX += ring.area * ring.centreY;
            continue;
        }
        for (int i = 1; i < s.OutlineCount; ++i) {
            const float x1 = s.OutlineX[static_cast<std::size_t>(i)], y1 = s.OutlineY[static_cast<std::size_t>(i)];
            const float x2 = s.OutlineX[static_cast<std::size_t>(i) + 1], y2 = s.OutlineY[static_cast<std::size_t>(i) + 1];
            const float c = x1 * y2 - x2 * y1;
            area += c / 2.0f;
            momentY += c * (x1 + x2) / 6.0f;
            momentX += c * (y1 + y2) / 6.0f;
        }
    }
    const double xc = area == 0 ? 0 : momentY / area;
    const double yc = area == 0 ? 0 : momentX / area;

    // Second pass: moment of inertia about the horizontal axis through the centroid.
    double inertia = 0;
    for (const SectionPart& part : parts) {
        BuildPartOutline(s, part);
        if (s.CurrentProfile.Type == SectionTypePipe) {
            const RingValues ring = Ring(s.CurrentProfile, part);
            inertia += (ring.ownIx + ring.area * (ring.centreY - yc) * (ring.centreY - yc));
            continue;
        }
        for (int i = 1; i < s.OutlineCount; ++i) {
            const double X1 = s.OutlineX[static_cast<std::size_t>(i)] - xc, Y1 = s.OutlineY[static_cast<std::size_t>(i)] - yc;
            const double X2 = s.OutlineX[static_cast<std::size_t>(i) + 1] - xc, Y2 = s.OutlineY[static_cast<std::size_t>(i) + 1] - yc;
            inertia += (Y1 * Y1 + Y1 * Y2 + Y2 * Y2) * (X1 * Y2 - X2 * Y1) / 12.0;
        }
    }
    return {std::fabs(area) / 100.0, std::fabs(inertia) / 10000.0};
}

}  // namespace

SectionValues SectionFromName(PlaneProgramState& s, std::string_view name)
{
    for (int k = 1; k <= 4; ++k) s.GroupPartRows[static_cast<std::size_t>(k)] = 0;

    const int first = FirstCharacterCode(name);
    if (first < 45) return {};

    if (IsRectangleSectionName(name)) return RectangleFromName(s, name);

    // Library profile, then group profile: the row of that name, else the first whose name contains it
    // (the rule the drawing and the previews follow too).
    if (const int row = LibraryRowForName(s, name)) {
        s.CurrentProfile = s.ProfileTable[row];
        s.GroupPartRows[1] = row;
        return IntegrateParts(s, {SectionPart{row, 0, 0, 0}});
    }
    const int profiles = std::clamp(s.ProfileCount, 0, MaxProfiles);
    if (profiles > 0) s.CurrentProfile = s.ProfileTable[profiles];  // as a search through every row leaves it

    const int groupRow = GroupRowForName(s, name);
    if (groupRow == 0) {
        const int groups = std::clamp(s.GroupProfileCount, 0, MaxGroupProfiles);
        if (groups > 0) s.CurrentGroupProfile = s.PlaneGroupProfileTable[groups];
        return {};
    }
    s.CurrentGroupProfile = s.PlaneGroupProfileTable[groupRow];

    std::vector<SectionPart> parts;
    const PlaneGroupProfileRecord group = s.CurrentGroupProfile;
    for (int k = 1; k <= 4; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        if (FirstCharacterCode(group.PartName[slot]) < 48) break;  // a blank part ends the list
        const std::string partName = FitName(group.PartName[slot]);
        for (int j = 1; j <= s.ProfileCount; ++j) {
            s.CurrentProfile = s.ProfileTable[j];
            if (Contains(s.CurrentProfile.Name, partName)) s.GroupPartRows[slot] = j;  // the last match wins
        }
        parts.push_back({s.GroupPartRows[slot], group.PartAngle[slot] / 57.295, static_cast<double>(group.PartX[slot]),
            static_cast<double>(group.PartY[slot])});
    }
    return IntegrateParts(s, parts);
}

}  // namespace kiv1
