#include "controls/logo_strip_place.h"

#include <algorithm>

namespace controls {

LogoStripPlace PlaceLogoStrip(int containerHeight, int keysBottom, int fullHeight, int overhang, int pictureHeight)
{
    const int foot = containerHeight + overhang;
    const int top = std::max({0, keysBottom, foot - fullHeight});
    const int height = std::max(0, foot - top);
    return {top, height, height >= pictureHeight && height > 0};
}

}  // namespace controls
