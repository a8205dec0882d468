#pragma once
// The view of the plane-frame canvas: the mapping between model metres and canvas pixels, the fit of
// the frame into the canvas with the redraw of the current mode, the cursor clipping and the copy of
// the canvas into the overview window.
//
// A model point (X, Y) lies at canvas pixel (s·(X + Ox), s·(Oy − Y)), s = ViewScale and
// (Ox, Oy) = ViewOrigin; joints and member ends are drawn at the floor of these values.

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

struct PixelPosition {
    double x = 0;
    double y = 0;
};

// Canvas pixel of a model point (unrounded).
PixelPosition ModelToCanvas(const PlaneProgramState& s, double x, double y);
// Canvas pixel of joint j, floored as the drawings place joints.
PixelPosition JointPixel(const PlaneProgramState& s, int joint);
// Model point of a canvas pixel.
PixelPosition CanvasToModel(const PlaneProgramState& s, double px, double py);
// ViewScale over the scale of the last fit (1 right after a fit; 1 too before any fit).
double ZoomRatio(const PlaneProgramState& s);

// Fits the view to the frame (to 0..30 m by 0..10 m with fewer than three members) and keeps a copy
// in SavedView; draws nothing.
void FitView(PlaneProgramState& s);
// Redraws the current mode without fitting: the model view in data input, else the moment diagram
// when it is switched on, else the results view. With honourPrinting the results view is chosen
// while a drawing prints, whatever the moment display.
void RedrawCurrentMode(PlaneProgramState& s, PlaneCanvasHost& host, bool honourPrinting = false);
// FitView, then the redraw of the current mode (the results view while a drawing prints); the moment
// diagram is fitted to the canvas here.
void FitAndRedraw(PlaneProgramState& s, PlaneCanvasHost& host);

// Mode 0 confines the cursor to the screen less its bottom 5 rows, mode 1 to the canvas moved 20
// pixels down; another mode hands on the previous rectangle. Records the mode in CursorClipMode.
void ClipCursorToCanvas(PlaneProgramState& s, PlaneCanvasHost& host, int mode);

// Copies the canvas, reduced to one fifth, into the overview window's canvas (showing the window for
// the copy and hiding it again). Nothing happens without an overview window.
void UpdateOverviewThumbnail(PlaneProgramState& s, PlaneCanvasHost& host);

}  // namespace kiv1
