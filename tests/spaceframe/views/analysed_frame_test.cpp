// The result diagrams of frames analysed by the program itself: the moment ordinate stands on the tension
// side, the deformed shape moves the way the frame does, and the gallery gets the pictures of a generated
// frame with loads, deformed shape and moment diagram.

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/moment_diagram.h"
#include "spaceframe/views/moment_diagram_geometry.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"
#include "spaceframe/views/view_viewport.h"

#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using platform::rgb;
using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;

bool ColumnHas(const platform::Surface& c, int x, int y1, int y2, platform::Colour colour)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        if (c.pixel(x, y) == colour) return true;
    return false;
}

// A line reaches the pixel (x, y): it or a neighbour has the colour (a line leaves out its end point).
bool ReachesPixel(const platform::Surface& c, int x, int y, platform::Colour colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (c.pixel(x + dx, y + dy) == colour) return true;
    return false;
}

// A gallery drawing shows its black back and, besides, each of the given colours.
void ExpectDrawnOnBlack(const platform::Surface& picture, const std::string& name, const std::vector<platform::Colour>& colours)
{
    picture_checks::expectNotBlank(picture, name);
    EXPECT_EQ(picture_checks::commonest(picture, picture_checks::whole(picture)), 0x000000u) << name;
    for (const platform::Colour c : colours)
        EXPECT_GT(picture_checks::count(picture, picture_checks::whole(picture), c), 0) << name << ": colour " << std::hex << c;
}

// The section on load case 1 along the line from the origin `length` m along X, seen from -Y (or, `alongY`,
// along Y).
void SectionAlong(ProgramState& s, float length, bool alongY = false)
{
    s.CurrentLoadCase = 1;
    s.SectionOrientation = {alongY ? 2.0f : 1.0f, -1, 1, 0};
    s.SectionPlane[1] = {0, 0, 0, 0};
    s.SectionPlane[2] = alongY ? std::array<float, 4>{0, 0, length, 0} : std::array<float, 4>{0, length, 0, 0};
}

// The section's deformed shape without labels, zoomed to all.
void DrawDeformedShape(ProgramState& s, ViewContext& c, platform::Surface& canvas)
{
    s.LabelFontSize = 0;
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    SectionZoomAll(c, canvas);
}

// The section drawn again closer in: `scale` pixels per metre from the origin (`x`, `y`).
void RedrawCloserIn(ProgramState& s, ViewContext& c, platform::Surface& canvas, double scale, double x, double y)
{
    s.SectionViewport.Scale = scale;
    s.SectionViewport.OriginX = x;
    s.SectionViewport.OriginY = y;
    SectionResultsRedraw(c, canvas);
}

class AnalysedFrameTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureApplication(); }
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    platform::Surface canvas{600, 400, 0};
};

TEST_F(AnalysedFrameTest, CantileverMomentStandsOnItsTensionSideAndItsTipFalls)
{
    // A 6 m cantilever along X fixed at its left end, 1 t down at its tip (joint loads act downward when
    // positive): it hogs, tension on top.
    ModelBuilder model(s, FreshFolder("views_cantilever") + "/C");
    const int root = model.Joint(0, 0, 0, 1), tip = model.Joint(6, 0, 0);
    model.Member(root, tip, {53.8f, 8356, 604, 20});
    model.JointLoad(tip, 1, 0, 0, 1);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    ViewContext c{s, run.a};
    SectionAlong(s, 6);

    s.ShowMoments = 1;
    MomentDiagramZoomAll(c, canvas);
    const Viewport& v = s.SectionViewport;
    const int row = static_cast<int>(std::floor(PixelY(v, 0)));
    const int xRoot = static_cast<int>(std::floor(PixelX(v, 0)));
    // The root ordinate (6 t·m) rises above the beam; nothing of the diagram hangs below it.
    EXPECT_TRUE(ColumnHas(canvas, xRoot, row - 40, row - 3, rgb(255, 255, 0)));
    EXPECT_FALSE(ColumnHas(canvas, xRoot + 10, row + 3, row + 80, rgb(255, 255, 0)));
    EXPECT_TRUE(ColumnHas(canvas, static_cast<int>(PixelX(v, 1)), row - 60, row - 3, rgb(255, 255, 0)));

    s.ShowMoments = 0;
    s.ShowDisplacements = 1;
    SectionZoomAll(c, canvas);
    // The tip, the largest translation, is drawn DisplacementScale[1] = 0.5 m below its place.
    const int tipX = static_cast<int>(std::floor(PixelX(s.SectionViewport, 6)));
    const int tipRow = static_cast<int>(std::floor(PixelY(s.SectionViewport, 0)));
    const int drop = static_cast<int>(std::nearbyint(0.5 * s.SectionViewport.Scale));
    EXPECT_TRUE(ColumnHas(canvas, tipX - 1, tipRow + drop - 3, tipRow + drop + 3, rgb(255, 255, 0)));  // the curve's end
    EXPECT_FALSE(ColumnHas(canvas, tipX, 0, tipRow - 2, rgb(255, 255, 0)));
}

