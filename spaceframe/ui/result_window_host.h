// What the analysis window and the member results window ask of the main
// window: to own them, to be enabled again, and to repaint a view's drawing
// surface. Owned, a result window stays above the main window (a click on the
// main window, disabled during and after a run, never hides it) and has no
// task-bar entry of its own; a form owned by a disabled window stays enabled, so
// the analysis window can be closed while the main window is disabled.
#pragma once

#include <functional>

#include "platform/qt/window.h"
#include "spaceframe/model/view_host.h"

namespace kiv3d {

struct ResultWindowHost {
    // The main window, which owns the result windows (none: plain forms).
    platform::Form* Owner = nullptr;
    // The main window's Enabled.
    std::function<void(bool enabled)> SetMainWindowEnabled;
    // Repaints the kept drawing of the plan or section view (its surface's Refresh).
    std::function<void(ViewWindow view)> RefreshViewSurface;
};

// Repaints the plan view's surface when the plan window is open and the section
// view's when the section window is open (ViewFlags 0 and 1).
template <typename State>
void RefreshOpenViewSurfaces(const State& s, const ResultWindowHost& host)
{
    if (!host.RefreshViewSurface) return;
    if (s.ViewFlags[0] == 1) host.RefreshViewSurface(ViewWindow::Plan);
    if (s.ViewFlags[1] == 1) host.RefreshViewSurface(ViewWindow::Section);
}

}  // namespace kiv3d
