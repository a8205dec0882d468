#include "spaceframe/ui/section_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/colour.h"
#include "platform/text/fixed_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/section_names.h"
#include "spaceframe/model/section_outline.h"
#include "spaceframe/model/typed_number.h"

namespace kiv3d {
namespace {

constexpr double kSteelKgPerMetrePerSquareMm = 0.00785;  // 7850 kg/m³
constexpr double kDegreesPerRadian = 57.295;
constexpr int kMargin = 10;

const platform::Colour kOutlineColour = platform::paletteColour(1);
const platform::Colour kFillColour = platform::paletteColour(9);
const platform::Colour kHoleColour = platform::paletteColour(7);

// A row's number as the page would store it (the whole text); a text that is none draws as 0, the page
// refusing it when it stores.
double TypedOrZero(const std::string& text)
{
    const TypedValue typed = ReadTypedSingle(text);
    return typed ? typed.Value : 0.0;
}

int Nearest(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

struct Extents {
    double xmin = 1000, xmax = -1000, ymin = 1000, ymax = -1000;
    void Widen(double x, double y)
    {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
};

// The scale that fits the extents into the picture less its margins; an extent
// that is not positive (a part with no width or depth) does not limit it.
double FitScale(const Extents& e, int width, int height)
{
    const double dx = e.xmax - e.xmin;
    const double dy = e.ymax - e.ymin;
    const double fx = dx > 0 ? (width - 2.0 * kMargin) / dx : 1.0;
    const double fy = dy > 0 ? (height - 2.0 * kMargin) / dy : 1.0;
    return std::min(fx, fy);
}

// Fills the outline in the buffer, shifted by (x0, y0) and placed with scale f and offsets.
void FillOutline(platform::Surface& picture, const SectionOutlineBuffer& outline, double x0, double y0, double f,
                 double ox, double oy)
{
    const int n = outline.OutlineCount;
    if (n < 1) return;
    std::vector<platform::Point> points(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        points[static_cast<std::size_t>(i)] = {Nearest((outline.OutlineX[i] + x0) * f + ox),
                                               Nearest((outline.OutlineY[i] + y0) * f + oy)};
    points[0] = points[static_cast<std::size_t>(n)];
    picture.drawPolygon(points, kOutlineColour, kFillColour);
}

platform::Rect CircleBox(double cx, double cy, double r)
{
    return {Nearest(cx - r), Nearest(cy - r), Nearest(cx + r) + 1, Nearest(cy + r) + 1};
}

}  // namespace

float DrawProfilePreview(ProgramState& s, platform::Surface& picture, ProfilePreviewPage& page,
                         const std::string& name)
{
    picture.clear();
    float previewValue = 0;
    const int kind = ClassifySectionName(s, name);
    const int w = picture.width();
    const int hs = picture.height();

    if (kind == SectionKindProfile) {
        previewValue = s.CurrentProfile.Weight;
        const int type = s.CurrentProfile.Type;
        if (type == SectionTypePipe) {
            const double d = s.CurrentProfile.H;
            const double t = s.CurrentProfile.Tw;
            if (d != 0) {
                const double f = std::min((w - 20.0) / d, (hs - 20.0) / d);
                const double c = f * d / 2 + 10;
                picture.drawEllipse(CircleBox(c, c, f * d / 2), kOutlineColour, kFillColour);
                picture.drawEllipse(CircleBox(c, c, f * (d / 2 - t)), kOutlineColour, kHoleColour);
                previewValue = static_cast<float>(s.PiConstant / 4 * (d * d - (d - 2 * t) * (d - 2 * t)) *
                                                  kSteelKgPerMetrePerSquareMm);
            }
        } else if (type < 6) {
            double theta = 0;
            if (page.DataPageKind() == kMemberPage) theta = TypedOrZero(page.ValueBoxText(7)) / kDegreesPerRadian;
            SectionOutline(s, type, theta);
            Extents e;
            for (int i = 1; i <= s.Outline.OutlineCount; ++i) e.Widen(s.Outline.OutlineX[i], s.Outline.OutlineY[i]);
            const double area = OutlineArea(s);
            const double f = FitScale(e, w, hs);
            FillOutline(picture, s.Outline, 0, 0, f, kMargin - e.xmin * f, kMargin - e.ymin * f);
            previewValue = static_cast<float>(area * kSteelKgPerMetrePerSquareMm);
        }
    } else if (kind == SectionKindGroup) {
        previewValue = DrawGroupProfilePreview(s, picture, page, 1);
    }

    // The profile page shows the weight per metre of the previewed section beside it.
    if (page.DataPageKind() == kProfilePage) page.SetValueBoxText(12, FormatNumber(previewValue, "####0.##"));
    return previewValue;
}

float DrawGroupProfilePreview(ProgramState& s, platform::Surface& picture, ProfilePreviewPage& page, int source)
{
    if (page.DataPageKind() == kGroupProfilePage) picture.clear();
    for (int k = 1; k <= 4; ++k) s.ProfileOutlineIndex[k] = 0;

    auto partName = [&](int k) {
        // A typed part name loses the blanks in front of it before it is looked up.
        return source == 0 ? platform::text::TrimLeft(page.ValueBoxText(4 * k - 2)) : s.CurrentGroupProfile.PartName[k].padded();
    };
    for (int k = 1; k <= 4; ++k) {
        const std::string name = partName(k);
        if (name.empty() || static_cast<unsigned char>(name[0]) <= 64) continue;
        const int rows = std::min<int>(s.ProfileCount, static_cast<int>(s.ProfileTable.size()) - 1);
        for (int row = 1; row <= rows; ++row) {
            if (s.ProfileTable[static_cast<std::size_t>(row)].Name.padded().find(name) != std::string::npos) {
                s.ProfileOutlineIndex[k] = row;
                break;
            }
        }
    }

    struct Placement {
        double x0 = 0, y0 = 0, theta = 0;
    };
    auto placement = [&](int k) {
        Placement p;
        if (source == 0) {
            // The offsets and the angle as typed, read as the page stores them.
            p.x0 = TypedOrZero(page.ValueBoxText(4 * k - 1));
            p.y0 = TypedOrZero(page.ValueBoxText(4 * k));
            p.theta = TypedOrZero(page.ValueBoxText(4 * k + 1)) / kDegreesPerRadian;
        } else {
            p.x0 = s.CurrentGroupProfile.PartX[k];
            p.y0 = s.CurrentGroupProfile.PartY[k];
            p.theta = s.CurrentGroupProfile.PartAngle[k] / kDegreesPerRadian;
        }
        return p;
    };

    double weight = 0;
    Extents e;
    for (int k = 1; k <= 4; ++k) {
        const int row = s.ProfileOutlineIndex[k];
        if (row == 0) continue;
        s.CurrentProfile = s.ProfileTable[static_cast<std::size_t>(row)];
        const Placement p = placement(k);
        SectionOutline(s, s.CurrentProfile.Type, p.theta);
        weight += s.CurrentProfile.Weight;
        for (int i = 1; i <= s.Outline.OutlineCount; ++i)
            e.Widen(s.Outline.OutlineX[i] + p.x0, s.Outline.OutlineY[i] + p.y0);
    }

    const double f = FitScale(e, picture.width(), picture.height());
    const double ox = kMargin - f * e.xmin;
    const double oy = kMargin - f * e.ymin;
    for (int k = 1; k <= 4; ++k) {
        const int row = s.ProfileOutlineIndex[k];
        if (row == 0) continue;
        s.CurrentProfile = s.ProfileTable[static_cast<std::size_t>(row)];
        const Placement p = placement(k);
        SectionOutline(s, s.CurrentProfile.Type, p.theta);
        FillOutline(picture, s.Outline, p.x0, p.y0, f, ox, oy);
    }

    if (source == 0) page.SetValueBoxText(18, FormatNumber(weight, "####0.#"));
    return static_cast<float>(weight);
}

}  // namespace kiv3d
