#include "planeframe/drawing/moment_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "planeframe/analysis/results/free_end_displacement.h"
#include "planeframe/drawing/drawing_geometry.h"
#include "planeframe/drawing/drawing_parts.h"
#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/plane_output.h"
#include "platform/text/number_routines.h"

namespace kiv1 {
namespace {

struct Vec {
    double x = 0;
    double v = 0;  // downwards
};

// The diagram points of one element in a frame with v downwards, for moment scale k per t·m.
struct ElementDiagram {
    Vec ei, ej;
    double length = 0;
    double theta = 0;
    Vec pi, pj;   // end ordinates
    Vec base;     // foot of the span moment
    Vec ps;       // span ordinate
};

Vec Side(double theta) { return {std::cos(theta + QuarterTurn), -std::sin(theta + QuarterTurn)}; }

ElementDiagram DiagramInModel(const PlaneProgramState& s, const PlaneAnalysisElementRecord& e, int c, double k)
{
    ElementDiagram d;
    const PlaneJointRecord& a = s.PlaneJointTable[PlaneJointTableType::holds(e.JointI) ? e.JointI : 0];
    const PlaneJointRecord& b = s.PlaneJointTable[PlaneJointTableType::holds(e.JointJ) ? e.JointJ : 0];
    d.ei = {a.X, -static_cast<double>(a.Y)};
    d.ej = {b.X, -static_cast<double>(b.Y)};
    d.length = std::hypot(d.ej.x - d.ei.x, d.ej.v - d.ei.v);
    d.theta = VectorAngle(a.X, b.X, a.Y, b.Y);
    const Vec n = Side(d.theta);
    const double mi = e.MomentI[static_cast<std::size_t>(c)], mj = e.MomentJ[static_cast<std::size_t>(c)];
    d.pi = {d.ei.x + k * mi * n.x, d.ei.v + k * mi * n.v};
    d.pj = {d.ej.x - k * mj * n.x, d.ej.v - k * mj * n.v};
    const double at = e.SpanMomentAt[static_cast<std::size_t>(c)];
    d.base = {d.ei.x + at * std::cos(d.theta), d.ei.v + at * std::sin(d.theta)};
    const double span = e.SpanMoment[static_cast<std::size_t>(c)];
    d.ps = {d.base.x + k * span * std::cos(d.theta - QuarterTurn), d.base.v - k * span * std::sin(d.theta - QuarterTurn)};
    return d;
}

std::string MomentText(const PlaneProgramState& s, double m)
{
    return platform::text::NumberText(std::floor(100 * m) / (100 / s.MomentUnitFactor));
}

void DrawSupportSymbol(PlaneCanvas& canvas, int support, double x, double y)
{
    const CanvasColour c = PaletteColour(5);
    if (support == 1) {
        canvas.filledBox(x - 3, y - 3, x + 3, y + 3, c);
        canvas.line(x - 6, y + 3, x + 6, y + 3, c);
    } else if (support > 1) {
        canvas.circle(x, y, 3, c);
        canvas.line(x - 3, y + 4, x + 3, y + 4, c);
        if (support == 3) canvas.line(x - 3, y + 6, x + 3, y + 6, c);
    }
}

CanvasPoint Rounded(double x, double y)
{
    return {static_cast<int>(std::clamp(RoundEven(x), -1.0e8, 1.0e8)), static_cast<int>(std::clamp(RoundEven(y), -1.0e8, 1.0e8))};
}

// The moment scale k in metres of drawing per t·m of loading c: at most 1 m per t·m, so that no diagram
// sticks out of the frame by more than half its element's length.
double MomentScale(const PlaneProgramState& s, int c)
{
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    double xmin = 1000, vmin = 1000, xmax = -1000, vmax = -1000;
    for (int j = 1; j <= joints; ++j) {
        const PlaneJointRecord& r = s.PlaneJointTable[j];
        xmin = std::min(xmin, static_cast<double>(r.X));
        xmax = std::max(xmax, static_cast<double>(r.X));
        vmin = std::min(vmin, -static_cast<double>(r.Y));
        vmax = std::max(vmax, -static_cast<double>(r.Y));
    }
    double ratio = 1000;
    for (int e = 1; e <= elements; ++e) {
        const ElementDiagram d = DiagramInModel(s, s.PlaneAnalysisElementTable[e], c, 1000);
        if (d.length == 0) continue;  // an element of no length sets no scale
        const double half = d.length / 2;
        const std::pair<Vec, Vec> points[3] = {{d.pi, d.ei}, {d.pj, d.ej}, {d.ps, d.base}};
        for (const auto& [p, base] : points) {
            if (p.x < xmin - half && 2 * (base.x - p.x) / d.length > ratio) ratio = 2 * (base.x - p.x) / d.length;
            if (p.x > xmax + half && 2 * (p.x - base.x) / d.length > ratio) ratio = 2 * (p.x - base.x) / d.length;
            if (p.v < vmin - half && 2 * (base.v - p.v) / d.length > ratio) ratio = 2 * (base.v - p.v) / d.length;
            if (p.v > vmax + half && 2 * (p.v - base.v) / d.length > ratio) ratio = 2 * (p.v - base.v) / d.length;
        }
    }
    return 1000 / ratio;
}

// Fits the diagrams of loading c, drawn at k metres per t·m, into the canvas with a 100-pixel margin.
void FitMomentView(PlaneProgramState& s, int c, double k)
{
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    double xmin = 1000, vmin = 1000, xmax = -1000, vmax = -1000;
    for (int e = 1; e <= elements; ++e) {
        const ElementDiagram d = DiagramInModel(s, s.PlaneAnalysisElementTable[e], c, k);
        for (const Vec& p : {d.pi, d.pj, d.ps}) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            vmin = std::min(vmin, p.v);
            vmax = std::max(vmax, p.v);
        }
    }

