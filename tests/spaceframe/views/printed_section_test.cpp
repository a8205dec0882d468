// The section drawing of a printed report: while a drawing prints, the lines in their styles, the deformed
// curves, boxes, circles and texts of the deformed-shape routine are repeated on the print target; the grid,
// axes and snap marks stay on the canvas.

#include "spaceframe/views/canvas_drawing.h"
#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/output_primitives.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/view_viewport.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv3d {
namespace {

using platform::rgb;
using testing::ViewModel;

class RecordingPrint : public DrawingPrintState {
public:
    struct Line {
        double x1, y1, x2, y2;
        int colour, box, style;
    };
    std::vector<Line> lines;
    std::vector<std::string> texts;
    int circles = 0;

    bool DrawingPrintOn() const override { return true; }
    std::int32_t PrintTarget() const override { return 2; }
    float PrintScale() const override { return 0.5f; }
    double PageCursorX() const override { return 0; }
    double PageCursorY() const override { return 0; }
    float PageOffsetX() const override { return 0; }
    float PageOffsetY() const override { return 0; }
    std::int16_t PrintPageNumber() const override { return 1; }
    void AppendGraphicText(const CapturedGraphicText& item) override { texts.push_back(item.text); }
    void PrintText(const platform::Font&, platform::Colour, double, double, const std::string&) override {}
    void PrintLine(double x1, double y1, double x2, double y2, std::int32_t colour, std::int32_t box,
                   std::int32_t style, std::int32_t) override
    {
        lines.push_back({x1, y1, x2, y2, colour, box, style});
    }
    void PrintCircle(double, double, double, std::int32_t, std::int32_t) override { ++circles; }
};

class PrintedSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int foot1 = m.Joint(0, 0, 0, 1), top1 = m.Joint(0, 0, 4), top2 = m.Joint(6, 0, 4), foot2 = m.Joint(6, 0, 0, 3);
        m.Member(foot1, top1);
        m.Member(top1, top2);
        m.Member(top2, foot2);
        m.ElementsFromMembers();
        s.SectionPlane[2] = {0, 6, 0, 4};
        s.SnapOn = 1;
        s.GridOn = 1;
        s.ResultsMode = 1;
        m.context.print = &print;
    }
    ViewModel m;
    ProgramState& s = *m.state;
    RecordingPrint print;
    platform::Surface canvas{600, 400, 0};
};

TEST_F(PrintedSectionTest, DeformedShapePrintsTheDashedElementsTheirCurvesJointNumbersAndSupports)
{
    JointDisplacementRecord sway;
    sway.Values = {0.01, 0, 0, 0, 0, 0};
    m.WriteResults(test_support::ScratchFolderOfThisTest("views_scratch"), {{}, sway, sway, {}}, {{}, {}, {}});
    s.ShowDisplacements = 1;
    SectionZoomAll(m.context, canvas);  // while printing, the zoom-all hands over to the printed drawing
    const auto count = [&](auto pick) { return std::count_if(print.lines.begin(), print.lines.end(), pick); };
    // The three elements dashed, in palette 1 on paper.
    EXPECT_EQ(count([](const auto& l) { return l.colour == 1; }), 3);
    EXPECT_EQ(count([](const auto& l) { return l.colour == 1 && l.style == 1; }), 3);
    // Each element's deformed curve, black and solid, as straight pieces joined end to end.
    EXPECT_EQ(count([](const auto& l) { return l.colour == 0 && l.box == -1 && l.style == 0; }),
              3 * CurvePrintSegments);
    // The beam (element 2) follows its dashed line, then its curve: both tops sway 0.01 m, the largest
    // translation, drawn DisplacementScale[1] = 0.5 m long, so the curve is the beam moved 0.5 m to the right
    // (its ends rounded to whole pixels).
    ASSERT_GE(print.lines.size(), 2 * (CurvePrintSegments + 1u));
    const auto& beam = print.lines[CurvePrintSegments + 1];
    ASSERT_EQ(beam.colour, 1);
    const double shift = 0.5 * s.SectionViewport.Scale;
    const auto* piece = &print.lines[CurvePrintSegments + 2];
    EXPECT_NEAR(piece[0].x1, beam.x1 + shift, 0.5);
    EXPECT_NEAR(piece[CurvePrintSegments - 1].x2, beam.x2 + shift, 0.5);
    for (int k = 0; k < CurvePrintSegments; ++k) {
        EXPECT_NEAR(piece[k].y1, beam.y1, 1e-9);
        EXPECT_NEAR(piece[k].y2, beam.y1, 1e-9);
        if (k > 0) {
            EXPECT_EQ(piece[k].x1, piece[k - 1].x2) << "the pieces join";
        }
    }
    const auto boxes = count([](const auto& l) { return l.box >= 0; });
    EXPECT_EQ(boxes, 2);  // the fixed support's square and base line
    EXPECT_EQ(print.circles, 1);  // the roller
    EXPECT_EQ(print.texts, (std::vector<std::string>{"1", "2", "3", "4"}));
    // The canvas shows the curves black too; no grid, axes or snap marks there.
    EXPECT_EQ(canvas.pixel(5, 5), rgb(0, 0, 0));
    const Viewport& v = s.SectionViewport;
    EXPECT_NE(canvas.pixel(599, static_cast<int>(PixelY(v, 0))), rgb(128, 0, 0));
}

