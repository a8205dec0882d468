#include "spaceframe/views/pointer_readout.h"

#include "spaceframe/model/number_routines.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {
namespace {

std::string Shown(const char* axis, double value) { return axis + FormatNumber(value, "##0.###"); }

// The marker's corner for the point (h or x, z or y) of viewport v: 3 pixels left of and above its pixel,
// the pixel rounded down and held where a window position can lie.
void PlaceMarker(PointerReadout& r, const Viewport& v, double x, double y)
{
    const auto corner = [](double pixel) {
        const double whole = std::floor(pixel);
        return static_cast<int>(std::clamp(std::isnan(whole) ? 0.0 : whole, -1e6, 1e6)) - PointMarkerOffset;
    };
    r.MarkOtherView = true;
    r.MarkerLeft = corner(PixelX(v, x));
    r.MarkerTop = corner(PixelY(v, y));
}

}  // namespace

PointerReadout ReadPointer(const ProgramState& s, GestureViewKind view, double x, double y)
{
    PointerReadout r;
    if (view == GestureViewKind::Plan) {
        const Viewport& v = s.PlanViewport;
        if (!(v.Scale > 0)) return r;
        const double px = ModelX(v, x), py = ModelY(v, y), pz = PlanLevelAt(s, px, py);
        r.X = Shown("X=", px);
        r.Y = Shown("Y=", py);
        r.Z = Shown("Z=", pz);
        if (s.ViewFlags[1] != 0 && s.SectionViewport.Scale > 0)
            PlaceMarker(r, s.SectionViewport, SectionRunsAlongX(s) ? px : py, pz);
        return r;
    }
    const Viewport& v = s.SectionViewport;
    if (!(v.Scale > 0)) return r;
    const double h = ModelX(v, x), z = ModelY(v, y);
    const bool alongX = SectionRunsAlongX(s);
    // While a member is drawn the read-out measures from its first end.
    const bool fromFirstEnd = s.MemberDrawMode == 1;
    const double shownH = fromFirstEnd ? h - s.PickPointsX[3] : h;
    const double shownZ = fromFirstEnd ? z - s.PickPointsY[3] : z;
    const double shownC = SectionCrossCoordinate(s, shownH);
    r.X = Shown("X=", alongX ? shownH : shownC);
    r.Y = Shown("Y=", alongX ? shownC : shownH);
    r.Z = Shown("Z=", shownZ);
    if (s.ViewFlags[0] != 0 && s.PlanViewport.Scale > 0) {
        const double c = SectionCrossCoordinate(s, h);
        PlaceMarker(r, s.PlanViewport, alongX ? h : c, alongX ? c : h);
    }
    return r;
}

}  // namespace kiv3d
