#include "spaceframe/model/section_from_name.h"

#include "platform/text/fixed_text.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/model/section_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kiv3d {
namespace {

// Part angles are whole degrees, turned into radians with this divisor.
constexpr double kDegreesPerRadian = 57.295;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// One part of the section: a profile row turned and shifted (the single part of a library profile stays put).
struct SectionPart {
    int row = 0;
    double angle = 0;  // radians
    double offsetX = 0;
    double offsetY = 0;
};

// A pipe of outer diameter H and wall Tw as a ring about the part's offset. A wall thicker than the radius
// makes a solid bar; a wall of 0 or less leaves no material.
struct Ring {
    double area = 0;
    double ownSecondMoment = 0;  // about any centroidal axis, mm⁴
};

Ring PipeRing(const ProfileRecord& p)
{
    constexpr double pi = std::numbers::pi;
    const double outer = p.H;
    const double wall = std::clamp<double>(p.Tw, 0.0, std::max(0.0, outer / 2));
    const double inner = outer - 2 * wall;
    return {pi / 4 * (outer * outer - inner * inner), pi / 64 * (std::pow(outer, 4) - std::pow(inner, 4))};
}

// The torsion constant (mm⁴) of one profile from its shape, without root or toe radii:
//  - open sections (I, channel, angle) Σ b·t³/3 over their plates, the flanges at full width, the web
//    between them (thin-walled theory);
//  - a pipe π/32·(D⁴ − d⁴), the exact value of a circular ring, which Bredt's 4·A²·t/s approaches for a thin
//    wall and which gives the solid circle when the wall reaches the centre;
//  - a solid rectangle a·b³·(1/3 − 0.21·(b/a)·(1 − b⁴/(12·a⁴))), a ≥ b (Roark's closed form).
}  // namespace

double TorsionConstant(const ProfileRecord& p)
{
    const double h = std::max(0.0, static_cast<double>(p.H)), b = std::max(0.0, static_cast<double>(p.B));
    const double tw = std::max(0.0, static_cast<double>(p.Tw)), tf = std::max(0.0, static_cast<double>(p.Tf));
    switch (p.Type) {
    case SectionTypePipe: {
        const double inner = std::max(0.0, h - 2 * std::min(tw, h / 2));
        return std::numbers::pi / 32 * (std::pow(h, 4) - std::pow(inner, 4));
    }
    case SectionTypeRectangle: {
        const double longSide = std::max(b, h), shortSide = std::min(b, h);
        if (longSide == 0) return 0;
        const double ratio = shortSide / longSide;
        return longSide * std::pow(shortSide, 3) * (1.0 / 3 - 0.21 * ratio * (1 - std::pow(ratio, 4) / 12));
    }
    case SectionTypeAngle:
        return (h * std::pow(tw, 3) + std::max(0.0, b - tw) * std::pow(tf, 3)) / 3;
    default:  // I-sections, channels and any other shape drawn as an I-section
        return (2 * b * std::pow(tf, 3) + std::max(0.0, h - 2 * tf) * std::pow(tw, 3)) / 3;
    }
}

namespace {

// Builds a part's outline into s.Outline, turned and shifted, with its profile in s.CurrentProfile.
void BuildPartOutline(ProgramState& s, const SectionPart& part)
{
    s.CurrentProfile = s.ProfileTable[static_cast<std::size_t>(part.row)];
    SectionOutline(s, s.CurrentProfile.Type, part.angle);
    if (part.offsetX == 0 && part.offsetY == 0) return;
    for (int j = 1; j <= s.Outline.OutlineCount; ++j) {
        s.Outline.OutlineX[static_cast<std::size_t>(j)] += static_cast<float>(part.offsetX);
        s.Outline.OutlineY[static_cast<std::size_t>(j)] += static_cast<float>(part.offsetY);
    }
}

// `drawn` holds the millimetres LookUpSectionName read from the name.
SectionProperties Rectangle(ProgramState& s, std::string_view name, const RectangleSizes& drawn)
{
    // The values come from the millimetres the views draw (ClassifySectionName), so that "25.5x40" is
    // analysed 25.5 cm wide as it is drawn; the record keeps whole centimetres.
    const auto sizes = SplitRectangleName(name, 1);
    if (!sizes) return {};
    s.CurrentProfile.Type = SectionTypeRectangle;
    s.CurrentProfile.Name = name;
    s.CurrentProfile.B = sizes->Width;
    s.CurrentProfile.H = sizes->Depth;
    const double b = drawn.Width / 10.0, h = drawn.Depth / 10.0;
    const double torsion = [&] {  // the closed form in cm, with the sizes as read (no 16-bit field between)
        const double longSide = std::max(b, h), shortSide = std::min(b, h);
        if (longSide == 0) return 0.0;
        const double ratio = shortSide / longSide;
        return longSide * std::pow(shortSide, 3) * (1.0 / 3 - 0.21 * ratio * (1 - std::pow(ratio, 4) / 12));
    }();
    return {SectionKindProfile, b * h, b * h * h * h / 12, h * b * b * b / 12, torsion};
}

// The parts of the section `match` names, with s.ProfileOutlineIndex filled.
void FindParts(ProgramState& s, const SectionNameMatch& match, std::vector<SectionPart>& parts)
{
    if (match.Kind == SectionKindProfile) {
        s.CurrentProfile = s.ProfileTable[static_cast<std::size_t>(match.Row)];
        s.ProfileOutlineIndex[1] = match.Row;
        parts.push_back({match.Row, 0, 0, 0});
        return;
    }
    s.CurrentGroupProfile = s.GroupProfileTable[static_cast<std::size_t>(match.Row)];
    const int profiles = std::min<int>(s.ProfileCount, static_cast<int>(s.ProfileTable.size()) - 1);
    const GroupProfileRecord& group = s.CurrentGroupProfile;
    for (std::size_t k = 1; k <= 4; ++k) {
        // A blank part name ends the parts.
        if (group.PartName[k].firstCode() < '0') break;
        int row = 0;
        for (int i = 1; i <= profiles; ++i)
            if (Contains(s.ProfileTable[static_cast<std::size_t>(i)].Name.padded(), group.PartName[k].padded()))
                row = i;
        s.ProfileOutlineIndex[k] = row;
        parts.push_back({row, group.PartAngle[k] / kDegreesPerRadian, static_cast<double>(group.PartX[k]),
                         static_cast<double>(group.PartY[k])});
    }
}

}  // namespace

