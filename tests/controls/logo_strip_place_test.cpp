#include "controls/logo_strip_place.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

// The logo strip (317 pixels as designed, its picture 141) reaches 2 pixels below the window's last row and
// starts no higher than the keys' foot: shorter on a low window, hidden when its picture has no room.
TEST(LogoStripPlace, EndsAtTheWindowsFootBelowTheKeys)
{
    const struct {
        int windowHeight, keysBottom;
        LogoStripPlace expected;
    } cases[] = {
        {768, 446, {453, 317, true}},   // 768 + 2 - 317
        {1024, 446, {709, 317, true}},
        {600, 446, {446, 156, true}},   // 600 + 2 - 446
        {585, 446, {446, 141, true}},   // just the picture
        {584, 446, {446, 140, false}},
        {240, 446, {446, 0, false}},
        {300, 0, {0, 302, true}},
    };
    for (const auto& c : cases) {
        const LogoStripPlace p = PlaceLogoStrip(c.windowHeight, c.keysBottom, 317, 2, 141);
        EXPECT_EQ(p.Top, c.expected.Top) << c.windowHeight;
        EXPECT_EQ(p.Height, c.expected.Height) << c.windowHeight;
        EXPECT_EQ(p.Shown, c.expected.Shown) << c.windowHeight;
    }
}

}  // namespace
}  // namespace controls
