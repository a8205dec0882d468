// Kiv1's print path through its windows and programs: the test driver to ".PRN", ".GPR" and PDF (read
// back with pdftotext), the print dialog driven with synthesised clicks, the print-file viewer's choice
// and start, and the result pages.
#include "graphic_pages.h"
#include "plane_report_frames.h"

#include "controls/button.h"
#include "drawing/drawing_test_host.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/print/plane_results_report_drawing.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/print/plane_print_file_viewer.h"
#include "planeframe/print/plane_result_pages.h"
#include "platform/qt/application.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/input_events.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/encoding.h"
#include "platform/print/qt_page_device.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/scratch_files.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace kiv1::print_testing {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    platform::ensureApplication();
    QStringList list;
    for (const auto& a : arguments) list << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromStdString(program), list);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

std::string decoded(const fs::path& file)
{
    return platform::textfile::decode(test_support::ReadBytes(file), platform::textfile::Encoding::Cp1254);
}

#ifdef KIV_PRINT_PLANE_REPORT
// The cantilever saved as "CANTI.KV1" in a folder whose name has a blank; without its support the
// analysis refuses it.
fs::path savedCantilever(bool supported = true)
{
    Cantilever f;
    if (!supported) f.b.s.PlaneJointTable[1].Support = 0;
    const fs::path dir = test_support::ScratchFolderOfThisTest("planeframe_print") / "with blank";
    fs::create_directories(dir);
    const fs::path file = dir / "CANTI.KV1";
    EXPECT_TRUE(PlaneSaveModelFile(f.b.s, file).ok);
    return file;
}

TEST(PrintPlaneReportDriver, WritesTheReportAsTextGraphicsAndPdf)
{
    const fs::path model = savedCantilever();
    const fs::path base = fs::path(model).replace_extension();

    ProcessResult r = runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR, model.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string prn = decoded(base.string() + ".PRN");
    // Tip of the cantilever: PL²/2EI clockwise, PL³/3EI down; the fixed-end moment PL.
    EXPECT_NE(prn.find("\u00A1    2\u00A1    1 \u00A1     -0.07619048 \u00A1      0.00000000 \u00A1      0.20317460 \u00A1 "),
              std::string::npos)
        << prn;
    EXPECT_NE(prn.find("\u00A1    1\u00A1       8.000\u00A1"), std::string::npos);
    EXPECT_EQ(prn.find("ANALYSIS RESULTS"), std::string::npos);  // no drawing in the text file

    r = runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR, model.string(), "--gpr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const ReadGraphicFile gpr = ReadGraphicText(test_support::ReadBytes(base.string() + ".GPR"));
    ASSERT_TRUE(gpr.wellFormed);
    EXPECT_EQ(gpr.closings, 1);
    ASSERT_FALSE(gpr.pages.empty());
    const auto& texts = gpr.pages[0].texts;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ReadText& t) {
        return t.text == "KIV1 CANTI ANALYSIS RESULTS" && t.last == 0;
    }));

    r = runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR, model.string(), "--pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string pdf = base.string() + ".pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const ProcessResult firstPage = runProgram("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    ASSERT_EQ(firstPage.exitCode, 0) << "pdftotext (poppler-utils) is needed: " << firstPage.err;
    EXPECT_NE(firstPage.out.find("KIV1 CANTI ANALYSIS RESULTS"), std::string::npos);  // the drawing page
    EXPECT_NE(firstPage.out.find("KIV1 - FRAME PROGRAM"), std::string::npos);
    const ProcessResult all = runProgram("pdftotext", {"-layout", pdf, "-"});
    EXPECT_NE(all.out.find("0.20317460"), std::string::npos);
    EXPECT_NE(all.out.find("-0.07619048"), std::string::npos);
    EXPECT_NE(all.out.find("8.000"), std::string::npos);
    EXPECT_NE(all.out.find("\u2502"), std::string::npos);  // box lines print as box lines

    runProgram("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf,
                            gallery::folder() + "/kiv1_print_report_page"});
    EXPECT_TRUE(fs::exists(gallery::folder() + "/kiv1_print_report_page.png"));
    picture_checks::expectPrintedPage(gallery::folder() + "/kiv1_print_report_page.png");
}

