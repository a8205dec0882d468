/*
 * Draws the section results view and sets the deformed-shape magnification. SetDeformedShapeScales
 * scans the in-band elements for the largest translation or bend and stores one factor, which
 * SectionResultsRedraw and DeformedShapeExtent both use. The redraw draws one of two sets:
 * undeformed elements with their deformed Bézier curves when displacements are shown, otherwise
 * members as profile strips from the section outline. It then draws the joint numbers and support
 * symbols. Each element is taken left to right, with its release type reversed whenever its ends
 * are swapped.
 */
#include "spaceframe/views/displacement_diagram.h"

#include "spaceframe/analysis/results/support_give.h"
#include "spaceframe/model/member_edge_lines.h"
#include "spaceframe/model/section_outline.h"
#include "spaceframe/model/vector_routines.h"
#include "spaceframe/ui/draw_text_item.h"
#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/deformed_shape_geometry.h"
#include "spaceframe/views/output_primitives.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/result_reader.h"
#include "spaceframe/views/section_class_cache.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {
namespace {

using platform::rgb;

// Rounds down, so -0.5 gives -1, and is clamped to ±10,000,000 before the int cast.
int FloorPixel(double p) { return static_cast<int>(std::clamp(std::floor(p), -1e7, 1e7)); }

// Colour numbers passed on to the output primitives: the first set is used when printing, the
// second on screen.
struct ColourSet {
    int Undeformed, Edge, Curve, JointNumber;
};

// Both joints must exist and lie on the section plane.
bool BothInBand(const ProgramState& s, int i, int j)
{
    return i >= 1 && i <= s.JointCount && j >= 1 && j <= s.JointCount && s.JointTable[i].OnSectionPlane == 1 &&
           s.JointTable[j].OnSectionPlane == 1;
}

// True when the deformed shape can be drawn: the switch is on and the open files hold the model's results.
bool DeformedShapeShown(ViewContext& c, ResultReader& results)
{
    return c.s.ShowDisplacements != 0 && results.HasDisplacements();
}

void DrawProfileStrip(ViewContext& c, SectionClassCache& sections, platform::Surface& canvas, const MemberRecord& m,
                      double xI, double yI, double xJ, double yJ, const ColourSet& colours)
{
    ProgramState& s = c.s;
    const int kind = sections.Classify(s, m.Section);
    // The member's axis line is drawn first, then one line for each outline edge offset.
    OutputLine(canvas, c.print, xI, yI, xJ, yJ, 12, -1, 3, 1);
    GroupProfileOutline(s, kind, m.Angle + 90.0);
    // The outline count is clamped to the table's capacity.
    const int count = std::clamp(s.EdgeLines.GroupOutlineCount, 0, MemberEdgeLines::Capacity);
    // 1.57 turns the member's direction by about a right angle, so the offsets are laid off across
    // the member.
    const double theta = VectorAngle(xI, xJ, yI, yJ) + 1.57;
    // Pixels per metre divided by 1000: an offset of 150 at 40 pixels per metre is laid off 6
    // pixels from the axis.
    const double scale = s.SectionViewport.Scale / 1000;
    double wmax = -1000, wmin = 1000;
    for (int k = 1; k <= count; ++k) {
        const double w = s.EdgeLines.GroupOutlineX[k];
        wmax = std::max(wmax, w), wmin = std::min(wmin, w);
        const PlanePoint a = PolarPoint(xI, yI, w * scale, theta), b = PolarPoint(xJ, yJ, w * scale, theta);
        OutputLine(canvas, c.print, a.X, a.Y, b.X, b.Y, s.EdgeLines.GroupOutlineY[k] != 0 ? colours.Undeformed : colours.Edge,
                   -1, 0, 1);
    }
    // The end caps run from the smallest to the largest offset. They need at least one offset,
    // since wmax and wmin start at -1000 and 1000.
    if (count == 0) return;
    for (const auto& [x, y] : {std::pair{xI, yI}, std::pair{xJ, yJ}}) {
        const PlanePoint a = PolarPoint(x, y, wmax * scale, theta), b = PolarPoint(x, y, wmin * scale, theta);
        OutputLine(canvas, c.print, a.X, a.Y, b.X, b.Y, colours.Edge, -1, 1, 1);
    }
}

}  // namespace

