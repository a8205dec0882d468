#include "installers/fonts/glyphin_window.h"

#include "installers/fonts/line_wrap.h"
#include "installers/fonts/status_list.h"
#include "platform/qt/colour.h"
#include "platform/qt/geometry.h"

#include <algorithm>

namespace installers::fonts {
namespace {

using platform::twipsToPixels;

constexpr platform::Colour kDarkRed = 0x000080;  // 0xBBGGRR of RGB 128,0,0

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
      clearButton_(this, controls::ButtonVariant::Older)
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
    clearButton_.onClick = [this] {
        const bool cleared = !clearFonts_ || clearFonts_();
        // A clear that failed keeps the button's first caption, for another try; the list names what stayed.
        if (cleared) clearButton_.setCaption("Kiv Fonts cleared and Reinstalled >> Ok");
        // The list stays as the installation left it, but what the clear left in place or could not do is named.
        if (!cleared || !installer_.KeptFiles().empty() || !installer_.NotRemovedFiles().empty()) ShowFontStatus();
    };
}

void GlyphinWindow::ShowFontStatus()
{
    platform::Surface& s = picture_.surface();
    s.clear();
    s.setFont(Verdana(false));
    const platform::Colour text = platform::systemColourRef(platform::SystemColour::WindowText);
    // A line wider than the box (a long path) goes on as many lines as it takes, so that it can be read whole.
    std::vector<StatusLine> lines;
    const auto measure = [&s](std::string_view text) { return s.textWidth(text); };
    for (const StatusLine& line : FontStatusLines(installer_))
        for (std::string& piece : WrapToWidth(line.text, s.width(), measure))
            lines.push_back({std::move(piece), line.warning});
    // A list taller than the box loses the empty lines between the fonts first, then its lines close up, so
    // that the warning lines stay in sight.
    if (static_cast<int>(lines.size()) * s.textHeight() > s.height())
        std::erase_if(lines, [](const StatusLine& line) { return line.text.empty(); });
    const int lineHeight = std::max(1, std::min(s.textHeight(), s.height() / static_cast<int>(lines.size())));
    int y = 0;
    for (const StatusLine& line : lines) {
        s.drawText(0, y, line.text, line.warning ? kDarkRed : text);
        y += lineHeight;
    }
    picture_.refresh();
}

}  // namespace installers::fonts