TEST(PrintPlaneReportDriver, ARefusedModelExitsWithTheMessage)
{
    const fs::path model = savedCantilever(false);
    const ProcessResult r = runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR, model.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("refused"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(fs::path(model).replace_extension(".PRN")));
    EXPECT_EQ(runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR}).exitCode, 2);
    EXPECT_EQ(runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR, model.string(), "--bad"}).exitCode, 2);
}

// A floating beam on a bed (5000 t/m³, width 1 m, EI 1756 t·m², λ = 0.918536 1/m) of 40 m in two members joined at
// 4 m and held along its line by a bar, 20 t down at its end joint 1, no span load, saved as "BED.KV1". By hand
// (the far end 40 λ away): M = −P/λ·e^−t·sin t from the loaded end, extremes where the shear
// −P·e^−t(cos t − sin t) changes sign: −P/λ·e^−π/4·sin π/4 = −7.020 tm at 0.855 m in M1, and
// +P/λ·e^−5π/4·sin π/4 = 0.303 tm at 4.275 m, 0.275 m into M2, a member of λL 33 whose extreme lies within its
// first look from its end. The driver prints both as max.MOM, and the model read back from the file runs to
// the same span moments as the one saved.
TEST(PrintPlaneReportDriver, MembersOnABedWithoutSpanLoadsPrintTheirSpanMoments)
{
    testing_support::PlaneFrameBuilder b;
    NameCasesAndCombinations(b, "BED");
    b.s.SubgradeModulus = 5000;
    const double ix = 1756.0 * 1e8 / b.s.ElasticModulus;
    const int left = b.joint(0, 0), inner = b.joint(4, 0), right = b.joint(40, 0), anchor = b.joint(41, 0, 2);
    b.member(left, inner, 0, 0, 2000, ix, 1);
    b.member(inner, right, 0, 0, 2000, ix, 1);
    b.member(right, anchor, 0, 0, 10, 0);
    b.jointLoad(left, 1, 0, 0, 20);
    const fs::path dir = test_support::ScratchFolderOfThisTest("planeframe_print");
    const fs::path file = dir / "BED.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(b.s, file).ok);
    b.runOk();

    const double P = 20, lambda = std::pow(5000 / (4 * b.EI(static_cast<float>(ix))), 0.25), pi = std::acos(-1.0);
    EXPECT_NEAR(lambda, 0.918536, 1e-6);
    const double first = -P / lambda * std::exp(-pi / 4) * std::sin(pi / 4);
    const double second = P / lambda * std::exp(-5 * pi / 4) * std::sin(pi / 4);
    EXPECT_NEAR(first, -7.0198, 1e-4);
    EXPECT_NEAR(second, 0.30335, 1e-5);

    const ProcessResult r = runProgram(KIV_PRINT_PLANE_REPORT, {KIV_DATA_DIR, file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string prn = decoded(fs::path(file).replace_extension(".PRN").string());
    for (const auto& [member, span] : {std::pair{"M1", first}, std::pair{"M2", second}}) {
        std::string row;
        std::istringstream in(prn);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("\u00A1" + std::string(member) + " ", 0) == 0) {
                row = line;
                break;
            }
        EXPECT_NE(row.find(platform::text::FormatField(span, 12, 3) + "\u00A1"), std::string::npos) << member << ": " << row;
    }

    testing_support::PlaneFrameBuilder back;
    ASSERT_TRUE(PlaneReadModelFile(back.s, file).ok);
    back.runOk();
    ASSERT_EQ(back.s.AnalysisElementCount, b.s.AnalysisElementCount);
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
        EXPECT_EQ(back.element(e).SpanMoment[1], b.element(e).SpanMoment[1]) << e;
        EXPECT_EQ(back.element(e).SpanMomentAt[1], b.element(e).SpanMomentAt[1]) << e;
    }
}
#endif

