#include "controls/cad_logo.h"

#include <cmath>

#include "controls/control_pictures.h"
#include "controls/logo_caption.h"
#include "controls/round_half_even.h"

namespace controls {

CadLogo::CadLogo(platform::Window* container, const std::string& name) : platform::Control(container)
{
    setName(name);
    platform::Window& w = window();
    platform::Font font;
    font.name = "Tahoma";
    font.size = 14.25;
    font.bold = true;
    w.setFont(font);

    picture1_ = std::make_unique<platform::Window>(&w);
    const platform::Picture logo = ControlPicture("cad_logo.png");
    picture1_->setGeometry(0, 0, logo->width(), logo->height());
    picture1_->surface().drawPicture(*logo, 0, 0);

    w.onResize = [this] {
        PlacePicture();
        if (window().width() != kWidth) window().setWidth(kWidth);
        DrawLogo();
    };
    initProperties();
}

void CadLogo::initProperties()
{
    caption_ = name();
    backColor_ = platform::ButtonFaceRef;
    window().setWidth(kWidth);
    PlacePicture();
    DrawLogo();
    window().show();
}

void CadLogo::readProperties(const platform::PropertyBag& bag)
{
    caption_ = bag.readString("Caption", "");
    backColor_ = static_cast<platform::Colour>(bag.readInt("BackColor", platform::ButtonFaceRef));
    DrawLogo();
}

void CadLogo::writeProperties(platform::PropertyBag& bag) const
{
    bag.write("Caption", caption_, std::string());
    bag.write("BackColor", std::int64_t{backColor_}, std::int64_t{platform::ButtonFaceRef});
}

void CadLogo::PlacePicture()
{
    picture1_->move(0, window().height() - picture1_->height());
}

void CadLogo::SetCaption(const std::string& caption)
{
    caption_ = caption;
    propertyChanged("Caption");
    DrawLogo();
}

void CadLogo::SetBackColor(platform::Colour colour)
{
    backColor_ = colour;
    propertyChanged("BackColor");
    DrawLogo();
}

namespace {

// The font of the upright caption text at `size`.
platform::Font CaptionFont(float size)
{
    platform::Font font;
    font.name = "Tahoma";
    font.size = size;
    font.cellHeight = RoundHalfEven(size);  // a size that is no number gives no cell height
    font.escapement = 900;
    font.bold = false;
    font.charset = 0;
    return font;
}

}  // namespace

int CadLogo::CaptionWidth(const std::string& text)
{
    platform::Surface measure(1, 1);
    measure.setFont(CaptionFont(14));
    return measure.textWidth(text);
}

void CadLogo::vfont(const std::string& text, int x, int y, platform::Colour colour, float size)
{
    const platform::Font font = CaptionFont(size);
    platform::Surface& s = window().surface();
    const platform::Font previous = s.font();
    s.setFont(font);
    s.drawText(x, y, text, colour);
    s.setFont(previous);
}

void CadLogo::DrawLogo()
{
    if (drawing_) return;
    drawing_ = true;
    window().setBackColor(backColor_);
    window().surface().clear();

    // White pixels at the top of the logo take the strip's colour, once and for good.
    platform::Surface& logo = picture1_->surface();
    const platform::Colour strip = platform::translateColour(backColor_);
    for (int y = 0; y <= 20; ++y)
        for (int x = 0; x <= kWidth; ++x)
            if (logo.pixel(x, y) == 0xFFFFFF) logo.setPixel(x, y, strip);

    const LogoCaptionParts parts = SplitLogoCaption(caption_);
    const int pictureTop = picture1_->top();
    constexpr platform::Colour blue = 0xFF0000;
    // A part runs upwards from its start; on a strip too short to hold it whole it is left out.
    const auto fits = [&](const std::string& text, int start) { return CaptionWidth(text) <= start; };
    if (!parts.first.empty() && fits(parts.first, pictureTop - 4))
        vfont(parts.first, parts.hasCaret ? 1 : 8, pictureTop - 4, blue, 14);
    if (!parts.second.empty() && fits(parts.second, pictureTop - 5)) vfont(parts.second, 20, pictureTop - 5, blue, 14);
    drawing_ = false;
}

}  // namespace controls
