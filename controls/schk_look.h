// The picture check box's look by state: which of its four box pictures shows and the caption colour.
#pragma once

#include <cstdint>

namespace controls {

// The four box pictures: 0 unticked, 1 unticked under the mouse, 2 ticked, 3 ticked under the mouse.
constexpr int SchkPictureFor(bool ticked, bool mouseOver) { return (ticked ? 2 : 0) + (mouseOver ? 1 : 0); }

struct SchkColours {
    std::uint32_t foreColor;  // unticked
    std::uint32_t overColor;  // unticked, mouse over
    std::uint32_t onColor;    // ticked
};

constexpr std::uint32_t kSchkDisabledColour = 0x808080;

constexpr std::uint32_t SchkCaptionColour(const SchkColours& c, bool ticked, bool mouseOver, bool enabled)
{
    if (!enabled) return kSchkDisabledColour;
    if (ticked) return c.onColor;
    return mouseOver ? c.overColor : c.foreColor;
}

}  // namespace controls
