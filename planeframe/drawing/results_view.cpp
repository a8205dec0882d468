/*
 * Draws the results view: the canvas is cleared, on screen the background grid and axes are drawn,
 * and then comes either the deformed shape of each analysis element or each member with its
 * section lines. Joint numbers and supports follow, moved with the deformed shape when it is
 * shown, then load symbols and the snap grid. While PrintingDrawing is 1, RoleColoursFor gives
 * page colours and the grid, axes, node marks, load symbols and snap grid are left out. The
 * drawing helpers overwrite CurrentPlaneElement and CurrentPlaneMember in the state as they work.
 */
#include "planeframe/drawing/results_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "planeframe/analysis/results/free_end_displacement.h"
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/drawing/drawing_geometry.h"
#include "planeframe/drawing/drawing_parts.h"
#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/plane_output.h"
#include "planeframe/drawing/section_kind.h"
#include "planeframe/drawing/section_lines.h"

namespace kiv1 {
namespace {

// Colours that differ between the screen and the printed page.
struct RoleColours {
    int visibleLine;
    int undeformed;
    int deformed;
    int jointNumber;
};

RoleColours RoleColoursFor(bool printing)
{
    if (printing) return {7, 1, 0, 0};
    return {11, 9, 14, 15};
}

struct DeformationScale {
    double translation = 0;  // fu
    double curve = 0;        // fc
};

// Displacements of every joint under the loading drawn; free ends where their members carry them.
using Displacements = std::vector<JointDisplacement>;

JointDisplacement DisplacementOf(const Displacements& d, int joint)
{
    // Joint 0, negative joints and joints past the vector's end get a zero displacement.
    return joint >= 1 && joint < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(joint)] : JointDisplacement{};
}

DeformationScale DeformationFactors(const PlaneProgramState& s, const Displacements& moved)
{
    const double sc = s.ViewScale;
    double largest = 0;
    for (const JointDisplacement& d : moved) largest = std::max({largest, std::fabs(d.x), std::fabs(d.y)});
    DeformationScale f;
    // Displacements are later multiplied by ViewScale, so the largest one ends up drawn 30 pixels
    // long.
    f.translation = largest > 0 ? (30 / sc) / largest : 0;

    double bulge = 0, bulgeLength = 0;
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const PixelPosition a = MemberEndPixel(s, member.JointI), b = MemberEndPixel(s, member.JointJ);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double angle = VectorAngle(a.x, b.x, a.y, b.y);
        const double ti = DisplacementOf(moved, member.JointI).rotation;
        const double tj = DisplacementOf(moved, member.JointJ).rotation;
        // Bulge estimate in pixels: end rotation times a quarter of the member length, weighted by
        // max(|sin|, |cos|), which lies between about 0.71 and 1.
        const double value = std::max(std::fabs(ti * length / 4), std::fabs(tj * length / 4)) *
                             std::max(std::fabs(std::sin(angle)), std::fabs(std::cos(angle)));
        if (value > bulge) {
            bulge = value;
            bulgeLength = length;
        }
    }
    // A bulge beyond a fifth of its member is squared against that fifth, damping the curve; e.g.
    // length 200 and bulge 80 give 6400 / 40 = 160, so curve = 15 / 160 instead of 15 / 80.
    if (bulge > bulgeLength / 5) bulge = bulge * bulge / (bulgeLength / 5);
    // Otherwise the largest bulge is drawn 15 pixels deep.
    f.curve = bulge > 0 ? 15 / bulge : 0;
    // The curve factor is never larger than the translation factor.
    if (f.translation < f.curve) f.curve = f.translation;
    return f;
}

