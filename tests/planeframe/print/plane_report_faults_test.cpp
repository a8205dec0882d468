// The report's pages, drawing, tables and results where a careless print run goes wrong: the page
// without a printer, the drawing sent once, ".GPR" pages beyond the old record tables, every
// combination listed, release flags as the analysis applies the supports, joints above 1000, and
// results printed only while they are current.
#include "graphic_pages.h"
#include "plane_report_frames.h"
#include "combination_frames.h"

#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/print/plane_report_tables.h"
#include "platform/text/number_routines.h"
#include "platform/print/print_files.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kiv1::print_testing {
namespace {

using platform::text::FormatField;

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

std::string lineStarting(const std::string& report, const std::string& start)
{
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(start, 0) == 0) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
    return {};
}

std::string gprReport(const PlaneProgramState& s, const PlanePrintSession& session,
                      const PlaneReportSections& sections = AllPlaneReportSections)
{
    PlaneReportOutput out(s, PrintToGraphicFile, session.Page);
    PrintPlaneReport(out, s, session.Stamp, sections, session.Drawing);
    out.Finish();
    return out.Text();
}

// A drawing of a 800 × 600 pixel canvas with three lines in colour 5, one circle and one label.
class CountingDrawing final : public PlaneReportDrawing {
public:
    int calls = 0, restores = 0, extraLines = 0, extraTexts = 0;
    double CanvasWidthPixels() const override { return 800; }
    double CanvasHeightPixels() const override { return 600; }
    void DrawForPrint(PlaneReportOutput& out) override
    {
        ++calls;
        EXPECT_TRUE(out.PrintingDrawing);
        for (int i = 0; i < 3 + extraLines; ++i) {
            int colour = 5, width = 1;
            out.OutputLine(0, i, 100, i, colour, -1, 0, width);
        }
        out.OutputCircle(400, 300, 10, 2, -1, 1);
        for (int i = 0; i < 1 + extraTexts; ++i) out.OutputDrawingText("M1", 50, 50, 6);
    }
    void Restore() override { ++restores; }
};

// The three numbers (rotation, x, y) of a joint's row in the joint displacement table; zeros when the
// row is missing.
std::array<double, 3> displacementRow(const std::string& report, int joint, int loading)
{
    const std::string row =
        lineStarting(report, "\u00A1" + FormatField(joint, 5, 0) + "\u00A1" + FormatField(loading, 5, 0) + " \u00A1");
    std::array<double, 3> v{};
    std::vector<std::string> fields;
    for (std::size_t from = 0, bar; (bar = row.find("\u00A1", from)) != std::string::npos; from = bar + 2)
        fields.push_back(row.substr(from, bar - from));
    for (std::size_t i = 0; i < 3 && i + 3 < fields.size(); ++i) v[i] = std::stod(fields[i + 3]);
    return v;
}

// A chain of n members along X (joint 1 fixed), 4 m long, P = 2 t down at its free end.
PlaneFrameBuilder chainCantilever(int members)
{
    PlaneFrameBuilder b;
    NameCasesAndCombinations(b, "CHAIN");
    int previous = b.joint(0, 0, 1);
    for (int m = 1; m <= members; ++m) {
        const int next = b.joint(4.0 * m / members, 0);
        b.member(previous, next);
        previous = next;
    }
    b.jointLoad(previous, 1, 0, 0, 2);
    return b;
}

