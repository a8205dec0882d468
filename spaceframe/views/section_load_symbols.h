#pragma once
// Draws the member and joint loads of the current load case in the section view.

#include "platform/qt/surface.h"
#include "spaceframe/views/view_context.h"

namespace kiv3d {

void DrawSectionLoadSymbols(ViewContext& c, platform::Surface& canvas);

}  // namespace kiv3d