TEST(PlaneResultsReportDrawing, TheResultsViewReachesThePageOnce)
{
    // A portal in results mode on a 640 × 480 canvas. One redraw of the results view while printing,
    // counted by a recording target, against the drawing records of the report's first ".GPR" page.
    platform::ensureApplication();
    PlaneFrameBuilder b;
    NameCasesAndCombinations(b, "PORTAL");
    b.s.FileName = "PORTAL";
    const int a = b.joint(0, 0, 1), c = b.joint(0, 3), d = b.joint(6, 3), e = b.joint(6, 0, 2);
    b.member(a, c);
    const int beam = b.member(c, d);
    b.member(d, e);
    b.memberLoad(beam, 1, b.loadType(0, 2));
    b.runOk();
    b.s.ResultsMode = 1;
    b.s.ShowDisplacements = 1;
    b.s.CurrentLoadCase = 1;
    b.s.CanvasWidth = 640;
    b.s.CanvasHeight = 480;
    testing_support::DrawingTestHost host(640, 480);

    testing_support::RecordingPrintTarget once;
    b.s.DrawingPrintTarget = &once;
    b.s.PrintingDrawing = 1;
    FitAndRedraw(b.s, host);
    b.s.PrintingDrawing = 0;
    b.s.DrawingPrintTarget = nullptr;
    ASSERT_GT(once.figures.size(), 3u);

    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, b.s);
    PlaneResultsReportDrawing drawing(b.s, host);
    session.Drawing = &drawing;
    PlaneReportOutput out(b.s, PrintToGraphicFile, session.Page);
    PrintPlaneReport(out, b.s, session.Stamp, {true, false, false, false, false, false}, session.Drawing);
    out.Finish();
    const ReadGraphicFile gpr = ReadGraphicText(out.Text());
    ASSERT_TRUE(gpr.wellFormed);
    ASSERT_EQ(gpr.pages.size(), 1u);
    const ReadPage& page = gpr.pages[0];
    const std::size_t headerLines = 8, headerTexts = 3;
    EXPECT_EQ(page.lines.size(), headerLines + once.figures.size() + once.circles.size());
    EXPECT_EQ(page.texts.size(), headerTexts + once.texts.size() + 1);  // and the caption
    EXPECT_EQ(b.s.PrintingDrawing, 0);
    EXPECT_EQ(b.s.DrawingPrintTarget, nullptr);
}

class PlanePrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureApplication(); }
    void TearDown() override { platform::setDialogResponder({}); }

    void clickOn(platform::Window& w) { sim::click(w, {6, w.height() / 2}); }
};