TEST(PlaneReportPages, WithoutAPrinterTheReportIsLaidOutOnA4)
{
    // No printer: the page stays 198 × 285 mm and ".GPR" is the target; pages break near 285 mm only.
    PlanePrintSession session;
    session.Page.Width = 0;  // as a page left unset by an earlier set-up would be
    session.Page.Height = 0;
    SetUpPlanePrinter(session, nullptr);
    EXPECT_EQ(session.Page.Width, 198);
    EXPECT_EQ(session.Page.Height, 285);
    EXPECT_EQ(session.PrintTarget, PrintToGraphicFile);

    PlaneFrameBuilder b = chainCantilever(150);
    b.runOk();
    NotePlaneAnalysisSucceeded(session, b.s);
    const ReadGraphicFile f = ReadGraphicText(gprReport(b.s, session));
    ASSERT_TRUE(f.wellFormed);
    ASSERT_GE(f.pages.size(), 3u);
    const ReadPage& first = f.pages[0];
    // Frame right and bottom at W − 1 and H − 1; the half-height mark at 142.5 mm.
    const auto hasLine = [&](int x1, int y1, int x2, int y2) {
        return std::any_of(first.lines.begin(), first.lines.end(), [&](const ReadLine& l) {
            return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
        });
    };
    EXPECT_TRUE(hasLine(1970, 10, 1970, 2840));
    EXPECT_TRUE(hasLine(120, 2840, 1970, 2840));
    EXPECT_TRUE(hasLine(10, 1425, 100, 1425));
    for (const ReadPage& page : f.pages) {
        // Header texts at y 3 mm and positive places; no table line below the page.
        for (const ReadText& t : page.texts) {
            EXPECT_GE(t.x, 0);
            EXPECT_LE(t.y, 2850);
        }
        if (&page != &f.pages.back()) {
            EXPECT_GT(page.texts.size(), 80u) << "page " << page.number;
        }
    }
    EXPECT_EQ(f.closings, 1);
}

TEST(PlaneReportPages, TheResultDrawingReachesThePageOnce)
{
    Cantilever f;
    f.b.runOk();
    CountingDrawing drawing;
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, f.b.s);
    session.Drawing = &drawing;
    const ReadGraphicFile gpr = ReadGraphicText(gprReport(f.b.s, session));
    ASSERT_TRUE(gpr.wellFormed);
    EXPECT_EQ(drawing.calls, 1);
    EXPECT_EQ(drawing.restores, 1);
    const ReadPage& page = gpr.pages.at(0);
    EXPECT_EQ(std::count_if(page.lines.begin(), page.lines.end(), [](const ReadLine& l) { return l.colour == 5; }), 3);
    EXPECT_EQ(std::count_if(page.lines.begin(), page.lines.end(), [](const ReadLine& l) { return l.shape == 3; }), 1);
    // The drawing's label and the caption, both drawing texts (last field 0).
    EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(), [](const ReadText& t) { return t.last == 0; }), 2);
    // Scale min((198 − 15)/800, (285 − 15)/600, (285/2 − 15 − 3)/600) = 0.2075 mm per pixel (the drawing
    // keeps to the upper half): the circle of 10 pixels has a radius of 2.075 mm (21 tenths) about
    // (15 + 83, 15 + 62.25) mm, in tenths 980 and 772.5, rounded to the even 772.
    const auto circle = std::find_if(page.lines.begin(), page.lines.end(), [](const ReadLine& l) { return l.shape == 3; });
    EXPECT_EQ(circle->x1, 980);
    EXPECT_EQ(circle->y1, 772);
    EXPECT_EQ(circle->x2, 21);
    EXPECT_EQ(circle->colour, 2);
    // The tables then start in the lower half: the program title at 285 / 2 + 3 mm.
    const auto title = std::find_if(page.texts.begin(), page.texts.end(),
                                    [](const ReadText& t) { return t.text == " KIV1 - FRAME PROGRAM"; });
    ASSERT_NE(title, page.texts.end());
    EXPECT_EQ(title->y, 1455);
}

// The canvas of a screen, with one line along its bottom row.
class ScreenCanvasDrawing final : public PlaneReportDrawing {
public:
    ScreenCanvasDrawing(double width, double height) : width_(width), height_(height) {}
    double CanvasWidthPixels() const override { return width_; }
    double CanvasHeightPixels() const override { return height_; }
    void DrawForPrint(PlaneReportOutput& out) override
    {
        int colour = 5, width = 1;
        out.OutputLine(0, height_, width_, height_, colour, -1, 0, width);
    }
    void Restore() override {}

private:
    double width_, height_;
};

