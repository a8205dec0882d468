#pragma once
// The picture of the stiffness profile that the run draws while it lays out the system: a black raster
// with the element couplings, the outline of the stored profile and the solution's progress line. Colours
// are palette indices 0..15 of the standard 16-colour palette.

#include <cstdint>
#include <vector>

namespace kiv3d {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Red, green and blue of a standard palette index (0..15).
Rgb PaletteColour(int index);

class ProfilePicture {
public:
    ProfilePicture() = default;
    ProfilePicture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Drawing keeps to the raster: points outside it are dropped. Line ends are excluded, as on the
    // windows' drawing surfaces; FillBox includes both corners.
    void Clear(int colour = 0);
    void SetPixel(int x, int y, int colour);
    void FillBox(int x1, int y1, int x2, int y2, int colour);
    void DrawLine(int x1, int y1, int x2, int y2, int colour);

    Rgb Pixel(int x, int y) const;
    // The palette index at (x, y); -1 outside the raster.
    int ColourAt(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> colours_;  // one palette index per pixel, row after row
};

}  // namespace kiv3d
