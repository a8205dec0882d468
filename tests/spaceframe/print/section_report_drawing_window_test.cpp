// The drawing section of a report through the real section view: the cantilever's results drawn on the
// section canvas reach the ".GPR" page as line records and the title as a text record, and the screen
// picture is drawn again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "report_fixture.h"
#include "platform/print/print_files.h"
#include "spaceframe/print/print_run.h"
#include "spaceframe/print/section_report_drawing.h"
#include "spaceframe/views/output_primitives.h"
#include "spaceframe/views/plan_section_views.h"

namespace kiv3d::testing {

using platform::print::DefaultPageModel;
using platform::print::PrintFileName;
using platform::print::PrintToGraphicFile;

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The records of a ".GPR" file: line records as their nine numbers, texts as their text lines.
struct GraphicFile {
    std::vector<std::array<long, 9>> Lines;
    std::vector<std::string> Texts;
    std::vector<long> TextY;  // each text's Y, tenths of a millimetre
    std::vector<long> LinePage, TextPage;
};
GraphicFile ParseGraphicFile(const std::string& bytes)
{
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) break;
        rows.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    const auto numbers = [](const std::string& row) {
        std::vector<long> v;
        std::size_t at = 0;
        while (at <= row.size()) {
            const std::size_t comma = std::min(row.find(',', at), row.size());
            v.push_back(std::stol(row.substr(at, comma - at)));
            at = comma + 1;
        }
        return v;
    };
    GraphicFile file;
    for (std::size_t r = 0; r < rows.size();) {
        const std::vector<long> head = numbers(rows[r++]);
        if (head.size() != 3 || head[0] == 0) break;
        for (long k = 0; k < head[1]; ++k) {
            const std::vector<long> v = numbers(rows[r++]);
            std::array<long, 9> line{};
            std::copy_n(v.begin(), std::min<std::size_t>(9, v.size()), line.begin());
            file.Lines.push_back(line);
            file.LinePage.push_back(head[0]);
        }
        for (long k = 0; k < head[2]; ++k) {
            const std::vector<long> at = numbers(rows[r++]);
            file.TextY.push_back(at.size() > 1 ? at[1] : 0);
            file.TextPage.push_back(head[0]);
            file.Texts.push_back(rows[r++]);
        }
    }
    return file;
}

// What `with` holds beyond `without`, each record as often as it is there more.
template <typename T>
std::vector<T> Added(std::vector<T> with, std::vector<T> without)
{
    std::sort(with.begin(), with.end());
    std::sort(without.begin(), without.end());
    std::vector<T> added;
    std::set_difference(with.begin(), with.end(), without.begin(), without.end(), std::back_inserter(added));
    return added;
}

// The section view of an analysed model, shown 800 × 600 in a window, and the report drawing made from it.
struct SectionViewForReport {
    SectionViewForReport(ProgramState& s, AnalysisState& a, int width = 800, int height = 600)
        : views(s, a), client(nullptr)
    {
        client.setGeometry(0, 0, width + 100, height + 100);
        section = views.Factory()(ViewWindow::Section, client);
        if (section) {
            section->PaneWindow().setGeometry(0, 0, width, height);
            section->Show();
        }
        drawing = std::make_unique<SectionReportDrawing>(views);
    }
    ~SectionViewForReport()
    {
        if (section) section->Unload();
    }
    PlanSectionViews views;
    platform::Window client;
    std::unique_ptr<ViewPane> section;
    std::unique_ptr<SectionReportDrawing> drawing;
};

TEST(SectionReportDrawing, TheSectionViewsResultsReachTheGraphicPage)
{
    platform::ensureApplication();
    Cantilever m("section_report_drawing");
    ASSERT_TRUE(m.run->Run());
    ProgramState& s = *m.s;
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    s.FileName = "CANTI";

    SectionViewForReport view(s, m.run->a);
    ASSERT_TRUE(view.section);
    SectionReportDrawing& drawing = *view.drawing;
    ASSERT_GT(drawing.ViewWidthPixels(), 0);
    ASSERT_GT(drawing.ViewHeightPixels(), 0);

    ReportSections onlyDrawing{};
    onlyDrawing[0] = true;
    const auto recordsOfRun = [&](ReportDrawing* d) {
        const FileRunResult r = PrintReportToFile(s, m.run->a, StampResults(s), onlyDrawing, PrintToGraphicFile,
                                                  false, false, DefaultPageModel(), d);
        EXPECT_EQ(r.Error, "");
        return ReadBytes(PrintFileName(s.ModelPath, ".GPR"));
    };
    const std::string headOnly = recordsOfRun(nullptr);
    const std::string gpr = recordsOfRun(&drawing);
    EXPECT_EQ(headOnly.find("STATIK ANALIZI"), std::string::npos);
    EXPECT_NE(gpr.find("\r\nKIV3D CANTI STATIK ANALIZI\r\n"), std::string::npos);
    // The drawing adds the member, its deformed shape and the support to the page head's records.
    const auto records = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_GE(records(gpr), records(headOnly) + 6);
}

