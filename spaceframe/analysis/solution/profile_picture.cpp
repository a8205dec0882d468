/*
 * Keeps the profile picture as one byte per pixel holding a palette index, row after row, and
 * turns indices into colours through the 16-entry table. Every write masks the colour to its low
 * four bits and goes through SetPixel, which drops points off the raster, so FillBox and DrawLine
 * may be given corners outside it. ColourAt reports -1 outside the raster, and Pixel turns that
 * into black.
 */
#include "spaceframe/analysis/solution/profile_picture.h"

#include <algorithm>
#include <cstdlib>

namespace kiv3d {

Rgb PaletteColour(int index)
{
    static constexpr Rgb palette[16] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    // The mask wraps any index into 0..15, so 17 gives entry 1 and -1 gives entry 15.
    return palette[index & 15];
}

ProfilePicture::ProfilePicture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      colours_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0)
{
}

void ProfilePicture::Clear(int colour) { std::fill(colours_.begin(), colours_.end(), std::uint8_t(colour & 15)); }

void ProfilePicture::SetPixel(int x, int y, int colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    colours_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(colour & 15);
}

void ProfilePicture::FillBox(int x1, int y1, int x2, int y2, int colour)
{
    // The corners are sorted and clamped to the raster, so a box from (30, 5) to (-4, 9) fills
    // columns 0..30 of rows 5..9.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_ - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            SetPixel(x, y, colour);
}

void ProfilePicture::DrawLine(int x1, int y1, int x2, int y2, int colour)
{
    // Bresenham from the first point toward the second, which itself is not drawn.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1, y = y1;
    // The loop stops on reaching (x2, y2) before drawing it, so equal ends draw nothing at all.
    while (x != x2 || y != y2) {
        SetPixel(x, y, colour);
        // Comparing twice the error with dy and with dx decides whether this step moves in x, in y
        // or in both.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

Rgb ProfilePicture::Pixel(int x, int y) const
{
    const int index = ColourAt(x, y);
    return index < 0 ? Rgb{} : PaletteColour(index);
}

int ProfilePicture::ColourAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    return colours_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

}  // namespace kiv3d
