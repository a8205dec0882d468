/*
 * Draws the section view and fits it. Zoom-all first sets the section's direction and marks the
 * joints in the band; redraws mark the band again, then draw strips, axes, supports and numbers,
 * loads, snap marks and selections in that order. DrawStrip leaves each member's SectionViewValue,
 * which the load symbols read, so strips must be drawn before loads. SectionCurrentPicture and
 * DeformedShapeIsThePicture make the same choice between the data drawing and the results
 * pictures.
 */
#include "spaceframe/views/section_drawing.h"

#include "spaceframe/model/distance_from_section_plane.h"
#include "spaceframe/model/member_edge_lines.h"
#include "spaceframe/model/vector_routines.h"
#include "spaceframe/ui/draw_text_item.h"
#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/member_strip_drawing.h"
#include "spaceframe/views/moment_diagram.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_class_cache.h"
#include "spaceframe/views/section_load_symbols.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kiv3d {
namespace {

using platform::rgb;

bool ValidJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

// The clamp keeps the floor within the range of int before the cast.
int FloorPixel(double p) { return static_cast<int>(std::clamp(std::floor(p), -1e7, 1e7)); }

// The two ends of a member in section, ordered by their position along the section line.
struct SectionEnds {
    int I = 0, J = 0;  // joints, I the left one
    platform::Point PI, PJ;
};

SectionEnds MemberEnds(const ProgramState& s, const MemberRecord& m)
{
    const Viewport& v = s.SectionViewport;
    SectionEnds e{m.JointI, m.JointJ, {}, {}};
    if (SectionH(s, s.JointTable[e.I]) > SectionH(s, s.JointTable[e.J])) std::swap(e.I, e.J);
    const JointRecord &a = s.JointTable[e.I], &b = s.JointTable[e.J];
    e.PI = {FloorPixel(PixelX(v, SectionH(s, a))), FloorPixel(PixelY(v, a.Z))};
    e.PJ = {FloorPixel(PixelX(v, SectionH(s, b))), FloorPixel(PixelY(v, b.Z))};
    return e;
}

// Relies on OnSectionPlane as MarkSectionBand last set it, so the band must be marked before this
// is called.
bool InSection(const ProgramState& s, const MemberRecord& m)
{
    return ValidJoint(s, m.JointI) && ValidJoint(s, m.JointJ) && s.JointTable[m.JointI].OnSectionPlane == 1 &&
           s.JointTable[m.JointJ].OnSectionPlane == 1;
}

void DrawStrip(ProgramState& s, SectionClassCache& sections, platform::Surface& canvas, MemberRecord& m,
               double lineAngleDegrees)
{
    const JointRecord &a = s.JointTable[m.JointI], &b = s.JointTable[m.JointJ];
    const double planLength = VectorLength(b.X - a.X, b.Y - a.Y);
    const double rise = std::fabs(a.Z - b.Z);
    const double planDirection = VectorAngle(a.X, b.X, a.Y, b.Y) * 57.3;
    const SectionEnds e = MemberEnds(s, m);
    const int kind = sections.Classify(s, m.Section);
    // A member that rises by no more than 0.01 keeps its own angle plus 90. A member that rises
    // more takes its angle less its plan direction (when its plan length is at least 0.01),
    // measured against the section line, plus 90.
    double turn = m.Angle + 90.0;
    if (rise > 0.01) {
        double angle = m.Angle;
        if (planLength >= 0.01) angle -= planDirection;
        turn = AngleDifference(angle, lineAngleDegrees) + 90;
    }
    GroupProfileOutline(s, kind, turn);
    const bool selected = m.Selected != 0;
    const StripColours colours{rgb(0, 0, 192), selected ? ViewColour(13) : rgb(56, 84, 146),
                               selected ? rgb(250, 200, 200) : rgb(192, 192, 255), ViewColour(9)};
    const double dmin = DrawMemberStrip(canvas, s, e.PI.x, e.PI.y, e.PJ.x, e.PJ.y, s.SectionViewport.Scale, colours);
    // DrawMemberStrip's result is rounded and clamped into 16 bits. The load symbols pass it to
    // MemberLoadGeometry for this member.
    m.SectionViewValue = static_cast<std::int16_t>(std::clamp(std::nearbyint(dmin), -32768.0, 32767.0));
    if (s.GridOn != 0) DrawNodeMarks(canvas, m.NodeSpacing, e.PI.x, e.PI.y, e.PJ.x, e.PJ.y);
}

// Code 0 draws nothing. The symbol's size follows the viewport scale: with scale 50, a is 10 and b
// is 5 pixels. Code 1 draws a box and a line twice its width; code 2 draws a circle on a box; any
// other code draws two circles. Codes other than 1 end with lines of width 2a at the top and the
// bottom.
void DrawSupport(platform::Surface& canvas, int code, double hp, double zp, double scale)
{
    if (code == 0) return;
    const Colour fill = rgb(100, 200, 20), line = rgb(150, 250, 50);
    const double a = 0.2 * scale, b = 0.1 * scale;
    const auto box = [&](double x1, double y1, double x2, double y2) {
        const platform::Point p = RoundedPoint(x1, y1), q = RoundedPoint(x2, y2);
        FillBox(canvas, p.x, p.y, q.x, q.y, fill);
    };
    if (code == 1) {
        box(hp - a, zp, hp + a, zp + b);
        DrawStyledLine(canvas, hp - 2 * a, zp + b, hp + 2 * a, zp + b, line);
        return;
    }
    if (code == 2) {
        DrawCircle(canvas, hp, zp + b / 2, b / 2, line, fill);
        box(hp - b / 2, zp, hp + b / 2, zp + b / 2);
        DrawStyledLine(canvas, hp - b / 2, zp, hp - b / 2, zp + b / 2, line);
        DrawStyledLine(canvas, hp + b / 2, zp, hp + b / 2, zp + b / 2, line);
    } else {
        DrawCircle(canvas, hp - a / 2, zp + b / 2, b / 2, line, fill);
        DrawCircle(canvas, hp + a / 2, zp + b / 2, b / 2, line, fill);
    }
    DrawStyledLine(canvas, hp - a, zp + b, hp + a, zp + b, line);
    DrawStyledLine(canvas, hp - a, zp, hp + a, zp, line);
}

}  // namespace

