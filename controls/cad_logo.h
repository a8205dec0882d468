// CadLogo: the narrow strip at the foot of the main window's left tool strip:
// a logo picture at its bottom and, above it, a caption of one or two parts
// written upwards (a part the strip is too short for is left out). The strip
// is always 39 pixels wide.
#pragma once

#include <memory>
#include <string>

#include "platform/qt/colour.h"
#include "platform/qt/control.h"

namespace controls {

class CadLogo : public platform::Control {
public:
    static constexpr int kWidth = 39;

    // A newly placed strip: its caption is its name, its colour the button face.
    CadLogo(platform::Window* container, const std::string& name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    platform::Colour BackColor() const { return backColor_; }
    void SetBackColor(platform::Colour colour);

    // Draws text rotated by 90 degrees (running upwards) from (x, y).
    void vfont(const std::string& text, int x, int y, platform::Colour colour, float size);
    // The length in pixels along which a caption part runs up the strip.
    static int CaptionWidth(const std::string& text);

    void DrawLogo();

    void initProperties() override;
    void readProperties(const platform::PropertyBag& bag) override;
    void writeProperties(platform::PropertyBag& bag) const override;

    platform::Window& Picture1() { return *picture1_; }

private:
    void PlacePicture();

    std::string caption_;
    platform::Colour backColor_ = platform::ButtonFaceRef;
    bool drawing_ = false;
    std::unique_ptr<platform::Window> picture1_;
};

}  // namespace controls
