// Schk: a check box drawn with four box pictures (unticked, unticked under the mouse, ticked, ticked under
// the mouse) and a word-wrapped caption with its own hover colours. A left-button release anywhere on the
// control toggles Value once and raises Click and MouseUp; Value set from code raises Changed.
#pragma once

#include "controls/schk_look.h"
#include "platform/qt/control.h"
#include "platform/qt/input_events.h"
#include "platform/qt/timer.h"

#include <functional>
#include <string>

namespace controls {

class Schk : public platform::Control {
public:
    explicit Schk(platform::Window* container);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const platform::Font& Font() const { return font_; }
    void SetFont(const platform::Font& font);
    platform::Colour ForeColor() const { return colours_.foreColor; }
    void SetForeColor(platform::Colour c);
    platform::Colour OverColor() const { return colours_.overColor; }
    void SetOverColor(platform::Colour c);
    platform::Colour OnColor() const { return colours_.onColor; }
    void SetOnColor(platform::Colour c);
    platform::Colour BackColor() const { return backColor_; }
    void SetBackColor(platform::Colour c);
    bool Value() const { return value_; }
    void SetValue(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    int PictureIndex() const { return pictureIndex_; }
    platform::Colour CaptionColour() const { return captionColour_; }
    // Where the caption lies after the last layout.
    platform::Rect CaptionRect() const { return captionRect_; }

    void initProperties() override;
    void readProperties(const platform::PropertyBag& bag) override;
    void writeProperties(platform::PropertyBag& bag) const override;

    std::function<void()> Click;
    std::function<void()> Changed;
    std::function<void(platform::MouseEvent&)> MouseMove;
    std::function<void(platform::MouseEvent&)> MouseUp;

    // The control's timer, which watches for the mouse leaving it (for tests).
    platform::Timer& LeaveTimer() { return timer_; }

private:
    void RedrawCheck();
    void Layout();
    void Draw();
    bool IsMouseOver() const;
    void HandleMouseMove(platform::MouseEvent& e);
    void HandleMouseUp(platform::MouseEvent& e);
    void TimerTick();

    std::string caption_;
    platform::Font font_;
    SchkColours colours_{0x800000, 0xFF8080, 0x80};
    platform::Colour backColor_ = platform::ButtonFaceRef;
    bool value_ = false;
    bool enabled_ = true;
    int pictureIndex_ = 0;
    platform::Colour captionColour_ = 0x800000;
    platform::Rect captionRect_{};
    bool redrawing_ = false;
    platform::Timer timer_{100};
};

}  // namespace controls
