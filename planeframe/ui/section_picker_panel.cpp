/*
 * Draws the section picker's keys on a window and turns left clicks on them into picks. The key
 * table lives in twips in the SectionPicker and is converted to panel pixels for every rectangle.
 * Each redraw repaints all keys from that table. A click is converted back to twips, passed to the
 * picker, and any name it returns goes to onSectionPicked.
 */
#include "planeframe/ui/section_picker_panel.h"

#include "platform/qt/font_to_fit.h"
#include "platform/qt/geometry.h"

namespace kiv1 {

namespace {

// The key rectangle of key n in pixels of the panel.
platform::Rect KeyRect(const PickerKeyTable& keys, int n)
{
    // No range check is made on n: callers pass keys 1..PickerItemCount.
    const auto i = static_cast<std::size_t>(n);
    return {platform::twipsToPixels(keys.PickerItemX[i]), platform::twipsToPixels(keys.PickerItemY[i]),
        platform::twipsToPixels(keys.PickerItemRight[i]), platform::twipsToPixels(keys.PickerItemBottom[i])};
}

}  // namespace

SectionPickerPanel::SectionPickerPanel(platform::Window* parent, PlaneProgramState& s) : platform::Window(parent), picker_(s)
{
    setBackColor(PanelColour);
    onMouseDown = [this](platform::MouseEvent& e) { mouseDown(e); };
    onResize = [this] { redraw(); };
    redraw();
}

void SectionPickerPanel::showFamilies()
{
    picker_.showFamilies();
    redraw();
}

platform::Rect SectionPickerPanel::KeyBox(int n) const { return KeyRect(picker_.keys(), n); }

platform::Rect SectionPickerPanel::KeyTextBox(int n) const
{
    const platform::Rect r = KeyRect(picker_.keys(), n);
    // The text box sits 8 pixels below the key's top, leaving room for the family label drawn at
    // top + 1.
    return {r.left + 2, r.top + 8, r.right - 2, r.bottom - 1};
}

platform::Font SectionPickerPanel::KeyTextFont(int n) const
{
    const PickerKeyTable& keys = picker_.keys();
    // A key number outside 1..PickerItemCount gets the design font unshrunk.
    if (n < 1 || n > keys.PickerItemCount) return KeyTextDesignFont;
    return platform::FontToFit(KeyTextDesignFont, keys.PickerItemText[static_cast<std::size_t>(n)], KeyTextBox(n).width());
}

void SectionPickerPanel::redraw()
{
    platform::Surface& surface = this->surface();
    surface.setBackColor(PanelColour);
    surface.clear();
    const PickerKeyTable& keys = picker_.keys();
    for (int n = 1; n <= keys.PickerItemCount; ++n) {
        const platform::Rect r = KeyRect(keys, n);
        surface.fillRect(r, KeyColour);
        surface.frameRect(r, FrameColour);
        const auto i = static_cast<std::size_t>(n);
        surface.setFont(KeyLabelFont);
        surface.drawText(r.left + 3, r.top + 1, keys.PickerItemLabel[i], LabelColour);
        surface.setFont(KeyTextFont(n));
        surface.drawTextInRect(KeyTextBox(n), keys.PickerItemText[i], TextColour, platform::TextCenter | platform::TextVCenter);
    }
    refresh();
}

void SectionPickerPanel::mouseDown(platform::MouseEvent& e)
{
    // Only the left button picks. keyAt returns 0 when the point is on no key.
    if (e.button != platform::MouseButton::Left) return;
    const int key = picker_.keyAt(platform::pixelsToTwips(static_cast<int>(e.x)), platform::pixelsToTwips(static_cast<int>(e.y)));
    if (key == 0) return;
    const std::optional<std::string> picked = picker_.choose(key);
    // The panel is redrawn before the callback runs, so it already shows the picker's state after
    // choose. The callback is optional.
    redraw();
    if (picked && onSectionPicked) onSectionPicked(*picked);
}

}  // namespace kiv1
