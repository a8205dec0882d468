#include "spaceframe/model/start_up.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

double ClampViewSplit(double split, double total)
{
    const double least = std::max(total / 4, 4500.0);
    if (split < least) return least;
    if (split > total - least) return total - least;
    return split;
}

void TileViewWindows(ProgramState& s)
{
    ViewHost& host = s.Host();
    const double w = host.InnerWidth();
    const double h = host.InnerHeight();
    s.WindowLayout[0] = 1;
    if (s.ChildWidth == 0) s.ChildWidth = std::nearbyint(w / 2);
    if (s.ChildHeight == 0) s.ChildHeight = std::nearbyint(h / 2);

    const double cw = ClampViewSplit(s.ChildWidth, w);
    const double ch = ClampViewSplit(s.ChildHeight, h);

    const bool plan = s.ViewFlags[0] != 0, section = s.ViewFlags[1] != 0, view3d = s.ViewFlags[2] != 0;
    const int open = int(plan) + int(section) + int(view3d);
    s.WindowLayout[0] = 2;
    // The splits as tiled are kept before the panes are placed, so that what the host places beside a pane as
    // it goes (the split grips) stands on them: where the client area is too small for both limits, the
    // split kept from before lies elsewhere.
    if (open >= 2) s.ChildWidth = std::nearbyint(cw);
    if (open == 3) s.ChildHeight = std::nearbyint(ch);
    const auto place = [&](ViewWindow view, WindowRect rect) {
        if (view == ViewWindow::View3D) {
            s.TilingState = 0;
            host.PlaceView(view, rect);
            s.TilingState = -1;
        } else {
            host.PlaceView(view, rect);
        }
    };
    if (open == 3) {
        place(ViewWindow::Plan, {0, 0, cw, h});
        place(ViewWindow::Section, {cw, 0, w - cw, ch});
        place(ViewWindow::View3D, {cw, ch, w - cw, h - ch});
    } else if (section && view3d) {
        place(ViewWindow::Section, {0, 0, cw, h});
        place(ViewWindow::View3D, {cw, 0, w - cw, h});
    } else if (plan && view3d) {
        place(ViewWindow::Plan, {0, 0, cw, h});
        place(ViewWindow::View3D, {cw, 0, w - cw, h});
    } else if (plan && section) {
        place(ViewWindow::Plan, {0, 0, cw, h});
        place(ViewWindow::Section, {cw, 0, w - cw, h});
    } else if (plan) {
        place(ViewWindow::Plan, {0, 0, w, h});
    } else if (section) {
        place(ViewWindow::Section, {0, 0, w, h});
    } else if (view3d) {
        host.RenewScene3D();
        place(ViewWindow::View3D, {0, 0, w, h});
    }

    if (plan) host.ResizeView(ViewWindow::Plan);
    if (section) host.ResizeView(ViewWindow::Section);
    if (view3d) {
        host.ResizeView(ViewWindow::View3D);
        if (open == 1) {
            host.ProcessEvents();
            host.Redraw3D();
        }
    }
    if (section) host.SectionZoomAll();
    if (plan) host.PlanZoomAll();
    s.WindowLayout[0] = 0;
}

}  // namespace kiv3d