TEST_F(PlanePrintDialogTest, PrintsTheTickedSectionsToTheChosenFile)
{
    Cantilever f;
    f.b.s.ModelPath = (test_support::ScratchFolderOfThisTest("planeframe_print") / "FRAME.KV1").string();
    f.b.runOk();
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, f.b.s);
    int viewerEnabled = 0;
    session.FileRunDone = [&] { ++viewerEnabled; };
    PlanePrintCommand command(f.b.s, session, nullptr);
    command.Open();
    PlanePrintDialog* d = command.Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return d->IsOpen(); }));
    const PlanePrintChoices opened = d->Choices();
    for (bool on : opened.Sections) EXPECT_TRUE(on);
    EXPECT_TRUE(opened.TurkishFont);
    EXPECT_EQ(opened.Target, PrintToGraphicFile);
    const platform::Surface dialogPicture = platform::windowPicture(d->Form());
    gallery::save(dialogPicture, "kiv1_print_dialog");
    picture_checks::expectNotBlank(dialogPicture, "kiv1_print_dialog");
    picture_checks::expectTitleBarOf(dialogPicture, d->Form(), "kiv1_print_dialog");

    // Untick all but the displacements, choose the text file, print.
    for (int i = 0; i < 5; ++i) clickOn(d->Section(i));
    clickOn(d->Target(1));
    ASSERT_TRUE(sim::waitUntil([&] { return d->Choices().Target == PrintToTextFile && !d->Choices().Sections[0]; }));
    EXPECT_EQ(d->Choices().Sections, (PlaneReportSections{false, false, false, false, false, true}));
    sim::click(d->PrintButton().window(), {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
    EXPECT_EQ(viewerEnabled, 1);
    const std::string prn = decoded(PlanePrintFile(f.b.s, ".PRN"));
    EXPECT_EQ(prn.rfind(" JOINT DISPLACEMENTS  (m)\r\n", 0), 0u) << prn;  // begins with the chosen section
    EXPECT_NE(prn.find("0.20317460"), std::string::npos);
    EXPECT_EQ(prn.find("MEMBER PROPERTIES"), std::string::npos);

    // Opened again: every box ticked, the target kept. The file exists: No appends the new report.
    command.Open();
    EXPECT_TRUE(d->Section(0).value());
    EXPECT_EQ(d->Choices().Target, PrintToTextFile);
    std::string asked;
    platform::setDialogResponder({[&](const std::string& text, int, const std::string&) {
                                      asked = text;
                                      return platform::MessageAnswer::No;
                                  },
                                  {}});
    for (int i = 0; i < 5; ++i) clickOn(d->Section(i));
    ASSERT_TRUE(sim::waitUntil([&] { return !d->Choices().Sections[4]; }));
    sim::click(d->PrintButton().window(), {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
    EXPECT_EQ(asked, "DELETE EXIST. PRINTER FILE?");
    EXPECT_EQ(decoded(PlanePrintFile(f.b.s, ".PRN")), prn + prn);

    // The close button prints nothing and keeps the chosen target.
    command.Open();
    clickOn(d->Target(2));
    sim::click(d->CloseButton().window(), {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
    EXPECT_EQ(session.PrintTarget, PrintToGraphicFile);
    EXPECT_FALSE(fs::exists(PlanePrintFile(f.b.s, ".GPR")));
    EXPECT_EQ(viewerEnabled, 2);
}

TEST_F(PlanePrintDialogTest, WithoutAPrinterThePrinterOptionWritesAPdfAndSaysWhere)
{
    if (platform::print::DefaultPrinterPresent()) GTEST_SKIP() << "a default printer is set up: it would really print";
    Cantilever f;
    f.b.s.ModelPath = (test_support::ScratchFolderOfThisTest("planeframe_print") / "FRAME.KV1").string();
    f.b.runOk();
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, f.b.s);
    PlanePrintCommand command(f.b.s, session, nullptr);
    command.Open();
    PlanePrintDialog* d = command.Dialog();
    EXPECT_NE(d->Target(0).caption().find(".PDF"), std::string::npos);
    std::string told;
    platform::setDialogResponder({[&](const std::string& text, int, const std::string&) {
                                      told = text;
                                      return platform::MessageAnswer::Ok;
                                  },
                                  {}});
    clickOn(d->Target(0));
    ASSERT_TRUE(sim::waitUntil([&] { return d->Choices().Target == PrintToPrinter; }));
    sim::click(d->PrintButton().window(), {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
    const std::string pdf = PlanePrintFile(f.b.s, ".pdf");
    EXPECT_NE(told.find(pdf), std::string::npos) << told;
    const ProcessResult text = runProgram("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("0.20317460"), std::string::npos);
}

// A recording launcher: the programs started with their arguments, the files handed to the desktop.
struct Launches {
    std::vector<std::vector<std::string>> started;
    std::vector<fs::path> opened;
    bool startWorks = true, openWorks = true;
    platform::print::ViewerLaunchers launchers()
    {
        return {[this](const std::string& program, const std::vector<std::string>& arguments) {
                    std::vector<std::string> call{program};
                    call.insert(call.end(), arguments.begin(), arguments.end());
                    started.push_back(call);
                    return startWorks;
                },
                [this](const fs::path& file) {
                    opened.push_back(file);
                    return openWorks;
                }};
    }
};

void touch(const fs::path& file, int year, int month, int day, int hour, int minute, int second)
{
    test_support::WriteBytes(file, "0,0,0\r\n");
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    const auto when = std::chrono::system_clock::from_time_t(timegm(&t));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

TEST(PlanePrintFileViewer, TheNewerFileByFullTimeOpensWithAnArgumentList)
{
    PlaneProgramState s;
    s.LanguageFlag = 1;
    const fs::path folder = test_support::ScratchFolderOfThisTest("planeframe_print");
    s.ModelPath = (folder / "my frame.KV1").string();
    s.ProgramFolder = (folder / "program dir").string();
    fs::create_directories(s.ProgramFolder);
    const fs::path gpr = folder / "my frame.GPR", prn = folder / "my frame.PRN";

    Launches l;
    EXPECT_EQ(OpenPlanePrintFileViewer(s, l.launchers()), "");  // no print file: nothing happens
    EXPECT_TRUE(l.started.empty() && l.opened.empty());

    struct Case {
        const char* what;
        std::array<int, 6> gprTime, prnTime;
        fs::path expected;
    };
    const Case cases[] = {
        // A day number of year·365 + month·31 + day would make 31 December the newer.
        {"across a year end", {2026, 1, 1, 0, 0, 10}, {2025, 12, 31, 23, 59, 0}, gpr},
        // Within one minute the seconds decide.
        {"same minute", {2026, 3, 4, 12, 0, 40}, {2026, 3, 4, 12, 0, 5}, gpr},
        {"older graphics", {2026, 3, 4, 12, 0, 5}, {2026, 3, 4, 12, 0, 40}, prn},
    };
    for (const Case& c : cases) {
        touch(gpr, c.gprTime[0], c.gprTime[1], c.gprTime[2], c.gprTime[3], c.gprTime[4], c.gprTime[5]);
        touch(prn, c.prnTime[0], c.prnTime[1], c.prnTime[2], c.prnTime[3], c.prnTime[4], c.prnTime[5]);
        l.opened.clear();
        OpenPlanePrintFileViewer(s, l.launchers());  // no viewer in the program folder: the desktop
        ASSERT_EQ(l.opened.size(), 1u) << c.what;
        EXPECT_EQ(l.opened[0], c.expected) << c.what;
    }

    // With the viewer in the program folder: started with the file as its one argument, blanks and all.
    test_support::WriteBytes(fs::path(s.ProgramFolder) / "Pagora", "");
    l.opened.clear();
    OpenPlanePrintFileViewer(s, l.launchers());
    ASSERT_EQ(l.started.size(), 1u);
    EXPECT_EQ(l.started[0], (std::vector<std::string>{(fs::path(s.ProgramFolder) / "Pagora").string(), prn.string()}));
    EXPECT_TRUE(l.opened.empty());

    // The viewer fails to start: the desktop's program; both fail: a message names the file.
    l.startWorks = false;
    OpenPlanePrintFileViewer(s, l.launchers());
    EXPECT_EQ(l.opened.size(), 1u);
    l.openWorks = false;
    const std::string message = OpenPlanePrintFileViewer(s, l.launchers());
    EXPECT_NE(message.find(prn.string()), std::string::npos) << message;
}

TEST(PlaneResultPages, PagesThroughTheElementsOfCurrentResults)
{
    platform::ensureApplication();
    // The simple beam split at its third points: three elements.
    SimpleBeam f;
    f.b.joint(2, 0);
    f.b.joint(4, 0);
    f.b.s.ScreenPixels = {1280, 1024};
    f.b.runOk();
    ASSERT_EQ(f.b.s.AnalysisElementCount, 3);
    PlanePrintSession session;
    PlaneResultPages pages(f.b.s, session.Stamp, nullptr);

    // No run noted yet: nothing opens.
    EXPECT_NE(pages.Show(1), "");
    EXPECT_EQ(pages.Window(), nullptr);

    NotePlaneAnalysisSucceeded(session, f.b.s);
    ASSERT_EQ(pages.Show(1), "");
    MemberResultsPanel* son = pages.Window();
    ASSERT_NE(son, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return son->visible(); }));
    EXPECT_EQ(f.b.s.ResultsPanelOpen, 1);
    EXPECT_EQ(f.b.s.CurrentRecord, 1);

    // Previous on the first page does nothing; next steps to 2 and 3 and stays on 3.
    const platform::Point middle{son->previousKey().width() / 2, son->previousKey().height() / 2};
    sim::pressMouse(son->previousKey(), platform::MouseButton::Left, middle);
    sim::releaseMouse(son->previousKey(), platform::MouseButton::Left, middle);
    EXPECT_EQ(f.b.s.CurrentRecord, 1);
    for (int expected : {2, 3, 3}) {
        sim::pressMouse(son->nextKey(), platform::MouseButton::Left, middle);
        sim::releaseMouse(son->nextKey(), platform::MouseButton::Left, middle);
        ASSERT_TRUE(sim::waitUntil([&] { return f.b.s.CurrentRecord == expected; }));
    }
    // A right press on the key pages nothing.
    sim::pressMouse(son->previousKey(), platform::MouseButton::Right, middle);
    sim::releaseMouse(son->previousKey(), platform::MouseButton::Right, middle);
    EXPECT_EQ(f.b.s.CurrentRecord, 3);
    EXPECT_NE(son->titleBar().Caption().find("MEMBER ANALYSIS RESULTS"), std::string::npos);
    gallery::save(platform::windowPicture(*son), "kiv1_result_pages");

    // A right click on the page closes the window.
    sim::click(son->canvas(), {40, 40}, platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([&] { return !son->visible(); }));
    EXPECT_EQ(f.b.s.ResultsPanelOpen, 0);

    // A changed model: the pages do not open on stale results.
    f.b.s.PlaneJointLoadTable[3].Py[1] = 1;
    EXPECT_EQ(pages.Show(2), "NO CURRENT ANALYSIS RESULTS: ANALYSE THE MODEL");
    EXPECT_FALSE(son->visible());
}

}  // namespace
}  // namespace kiv1::print_testing
