// The fixed picture of the joint pages: a joint with the global axes X, Y and Z that its coordinates are
// typed in, and the directions a support holds, drawn in code on the page's preview canvas.
#pragma once

#include "platform/qt/surface.h"

namespace kiv3d {

// The picture's height in pixels; the canvas stands this high at the bottom of the key panel.
inline constexpr int kJointSheetPictureHeight = 90;

// Draws the picture centred on the surface, over its back colour.
void DrawJointSheetPicture(platform::Surface& surface);

}  // namespace kiv3d
