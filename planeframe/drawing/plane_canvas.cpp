/*
 * Maps the drawings' 16 palette numbers to canvas colours in 0xBBGGRR order, built by CanvasRgb.
 */
#include "planeframe/drawing/plane_canvas.h"

namespace kiv1 {

CanvasColour PaletteColour(int index)
{
    static constexpr CanvasColour palette[16] = {
        CanvasRgb(0, 0, 0),       CanvasRgb(0, 0, 128),     CanvasRgb(0, 128, 0),     CanvasRgb(0, 128, 128),
        CanvasRgb(128, 0, 0),     CanvasRgb(128, 0, 128),   CanvasRgb(128, 128, 0),   CanvasRgb(192, 192, 192),
        CanvasRgb(128, 128, 128), CanvasRgb(0, 0, 255),     CanvasRgb(0, 255, 0),     CanvasRgb(0, 255, 255),
        CanvasRgb(255, 0, 0),     CanvasRgb(255, 0, 255),   CanvasRgb(255, 255, 0),   CanvasRgb(255, 255, 255),
    };
    // Any index outside 0..15 gives entry 0, black, instead of reading past the table.
    if (index < 0 || index > 15) return palette[0];
    return palette[index];
}

}  // namespace kiv1