TEST_F(PrintedSectionTest, TheSupportSpringsGiveIsNoDisplacementOnPaper)
{
    // The feet move only by their support springs' give (the fixed foot 1e-20 m every way, the roller's held
    // vertical 2e-20 m), the tops not at all: there is no displacement to draw, and every printed curve lies on
    // its dashed element, from end to end.
    JointDisplacementRecord fixedGive, rollerGive;
    fixedGive.Values = {1e-20, -1e-20, 1e-20, 1e-20, -1e-20, 1e-20};
    rollerGive.Values = {0, 0, -2e-20, 0, 0, 0};
    m.WriteResults(test_support::ScratchFolderOfThisTest("views_scratch"), {fixedGive, {}, {}, rollerGive},
                   {{}, {}, {}});
    s.ShowDisplacements = 1;
    SectionZoomAll(m.context, canvas);
    EXPECT_EQ(s.DisplacementFactor, 0.0f);
    ASSERT_GE(print.lines.size(), 3 * (CurvePrintSegments + 1u));
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE("element " + std::to_string(e + 1));
        const auto& dashed = print.lines[static_cast<std::size_t>(e * (CurvePrintSegments + 1))];
        ASSERT_EQ(dashed.colour, 1);
        const auto* piece = &print.lines[static_cast<std::size_t>(e * (CurvePrintSegments + 1) + 1)];
        EXPECT_NEAR(piece[0].x1, dashed.x1, 0.5);
        EXPECT_NEAR(piece[0].y1, dashed.y1, 0.5);
        EXPECT_NEAR(piece[CurvePrintSegments - 1].x2, dashed.x2, 0.5);
        EXPECT_NEAR(piece[CurvePrintSegments - 1].y2, dashed.y2, 0.5);
    }
}

