/*
 * Holds the shared helpers for the report tests. It splits report text into lines at CR LF, builds
 * the two-loading cantilever model through ModelBuilder, and prints chosen report sections into
 * in-memory text. The constructor fills the shared ProgramState before it creates its AnalysisRun.
 */
#include "report_fixture.h"

namespace kiv3d::testing {

using platform::print::DefaultPageModel;
using platform::print::PrintToTextFile;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A trailing CR LF gives no empty last line: "A\r\nB\r\n" yields {"A", "B"}, and empty text
    // yields no lines.
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

Cantilever::Cantilever(const std::string& folder)
{
    ModelBuilder b(*s, FreshFolder(folder) + "/CANTI");
    b.Material(2.1e7f, 0.3f);
    s->LoadCaseCount = 2;
    s->LoadCaseNames[1] = "LATERAL";
    s->LoadCaseNames[2] = "AXIAL";
    s->CombinationCount = 1;
    // Zero every factor so that only the two set below take part in the combination.
    for (auto& row : s->CombinationFactors) row.fill(0);
    s->CombinationFactors[1][1] = 1.4f;
    s->CombinationFactors[1][2] = 1.6f;
    s->ProjectTitle = "CANTILEVER";
    const auto base = b.Joint(0, 0, 0, 1);
    const auto top = b.Joint(0, 0, 3, 0);
    b.Member(base, top, Section{100, 10000, 10000, 10000}, 0, 0, 0, "C");
    b.JointLoad(top, 1, 1, 0, 0);
    b.JointLoad(top, 2, 0, 0, -2);
    run = std::make_unique<AnalysisRun>(*s);
}

std::string PrintToText(ProgramState& s, AnalysisState& a, const ReportSections& sections, const ResultStamp& stamp)
{
    ReportOutput out(s, PrintToTextFile, DefaultPageModel());
    PrintReport(out, s, a, stamp, sections, nullptr);
    // Finish comes before Text so that the closing output is included, as with the graphic file's
    // "0,0,0" line.
    out.Finish();
    return out.Text();
}

}  // namespace kiv3d::testing
