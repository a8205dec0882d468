#include "controls/key_face.h"

#include <algorithm>
#include <cmath>

namespace controls {
namespace {

constexpr platform::Colour Grey = 0xC0C0C0;      // palette 7
constexpr platform::Colour DarkGrey = 0x808080;  // palette 8
constexpr platform::Colour White = 0xFFFFFF;     // palette 15
constexpr platform::Colour Navy = 0x800000;      // palette 1 (0xBBGGRR)
constexpr platform::Colour Black = 0x000000;

platform::Colour rgb(int r, int g, int b)
{
    return static_cast<platform::Colour>(std::clamp(r, 0, 255) | (std::clamp(g, 0, 255) << 8) | (std::clamp(b, 0, 255) << 16));
}

}  // namespace

KeyFaceScheme KeyFaceSchemeOf(int scheme)
{
    switch (scheme) {
    case 1: return {240, 240, 150, 1.6};
    case 2: return {150, 200, 255, 1.5};
    case 3: return {140, 255, 190, 1.6};
    case 4: return {255, 190, 160, 1.4};
    default: return {255, 255, 255, 1.6};
    }
}

platform::Colour KeyFaceColour(int scheme, int row, int rows, bool pressed)
{
    const KeyFaceScheme k = KeyFaceSchemeOf(scheme);
    const int steps = std::max(1, rows);
    const int n = pressed ? steps - 1 - row : row;  // a pressed key is light at the bottom
    auto at = [&](int c0) { return static_cast<int>(std::lround(c0 - n * (c0 - c0 / k.divisor) / steps)); };
    return rgb(at(k.red), at(k.green), at(k.blue));
}

void DrawKeyFace(platform::Surface& surface, const platform::Rect& key, const std::string& caption, bool pressed,
                 int scheme, bool gradient)
{
    surface.fillRect({key.left + 3, key.top + 3, key.right - 3, key.bottom - 3}, Grey);
    if (gradient) {
        const int rows = key.height() - 6;
        for (int r = 0; r < rows; ++r)
            surface.drawLine(key.left + 3, key.top + 3 + r, key.right - 3, key.top + 3 + r, KeyFaceColour(scheme, r, rows, pressed));
    }
    DrawKeyEdge(surface, key, pressed);
    if (caption.empty()) return;
    platform::Font font;
    font.name = "Tahoma";
    font.size = 7;
    surface.setFont(font);
    const platform::Colour ink = scheme > 0 ? Black : Navy;
    const std::size_t split = caption.find('^');
    if (split == std::string::npos) {
        surface.drawText(key.left + 5, key.bottom - 14, caption, ink);
    } else {
        surface.drawText(key.left + 5, key.bottom - 24, caption.substr(0, split), ink);
        surface.drawText(key.left + 5, key.bottom - 14, caption.substr(split + 1), ink);
    }
}

void DrawKeyEdge(platform::Surface& surface, const platform::Rect& key, bool pressed)
{
    const platform::Colour light = pressed ? DarkGrey : White, dark = pressed ? White : DarkGrey;
    const int l = key.left + 2, t = key.top + 2, r = key.right - 2, b = key.bottom - 2;
    surface.drawLine(l, t, r, t, light);
    surface.drawLine(l, t, l, b, light);
    surface.drawLine(l, b, r, b, dark);
    surface.drawLine(r, t, r, b + 1, dark);
}

void DrawKeyHover(platform::Surface& surface, const platform::Rect& key, bool hovered)
{
    surface.frameRect({key.left + 1, key.top + 1, key.right - 1, key.bottom - 1}, hovered ? Black : Grey);
}

void DrawKeyPanelFrame(platform::Surface& surface, const platform::Rect& panel, const std::string& title)
{
    constexpr int TabWidth = 60, TabHeight = 15;
    surface.fillRect(panel, Grey);
    // Outer edges: dark top and left (with the tab), white bottom and right; the inner edges the other way.
    surface.drawLine(panel.left + TabWidth, panel.top, panel.right, panel.top, DarkGrey);
    surface.drawLine(panel.left, panel.top - TabHeight, panel.left, panel.bottom, DarkGrey);
    surface.drawLine(panel.left, panel.bottom - 1, panel.right, panel.bottom - 1, White);
    surface.drawLine(panel.right - 1, panel.top, panel.right - 1, panel.bottom, White);
    surface.drawLine(panel.left + 2, panel.top + 2, panel.right - 2, panel.top + 2, White);
    surface.drawLine(panel.left + 2, panel.top + 2, panel.left + 2, panel.bottom - 2, White);
    surface.drawLine(panel.left + 2, panel.bottom - 3, panel.right - 2, panel.bottom - 3, DarkGrey);
    surface.drawLine(panel.right - 3, panel.top + 2, panel.right - 3, panel.bottom - 2, DarkGrey);
    // The title tab, shaded from grey 240 upwards, 7 darker a row.
    for (int row = 0; row <= TabHeight; ++row) {
        const int grey = std::max(0, 240 - 7 * row);
        surface.drawLine(panel.left + 1, panel.top + 1 - row, panel.left + TabWidth, panel.top + 1 - row, rgb(grey, grey, grey));
    }
    surface.drawLine(panel.left, panel.top - TabHeight, panel.left + TabWidth, panel.top - TabHeight, DarkGrey);
    surface.drawLine(panel.left + TabWidth, panel.top - TabHeight, panel.left + TabWidth, panel.top, White);
    platform::Font font;
    font.name = "MS Sans Serif";
    font.size = 8;
    surface.setFont(font);
    surface.drawText(panel.left + 5, panel.top - TabHeight + 2, title, rgb(50, 50, 50));
}

}  // namespace controls
