// Kiv3D's report output on the page targets: the ".GPR" records, the printer page breaks and the report's
// print files.
#include "report_fixture.h"

#include "platform/print/print_files.h"
#include "spaceframe/print/report_results.h"
#include "spaceframe/print/report_sections.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace kiv3d::testing {

using platform::print::DefaultPageModel;
using platform::print::FlushGraphicPage;
using platform::print::PageDevice;
using platform::print::PageModel;
using platform::print::PrintFileName;
using platform::print::PrintFilePresent;
using platform::print::PrintToGraphicFile;
using platform::print::PrintToPrinter;
using platform::print::PrintToTextFile;

namespace {

class GraphicReport : public ::testing::Test {
protected:
    ProgramState s;
    PageModel page = [] {
        PageModel p;
        p.Width = 200;
        p.Height = 285;
        return p;
    }();
};

TEST_F(GraphicReport, PageBeginsWithItsFrameAndHeaderTexts)
{
    ReportOutput out(s, PrintToGraphicFile, page);
    out.ReportDate = "12-31-2026";
    s.LanguageFlag = 1;
    out.PrintPageHeader(false);
    out.Finish();
    const auto lines = SplitLines(out.Text());
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], "1,8,3");
    EXPECT_EQ(lines[1], "120,10,1990,10,0,-1,10,0,0");
    EXPECT_EQ(lines[9], "160,30,0,0,-10,1");
    EXPECT_EQ(lines[10], "FIRM :");  // trailing blanks removed
    EXPECT_EQ(lines[11], "1500,30,0,0,-10,1");
    EXPECT_EQ(lines[12], "12-31-2026");
    EXPECT_EQ(lines[14], "PAGE:  1");
    EXPECT_EQ(lines.back(), "0,0,0");
    EXPECT_EQ(out.Page().CursorY, 10);
}

TEST_F(GraphicReport, RunWithNoSectionWritesOnlyTheClosingLine)
{
    AnalysisState a;
    ReportOutput out(s, PrintToGraphicFile, page);
    PrintReport(out, s, a, ResultStamp{}, ReportSections{}, nullptr);
    out.Finish();
    EXPECT_EQ(out.Text(), "0,0,0\r\n");
}

TEST_F(GraphicReport, DrawingItemsAreMappedToThePage)
{
    ReportOutput out(s, PrintToGraphicFile, page);
    out.PrintScale = 0.2f;
    out.Page().CursorX = 15;
    out.Page().CursorY = 10;
    out.OutputLine(100, 50, 300, 50, 4, -1, 0, 1);  // not printing: nothing recorded
    EXPECT_TRUE(out.CurrentGraphicPage().Lines.empty());
    out.PrintingDrawing = true;
    out.OutputLine(100, 50, 300, 50, 4, -1, 0, 1);
    out.OutputLine(100, 50, 300, 50, 12, -1, 0, 1);
    out.OutputLine(100, 50, 300, 50, 0x00FF8040, -2, 2, 0);
    out.OutputCircle(100, 50, 3, 4, -1, 1);
    std::string text;
    FlushGraphicPage(0, out.CurrentGraphicPage(), text);
    const auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 5u);
    // 0.2 · 100 + 15 = 35 mm, 0.2 · 50 + 10 = 20 mm, 0.2 · 300 + 15 = 75 mm.
    EXPECT_EQ(lines[1], "350,200,750,200,4,-1,10,0,0");
    EXPECT_EQ(lines[2], "350,200,750,200,1,-1,20,0,0");    // light red: dark blue, twice as wide
    EXPECT_EQ(lines[3], "350,200,750,200,0,-1,10,1,2");    // an RGB colour is recorded as 0; width 0 as 1
    EXPECT_EQ(lines[4], "350,200,6,0,0,-1,10,3,0");        // radius 0.2 · 3 = 0.6 mm
}

