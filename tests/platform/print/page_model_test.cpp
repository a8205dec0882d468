// The report page: the printer's area on A4 paper, the page without a printer and the bottom space, and
// the parts of a printer device text.
#include "platform/print/page_model.h"

#include <gtest/gtest.h>

namespace platform::print {
namespace {

TEST(PageModel, PrinterAreaIsCentredOnA4)
{
    struct Case {
        double w, h;
        bool a4;
        double width, height;
        float offsetX, offsetY;
    };
    const Case cases[] = {
        {203, 290, true, 200, 287, 2, 2},    // 1.5 rounds to 2
        {205, 292, true, 200, 287, 2, 2},    // 2.5 rounds to 2 (halves to even)
        {190, 280, true, 198, 285, 0, 0},    // far from the paper's edges: no centring, raised to the minimum
        {210, 297, true, 200, 287, 5, 5},    // borderless
        {203, 266, false, 203, 285, 0, 0},   // letter paper: the paper message, no centring
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        PageModel page;
        EXPECT_EQ(PageModelForPrinter(PrinterFacts{c.w, c.h, c.a4}, page), c.a4);
        EXPECT_EQ(page.Width, c.width);
        EXPECT_EQ(page.Height, c.height);
        EXPECT_EQ(page.OffsetX, c.offsetX);
        EXPECT_EQ(page.OffsetY, c.offsetY);
        EXPECT_TRUE(page.PrinterPresent);
    }
}

TEST(PageModel, WithoutPrinterTheReportUsesA4AndTheBottomSpace)
{
    PageModel page = DefaultPageModel();
    EXPECT_EQ(page.Width, 198);
    EXPECT_EQ(page.Height, 285);
    page.FullPageHeight = 287;
    ApplyBottomSpace(page, 20);
    EXPECT_EQ(page.Height, 267);
    ApplyBottomSpace(page, 400);  // would leave no room below the header
    EXPECT_EQ(page.Height, 50);
    EXPECT_EQ(PrinterNameOf("Laser,winspool,LPT1:"), "Laser");
    EXPECT_EQ(PrinterPortOf("Laser,winspool,LPT1:"), "LPT1:");
    EXPECT_EQ(PrinterPortOf("Laser,winspool"), "Laser,winspool");
}

}  // namespace
}  // namespace platform::print
