/*
 * Draws the section view's bending-moment diagrams. MarkMomentDiagramElements flags the joints in
 * the band and the elements that carry a span load in the current case. MomentDiagramZoomAll
 * marks, picks MomentDiagramScale in two passes over the element results, fits SectionViewport to
 * the diagrams, then calls MomentDiagramRedraw. The redraw only reads the marks, the scale and the
 * viewport, so it must follow a mark whenever the band or load case has changed. The pixel shape
 * of each diagram comes from MomentDiagramGeometry.
 */
#include "spaceframe/views/moment_diagram.h"

#include "spaceframe/model/vector_routines.h"
#include "spaceframe/ui/draw_text_item.h"
#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/moment_diagram_geometry.h"
#include "spaceframe/views/result_reader.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kiv3d {
namespace {

using platform::rgb;

// Clamping before the cast keeps huge pixel values inside int range.
int FloorPixel(double p) { return static_cast<int>(std::clamp(std::floor(p), -1e7, 1e7)); }

// True only when both joint numbers are valid and both joints lie on the section plane.
bool BothInBand(const ProgramState& s, const AnalysisElementRecord& e)
{
    return e.JointI >= 1 && e.JointI <= s.JointCount && e.JointJ >= 1 && e.JointJ <= s.JointCount &&
           s.JointTable[e.JointI].OnSectionPlane == 1 && s.JointTable[e.JointJ].OnSectionPlane == 1;
}

struct Box {
    // The start values form an empty box (Min > Max), which ZoomAll tests to detect that nothing
    // was added.
    double MinH = 1000, MaxH = -1000, MinZ = 1000, MaxZ = -1000;
    void Add(double h, double z)
    {
        MinH = std::min(MinH, h), MaxH = std::max(MaxH, h);
        MinZ = std::min(MinZ, z), MaxZ = std::max(MaxZ, z);
    }
};

// G grows so that a point P (based at Q) sticking out more than K beyond the box is brought back.
void BoundScale(double& g, double p, double q, double least, double greatest, double k, double length)
{
    // P is computed at the trial scale 1000, so at scale 1000/g its offset shrinks to length/2.
    // For example, with length 4, k 2, box MinH 0, Q 0 and P −6, g becomes at least 3.
    if (p < least - k) g = std::max(g, (q - p) * 2 / length);
    if (p > greatest + k) g = std::max(g, (p - q) * 2 / length);
}

}  // namespace

void MarkMomentDiagramElements(ViewContext& c)
{
    ProgramState& s = c.s;
    MarkSectionBand(s);
    // Indexed by member number, 1-based, hence one extra slot.
    std::vector<std::uint8_t> loaded(static_cast<std::size_t>(std::max(s.MemberCount, 0)) + 1, 0);
    for (int r = 1; r <= s.MemberLoadCount; ++r) {
        const MemberLoadRecord& load = s.MemberLoadTable[r];
        if (load.LoadCase != s.CurrentLoadCase || load.Member < 1 || load.Member > s.MemberCount) continue;
        if (std::fabs(load.Q1) + std::fabs(load.Q2) > 0) loaded[static_cast<std::size_t>(load.Member)] = 1;
    }
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        AnalysisElementRecord& el = s.AnalysisElementTable[e];
        // Each element is cleared first, so marks from an earlier case or band do not survive.
        el.SpanLoaded = 0;
        if (BothInBand(s, el) && el.Member >= 1 && el.Member <= s.MemberCount)
            el.SpanLoaded = loaded[static_cast<std::size_t>(el.Member)];
    }
}