TEST(SectionReportDrawing, TheDeformedShapeReachesTheGraphicFileOnceWithItsLineStyles)
{
    // The cantilever column of 3 m (joints 1 at its fixed foot, 2 at its top) pushed along X in load case 1.
    platform::ensureApplication();
    Cantilever m("section_report_drawing_styles");
    ASSERT_TRUE(m.run->Run());
    ProgramState& s = *m.s;
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    s.CurrentLoadCase = 1;
    s.FileName = "CANTI";

    SectionViewForReport view(s, m.run->a);
    ASSERT_TRUE(view.section);
    SectionReportDrawing& drawing = *view.drawing;

    ReportSections onlyDrawing{};
    onlyDrawing[0] = true;
    const auto run = [&](ReportDrawing* d) {
        const FileRunResult r = PrintReportToFile(s, m.run->a, StampResults(s), onlyDrawing, PrintToGraphicFile,
                                                  false, false, DefaultPageModel(), d);
        EXPECT_EQ(r.Error, "");
        return ParseGraphicFile(ReadBytes(PrintFileName(s.ModelPath, ".GPR")));
    };
    const GraphicFile head = run(nullptr), page = run(&drawing);
    const std::vector<std::array<long, 9>> lines = Added(page.Lines, head.Lines);
    const std::vector<std::string> texts = Added(page.Texts, head.Texts);
    enum { X1, Y1, X2, Y2, Colour, Kind, Width, Shape, Style };

    // Nothing is written twice: every line record and every text of the drawing once.
    std::vector<std::array<long, 9>> unique = lines;
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), lines.size());
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "KIV3D CANTI STATIK ANALIZI"}));

    // The element stays dashed (palette 1 on paper, style 1).
    std::vector<std::array<long, 9>> dashed, curve;
    for (const auto& l : lines) {
        if (l[Colour] == 1 && l[Shape] == 0) dashed.push_back(l);
        if (l[Colour] == 0 && l[Shape] == 0 && l[Style] == 0) curve.push_back(l);
    }
    ASSERT_EQ(dashed.size(), 1u);
    EXPECT_EQ(dashed[0][Style], 1);
    // The deformed curve: black, solid, in pieces joined end to end from the fixed foot to the top, which the
    // drawing moves DisplacementScale[1] = 0.5 m along X (the largest translation): 0.5 m × the view's pixels
    // per metre × the print scale in mm per pixel, in tenths of a millimetre.
    ASSERT_EQ(curve.size(), static_cast<std::size_t>(CurvePrintSegments));
    const double room = DefaultPageModel().Height / 2 - 10 - DrawingGapAboveTables;  // below the header at 10 mm
    const double printScale = std::min({(DefaultPageModel().Width - 15) / drawing.ViewWidthPixels(),
                                        (DefaultPageModel().Height - 15) / drawing.ViewHeightPixels(),
                                        room / drawing.ViewHeightPixels()});
    const double sway = 0.5 * s.SectionViewport.Scale * printScale * 10;
    ASSERT_GT(sway, 20);
    const auto starts = [&](long x, long y) {
        return std::count_if(curve.begin(), curve.end(), [&](const auto& l) { return l[X1] == x && l[Y1] == y; });
    };
    const auto ends = [&](long x, long y) {
        return std::count_if(curve.begin(), curve.end(), [&](const auto& l) { return l[X2] == x && l[Y2] == y; });
    };
    long footX = dashed[0][X1], footY = dashed[0][Y1], topX = dashed[0][X2], topY = dashed[0][Y2];
    if (footY < topY) std::swap(footX, topX), std::swap(footY, topY);  // the foot is the lower end on the page
    EXPECT_EQ(starts(footX, footY) + ends(footX, footY), 1) << "the curve leaves the fixed foot";
    int chainEnds = 0;
    for (const auto& l : curve) {
        const bool startJoined = ends(l[X1], l[Y1]) == 1, endJoined = starts(l[X2], l[Y2]) == 1;
        if (!startJoined || !endJoined) {
            ++chainEnds;
            const long x = startJoined ? l[X2] : l[X1], y = startJoined ? l[Y2] : l[Y1];
            if (x == footX && y == footY) continue;
            EXPECT_NEAR(std::fabs(static_cast<double>(x - topX)), sway, 2) << "the top moved 0.5 m";
            EXPECT_NEAR(static_cast<double>(y), static_cast<double>(topY), 2);
        }
    }
    EXPECT_EQ(chainEnds, 2) << "one chain of pieces";
}

