#pragma once
// Geometry of the plan level and the section plane: the height of the plan level at a plan point, where the
// section line lies across the section, the foot of a perpendicular, the plan level band, the horizontal
// coordinate of a point in the section, and whether a point lies on a drawn segment.

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Height of the plan level at (x, y): the plane through the section line that is horizontal across it,
// interpolated along the line's longer plan direction (Y on a tie). A line whose ends coincide in plan gives
// the height of its first end.
double PlanLevelAt(const ProgramState& s, double x, double y);

// The across coordinate of the section line at the along-section coordinate h (Y for a section along X, X
// for one along Y); 0 when the line runs square to the section direction.
double SectionCrossCoordinate(const ProgramState& s, double h);

struct FootOfPerpendicular {
    double Distance = 0;
    double X = 0, Y = 0;
};
// The foot of the perpendicular from (px, py) to the unbounded line through (x1, y1), (x2, y2), and the
// distance to it. A vertical line gives (x2, py), a horizontal one (px, y2).
FootOfPerpendicular PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py);

// The plan level band: heights from Low to High (both included).
struct HeightBand {
    double Low = 0, High = 0;
    bool Contains(double z) const { return Low <= z && z <= High; }
};
HeightBand PlanLevelBand(const ProgramState& s);

// True when the section runs along X (SectionOrientation[0] is 1), else it runs along Y.
inline bool SectionRunsAlongX(const ProgramState& s) { return s.SectionOrientation[0] == 1.0f; }
// The horizontal coordinate of a joint in the section: X along X, Y along Y.
inline double SectionH(const ProgramState& s, const JointRecord& j) { return SectionRunsAlongX(s) ? j.X : j.Y; }

// Whether (px, py) lies on the segment within `tolerance` (same units): 0 hit, 10 miss. A vertical or
// horizontal segment hits only between its ends (ends included); any other only inside the lens between its
// ends.
int SegmentHitTest(double x1, double y1, double x2, double y2, double px, double py, double tolerance);

}  // namespace kiv3d