TEST(PlaneReportPages, TheDrawingEndsAboveTheTablesWhateverTheScreen)
{
    // The canvases of 800 x 600, 1024 x 768 and 1280 x 1024 screens (the screen less 55 pixels across
    // and 100 down). On the A4 page the drawing starts below the 15 mm header and may reach down to the
    // middle of the page less 3 mm, 142.5 - 3 = 139.5 mm; the tables start at 142.5 + 3 mm.
    // The scale is min(183 / w, 124.5 / h) mm per pixel; the bottom line lies at 15 + h · scale mm:
    //   745 x 500: 183 / 745 = 0.24564 (the width decides), 15 + 122.82 = 137.8 mm;
    //   969 x 668 and 1225 x 924: 124.5 / h (the height decides), 15 + 124.5 = 139.5 mm.
    Cantilever f;
    f.b.runOk();
    struct Screen {
        double w, h;
        int bottomTenths;
    };
    for (const auto& [w, h, expected] : {Screen{745, 500, 1378}, Screen{969, 668, 1395}, Screen{1225, 924, 1395}}) {
        ScreenCanvasDrawing drawing(w, h);
        PlanePrintSession session;
        NotePlaneAnalysisSucceeded(session, f.b.s);
        session.Drawing = &drawing;
        const ReadGraphicFile gpr = ReadGraphicText(gprReport(f.b.s, session));
        ASSERT_TRUE(gpr.wellFormed);
        const ReadPage& page = gpr.pages.at(0);
        const auto bottom = std::find_if(page.lines.begin(), page.lines.end(), [](const ReadLine& l) { return l.colour == 5; });
        ASSERT_NE(bottom, page.lines.end());
        EXPECT_NEAR(bottom->y1, expected, 1) << w << " x " << h;
        const auto title = std::find_if(page.texts.begin(), page.texts.end(),
                                        [](const ReadText& t) { return t.text == " KIV1 - FRAME PROGRAM"; });
        ASSERT_NE(title, page.texts.end());
        EXPECT_EQ(title->y, 1455);
    }
}

TEST(PlaneReportPages, LightRedDrawingLinesAreRecordedDarkBlueAndTwiceAsWide)
{
    PlaneProgramState s;
    PlaneReportOutput out(s, PrintToGraphicFile, platform::print::DefaultPageModel());
    out.PrintPageHeader(false);
    out.PrintingDrawing = true;
    out.PrintScale = 0.2;
    int colour = 12, width = 1;
    out.OutputLine(0, 0, 10, 0, colour, -1, 0, width);
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(width, 2);
    const platform::print::GraphicLineRecord& r = out.CurrentGraphicPage().Lines.back();
    EXPECT_EQ(r.Colour, 1);
    EXPECT_EQ(r.Width, 20);
    // A circle of 10 pixels at scale 0.2: radius 2 mm, stored as 20 tenths.
    out.OutputCircle(0, 0, 10, 3, 0, 1);
    EXPECT_EQ(out.CurrentGraphicPage().Lines.back().X2, 20);
    EXPECT_EQ(out.CurrentGraphicPage().Lines.back().Y2, 0);
}

TEST(PlaneReportPages, AGraphicPageHoldsMoreThanTheOldTablesWhole)
{
    // 12000 drawing lines and 6000 labels on page 1: beyond 10000 lines and 5000 texts, all written.
    Cantilever f;
    f.b.runOk();
    CountingDrawing drawing;
    drawing.extraLines = 12000 - 3;
    drawing.extraTexts = 6000 - 1;
    PlanePrintSession session;
    session.Drawing = &drawing;
    const ReadGraphicFile gpr = ReadGraphicText(gprReport(f.b.s, session, {true, false, false, false, false, false}));
    ASSERT_TRUE(gpr.wellFormed);
    ASSERT_EQ(gpr.pages.size(), 1u);
    EXPECT_EQ(std::count_if(gpr.pages[0].lines.begin(), gpr.pages[0].lines.end(),
                            [](const ReadLine& l) { return l.colour == 5; }),
              12000);
    EXPECT_EQ(std::count_if(gpr.pages[0].texts.begin(), gpr.pages[0].texts.end(),
                            [](const ReadText& t) { return t.text == "M1"; }),
              6000);
}