SectionProperties SectionFromName(ProgramState& s, std::string_view name)
{
    s.ProfileOutlineIndex.fill(0);
    const SectionNameMatch match = LookUpSectionName(s, name);
    if (match.Kind == SectionKindNone) return {};
    if (match.Row == 0) return Rectangle(s, platform::text::TrimLeft(platform::text::TrimRight(name)), match.Millimetres);

    std::vector<SectionPart> parts;
    parts.reserve(4);
    FindParts(s, match, parts);
    const int kind = match.Kind;

    // First pass: area and first moments about the origin.
    double area = 0, firstX = 0, firstY = 0;
    for (const SectionPart& part : parts) {
        BuildPartOutline(s, part);
        if (s.CurrentProfile.Type == SectionTypePipe) {
            const Ring ring = PipeRing(s.CurrentProfile);
            area += ring.area;
            firstX += ring.area * part.offsetX;
            firstY += ring.area * part.offsetY;
            continue;
        }
        const auto& x = s.Outline.OutlineX;
        const auto& y = s.Outline.OutlineY;
        for (std::size_t j = 1; j < static_cast<std::size_t>(s.Outline.OutlineCount); ++j) {
            const double x1 = x[j], x2 = x[j + 1], y1 = y[j], y2 = y[j + 1];
            const double c = x1 * y2 - x2 * y1;
            area += c / 2;
            firstX += c * (x1 + x2) / 6;
            firstY += c * (y1 + y2) / 6;
        }
    }
    const double centreX = area == 0 ? 0 : firstX / area;
    const double centreY = area == 0 ? 0 : firstY / area;

    // Second pass: second moments about the centroid; the torsion constants of the parts add up (parts
    // joined by ties or battens twist each on its own).
    double ix = 0, iy = 0, torsion = 0;
    for (const SectionPart& part : parts) {
        BuildPartOutline(s, part);
        torsion += TorsionConstant(s.CurrentProfile);
        if (s.CurrentProfile.Type == SectionTypePipe) {
            const Ring ring = PipeRing(s.CurrentProfile);
            const double dx = part.offsetX - centreX, dy = part.offsetY - centreY;
            ix += ring.ownSecondMoment + ring.area * dy * dy;
            iy += ring.ownSecondMoment + ring.area * dx * dx;
            continue;
        }
        const auto& x = s.Outline.OutlineX;
        const auto& y = s.Outline.OutlineY;
        for (std::size_t j = 1; j < static_cast<std::size_t>(s.Outline.OutlineCount); ++j) {
            const double x1 = x[j] - centreX, x2 = x[j + 1] - centreX;
            const double y1 = y[j] - centreY, y2 = y[j + 1] - centreY;
            const double c = x1 * y2 - x2 * y1;
            iy += (x1 * x1 + x1 * x2 + x2 * x2) * c / 12;
            ix += (y1 * y1 + y1 * y2 + y2 * y2) * c / 12;
        }
    }
    return {kind, std::abs(area) / 100, std::abs(ix) / 10000, std::abs(iy) / 10000, torsion / 10000};
}

double OutlineArea(const SectionOutlineBuffer& outline)
{
    double area = 0;
    for (std::size_t j = 1; j < static_cast<std::size_t>(outline.OutlineCount); ++j)
        area += (static_cast<double>(outline.OutlineX[j]) * outline.OutlineY[j + 1] -
                 static_cast<double>(outline.OutlineX[j + 1]) * outline.OutlineY[j]) /
                2;
    return area;
}

double OutlineArea(const ProgramState& s) { return OutlineArea(s.Outline); }

}  // namespace kiv3d