// A pin-roller beam of 6 m whose ends turn θ = 0.0103 rad each way (qL³/24EI of 2 t/m on EI = 1754.76 t·m²)
// and whose roller slides 0.053 mm. The printed curve's sag, 3Lθ/16 at mid-curve, is the largest movement:
// its lowest point is printed DisplacementScale[1] = 0.5 m below the dashed beam, its ends on the beam's.
TEST(PrintedBeamTest, TheSagPrintsAtTheScaleAsked)
{
    ViewModel m;
    ProgramState& s = *m.state;
    RecordingPrint print;
    platform::Surface canvas{600, 400, 0};
    const int pinJoint = m.Joint(0, 0, 0, 2), rollerJoint = m.Joint(6, 0, 0, 3);
    m.Member(pinJoint, rollerJoint);
    m.ElementsFromMembers();
    s.SectionPlane[2] = {0, 6, 0, 0};
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    m.context.print = &print;
    const double theta = 2.0 * 216 / (24 * 1754.76);
    JointDisplacementRecord pin, roller;
    pin.Values = {0, 0, 0, 0, theta, 0};  // about Y: the beam leaves the pin downwards
    roller.Values = {0.053e-3, 0, 0, 0, -theta, 0};
    m.WriteResults(test_support::ScratchFolderOfThisTest("views_scratch"), {pin, roller}, {{}});
    SectionZoomAll(m.context, canvas);
    EXPECT_NEAR(s.DisplacementFactor, 0.5 / (3 * 6 * theta / 16), 0.5 / (3 * 6 * theta / 16) * 1e-6);
    ASSERT_GE(print.lines.size(), CurvePrintSegments + 1u);
    const auto& beam = print.lines[0];
    ASSERT_EQ(beam.colour, 1);
    const auto* piece = &print.lines[1];
    double lowest = beam.y1;
    for (int k = 0; k < CurvePrintSegments; ++k) lowest = std::max({lowest, piece[k].y1, piece[k].y2});
    EXPECT_NEAR(lowest - beam.y1, 0.5 * s.SectionViewport.Scale, 1.0);
    EXPECT_NEAR(piece[0].y1, beam.y1, 0.5);
    EXPECT_NEAR(piece[CurvePrintSegments - 1].y2, beam.y2, 0.5);
}

// A portal 6 m wide and 4 m high swaying sideways, its tops turning as a fixed-base portal's do: the deformed
// shape is drawn inside the canvas at the deformed-shape scales 0.5 m and 2 m, on paper (the printed lines,
// in view pixels, inside the section view's canvas, which the page maps into its frame) and on screen (no
// curve pixel on the canvas' outer rows and columns, the moved tops where the scale puts them). A portal
// hundreds of metres from the origin, one swaying to the left and one whose tops turn as they sway (its
// columns bending past the tops) are fitted alike.
TEST(DeformedShapeFitTest, TheDeformedShapeIsDrawnInsideTheCanvas)
{
    struct Case {
        double scale, originX, sway, turn;  // turn: the tops' rotation about Y per metre of sway
        bool printing;
    };
    const Case cases[] = {{0.5, 0, 0.01, 0, true},   {2, 0, 0.01, 0, true},    {2, 0, -0.01, 0, true},
                          {2, 350, 0.01, 0, true},   {2, 0, 0.01, -0.3, true}, {0.5, 0, 0.01, 0, false},
                          {2, 0, 0.01, 0, false},    {2, 0, -0.01, 0, false},  {2, 350, 0.01, 0, false},
                          {2, 0, 0.01, -0.3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.printing ? "printed" : "on screen") + ", scale " + std::to_string(k.scale) +
                     ", portal at x = " + std::to_string(k.originX) + ", sway " + std::to_string(k.sway) +
                     ", turn " + std::to_string(k.turn));
        ViewModel m;
        ProgramState& s = *m.state;
        RecordingPrint print;
        constexpr int width = 800, height = 600;  // a model of 6 m drawn 120 px/m: 0.5 m is more than the margin
        platform::Surface canvas{width, height, 0};
        const double x0 = k.originX;
        const int foot1 = m.Joint(x0, 0, 0, 1), top1 = m.Joint(x0, 0, 4), top2 = m.Joint(x0 + 6, 0, 4),
                  foot2 = m.Joint(x0 + 6, 0, 0, 1);
        m.Member(foot1, top1);
        m.Member(top1, top2);
        m.Member(top2, foot2);
        m.ElementsFromMembers();
        s.SectionPlane[1] = {0, static_cast<float>(x0), 0, 5};
        s.SectionPlane[2] = {0, static_cast<float>(x0 + 6), 0, 4};
        s.ResultsMode = 1;
        s.ShowDisplacements = 1;
        s.DisplacementScale[1] = static_cast<float>(k.scale);
        if (k.printing) m.context.print = &print;
        JointDisplacementRecord top;
        top.Values = {k.sway, 0, 0, 0, k.turn * k.sway, 0};  // sway along X, the top turning about Y with it
        m.WriteResults(test_support::ScratchFolderOfThisTest("views_scratch"), {{}, top, top, {}}, {{}, {}, {}});
        SectionZoomAll(m.context, canvas);
        const Viewport& v = s.SectionViewport;
        ASSERT_GT(v.Scale, 0);
        // The tops move k.scale metres along X (the largest movement drawn is the sway); where they turn too,
        // the columns' curves may reach beyond them.
        const bool topsFarthest = k.turn == 0;
        const double movedTop = PixelX(v, x0 + (k.sway > 0 ? 6 : 0) + (k.sway > 0 ? k.scale : -k.scale));
        if (k.printing) {
            int curvePieces = 0;
            double farthest = k.sway > 0 ? 0 : width;
            for (const auto& l : print.lines) {
                if (l.colour != 0 || l.box != -1 || l.style != 0) continue;
                ++curvePieces;
                for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
                    EXPECT_GE(x, 0);
                    EXPECT_LE(x, width - 1);
                    EXPECT_GE(y, 0);
                    EXPECT_LE(y, height - 1);
                    farthest = k.sway > 0 ? std::max(farthest, x) : std::min(farthest, x);
                }
            }
            EXPECT_EQ(curvePieces, 3 * CurvePrintSegments);
            if (topsFarthest) {
                EXPECT_NEAR(farthest, movedTop, 2.0);
            }
        } else {
            const platform::Colour curve = ViewColour(14);
            int shown = 0, onEdge = 0;
            int farthest = k.sway > 0 ? 0 : width;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (canvas.pixel(x, y) != curve) continue;
                    ++shown;
                    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) ++onEdge;
                    farthest = k.sway > 0 ? std::max(farthest, x) : std::min(farthest, x);
                }
            EXPECT_GT(shown, 100);
            EXPECT_EQ(onEdge, 0) << "the curve runs off the canvas";
            if (topsFarthest) {
                EXPECT_NEAR(farthest, movedTop, 2.0);
            }
        }
    }
}