// A ten-storey frame of four bays (55 joints, 90 members) under four loadings fills many pages. In the
// ".GPR" file, in Turkish and in English, no text's foot (its top plus its point size) passes the frame's
// bottom line at 284 mm, and every page holds report lines below its header.
TEST(PlaneReportPages, LongTablesStayWithinTheFrame)
{
    PlaneFrameBuilder b;
    NameCasesAndCombinations(b, "TEN STOREYS");
    int joint[5][11];
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y <= 10; ++y) joint[x][y] = b.joint(5.0 * x, 3.0 * y, y == 0 ? 1 : 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 10; ++y) b.member(joint[x][y], joint[x][y + 1]);
    const int beamLoad = b.loadType(0, 2.5);
    for (int y = 1; y <= 10; ++y)
        for (int x = 0; x < 4; ++x) {
            const int m = b.member(joint[x][y], joint[x + 1][y]);
            b.memberLoad(m, 1, beamLoad);
            b.memberLoad(m, 2, beamLoad);
        }
    for (int y = 1; y <= 10; ++y) {
        b.jointLoad(joint[0][y], 3, 0, 1, 0);
        b.jointLoad(joint[4][y], 4, 0, -1, 0);
    }
    b.runOk();
    PlanePrintSession session;
    session.Stamp = StampPlaneResults(b.s);
    const std::string none = NoCurrentResultsLine(b.s);
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "Turkish" : "English");
        b.s.LanguageFlag = language;
        const std::string text = gprReport(b.s, session);
        EXPECT_EQ(text.find(none), std::string::npos);
        const ReadGraphicFile gpr = ReadGraphicText(text);
        ASSERT_TRUE(gpr.wellFormed);
        ASSERT_GE(gpr.pages.size(), 5u);
        for (const ReadPage& page : gpr.pages) {
            int body = 0;
            for (const ReadText& r : page.texts) {
                EXPECT_LE(r.y / 10.0 + std::abs(r.size) * 25.4 / 72, 284 + 0.05) << "page " << page.number << ": " << r.text;
                if (r.y >= 150) ++body;
            }
            EXPECT_GT(body, 0) << "page " << page.number;
        }
    }
}

TEST(PlaneReportTables, EveryCombinationIsListed)
{
    // Four load cases and ten combinations: the combination table has ten rows, and every element
    // lists ten combinations.
    Cantilever f;
    for (int k = 1; k <= 10; ++k) f.b.s.CombinationFactors[k][1] = 0.5 * k;
    f.b.runOk();
    ASSERT_EQ(f.b.s.CombinationCount, 10);
    const std::string report = PrnReport(f.b.s, StampPlaneResults(f.b.s));
    for (int k = 1; k <= 10; ++k) {
        const std::string row = lineStarting(report, "\u00A1" + FormatField(k, 5, 0) + "   \u00A1      ");
        EXPECT_EQ(row, "\u00A1" + FormatField(k, 5, 0) + "   \u00A1      " + FormatField(0.5 * k, 6, 2) + "   \u00A1     " +
                           FormatField(k == 2 ? 1.6 : 0, 6, 2) + "   \u00A1     " + FormatField(0, 6, 2) +
                           "   \u00A1     " + FormatField(0, 6, 2) + "   \u00A1")
            << "combination " << k;
    }
    EXPECT_EQ(countOf(report, "\u00A1M1   "), 10);
    EXPECT_NE(report.find("\u00A1NUMBER OF COMBINATIONS  \u00A110 "), std::string::npos);
    // Combination 10 = 5·DEAD: the fixed-end moment 5 · PL = 40 tm.
    EXPECT_NE(report.find("\u00A1    1\u00A1      40.000\u00A1"), std::string::npos);
}

