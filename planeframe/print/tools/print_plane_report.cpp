// Test driver: print_plane_report PROGRAM_FOLDER MODEL.KV1 [--gpr | --pdf]
//
// Starts Kiv1 on the program folder, reads the model, analyses it and writes the whole report into
// MODEL.PRN beside the model; with --gpr into MODEL.GPR, with --pdf through the printer path into
// MODEL.pdf. The drawing section is the results view drawn on an 800 × 600 pixel canvas. Prints the
// file written. Exits with
// 0 when the report is written, 1 when the analysis refuses the model (its message on the error stream),
// 2 on bad arguments or when the program cannot start, 3 when the model cannot be read, 4 when the report
// cannot be written.

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_run_start_up.h"
#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/drawing/qt/surface_plane_canvas.h"
#include "planeframe/print/plane_results_report_drawing.h"
#include "planeframe/print/plane_print_run.h"
#include "planeframe/print/plane_print_to_printer.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

// The canvas of the drawing without a main window: nothing to clip, no overview, messages to the error
// stream.
class DriverCanvasHost final : public kiv1::PlaneCanvasHost {
public:
    DriverCanvasHost(int width, int height) : canvas_(width, height) {}
    kiv1::PlaneCanvas& canvas() override { return canvas_; }
    kiv1::PlaneCanvas* overviewCanvas() override { return nullptr; }
    void setOverviewVisible(bool) override {}
    kiv1::PixelRect canvasPlacement() const override { return {50, 80, 50 + canvas_.width(), 80 + canvas_.height()}; }
    void clipCursor(const kiv1::PixelRect&) override {}
    void setAnalysisEnabled(bool) override {}
    void setPrompt(const std::string&) override {}
    void showRubberBands(const std::vector<kiv1::RubberBand>&) override {}
    void showMessage(const std::string& text) override { std::cerr << text << '\n'; }

private:
    kiv1::SurfacePlaneCanvas canvas_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: print_plane_report PROGRAM_FOLDER MODEL.KV1 [--gpr | --pdf]\n";
        return 2;
    }
    const std::string option = argc == 4 ? argv[3] : "";
    if (!option.empty() && option != "--gpr" && option != "--pdf") {
        std::cerr << "print_plane_report: unknown option " << option << '\n';
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    using namespace kiv1;
    auto s = std::make_unique<PlaneProgramState>();
    s->LanguageFlag = 1;
    PlaneStartUpEnvironment env;
    env.executableFolder = argv[1];
    env.buildProgramFolder = argv[1];
    if (const PlaneOutcome started = PlaneRunStartUp(*s, env); !started) {
        std::cerr << started.message << '\n';
        return 2;
    }
    std::error_code error;
    const std::filesystem::path model = std::filesystem::absolute(argv[2], error);
    if (const PlaneOutcome read = PlaneReadModelFile(*s, model); !read) {
        std::cerr << read.message << '\n';
        return 3;
    }
    s->ModelPath = model.string();
    s->FileName = model.stem().string();
    if (const PlaneOutcome run = PlaneRunAnalysis(*s); !run) {
        std::cerr << run.message << '\n' << "print_plane_report: the analysis refused the model; no report was written\n";
        return 1;
    }
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, *s);
    DriverCanvasHost host(800, 600);
    s->CanvasWidth = 800;
    s->CanvasHeight = 600;
    s->ResultsMode = 1;
    PlaneResultsReportDrawing drawing(*s, host);
    session.Drawing = &drawing;

    if (option == "--pdf") {
        const PlanePrinterRunResult r = PrintPlaneReportToPrinter(*s, session, AllPlaneReportSections, true);
        if (!r.Error.empty()) {
            std::cerr << "print_plane_report: " << r.Error << '\n';
            return 4;
        }
        std::cout << r.PdfFile << '\n';
        return 0;
    }
    const int target = option == "--gpr" ? PrintToGraphicFile : PrintToTextFile;
    const PlanePrintFileResult r = PrintPlaneReportToFile(*s, session, AllPlaneReportSections, target, false);
    if (!r.Error.empty()) {
        std::cerr << "print_plane_report: " << r.Error << '\n';
        return 4;
    }
    std::cout << r.File << '\n';
    return 0;
}
