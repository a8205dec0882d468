#include "controls/schk.h"

#include "platform/qt/colour.h"

#include <algorithm>

namespace controls {
namespace {

constexpr int kBoxSize = 13;       // each box picture is 13 × 13 pixels
constexpr int kCaptionLeft = 16;
constexpr double kSmallestFontSize = 8;
constexpr platform::Colour kDefaultFore = 0x800000;
constexpr platform::Colour kDefaultOver = 0xFF8080;
constexpr platform::Colour kDefaultOn = 0x80;

platform::Font DefaultFont()
{
    platform::Font f;
    f.name = "Verdana";
    f.size = 8;
    return f;
}

// The four box pictures, drawn: a sunken white box, a blue frame under the mouse, a tick when ticked.
void DrawBox(platform::Surface& s, int left, int top, int picture)
{
    const bool over = picture == 1 || picture == 3;
    const bool ticked = picture >= 2;
    const platform::Colour frame = over ? 0xC08000 : 0x808080;
    s.fillRect(platform::Rect::fromSize(left, top, kBoxSize, kBoxSize), over ? 0xFFF4E8 : 0xFFFFFF);
    s.frameRect(platform::Rect::fromSize(left, top, kBoxSize, kBoxSize), frame);
    if (!ticked) return;
    const platform::Colour tick = 0x000080;
    for (int d = 0; d < 2; ++d) {
        s.drawLine(left + 3, top + 6 + d, left + 5, top + 8 + d, tick);
        s.drawLine(left + 5, top + 8 + d, left + 10, top + 3 + d, tick);
    }
}

}  // namespace

Schk::Schk(platform::Window* container) : platform::Control(container)
{
    platform::Window& w = window();
    w.onMouseMove = [this](platform::MouseEvent& e) { HandleMouseMove(e); };
    w.onMouseUp = [this](platform::MouseEvent& e) { HandleMouseUp(e); };
    w.onResize = [this] { Layout(); };
    timer_.onTick = [this] { TimerTick(); };
    initProperties();
}

void Schk::initProperties()
{
    caption_ = name();
    value_ = false;
    colours_ = {kDefaultFore, kDefaultOver, kDefaultOn};
    backColor_ = platform::ButtonFaceRef;
    font_ = DefaultFont();
    pictureIndex_ = 0;
    enabled_ = true;
    window().setEnabled(true);
    RedrawCheck();
}

void Schk::readProperties(const platform::PropertyBag& bag)
{
    caption_ = bag.readString("Caption", "");
    if (auto f = bag.readFont("Font")) font_ = *f;
    colours_.foreColor = static_cast<platform::Colour>(bag.readInt("ForeColor", kDefaultFore));
    colours_.overColor = static_cast<platform::Colour>(bag.readInt("OverColor", kDefaultOver));
    colours_.onColor = static_cast<platform::Colour>(bag.readInt("OnColor", kDefaultOn));
    backColor_ = static_cast<platform::Colour>(bag.readInt("BackColor", std::int64_t{platform::ButtonFaceRef}));
    value_ = bag.readBool("Value", false);
    enabled_ = bag.readBool("Enabled", true);
    window().setEnabled(enabled_);
}

void Schk::writeProperties(platform::PropertyBag& bag) const
{
    bag.write("Caption", caption_, std::string());
    bag.write("Font", font_);
    bag.write("ForeColor", std::int64_t{colours_.foreColor}, std::int64_t{kDefaultFore});
    bag.write("OverColor", std::int64_t{colours_.overColor}, std::int64_t{kDefaultOver});
    bag.write("OnColor", std::int64_t{colours_.onColor}, std::int64_t{kDefaultOn});
    bag.write("BackColor", std::int64_t{backColor_}, std::int64_t{platform::ButtonFaceRef});
    bag.write("Value", value_, false);
    bag.write("Enabled", enabled_);
}

void Schk::SetCaption(const std::string& caption)
{
    caption_ = caption;
    propertyChanged("Caption");
    Layout();
}

void Schk::SetFont(const platform::Font& font)
{
    font_ = font;
    propertyChanged("Font");
    Layout();
}

void Schk::SetForeColor(platform::Colour c)
{
    colours_.foreColor = c;
    propertyChanged("ForeColor");
    RedrawCheck();
}

void Schk::SetOverColor(platform::Colour c)
{
    colours_.overColor = c;
    propertyChanged("OverColor");
    RedrawCheck();
}

void Schk::SetOnColor(platform::Colour c)
{
    colours_.onColor = c;
    propertyChanged("OnColor");
    RedrawCheck();
}

void Schk::SetBackColor(platform::Colour c)
{
    backColor_ = c;
    propertyChanged("BackColor");
    RedrawCheck();
}

void Schk::SetValue(bool value)
{
    value_ = value;
    propertyChanged("value");
    RedrawCheck();
    if (Changed) Changed();
}

void Schk::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    window().setEnabled(enabled);
    propertyChanged("Enabled");
    RedrawCheck();
    if (Changed) Changed();
}