TEST_F(AnalysedFrameTest, MomentDiagramOfLoadsThatCancelBendsThroughTheirExtreme)
{
    // A fixed beam of 6 m, 3 t down at 1.5 and 3 t up at 4: the loads add up to nothing, yet the moment line
    // (superposing MA = P·a·b²/L², RA = P·b²(3a + b)/L³ of each load) is MA = 1.197917, RA = 1.753472 and
    // reaches m(4) = -MA + 4·RA - 3·2.5 = -1.684028 under the upward load. Drawn from (0, 200) to (600, 200)
    // at 100 pixels per metre with D = 0.1 m per t·m: the span ordinate k = 0.1·100·(-1.684) = -16.8 pixels,
    // its place p = 4/6 of the element; the curve's control points stand at p/2 and (1 + p)/2 of the way,
    // k pixels from the beam: at x = 200 and 500, y = 200 + k = 183 (hogging, above the beam).
    ModelBuilder model(s, FreshFolder("views_cancel") + "/B");
    model.Joint(0, 0, 0, 1);
    model.Joint(6, 0, 0, 1);
    model.Member(1, 2, {100, 20000, 5000, 3000});
    model.MemberLoad(1, 1, 2, 1, 3, 0, 1.5f, 0);
    model.MemberLoad(1, 1, 2, 1, -3, 0, 4, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const auto d = MomentDiagramGeometry(0, 200, 600, 200, run.Forces(1, 1), true, true, 0.1, 100, 8,
                                         [](const std::string&) { return 20; });
    ASSERT_TRUE(d.Curve);
    EXPECT_NEAR(d.SpanMoment, -1.684028, 2e-5);
    EXPECT_EQ(d.Control1.X, 200);
    EXPECT_EQ(d.Control2.X, 500);
    EXPECT_EQ(d.Control1.Y, 183);
    EXPECT_EQ(d.Control2.Y, 183);
    ASSERT_TRUE(d.LabelSpan.Shown);
    EXPECT_EQ(d.LabelSpan.Text, "-1.68");
}

TEST_F(AnalysedFrameTest, FixedBeamMomentDiagramShowsTheHandMomentsOnTheTensionSideWithinTheCanvas)
{
    // One fixed-ended beam of 6 m along X at ground level under q = 10 t/m downwards over its whole length.
    // By hand: end moments qL²/12 = 10 × 36 / 12 = 30 t·m, hogging (tension on top); mid-span qL²/24 =
    // 15 t·m, sagging (tension below).
    ModelBuilder model(s, FreshFolder("views_fixed_beam") + "/F");
    const int left = model.Joint(0, 0, 0, 1), right = model.Joint(6, 0, 0, 1);
    model.Member(left, right, {53.8f, 8356, 604, 20});
    model.MemberLoad(1, 1, 2, 0, 10, 10, 0, 6);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    ViewContext c{s, run.a};
    SectionAlong(s, 6);
    s.LabelFontSize = 8;

    // The deformed shape first (command 24), then the moment diagram (command 25): the results' zoom-all
    // reaches the moment diagram's own for a model of one member, with a scale of its own.
    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    SectionZoomAll(c, canvas);
    s.DisplacementScale[0] = 123;  // whatever the deformed shape left there
    s.ShowDisplacements = 0;
    s.ShowMoments = 1;
    SectionZoomAll(c, canvas);
    gallery::save(canvas, "kiv3d_section_fixed_beam_moments");
    // The trial scale puts the end ordinate 1000 × 30 m beyond the beam: G = 30000 × 2 / 6 = 10000 stays
    // below its start of 100000, so the scale is the largest, 1000 / 100000 = 0.01 m per t·m.
    EXPECT_FLOAT_EQ(s.MomentDiagramScale, 0.01f);

    const Viewport& v = s.SectionViewport;
    const int row = static_cast<int>(std::floor(PixelY(v, 0)));
    const int xLeft = static_cast<int>(std::floor(PixelX(v, 0))), xRight = static_cast<int>(std::floor(PixelX(v, 6)));
    const int xMiddle = static_cast<int>(std::floor(PixelX(v, 3)));
    const double end = 0.01 * 30 * v.Scale;  // the end ordinate in pixels
    ASSERT_GT(end, 10);
    const platform::Colour yellow = rgb(255, 255, 0);
    // The end ordinates rise above the beam (tension on top), nothing of them hangs below it.
    EXPECT_TRUE(ColumnHas(canvas, xLeft, row - static_cast<int>(end) + 2, row - 2, yellow));
    EXPECT_TRUE(ColumnHas(canvas, xRight, row - static_cast<int>(end) + 2, row - 2, yellow));
    EXPECT_FALSE(ColumnHas(canvas, xLeft, row + 2, row + 40, yellow));
    // Mid-span the curve hangs below the beam (tension below) and nothing of the diagram stands above it.
    EXPECT_TRUE(ColumnHas(canvas, xMiddle, row + 1, row + static_cast<int>(0.01 * 15 * v.Scale) + 2, yellow));
    EXPECT_FALSE(ColumnHas(canvas, xMiddle, 0, row - 2, yellow));

    // The values written beside the diagram, as the redraw places them: 30 at both ends and 15 mid-span.
    const MemberForceRecord f = run.Forces(1, 1);
    const MomentDiagramShape d =
        MomentDiagramGeometry(xLeft, row, xRight, row, f, true, true, s.MomentDiagramScale, v.Scale,
                              ViewLabelSize(s, v, 16),
                              [&](const std::string& text) { return canvas.textWidth(text); });
    ASSERT_TRUE(d.LabelI.Shown && d.LabelJ.Shown && d.LabelSpan.Shown);
    EXPECT_NEAR(std::fabs(std::stod(d.LabelI.Text)), 30, 0.01);
    EXPECT_NEAR(std::fabs(std::stod(d.LabelJ.Text)), 30, 0.01);
    EXPECT_NEAR(std::fabs(std::stod(d.LabelSpan.Text)), 15, 0.01);
    // Every point of the diagram and every label lies on the canvas.
    for (const DiagramPoint& p : {d.OrdinateI, d.OrdinateJ, d.Control1, d.Control2,
                                  DiagramPoint{d.LabelI.X, d.LabelI.Y}, DiagramPoint{d.LabelJ.X, d.LabelJ.Y},
                                  DiagramPoint{d.LabelSpan.X, d.LabelSpan.Y}}) {
        EXPECT_GE(p.X, 0);
        EXPECT_LT(p.X, canvas.width());
        EXPECT_GE(p.Y, 0);
        EXPECT_LT(p.Y, canvas.height());
    }
}

// A beam of two 5 m spans along X under 2 t/m on both spans, its end joints on pins (support code 2:
// translations held by the analysis' springs of 1e20) and its middle joint on a pin too or free. Analysed
// and drawn in the section view with its deformed shape (no joint numbers).
void DrawTwoSpanBeam(ProgramState& s, platform::Surface& canvas, int middleSupport)
{
    ModelBuilder model(s, FreshFolder("views_two_spans") + "/T" + std::to_string(middleSupport));
    const int left = model.Joint(0, 0, 0, 2), middle = model.Joint(5, 0, 0, middleSupport),
              right = model.Joint(10, 0, 0, 2);
    model.Member(left, middle, {53.8f, 8356, 604, 20});
    model.Member(middle, right, {53.8f, 8356, 604, 20});
    model.MemberLoad(1, 1, 2, 0, 2, 2, 0, 5);
    model.MemberLoad(2, 1, 2, 0, 2, 2, 0, 5);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    ViewContext c{s, run.a};
    SectionAlong(s, 10);
    DrawDeformedShape(s, c, canvas);
    gallery::save(canvas, "kiv3d_section_two_spans_deformed_" + std::to_string(middleSupport));
}

// Every joint on a pin: the file gives the joints only the springs' give, some 1e-20 m, which is no
// movement to draw; the spans' own deflection is. By hand (EI = 1754.76 t·m², L = 5 m, q = 2 t/m): the
// outer ends turn qL³/48EI, the middle not at all, so each span's curve leaves its chord by 3L/4 × θ ×
// t(1 − t)², largest at t = 1/3: Lθ/9 = 1.65 mm, drawn 0.5 m. The curves pass through every support's
// pixel and hang 0.5 m at 5 × (1/4 + 1/12 − 1/54) = 1.574 m from each outer end.
TEST_F(AnalysedFrameTest, BeamOnPinsBendsBetweenItsSupportsAtTheScaleAsked)
{
    ASSERT_NO_FATAL_FAILURE(DrawTwoSpanBeam(s, canvas, 2));
    const double L = 5, theta = 2 * L * L * L / (48 * 2.1e7 * 8356e-8);
    EXPECT_NEAR(s.DisplacementFactor, 0.5 / (L * theta / 9), 0.5 / (L * theta / 9) * 1e-3);
    const Viewport& v = s.SectionViewport;
    const platform::Colour yellow = rgb(255, 255, 0);
    const int row = static_cast<int>(std::floor(PixelY(v, 0)));
    for (const double x : {0.0, 5.0, 10.0}) {
        const int column = static_cast<int>(std::floor(PixelX(v, x)));
        EXPECT_TRUE(ReachesPixel(canvas, column, row, yellow)) << x << " m";
        EXPECT_FALSE(ColumnHas(canvas, column, row - 40, row - 2, yellow)) << x << " m";
    }
    const int drop = static_cast<int>(std::nearbyint(0.5 * v.Scale));
    ASSERT_GT(drop, 5);
    for (const double x : {1.574, 10 - 1.574}) {
        const int column = static_cast<int>(std::floor(PixelX(v, x)));
        EXPECT_TRUE(ColumnHas(canvas, column, row + drop - 2, row + drop + 2, yellow)) << x << " m";
        EXPECT_FALSE(ColumnHas(canvas, column, row + drop + 3, row + drop + 40, yellow)) << x << " m";
    }
}

// The middle support taken away: the middle joint truly falls and is drawn the whole scale,
// DisplacementScale[1] = 0.5 m, below its place, while the curves leave the end supports at their pixels.
TEST_F(AnalysedFrameTest, DeformedShapeLeavesItsSupportsWhereAJointBetweenThemFalls)
{
    ASSERT_NO_FATAL_FAILURE(DrawTwoSpanBeam(s, canvas, 0));
    EXPECT_GT(s.DisplacementFactor, 0.0f);
    const Viewport& v = s.SectionViewport;
    const platform::Colour yellow = rgb(255, 255, 0);
    const int row = static_cast<int>(std::floor(PixelY(v, 0)));
    for (const double x : {0.0, 10.0})
        EXPECT_TRUE(ReachesPixel(canvas, static_cast<int>(std::floor(PixelX(v, x))), row, yellow))
            << "support at " << x << " m";
    const int middle = static_cast<int>(std::floor(PixelX(v, 5)));
    const int drop = static_cast<int>(std::nearbyint(0.5 * v.Scale));
    ASSERT_GT(drop, 5);
    EXPECT_TRUE(ColumnHas(canvas, middle, row + drop - 2, row + drop + 2, yellow));
    EXPECT_FALSE(ColumnHas(canvas, middle, row - 40, row + drop - 4, yellow));
}

// A pin-roller beam of 6 m along X (E = 2.1e7 t/m², A = 53.8 cm², Ix = 8356 cm⁴: EI = 1754.76 t·m²) under
// q = 2 t/m, with 1 t along the beam at the roller. By hand: the roller slides NL/EA = 6 / 112980 = 5.31e-5 m;
// the ends turn qL³/24EI = 0.010258 rad; mid-span sags 5qL⁴/384EI = 19.2 mm. The drawn curve bends the beam
// from its end rotations: its sag is 3L/4 × θ × t(1 − t), 3Lθ/16 = 11.5 mm at mid-curve. That sag, not the
// roller's slide, is the largest movement drawn, so the magnification is 0.5 / (3Lθ/16) and the sag is
// drawn 0.5 m.
struct PinRollerBeam {
    static constexpr double L = 6, q = 2, EI = 2.1e7 * 8356e-8, EA = 2.1e7 * 53.8e-4;
    static constexpr double Theta = q * L * L * L / (24 * EI);
    static constexpr double DrawnSag = 3 * L * Theta / 16;
};

void DrawPinRollerBeam(ProgramState& s, std::unique_ptr<AnalysisRun>& run, platform::Surface& canvas)
{
    ModelBuilder model(s, FreshFolder("views_pin_roller") + "/P");
    const int pin = model.Joint(0, 0, 0, 2), roller = model.Joint(6, 0, 0, 3);
    model.Member(pin, roller, {53.8f, 8356, 604, 20});
    model.MemberLoad(1, 1, 2, 0, 2, 2, 0, 6);
    model.JointLoad(roller, 1, 1, 0, 0);
    run = std::make_unique<AnalysisRun>(s);
    ASSERT_TRUE(run->Run());
    ViewContext c{s, run->a};
    SectionAlong(s, 6);
    DrawDeformedShape(s, c, canvas);
    // Closer in than the zoom-all: 80 pixels per metre, the beam from x = 60 to 540 on row 120.
    RedrawCloserIn(s, c, canvas, 80, 0.75, 1.5);
}

TEST_F(AnalysedFrameTest, PinRollerBeamSagIsDrawnAtTheScaleAsked)
{
    std::unique_ptr<AnalysisRun> run;
    ASSERT_NO_FATAL_FAILURE(DrawPinRollerBeam(s, run, canvas));
    gallery::save(canvas, "kiv3d_section_pin_roller_beam_deformed");
    using B = PinRollerBeam;
    // The analysis agrees with the hand values the scale is checked against.
    EXPECT_NEAR(run->Displacement(2, 1)[1], 6 / B::EA, 1e-7);
    EXPECT_NEAR(run->Displacement(1, 1)[5], B::Theta, 1e-5);
    EXPECT_NEAR(run->Displacement(2, 1)[5], -B::Theta, 1e-5);
    EXPECT_GT(B::DrawnSag, 100 * 6 / B::EA);
    EXPECT_NEAR(s.DisplacementFactor, 0.5 / B::DrawnSag, 0.5 / B::DrawnSag * 1e-3);
    EXPECT_EQ(s.DisplacementScale[0], s.DisplacementFactor);

    // On the canvas: mid-span the curve hangs 0.5 m below the beam, and nothing of it lower; the roller end
    // stays at its support (it slides 1.4 mm on this drawing).
    const Viewport& v = s.SectionViewport;
    const platform::Colour yellow = rgb(255, 255, 0);
    const int row = static_cast<int>(std::floor(PixelY(v, 0)));
    const int sag = static_cast<int>(std::nearbyint(0.5 * v.Scale));
    ASSERT_GT(sag, 20);
    const int middle = static_cast<int>(std::floor(PixelX(v, 3)));
    EXPECT_TRUE(ColumnHas(canvas, middle, row + sag - 2, row + sag + 2, yellow));
    for (int x = static_cast<int>(PixelX(v, 0)); x <= static_cast<int>(PixelX(v, 6)); ++x)
        EXPECT_FALSE(ColumnHas(canvas, x, row + sag + 3, canvas.height() - 1, yellow)) << "column " << x;
    EXPECT_TRUE(ReachesPixel(canvas, static_cast<int>(std::floor(PixelX(v, 6))), row, yellow));
}

// A 6 m cantilever with 1 t down at its tip, along X or along Y, typed from its root or from its tip, in a
// section along its own direction, drawn at a scale of 1 m. By hand the tip falls δ = PL³/3EI and turns
// PL²/2EI = 1.5δ/L: against the chord the root's slope is δ/L, the tip's −δ/2L, so mid-curve the element
// stands 3L/32 × 1.5δ/L = 9δ/64 above its chord, 23δ/64 below the beam: 23/64 m on the drawing, the tip 1 m.
// A rotation read with the wrong turn would hang it 41/64 m.
TEST_F(AnalysedFrameTest, CantileverHangsTheSameAlongXAndYFromEitherEnd)
{
    struct Case {
        const char* what;
        bool alongY, fromTip;
    };
    const Case cases[] = {{"along X from the root", false, false},
                          {"along X from the tip", false, true},
                          {"along Y from the root", true, false},
                          {"along Y from the tip", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelBuilder model(s, FreshFolder("views_cantilever_turns") + "/C");
        const int root = model.Joint(0, 0, 0, 1);
        const int tip = c.alongY ? model.Joint(0, 6, 0) : model.Joint(6, 0, 0);
        // The same bending stiffness in both directions: Ix and Iy alike.
        if (c.fromTip)
            model.Member(tip, root, {53.8f, 8356, 8356, 20});
        else
            model.Member(root, tip, {53.8f, 8356, 8356, 20});
        model.JointLoad(tip, 1, 0, 0, 1);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        const double L = 6, delta = L * L * L / (3 * 2.1e7 * 8356e-8);
        EXPECT_NEAR(run.Displacement(tip, 1)[3], -delta, delta * 1e-3);

        ViewContext ctx{s, run.a};
        SectionAlong(s, 6, c.alongY);
        s.DisplacementScale[1] = 1;
        DrawDeformedShape(s, ctx, canvas);
        RedrawCloserIn(s, ctx, canvas, 80, 0.75, 1.5);
        EXPECT_NEAR(s.DisplacementFactor, 1 / delta, 1e-3 / delta);

        const Viewport& v = s.SectionViewport;
        const platform::Colour yellow = rgb(255, 255, 0);
        const int row = static_cast<int>(std::floor(PixelY(v, 0)));
        const int mid = static_cast<int>(std::nearbyint(23.0 / 64 * v.Scale));
        const int column = static_cast<int>(std::floor(PixelX(v, 3)));
        EXPECT_TRUE(ColumnHas(canvas, column, row + mid - 2, row + mid + 2, yellow));
        EXPECT_FALSE(ColumnHas(canvas, column, row + mid + 3, canvas.height() - 1, yellow));
        EXPECT_FALSE(ColumnHas(canvas, column, 0, row + mid - 3, yellow));
        const int tipColumn = static_cast<int>(std::floor(PixelX(v, 6)));
        EXPECT_TRUE(ColumnHas(canvas, tipColumn - 1, row + 80 - 3, row + 80 + 3, yellow));
    }
}

// Two 6 m members along X between fixed supports, the right one hinged where they meet (joint B), 1 t down
// at B, drawn at a scale of 1 m. Each member is a cantilever from its fixed end carrying P/2 at B. By hand
// (EI = 1754.76 t·m²): B falls δ = PL³/6EI = 20.52 mm and the joint turns with the left member, PL²/4EI =
// 1.5δ/L, down towards +X. The right member's own end at the hinge turns the other way, 1.5δ/L up: it bends
// from its end rotations against its chord, φ at the hinge = −φ at C / 2 (no moment there). The curves are
// mirror images: at mid-curve each stands 3L/32 × (δ/L + δ/2L) = 9δ/64 above its chord (its end slopes
// against the chord, δ/L at the fixed end and δ/2L at the turning one), so δ/2 − 9δ/64 = 23δ/64 below the beam line, drawn 23/64 m. With the joint's
// rotation at the hinge the right curve would hang 41/64 m there.
TEST_F(AnalysedFrameTest, HingedEndBendsByTheElementsOwnRotationNotTheJoints)
{
    // The right member typed from B to C with its hinge at I, and from C to B with it at J.
    for (const bool fromB : {true, false}) {
        SCOPED_TRACE(fromB ? "B to C, hinge at I" : "C to B, hinge at J");
        ModelBuilder model(s, FreshFolder(fromB ? "views_hinged_end_i" : "views_hinged_end_j") + "/H");
        const int a = model.Joint(0, 0, 0, 1), b = model.Joint(6, 0, 0), c = model.Joint(12, 0, 0, 1);
        model.Member(a, b, {53.8f, 8356, 604, 20});
        if (fromB)
            model.Member(b, c, {53.8f, 8356, 604, 20}, 0, 1, 0);
        else
            model.Member(c, b, {53.8f, 8356, 604, 20}, 0, 0, 1);
        model.JointLoad(b, 1, 0, 0, 1);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        const double L = 6, EI = 2.1e7 * 8356e-8, delta = L * L * L / (6 * EI);
        EXPECT_NEAR(run.Displacement(b, 1)[3], -delta, delta * 1e-3);
        EXPECT_NEAR(run.Displacement(b, 1)[5], 1.5 * delta / L, delta / L * 1e-3);

        ViewContext ctx{s, run.a};
        SectionAlong(s, 12);
        s.DisplacementScale[1] = 1;
        DrawDeformedShape(s, ctx, canvas);
        // 40 pixels per metre, the beam from x = 60 to 540 on row 120.
        RedrawCloserIn(s, ctx, canvas, 40, 1.5, 3);
        if (fromB) gallery::save(canvas, "kiv3d_section_hinged_end_deformed");
        EXPECT_NEAR(s.DisplacementFactor, 1 / delta, 1e-3 / delta);

        const Viewport& v = s.SectionViewport;
        const platform::Colour yellow = rgb(255, 255, 0);
        const int row = static_cast<int>(std::floor(PixelY(v, 0)));
        const int mid = static_cast<int>(std::nearbyint(23.0 / 64 * v.Scale));
        for (const double x : {3.0, 9.0}) {
            const int column = static_cast<int>(std::floor(PixelX(v, x)));
            EXPECT_TRUE(ColumnHas(canvas, column, row + mid - 2, row + mid + 2, yellow)) << x << " m";
            EXPECT_FALSE(ColumnHas(canvas, column, row + mid + 3, row + 60, yellow)) << x << " m";
            EXPECT_FALSE(ColumnHas(canvas, column, row - 20, row + mid - 3, yellow)) << x << " m";
        }
    }
}

// A portal (IPE 300 columns 4 m, beam 6 m, fixed feet) whose case 1 loads only a foot: the load goes into
// the support, whose springs give some 1e-20 m, and the free joints follow by as little (3e-20 m here). No
// joint moves: the elements are drawn undeformed, as in a case without loads, not that give magnified to
// the scale. Case 2 pushes the beam's joint 1 t along X: the portal's side stiffness is 24EI/h³ ×
// (6k + 1)/(6k + 4) with k = (I/6)/(I/4) = 2/3, 411 t/m, so that joint sways 2.43 mm (and a few µm more for
// the beam's shortening), the largest movement, drawn 0.5 m.
TEST_F(AnalysedFrameTest, LoadsThatOnlyReachSupportsDrawNoMovement)
{
    ModelBuilder model(s, FreshFolder("views_support_only_load") + "/P");
    const int a = model.Joint(0, 0, 0, 1), b = model.Joint(0, 0, 4), c = model.Joint(6, 0, 4),
              d = model.Joint(6, 0, 0, 1);
    model.Member(a, b, {53.8f, 8356, 604, 20});
    model.Member(b, c, {53.8f, 8356, 604, 20});
    model.Member(c, d, {53.8f, 8356, 604, 20});
    model.JointLoad(a, 1, 5, 0, 10, 0, 3, 0);
    model.JointLoad(b, 2, 1, 0, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    for (int j = 1; j <= 4; ++j)
        for (int k = 1; k <= 6; ++k) EXPECT_LT(std::fabs(run.Displacement(j, 1)[k]), 1e-15) << j << " " << k;
    EXPECT_GT(std::fabs(run.Displacement(b, 2)[1]), 1e-3);

    ViewContext ctx{s, run.a};
    SectionAlong(s, 6);
    s.CurrentLoadCase = 2;
    DrawDeformedShape(s, ctx, canvas);
    SectionResultsRedraw(ctx, canvas);
    const double sway = std::fabs(run.Displacement(b, 2)[1]);
    EXPECT_NEAR(sway, 64 / (24 * 2.1e7 * 8356e-8 * 0.625), 0.05e-3);
    EXPECT_NEAR(s.DisplacementFactor, 0.5 / sway, 0.5e-3 / sway);

    s.CurrentLoadCase = 1;
    SectionResultsRedraw(ctx, canvas);
    gallery::save(canvas, "kiv3d_section_support_only_load");
    EXPECT_EQ(s.DisplacementFactor, 0.0f);
    EXPECT_EQ(s.DisplacementScale[0], 0.0f);
    // The curves lie on the undeformed elements: the beam's row and the columns' pixel columns.
    const Viewport& v = s.SectionViewport;
    const platform::Colour yellow = rgb(255, 255, 0);
    const int top = static_cast<int>(std::floor(PixelY(v, 4))), foot = static_cast<int>(std::floor(PixelY(v, 0)));
    const int left = static_cast<int>(std::floor(PixelX(v, 0))), right = static_cast<int>(std::floor(PixelX(v, 6)));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) != yellow) continue;
            const bool onBeam = std::abs(y - top) <= 1 && x >= left - 1 && x <= right + 1;
            const bool onColumn = (std::abs(x - left) <= 1 || std::abs(x - right) <= 1) && y >= top - 1 && y <= foot + 1;
            EXPECT_TRUE(onBeam || onColumn) << "curve pixel at " << x << ", " << y;
            if (!(onBeam || onColumn)) return;
        }
}

