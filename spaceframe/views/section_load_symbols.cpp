/*
 * Draws the current load case's loads in the section view. Member loads are first grouped by
 * member in a single pass over the load table. A member with both ends in the band then draws
 * those of its loads whose direction matches the member: distributed loads as numbered trapezoids,
 * the others as arrows. Joint loads in the band follow as force arrows built from the horizontal
 * component along the section and from Pz.
 */
#include "spaceframe/views/section_load_symbols.h"

#include "spaceframe/ui/draw_text_item.h"
#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/load_symbol_geometry.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kiv3d {
namespace {

using platform::rgb;

int FloorPixel(double p) { return static_cast<int>(std::clamp(std::floor(p), -1e7, 1e7)); }

// Every line is drawn in the same colour and at the width given.
void DrawLines(platform::Surface& canvas, const std::vector<SymbolLine>& lines, int width)
{
    for (const SymbolLine& l : lines) DrawStyledLine(canvas, l.A.X, l.A.Y, l.B.X, l.B.Y, rgb(255, 100, 50), LineStyle::Solid, width);
}

}  // namespace

void DrawSectionLoadSymbols(ViewContext& c, platform::Surface& canvas)
{
    ProgramState& s = c.s;
    const Viewport& v = s.SectionViewport;
    // Nothing is drawn for the unloaded case or an unfitted viewport.
    if (s.CurrentLoadCase == 0 || !(v.Scale > 0)) return;
    const double k = LoadUnit(s, v.Scale);
    const double zoom = ViewZoomRatio(v);
    float labelSize = ViewLabelSize(s, v, 16);
    const int viewDirection = ViewLoadDirection(s);
    const auto valid = [&](int j) { return j >= 1 && j <= s.JointCount; };

    // Loads of each member, found through one pass over the load table.
    std::vector<std::vector<int>> loadsOf;
    for (int r = 1; r <= s.MemberLoadCount; ++r) {
        const MemberLoadRecord& load = s.MemberLoadTable[r];
        if (load.LoadCase != s.CurrentLoadCase || load.Member < 1 || load.Member > s.MemberCount) continue;
        // Sized only when the first matching load turns up, so with no such loads the member loop
        // does not run at all. Slot 0 is unused.
        if (loadsOf.empty()) loadsOf.resize(static_cast<std::size_t>(s.MemberCount) + 1);
        loadsOf[static_cast<std::size_t>(load.Member)].push_back(r);
    }
    for (int m = 1; m < static_cast<int>(loadsOf.size()); ++m) {
        if (loadsOf[static_cast<std::size_t>(m)].empty()) continue;
        const MemberRecord& member = s.MemberTable[m];
        if (!valid(member.JointI) || !valid(member.JointJ)) continue;
        const JointRecord* a = &s.JointTable[member.JointI];
        const JointRecord* b = &s.JointTable[member.JointJ];
        if (a->OnSectionPlane != 1 || b->OnSectionPlane != 1) continue;
        // Put into the same left-to-right order as the member's strip, so the symbols agree with
        // it.
        if (SectionH(s, *a) > SectionH(s, *b)) std::swap(a, b);
        const int xI = FloorPixel(PixelX(v, SectionH(s, *a))), yI = FloorPixel(PixelY(v, a->Z));
        const int xJ = FloorPixel(PixelX(v, SectionH(s, *b))), yJ = FloorPixel(PixelY(v, b->Z));
        // A member whose plan length is under 0.1 takes the view's load direction; any other
        // member takes direction 2. Only loads with that direction are drawn.
        const int direction = std::hypot(b->X - a->X, b->Y - a->Y) < 0.1 ? viewDirection : 2;
        int count = 0;
        for (const int r : loadsOf[static_cast<std::size_t>(m)]) {
            const MemberLoadRecord& load = s.MemberLoadTable[r];
            if (load.Direction != direction) continue;
            // Counted before the Drawn test, so a label shows the load's place among the member's
            // loads of this direction, whether or not the earlier ones were drawn.
            ++count;
            const MemberLoadSymbol sym = MemberLoadGeometry(load, xI, yI, xJ, yJ, v.Scale, member.SectionViewValue, k, zoom);
            if (!sym.Drawn) continue;
            if (sym.Distributed) {
                std::vector<platform::Point> corners;
                for (const SymbolPoint& p : sym.Trapezoid) corners.push_back(RoundedPoint(p.X, p.Y));
                DrawMergedPolygon(canvas, corners, rgb(255, 255, 100), rgb(200, 200, 0));
                DrawTextItem(std::to_string(count) + "#", static_cast<float>(sym.LabelPlace.X),
                             static_cast<float>(sym.LabelPlace.Y), 14, labelSize, canvas, c.print);
            } else {
                DrawLines(canvas, sym.Arrow, sym.LineWidth);
            }
        }
    }

    // The arrow width is the zoom rounded, at least 1: a zoom of 0.4 gives 1, and 2.6 gives 3.
    const int width = std::max(1, static_cast<int>(std::nearbyint(zoom)));
    const bool alongX = SectionRunsAlongX(s);
    // Capped by the list limit and by the table's size less slot 0.
    const int rows = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    for (int r = 1; r <= rows; ++r) {
        const JointLoadRecord& load = s.JointLoadTable[r];
        // A row with joint 0 ends the list.
        if (load.Joint == 0) break;
        if (load.LoadCase != s.CurrentLoadCase || !valid(load.Joint)) continue;
        const JointRecord& joint = s.JointTable[load.Joint];
        if (joint.OnSectionPlane != 1) continue;
        // Uses the load's horizontal component along the direction the section runs.
        const double ph = alongX ? load.Px : load.Py;
        const int x = FloorPixel(PixelX(v, SectionH(s, joint))), y = FloorPixel(PixelY(v, joint.Z));
        DrawLines(canvas, JointForceArrow(ph, load.Pz, x, y, k, zoom), width);
    }
}

}  // namespace kiv3d
