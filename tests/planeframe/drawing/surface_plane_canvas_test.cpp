// The image canvas the drawings are tested and shown on: texts stamped from their cache set exactly
// the pixels a fresh text would, pen styles, boxes with both corners, pixel reads outside.

#include <gtest/gtest.h>

#include "planeframe/drawing/qt/surface_plane_canvas.h"
#include "platform/qt/application.h"

namespace kiv1 {
namespace {

class SurfaceCanvas : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureApplication(); }
};

TEST_F(SurfaceCanvas, StampedTextsMatchTextsLaidOutOnTheSurface)
{
    struct Case {
        const char* text;
        const char* font;
        double size;
        CanvasColour colour;
    };
    for (const Case& c : {Case{"1234", "Tahoma", 6, CanvasRgb(255, 255, 255)}, Case{"#17", "Arial", 10, CanvasRgb(255, 255, 0)},
                          Case{"-1.24", "Arial", 20, CanvasRgb(255, 0, 0)}, Case{"9", "Tahoma", 7, 0}}) {
        SurfacePlaneCanvas canvas(120, 60);
        platform::Surface direct(120, 60, 0);
        if (c.colour == 0) {
            canvas.filledBox(0, 0, 119, 59, CanvasRgb(7, 7, 7));
            direct.fillRect({0, 0, 120, 60}, CanvasRgb(7, 7, 7));
        }
        platform::Font font;
        font.name = c.font;
        font.size = c.size;
        direct.setFont(font);
        for (const auto& [x, y] : {std::pair{10, 10}, std::pair{53, 21}, std::pair{-3, 40}}) {
            canvas.text(x, y, c.text, c.colour, c.font, c.size);  // the second and third come from the cache
            direct.drawText(x, y, c.text, c.colour);
        }
        int set = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                ASSERT_EQ(static_cast<platform::Colour>(canvas.pixel(x, y)), direct.pixel(x, y) & 0xFFFFFFu)
                    << c.text << " at " << x << "," << y;
                if (direct.pixel(x, y) == c.colour) ++set;
            }
        EXPECT_GT(set, 10) << c.text;
    }
}

TEST_F(SurfaceCanvas, PenStylesBoxesAndPixelsOutside)
{
    SurfacePlaneCanvas canvas(100, 20);
    const CanvasColour white = CanvasRgb(255, 255, 255);
    canvas.setPenStyle(PenStyle::Dash);  // 18 on, 6 off
    canvas.line(0, 5, 48, 5, white);
    EXPECT_EQ(canvas.pixel(17, 5), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(19, 5), 0);
    EXPECT_EQ(canvas.pixel(24, 5), static_cast<std::int32_t>(white));
    canvas.setPenStyle(PenStyle::Dot);  // 3 on, 3 off
    canvas.line(0, 8, 12, 8, white);
    EXPECT_EQ(canvas.pixel(2, 8), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(4, 8), 0);
    EXPECT_EQ(canvas.pixel(6, 8), static_cast<std::int32_t>(white));
    canvas.setPenStyle(PenStyle::Solid);
    canvas.line(0, 12, 10, 12, white);
    EXPECT_EQ(canvas.pixel(9, 12), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(10, 12), 0);  // the end point is left out
    canvas.filledBox(60, 14, 57, 11, white);
    EXPECT_EQ(canvas.pixel(57, 11), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(60, 14), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(61, 14), 0);
    canvas.setPenWidth(3);
    canvas.line(70, 10, 90, 10, white);
    EXPECT_EQ(canvas.pixel(80, 9), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(80, 11), static_cast<std::int32_t>(white));
    EXPECT_EQ(canvas.pixel(80, 12), 0);
    EXPECT_EQ(canvas.pixel(100, 0), -1);
    EXPECT_EQ(canvas.pixel(-1, 0), -1);
    canvas.clear();
    EXPECT_EQ(canvas.pixel(80, 10), 0);
}

}  // namespace
}  // namespace kiv1