void SetDeformedShapeScales(ViewContext& c)
{
    ProgramState& s = c.s;
    ResultReader results(c);
    const double userScale = s.DisplacementScale[1];
    double largest = 0;
    if (results.HasDisplacements()) {
        const bool alongX = SectionRunsAlongX(s);
        for (int e = 1; e <= s.AnalysisElementCount; ++e) {
            const AnalysisElementRecord& el = s.AnalysisElementTable[e];
            if (!BothInBand(s, el.JointI, el.JointJ)) continue;
            const JointRecord &a = s.JointTable[el.JointI], &b = s.JointTable[el.JointJ];
            const double hI = SectionH(s, a), hJ = SectionH(s, b);
            const double length = std::hypot(hJ - hI, static_cast<double>(b.Z) - a.Z);
            // Elements shorter than 0.1 m in the section do not count towards the largest
            // movement.
            if (length < 0.1) continue;
            JointDisplacementRecord ri, rj;
            results.Displacement(el.JointI, ri);
            results.Displacement(el.JointJ, rj);
            const InPlaneDisplacement di = InPlaneOf(WithoutSupportGive(ri, a.Support), alongX);
            const InPlaneDisplacement dj = InPlaneOf(WithoutSupportGive(rj, b.Support), alongX);
            // The joints' translations and the element's own deflection between them, as drawn.
            const double bend = LargestBendOffset(InPlaneBend(hI, a.Z, hJ, b.Z, di, dj, el.ReleaseType));
            largest = std::max({largest, std::fabs(di.U), std::fabs(dj.U), std::fabs(di.V), std::fabs(dj.V), bend});
        }
    }
    // One magnification for translations and bends: the largest movement drawn is userScale long. A
    // deformed-shape scale of 0 (or less) draws no deformed shape, nor does a case in which nothing moves more
    // than the supports' give (SmallestDrawnMovement).
    const float factor =
        largest >= SmallestDrawnMovement && userScale > 0 ? static_cast<float>(userScale / largest) : 0.0f;
    s.DisplacementFactor = factor;
    s.DisplacementScale[0] = factor;
}

bool DeformedShapeExtent(ViewContext& c, DrawnExtent& extent)
{
    ProgramState& s = c.s;
    ResultReader results(c);
    if (!DeformedShapeShown(c, results)) return false;
    // The band is marked before the scales are set, because the scales and the loop below both
    // test OnSectionPlane.
    MarkSectionBand(s);
    SetDeformedShapeScales(c);
    // !(x > 0) also rejects a NaN scale.
    if (!(s.DisplacementScale[1] > 0)) return false;
    const bool alongX = SectionRunsAlongX(s);
    bool found = false;
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& el = s.AnalysisElementTable[e];
        int i = el.JointI, j = el.JointJ, release = el.ReleaseType;
        if (!BothInBand(s, i, j)) continue;
        // Taken left to right, as the redraw takes them.
        if (SectionH(s, s.JointTable[i]) > SectionH(s, s.JointTable[j])) {
            std::swap(i, j);
            // The releases follow the ends, so a swap has to reverse the release type.
            release = ReversedReleaseType(release);
        }
        const JointRecord &a = s.JointTable[i], &b = s.JointTable[j];
        JointDisplacementRecord ri, rj;
        results.Displacement(i, ri);
        results.Displacement(j, rj);
        // Metres with Z downwards, as pixel rows run.
        const auto p = DeformedCurveUnrounded(SectionH(s, a), -a.Z, SectionH(s, b), -b.Z, InPlaneOf(ri, alongX),
                                              InPlaneOf(rj, alongX), s.DisplacementFactor, s.DisplacementScale[0], 1,
                                              release);
        for (const CurvePoint& q : p) {
            if (!std::isfinite(q.X) || !std::isfinite(q.Y)) continue;
            if (!found) extent = {q.X, q.X, -q.Y, -q.Y};
            found = true;
            extent.LowH = std::min(extent.LowH, q.X), extent.HighH = std::max(extent.HighH, q.X);
            extent.LowZ = std::min(extent.LowZ, -q.Y), extent.HighZ = std::max(extent.HighZ, -q.Y);
        }
    }
    return found;
}

