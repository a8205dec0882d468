#pragma once
// The grips of the splits between the view panes: a thin bar over the vertical split and one over the
// horizontal split, which the user drags with the left button. While dragged a grip follows the pointer
// inside the tiling's limits; on release the split moves there and the views are tiled again. Where the
// grips lie and where a drag puts a split is view_split's.

#include "platform/qt/window.h"
#include "spaceframe/model/program_state.h"

#include <memory>

namespace kiv3d {

class ViewSplitGrips {
public:
    ViewSplitGrips(ProgramState& s, platform::Window& clientArea);

    // Places the grips for the views open and the split as it stands, above the panes.
    void Place();
    platform::Window& Vertical() { return *vertical_; }
    platform::Window& Horizontal() { return *horizontal_; }

private:
    void Attach(platform::Window& grip, bool vertical);
    // Pixel of the client area where the split would lie with the grip's pointer at event e, held inside the
    // tiling's limits.
    int DraggedPixel(platform::Window& grip, bool vertical, const platform::MouseEvent& e) const;

    ProgramState& s_;
    platform::Window& client_;
    std::unique_ptr<platform::Window> vertical_, horizontal_;
    bool dragging_ = false;
};

}  // namespace kiv3d
