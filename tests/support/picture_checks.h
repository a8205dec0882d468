// Checks of what a window picture shows: colours counted in rectangles, the number of distinct colours,
// and whether anything at all is drawn. Glyph pixels differ between fonts, so captions are checked by
// the presence of text-coloured pixels inside the caption's box, never pixel by pixel.
#pragma once

#include "platform/qt/label.h"
#include "platform/qt/surface.h"
#include "platform/qt/window.h"

#include <cstddef>
#include <string>

namespace picture_checks {

// The whole picture as a rectangle.
platform::Rect whole(const platform::Surface& picture);

// How many pixels of r (clipped to the picture) are exactly colour.
int count(const platform::Surface& picture, const platform::Rect& r, platform::Colour colour);

// How many pixels of r (clipped to the picture) differ from colour.
int countOther(const platform::Surface& picture, const platform::Rect& r, platform::Colour colour);

// How many different colours r (clipped to the picture) holds.
std::size_t distinctColours(const platform::Surface& picture, const platform::Rect& r);

// The colour most pixels of r (clipped to the picture) have.
platform::Colour commonest(const platform::Surface& picture, const platform::Rect& r);

// True when every pixel of r (clipped, not empty) is colour.
bool allOf(const platform::Surface& picture, const platform::Rect& r, platform::Colour colour);

// Something is drawn: the picture holds at least minColours colours and at least minDrawn pixels
// that differ from its commonest colour (its background).
void expectNotBlank(const platform::Surface& picture, const std::string& name, std::size_t minColours = 3,
                    int minDrawn = 50);

// A caption is there: r holds at least minInk pixels of the text colour.
void expectCaptionIn(const platform::Surface& picture, const platform::Rect& r, platform::Colour textColour,
                     const std::string& what, int minInk = 5);

// A printed page's picture read from path: white paper with at least minInk pixels of dark print.
void expectPrintedPage(const std::string& path, int minInk = 500);

// Where window shows inside a picture of pictured (one of its parents): its rectangle there.
platform::Rect placeIn(const platform::Window& window, const platform::Window& pictured);

// A label's caption shows in a picture of pictured: its box holds pixels of its text colour.
void expectLabelShown(const platform::Surface& picture, const platform::Label& label, const platform::Window& pictured,
                      int minInk = 5);

}  // namespace picture_checks
