/*
 * Works out what a typed section name stands for and turns it into pixel polygons and a weight for
 * a preview box. PreviewSectionKind resolves the name into CurrentProfile or CurrentGroupProfile.
 * ProfilePreview then has SectionOutline write the turned outline into the shared
 * OutlineX/OutlineY buffer, fits its extent into the box, and derives the weight from the
 * outline's area. GroupProfilePreview goes over the outline buffer twice, once per part each time,
 * because each part overwrites it. The first pass finds the common extent and the second draws
 * every part at one scale.
 */
#include "planeframe/ui/plane_section_preview.h"

#include <algorithm>
#include <cmath>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/section_name_lookup.h"
#include "planeframe/model/section_outline.h"

namespace kiv1 {
namespace {

constexpr double DegreesPerRadian = 57.295;
constexpr double SteelKgPerMm2 = 0.00785;  // kg/m of steel per mm² of area
constexpr int Margin = 10;                 // pixels round the drawing

// The starting values make the first point taken set both bounds. flat() is also true for NaN
// spans, since it tests !(span > 0).
struct Extent {
    double minX = 1000, minY = 1000, maxX = -1000, maxY = -1000;
    void take(double x, double y)
    {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    bool flat() const { return !(maxX - minX > 0) || !(maxY - minY > 0); }
    // The scale is the largest one that fits both spans inside the margins. For example, a 200 x
    // 100 box and a 300 x 100 extent give min(180/300, 80/100) = 0.6.
    double scale(int width, int height) const
    {
        return std::min((width - 2 * Margin) / (maxX - minX), (height - 2 * Margin) / (maxY - minY));
    }
};

// Maps outline points 1..OutlineCount, shifted by dx, dy (a group part's place), so that the
// extent's minimum lands at Margin. With scale 0.6, minX 0 and x 300, the pixel is 190. Pixel y
// grows with outline y and is not flipped.
std::vector<PreviewPoint> toPixels(const PlaneProgramState& s, const Extent& e, double scale, double dx, double dy)
{
    std::vector<PreviewPoint> points;
    for (int i = 1; i <= s.OutlineCount; ++i) {
        const double x = s.OutlineX[static_cast<std::size_t>(i)] + dx, y = s.OutlineY[static_cast<std::size_t>(i)] + dy;
        points.push_back({static_cast<int>(std::lround(scale * x + Margin - scale * e.minX)),
                          static_cast<int>(std::lround(scale * y + Margin - scale * e.minY))});
    }
    return points;
}

}  // namespace

int PreviewSectionKind(PlaneProgramState& s, std::string_view name)
{
    // An empty name, or one whose first byte is below 48, is taken as no section without a lookup.
    if (name.empty() || static_cast<unsigned char>(name[0]) < 48) return 0;
    const SectionNameMatch match = LookUpSectionName(s, name);
    if (match.Kind == SectionNameKind::Library) {
        s.CurrentProfile = s.ProfileTable[match.Row];
        return 1;
    }
    if (match.Kind == SectionNameKind::Group) {
        s.CurrentGroupProfile = s.PlaneGroupProfileTable[match.Row];
        return 2;
    }
    if (match.Kind != SectionNameKind::Rectangle) return 0;
    const RectangleMillimetres size = RectangleSizeOfName(name);
    // Sizes outside the int16 range are refused before the narrowing casts below. The !(…) form
    // also refuses NaN.
    if (!(std::fabs(size.Width) <= 32767 && std::fabs(size.Depth) <= 32767)) return 0;
    s.CurrentProfile.Type = SectionTypeRectangle;
    s.CurrentProfile.B = static_cast<std::int16_t>(size.Width);
    s.CurrentProfile.H = static_cast<std::int16_t>(size.Depth);
    return 1;
}

// Uses the shoelace sums over edges i to i+1, so the outline must be closed by repeating its first
// point. For the unit square (0,0),(1,0),(1,1),(0,1),(0,0), the area is 1 and the centroid is
// (0.5, 0.5). A zero area returns zeros rather than dividing.
OutlineAreaCentroid PolygonAreaCentroid(const PlaneProgramState& s)
{
    double area = 0, sx = 0, sy = 0;
    for (int i = 1; i < s.OutlineCount; ++i) {
        const double x0 = s.OutlineX[static_cast<std::size_t>(i)], y0 = s.OutlineY[static_cast<std::size_t>(i)];
        const double x1 = s.OutlineX[static_cast<std::size_t>(i + 1)], y1 = s.OutlineY[static_cast<std::size_t>(i + 1)];
        const double term = x0 * y1 - x1 * y0;
        area += term / 2;
        sx += term * (x0 + x1) / 6;
        sy += term * (y0 + y1) / 6;
    }
    if (area == 0) return {0, 0, 0};
    return {area, sx / area, sy / area};
}

PreviewPicture ProfilePreview(PlaneProgramState& s, std::string_view name, double angleDegrees, int width, int height)
{
    PreviewPicture picture;
    const int kind = PreviewSectionKind(s, name);
    // A group takes its four parts from CurrentGroupProfile, slots 1..4, and ignores angleDegrees.
    if (kind == 2) {
        std::vector<PreviewPart> parts;
        for (int k = 1; k <= 4; ++k)
            parts.push_back({s.CurrentGroupProfile.PartName[static_cast<std::size_t>(k)], static_cast<double>(s.CurrentGroupProfile.PartX[static_cast<std::size_t>(k)]),
                             static_cast<double>(s.CurrentGroupProfile.PartY[static_cast<std::size_t>(k)]),
                             static_cast<double>(s.CurrentGroupProfile.PartAngle[static_cast<std::size_t>(k)])});
        return GroupProfilePreview(s, parts, width, height);
    }
    if (kind != 1) return picture;
    // The table weight is what is returned when no outline can be drawn. A drawn outline replaces
    // it with the weight worked out from its area.
    picture.Weight = s.CurrentProfile.Weight;
    const int type = s.CurrentProfile.Type;
    if (type >= 6) return picture;
    SectionOutline(s, type, angleDegrees / DegreesPerRadian);
    Extent e;
    for (int i = 1; i <= s.OutlineCount; ++i) e.take(s.OutlineX[static_cast<std::size_t>(i)], s.OutlineY[static_cast<std::size_t>(i)]);
    // A section without extent (a zero size) has no scale: nothing to draw.
    if (s.OutlineCount < 3 || e.flat()) return picture;
    picture.Polygons.push_back(toPixels(s, e, e.scale(width, height), 0, 0));
    // fabs makes the area independent of the outline's winding direction.
    double area = std::fabs(PolygonAreaCentroid(s).Area);
    if (type == SectionTypePipe) {
        // The outline is the outer circle; the pipe is a ring of wall Tw.
        const double outer = s.CurrentProfile.H, inner = std::max(0.0, outer - 2.0 * s.CurrentProfile.Tw);
        // For example, H = 100 and Tw = 5 give π/4·(10000 − 8100) ≈ 1492 mm², which is about 11.7
        // kg/m.
        area = s.PiConstant / 4 * (outer * outer - inner * inner);
    }
    picture.Weight = area * SteelKgPerMm2;
    return picture;
}

PreviewPicture GroupProfilePreview(PlaneProgramState& s, const std::vector<PreviewPart>& parts, int width, int height)
{
    PreviewPicture picture;
    struct Found {
        int row;
        PreviewPart part;
    };
    // Parts are kept only when LibraryRowForName returns a non-zero row.
    std::vector<Found> found;
    for (const PreviewPart& part : parts) {
        const std::string name = TrimRight(part.Name);
        if (name.empty() || static_cast<unsigned char>(name[0]) <= 64) continue;
        if (const int row = LibraryRowForName(s, name)) found.push_back({row, part});
    }
    Extent e;
    // SectionOutline overwrites the shared buffer, so each part's outline must be measured before
    // the next one is built. The weight here is the sum of the library weights, not an area. The
    // loop starts at point 2 because point 1 repeats as the last point.
    for (const Found& f : found) {
        s.CurrentProfile = s.ProfileTable[f.row];
        SectionOutline(s, s.CurrentProfile.Type, f.part.AngleDegrees / DegreesPerRadian);
        picture.Weight += s.CurrentProfile.Weight;
        for (int i = 2; i <= s.OutlineCount; ++i)
            e.take(s.OutlineX[static_cast<std::size_t>(i)] + f.part.X, s.OutlineY[static_cast<std::size_t>(i)] + f.part.Y);
    }
    if (found.empty() || e.flat()) return picture;
    const double scale = e.scale(width, height);
    // The second pass rebuilds each outline and draws it at the common scale. CurrentProfile is
    // left holding the last part's profile.
    for (const Found& f : found) {
        s.CurrentProfile = s.ProfileTable[f.row];
        SectionOutline(s, s.CurrentProfile.Type, f.part.AngleDegrees / DegreesPerRadian);
        picture.Polygons.push_back(toPixels(s, e, scale, f.part.X, f.part.Y));
    }
    return picture;
}

}  // namespace kiv1
