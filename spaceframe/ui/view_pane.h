// A view window inside the main window's client area: the plan (PLAN), the section (KESIT) or the 3D view
// (VIEW3D). The main window shows, places, lays out and unloads them; each view keeps its own drawing.
// Until a view exists in full, the main window shows an empty pane in its place.
#pragma once

#include <functional>
#include <memory>

#include "platform/qt/window.h"
#include "spaceframe/model/view_host.h"

namespace kiv3d {

class ViewPane {
public:
    virtual ~ViewPane() = default;

    // The pane's window, a child of the main window's client area.
    virtual platform::Window& PaneWindow() = 0;
    // Loads the pane when it is not loaded and shows it.
    virtual void Show() = 0;
    // Unloads the pane: the main window has decided that the view closes (ViewFlags is its business).
    virtual void Unload() = 0;
    virtual bool Loaded() const = 0;
    // Lays the pane's contents out again after the main window placed it.
    virtual void Resize() = 0;
    // Fits the drawing to the model, and draws it again as it stands.
    virtual void ZoomAll() = 0;
    virtual void Redraw() = 0;
    // The view's level slider, set from code (the plan level band or the section depth band); views
    // without one ignore it.
    virtual void SetLevelSlider(const SliderValues& values) {}
    // Builds the view's picture afresh from the model (the 3D view makes a new scene); by default a redraw.
    virtual void RebuildScene() { Redraw(); }
    // The model's extents for the view's camera (the 3D view); others ignore it.
    virtual void ComputeModelExtents() {}
    // Height of the view's drawing surface in pixels (0 for views that do not draw on one).
    virtual double SurfaceHeight() const { return 0; }
    // Hides the marker that shows the pointer's place from another view; views without one ignore it.
    virtual void HidePointMarker() {}

    // Raised by the pane's own close button. The main window decides: the last open view stays open and
    // its view switch is pressed again; any other view is unloaded, its ViewFlags entry cleared and the
    // views tiled again.
    std::function<void()> CloseRequested;
};

// Makes the pane of one view inside the client area. The main window asks once per view.
using ViewPaneFactory = std::function<std::unique_ptr<ViewPane>(ViewWindow view, platform::Window& clientArea)>;

}  // namespace kiv3d