TEST_F(PrintedSectionTest, WithoutDisplacementsTheMembersPrintAsProfileStrips)
{
    SectionZoomAll(m.context, canvas);
    // Each member: its axis (palette 12, dash-dot) and the IPE300's edge lines and end caps.
    const auto axes = std::count_if(print.lines.begin(), print.lines.end(), [](const auto& l) { return l.colour == 12; });
    EXPECT_EQ(axes, 3);
    const auto dashDotAxes = std::count_if(print.lines.begin(), print.lines.end(),
                                           [](const auto& l) { return l.colour == 12 && l.style == 3; });
    EXPECT_EQ(dashDotAxes, 3) << "the axes stay dash-dot on paper";
    const auto edges = std::count_if(print.lines.begin(), print.lines.end(), [](const auto& l) { return l.colour == 7; });
    EXPECT_GE(edges, 3 * 4);  // two flange faces and two end caps at least
    EXPECT_EQ(print.texts.size(), 4u);
}

TEST(SnapStepTest, StepOfZeroDrawsNeitherGridNorSnapMarks)
{
    ViewModel m;
    ProgramState& s = *m.state;
    s.SnapOn = 1;
    s.GridOn = 1;
    s.SnapStep = 0;
    platform::Surface canvas(300, 200, 0);
    PlanZoomAll(m.context, canvas);
    // Only the axes are drawn: every other pixel stays black.
    int coloured = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (canvas.pixel(x, y) != 0 && canvas.pixel(x, y) != rgb(128, 0, 0)) ++coloured;
    EXPECT_EQ(coloured, 0);
}

}  // namespace
}  // namespace kiv3d