bool Schk::IsMouseOver() const { return window().isUnderCursor(); }

void Schk::RedrawCheck()
{
    if (redrawing_) return;
    redrawing_ = true;
    const bool over = enabled_ && IsMouseOver();
    // Whatever showed the hover look, the timer takes it off once the pointer has gone.
    if (over) timer_.setEnabled(true);
    pictureIndex_ = SchkPictureFor(value_, over);
    captionColour_ = SchkCaptionColour(colours_, value_, over, enabled_);
    Draw();
    redrawing_ = false;
}

void Schk::Layout()
{
    if (font_.size < kSmallestFontSize) font_.size = kSmallestFontSize;
    platform::Surface& s = window().surface();
    s.setFont(font_);
    const int w = window().width();
    const int h = window().height();
    const platform::Rect wrapped =
        s.measureText(platform::Rect::fromSize(kCaptionLeft, 0, std::max(1, w - 17), h), caption_, platform::TextWordBreak);
    const int textHeight = wrapped.height();
    if (textHeight <= h)
        captionRect_ = platform::Rect::fromSize(kCaptionLeft, (h - textHeight) / 2, std::max(1, w - 17), textHeight);
    else
        captionRect_ = platform::Rect::fromSize(kCaptionLeft, 0, std::max(1, w - 17), h);
    RedrawCheck();
}

void Schk::Draw()
{
    platform::Window& w = window();
    w.setBackColor(backColor_);
    platform::Surface& s = w.surface();
    s.clear();
    s.setFont(font_);
    DrawBox(s, 0, w.height() / 2 - kBoxSize / 2, pictureIndex_);
    // The caption is cut to the control's height.
    const platform::Rect clip{captionRect_.left, std::max(0, captionRect_.top), captionRect_.right,
                              std::min(w.height(), captionRect_.bottom)};
    s.drawTextInRect(clip, caption_, captionColour_, platform::TextWordBreak);
    w.refresh();
}

void Schk::HandleMouseMove(platform::MouseEvent& e)
{
    // The first row and column are the control's own pixels too.
    const bool inside = e.x >= 0 && e.x < window().width() && e.y >= 0 && e.y < window().height();
    if (inside) {
        timer_.setEnabled(true);
        if (pictureIndex_ == 0 && !value_) RedrawCheck();
        if (pictureIndex_ == 2 && value_) RedrawCheck();
    } else {
        timer_.setEnabled(false);
        RedrawCheck();
    }
    if (MouseMove) MouseMove(e);
}

void Schk::HandleMouseUp(platform::MouseEvent& e)
{
    if (e.button != platform::MouseButton::Left || !enabled_) return;
    // One toggle per click, wherever on the control it lands; the host hears Click, not Changed.
    value_ = !value_;
    RedrawCheck();
    if (Click) Click();
    if (MouseUp) MouseUp(e);
}

void Schk::TimerTick()
{
    if (IsMouseOver()) return;
    RedrawCheck();
    timer_.setEnabled(false);
}

}  // namespace controls
