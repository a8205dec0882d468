#pragma once
// Pieces the model view and the results view draw alike: the background grid, the place of a joint
// number, the support symbols, and the member and joint loads of a load case.

#include <string>

#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Grid lines and snap marks are drawn no closer than this many pixels.
inline constexpr double MinGridMarkPixels = 5;

// Which steps of a grid get a mark: every `stride`-th step, `gap` pixels apart (0 when there is no grid).
struct GridMarks {
    double stride = 1;
    double gap = 0;
};

// The marks of a grid whose step is `pixelsPerStep` pixels long, when `marksToEdge` steps reach the
// canvas edge: every tenth step beyond a hundred, and in steps of ten until the marks lie at least
// MinGridMarkPixels apart.
GridMarks GridMarksOf(double pixelsPerStep, double marksToEdge);

// The whole indices first, first + 1, ... (count of them) whose marks base + i * gap lie within
// low..high, i >= the first asked for; never more than fit into low..high.
struct IndexRange {
    double first = 0;
    int count = 0;
};
IndexRange VisibleIndices(double base, double gap, double low, double high, double first);

// The grid of SnapStep over the quarter X > 0, Y > 0 (every fifth line lighter); nothing when
// SnapStep or GridOn is not positive. Only lines on the canvas are visited.
void DrawBackgroundGrid(const PlaneProgramState& s, PlaneCanvas& canvas);

// Where a joint's number goes: the first of (x + 4, y), (x, y − 4), (x, y + 8), (x − 8, y) whose pixel
// is black or light grey; (x + 4, y) when none is.
PixelPosition JointLabelPlace(const PlaneCanvas& canvas, double x, double y);

// Text size of the drawings: LabelFontSize × zoom rounded, at most 20.
double ZoomedTextSize(const PlaneProgramState& s);

// The loads of load case c (1..4) in symbols; hatchRounded chooses 7·z rounded (model view) or 7·z
// as it is (results view) for the number of hatch lines.
void DrawLoadSymbols(PlaneProgramState& s, PlaneCanvas& canvas, int c, bool hatchRounded);

// The canvas position of joint j, floored; row 0 (a member end 0) is the model origin.
PixelPosition MemberEndPixel(const PlaneProgramState& s, int joint);

}  // namespace kiv1
