#include "platform/print/page_model.h"

#include <cmath>

namespace platform::print {

PageModel DefaultPageModel()
{
    return PageModel{};
}

bool PageModelForPrinter(const PrinterFacts& printer, PageModel& page)
{
    page = DefaultPageModel();
    page.PrinterPresent = true;
    double w = printer.PrintableWidthMm, h = printer.PrintableHeightMm;
    const bool a4 = printer.PaperIsA4;
    if (a4) {
        // Halves round to the even whole number (the default rounding mode).
        if (210 - w < 9) {
            page.OffsetX = static_cast<float>(std::nearbyint((w - 200) / 2));
            w = 200;
        }
        if (297 - h < 9) {
            page.OffsetY = static_cast<float>(std::nearbyint((h - 287) / 2));
            h = 287;
        }
    }
    if (w < 198) w = 198;
    if (h < 285) h = 285;
    page.Width = w;
    page.Height = h;
    page.FullPageHeight = static_cast<float>(h);
    return a4;
}

void ApplyBottomSpace(PageModel& page, float bottomSpaceMm)
{
    double h = page.FullPageHeight - bottomSpaceMm;
    // A bottom space near the whole page (or not a number) would leave no room below the page header: every
    // line would begin a page. Keep at least 50 mm.
    if (!(h >= 50)) h = 50;
    page.Height = h;
}

std::string PrinterNameOf(const std::string& device)
{
    return device.substr(0, device.find(','));
}

std::string PrinterPortOf(const std::string& device)
{
    const auto first = device.find(',');
    if (first == std::string::npos) return device;
    const auto second = device.find(',', first + 1);
    if (second == std::string::npos) return device;
    return device.substr(second + 1);
}

}  // namespace platform::print