TEST(PlaneReportTables, ReleaseFlagsAreTheUnknownsTheSupportLeavesFree)
{
    // Joint 2 ends a cantilever from a fixed joint and carries M, Px and Py together: every unknown
    // its support leaves free moves; the flags are 1 exactly there.
    for (int support = 0; support <= 3; ++support) {
        PlaneFrameBuilder b;
        const int fixed = b.joint(0, 0, 1), end = b.joint(4, 0, support);
        b.member(fixed, end);
        b.jointLoad(end, 1, 1, 1, 1);
        b.runOk();
        const JointDisplacement d = b.displacement(end);
        const double moved[3] = {d.rotation, d.x, d.y};
        std::string flags;
        for (int i = 0; i < 3; ++i) flags += std::string(i ? "   " : "") + (std::fabs(moved[i]) > 1e-9 ? "1" : "0");
        const std::string row = lineStarting(PrnReport(b.s, StampPlaneResults(b.s)), "\u00A1    2   \u00A1");
        EXPECT_EQ(row.substr(row.size() - 2 - 7 - 9, 9), flags) << "support " << support << ": " << row;
    }
    // Fixed 0 0 0, pinned 1 0 0, roller 1 1 0, free 1 1 1, as the analysis holds them.
    EXPECT_EQ(HeldByTheSupport(2), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(HeldByTheSupport(3), (std::array<bool, 3>{false, false, true}));
}

TEST(PlaneReportTables, JointsAbove1000HaveTheirDisplacements)
{
    // 1200 members in a row: joint 1201 is the tip, PL³/3EI = 128/630 m down, PL²/2EI clockwise;
    // joint 1101 at x = 11/3 m sinks Px²(3L − x)/6EI.
    PlaneFrameBuilder b = chainCantilever(1200);
    b.runOk();
    const std::string report = PrnReport(b.s, StampPlaneResults(b.s), {false, false, false, false, false, true});
    // 1200 elements on 32-bit joint places agree with the closed form to a few parts in a million.
    const auto values = [&](int joint) { return displacementRow(report, joint, 1); };
    const std::array<double, 3> tip = values(1201);
    EXPECT_NEAR(tip[0], -32.0 / 420, 1e-5 * 32 / 420);
    EXPECT_EQ(tip[1], 0);
    EXPECT_NEAR(tip[2], 128.0 / 630, 1e-5 * 128 / 630);
    const double x = 4.0 * 1100 / 1200, sink = 2 * x * x * (3 * 4 - x) / (6 * 210);
    EXPECT_NEAR(values(1101)[2], sink, 1e-5 * sink);
}

TEST(PlaneReportTables, AFreeEndIsListedAsItMoves)
{
    // A 4 m cantilever, 20x40 (Ix = 106666.7 cm⁴) with E = 2.1e7 t/m² (EI = 22400 t·m²), 1 t/m, end
    // code 3 at the tip: the tip sinks qL⁴/8EI = 1.4286e-3 m and turns qL³/6EI = 4.762e-4 rad
    // clockwise. Read back from its model file, the model analyses and prints the same.
    PlaneFrameBuilder b;
    NameCasesAndCombinations(b, "FREE TIP");
    b.s.ElasticModulus = 2.1e7;
    const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
    const int m = b.member(root, tip, 0, 3, 800, 20.0 * 40 * 40 * 40 / 12);
    b.memberLoad(m, 1, b.loadType(0, 1));
    const PlaneReportSections displacementsOnly{false, false, false, false, false, true};
    const std::filesystem::path model = test_support::ScratchFolderOfThisTest("planeframe_print") / "FREETIP.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(b.s, model).ok);
    PlaneFrameBuilder back;
    ASSERT_TRUE(PlaneReadModelFile(back.s, model).ok);
    for (PlaneFrameBuilder* frame : {&b, &back}) {
        frame->runOk();
        const std::string report = PrnReport(frame->s, StampPlaneResults(frame->s), displacementsOnly);
        const std::array<double, 3> row = displacementRow(report, tip, 1);
        EXPECT_NEAR(row[0], -64 / (6 * 22400.0), 1e-8);
        EXPECT_EQ(row[1], 0);
        EXPECT_NEAR(row[2], 256 / (8 * 22400.0), 1e-8);
        EXPECT_EQ(lineStarting(report, "\u00A1" + FormatField(root, 5, 0) + "\u00A1"), "");  // supported: not listed
    }
}

TEST(PlaneReportTables, AFreeEndHoldingAnOlderAutomaticSupportIsListedAsItMoves)
{
    // An older joint-table upkeep gave the free end of a member (end code 3) an automatic pinned
    // support (Support 2, SupportChanged 0), and model files keep it. The analysis holds no such
    // joint: it is a free end, and the table lists it where it moves. A 3.6 m cantilever drawn from
    // its tip, EI = 210 t·m², 1.5 t/m down: the tip sinks qL⁴/8EI = 0.149966 m and turns
    // qL³/6EI = 0.055543 rad clockwise; the joint coordinates show it free in all three directions.
    // A support the user typed on such an end still holds it.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed support" : "automatic support");
        PlaneFrameBuilder b;
        NameCasesAndCombinations(b, "OLD TIP");
        const int tip = b.joint(3.6, 0), root = b.joint(0, 0, 1);
        const int m = b.member(tip, root, 3, 0);
        b.memberLoad(m, 1, b.loadType(0, -1.5));
        b.s.PlaneJointTable[tip].Support = 2;
        b.s.PlaneJointTable[tip].SupportChanged = typed ? 1 : 0;
        const std::filesystem::path model = test_support::ScratchFolderOfThisTest("planeframe_print") / "OLDTIP.KV1";
        ASSERT_TRUE(PlaneSaveModelFile(b.s, model).ok);
        PlaneFrameBuilder back;
        ASSERT_TRUE(PlaneReadModelFile(back.s, model).ok);
        ASSERT_EQ(back.s.PlaneJointTable[tip].Support, 2);
        back.runOk();
        const std::string report = PrnReport(back.s, StampPlaneResults(back.s), {false, true, false, false, false, true});
        // The joint coordinates show the release flags the analysis applies: all free at a free end.
        const std::string coordinates =
            lineStarting(report, "\u00A1" + FormatField(tip, 5, 0) + "   \u00A1     " + FormatField(3.6, 10, 3));
        ASSERT_GT(coordinates.size(), 18u);
        EXPECT_EQ(coordinates.substr(coordinates.size() - 2 - 7 - 9, 9), typed ? "1   0   0" : "1   1   1") << coordinates;
        const std::string row = lineStarting(report, "\u00A1" + FormatField(tip, 5, 0) + "\u00A1");
        if (typed) {
            EXPECT_EQ(row, "");  // held by its support: not listed
            continue;
        }
        const double L = double(3.6f), q = 1.5, EI = b.EI();
        const std::array<double, 3> values = displacementRow(report, tip, 1);
        EXPECT_NEAR(values[0], -q * L * L * L / (6 * EI), 1e-8);
        EXPECT_EQ(values[1], 0);
        EXPECT_NEAR(values[2], q * L * L * L * L / (8 * EI), 1e-8);
    }
}

