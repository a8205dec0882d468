#pragma once
// The lines and planes a structure's joints may be meant on: each fitted so that the farthest joint stands
// as close to it as it can (not the least squares), since a typed joint stands within the typing tolerance
// of where it is meant. A three-joint line kinked by k has a line passing k/2 from each joint, so it is
// laid straight while k is at most twice the tolerance, as a three-hinged arch of rise f is a mechanism
// within the typing while f is. Plumb and level lines (in a plane frame, along its Y and X) and level and
// vertical planes are tried first (a beam typed level to the millimetre is meant level, not on the tilt its
// joints fit best); nothing in a space frame's plan is nearer one bearing than another, so there the lines
// along X and Y are no more than a line on any other bearing.

#include "platform/mechanics/vector3.h"

#include <vector>

namespace platform::mechanics {

struct FittedLine {
    Vector3 point{}, direction{};
    double off = 0;  // the farthest point's distance from it (m)
    bool found = false;
};

struct FittedPlane {
    Vector3 point{}, normal{};
    double off = 0;
    bool found = false;
};

// The line along coordinate axis `axis` (0 x, 1 y, 2 z) that the points stand nearest.
FittedLine AxisLineFit(const std::vector<Vector3>& points, int axis);
// The line along coordinate axis `axis` through the place across it that more than half of the points share
// exactly (a beam typed level but for one joint is meant at the level most of its joints have); none where
// no place is so shared.
FittedLine SharedAxisLine(const std::vector<Vector3>& points, int axis);
// The level line (z the same along it) the points stand nearest: their plan places on a line, at the height
// more than half of them share exactly (a beam typed level but for one joint is meant at the level most of
// its joints have), else at the middle of their heights' spread.
FittedLine LevelLineFit(const std::vector<Vector3>& points);
// The line the points stand nearest, of any direction; where they stand within `tolerance` of the line
// that fits them in least squares, or clearly beyond it, that line.
FittedLine BestLineFit(const std::vector<Vector3>& points, double tolerance);
// Lines of one direction, one for each group of points, that the groups stand nearest together.
std::vector<FittedLine> ParallelLinesFit(const std::vector<std::vector<Vector3>>& groups);

// The plane across coordinate axis `axis` the points stand nearest.
FittedPlane AxisPlaneFit(const std::vector<Vector3>& points, int axis);
// The vertical plane the points stand nearest (their heights kept).
FittedPlane VerticalPlaneFit(const std::vector<Vector3>& points);
// The plane the points stand nearest, of any direction (as BestLineFit).
FittedPlane BestPlaneFit(const std::vector<Vector3>& points, double tolerance);

// The points moved square onto the line or plane; a coordinate that every point shares stays as it is,
// and a vertical plane keeps every point's height.
std::vector<Vector3> OntoLine(const std::vector<Vector3>& points, const FittedLine& line);
std::vector<Vector3> OntoPlane(const std::vector<Vector3>& points, const FittedPlane& plane);

}  // namespace platform::mechanics