void SectionResultsRedraw(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    const Viewport& v = s.SectionViewport;
    canvas.setBackColor(0);
    // Without a positive scale, the canvas is not cleared and nothing is drawn.
    if (!(v.Scale > 0)) return;
    canvas.clear();
    float labelSize = ViewLabelSize(s, v, 0);
    MarkSectionBand(s);
    const bool printing = c.Printing();
    const ColourSet colours = printing ? ColourSet{1, 7, 0, 0} : ColourSet{9, 11, 14, 15};
    if (!printing) DrawGridAndAxes(s, canvas, v, true, rgb(70, 70, 70), rgb(100, 100, 100));

    ResultReader results(c);
    const bool deformed = DeformedShapeShown(c, results);
    // The scales are recomputed on every redraw, so the curves follow the current results and user
    // scale.
    if (deformed) SetDeformedShapeScales(c);
    const bool curves = deformed && s.DisplacementScale[1] > 0;
    const bool alongX = SectionRunsAlongX(s);
    const auto pixel = [&](const JointRecord& j) {
        return platform::Point{FloorPixel(PixelX(v, SectionH(s, j))), FloorPixel(PixelY(v, j.Z))};
    };

    SectionClassCache sections;
    // With the deformed shape, the analysis elements are drawn; otherwise the members are drawn as
    // profile strips.
    const int items = deformed ? s.AnalysisElementCount : s.MemberCount;
    for (int e = 1; e <= items; ++e) {
        int i = 0, j = 0, release = 0;
        if (deformed) {
            const AnalysisElementRecord& el = s.AnalysisElementTable[e];
            i = el.JointI, j = el.JointJ, release = el.ReleaseType;
        } else {
            i = s.MemberTable[e].JointI, j = s.MemberTable[e].JointJ;
        }
        if (!BothInBand(s, i, j)) continue;
        if (SectionH(s, s.JointTable[i]) > SectionH(s, s.JointTable[j])) {
            std::swap(i, j);
            release = ReversedReleaseType(release);
        }
        const platform::Point pi = pixel(s.JointTable[i]), pj = pixel(s.JointTable[j]);
        if (deformed) {
            OutputLine(canvas, c.print, pi.x, pi.y, pj.x, pj.y, colours.Undeformed, -1, 1, 1);
            // With a user scale of 0 or less, only the undeformed lines are drawn.
            if (!curves) continue;
            JointDisplacementRecord ri, rj;
            results.Displacement(i, ri);
            results.Displacement(j, rj);
            // The ends passed in are the joints' floored pixels, and v.Scale converts the
            // translations to pixels.
            const auto p = DeformedCurve(pi.x, pi.y, pj.x, pj.y, InPlaneOf(ri, alongX), InPlaneOf(rj, alongX),
                                         s.DisplacementFactor, s.DisplacementScale[0], v.Scale, release);
            std::array<platform::Point, 4> points;
            for (std::size_t k = 0; k < points.size(); ++k) points[k] = RoundedPoint(p[k].X, p[k].Y);
            OutputCurve(canvas, c.print, points, colours.Curve, 1);
        } else {
            DrawProfileStrip(c, sections, canvas, s.MemberTable[e], pi.x, pi.y, pj.x, pj.y, colours);
        }
    }

    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (joint.OnSectionPlane != 1) continue;
        const platform::Point p = pixel(joint);
        DrawJointNumber(c, canvas, j, p.x, p.y, colours.JointNumber, labelSize);
        const int green = static_cast<int>(rgb(100, 200, 20)), light = static_cast<int>(rgb(150, 250, 50));
        // Support 1 gets a slash with a base line. Any higher value gets a circle with a line
        // under it, and support 3 gets a second line.
        if (joint.Support == 1) {
            OutputLine(canvas, c.print, p.x - 3, p.y - 3, p.x + 3, p.y + 3, green, green, 0, 1);
            OutputLine(canvas, c.print, p.x - 6, p.y + 3, p.x + 6, p.y + 3, green, green, 0, 1);
        } else if (joint.Support > 1) {
            OutputCircle(canvas, c.print, p.x, p.y, 3, green, 1);
            OutputLine(canvas, c.print, p.x - 3, p.y + 4, p.x + 3, p.y + 4, light, -1, 0, 1);
            if (joint.Support == 3) OutputLine(canvas, c.print, p.x - 3, p.y + 6, p.x + 3, p.y + 6, green, -1, 0, 1);
        }
    }
    // Snap marks, like the grid, are drawn only on screen.
    if (!printing) DrawSnapMarks(s, canvas, v);
}

}  // namespace kiv3d
