/*
 * Maps model points to canvas pixels with ViewScale and ViewOrigin, fits those values to the
 * frame, redraws whichever drawing mode is current, confines the cursor and fills the overview
 * thumbnail. FitView is the only function here that writes ViewScale, ViewOrigin, ViewWindow and
 * SavedView; the mapping functions and ZoomRatio only read them. FitAndRedraw therefore fits
 * first, so that every drawing it starts already uses the new scale.
 */
#include "planeframe/drawing/plane_view.h"

#include <algorithm>
#include <cmath>

#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/moment_diagram.h"
#include "planeframe/drawing/plane_canvas.h"
#include "planeframe/drawing/results_view.h"

namespace kiv1 {

PixelPosition ModelToCanvas(const PlaneProgramState& s, double x, double y)
{
    // Y is flipped so model up is canvas up; e.g. scale 10, origin (4, 50): model (1, 2) gives
    // pixel (50, 480).
    return {s.ViewScale * (x + s.ViewOrigin[0]), s.ViewScale * (s.ViewOrigin[1] - y)};
}

PixelPosition JointPixel(const PlaneProgramState& s, int joint)
{
    const PlaneJointRecord& j = s.PlaneJointTable[joint];
    const PixelPosition p = ModelToCanvas(s, j.X, j.Y);
    // Floor, not rounding: 12.7 becomes 12 and −0.3 becomes −1.
    return {std::floor(p.x), std::floor(p.y)};
}

PixelPosition CanvasToModel(const PlaneProgramState& s, double px, double py)
{
    // A zero scale has no inverse, so model point (0, 0) is returned instead of dividing by zero.
    if (s.ViewScale == 0) return {};
    return {px / s.ViewScale - s.ViewOrigin[0], s.ViewOrigin[1] - py / s.ViewScale};
}

double ZoomRatio(const PlaneProgramState& s)
{
    // SavedView[0] is still zero before the first fit.
    if (s.SavedView[0] == 0) return 1;
    return s.ViewScale / s.SavedView[0];
}

void FitView(PlaneProgramState& s)
{
    // Bounds start at 0 for frames too, so the model origin always lies inside the box that is
    // measured.
    double minX = 0, maxX = 30, minY = 0, maxY = 10;
    if (s.MemberCount >= 3) {
        minX = maxX = minY = maxY = 0;
        const int joints = std::clamp(s.JointCount, 0, MaxJoints);
        for (int j = 1; j <= joints; ++j) {
            const PlaneJointRecord& r = s.PlaneJointTable[j];
            minX = std::min(minX, static_cast<double>(r.X));
            maxX = std::max(maxX, static_cast<double>(r.X));
            minY = std::min(minY, static_cast<double>(r.Y));
            maxY = std::max(maxY, static_cast<double>(r.Y));
        }
    }
    double w = std::fabs(maxX - minX), h = std::fabs(maxY - minY);
    if (w == 0) w = 30;
    if (h == 0) h = 10;
    // 40 pixels of margin on each side; e.g. an 880 × 480 canvas and a 20 × 15 m frame: 800 / 20 =
    // 40, but 15 · 40 = 600 > 400, so scale = 400 / 15 ≈ 26.7.
    double scale = (s.CanvasWidth - 80) / w;
    if (h * scale > s.CanvasHeight - 80) scale = (s.CanvasHeight - 80) / h;
    s.ViewScale = scale;
    // Puts model (0, 0) at pixel (40, CanvasHeight − 40), the lower-left corner of the margin.
    s.ViewOrigin = {40 / scale, (s.CanvasHeight - 40) / scale};
    s.ViewWindow = {-s.ViewOrigin[0], s.CanvasWidth / scale, -s.ViewOrigin[1], s.CanvasHeight / scale};
    // Order: scale first (ZoomRatio reads it), then window entries 0, 2, 1, 3, then the origin.
    s.SavedView = {scale, s.ViewWindow[0], s.ViewWindow[2], s.ViewWindow[1], s.ViewWindow[3], s.ViewOrigin[0],
                   s.ViewOrigin[1]};
}

void RedrawCurrentMode(PlaneProgramState& s, PlaneCanvasHost& host, bool honourPrinting)
{
    // Data input always shows the model view, whatever the printing and moment settings.
    if (s.ResultsMode == 0)
        DrawModelView(s, host);
    else if (honourPrinting && s.PrintingDrawing == 1)
        DrawResultsView(s, host);
    else if (s.ShowMoments == 1)
        RedrawMomentDiagram(s, host);
    else
        DrawResultsView(s, host);
}

void FitAndRedraw(PlaneProgramState& s, PlaneCanvasHost& host)
{
    FitView(s);
    // The moment diagram is fitted here, once: pan, wheel and zoom then move it as they move any view.
    if (s.ResultsMode != 0 && s.PrintingDrawing != 1 && s.ShowMoments == 1)
        DrawMomentDiagram(s, host);
    else
        RedrawCurrentMode(s, host, true);
}

void ClipCursorToCanvas(PlaneProgramState& s, PlaneCanvasHost& host, int mode)
{
    s.CursorClipMode = mode;
    if (mode == 0) {
        // The bottom 5 screen rows are left outside the rectangle.
        s.CursorClipRect = {0, 0, s.ScreenPixels[0], s.ScreenPixels[1] - 5};
    } else if (mode == 1) {
        const PixelRect canvas = host.canvasPlacement();
        // The canvas placement is moved 20 pixels down, keeping its width and height.
        s.CursorClipRect = {canvas.left, canvas.top + 20, canvas.right, canvas.bottom + 20};
    }
    // Any other mode reaches here with the rectangle left from an earlier call.
    host.clipCursor({s.CursorClipRect[0], s.CursorClipRect[1], s.CursorClipRect[2], s.CursorClipRect[3]});
}

void UpdateOverviewThumbnail(PlaneProgramState&, PlaneCanvasHost& host)
{
    PlaneCanvas* overview = host.overviewCanvas();
    if (overview == nullptr) return;
    host.setOverviewVisible(true);
    const PlaneCanvas& source = host.canvas();
    // Rounded, e.g. a width of 803 gives 161 thumbnail columns.
    const int width = static_cast<int>(std::nearbyint(source.width() / 5.0));
    const int height = static_cast<int>(std::nearbyint(source.height() / 5.0));
    // A plain copy of every fifth pixel, no blending.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::int32_t c = source.pixel(x * 5, y * 5);
            // pixel() returns −1 where the surface has no pixel; those points are skipped. Each
            // copied point is a one-pixel filled box.
            if (c >= 0) overview->filledBox(x, y, x, y, static_cast<CanvasColour>(c));
        }
    host.setOverviewVisible(false);
}

}  // namespace kiv1