TEST(PlaneReportResults, ResultsArePrintedOnlyWhileCurrent)
{
    Cantilever f;
    f.b.runOk();
    const PlaneResultStamp stamp = StampPlaneResults(f.b.s);
    ASSERT_TRUE(PlaneResultsCurrent(f.b.s, stamp));
    const std::string none = NoCurrentResultsLine(f.b.s);

    struct Case {
        const char* what;
        std::function<void(PlaneProgramState&)> change;
        bool stamped;
    };
    const Case cases[] = {
        {"no run noted", [](PlaneProgramState&) {}, false},
        {"a joint load changed", [](PlaneProgramState& s) { s.PlaneJointLoadTable[2].Py[1] = 3; }, true},
        {"a joint moved", [](PlaneProgramState& s) { s.PlaneJointTable[2].X = 5; }, true},
        {"a support changed", [](PlaneProgramState& s) { s.PlaneJointTable[1].Support = 2; }, true},
        {"E changed", [](PlaneProgramState& s) { s.ElasticModulus = 3e6; }, true},
        {"results dropped", [](PlaneProgramState& s) { s.AnalysisElementCount = 0; }, true},
    };
    for (const Case& c : cases) {
        PlaneProgramState s = f.b.s;
        c.change(s);
        const std::string report = PrnReport(s, c.stamped ? stamp : PlaneResultStamp{});
        // The head is printed, the two result sections say there is nothing current, and no force or
        // displacement appears.
        EXPECT_NE(report.find(" KIV1 - FRAME PROGRAM"), std::string::npos) << c.what;
        EXPECT_EQ(countOf(report, none), 2) << c.what;
        EXPECT_EQ(report.find("8.000"), std::string::npos) << c.what;
        EXPECT_EQ(report.find("0.20317460"), std::string::npos) << c.what;
        EXPECT_EQ(report.find("MOMENT(tm)"), std::string::npos) << c.what;
    }
    // Unchanged: the results are there.
    const std::string report = PrnReport(f.b.s, stamp);
    EXPECT_EQ(countOf(report, none), 0);
}

