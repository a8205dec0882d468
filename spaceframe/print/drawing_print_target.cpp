#include "spaceframe/print/drawing_print_target.h"

namespace kiv3d {

using platform::print::GraphicTextRecord;

void DrawingPrintTarget::AppendGraphicText(const CapturedGraphicText& item)
{
    GraphicTextRecord r;
    r.Page = item.page;
    r.Text = item.text;
    r.X = item.x;
    r.Y = item.y;
    r.Size = item.size;
    r.Kind = 0;
    out_.CurrentGraphicPage().Texts.push_back(std::move(r));
}

void DrawingPrintTarget::PrintText(const platform::Font& font, platform::Colour, double xMm, double yMm,
                                   const std::string& text)
{
    if (printer_ != nullptr) printer_->Text(xMm, yMm, text, font.size, font.bold, false);
}

}  // namespace kiv3d
