#include "spaceframe/print/print_run.h"

#include "platform/textfile/file_io.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/print/print_files.h"
#include "spaceframe/print/report_sections.h"

#include <algorithm>
#include <fstream>

namespace kiv3d {

using platform::print::EncodeCp1254;
using platform::print::PageModel;
using platform::print::PrintFileName;
using platform::print::PrintToGraphicFile;
using platform::print::PrintToTextFile;
using platform::print::TodayReportDate;

void PrintReport(ReportOutput& out, ProgramState& s, AnalysisState& a, const ResultStamp& stamp,
                 const ReportSections& sections, ReportDrawing* drawing)
{
    if (std::none_of(sections.begin(), sections.end(), [](bool on) { return on; })) return;
    out.PrintPageHeader(false);
    PageModel& page = out.Page();
    if (sections[0] && !out.ToTextFile() && drawing != nullptr) {
        const double w = std::max(1.0, drawing->ViewWidthPixels()), h = std::max(1.0, drawing->ViewHeightPixels());
        // The drawing fills the page's width, but no more than the room between the page header and the
        // middle of the usable page, where the tables start, whatever the bottom space and the shape of the
        // section view's canvas.
        const double room = std::max(1.0, page.Height / 2 - page.CursorY - DrawingGapAboveTables);
        out.PrintScale = static_cast<float>(std::min({(page.Width - 15) / w, (page.Height - 15) / h, room / h}));
        out.PrintingDrawing = true;
        const std::string title =
            "KIV3D " + s.FileName + PickLanguageText(s, " STATIK ANALIZI", " ANALYSIS RESULTS");
        drawing->DrawForPrint(out, title, page.CursorY);
        out.PrintingDrawing = false;
        drawing->Restore();
        page.CursorY = page.Height / 2;
    }
    const CurrentResults results = FindCurrentResults(s, a, stamp);
    if (sections[1]) PrintGeneralData(out, s);
    if (sections[2]) PrintMemberProperties(out, s, results.Available());
    if (sections[3]) {
        PrintMemberLoads(out, s);
        PrintJointLoads(out, s);
    }
    if (sections[4]) PrintMemberForcesByLoading(out, s, results);
    if (sections[5]) PrintMemberForcesByCombination(out, s, results);
    if (sections[6]) {
        PrintJointDisplacements(out, s, results);
        PrintSupportReactions(out, s, results);
    }
}

FileRunResult PrintReportToFile(ProgramState& s, AnalysisState& a, const ResultStamp& stamp,
                                const ReportSections& sections, std::int32_t target, bool append,
                                bool englishFont, const PageModel& page, ReportDrawing* drawing)
{
    FileRunResult result;
    const auto file = PrintFileName(s.ModelPath, target == PrintToGraphicFile ? ".GPR" : ".PRN");
    result.File = file.string();
    platform::textfile::makeFolderOf(file);
    std::ofstream stream(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!stream) {
        result.Error = "cannot open " + result.File;
        return result;
    }
    ReportOutput out(s, target == PrintToGraphicFile ? PrintToGraphicFile : PrintToTextFile, page);
    out.SetTextSink([&stream](const std::string& text) {
        const std::string bytes = EncodeCp1254(text);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    out.EnglishFontFlag = englishFont ? 1 : 0;
    out.ReportDate = TodayReportDate();
    PrintReport(out, s, a, stamp, sections, drawing);
    out.Finish();
    stream.close();
    if (!stream) result.Error = "cannot write " + result.File;
    return result;
}

}  // namespace kiv3d
