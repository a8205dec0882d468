// The face of an owner-drawn on-screen key of a data-entry page's key panel: a grey base with a white
// top and left edge and a grey bottom and right edge, a face that darkens from its start colour towards
// the start colour divided by the scheme's divisor (light at the top when raised, at the bottom when
// pressed), and a caption of one line or two ("^" splits it). Also the panel's framed background with
// its title tab, and the etched border round a page. Positions are pixels on the surface.
#pragma once

#include <string>

#include "platform/qt/geometry.h"
#include "platform/qt/surface.h"

namespace controls {

// Colour schemes 0..4 of a key face (start colour and divisor); any other number draws scheme 0.
struct KeyFaceScheme {
    int red, green, blue;
    double divisor;
};
KeyFaceScheme KeyFaceSchemeOf(int scheme);

// The face colour of pixel row `row` (0 at the top) of a face `rows` high.
platform::Colour KeyFaceColour(int scheme, int row, int rows, bool pressed);

// Draws a key in the rectangle. `gradient` false gives the plain grey face.
void DrawKeyFace(platform::Surface& surface, const platform::Rect& key, const std::string& caption, bool pressed,
                 int scheme = 0, bool gradient = true);

// The sunken (pressed) or raised edge drawn 2 pixels inside a key, and the hover outline 1 pixel inside.
void DrawKeyEdge(platform::Surface& surface, const platform::Rect& key, bool pressed);
void DrawKeyHover(platform::Surface& surface, const platform::Rect& key, bool hovered);

// The key panel's background: a grey box with etched edges and a shaded title tab standing on its top
// edge at its left end (60 x 15 pixels), titled `title`. `panel` is the box below the tab.
void DrawKeyPanelFrame(platform::Surface& surface, const platform::Rect& panel, const std::string& title);

}  // namespace controls
