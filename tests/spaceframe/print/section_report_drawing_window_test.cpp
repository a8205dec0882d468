// The drawing section of a report through the real section view: the cantilever's results drawn on the
// section canvas reach the ".GPR" page as line records and the title as a text record, and the screen
// picture is drawn again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/qt/application.h"
#include "report_fixture.h"
#include "spaceframe/print/print_files.h"
#include "spaceframe/print/print_run.h"
#include "spaceframe/print/section_report_drawing.h"
#include "spaceframe/views/plan_section_views.h"

namespace kiv3d::testing {
namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SectionReportDrawing, TheSectionViewsResultsReachTheGraphicPage)
{
    platform::ensureApplication();
    Cantilever m("section_report_drawing");
    ASSERT_TRUE(m.run->Run());
    ProgramState& s = *m.s;
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    s.FileName = "CANTI";

    PlanSectionViews views(s, m.run->a);
    platform::Window client(nullptr);
    client.setGeometry(0, 0, 900, 700);
    std::unique_ptr<ViewPane> section = views.Factory()(ViewWindow::Section, client);
    ASSERT_TRUE(section);
    section->PaneWindow().setGeometry(0, 0, 800, 600);
    section->Show();
    SectionReportDrawing drawing(views);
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
    section->Unload();
}

}  // namespace
}  // namespace kiv3d::testing
