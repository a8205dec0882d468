// The printer path, the test driver, the print-selection dialog and the print-file viewer.
#include "report_fixture.h"

#include "controls/button_frame.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/print/print_dialog.h"
#include "spaceframe/print/print_file_viewer.h"
#include "platform/print/print_files.h"
#include "platform/print/qt_page_device.h"
#include "platform/textfile/encoding.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"

#include "platform/qt/application.h"
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kiv3d::testing {

using platform::print::DefaultPageModel;
using platform::print::DefaultPrinterPresent;
using platform::print::GraphicTextRecord;
using platform::print::PrintFileName;
using platform::print::PrintToGraphicFile;
using platform::print::ViewerLaunchers;

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

ProcessResult runProgram(const std::string& program, const QStringList& arguments)
{
    platform::ensureApplication();
    QProcess p;
    p.start(QString::fromStdString(program), arguments);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// The cantilever saved as a model file in a folder whose name has a blank.
fs::path savedCantilever(const std::string& folder, bool supported = true)
{
    Cantilever m(folder);
    if (!supported) m.s->JointTable[1].Support = 0;
    const fs::path dir = fs::path(m.s->ModelPath).parent_path() / "with blank";
    fs::create_directories(dir);
    const fs::path file = dir / "CANTI.KV3";
    EXPECT_TRUE(SaveModelFile(*m.s, file));
    return file;
}

QStringList args(std::initializer_list<std::string> list)
{
    QStringList out;
    for (const auto& a : list) out << QString::fromStdString(a);
    return out;
}

TEST(PrintDriver, WritesTheReportAsTextGraphicsAndPdf)
{
    const fs::path model = savedCantilever("print_driver");
    const fs::path base = fs::path(model).replace_extension();

    ProcessResult r = runProgram(KIV_PRINT_REPORT, args({KIV_DATA_DIR, model.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string prn = readText(base.string() + ".PRN");
    EXPECT_NE(prn.find("\xA1    2\xA1   1 \xA1  0.0042857143 \xA1"), std::string::npos);  // P·L³/(3EI)
    EXPECT_EQ(prn.find("STATIK ANALIZI"), std::string::npos);  // no drawing in the text file

    r = runProgram(KIV_PRINT_REPORT, args({KIV_DATA_DIR, model.string(), "--gpr"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string gpr = readText(base.string() + ".GPR");
    EXPECT_EQ(gpr.rfind("1,", 0), 0u);
    EXPECT_EQ(gpr.substr(gpr.size() - 7), "0,0,0\r\n");
    EXPECT_NE(gpr.find("\r\nKIV3D CANTI STATIK ANALIZI\r\n"), std::string::npos);  // the drawing's title label
    EXPECT_NE(gpr.find(",3,0\r\n"), std::string::npos);                            // a joint's circle

    r = runProgram(KIV_PRINT_REPORT, args({KIV_DATA_DIR, model.string(), "--pdf"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string pdf = base.string() + ".pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string textFile = base.string() + ".txt";
    const ProcessResult t = runProgram("pdftotext", args({"-layout", pdf, textFile}));
    ASSERT_EQ(t.exitCode, 0) << "pdftotext (poppler-utils) is needed: " << t.err;
    const std::string text = readText(textFile);
    EXPECT_NE(text.find("KIV3D CANTI STATIK ANALIZI"), std::string::npos);  // the drawing on the first page
    EXPECT_NE(text.find("SUPPORT REACTIONS"), std::string::npos);
    EXPECT_NE(text.find("0.0042857143"), std::string::npos);
    EXPECT_NE(text.find("3.0000"), std::string::npos);  // base moment P·L
    EXPECT_NE(text.find("\u2502"), std::string::npos);   // box lines print as box lines

    // The first page as a picture, for the eye.
    runProgram("pdftoppm", args({"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf,
                                 gallery::folder() + "/kiv3d_print_report_page"}));
    EXPECT_TRUE(fs::exists(gallery::folder() + "/kiv3d_print_report_page.png"));
    picture_checks::expectPrintedPage(gallery::folder() + "/kiv3d_print_report_page.png");
}

TEST(PrintDriver, FailedAnalysisExitsWithItsMessage)
{
    const fs::path model = savedCantilever("print_driver_fail", false);
    const ProcessResult r = runProgram(KIV_PRINT_REPORT, args({KIV_DATA_DIR, model.string()}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("analysis failed"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(model).replace_extension(".PRN")));
}

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureApplication(); }
    void TearDown() override
    {
        if (command) command->Close();
        platform::setDialogResponder({});
    }
    // The print command of the cantilever's states, opened as the main window opens it.
    PrintDialog* Open(Cantilever& m)
    {
        if (!command) command = std::make_unique<PrintCommand>(*m.s, m.run->a, session);
        command->Open(MainWindowServices{});
        return command->Dialog();
    }

    PrintSession session;
    std::unique_ptr<PrintCommand> command;
};

TEST_F(PrintDialogTest, OpensWithEverySectionAndPrintsTheChosenOnesToAFile)
{
    Cantilever m("print_dialog");
    ASSERT_TRUE(m.run->Run());
    NoteAnalysisSucceeded(session, *m.s);
    PrintDialog* d = Open(m);
    ASSERT_NE(d, nullptr);
    const PrintDialogChoices opened = d->Choices();
    for (bool on : opened.Sections) EXPECT_TRUE(on);
    EXPECT_TRUE(opened.TurkishFont);
    EXPECT_EQ(opened.Target, PrintToGraphicFile);
    const platform::Surface dialogPicture = platform::windowPicture(d->Form());
    gallery::save(dialogPicture, "kiv3d_print_dialog");
    picture_checks::expectNotBlank(dialogPicture, "kiv3d_print_dialog");
    picture_checks::expectTitleBarOf(dialogPicture, d->Form(), "kiv3d_print_dialog");
    // Each option stands inside its frame, below the frame's caption banner, and shows its caption whole.
    const auto inside = [&](controls::ButFrm& frame, platform::CheckBox& box) {
        const platform::Rect f = frame.window().geometry(), b = box.geometry();
        EXPECT_GE(b.top, f.top + 18) << box.caption();
        EXPECT_LE(b.bottom, f.bottom) << box.caption();
        EXPECT_GE(b.left, f.left) << box.caption();
        EXPECT_LE(b.right, f.right) << box.caption();
        platform::Surface measure(1, 1);
        measure.setFont(box.font());
        EXPECT_LE(measure.textWidth(box.caption()), box.width() - 22) << box.caption();
    };
    for (int i = 0; i < 7; ++i) inside(d->Frame(0), d->Section(i));
    for (int i = 0; i < 2; ++i) inside(d->Frame(1), d->Letters(i));
    for (int i = 0; i < 3; ++i) inside(d->Frame(2), d->Target(i));

    int viewerEnabled = 0;
    session.FileRunDone = [&] { ++viewerEnabled; };
    for (int i = 0; i < 6; ++i) d->Section(i).setValue(false);  // only displacements and reactions
    d->Target(2).setValue(false);
    d->Target(1).setValue(true);
    d->Print();
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(viewerEnabled, 1);
    const auto prn = SplitLines(platform::textfile::decode(readText(PrintFileName(m.s->ModelPath, ".PRN")),
                                                           platform::textfile::Encoding::Cp1254));
    ASSERT_FALSE(prn.empty());
    EXPECT_EQ(prn[0], " JOINT DISPLACEMENTS  (m)");  // the file begins with the chosen section
    EXPECT_EQ(std::count(prn.begin(), prn.end(), " SUPPORT REACTIONS"), 1);
    EXPECT_EQ(std::count(prn.begin(), prn.end(), "  MEMBER PROPERTIES"), 0);

    // Opening again ticks every box and chooses ".GPR" and the Turkish letters again, whatever the last run
    // chose. An existing file: No appends.
    d->Letters(0).setValue(true);
    d->Letters(1).setValue(false);
    Open(m);
    EXPECT_TRUE(d->Section(0).value());
    EXPECT_EQ(d->Choices().Target, PrintToGraphicFile);
    EXPECT_TRUE(d->Choices().TurkishFont);
    d->Target(2).setValue(false);
    d->Target(1).setValue(true);
    std::string asked;
    platform::setDialogResponder({[&](const std::string& text, int, const std::string&) {
                                      asked = text;
                                      return platform::MessageAnswer::No;
                                  },
                                  {}});
    for (int i = 0; i < 6; ++i) d->Section(i).setValue(false);
    d->Print();
    EXPECT_EQ(asked, "MEVCUT DOSYA SILINSINMI?");
    const auto twice = SplitLines(platform::textfile::decode(readText(PrintFileName(m.s->ModelPath, ".PRN")),
                                                             platform::textfile::Encoding::Cp1254));
    EXPECT_EQ(twice.size(), 2 * prn.size());
}

// The options' captions show whole in a font that keeps their letters apart, in Turkish and English: the
// graphics option was drawn in 6.25 points, where the sans-serif font draws "(.GPR)" as "(.OPR)". In each
// option's font "G" and "O" come out as different pictures, and the option as the X server shows it holds
// as much text as its caption measures.
TEST_F(PrintDialogTest, EveryOptionShowsItsCaptionWholeInLettersThatStayApart)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "Turkish" : "English");
        Cantilever m(language == 0 ? "print_dialog_letters_tr" : "print_dialog_letters_en");
        m.s->LanguageFlag = language;
        command.reset();
        PrintDialog* d = Open(m);
        ASSERT_NE(d, nullptr);
        platform::doEvents();
        const auto letter = [](const platform::Font& font, const char* text) {
            platform::Surface s(20, 24, platform::rgb(255, 255, 255));
            s.setFont(font);
            s.drawText(2, 2, text, 0);
            return s;
        };
        std::vector<platform::CheckBox*> options;
        for (int i = 0; i < 7; ++i) options.push_back(&d->Section(i));
        for (int i = 0; i < 2; ++i) options.push_back(&d->Letters(i));
        for (int i = 0; i < 3; ++i) options.push_back(&d->Target(i));
        for (platform::CheckBox* box : options) {
            SCOPED_TRACE(box->caption());
            EXPECT_GE(box->font().size, platform::LeastLegibleFontSize);
            platform::Surface measure(1, 1);
            measure.setFont(box->font());
            EXPECT_LE(measure.textWidth(box->caption()), box->width() - platform::CheckBox::IndicatorWidth);
            const platform::Surface g = letter(box->font(), "G"), o = letter(box->font(), "O");
            int differing = 0;
            for (int y = 0; y < g.height(); ++y)
                for (int x = 0; x < g.width(); ++x) differing += g.pixel(x, y) != o.pixel(x, y) ? 1 : 0;
            EXPECT_GE(differing, 2) << "\"G\" and \"O\" look alike at " << box->font().size << " points";
        }
        const std::string gpr = d->Target(2).caption();
        ASSERT_NE(gpr.find("( .GPR )"), std::string::npos);
        gallery::save(platform::testing::screenPixels(d->Form()),
                      language == 0 ? "kiv3d_print_dialog_on_screen_turkish" : "kiv3d_print_dialog_on_screen_english");
        command->Close();
        command.reset();
    }
}

// A drawing that notes the pointer shown while the report draws it, and can fail the run.
class PointerNotingDrawing : public ReportDrawing {
public:
    double ViewWidthPixels() const override { return 400; }
    double ViewHeightPixels() const override { return 300; }
    void DrawForPrint(ReportOutput&, const std::string&, double) override
    {
        during.push_back(platform::screenPointer());
        if (fail) throw std::runtime_error("the drawing failed");
    }
    std::vector<platform::MousePointer> during;
    bool fail = false;
};

TEST_F(PrintDialogTest, TheRunShowsTheBusyPointerAndGivesTheDefaultBackAlsoWhenItFails)
{
    Cantilever m("print_dialog_busy");
    ASSERT_TRUE(m.run->Run());
    NoteAnalysisSucceeded(session, *m.s);
    PointerNotingDrawing drawing;
    session.Drawing = &drawing;
    platform::setScreenPointer(platform::MousePointer::Default);
    RecordingViewHost host;
    m.s->AttachHost(&host);
    // An existing print file is replaced.
    platform::setDialogResponder({[](const std::string&, int, const std::string&) { return platform::MessageAnswer::Yes; }, {}});

    // The graphic file draws the drawing: the pointer is busy then, and the default again after.
    PrintDialog* d = Open(m);
    ASSERT_EQ(d->Choices().Target, PrintToGraphicFile);
    d->Print();
    ASSERT_EQ(drawing.during, std::vector<platform::MousePointer>{platform::MousePointer::ArrowHourglass});
    EXPECT_EQ(platform::screenPointer(), platform::MousePointer::Default);

    // A file that cannot be opened (its folder cannot be made: a file stands where it would go) fails the run
    // with a message; the pointer is the default again.
    const std::string modelPath = m.s->ModelPath;
    const fs::path blocking = fs::path(modelPath).parent_path() / "a file";
    { std::ofstream out(blocking); out << "not a folder"; }
    m.s->ModelPath = (blocking / "no such folder" / "CANTI").string();
    Open(m)->Print();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("no such folder"), std::string::npos) << host.messages[0];
    EXPECT_EQ(platform::screenPointer(), platform::MousePointer::Default);

    // A run that fails by an exception gives the pointer back as it leaves.
    m.s->ModelPath = modelPath;
    drawing.fail = true;
    EXPECT_THROW(Open(m)->Print(), std::runtime_error);
    EXPECT_EQ(drawing.during.size(), 2u);
    EXPECT_EQ(platform::screenPointer(), platform::MousePointer::Default);
}

// The bottom space is the whole text typed, taken when the report prints. A text that is no number ("abc",
// "20x" used to give 0 and 20) or a number below 0 is refused by the print button, naming the box and quoting
// the text: nothing is printed and the bottom space in force stays.
TEST_F(PrintDialogTest, BottomSpaceShortensThePage)
{
    Cantilever m("print_dialog_bottom");
    ASSERT_TRUE(m.run->Run());
    NoteAnalysisSucceeded(session, *m.s);
    RecordingViewHost host;
    m.s->AttachHost(&host);
    PrintDialog* d = Open(m);
    d->Target(2).setValue(false);
    d->Target(1).setValue(true);
    for (const char* typed : {"abc", "20x", "2 0", "-5", "1e400"}) {
        SCOPED_TRACE(typed);
        host.messages.clear();
        d->BottomSpace().setText(typed);
        d->Print();
        EXPECT_TRUE(d->IsOpen()) << "nothing printed";
        EXPECT_FALSE(fs::exists(PrintFileName(m.s->ModelPath, ".PRN")));
        EXPECT_EQ(m.s->PageBottomSpace, 0);
        EXPECT_EQ(session.Page.Height, 285);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].rfind("SAYFA ALT BOSLUK (mm): \"" + std::string(typed) + "\" ", 0), 0u) << host.messages[0];
    }
    EXPECT_EQ(host.messages.back(),
              "SAYFA ALT BOSLUK (mm): \"1e400\" bu alan icin cok buyuk: buyuklugu en fazla 3.4028235E+38 olabilir. Eski deger korundu.");
    d->BottomSpace().setText("20");
    d->Print();
    EXPECT_FALSE(d->IsOpen());
    EXPECT_TRUE(fs::exists(PrintFileName(m.s->ModelPath, ".PRN")));
    EXPECT_EQ(m.s->PageBottomSpace, 20);
    EXPECT_EQ(session.Page.Height, 265);  // 285 − 20
}

TEST(PrintFileViewer, StartsTheViewerWithTheFileAsOneArgument)
{
    ProgramState s;
    const std::string folder = FreshFolder("print_viewer");
    s.ModelPath = folder + "/my model";
    s.ProgramFolder = folder + "/program";
    fs::create_directories(s.ProgramFolder);
    std::vector<std::string> started;
    std::vector<fs::path> opened;
    ViewerLaunchers launchers{[&](const std::string& program, const std::vector<std::string>& arguments) {
                                  started.push_back(program);
                                  started.insert(started.end(), arguments.begin(), arguments.end());
                                  return true;
                              },
                              [&](const fs::path& file) {
                                  opened.push_back(file);
                                  return true;
                              }};
    OpenPrintFileViewer(s, launchers);  // no print file: nothing happens
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(opened.empty());

    std::ofstream(folder + "/my model.PRN") << "x\r\n";
    OpenPrintFileViewer(s, launchers);  // no viewer: the desktop's program
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], fs::path(folder + "/my model.PRN"));

    std::ofstream(s.ProgramFolder + "/Pagora") << "";
    OpenPrintFileViewer(s, launchers);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], s.ProgramFolder + "/Pagora");
    EXPECT_EQ(started[1], folder + "/my model.PRN");
}