// The drawing stays above the tables: whatever the page's bottom space and the shape of the section view,
// no line or circle of the drawing reaches below the middle of the usable page less the 3 mm gap, and the
// general data's title stands below that middle. Usable height H = 285 mm less the bottom space: with 100 mm
// the middle lies at 92.5 mm; a view taller than wide would, scaled to the whole page, reach 270 mm down.
TEST(SectionReportDrawing, TheDrawingStaysAboveTheTables)
{
    platform::ensureApplication();
    struct Case {
        int width, height;
        float bottomSpace;
    };
    for (const Case& k : {Case{800, 600, 100}, Case{400, 700, 0}, Case{800, 600, 0}, Case{900, 300, 150}}) {
        SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height) + ", bottom space " +
                     std::to_string(k.bottomSpace) + " mm");
        Cantilever m("section_report_drawing_above_tables");
        ASSERT_TRUE(m.run->Run());
        ProgramState& s = *m.s;
        s.ResultsMode = 1;
        s.ShowDisplacements = 1;
        s.FileName = "CANTI";
        SectionViewForReport view(s, m.run->a, k.width, k.height);
        ASSERT_TRUE(view.section);

        platform::print::PageModel page = DefaultPageModel();
        platform::print::ApplyBottomSpace(page, k.bottomSpace);
        const double middle = page.Height / 2;
        ReportSections drawingAndGeneralData{}, onlyDrawing{};
        drawingAndGeneralData[0] = drawingAndGeneralData[1] = onlyDrawing[0] = true;
        const auto run = [&](const ReportSections& sections, ReportDrawing* d) {
            const FileRunResult r =
                PrintReportToFile(s, m.run->a, StampResults(s), sections, PrintToGraphicFile, false, false, page, d);
            EXPECT_EQ(r.Error, "");
            return ParseGraphicFile(ReadBytes(PrintFileName(s.ModelPath, ".GPR")));
        };
        const GraphicFile firstPageFrame = run(onlyDrawing, nullptr);
        const GraphicFile file = run(drawingAndGeneralData, view.drawing.get());
        enum { X1, Y1, X2, Y2, Colour, Kind, Width, Shape, Style };

        // The drawing's lines and circles are those of page 1 that its frame alone does not hold. Their
        // lowest point:
        std::vector<std::array<long, 9>> firstPage;
        for (std::size_t i = 0; i < file.Lines.size(); ++i)
            if (file.LinePage[i] == 1) firstPage.push_back(file.Lines[i]);
        const std::vector<std::array<long, 9>> drawing = Added(firstPage, firstPageFrame.Lines);
        ASSERT_GT(drawing.size(), 3u) << "the drawing reached the page";
        long lowest = 0;
        for (const auto& l : drawing)
            lowest = std::max(lowest, l[Shape] == 3 ? l[Y1] + l[X2] : std::max(l[Y1], l[Y2]));
        EXPECT_LE(lowest, std::lround((middle - DrawingGapAboveTables) * 10) + 1);
        const auto title = std::find_if(file.Texts.begin(), file.Texts.end(), [](const std::string& text) {
            return text.find("KIV3D - SPACE FRAME PROGRAM") != std::string::npos;
        });
        ASSERT_NE(title, file.Texts.end());
        const auto at = static_cast<std::size_t>(title - file.Texts.begin());
        EXPECT_EQ(file.TextPage[at], 1);
        EXPECT_GE(file.TextY[at], std::lround(middle * 10));
        EXPECT_GT(file.TextY[at], lowest);
    }
}

}  // namespace
}  // namespace kiv3d::testing
