#pragma once
// The section picker's key panel on a data-entry page: draws the keys of the picker (family label
// above, section or group text in the middle, in a font that lets it show whole) and turns a left click
// on a key into a choice.

#include <functional>
#include <string>

#include "planeframe/model/section_picker.h"
#include "platform/qt/window.h"

namespace kiv1 {

class SectionPickerPanel : public platform::Window {
public:
    SectionPickerPanel(platform::Window* parent, PlaneProgramState& s);

    // Shows the first level again.
    void showFamilies();
    // Draws the current keys.
    void redraw();

    SectionPicker& picker() { return picker_; }

    // Key n's rectangle (pixels of the panel).
    platform::Rect KeyBox(int n) const;
    // Where key n writes its section or group text (pixels of the panel), and the font it writes it in:
    // the design's font, made smaller where the text would not fit the key.
    platform::Rect KeyTextBox(int n) const;
    platform::Font KeyTextFont(int n) const;
    // Fonts of the family label and, as designed, of the key text.
    inline static const platform::Font KeyLabelFont{"Tahoma", 6.75};
    inline static const platform::Font KeyTextDesignFont{"Arial", 9, true};

    // A section was picked: its name, as the entry field takes it.
    std::function<void(const std::string& section)> onSectionPicked;

    // Key colours (0xBBGGRR).
    static constexpr platform::Colour PanelColour = 0xC0C0C0;
    static constexpr platform::Colour KeyColour = 0xE0E0E0;
    static constexpr platform::Colour FrameColour = 0x404040;
    static constexpr platform::Colour LabelColour = 0x800000;
    static constexpr platform::Colour TextColour = 0x000000;

private:
    void mouseDown(platform::MouseEvent& e);

    SectionPicker picker_;
};

}  // namespace kiv1
