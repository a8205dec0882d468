/*
 * Pixel checks over a window picture. Every count walks the same clipped, half-open rectangle
 * through eachPixel, which hands each pixel's colour to a small lambda that tallies it.
 * expectNotBlank takes the commonest colour as the background and counts what differs from it.
 * placeIn moves a child window's screen rectangle into a parent's picture, where expectLabelShown
 * looks for the label's text colour.
 */
#include "tests/support/picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace picture_checks {

namespace {

platform::Rect clipped(const platform::Surface& picture, const platform::Rect& r)
{
    // Trims r to the picture: for an 8 x 6 picture, (-5, -5)-(10, 10) becomes (0, 0)-(8, 6); a
    // rectangle wholly outside keeps left at or past right, or top at or past bottom, so nothing
    // is visited.
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, picture.width()), std::min(r.bottom, picture.height())};
}

template <typename Visit>
void eachPixel(const platform::Surface& picture, const platform::Rect& r, Visit visit)
{
    const platform::Rect c = clipped(picture, r);
    // Right and bottom are excluded: (2, 3)-(4, 5) visits four pixels, row by row.
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) visit(picture.pixel(x, y));
}

}  // namespace

platform::Rect whole(const platform::Surface& picture) { return {0, 0, picture.width(), picture.height()}; }

int count(const platform::Surface& picture, const platform::Rect& r, platform::Colour colour)
{
    int n = 0;
    eachPixel(picture, r, [&](platform::Colour c) { n += c == colour ? 1 : 0; });
    return n;
}

int countOther(const platform::Surface& picture, const platform::Rect& r, platform::Colour colour)
{
    int n = 0;
    eachPixel(picture, r, [&](platform::Colour c) { n += c != colour ? 1 : 0; });
    return n;
}

std::size_t distinctColours(const platform::Surface& picture, const platform::Rect& r)
{
    std::set<platform::Colour> colours;
    eachPixel(picture, r, [&](platform::Colour c) { colours.insert(c); });
    return colours.size();
}

platform::Colour commonest(const platform::Surface& picture, const platform::Rect& r)
{
    std::map<platform::Colour, int> counts;
    eachPixel(picture, r, [&](platform::Colour c) { ++counts[c]; });
    // An empty rectangle leaves the map empty and gives NoPixel; with the strict comparison a tie
    // goes to the colour the map orders first.
    platform::Colour best = platform::NoPixel;
    int most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) best = c, most = n;
    return best;
}

bool allOf(const platform::Surface& picture, const platform::Rect& r, platform::Colour colour)
{
    // countOther gives 0 when nothing is visited, so the emptiness test keeps a rectangle clipped
    // to nothing from passing for any colour.
    return !clipped(picture, r).isEmpty() && countOther(picture, r, colour) == 0;
}

void expectNotBlank(const platform::Surface& picture, const std::string& name, std::size_t minColours, int minDrawn)
{
    const platform::Rect all = whole(picture);
    // ASSERT ends only this helper on failure, so the counts below never run on a picture with no
    // pixels.
    ASSERT_FALSE(all.isEmpty()) << name << " has no pixels";
    EXPECT_GE(distinctColours(picture, all), minColours) << name << " is blank";
    EXPECT_GE(countOther(picture, all, commonest(picture, all)), minDrawn) << name << " shows only its background";
}

void expectCaptionIn(const platform::Surface& picture, const platform::Rect& r, platform::Colour textColour,
                     const std::string& what, int minInk)
{
    EXPECT_GE(count(picture, r, textColour), minInk)
        << what << ": no text of colour " << std::hex << textColour << " in (" << std::dec << r.left << ", " << r.top
        << ")-(" << r.right << ", " << r.bottom << ")";
}

void expectPrintedPage(const std::string& path, int minInk)
{
    const platform::Picture page = platform::loadPicture(path);
    ASSERT_TRUE(page && page->width() > 0) << path << " cannot be read";
    expectNotBlank(*page, path);
    EXPECT_EQ(commonest(*page, whole(*page)), 0xFFFFFFu) << path << ": the paper is not white";
    int ink = 0;
    eachPixel(*page, whole(*page), [&](platform::Colour c) {
        // Dark print means all three channels below 0x60; lighter grey edge pixels are not
        // counted.
        ink += platform::redOf(c) < 0x60 && platform::greenOf(c) < 0x60 && platform::blueOf(c) < 0x60 ? 1 : 0;
    });
    EXPECT_GE(ink, minInk) << path << ": no print on the page";
}

platform::Rect placeIn(const platform::Window& window, const platform::Window& pictured)
{
    const platform::Rect w = window.screenRect();
    const platform::Rect p = pictured.screenRect();
    // A label at screen (300, 200) in a window pictured from (100, 50) lands at (200, 150) in its
    // picture.
    return w.moved(-p.left, -p.top);
}

void expectLabelShown(const platform::Surface& picture, const platform::Label& label, const platform::Window& pictured,
                      int minInk)
{
    expectCaptionIn(picture, placeIn(label, pictured), platform::translateColour(label.foreColor()),
                    "label \"" + label.caption() + "\"", minInk);
}

}  // namespace picture_checks
