#include "installers/fonts/glyphin_window.h"

#include "installers/fonts/status_layout.h"
#include "platform/qt/colour.h"
#include "platform/qt/geometry.h"

#include <algorithm>

namespace installers::fonts {
namespace {

using platform::twipsToPixels;

constexpr platform::Colour kDarkRed = 0x000080;  // 0xBBGGRR of RGB 128,0,0
constexpr int kScrollBarWidth = 14;               // pixels
constexpr int kWheelLines = 3;                    // lines a wheel notch scrolls

platform::Font Verdana(bool bold)
{
    platform::Font f;
    f.name = "Verdana";
    f.size = 8.25;
    f.bold = bold;
    return f;
}

}  // namespace

GlyphinWindow::GlyphinWindow(const FontInstaller& installer, std::function<bool()> clearFonts)
    : installer_(installer),
      clearFonts_(std::move(clearFonts)),
      picture_(this),
      clearButton_(this, controls::ButtonVariant::Older),
      scrollBar_(this, "VScroll1")
{
    setName("KIV_Glyphin");
    setCaption("KIVORA    Font Save and  Install");
    setFont(Verdana(false));
    setWidth(twipsToPixels(5835));
    setHeight(twipsToPixels(5985));
    setFixedSingleBorder(true);

    picture_.setName("Picture1");
    picture_.setGeometry(twipsToPixels(75), twipsToPixels(120), twipsToPixels(5655), twipsToPixels(5415));
    picture_.setBackColor(platform::systemColourRef(platform::SystemColour::Window));
    picture_.setFont(Verdana(false));

    clearButton_.setName("Command1");
    clearButton_.initProperties();
    clearButton_.window().setGeometry(twipsToPixels(60), twipsToPixels(5580), twipsToPixels(5730),
                                      twipsToPixels(390));
    clearButton_.setButtonType(2);
    clearButton_.setFont(Verdana(true));
    clearButton_.setCaption("Kiv Fonts clear and Reinstall");
    // The scroll bar stands at the picture box's right edge while the list is taller than the box.
    scrollBar_.window().setGeometry(picture_.left() + picture_.width() - kScrollBarWidth, picture_.top(),
                                    kScrollBarWidth, picture_.height());
    scrollBar_.window().bringToFront();
    scrollBar_.window().hide();
    scrollBar_.SetSmallValue(1);
    const auto follow = [this] {
        if (scrollBar_.Value() != firstLine_) DrawFrom(scrollBar_.Value());
    };
    scrollBar_.Scroll = follow;
    scrollBar_.Change = follow;
    picture_.onMouseWheel = [this](platform::WheelEvent& e) {
        if (lastFirstLine_ == 0 || e.delta == 0) return;
        DrawFrom(firstLine_ + (e.delta > 0 ? -kWheelLines : kWheelLines));
        scrollBar_.SetValue(firstLine_);
    };

    clearButton_.onClick = [this] {
        const bool cleared = !clearFonts_ || clearFonts_();
        // A clear that failed keeps the button's first caption, for another try; the list names what stayed.
        if (cleared) clearButton_.setCaption("Kiv Fonts cleared and Reinstalled >> Ok");
        // The list stays as the installation left it, but what the clear left in place or could not do is named
        // (and what an earlier try could not remove, once removed, is no longer).
        ShowFontStatus();
    };
}

void GlyphinWindow::ShowFontStatus()
{
    platform::Surface& s = picture_.surface();
    s.setFont(Verdana(false));
    // A line wider than the box (a long path) goes on as many lines as it takes, so that it can be read whole;
    // a list taller than the box scrolls, each line at its full height.
    const auto measure = [&s](std::string_view text) { return s.textWidth(text); };
    const StatusListLayout layout =
        LayOutStatusList(FontStatusLines(installer_), s.width(), s.height(), s.textHeight(), kScrollBarWidth, measure);
    lines_ = layout.lines;
    visibleLines_ = layout.visibleLines;
    lastFirstLine_ = layout.lastFirstLine;
    scrollBar_.SetMax(std::max(0, lastFirstLine_));
    scrollBar_.SetLargeValue(std::max(1, visibleLines_ - 1));
    scrollBar_.window().setVisible(layout.Scrolls());
    DrawFrom(std::min(firstLine_, lastFirstLine_));
    scrollBar_.SetValue(firstLine_);
}

void GlyphinWindow::DrawFrom(int first)
{
    firstLine_ = std::clamp(first, 0, lastFirstLine_);
    platform::Surface& s = picture_.surface();
    s.clear();
    s.setFont(Verdana(false));
    const platform::Colour text = platform::systemColourRef(platform::SystemColour::WindowText);
    const int lineHeight = std::max(1, s.textHeight());
    const int end = std::min(static_cast<int>(lines_.size()), firstLine_ + visibleLines_);
    for (int i = firstLine_, y = 0; i < end; ++i, y += lineHeight) {
        const StatusLine& line = lines_[static_cast<std::size_t>(i)];
        s.drawText(0, y, line.text, line.warning ? kDarkRed : text);
    }
    picture_.refresh();
}

}  // namespace installers::fonts