void DrawDeformedElement(PlaneProgramState& s, PlaneCanvas& canvas, int e, const RoleColours& colours,
                         const DeformationScale& f, const Displacements& moved)
{
    // Copies element e into CurrentPlaneElement; the member is copied into CurrentPlaneMember only
    // when the element's member index is held by the table.
    s.CurrentPlaneElement = s.PlaneAnalysisElementTable[e];
    const PlaneAnalysisElementRecord& element = s.CurrentPlaneElement;
    if (PlaneMemberTableType::holds(element.Member)) s.CurrentPlaneMember = s.PlaneMemberTable[element.Member];
    // A zero NodeSpacing is set to 1 in the state's copy only.
    if (s.CurrentPlaneMember.NodeSpacing == 0) s.CurrentPlaneMember.NodeSpacing = 1;
    const PixelPosition a = MemberEndPixel(s, element.JointI), b = MemberEndPixel(s, element.JointJ);
    // The undeformed element is drawn first, in dotted style, with the deformed curve over it.
    OutputLine(s, canvas, a.x, a.y, b.x, b.y, colours.undeformed, -1, 1, 1);

    const JointDisplacement di = DisplacementOf(moved, element.JointI);
    const JointDisplacement dj = DisplacementOf(moved, element.JointJ);
    const double sc = s.ViewScale;
    const double x1 = a.x + di.x * sc * f.translation, y1 = a.y + di.y * sc * f.translation;
    const double x2 = b.x + dj.x * sc * f.translation, y2 = b.y + dj.y * sc * f.translation;
    const double dx = x2 - x1, dy = y2 - y1, length = std::sqrt(dx * dx + dy * dy);
    double ti = di.rotation, tj = dj.rotation;
    // An end with almost no rotation takes the negative of the other end's rotation; when both are
    // near zero, both stay so and the curve is straight.
    if (std::fabs(ti) < 1e-8) ti = -tj;
    if (std::fabs(tj) < 1e-8) tj = -ti;
    const double bi = f.curve * ti * length / 4, bj = f.curve * tj * length / 4;
    const double ai = VectorAngle(x1, x2, y1, y2), aj = VectorAngle(x2, x1, y2, y1);
    auto point = [](double x, double y) {
        // Rounding and clamping to ±1e8 keep the int conversion in range at any zoom.
        return CanvasPoint{static_cast<int>(std::clamp(RoundEven(x), -1.0e8, 1.0e8)),
                           static_cast<int>(std::clamp(RoundEven(y), -1.0e8, 1.0e8))};
    };
    // Control points lie a quarter of the chord in from each end, pushed sideways by bi and bj.
    const std::array<CanvasPoint, 4> curve = {
        point(x1, y1),
        point(x1 + dx / 4 + std::sin(ai) * bi, y1 + dy / 4 - std::cos(ai) * bi),
        point(x2 - dx / 4 + std::sin(aj) * bj, y2 - dy / 4 - std::cos(aj) * bj),
        point(x2, y2),
    };
    // The curve stays on the canvas, also while printing.
    canvas.bezier(curve, PaletteColour(colours.deformed));
}

void DrawResultMember(PlaneProgramState& s, PlaneCanvas& canvas, int m, const RoleColours& colours, bool printing)
{
    s.CurrentPlaneMember = s.PlaneMemberTable[m];
    PlaneMemberRecord& member = s.CurrentPlaneMember;
    if (member.NodeSpacing == 0) member.NodeSpacing = 1;
    const PixelPosition a = MemberEndPixel(s, member.JointI), b = MemberEndPixel(s, member.JointJ);
    const int kind = ClassifyMemberSection(s, member.Section);
    // Member centre line in dash-dot style.
    OutputLine(s, canvas, a.x, a.y, b.x, b.y, 12, -1, 3, 1);
    // The loop below reads the section lines this call leaves in the state.
    BuildSectionLines(s, kind, member.Angle + 90.0);
    const double angle = VectorAngle(a.x, b.x, a.y, b.y) + QuarterTurn;
    const double sc = s.ViewScale;
    double omax = -1000, omin = 1000;
    for (int k = 1; k <= s.SectionLineCount; ++k) {
        const double offset = s.SectionLineOffset[static_cast<std::size_t>(k)];
        const double r = offset * sc / 1000;
        const PolarOffset p = PolarPoint(a.x, a.y, r, angle), q = PolarPoint(b.x, b.y, r, angle);
        const int colour = s.SectionLineHidden[static_cast<std::size_t>(k)] == 0 ? colours.visibleLine : colours.undeformed;
        OutputLine(s, canvas, p.x, p.y, q.x, q.y, colour, -1, 0, 1);
        omax = std::max(omax, offset);
        omin = std::min(omin, offset);
    }
    const double rmax = omax * sc / 1000, rmin = omin * sc / 1000;
    // A cross line at each end spans the outermost section lines.
    for (const PixelPosition& end : {a, b}) {
        const PolarOffset p = PolarPoint(end.x, end.y, rmax, angle), q = PolarPoint(end.x, end.y, rmin, angle);
        OutputLine(s, canvas, p.x, p.y, q.x, q.y, colours.visibleLine, -1, 1, 1);
    }
    if (s.GridOn != 0 && !printing) {
        const int n = member.NodeSpacing;
        // n + 1 marks, evenly spaced and including both ends; each is a 3 × 3 filled box in
        // palette colour 8.
        for (int k = 1; k <= n + 1; ++k) {
            const double px = a.x + (k - 1) * (b.x - a.x) / n, py = a.y + (k - 1) * (b.y - a.y) / n;
            OutputLine(s, canvas, px - 2, py - 2, px + 1, py + 1, 15, 8, 1, 0);
        }
    }
}

