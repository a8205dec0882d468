/*
 * Builds the marker from two elliptical labels: a full-size rim label placed on the canvas and a
 * fill label two pixels smaller inside it, offset by one pixel so a one-pixel rim shows around it.
 * Because the fill is a child of the rim, Show and Hide act only on the rim, and the fill moves
 * and hides with it.
 */
#include "spaceframe/views/point_marker.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

constexpr platform::Colour kRim = 0x0000C0;   // dark red
constexpr platform::Colour kFill = 0x0000FF;  // red

// The pixels of the ellipse inside a width × height box, row by row.
platform::Region EllipseRegion(int width, int height)
{
    platform::Region region;
    const double a = width / 2.0, b = height / 2.0;
    // Each row is sampled at its middle (row + 0.5), scaled to -1..1 by b, and the half width
    // a·sqrt(1 − y²) is rounded to pixel edges. For the 9 × 8 marker, row 0 has y = −0.875 and
    // half ≈ 2.18, so the row spans pixels 2 up to 7. A row whose span rounds to nothing is left
    // out.
    for (int row = 0; row < height; ++row) {
        const double y = (row + 0.5 - b) / b;
        const double half = a * std::sqrt(std::max(0.0, 1 - y * y));
        const int left = static_cast<int>(std::lround(a - half));
        const int right = static_cast<int>(std::lround(a + half));
        if (right > left) region.unite(platform::Rect{left, row, right, row + 1});
    }
    return region;
}

std::unique_ptr<platform::Label> Disc(platform::Window* parent, platform::Colour colour, int width, int height)
{
    auto disc = std::make_unique<platform::Label>(parent);
    disc->setLabelBackColor(colour);
    disc->setGeometry(0, 0, width, height);
    disc->setShape(EllipseRegion(width, height));
    return disc;
}

}  // namespace

PointMarker::PointMarker(platform::Window& canvas)
{
    rim_ = Disc(&canvas, kRim, kWidth, kHeight);
    rim_->setName("PoiShp");
    rim_->setVisible(false);
    // Parented to the rim, so it is placed relative to the rim and follows its moves and
    // visibility.
    fill_ = Disc(rim_.get(), kFill, kWidth - 2, kHeight - 2);
    fill_->move(1, 1);
}

void PointMarker::Show(int left, int top)
{
    // Moves only when the position changed, and raises the marker only when it becomes visible, so
    // repeated calls during pointer moves do not restack it.
    if (rim_->left() != left || rim_->top() != top) rim_->move(left, top);
    if (!rim_->visible()) {
        rim_->setVisible(true);
        rim_->bringToFront();
    }
}

void PointMarker::Hide()
{
    if (rim_->visible()) rim_->setVisible(false);
}

}  // namespace kiv3d
