// The pictures of the main window's command buttons, drawn in code: small line drawings on a magenta
// background that the buttons leave out (their mask colour).
#pragma once

#include "platform/qt/surface.h"

namespace kiv3d {

inline constexpr platform::Colour kCommandPictureMask = 0xFF00FF;
inline constexpr int kCommandPictureSize = 20;

// The picture of command button `index` (0 to 28); a blank picture for an index without one.
platform::Picture CommandPicture(int index);
// The sample-project picture: a small steel frame over a page.
platform::Picture SampleProjectPicture();

}  // namespace kiv3d
