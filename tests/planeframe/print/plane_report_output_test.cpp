// Kiv1's report output on the printer page: the header with the firm name and the page offsets, the page
// break before a line below the page, and which line kinds reach the printer and the ".GPR" file.
#include "planeframe/print/plane_report_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv1 {
namespace {

class RecordingPrinter : public platform::print::PageDevice {
public:
    struct TextItem {
        int page;
        double x, y;
        std::string text;
    };
    struct LineItem {
        double x1, y1;
        int colour, shape, style;
        double width;
    };
    void NewPage() override { ++page; }
    void Text(double x, double y, const std::string& text, double, bool, bool) override
    {
        texts.push_back({page, x, y, text});
    }
    void Line(double x1, double y1, double, double, int colour, int shape, int style, double width) override
    {
        lines.push_back({x1, y1, colour, shape, style, width});
    }
    void Circle(double, double, double, int, double) override {}
    bool Finish() override { return finished = true; }
    int page = 1;
    bool finished = false;
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
};

class PlanePrinterPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.OffsetX = 2;
        page.OffsetY = 1;
        s.LanguageFlag = 1;
    }
    PlaneProgramState s;
    platform::print::PageModel page = platform::print::DefaultPageModel();
    RecordingPrinter printer;
};

TEST_F(PlanePrinterPage, HeaderCarriesTheFirmAndALineBelowThePageGoesOnTheNext)
{
    PlaneReportOutput out(s, PrintToPrinter, page, &printer);
    out.FirmName = "ACME";
    out.PrintPageHeader(false);
    ASSERT_EQ(printer.texts.size(), 3u);
    EXPECT_EQ(printer.texts[0].text, "FIRM :  ACME");
    // The firm label at 1 mm right of the left edge (15 mm) and 3 mm down, plus the page offsets.
    EXPECT_EQ(printer.texts[0].x, 16 + 2);
    EXPECT_EQ(printer.texts[0].y, 3 + 1);
    EXPECT_EQ(printer.texts[2].text, "PAGE:  1");
    // Border (4), header rule, two header separators and the fold mark; the border's left edge is 12 mm.
    ASSERT_EQ(printer.lines.size(), 8u);
    EXPECT_EQ(printer.lines[0].x1, 12 + 2);
    EXPECT_EQ(printer.lines[0].y1, 1 + 1);
    EXPECT_EQ(out.Page().CursorY, 15);

    double y = page.Height + 1;
    out.OutputText("NEXT", 15, y, 8, false);
    EXPECT_EQ(printer.page, 2);
    EXPECT_EQ(out.PageNumber(), 2);
    EXPECT_EQ(y, 15 + 3);
    EXPECT_EQ(printer.texts.back().text, "NEXT");
    EXPECT_EQ(printer.texts.back().y, 18 + 1);
    EXPECT_TRUE(out.Finish());
    EXPECT_TRUE(printer.finished);
}

TEST_F(PlanePrinterPage, LineKindsOnThePrinterAndInTheGraphicFile)
{
    PlaneReportOutput out(s, PrintToPrinter, page, &printer);
    out.PrintPageHeader(false);
    printer.lines.clear();
    // Line, outline, filled box reach the printer; kind 0 and the dotted kind −3 do not.
    struct Case {
        int kind;
        int printedShape;  // −1: nothing printed
        int recordedShape;
    };
    const Case cases[] = {{-1, 0, 0}, {-2, 1, 1}, {3, 2, 2}, {0, -1, 2}, {-3, -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::size_t before = printer.lines.size();
        out.PageLine(20, 30, 40, 30, 5, c.kind, 0.5, -2);
        if (c.printedShape < 0) {
            EXPECT_EQ(printer.lines.size(), before);
        } else {
            ASSERT_EQ(printer.lines.size(), before + 1);
            EXPECT_EQ(printer.lines.back().shape, c.printedShape);
            EXPECT_EQ(printer.lines.back().style, 0);  // a negative style prints solid
        }

        PlaneReportOutput gpr(s, PrintToGraphicFile, page);
        gpr.PrintPageHeader(false);
        gpr.PageLine(20, 30, 40, 30, 5, c.kind, 0.5, 7);
        const platform::print::GraphicLineRecord& r = gpr.CurrentGraphicPage().Lines.back();
        EXPECT_EQ(r.Shape, c.recordedShape);
        EXPECT_EQ(r.Kind, c.kind);
        EXPECT_EQ(r.Width, 5);  // tenths of the width
        EXPECT_EQ(r.Style, 7);
        EXPECT_EQ(r.X1, 200);
    }
}

TEST_F(PlanePrinterPage, DrawingLinesTakeTheKindAsColourAndAtLeastWidthOne)
{
    PlaneReportOutput out(s, PrintToPrinter, page, &printer);
    out.PrintPageHeader(false);
    printer.lines.clear();
    int colour = 12, width = 0;
    out.DrawingLineOnPage(10, 20, 30, 20, colour, -1, 0, width);  // not printing the drawing: nothing
    EXPECT_TRUE(printer.lines.empty());
    out.PrintingDrawing = true;
    out.DrawingLineOnPage(10, 20, 30, 20, colour, -1, 0, width);
    out.DrawingLineOnPage(10, 20, 30, 20, colour, 4, 0, width);
    out.DrawingLineOnPage(10, 20, 30, 20, colour, -3, 0, width);
    ASSERT_EQ(printer.lines.size(), 2u);
    EXPECT_EQ(printer.lines[0].colour, 12);  // light red stays light red on the printer
    EXPECT_EQ(printer.lines[0].width, 1);
    EXPECT_EQ(printer.lines[0].x1, 10 + 2);
    EXPECT_EQ(printer.lines[1].colour, 4);
    EXPECT_EQ(printer.lines[1].shape, 2);
    EXPECT_EQ(colour, 12);
    EXPECT_EQ(width, 0);
}

}  // namespace
}  // namespace kiv1