void SetSectionDirection(ProgramState& s)
{
    const auto& p = s.SectionPlane;
    // Compares the spans of the line's two points in the plane's coordinates 1 and 2, storing 1 or
    // 2. Equal spans give 2.
    s.SectionOrientation[0] = std::fabs(p[2][1] - p[1][1]) > std::fabs(p[2][2] - p[1][2]) ? 1.0f : 2.0f;
}

void MarkSectionBand(ProgramState& s)
{
    for (int j = 1; j <= s.JointCount; ++j) {
        JointRecord& joint = s.JointTable[j];
        // A distance result of 0 marks the joint as in the band. Every joint is reset, so joints
        // that left the band lose their mark.
        joint.OnSectionPlane = DistanceFromSectionPlane(s, joint.X, joint.Y, joint.Z, 2) == 0 ? 1 : 0;
    }
}

namespace {

// The extent zoom-all fits for the joints in the band; a 2000 m square from the origin when the model has
// three members or more and none of its joints lies in the band.
FitExtent BandExtent(ProgramState& s)
{
    bool found = false;
    // The limits start inverted as sentinels. With fewer than three members nothing is marked or
    // scanned, found stays false, and ZoomAllExtent gets the sentinels as they are.
    double minH = 1000, maxH = -1000, minZ = 1000, maxZ = -1000;
    if (s.MemberCount >= 3) {
        SetSectionDirection(s);
        MarkSectionBand(s);
        for (int j = 1; j <= s.JointCount; ++j) {
            const JointRecord& joint = s.JointTable[j];
            if (joint.OnSectionPlane == 0) continue;
            found = true;
            const double h = SectionH(s, joint);
            minH = std::min(minH, h), maxH = std::max(maxH, h);
            minZ = std::min<double>(minZ, joint.Z), maxZ = std::max<double>(maxZ, joint.Z);
        }
        // Three or more members with no joint in the band get the fixed square.
        if (!found) return FitExtent{0, 2000, 0, 2000};
    }
    return ZoomAllExtent(found, minH, maxH, minZ, maxZ, 30, 10, 0, 30, 10);
}

// True when the section's current picture is the deformed shape (see SectionCurrentPicture).
bool DeformedShapeIsThePicture(ViewContext& c)
{
    const ProgramState& s = c.s;
    // Printing in results mode always prints the deformed shape. Otherwise the deformed shape is
    // the picture only with displacements on and moments off, which matches the order in
    // SectionCurrentPicture.
    return s.ResultsMode != 0 && (c.Printing() || (s.ShowMoments != 1 && s.ShowDisplacements == 1));
}

}  // namespace

void SectionZoomAllFit(ProgramState& s, int width, int height)
{
    FitViewport(s.SectionViewport, BandExtent(s), width, height, 40);
}

void SectionZoomAllFitDrawn(ViewContext& c, int width, int height)
{
    FitExtent e = BandExtent(c.s);
    DrawnExtent moved;
    // The extent is widened only when the deformed shape gives an extent of its own.
    if (DeformedShapeIsThePicture(c) && DeformedShapeExtent(c, moved)) {
        e.LowX = std::min(e.LowX, moved.LowH), e.HighX = std::max(e.HighX, moved.HighH);
        e.LowY = std::min(e.LowY, moved.LowZ), e.HighY = std::max(e.HighY, moved.HighZ);
    }
    FitViewport(c.s.SectionViewport, e, width, height, 40);
}

