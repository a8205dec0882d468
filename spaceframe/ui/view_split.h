#pragma once
// The splits between the view panes that the user drags: where their grips lie for the views open, and where
// a drag puts a split. The vertical split lies between the left pane and the right ones, the horizontal one
// between the section pane and the 3D pane below it (all three views open). Plain arithmetic; the main
// window's grips pass their drags here and tile the views again.

#include <array>
#include <cstdint>

namespace kiv3d {

// Pixels across a grip: it straddles the split, half over each pane.
inline constexpr int SplitGripThickness = 6;

struct SplitGrip {
    bool Shown = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // pixels in the client area
};
struct SplitGrips {
    SplitGrip Vertical, Horizontal;
};

// The grips for the views open (plan, section, 3D) in a client area of width × height twips, the panes split
// at (childWidth, childHeight) twips, held inside the tiling's limits as the tiling holds them.
SplitGrips PlaceSplitGrips(const std::array<std::int32_t, 3>& viewFlags, double width, double height,
                           double childWidth, double childHeight, double twipsPerPixel);

// The split (twips, whole) for a grip dragged to pixel `position` of a client extent of `total` twips: the
// position held inside the tiling's limits.
double DraggedSplit(double position, double total, double twipsPerPixel);

}  // namespace kiv3d