void DrawResultSupport(PlaneProgramState& s, PlaneCanvas& canvas, int support, double x, double y, int c)
{
    if (support == 1) {
        // Kind c makes both calls filled boxes in colour c: a 6 × 6 square and a one-pixel-high
        // bar beneath it.
        OutputLine(s, canvas, x - 3, y - 3, x + 3, y + 3, c, c, 0, 1);
        OutputLine(s, canvas, x - 6, y + 3, x + 6, y + 3, c, c, 0, 1);
    } else if (support > 1) {
        // Supports 2 and 3 are drawn as a circle with one or two bars; support 0 or less draws
        // nothing.
        OutputCircle(s, canvas, x, y, 3, c, -1, 1);
        OutputLine(s, canvas, x - 3, y + 4, x + 3, y + 4, c, -1, 0, 1);
        if (support == 3) OutputLine(s, canvas, x - 3, y + 6, x + 3, y + 6, c, -1, 0, 1);
    }
}

}  // namespace

void DrawResultsView(PlaneProgramState& s, PlaneCanvasHost& host)
{
    PlaneCanvas& canvas = host.canvas();
    const bool printing = s.PrintingDrawing == 1;
    // With a zero scale the canvas is not even cleared; only the snap grid below is drawn.
    if (s.ViewScale != 0) {
        canvas.clear();
        double t = ZoomedTextSize(s);
        const RoleColours colours = RoleColoursFor(printing);
        const double sc = s.ViewScale, ox = s.ViewOrigin[0], oy = s.ViewOrigin[1];
        if (!printing) {
            DrawBackgroundGrid(s, canvas);
            // Axes from the model origin rightwards and upwards are drawn only while that origin
            // lies within 2000 pixels.
            if (std::fabs(sc * ox) < 2000 && std::fabs(sc * oy) < 2000) {
                OutputLine(s, canvas, sc * ox, sc * oy, s.CanvasWidth, sc * oy, 12, -1, 1, 0);
                OutputLine(s, canvas, sc * ox, sc * oy, sc * ox, 0, 12, -1, 1, 0);
            }
        }
        const bool deformed = s.ShowDisplacements == 1;
        // A load case out of range falls back to case 1.
        const int loading = s.CurrentLoadCase >= 1 && s.CurrentLoadCase <= LoadCases ? s.CurrentLoadCase : 1;
        Displacements moved;
        DeformationScale f;
        // Displacements and factors are computed for any nonzero setting, but the deformed shape
        // is drawn only for the value 1.
        if (s.ShowDisplacements != 0) {
            moved = PlaneJointDisplacements(s, loading);
            f = DeformationFactors(s, moved);
        }

        if (deformed) {
            const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
            for (int e = 1; e <= elements; ++e) DrawDeformedElement(s, canvas, e, colours, f, moved);
        } else {
            const int members = std::clamp(s.MemberCount, 0, MaxMembers);
            for (int m = 1; m <= members; ++m) DrawResultMember(s, canvas, m, colours, printing);
        }

        // The supports the analysis held the joints by: none at a free end, whatever an older file keeps there.
        const std::vector<char> freeEnds = FreeEndJoints(s);
        const int joints = std::clamp(s.JointCount, 0, MaxJoints);
        for (int j = 1; j <= joints; ++j) {
            PixelPosition at = JointPixel(s, j);
            if (deformed) {
                const JointDisplacement d = DisplacementOf(moved, j);
                at.x += d.x * sc * f.translation;
                at.y += d.y * sc * f.translation;
            }
            const PixelPosition label = JointLabelPlace(canvas, at.x, at.y);
            DrawTextItem(s, canvas, std::to_string(j), label.x, label.y, colours.jointNumber, t);
            // Joints marked as free ends get support 0, so no support symbol is drawn there.
            const int support = freeEnds[static_cast<std::size_t>(j)] ? 0 : s.PlaneJointTable[j].Support;
            DrawResultSupport(s, canvas, support, at.x, at.y, colours.deformed);
        }
        // Load symbols only on screen, in the undeformed view, with a load case chosen.
        if (s.CurrentLoadCase != 0 && !deformed && !printing) DrawLoadSymbols(s, canvas, s.CurrentLoadCase, false);
    }
    // Drawn even when the scale is zero.
    if (!printing) DrawSnapGrid(s, canvas);
}

}  // namespace kiv1
