#pragma once
// What the plane-frame drawing and mouse editing ask of the main window: its canvas, the overview
// window's canvas, the analysis button, the cursor clipping, the prompt line, the rubber-band lines
// and messages. The main window implements it; tests use a recording host on an image canvas.

#include <string>
#include <vector>

namespace kiv1 {

class PlaneCanvas;

// A rectangle in pixels: left, top, right, bottom.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One rubber-band line of a joint move: from the far end of a member (canvas pixels) to the cursor.
struct RubberBand {
    double fromX = 0;
    double fromY = 0;
    double toX = 0;
    double toY = 0;
    int width = 3;
    friend bool operator==(const RubberBand&, const RubberBand&) = default;
};

class PlaneCanvasHost {
public:
    virtual ~PlaneCanvasHost() = default;

    // The main window's canvas.
    virtual PlaneCanvas& canvas() = 0;
    // The overview window's canvas, or null when there is no overview window.
    virtual PlaneCanvas* overviewCanvas() = 0;
    // Shows or hides the overview window.
    virtual void setOverviewVisible(bool visible) = 0;
    // The canvas's left, top, width and height in the main window's pixels (as a PixelRect whose right
    // and bottom are left + width and top + height).
    virtual PixelRect canvasPlacement() const = 0;
    // Confines the mouse cursor to this screen rectangle.
    virtual void clipCursor(const PixelRect& rect) = 0;
    // Enables or disables the analysis button.
    virtual void setAnalysisEnabled(bool enabled) = 0;
    // The prompt line's text (already in the chosen language; empty hides the prompt).
    virtual void setPrompt(const std::string& text) = 0;
    // Shows these rubber-band lines (all of them, however many) and hides any others.
    virtual void showRubberBands(const std::vector<RubberBand>& lines) = 0;
    // A message box with this text (already in the chosen language).
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace kiv1