TEST_F(AnalysedFrameTest, GeneratedFramePicturesForTheGallery)
{
    ModelBuilder model(s, FreshFolder("views_gallery_frame") + "/F");
    testing::BuildBuildingFrame(s, 4, 2, 3);
    FitViewWindows(s, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    ViewContext c{s, run.a};
    s.CurrentLoadCase = 1;
    s.GridOn = 1;
    s.LabelFontSize = 8;

    platform::Surface plan(640, 480, 0);
    PlanZoomAll(c, plan);
    gallery::save(plan, "kiv3d_plan_frame_loads");
    // On the black back: the members in light blue and their joints in white in the plan; then the
    // section's loads, its deformed shape in yellow, its moment curves in yellow over the cyan element
    // lines, and under the wind the element lines and joint numbers.
    ExpectDrawnOnBlack(plan, "kiv3d_plan_frame_loads", {rgb(192, 192, 255), rgb(255, 255, 255)});

    s.ResultsMode = 0;
    SectionZoomAll(c, canvas);
    gallery::save(canvas, "kiv3d_section_frame_loads");
    ExpectDrawnOnBlack(canvas, "kiv3d_section_frame_loads", {rgb(200, 200, 0)});

    s.ResultsMode = 1;
    s.ShowDisplacements = 1;
    SectionZoomAll(c, canvas);
    gallery::save(canvas, "kiv3d_section_frame_deformed");
    ExpectDrawnOnBlack(canvas, "kiv3d_section_frame_deformed", {rgb(255, 255, 0)});
    EXPECT_GT(s.DisplacementFactor, 0);

    s.ShowDisplacements = 0;
    s.ShowMoments = 1;
    SectionZoomAll(c, canvas);
    gallery::save(canvas, "kiv3d_section_frame_moments");
    ExpectDrawnOnBlack(canvas, "kiv3d_section_frame_moments", {rgb(255, 255, 0), rgb(0, 255, 255)});
    EXPECT_GT(s.MomentDiagramScale, 0);

    s.CurrentLoadCase = 2;  // the wind along X
    SectionZoomAll(c, canvas);
    gallery::save(canvas, "kiv3d_section_frame_moments_wind");
    ExpectDrawnOnBlack(canvas, "kiv3d_section_frame_moments_wind", {rgb(0, 255, 255), rgb(255, 255, 255)});
}

}  // namespace
}  // namespace kiv3d