TEST(PrintFileViewer, MessageNamesTheFileWhenNothingOpensIt)
{
    struct Host : ViewHost {
        void ShowMessage(const std::string& text) override { message = text; }
        std::string message;
    } host;
    ProgramState s;
    s.AttachHost(&host);
    s.LanguageFlag = 1;
    const std::string folder = FreshFolder("print_viewer_none");
    s.ModelPath = folder + "/M";
    std::ofstream(folder + "/M.GPR") << "0,0,0\r\n";
    OpenPrintFileViewer(s, ViewerLaunchers{[](const std::string&, const std::vector<std::string>&) { return false; },
                                           [](const fs::path&) { return false; }});
    EXPECT_NE(host.message.find(folder + "/M.GPR"), std::string::npos);
}

}  // namespace
}  // namespace kiv3d::testing

#include "spaceframe/print/drawing_print_target.h"
#include "spaceframe/ui/draw_text_item.h"

namespace kiv3d::testing {
namespace {

// The section view's labels reach the ".GPR" page through DrawTextItem and the drawing's print target,
// mapped like its lines: page = scale · view + cursor, texts 0.3 mm higher.
TEST(DrawingPrintTarget, LabelsOfTheDrawingAreRecordedOnThePage)
{
    platform::ensureApplication();
    ProgramState s;
    ReportOutput out(s, PrintToGraphicFile, DefaultPageModel());
    out.PrintPageHeader(false);
    DrawingPrintTarget target(out);
    platform::Surface surface(200, 100);
    float size = 7;
    DrawTextItem("B12", 100, 50, 4, size, surface, &target);  // not printing: nothing recorded
    EXPECT_EQ(out.CurrentGraphicPage().Texts.size(), 3u);
    out.PrintingDrawing = true;
    out.PrintScale = 0.2f;
    DrawTextItem("B12", 100, 50, 4, size, surface, &target);
    ASSERT_EQ(out.CurrentGraphicPage().Texts.size(), 4u);
    const GraphicTextRecord& r = out.CurrentGraphicPage().Texts.back();
    EXPECT_EQ(r.Text, "B12");
    EXPECT_EQ(r.Kind, 0);
    EXPECT_EQ(r.X, 350);  // 0.2 · 100 + 15 = 35 mm
    EXPECT_EQ(r.Y, 197);  // 0.2 · 50 + 10 − 0.3 = 19.7 mm
    EXPECT_EQ(r.Size, 7);
    EXPECT_EQ(r.Page, 1);
}

}  // namespace
}  // namespace kiv3d::testing

namespace kiv3d::testing {
namespace {

// Without a printer the printer option writes a PDF beside the model and names it to the user.
TEST_F(PrintDialogTest, WithoutPrinterTheReportBecomesAPdf)
{
    platform::ensureApplication();
    if (DefaultPrinterPresent()) GTEST_SKIP() << "a default printer is installed";
    struct Host : ViewHost {
        void ShowMessage(const std::string& text) override { message = text; }
        std::string message;
    } host;
    Cantilever m("print_dialog_pdf");
    m.s->AttachHost(&host);
    ASSERT_TRUE(m.run->Run());
    NoteAnalysisSucceeded(session, *m.s);
    PrintDialog* d = Open(m);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Target(0).enabled());
    d->Target(2).setValue(false);
    d->Target(0).setValue(true);
    d->Print();
    const std::string pdf = m.s->ModelPath + ".pdf";
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_NE(host.message.find(pdf), std::string::npos);
}

}  // namespace
}  // namespace kiv3d::testing
