#include "spaceframe/views/plan_drawing.h"

#include "spaceframe/model/member_edge_lines.h"
#include "spaceframe/model/section_names.h"
#include "spaceframe/model/section_outline.h"
#include "spaceframe/model/vector_routines.h"
#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/member_strip_drawing.h"
#include "spaceframe/views/section_class_cache.h"
#include "spaceframe/views/section_plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiv3d {
namespace {

using platform::rgb;

bool ValidJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

// Whole pixel of a model point (rounded down), held inside a range the surface can take.
platform::Point FloorPixel(const Viewport& v, double x, double y)
{
    // Clamping to ±1e7 before the cast keeps the conversion to int in range for points lying far
    // off the view.
    const auto fl = [](double p) { return static_cast<int>(std::clamp(std::floor(p), -1e7, 1e7)); };
    return {fl(PixelX(v, x)), fl(PixelY(v, y))};
}

void MarkPlanBand(ProgramState& s)
{
    const HeightBand band = PlanLevelBand(s);
    for (int j = 1; j <= s.JointCount; ++j) s.JointTable[j].InPlanBand = band.Contains(s.JointTable[j].Z) ? 1 : 0;
}

void DrawFootprint(ProgramState& s, SectionClassCache& sections, platform::Surface& canvas, const MemberRecord& m,
                   platform::Point i, platform::Point j)
{
    const int kind = sections.Classify(s, m.Section);
    double turn = m.Angle;
    // Negative angles are mapped into the turn range: a value above -45 counts as 0, so -30 gives
    // 0, while -90 gives 270.
    if (m.Angle < 0) turn = m.Angle > -45 ? 0 : m.Angle + 360;
    // The profile outline is prepared for this kind and turn before the strip is drawn from s.
    GroupProfileOutline(s, kind, turn);
    const bool selected = m.Selected != 0;
    const StripColours colours{rgb(0, 0, 192), selected ? ViewColour(13) : rgb(56, 84, 146),
                               selected ? rgb(250, 200, 200) : rgb(192, 192, 255), ViewColour(9)};
    DrawMemberStrip(canvas, s, i.x, i.y, j.x, j.y, s.PlanViewport.Scale, colours);
    if (s.GridOn != 0) DrawNodeMarks(canvas, m.NodeSpacing, i.x, i.y, j.x, j.y);
}

void DrawSteepSection(ProgramState& s, SectionClassCache& sections, platform::Surface& canvas, const MemberRecord& m,
                      const JointRecord& a, const JointRecord& b, platform::Point i)
{
    // Only members classified as profiles with a nonzero current profile type get an outline; any
    // other section kind draws nothing here.
    if (sections.Classify(s, m.Section) != SectionKindProfile || s.CurrentProfile.Type == 0) return;
    const double planLength = std::hypot(b.X - a.X, b.Y - a.Y);
    const double planDirection = VectorAngle(a.X, b.X, a.Y, b.Y) * 57.3;
    double angle = m.Angle;
    // The plan direction is subtracted only when the height difference exceeds 0.01 and the plan
    // length is at least 0.01. An exactly vertical member keeps its own angle.
    if (std::fabs(a.Z - b.Z) > 0.01 && planLength >= 0.01) angle -= planDirection;
    SectionOutline(s, s.CurrentProfile.Type, angle / 57.295 + std::numbers::pi / 2);
    // Outline coordinates are scaled by the viewport scale over 1000 and placed around the joint's
    // pixel.
    const double scale = s.PlanViewport.Scale / 1000;
    std::vector<platform::Point> points;
    // The outline arrays are read from index 1, and the count is held to Capacity, so no index
    // past it is read.
    const int count = std::clamp<int>(s.Outline.OutlineCount, 0, SectionOutlineBuffer::Capacity);
    for (int k = 1; k <= count; ++k)
        points.push_back(RoundedPoint(i.x + s.Outline.OutlineX[k] * scale, i.y + s.Outline.OutlineY[k] * scale));
    const bool selected = m.Selected != 0;
    canvas.drawPolygon(points, selected ? rgb(230, 180, 180) : rgb(240, 240, 140),
                       selected ? rgb(200, 150, 150) : rgb(200, 200, 100));
}

}  // namespace

void DrawGridAndAxes(const ProgramState& s, platform::Surface& canvas, const Viewport& v, bool sectionRows,
                     platform::Colour line, platform::Colour bright)
{
    const int w = canvas.width(), h = canvas.height();
    if (s.SnapStep > 0 && s.GridOn > 0)
        for (const GridLine& g : ViewGridLines(v, w, h, s.SnapStep, sectionRows))
            DrawStyledLine(canvas, g.X1, g.Y1, g.X2, g.Y2, g.Bright ? bright : line);
    const double ox = v.OriginX * v.Scale, oy = v.OriginY * v.Scale;
    // The axes start at the origin's pixel and run to the right edge and to the top. They are left
    // out when the origin lies 2000 pixels or more away on either axis.
    if (std::fabs(ox) < 2000 && std::fabs(oy) < 2000) {
        DrawStyledLine(canvas, ox, oy, w, oy, ViewColour(4));
        DrawStyledLine(canvas, ox, oy, ox, 0, ViewColour(4));
    }
}