void SectionZoomAll(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    // The moment diagram fits itself for every model size: a single beam's diagram too.
    if (s.ResultsMode == 1 && s.ShowMoments == 1 && !c.Printing()) {
        SetSectionDirection(s);
        MomentDiagramZoomAll(c, canvas);
        return;
    }
    SectionZoomAllFitDrawn(c, canvas.width(), canvas.height());
    SectionCurrentPicture(c, canvas);
}

void SectionCurrentPicture(ViewContext& c, platform::Surface& canvas)
{
    const ProgramState& s = c.s;
    // Printing is tested first, so a printed report gets the deformed shape even when moments are
    // on.
    if (s.ResultsMode != 0 && c.Printing())
        SectionResultsRedraw(c, canvas);
    else if (s.ResultsMode != 0 && s.ShowMoments == 1)
        MomentDiagramRedraw(c, canvas);
    else if (s.ResultsMode != 0 && s.ShowDisplacements == 1)
        SectionResultsRedraw(c, canvas);
    else
        SectionRedraw(c, canvas);
}

void DrawJointNumber(ViewContext& c, platform::Surface& canvas, int joint, int x, int y, int colour, float size)
{
    // The candidate anchors, in order: right, above, below and left of the pixel.
    const platform::Point places[] = {{x + 4, y}, {x, y - 4}, {x, y + 8}, {x - 8, y}};
    platform::Point anchor = places[0];
    for (const platform::Point& p : places) {
        const Colour under = canvas.pixel(p.x, p.y);
        // The first candidate over a black or palette 7 pixel wins. If none qualifies, the anchor
        // stays on the right.
        if (under == 0 || under == ViewColour(7)) {
            anchor = p;
            break;
        }
    }
    DrawTextItem(std::to_string(joint), static_cast<float>(anchor.x), static_cast<float>(anchor.y), colour, size,
                 canvas, c.print);
}

void SectionRedraw(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    Viewport& v = s.SectionViewport;
    canvas.setBackColor(0);
    // An unfitted viewport returns here, after the background colour is set but before the canvas
    // is cleared.
    if (!(v.Scale > 0)) return;
    canvas.clear();
    const float labelSize = ViewLabelSize(s, v, 16);
    const auto& p = s.SectionPlane;
    const double lineAngle = VectorAngle(p[1][1], p[2][1], p[1][2], p[2][2]) * 57.3;

    DrawGridAndAxes(s, canvas, v, true, rgb(70, 70, 70), rgb(100, 100, 100));
    // Marked again on every redraw, because the joints or the plane may have changed since the
    // last fit.
    MarkSectionBand(s);

    // A fresh cache for each redraw, so library changes show at the next redraw.
    SectionClassCache sections;
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        if (InSection(s, member)) DrawStrip(s, sections, canvas, member, lineAngle);
    }
    // A second pass, so the dash-dot axes lie over every strip.
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!InSection(s, member)) continue;
        const SectionEnds e = MemberEnds(s, member);
        DrawStyledLine(canvas, e.PI.x, e.PI.y, e.PJ.x, e.PJ.y, ViewColour(12), LineStyle::DashDot);
    }
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (joint.OnSectionPlane != 1) continue;
        const int hp = FloorPixel(PixelX(v, SectionH(s, joint)));
        // Supports and joint numbers are drawn two pixels below the joint's pixel.
        const int zp = FloorPixel(PixelY(v, joint.Z)) + 2;
        DrawSupport(canvas, joint.Support, hp, zp, v.Scale);
        DrawJointNumber(c, canvas, j, hp, zp, 15, labelSize);
    }
    // Drawn after the strips, because the symbols use the SectionViewValue each strip has just
    // stored.
    if (s.CurrentLoadCase != 0) DrawSectionLoadSymbols(c, canvas);
    DrawSnapMarks(s, canvas, v);
    // Mode button 1 is enabled only when the model has at least one member and one joint.
    s.Host().SetModeButtonEnabled(1, s.MemberCount >= 1 && s.JointCount >= 1);
    // Selected joints in the band are circled last, so the circles lie over everything else.
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (joint.Selected != 1 || joint.OnSectionPlane != 1) continue;
        DrawCircle(canvas, FloorPixel(PixelX(v, SectionH(s, joint))), FloorPixel(PixelY(v, joint.Z)), 4, ViewColour(15),
                   ViewColour(12));
    }
}

}  // namespace kiv3d