    double xr = std::fabs(xmax - xmin);
    if (std::fabs(xmax) > xr) xr = std::fabs(xmax);
    double vr = std::fabs(vmin - vmax);
    if (std::fabs(vmax) > vr) vr = std::fabs(vmax);
    const double w = s.CanvasWidth - 200.0, h = s.CanvasHeight - 200.0;
    double scale;
    if (xr > 0) {
        scale = w / xr;
        if (vr * scale > h) scale = h / vr;
    } else if (vr > 0) {
        scale = h / vr;  // everything on the line x = 0: the height alone sets the scale
    } else {
        scale = w / 30;  // a single point: the width of an empty model's view
    }
    s.ViewScale = scale;
    // Y = 0 lies 100 pixels above the bottom, or higher when a diagram hangs below it (v = -Y > 0), as a
    // simply supported beam's does: the lowest point of every diagram stays 100 pixels above the bottom.
    s.ViewOrigin = {xmin < 0 ? 100 / scale - xmin : 100 / scale, (s.CanvasHeight - 100) / scale - std::max(0.0, vmax)};
    s.ViewWindow = {-s.ViewOrigin[0], w / scale, -s.ViewOrigin[1], h / scale};
}

// Draws the diagrams of loading c at k metres per t·m in the current view.
void DrawMomentLines(PlaneProgramState& s, PlaneCanvasHost& host, int c, double k)
{
    PlaneCanvas& canvas = host.canvas();
    canvas.clear();
    double textSize = s.LabelFontSize;
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    const double scale = s.ViewScale;
    const double sd = k * scale;  // pixels per t·m

    for (int e = 1; e <= elements; ++e) {
        s.CurrentPlaneElement = s.PlaneAnalysisElementTable[e];
        const PlaneAnalysisElementRecord& element = s.CurrentPlaneElement;
        if (PlaneMemberTableType::holds(element.Member)) s.CurrentPlaneMember = s.PlaneMemberTable[element.Member];
        const PixelPosition ei = MemberEndPixel(s, element.JointI), ej = MemberEndPixel(s, element.JointJ);
        const double length = std::hypot(ej.x - ei.x, ej.y - ei.y);
        const double theta = VectorAngle(ei.x, ej.x, -ei.y, -ej.y);
        const Vec n = Side(theta);
        const double mi = element.MomentI[static_cast<std::size_t>(c)], mj = element.MomentJ[static_cast<std::size_t>(c)];
        const double span = element.SpanMoment[static_cast<std::size_t>(c)];
        const PixelPosition pi{ei.x + sd * mi * n.x, ei.y + sd * mi * n.v};
        const PixelPosition pj{ej.x - sd * mj * n.x, ej.y - sd * mj * n.v};
        canvas.line(ei.x, ei.y, ej.x, ej.y, PaletteColour(11));
        canvas.line(ei.x, ei.y, pi.x, pi.y, PaletteColour(14));
        canvas.line(ej.x, ej.y, pj.x, pj.y, PaletteColour(14));

        PixelPosition p1{}, p2{};
        // A loaded element's line is a curve, and so is that of an element its bed bends without span loads:
        // it passes through the span moment the run found.
        const bool spanLoaded = s.CurrentPlaneMember.LoadType[static_cast<std::size_t>(c)] != 0 || span != 0;
        if (spanLoaded) {
            const double dx = ej.x - ei.x, dy = ej.y - ei.y;
            if (span != 0) {
                const double f = length > 0 ? element.SpanMomentAt[static_cast<std::size_t>(c)] * scale / length : 0;
                const PixelPosition b1{ei.x + dx * f / 2, ei.y + dy * f / 2};
                const PixelPosition b2{ej.x - dx * f / 2, ej.y - dy * f / 2};
                p1 = {b1.x - sd * span * n.x, b1.y - sd * span * n.v};
                p2 = {b2.x - sd * span * n.x, b2.y - sd * span * n.v};
            } else {
                p1 = {pi.x + dx / 4 + 0.75 * mi * std::sin(theta), pi.y + dy / 4 - 0.75 * mi * std::cos(theta)};
                p2 = {pj.x - dx / 4 - 0.75 * mj * std::sin(theta), pj.y - dy / 4 + 0.75 * mj * std::cos(theta)};
            }
            canvas.bezier({Rounded(pi.x, pi.y), Rounded(p1.x, p1.y), Rounded(p2.x, p2.y), Rounded(pj.x, pj.y)},
                          PaletteColour(14));
        } else if (std::fabs(sd * mi) > 2 || std::fabs(sd * mj) > 2) {
            canvas.line(pi.x, pi.y, pj.x, pj.y, PaletteColour(14));
        }

        // The moments are stored as 32-bit values: 0.05 is compared at that precision.
        if (std::fabs(static_cast<float>(mi)) > 0.05f) DrawTextItem(s, canvas, MomentText(s, mi), pi.x - 10, pi.y - 7, 12, textSize);
        if (std::fabs(static_cast<float>(mj)) > 0.05f) DrawTextItem(s, canvas, MomentText(s, mj), pj.x - 10, pj.y - 7, 12, textSize);
        if (spanLoaded && span != 0 && std::fabs(static_cast<float>(span)) > 0.05f)
            DrawTextItem(s, canvas, MomentText(s, span), (p1.x + p2.x) / 2 - 10,
                         (pi.y + p1.y + p2.y + pj.y) / 4 - 10, 12, textSize);
    }

    // The supports the run held the joints by, as the deformed shape draws them: none at a free end,
    // whatever support an older file keeps there.
    const std::vector<char> freeEnds = FreeEndJoints(s);
    for (int j = 1; j <= joints; ++j) {
        const PixelPosition at = JointPixel(s, j);
        const PixelPosition label = JointLabelPlace(canvas, at.x, at.y);
        DrawTextItem(s, canvas, platform::text::NumberText(j), label.x, label.y, 15, textSize);
        DrawSupportSymbol(canvas, freeEnds[static_cast<std::size_t>(j)] ? 0 : s.PlaneJointTable[j].Support, at.x, at.y);
    }
}

int ShownLoading(const PlaneProgramState& s)
{
    return s.CurrentLoadCase == 0 ? 1 : std::clamp(s.CurrentLoadCase, 1, LoadCases);
}

}  // namespace

void DrawMomentDiagram(PlaneProgramState& s, PlaneCanvasHost& host)
{
    const int c = ShownLoading(s);
    const double k = MomentScale(s, c);
    FitMomentView(s, c, k);
    DrawMomentLines(s, host, c, k);
}

void RedrawMomentDiagram(PlaneProgramState& s, PlaneCanvasHost& host)
{
    const int c = ShownLoading(s);
    DrawMomentLines(s, host, c, MomentScale(s, c));
}

}  // namespace kiv1