void DrawSnapMarks(const ProgramState& s, platform::Surface& canvas, const Viewport& v)
{
    if (s.SnapOn == 0) return;
    const Colour c = rgb(255, 255, 160);
    for (const SnapMark& m : SnapMarkPlaces(v, canvas.width(), canvas.height(), s.SnapStep)) {
        // Marks more than 2 pixels outside the canvas are skipped. Each mark is a cross whose arms
        // run from one pixel before the point to two pixels after it.
        if (m.X < -2 || m.Y < -2 || m.X > canvas.width() + 2 || m.Y > canvas.height() + 2) continue;
        DrawStyledLine(canvas, m.X - 1, m.Y, m.X + 2, m.Y, c);
        DrawStyledLine(canvas, m.X, m.Y - 1, m.X, m.Y + 2, c);
    }
}

void PlanZoomAllFit(ProgramState& s, int width, int height)
{
    bool found = false;
    double minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    // With fewer than three members, no joint is measured and found stays false; ZoomAllExtent is
    // told this through found.
    if (s.MemberCount >= 3) {
        MarkPlanBand(s);
        for (int j = 1; j <= s.JointCount; ++j) {
            const JointRecord& joint = s.JointTable[j];
            if (joint.InPlanBand == 0) continue;
            found = true;
            minX = std::min<double>(minX, joint.X), maxX = std::max<double>(maxX, joint.X);
            minY = std::min<double>(minY, joint.Y), maxY = std::max<double>(maxY, joint.Y);
        }
    }
    const FitExtent e = ZoomAllExtent(found, minX, maxX, minY, maxY, 30, 10, 1000, 30, 10);
    FitViewport(s.PlanViewport, e, width, height, 40);
}

void PlanZoomAll(ViewContext& c, platform::Surface& canvas)
{
    PlanZoomAllFit(c.s, canvas.width(), canvas.height());
    PlanRedraw(c, canvas);
}

void PlanRedraw(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    const Viewport& v = s.PlanViewport;
    canvas.setBackColor(0);
    canvas.clear();
    // A scale that is zero, negative or NaN leaves the canvas cleared and black; the negated test
    // catches NaN as well.
    if (!(v.Scale > 0)) return;
    DrawGridAndAxes(s, canvas, v, false, rgb(40, 100, 40), rgb(50, 150, 50));
    MarkPlanBand(s);
    const HeightBand band = PlanLevelBand(s);
    SectionClassCache sections;

    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        // PlanDrawState is 0 for a skipped member, 1 for a footprint and 2 for a steep section. A
        // member drawn in both passes ends with 2.
        member.PlanDrawState = 0;
        if (!ValidJoint(s, member.JointI) || !ValidJoint(s, member.JointJ)) continue;
        const JointRecord& a = s.JointTable[member.JointI];
        const JointRecord& b = s.JointTable[member.JointJ];
        // A member with no plan length has no footprint; if it is steep, it is drawn in the second
        // pass.
        if (std::hypot(b.X - a.X, b.Y - a.Y) == 0) continue;
        if (!band.Contains(a.Z) || !band.Contains(b.Z)) continue;
        member.PlanDrawState = 1;
        DrawFootprint(s, sections, canvas, member, FloorPixel(v, a.X, a.Y), FloorPixel(v, b.X, b.Y));
    }
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        if (!ValidJoint(s, member.JointI) || !ValidJoint(s, member.JointJ)) continue;
        const JointRecord& a = s.JointTable[member.JointI];
        const JointRecord& b = s.JointTable[member.JointJ];
        const double planLength = std::hypot(b.X - a.X, b.Y - a.Y);
        const double length = std::hypot(planLength, static_cast<double>(b.Z) - a.Z);
        // A member is steep when its plan length is at most 0.2 of its full length. A 1 m plan
        // offset over a 10 m rise gives about 0.1 and is drawn as a section; a 3 m offset over 10
        // m gives 0.29 and is skipped.
        if (length == 0 || planLength / length > 0.2) continue;
        // Only the upper end has to lie in the band, whereas a footprint needs both ends in it.
        if (!band.Contains(std::max(a.Z, b.Z))) continue;
        member.PlanDrawState = 2;
        DrawSteepSection(s, sections, canvas, member, a, b, FloorPixel(v, a.X, a.Y));
    }
    DrawSnapMarks(s, canvas, v);
    s.Host().SetModeButtonEnabled(1, s.MemberCount >= 1 && s.JointCount >= 1);
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        // Only joints whose Selected is exactly 1 and that lie in the band get a circle, drawn
        // last above everything else.
        if (joint.Selected != 1 || !band.Contains(joint.Z)) continue;
        const platform::Point p = FloorPixel(v, joint.X, joint.Y);
        DrawCircle(canvas, p.x, p.y, 4, ViewColour(15), ViewColour(12));
    }
}

}  // namespace kiv3d
