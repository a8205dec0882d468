/*
 * Two grip windows over the client area share one drag flag. A left-button press starts a drag,
 * each move slides the grip to the clamped split pixel from DraggedPixel, and release stores the
 * split in ChildWidth or ChildHeight, tiles the views again and calls Place. Place asks
 * PlaceSplitGrips where each grip lies for the open views and hides any grip not shown.
 */
#include "spaceframe/ui/view_split_grips.h"

#include "spaceframe/model/start_up.h"
#include "spaceframe/ui/view_split.h"

#include <cmath>

namespace kiv3d {
namespace {

constexpr platform::Colour kGripColour = 0x808080;  // the client area's grey

void PlaceGrip(platform::Window& grip, const SplitGrip& place)
{
    if (!place.Shown) {
        grip.setVisible(false);
        return;
    }
    grip.setGeometry(place.Left, place.Top, place.Width, place.Height);
    grip.setVisible(true);
    // The panes are children of the same client area, so the grip is raised to stay above them.
    grip.bringToFront();
}

}  // namespace

ViewSplitGrips::ViewSplitGrips(ProgramState& s, platform::Window& clientArea) : s_(s), client_(clientArea)
{
    vertical_ = std::make_unique<platform::Window>(&clientArea);
    vertical_->setName("SplitVertical");
    horizontal_ = std::make_unique<platform::Window>(&clientArea);
    horizontal_->setName("SplitHorizontal");
    Attach(*vertical_, true);
    Attach(*horizontal_, false);
}

void ViewSplitGrips::Attach(platform::Window& grip, bool vertical)
{
    grip.setBackColor(kGripColour);
    grip.surface().setBackColor(kGripColour);
    grip.setMousePointer(vertical ? platform::MousePointer::SizeWE : platform::MousePointer::SizeNS);
    grip.setVisible(false);
    grip.onMouseDown = [this](platform::MouseEvent& e) {
        if (e.button == platform::MouseButton::Left) dragging_ = true;
    };
    grip.onMouseMove = [this, &grip, vertical](platform::MouseEvent& e) {
        if (!dragging_) return;
        // The grip's edge sits half its thickness before the split so that it straddles it, as
        // PlaceSplitGrips places it.
        const int at = DraggedPixel(grip, vertical, e) - SplitGripThickness / 2;
        if (vertical) grip.setLeft(at);
        else grip.setTop(at);
    };
    grip.onMouseUp = [this, &grip, vertical](platform::MouseEvent& e) {
        if (!dragging_ || e.button != platform::MouseButton::Left) return;
        // Cleared before Place below, which does nothing while a drag is on.
        dragging_ = false;
        if (s_.WindowLayout[0] != 0) return;  // the views are being placed
        const double position = vertical ? grip.left() + e.x : grip.top() + e.y;
        const double tpp = platform::TwipsPerPixel;
        if (vertical)
            s_.ChildWidth = DraggedSplit(position, client_.width() * tpp, tpp);
        else
            s_.ChildHeight = DraggedSplit(position, client_.height() * tpp, tpp);
        TileViewWindows(s_);
        Place();
    };
}

int ViewSplitGrips::DraggedPixel(platform::Window& grip, bool vertical, const platform::MouseEvent& e) const
{
    const double tpp = platform::TwipsPerPixel;
    const double position = vertical ? grip.left() + e.x : grip.top() + e.y;  // the pointer in the client area
    const double total = (vertical ? client_.width() : client_.height()) * tpp;
    // The clamped split in twips turned back into a pixel, e.g. 6000 twips at 15 twips per pixel
    // gives pixel 400.
    return static_cast<int>(std::lround(DraggedSplit(position, total, tpp) / tpp));
}

void ViewSplitGrips::Place()
{
    // While dragged, the grip follows the pointer alone; placing it from the stored split would
    // pull it back.
    if (dragging_) return;
    const double tpp = platform::TwipsPerPixel;
    const SplitGrips grips = PlaceSplitGrips(s_.ViewFlags, client_.width() * tpp, client_.height() * tpp,
                                             s_.ChildWidth, s_.ChildHeight, tpp);
    PlaceGrip(*vertical_, grips.Vertical);
    PlaceGrip(*horizontal_, grips.Horizontal);
}

}  // namespace kiv3d
