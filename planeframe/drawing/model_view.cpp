/*
 * Paints the data-input picture on the host's canvas in layers, each over the last: background
 * grid and axes, every member's section band, dash-dot centre lines, joint numbers and supports,
 * the chosen load case, then snap crosses. Each band copies its member into CurrentPlaneMember and
 * reads back the section offsets that BuildSectionLines leaves in the state, so those fields hold
 * the last member drawn. Joint numbers come after bands and lines because JointLabelPlace picks
 * their place by reading pixels already on the canvas.
 */
#include "planeframe/drawing/model_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/drawing/drawing_geometry.h"
#include "planeframe/drawing/drawing_parts.h"
#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/plane_output.h"
#include "planeframe/drawing/section_kind.h"
#include "planeframe/drawing/section_lines.h"

namespace kiv1 {
namespace {

constexpr CanvasColour BandColour = CanvasRgb(0, 0, 192);
constexpr CanvasColour SideLineColour = CanvasRgb(192, 192, 255);
constexpr CanvasColour SnapCrossColour = CanvasRgb(255, 255, 160);

// Fills the band between the outermost section offsets at both ends, then strokes each offset line
// along the member. Offsets are divided by 1000 and scaled by ViewScale, so an offset of 150 at
// ViewScale 40 lies 6 pixels from the centre line.
void DrawMemberBand(PlaneProgramState& s, PlaneCanvas& canvas, int m)
{
    s.CurrentPlaneMember = s.PlaneMemberTable[m];
    PlaneMemberRecord& member = s.CurrentPlaneMember;
    // Zero divisions would divide by zero in the division marks below; one division marks just the
    // two ends.
    if (member.NodeSpacing == 0) member.NodeSpacing = 1;
    const PixelPosition a = MemberEndPixel(s, member.JointI), b = MemberEndPixel(s, member.JointJ);
    const int kind = ClassifyMemberSection(s, member.Section);
    BuildSectionLines(s, kind, member.Angle + 90.0);
    const double angle = VectorAngle(a.x, b.x, a.y, b.y) + QuarterTurn;
    double omax = -1000, omin = 1000;
    for (int k = 1; k <= s.SectionLineCount; ++k) {
        omax = std::max(omax, s.SectionLineOffset[static_cast<std::size_t>(k)]);
        omin = std::min(omin, s.SectionLineOffset[static_cast<std::size_t>(k)]);
    }
    const double sc = s.ViewScale;
    const PolarOffset iMax = PolarPoint(a.x, a.y, omax * sc / 1000, angle);
    const PolarOffset iMin = PolarPoint(a.x, a.y, omin * sc / 1000, angle);
    const PolarOffset jMax = PolarPoint(b.x, b.y, omax * sc / 1000, angle);
    const PolarOffset jMin = PolarPoint(b.x, b.y, omin * sc / 1000, angle);
    // Coordinates are clamped to ±1e8 before the int cast, so a corner far off the canvas cannot
    // overflow int.
    auto corner = [](const PolarOffset& p) {
        return CanvasPoint{static_cast<int>(std::clamp(RoundEven(p.x), -1.0e8, 1.0e8)),
                           static_cast<int>(std::clamp(RoundEven(p.y), -1.0e8, 1.0e8))};
    };
    canvas.polygon({corner(iMax), corner(iMin), corner(jMin), corner(jMax)}, BandColour, BandColour);

    for (int k = 1; k <= s.SectionLineCount; ++k) {
        const double r = s.SectionLineOffset[static_cast<std::size_t>(k)] * sc / 1000;
        const PolarOffset p = PolarPoint(a.x, a.y, r, angle), q = PolarPoint(b.x, b.y, r, angle);
        if (s.SectionLineHidden[static_cast<std::size_t>(k)] == 0) {
            canvas.line(p.x, p.y, q.x, q.y, SideLineColour);
        } else {
            // Hidden lines are dotted; the pen goes back to solid so later lines keep their style.
            canvas.setPenStyle(PenStyle::Dot);
            canvas.line(p.x, p.y, q.x, q.y, PaletteColour(9));
            canvas.setPenStyle(PenStyle::Solid);
        }
    }
    canvas.line(iMax.x, iMax.y, iMin.x, iMin.y, SideLineColour);
    canvas.line(jMax.x, jMax.y, jMin.x, jMin.y, SideLineColour);

    if (s.GridOn != 0) {
        const int n = member.NodeSpacing;
        for (int k = 1; k <= n + 1; ++k) {
            const double px = a.x + (k - 1) * (b.x - a.x) / n, py = a.y + (k - 1) * (b.y - a.y) / n;
            canvas.filledBox(px - 2, py - 2, px + 1, py + 1, PaletteColour(15));
        }
    }
}

// Support 1 is a filled square on a base line, 2 a circle over one line, 3 a circle over two
// lines; 0 draws nothing.
void DrawSupport(PlaneCanvas& canvas, int support, double x, double y, CanvasColour colour)
{
    if (support == 1) {
        canvas.filledBox(x - 3, y - 3, x + 3, y + 3, colour);
        canvas.line(x - 6, y + 3, x + 6, y + 3, colour);
    } else if (support >= 2) {
        canvas.circle(x, y, 3, colour);
        canvas.line(x - 3, y + 4, x + 3, y + 4, colour);
        if (support == 3) canvas.line(x - 3, y + 6, x + 3, y + 6, colour);
    }
}

}  // namespace

void DrawModelView(PlaneProgramState& s, PlaneCanvasHost& host)
{
    PlaneCanvas& canvas = host.canvas();
    // With no scale yet nothing is drawn, and DrawSnapGrid then returns at once, so only the
    // analysis button is set.
    if (s.ViewScale != 0) {
        canvas.clear();
        double t = ZoomedTextSize(s);
        const double sc = s.ViewScale, ox = s.ViewOrigin[0], oy = s.ViewOrigin[1];
        DrawBackgroundGrid(s, canvas);
        // Axes are drawn only while the origin pixel lies within 2000 of the canvas corner on both
        // axes; they run from the origin to the right edge and to the top.
        if (std::fabs(sc * ox) < 2000 && std::fabs(sc * oy) < 2000) {
            canvas.line(sc * ox, sc * oy, s.CanvasWidth, sc * oy, PaletteColour(12));
            canvas.line(sc * ox, sc * oy, sc * ox, 0, PaletteColour(12));
        }
        const int members = std::clamp(s.MemberCount, 0, MaxMembers);
        for (int m = 1; m <= members; ++m) DrawMemberBand(s, canvas, m);

        // Centre lines go over all the bands, so a band drawn later cannot hide an earlier
        // member's line.
        canvas.setPenStyle(PenStyle::DashDot);
        for (int m = 1; m <= members; ++m) {
            const PlaneMemberRecord& member = s.PlaneMemberTable[m];
            const PixelPosition a = MemberEndPixel(s, member.JointI), b = MemberEndPixel(s, member.JointJ);
            canvas.line(a.x, a.y, b.x, b.y, PaletteColour(12));
        }
        canvas.setPenStyle(PenStyle::Solid);

        // The supports as the run holds the joints: none at a free end, whatever support an older
        // file keeps there.
        const std::vector<char> freeEnds = JointsLeftOutOfAnalysis(s);
        const int joints = std::clamp(s.JointCount, 0, MaxJoints);
        for (int j = 1; j <= joints; ++j) {
            const PixelPosition at = JointPixel(s, j);
            const PixelPosition label = JointLabelPlace(canvas, at.x, at.y);
            DrawTextItem(s, canvas, std::to_string(j), label.x, label.y, 15, t);
            const int support = freeEnds[static_cast<std::size_t>(j)] ? 0 : s.PlaneJointTable[j].Support;
            DrawSupport(canvas, support, at.x, at.y, PaletteColour(14));
        }
        // Loads are drawn last of the model, so their symbols lie over members and supports; true
        // asks for a rounded hatch count.
        if (s.CurrentLoadCase != 0) DrawLoadSymbols(s, canvas, s.CurrentLoadCase, true);
    }
    DrawSnapGrid(s, canvas);
    host.setAnalysisEnabled(s.JointCount != 0 && s.MemberCount != 0);
}

void DrawSnapGrid(PlaneProgramState& s, PlaneCanvas& canvas)
{
    if (s.SnapOn == 0 || !(s.SnapStep > 0) || s.ViewScale == 0) return;
    const double sc = s.ViewScale, ox = s.ViewOrigin[0], oy = s.ViewOrigin[1];
    // d is the pixel length of one snap step; nx and ny count the steps from the origin to the
    // right edge and to the top. For example, ViewScale 20, origin X 2, width 800 and step 0.5
    // give d = 10 and nx = (800 − 40) / 10 + 1 = 77.
    const double d = sc * s.SnapStep;
    auto count = [](double v) { return static_cast<int>(RoundEven(std::clamp(v, -1.0e9, 1.0e9))); };
    const int nx = count((s.CanvasWidth - sc * ox) / d) + 1;
    const int ny = count(sc * oy / d) + 1;
    const GridMarks marks = GridMarksOf(d, std::max(nx, ny));
    // A gap of zero means GridMarksOf found no grid to mark, so no crosses are drawn.
    if (!(marks.gap > 0)) return;
    // The crosses reach 1 pixel left of and 2 right of their point: those touching the canvas are drawn.
    const IndexRange across = VisibleIndices(sc * ox, marks.gap, -2, s.CanvasWidth + 1, 0);
    // The gap is negated because screen y falls as model Y rises, so the rows go up from the
    // origin row.
    const IndexRange up = VisibleIndices(sc * oy, -marks.gap, -2, s.CanvasHeight + 1, 0);
    for (int k = 0; k < across.count; ++k) {
        const double px = sc * ox + (across.first + k) * marks.gap;
        for (int l = 0; l < up.count; ++l) {
            const double py = sc * oy - (up.first + l) * marks.gap;
            canvas.line(px - 1, py, px + 2, py, SnapCrossColour);
            canvas.line(px, py - 1, px, py + 2, SnapCrossColour);
        }
    }
}

}  // namespace kiv1
