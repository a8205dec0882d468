// Where a program's logo strip (CadLogo) stands at the foot of its left edge, without windows: both programs
// keep it clear of the keys above it, so a low window never loses a key under it.
#pragma once

namespace controls {

struct LogoStripPlace {
    int Top = 0;
    int Height = 0;
    bool Shown = false;
};

// In pixels of the strip's container. The strip's foot lies `overhang` pixels below the container's last
// row (`containerHeight`), as designed; its top lies `fullHeight` above that, but never above `keysBottom`
// (the foot of the keys along the left edge) or the container's top: on a low window the strip is shorter,
// and it is hidden when it has no room for its logo picture (`pictureHeight`).
LogoStripPlace PlaceLogoStrip(int containerHeight, int keysBottom, int fullHeight, int overhang, int pictureHeight);

}  // namespace controls