void MomentDiagramZoomAll(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    const auto& p = s.SectionPlane;
    // Orientation 1 when the section line runs more along X than along Y.
    s.SectionOrientation[0] = std::fabs(p[2][1] - p[1][1]) > std::fabs(p[2][2] - p[1][2]) ? 1.0f : 2.0f;
    MarkMomentDiagramElements(c);
    Box joints;
    for (int j = 1; j <= s.JointCount; ++j)
        if (s.JointTable[j].OnSectionPlane == 1) joints.Add(SectionH(s, s.JointTable[j]), s.JointTable[j].Z);

    ResultReader results(c);
    // Nothing bounded leaves g at 100000, a scale of 0.01.
    double g = 100000;
    Box diagrams;
    for (int pass = 1; pass <= 2; ++pass) {
        // A trial scale of 1000 m per t·m first; then the scale the bound leaves.
        const double scale = pass == 1 ? 1000 : 1000 / g;
        // HasForces is checked on each iteration; with no results, both passes add nothing.
        for (int e = 1; e <= s.AnalysisElementCount && results.HasForces(); ++e) {
            const AnalysisElementRecord& el = s.AnalysisElementTable[e];
            if (!BothInBand(s, el)) continue;
            const JointRecord &a = s.JointTable[el.JointI], &b = s.JointTable[el.JointJ];
            const double hI = SectionH(s, a), hJ = SectionH(s, b), zI = a.Z, zJ = b.Z;
            const double length = std::hypot(hJ - hI, zJ - zI);
            if (length == 0) continue;
            const double angle = VectorAngle(hI, hJ, zI, zJ);
            // The unit normal is the element's direction turned by π/2.
            const double nh = std::cos(angle + std::numbers::pi / 2), nz = std::sin(angle + std::numbers::pi / 2);
            MemberForceRecord f;
            results.Force(e, f);
            const double pIh = hI + scale * f[Mxi] * nh, pIz = zI + scale * f[Mxi] * nz;
            const double pJh = hJ - scale * f[Mxj] * nh, pJz = zJ - scale * f[Mxj] * nz;
            const double bh = (hI + hJ) / 2, bz = (zI + zJ) / 2;  // base of the span point: the midpoint
            const double sh = bh - 1.3 * scale * f[xMac] * nh, sz = bz - 1.3 * scale * f[xMac] * nz;
            if (pass == 1) {
                const double k = length / 2;
                BoundScale(g, pIh, hI, joints.MinH, joints.MaxH, k, length);
                BoundScale(g, pJh, hJ, joints.MinH, joints.MaxH, k, length);
                BoundScale(g, sh, bh, joints.MinH, joints.MaxH, k, length);
                BoundScale(g, pIz, zI, joints.MinZ, joints.MaxZ, k, length);
                BoundScale(g, pJz, zJ, joints.MinZ, joints.MaxZ, k, length);
                BoundScale(g, sz, bz, joints.MinZ, joints.MaxZ, k, length);
            } else {
                diagrams.Add(pIh, pIz);
                diagrams.Add(pJh, pJz);
                diagrams.Add(sh, sz);
            }
        }
    }
    s.MomentDiagramScale = static_cast<float>(1000 / g);
    // No diagram to fit (no element in the band, or no results for the model as it stands): fit the joints
    // of the band, so that the structure stays in view.
    if (diagrams.MinH > diagrams.MaxH) diagrams = joints;

    Viewport& v = s.SectionViewport;
    v.ViewWidth = static_cast<std::int16_t>(std::clamp(canvas.width(), 0, 32767));
    v.ViewHeight = static_cast<std::int16_t>(std::clamp(canvas.height(), 0, 32767));
    double dh = std::fabs(diagrams.MaxH - diagrams.MinH);
    // A zero extent (one joint, or a flat band) is replaced by 30 m across or 10 m high.
    if (dh == 0) dh = 30;
    double dz = std::fabs(diagrams.MaxZ - diagrams.MinZ);
    if (dz == 0) dz = 10;
    // The height covers at least 0 up to MaxZ, because Z = 0 is anchored near the bottom below.
    dz = std::max(dz, std::fabs(diagrams.MaxZ));
    // 100 px of margin overall; the scale in pixels per metre is the smaller of the width fit and
    // the height fit.
    v.Scale = std::max(1, v.ViewWidth - 100) / dh;
    if (v.Scale * dz > v.ViewHeight - 100) v.Scale = std::max(1, v.ViewHeight - 100) / dz;
    // Centres horizontally; for example, width 900, scale 10 and dh 50 give an origin of 20 −
    // MinH.
    v.OriginX = (v.ViewWidth / v.Scale - dh) / 2 - diagrams.MinH;
    // Z = 0 lies 50 pixels above the bottom edge, or the lowest diagram point does when it lies below Z = 0
    // (the sagging part of a beam at ground level), so that the whole diagram stays on the canvas.
    v.OriginY = (v.ViewHeight - 50) / v.Scale + std::min(0.0, diagrams.MinZ);
    SetWindowFromOrigin(v);
    // Kept as the scale a later zoom-all returns to.
    v.ZoomAllScale = v.Scale;
    MomentDiagramRedraw(c, canvas);
}

