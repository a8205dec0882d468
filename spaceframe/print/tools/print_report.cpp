// Test driver: print_report PROGRAM_FOLDER MODEL.KV3 [--gpr | --pdf]
//
// Runs the start-up on the program folder, reads the model, analyses it and writes every report section
// into MODEL.PRN beside the model; with --gpr into MODEL.GPR, with --pdf through the printer path into
// MODEL.pdf. The drawing section shows the model's front view (X across, Z up), drawn by a simple stand-in
// until the section view draws it. Exits with 0 when the report is written, 1 when the analysis fails
// (its list lines and the message on the error stream), 2 on bad arguments or when the program cannot
// start, 3 when the model cannot be read, 4 when the report cannot be written.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/start_up.h"
#include "platform/print/print_files.h"
#include "spaceframe/print/print_session.h"
#include "spaceframe/print/print_to_printer.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

using platform::print::PrintToGraphicFile;
using platform::print::PrintToTextFile;

namespace {

using namespace kiv3d;

class ConsoleHost : public ViewHost {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

class ListReport : public AnalysisReport {
public:
    void AddLine(const std::string& line) override { lines.push_back(line); }
    void ClearList() override { lines.clear(); }
    std::vector<std::string> lines;
};

// The model's front view on an 800 × 600 pixel view: members as lines, joints as small circles, supports
// as filled boxes, member names as labels.
class FrontViewDrawing final : public ReportDrawing {
public:
    explicit FrontViewDrawing(const ProgramState& s) : s_(s) {}
    double ViewWidthPixels() const override { return 800; }
    double ViewHeightPixels() const override { return 600; }
    void DrawForPrint(ReportOutput& out, const std::string& title, double titleY) override
    {
        double minX = 0, maxX = 1, minZ = 0, maxZ = 1;
        if (s_.JointCount > 0) {
            minX = maxX = s_.JointTable[1].X;
            minZ = maxZ = s_.JointTable[1].Z;
        }
        for (std::int32_t j = 1; j <= s_.JointCount; ++j) {
            minX = std::min<double>(minX, s_.JointTable[j].X), maxX = std::max<double>(maxX, s_.JointTable[j].X);
            minZ = std::min<double>(minZ, s_.JointTable[j].Z), maxZ = std::max<double>(maxZ, s_.JointTable[j].Z);
        }
        const double scale = std::min(700 / std::max(maxX - minX, 1e-6), 460 / std::max(maxZ - minZ, 1e-6));
        const auto vx = [&](double x) { return 50 + (x - minX) * scale; };
        const auto vy = [&](double z) { return 560 - (z - minZ) * scale; };
        for (std::int32_t m = 1; m <= s_.MemberCount; ++m) {
            const MemberRecord& r = s_.MemberTable[m];
            if (r.JointI < 1 || r.JointI > s_.JointCount || r.JointJ < 1 || r.JointJ > s_.JointCount) continue;
            const JointRecord &a = s_.JointTable[r.JointI], &b = s_.JointTable[r.JointJ];
            out.OutputLine(vx(a.X), vy(a.Z), vx(b.X), vy(b.Z), 0, -1, 0, 1);
            float size = 5;
            out.OutputDrawingText(r.Name.trimmed(), (vx(a.X) + vx(b.X)) / 2 + 4, (vy(a.Z) + vy(b.Z)) / 2, size);
        }
        for (std::int32_t j = 1; j <= s_.JointCount; ++j) {
            const JointRecord& r = s_.JointTable[j];
            out.OutputCircle(vx(r.X), vy(r.Z), 3, 0, -1, 1);
            if (r.Support != 0) out.OutputLine(vx(r.X) - 8, vy(r.Z) + 4, vx(r.X) + 8, vy(r.Z) + 10, 0, 4, 0, 1);
        }
        out.OutputDrawingText(title, 60, titleY, 7);
    }

private:
    const ProgramState& s_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: print_report PROGRAM_FOLDER MODEL.KV3 [--gpr | --pdf]\n";
        return 2;
    }
    const std::string option = argc == 4 ? argv[3] : "";
    if (!option.empty() && option != "--gpr" && option != "--pdf") {
        std::cerr << "unknown option " << option << '\n';
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::error_code error;
    const std::filesystem::path programFolder = std::filesystem::absolute(argv[1], error);
    const std::filesystem::path modelFile = std::filesystem::absolute(argv[2], error);
    auto s = std::make_unique<ProgramState>();
    ConsoleHost host;
    s->AttachHost(&host);
    if (!RunStartUp(*s, programFolder)) return 2;
    std::filesystem::path modelPath = modelFile;
    modelPath.replace_extension();
    s->ModelPath = modelPath.string();
    s->FileName = modelPath.filename().string();
    if (!ReadModelFile(*s, modelFile)) return 3;

    AnalysisState a;
    ListReport list;
    s->ResultsMode = 1;
    RunAnalysis(*s, a, list);
    if (s->ResultsMode != 1) {
        for (const auto& line : list.lines) std::cerr << line << '\n';
        std::cerr << "print_report: the analysis failed; no report was written\n";
        DiscardResultFiles(*s, a);
        return 1;
    }
    PrintSession session;
    NoteAnalysisSucceeded(session, *s);
    FrontViewDrawing drawing(*s);
    session.Drawing = &drawing;

    if (option == "--pdf") {
        const PrinterRunResult r = PrintReportToPrinter(*s, a, session, AllReportSections, false, true);
        a.Files.CloseAll();
        if (!r.Error.empty()) {
            std::cerr << "print_report: " << r.Error << '\n';
            return 4;
        }
        std::cout << r.PdfFile << '\n';
        return 0;
    }
    const std::int32_t target = option == "--gpr" ? PrintToGraphicFile : PrintToTextFile;
    const FileRunResult r =
        PrintReportToFile(*s, a, session.Stamp, AllReportSections, target, false, false, session.Page, &drawing);
    a.Files.CloseAll();
    if (!r.Error.empty()) {
        std::cerr << "print_report: " << r.Error << '\n';
        return 4;
    }
    std::cout << r.File << '\n';
    return 0;
}