// A page may hold more items than the old fixed tables (10000 lines, 5000 texts): all are written.
TEST_F(GraphicReport, CrowdedPageIsWrittenWhole)
{
    ReportOutput out(s, PrintToGraphicFile, page);
    out.PrintPageHeader(false);
    for (int i = 0; i < 12000; ++i) out.PrintLineOrBox(20, 20, 30, 30, 0, -1, 1, 0);
    double y = 20;
    for (int i = 0; i < 6000; ++i) out.PrintTextLine("x", 20, y, 8, false);
    out.Finish();
    const auto lines = SplitLines(out.Text());
    EXPECT_EQ(lines[0], "1,12008,6003");
    EXPECT_EQ(lines.size(), 1 + 12008 + 2 * 6003 + 1u);
}

// A line whose foot would pass the frame's bottom line (H − 1 = 284 mm) begins page 2, 3 mm below its header
// (y 13); an 8-point line's foot lies 2.82 mm below its top, a 10-point line's 3.53 mm.
TEST_F(GraphicReport, LineThatWouldRunBelowTheFrameBeginsTheNextPage)
{
    struct Case {
        double y;
        float size;
        int page;
        double printedAt;
    };
    const Case cases[] = {{281, 8, 1, 281}, {281.5, 8, 2, 13}, {280, 10, 1, 280}, {281, 10, 2, 13}, {286, 8, 2, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        ReportOutput out(s, PrintToGraphicFile, page);
        out.PrintPageHeader(false);
        double y = c.y;
        out.PrintTextLine("LAST", 15, y, c.size, false);
        EXPECT_EQ(out.PageNumber(), c.page);
        EXPECT_EQ(y, c.printedAt);
        ASSERT_FALSE(out.CurrentGraphicPage().Texts.empty());
        EXPECT_EQ(out.CurrentGraphicPage().Texts.back().Text.substr(0, 4), "LAST");
        EXPECT_EQ(out.CurrentGraphicPage().Texts.back().Y, static_cast<int>(c.printedAt * 10));
    }
}

// A printer that keeps what it is asked to draw.
class RecordingPrinter : public PageDevice {
public:
    struct Item {
        int page;
        double x, y;
        std::string text;
        double size = 0;
    };
    void NewPage() override { ++page; }
    void Text(double x, double y, const std::string& text, double size, bool, bool) override
    {
        texts.push_back({page, x, y, text, size});
    }
    void Line(double, double, double, double, int, int, int, double) override { ++lines; }
    void Circle(double, double, double, int, double) override {}
    bool Finish() override { return finished = true; }
    int page = 1, lines = 0;
    bool finished = false;
    std::vector<Item> texts;
};

TEST_F(GraphicReport, PrinterBreaksThePageBeforeALineBelowIt)
{
    RecordingPrinter printer;
    page.OffsetX = 2;
    page.OffsetY = 1;
    ReportOutput out(s, PrintToPrinter, page, &printer);
    out.PrintPageHeader(false);
    ASSERT_EQ(printer.texts.size(), 3u);
    EXPECT_EQ(printer.texts[0].y, 3 + 1);
    EXPECT_EQ(printer.texts[0].x, 16 + 2);
    EXPECT_EQ(printer.lines, 8);
    double y = page.Height + 1;
    out.PrintTextLine("NEXT", 15, y, 8, false);
    EXPECT_EQ(y, 13);
    EXPECT_EQ(printer.texts.back().text, "NEXT");
    EXPECT_EQ(printer.texts.back().page, 2);
    EXPECT_EQ(printer.texts.back().y, 13 + 1);
    EXPECT_EQ(out.PageNumber(), 2);
    EXPECT_TRUE(out.Finish());
    EXPECT_TRUE(printer.finished);
}

// A page bottom space of 150 mm leaves a usable height H of 285 − 150 = 135 mm, the frame's bottom line at
// H − 1 = 134 mm. Every text line of the general data ends above it: a text's top lies at y, its foot a point
// size (25.4 / 72 mm per point) lower, so an 8-point table line needs y ≤ 134 − 2.82 mm and a 10-point title
// y ≤ 134 − 3.53 mm; the lines that do not fit begin the next page. Six materials, eight load cases and ten
// combinations put the head of the combination table's second block at y = 134 mm on page 1.
TEST(ShortPage, EveryLineOfTheGeneralDataEndsWithinTheFrame)
{
    Cantilever m("print_short_page");
    ProgramState& s = *m.s;
    for (int k = 2; k <= 6; ++k) s.MaterialTable[k] = s.MaterialTable[1];
    s.LoadCaseCount = 8;
    for (int c = 3; c <= 8; ++c) s.LoadCaseNames[c] = "CASE " + std::to_string(c);
    s.CombinationCount = 10;
    ReportSections general{};
    general[1] = true;
    PageModel page = DefaultPageModel();
    platform::print::ApplyBottomSpace(page, 150);
    ASSERT_EQ(page.Height, 135);
    const double frameBottom = page.Height - 1;
    const auto foot = [](double y, double points) { return y + std::fabs(points) * 25.4 / 72; };

    RecordingPrinter printer;
    ReportOutput onPaper(s, PrintToPrinter, page, &printer);
    PrintReport(onPaper, s, m.run->a, ResultStamp{}, general, nullptr);
    ASSERT_TRUE(onPaper.Finish());
    ASSERT_GE(printer.page, 2) << "the general data fills more than one short page";
    int combinationHeads = 0;
    for (const auto& t : printer.texts) {
        EXPECT_LE(foot(t.y, t.size), frameBottom + 1e-9) << "page " << t.page << " at " << t.y << " mm: " << t.text;
        if (t.text.find("COM. NO") != std::string::npos) ++combinationHeads;
    }
    EXPECT_EQ(combinationHeads, 2);  // one block of four load cases each

    // The ".GPR" pages: "page,lines,texts", the line records, then each text's record and its text.
    ReportOutput inFile(s, PrintToGraphicFile, page);
    PrintReport(inFile, s, m.run->a, ResultStamp{}, general, nullptr);
    inFile.Finish();
    const auto lines = SplitLines(inFile.Text());
    std::size_t at = 0;
    int pages = 0;
    while (at < lines.size() && lines[at] != "0,0,0") {
        int pageNumber = 0, lineCount = 0, textCount = 0;
        ASSERT_EQ(std::sscanf(lines[at].c_str(), "%d,%d,%d", &pageNumber, &lineCount, &textCount), 3) << lines[at];
        ++pages;
        at += 1 + static_cast<std::size_t>(lineCount);
        for (int k = 0; k < textCount; ++k, at += 2) {
            ASSERT_LT(at + 1, lines.size());
            int x = 0, y = 0, reserved = 0, reservedByte = 0, size = 0, kind = 0;
            ASSERT_EQ(std::sscanf(lines[at].c_str(), "%d,%d,%d,%d,%d,%d", &x, &y, &reserved, &reservedByte, &size, &kind), 6);
            EXPECT_LE(foot(y / 10.0, size), frameBottom + 0.05)
                << "page " << pageNumber << " at " << y / 10.0 << " mm: " << lines[at + 1];
        }
    }
    EXPECT_EQ(pages, printer.page);
}

// The whole report of an analysed 3 × 3 × 3 building frame (64 joints, four load cases, two combinations) on
// pages of every usable height the bottom space allows: none (285 mm), 150 mm (135 mm), the most, which
// leaves 50 mm, and more than that (kept at 50 mm). The results are current and printed in full. In Turkish and in English, every text's foot stays above the frame's bottom line (H − 1),
// every page past the first holds report lines below its header, and the ".GPR" file has the printer's pages.
TEST(ReportPages, LongTablesStayWithinTheFrameForEveryBottomSpace)
{
    auto state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    ModelBuilder model(s, FreshFolder("print_report_pages") + "/B");
    BuildBuildingFrame(s, 3, 3, 3);
    s.CombinationCount = 2;
    for (auto& row : s.CombinationFactors) row.fill(0);
    s.CombinationFactors[1][1] = 1.4f;
    s.CombinationFactors[1][2] = 1.6f;
    s.CombinationFactors[2][3] = 1.0f;
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const ResultStamp stamp = StampResults(s);
    ReportSections all{};
    for (std::size_t k = 1; k < all.size(); ++k) all[k] = true;
    const auto foot = [](double y, double points) { return y + std::fabs(points) * 25.4 / 72; };
    for (const float bottom : {0.0f, 150.0f, 235.0f, 400.0f}) {
        for (const int language : {0, 1}) {
            SCOPED_TRACE("bottom space " + std::to_string(bottom) + " mm, language " + std::to_string(language));
            s.LanguageFlag = language;
            PageModel page = DefaultPageModel();
            platform::print::ApplyBottomSpace(page, bottom);
            EXPECT_EQ(page.Height, std::max(50.0, 285.0 - bottom));
            RecordingPrinter printer;
            ReportOutput onPaper(s, PrintToPrinter, page, &printer);
            PrintReport(onPaper, s, run.a, stamp, all, nullptr);
            ASSERT_TRUE(onPaper.Finish());
            std::vector<int> bodyLines(static_cast<std::size_t>(printer.page) + 1, 0);
            for (const auto& t : printer.texts) {
                EXPECT_LE(foot(t.y, t.size), page.Height - 1 + 1e-9) << "page " << t.page << ": " << t.text;
                if (t.y >= 10) ++bodyLines[static_cast<std::size_t>(t.page)];
            }
            for (int p = 1; p <= printer.page; ++p) EXPECT_GT(bodyLines[static_cast<std::size_t>(p)], 0) << "page " << p;
            const std::string none = NoCurrentResultsText(s);
            for (const auto& t : printer.texts) EXPECT_EQ(t.text.find(none), std::string::npos);

            ReportOutput inFile(s, PrintToGraphicFile, page);
            PrintReport(inFile, s, run.a, stamp, all, nullptr);
            inFile.Finish();
            EXPECT_EQ(inFile.PageNumber(), printer.page);
        }
    }
}

TEST_F(GraphicReport, EnglishFontReplacesTurkishLetters)
{
    ReportOutput out(s, PrintToTextFile, page);
    EXPECT_EQ(out.SubstituteTurkishLetters("FİRMA ÇĞŞÖÜı"), "FİRMA ÇĞŞÖÜı");
    out.EnglishFontFlag = 1;
    EXPECT_EQ(out.SubstituteTurkishLetters("FİRMA ÇĞŞÖÜı çğşöü"), "FIRMA CGSOUi cgsou");
    EXPECT_EQ(PadSpaces(0), "");
}

// Answering No to the overwrite question appends the new run behind the old one.
TEST(PrintFiles, AppendedRunFollowsTheOldOne)
{
    Cantilever m("print_append");
    ReportSections none{};
    for (int run = 0; run < 2; ++run) {
        const auto r = PrintReportToFile(*m.s, m.run->a, ResultStamp{}, none, PrintToGraphicFile, run == 1, false,
                                         DefaultPageModel(), nullptr);
        ASSERT_EQ(r.Error, "");
    }
    std::ifstream in(PrintFileName(m.s->ModelPath, ".GPR"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "0,0,0\r\n0,0,0\r\n");
    EXPECT_TRUE(PrintFilePresent(PrintFileName(m.s->ModelPath, ".GPR")));
    EXPECT_FALSE(PrintFilePresent(PrintFileName(m.s->ModelPath, ".PRN")));
}

}  // namespace
}  // namespace kiv3d::testing
