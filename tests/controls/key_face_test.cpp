// The face of an on-screen key: a raised key is light at its top and darkens towards the start colour
// divided by the scheme's divisor at its bottom; a pressed key the other way round.
#include "controls/key_face.h"

#include <gtest/gtest.h>

#include "platform/qt/application.h"
#include "tests/support/gallery.h"

namespace controls {
namespace {

TEST(KeyFace, RaisedIsLightAtTheTopPressedAtTheBottom)
{
    // Scheme 0: white towards 255 / 1.6 = 159.4; over 20 rows the last row is 255 − 19 · 95.6 / 20 = 164.
    EXPECT_EQ(KeyFaceColour(0, 0, 20, false), platform::rgb(255, 255, 255));
    EXPECT_EQ(KeyFaceColour(0, 19, 20, false), platform::rgb(164, 164, 164));
    EXPECT_EQ(KeyFaceColour(0, 19, 20, true), platform::rgb(255, 255, 255));
    EXPECT_EQ(KeyFaceColour(0, 0, 20, true), platform::rgb(164, 164, 164));
    // Scheme 2 starts at (150, 200, 255) and darkens by the divisor 1.5.
    EXPECT_EQ(KeyFaceColour(2, 0, 10, false), platform::rgb(150, 200, 255));
    EXPECT_EQ(KeyFaceColour(2, 9, 10, false), platform::rgb(105, 140, 179));  // 150 − 9 · 50 / 10 = 105
    // A scheme outside 0..4 draws as scheme 0.
    EXPECT_EQ(KeyFaceColour(9, 0, 10, false), KeyFaceColour(0, 0, 10, false));
}

TEST(KeyFace, DrawnKeysAndPanelInTheGallery)
{
    platform::ensureApplication();
    platform::Surface surface(260, 120, 0xC0C0C0);
    DrawKeyPanelFrame(surface, {5, 20, 255, 115}, "UserKey");
    DrawKeyFace(surface, {15, 30, 115, 60}, "B12   ^BEAM ", false);
    DrawKeyFace(surface, {125, 30, 225, 60}, "B12   ^BEAM ", true);
    DrawKeyFace(surface, {15, 70, 115, 100}, "2-PINNED", false, 2);
    DrawKeyFace(surface, {125, 70, 225, 100}, "plain", false, 0, false);
    DrawKeyHover(surface, {125, 70, 225, 100}, true);
    // The raised key's face is white just under its top edge, the pressed one's just above its bottom edge.
    EXPECT_EQ(surface.pixel(60, 33), platform::rgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(170, 56), platform::rgb(255, 255, 255));
    gallery::save(surface, "controls_key_face");
}

}  // namespace
}  // namespace controls