void MomentDiagramRedraw(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    const Viewport& v = s.SectionViewport;
    canvas.setBackColor(0);
    // Without a positive scale, the background colour is set but nothing is cleared or drawn.
    if (!(v.Scale > 0)) return;
    canvas.clear();
    float labelSize = ViewLabelSize(s, v, 16);
    const auto pixel = [&](const JointRecord& j) {
        return platform::Point{FloorPixel(PixelX(v, SectionH(s, j))), FloorPixel(PixelY(v, j.Z))};
    };
    ResultReader results(c);
    const bool alongX = SectionRunsAlongX(s);
    const double d = s.MomentDiagramScale;
    const auto textWidth = [&](const std::string& text) { return canvas.textWidth(text); };
    const Colour yellow = ViewColour(14);

    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& el = s.AnalysisElementTable[e];
        if (!BothInBand(s, el)) continue;
        // The element's line is drawn even when its results are missing.
        const platform::Point pi = pixel(s.JointTable[el.JointI]), pj = pixel(s.JointTable[el.JointJ]);
        DrawStyledLine(canvas, pi.x, pi.y, pj.x, pj.y, ViewColour(11));
        MemberForceRecord f;
        if (!results.Force(e, f)) continue;  // no results for the model as it now stands
        const MomentDiagramShape m =
            MomentDiagramGeometry(pi.x, pi.y, pj.x, pj.y, f, alongX, el.SpanLoaded == 1, d, v.Scale, labelSize, textWidth);
        if (!m.Drawn) continue;
        DrawStyledLine(canvas, m.EndI.X, m.EndI.Y, m.OrdinateI.X, m.OrdinateI.Y, yellow);
        DrawStyledLine(canvas, m.EndJ.X, m.EndJ.Y, m.OrdinateJ.X, m.OrdinateJ.Y, yellow);
        if (m.Curve)
            canvas.drawBezier({RoundedPoint(m.OrdinateI.X, m.OrdinateI.Y), RoundedPoint(m.Control1.X, m.Control1.Y),
                               RoundedPoint(m.Control2.X, m.Control2.Y), RoundedPoint(m.OrdinateJ.X, m.OrdinateJ.Y)},
                              yellow);
        else if (m.StraightLine)
            DrawStyledLine(canvas, m.OrdinateI.X, m.OrdinateI.Y, m.OrdinateJ.X, m.OrdinateJ.Y, yellow);
        for (const DiagramLabel* l : {&m.LabelI, &m.LabelJ, &m.LabelSpan})
            if (l->Shown)
                DrawTextItem(l->Text, static_cast<float>(l->X), static_cast<float>(l->Y), 12, labelSize, canvas, nullptr);
    }

    const Colour green = rgb(100, 200, 20), light = rgb(150, 250, 50);
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (joint.OnSectionPlane != 1) continue;
        const platform::Point p = pixel(joint);
        DrawJointNumber(c, canvas, j, p.x, p.y, 15, labelSize);
        // Support 1 gets a filled box on a base line; 2 and 3 get a circle on a line; 3 adds a
        // second line.
        if (joint.Support == 1) {
            FillBox(canvas, p.x - 3, p.y - 3, p.x + 3, p.y + 3, green);
            DrawStyledLine(canvas, p.x - 6, p.y + 3, p.x + 6, p.y + 3, light);
        } else if (joint.Support > 1) {
            DrawCircle(canvas, p.x, p.y, 3, green);
            DrawStyledLine(canvas, p.x - 3, p.y + 4, p.x + 3, p.y + 4, green);
            if (joint.Support == 3) DrawStyledLine(canvas, p.x - 3, p.y + 6, p.x + 3, p.y + 6, light);
        }
    }
}

}  // namespace kiv3d