TEST(PlaneReportResults, ARefusedRunLeavesNoCurrentResults)
{
    // A frame that can slide away is refused: the report prints the model and says there are no
    // results, also after an earlier successful run of another model.
    Cantilever f;
    f.b.runOk();
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, f.b.s);
    f.b.s.PlaneJointTable[1].Support = 3;
    const PlaneOutcome refused = f.b.run();
    ASSERT_FALSE(refused.ok);
    EXPECT_FALSE(PlaneResultsCurrent(f.b.s, session.Stamp));
    const std::string report = PrnReport(f.b.s, session.Stamp);
    EXPECT_EQ(countOf(report, NoCurrentResultsLine(f.b.s)), 2);
}

TEST(PlaneReportResults, ACombinationsSpanMomentIsTheExtremeOfItsOwnLine)
{
    // max.MOM of a combination, printed beside the shear at end I (hand values in combination_frames.h).
    const auto memberForces = [](PlaneFrameBuilder& b) {
        b.runOk();
        return PrnReport(b.s, StampPlaneResults(b.s), {false, false, false, false, true, false});
    };
    {
        // Propped cantilever, combination 1.4·DEAD + 1.6·SNOW: shear 24.130 at the fixed end and 13.424 tm
        // in the span, not the factored sum 16.569.
        testing_support::ProppedCantilever f;
        f.b.s.CombinationFactors[1][1] = 1.4;
        f.b.s.CombinationFactors[1][2] = 1.6;
        const std::string report = memberForces(f.b);
        EXPECT_NE(report.find("1.4*DEAD+1.6*SNOW"), std::string::npos) << report;
        EXPECT_NE(report.find(FormatField(24.129630, 12, 3) + "\u00A1" + FormatField(13.424165, 12, 3) + "\u00A1"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("16.569"), std::string::npos) << report;
    }
    {
        // Portal beam, combinations 1.2·DEAD + 1.6·WIND and 1.2·DEAD − 1.6·WIND: 6.764 tm both times (at
        // 2.111 and 3.889 m), not 5.815; the shear at B is 1.2·6 ± 1.6·4/3.
        testing_support::SwayingPortal f;
        f.b.s.CombinationFactors[1][1] = 1.2;
        f.b.s.CombinationFactors[1][3] = 1.6;
        f.b.s.CombinationFactors[2][1] = 1.2;
        f.b.s.CombinationFactors[2][3] = -1.6;
        const std::string report = memberForces(f.b);
        for (const double shear : {7.2 - 1.6 * 4 / 3, 7.2 + 1.6 * 4 / 3})
            EXPECT_NE(report.find(FormatField(shear, 12, 3) + "\u00A1" + FormatField(6.763533, 12, 3) + "\u00A1"),
                      std::string::npos)
                << shear << "\n" << report;
        EXPECT_EQ(report.find("5.815"), std::string::npos) << report;
    }
    {
        // A member on a bed whose shear changes sign near its end: 6 m (A = 4500 cm², Ix = 3,000,000 cm⁴) pinned
        // and on a roller, on Ko 10 (width 1 m), 2 t/m and 34.2 tm at J. Its exact solution (EI·w⁗ + k·w = q)
        // gives 11.667 t at end I and an extreme of 34.217 tm at 5.868 m, 0.13 m from J.
        PlaneFrameBuilder b;
        const int pin = b.joint(0, 0, 2), roller = b.joint(6, 0, 3);
        const int m = b.member(pin, roller, 0, 0, 4500, 3e6, 1);
        b.s.SubgradeModulus = 10;
        b.memberLoad(m, 1, b.loadType(0, 2));
        b.jointLoad(roller, 1, 34.2, 0, 0);
        b.s.CombinationFactors[1][1] = 1;
        const std::string report = memberForces(b);
        EXPECT_NE(report.find(FormatField(11.667, 12, 3) + "\u00A1" + FormatField(34.217, 12, 3) + "\u00A1"), std::string::npos)
            << report;
    }
}

TEST(PlaneReportFiles, FileRunsRewriteOrAppendTheModelsPrintFile)
{
    const auto folder = test_support::ScratchFolderOfThisTest("planeframe_print");
    Cantilever f;
    f.b.s.ModelPath = (folder / "FRAME.KV1").string();
    f.b.runOk();
    PlanePrintSession session;
    NotePlaneAnalysisSucceeded(session, f.b.s);
    EXPECT_FALSE(std::filesystem::exists(folder / "FRAME.GPR"));
    const PlanePrintFileResult first = PrintPlaneReportToFile(f.b.s, session, AllPlaneReportSections, PrintToGraphicFile, false);
    ASSERT_TRUE(first.Error.empty()) << first.Error;
    EXPECT_EQ(first.File, (folder / "FRAME.GPR").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "FRAME.GPR"));
    const PlanePrintFileResult second = PrintPlaneReportToFile(f.b.s, session, AllPlaneReportSections, PrintToGraphicFile, true);
    ASSERT_TRUE(second.Error.empty());
    const std::string both = test_support::ReadBytes(folder / "FRAME.GPR");
    const ReadGraphicFile gpr = ReadGraphicText(both);
    EXPECT_TRUE(gpr.wellFormed);
    EXPECT_EQ(gpr.closings, 2);
    // Rewritten: one run again. The text file holds code page 1254 bytes (0xA1 for the vertical line).
    PrintPlaneReportToFile(f.b.s, session, AllPlaneReportSections, PrintToGraphicFile, false);
    EXPECT_EQ(ReadGraphicText(test_support::ReadBytes(folder / "FRAME.GPR")).closings, 1);
    const PlanePrintFileResult prn = PrintPlaneReportToFile(f.b.s, session, AllPlaneReportSections, PrintToTextFile, false);
    const std::string bytes = test_support::ReadBytes(prn.File);
    EXPECT_EQ(prn.File, (folder / "FRAME.PRN").string());
    EXPECT_NE(bytes.find("\xA1    2\xA1    1 \xA1"), std::string::npos);
    EXPECT_EQ(bytes.rfind(" KIV1 - FRAME PROGRAM", 0), 0u);  // no page header in the text file
}

}  // namespace
}  // namespace kiv1::print_testing
