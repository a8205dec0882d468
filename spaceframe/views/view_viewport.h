#pragma once
// The viewport of a plan or section drawing: mapping between model metres and canvas pixels, the fit of a
// zoom-all, the label size and zoom ratio, and the grid lines and snap marks of a view.

#include "spaceframe/model/program_state.h"

#include <vector>

namespace kiv3d {

using Viewport = ProgramState::Viewport;

// Pixel column and row of a model point (h or x to the right, z or y upwards), not rounded.
inline double PixelX(const Viewport& v, double x) { return (x + v.OriginX) * v.Scale; }
inline double PixelY(const Viewport& v, double y) { return (v.OriginY - y) * v.Scale; }
// Model coordinates of a pixel.
inline double ModelX(const Viewport& v, double px) { return px / v.Scale - v.OriginX; }
inline double ModelY(const Viewport& v, double py) { return v.OriginY - py / v.Scale; }

// Sets the window fields from the scale, the origins and the canvas size kept in the viewport.
void SetWindowFromOrigin(Viewport& v);

// The extent a zoom-all fits: from Low to High in each direction (model metres).
struct FitExtent {
    double LowX = 0, HighX = 0, LowY = 0, HighY = 0;
};

// The extent to fit for the points collected between (minX, maxX) and (minY, maxY); `found` is false when no
// point was collected. The model's own extent is fitted; the origin is kept in it (at the left or the
// bottom) only when it lies inside the extent or within a quarter of the span of it. A span of 0 becomes
// defaultX (defaultY); so does one above `largestSpan` (pass 0 for no such limit). Without points the
// extent is 0 to emptyX and 0 to emptyY.
FitExtent ZoomAllExtent(bool found, double minX, double maxX, double minY, double maxY, double defaultX,
                        double defaultY, double largestSpan, double emptyX, double emptyY);

// Fits the viewport to the extent on a canvas of width × height pixels with `margin` pixels on each side:
// the extent's low corner lies `margin` pixels from the left and from the bottom edge.
void FitViewport(Viewport& v, const FitExtent& e, int width, int height, int margin);

// Label size: LabelFontSize × Scale / ZoomAllScale, rounded, at most `largest` (pass 0 for no limit).
float ViewLabelSize(const ProgramState& s, const Viewport& v, float largest);
// Scale / ZoomAllScale (1 before a zoom-all).
double ViewZoomRatio(const Viewport& v);

// One grid line of a view.
struct GridLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Bright = false;  // every fifth line
};
// Grid step multiplier for snap step `step` on a canvas of `count` steps: 1, or 10, 100, ... so that at most
// about 100 lines are drawn and they are never closer than 4 pixels; 0 when the step is 0 or less, or when
// no grid can be shown (a step of no pixel size, or more lines than any multiplier thins out).
double GridMultiplier(double step, double scale, double count);
// The grid lines of the quarter right of and above the axes, from the axes to the top and right edges.
// `sectionRows` counts the rows over the whole canvas height as the section view does; the plan counts them
// from the origin up. None when the step is 0 or less or the grid cannot be shown; never more than about 100
// lines each way, whatever the step, scale and origin.
std::vector<GridLine> ViewGridLines(const Viewport& v, int width, int height, double step, bool sectionRows);

// Places of the snap marks of a view (pixels, not rounded); none when the step is 0 or less.
struct SnapMark {
    double X = 0, Y = 0;
};
std::vector<SnapMark> SnapMarkPlaces(const Viewport& v, int width, int height, double step);

}  // namespace kiv3d
