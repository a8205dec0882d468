// Kiv3D's plan, section and 3D views as they run, driven with synthesised input on the test command's X
// server: a snap spacing or a joint far out never hangs a view (the grids are thinned to lines that can be
// shown), the pointer's coordinates show in the bottom bar and its place in the other view, and the splits
// between the views are dragged within their limits. Pictures are taken from the X server.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/window_picture.h"
#include "platform/qt/window_qt.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "spaceframe/ui/view_split.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "spaceframe/views/view_viewport.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"

namespace kiv3d {
namespace {

namespace sim = platform::testing;
namespace MouseButton = platform::MouseButton;
using platform::Point;

constexpr int kZoomAllCommand = 3, kSnapSpacingCommand = 8;

// What the X server shows of a window: its screen rectangle grabbed from the root window.
QImage OnScreen(const platform::Window& w)
{
    const platform::Rect r = w.screenRect();
    return QGuiApplication::primaryScreen()->grabWindow(0, r.left, r.top, r.width(), r.height()).toImage();
}

bool IsGridColour(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // The plan's (40,100,40) and (50,150,50), the section's (70,70,70) and (100,100,100).
    return (r == 40 && g == 100 && b == 40) || (r == 50 && g == 150 && b == 50) || (r == 70 && g == 70 && b == 70) ||
           (r == 100 && g == 100 && b == 100);
}

// Columns of the vertical grid lines near the top of a canvas picture: grid colour on rows 2 and 5. Shown
// lines lie at least 4 pixels apart, so a horizontal line covers one of the two rows at most.
std::vector<int> GridColumns(const QImage& canvas)
{
    std::vector<int> columns;
    for (int x = 0; x < canvas.width(); ++x)
        if (IsGridColour(canvas.pixel(x, 2)) && IsGridColour(canvas.pixel(x, 5))) columns.push_back(x);
    return columns;
}

// A grid that can be seen: some lines, at most about 100, never closer than 4 pixels.
void ExpectShownGrid(const QImage& canvas, const std::string& what)
{
    const std::vector<int> columns = GridColumns(canvas);
    EXPECT_GE(columns.size(), 2u) << what;
    EXPECT_LE(columns.size(), 101u) << what;
    for (std::size_t k = 1; k < columns.size(); ++k)
        EXPECT_GE(columns[k] - columns[k - 1], 4) << what << " at x = " << columns[k];
}

// The number after "X=", "Y=" or "Z=".
double ShownValue(const std::string& text) { return std::atof(text.substr(2).c_str()); }

class Kiv3DViewsScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DViewsScenarioTest() : Kiv3DProgramTest("kiv3d_views") {}

    View3DWindow& View3D() { return *program->View3D(); }

    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NE(program->View3D(), nullptr);
        ASSERT_TRUE(sim::waitUntil([&] { return View3D().Host().ContextReady() && View3D().Scene() != nullptr; }));
        sim::flush();
    }
    // Reads `name` from the model folder as the file browser does, then the toolbar's zoom-all fits every
    // open view to it.
    void OpenAndZoomAll(const std::string& name)
    {
        ProgramState& s = S();
        s.ModelPath = (modelFolder / name).string();
        ASSERT_TRUE(ReadModelFile(s, modelFolder / (name + ".KV3")));
        ClickCommand(kZoomAllCommand);
        sim::flush();
    }
    void ClickCommand(int index)
    {
        platform::Window& b = W().Command(index).window();
        sim::click(b, {b.width() / 2, b.height() / 2});
    }
    // Types `text` over the snap spacing box's text (the box has the focus) and presses its OK.
    void TypeSnapSpacing(InputBoxDialog& box, const std::string& text)
    {
        platform::TextBox& t = box.Text1();
        t.select(0, static_cast<int>(t.text().size()));
        sim::pressKey(t, platform::KeyCode::Delete);
        sim::typeText(t, text);
        ASSERT_EQ(t.text(), text);
        sim::click(box.TitleBar().OkButton(), {5, 5});
        sim::flush();
    }
    // A canvas's picture as the X server shows it, the pointer away.
    QImage CanvasOnScreen(PlanSectionPane& pane)
    {
        sim::moveMouseAway();
        sim::flush();
        return OnScreen(pane.Canvas());
    }
    Point PlanAt(double x, double y)
    {
        return {static_cast<int>(std::lround(PixelX(S().PlanViewport, x))),
                static_cast<int>(std::lround(PixelY(S().PlanViewport, y)))};
    }
    Point SectionAt(double h, double z)
    {
        return {static_cast<int>(std::lround(PixelX(S().SectionViewport, h))),
                static_cast<int>(std::lround(PixelY(S().SectionViewport, z)))};
    }
    // Drags `grip` with the left button from its middle by (dx, dy) pixels: the press, a move with the
    // button held (sent to the window: the X server's own pointer motion carries no button), the release
    // where the pointer then is.
    void DragGrip(platform::Window& grip, int dx, int dy)
    {
        const Point from{grip.width() / 2, grip.height() / 2};
        const platform::Rect start = grip.screenRect();
        const Point target{start.left + from.x + dx, start.top + from.y + dy};  // on the screen
        sim::pressMouse(grip, MouseButton::Left, from);
        QWidget* widget = grip.impl().widget.data();
        const QPoint inWindow = widget->window()->mapFromGlobal(QPoint(target.x, target.y));
        QTest::mouseMove(widget->window()->windowHandle(), inWindow);
        sim::flush();
        // Released at the same place in the top-level window: the grip itself may still be moving to the
        // split as tiled, and a place taken relative to it would drag the split further.
        QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        sim::flush();
    }
};

// A spacing of 1e-20 m made the grid loop run without end; one below 1 mm is now refused with a message that
// names the rule (at least 0.001 m, 1 mm), and 1 mm is taken: the plan and section grids are thinned to
// lines at least 4 pixels apart (1 mm at about 27 px/m is 0.03 px: every 1000th line, 27 px apart).
TEST_F(Kiv3DViewsScenarioTest, ATypedSpacingBelowAMillimetreIsRefusedAndAMillimetreDrawsAThinnedGrid)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("GRID"));
    ASSERT_NO_FATAL_FAILURE(OpenAndZoomAll("GRID"));
    ASSERT_EQ(S().GridOn, 1);
    const float before = S().SnapStep;

    ClickCommand(kSnapSpacingCommand);
    InputBoxDialog* box = program->Dialogs().SnapSpacingBox();
    ASSERT_TRUE(box && box->Loaded());
    for (const char* tiny : {"1e-20", "0,0005"}) {
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(TypeSnapSpacing(*box, tiny));
        ASSERT_EQ(messages.size(), 1u) << tiny;
        EXPECT_NE(messages[0].find(tiny), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("0.001 m (1 mm)"), std::string::npos) << messages[0];
        EXPECT_EQ(messages[0].find("Sifirdan buyuk"), std::string::npos) << "not the rule: " << messages[0];
        EXPECT_EQ(S().SnapStep, before) << tiny;
        EXPECT_TRUE(box->Loaded()) << tiny;
    }
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(TypeSnapSpacing(*box, "0,001"));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(box->Loaded());
    EXPECT_EQ(S().SnapStep, 0.001f);

    // The vertical grid lines reach from the axis up to the top edge: a row near the top crosses them.
    ExpectShownGrid(CanvasOnScreen(Plan()), "plan");
    ExpectShownGrid(CanvasOnScreen(Section()), "section");
    gallery::save(platform::windowPicture(Plan().PaneWindow()), "kiv3d_plan_millimetre_grid");
}

// The coordinate read-out in the bottom bar shows each coordinate whole and apart from the others, also the
// longest ones: a frame hundreds of metres from the origin on the negative side, read to the millimetre
// ("X=-357.091"). Each label is as wide as its text needs and stands clear of the next; on the X server the
// read-out's frame shows the texts' pixels within their own labels.
TEST_F(Kiv3DViewsScenarioTest, TheCoordinateReadOutShowsEachCoordinateWholeAndApart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("FARNEG", [](testing::ModelBuilder& b) {
        const auto j1 = b.Joint(-360, -250, -120, 1);
        const auto j2 = b.Joint(-360, -250, -117);
        const auto j3 = b.Joint(-354, -250, -117);
        const auto j4 = b.Joint(-351, -250, -117);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j3, j4, {});
    }));
    ASSERT_NO_FATAL_FAILURE(OpenAndZoomAll("FARNEG"));
    sim::moveMouse(Plan().Canvas(), PlanAt(-357.0913, -249.4567));
    ASSERT_TRUE(sim::waitUntil([&] { return W().Coordinate(0).caption().size() >= 9; }))
        << W().Coordinate(0).caption();
    sim::flush();
    platform::Surface measure(1, 1);
    for (int axis = 0; axis < 3; ++axis) {
        const platform::Label& label = W().Coordinate(axis);
        SCOPED_TRACE(label.caption());
        EXPECT_EQ(label.caption().substr(0, 3), std::string(1, "XYZ"[axis]) + "=-");
        measure.setFont(label.font());
        EXPECT_LE(measure.textWidth(label.caption()), label.width()) << "the text is cut";
        if (axis < 2) {
            EXPECT_LE(label.left() + label.width(), W().Coordinate(axis + 1).left()) << "it runs under the next";
        }
    }
    // On the X server each label's blue text runs from its label's left over as many pixels as the text
    // measures, and no blue pixel lies between one text's end and the next label.
    const platform::Surface shown = sim::screenPixels(W().CoordinatesFrame().window());
    gallery::save(shown, "kiv3d_coordinate_read_out");
    const auto blueIn = [&](int from, int to) {
        int first = -1, last = -1;
        for (int x = std::max(0, from); x < std::min(shown.width(), to); ++x)
            for (int y = 0; y < shown.height(); ++y)
                if (shown.pixel(x, y) == platform::rgb(0, 0, 255)) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    for (int axis = 0; axis < 3; ++axis) {
        const platform::Label& label = W().Coordinate(axis);
        measure.setFont(label.font());
        const int textEnd = label.left() + measure.textWidth(label.caption());
        const auto [first, last] = blueIn(label.left(), label.left() + label.width());
        EXPECT_LE(first, label.left() + 2) << label.caption();
        EXPECT_GE(last, textEnd - 3) << label.caption() << " is cut on the screen";
        const int next = axis < 2 ? W().Coordinate(axis + 1).left() : W().UnitLabel().left();
        EXPECT_EQ(blueIn(textEnd + 1, next).first, -1) << "blue between " << label.caption() << " and the next";
    }
}

// With the plan and section views closed, only the 3D view open, a model read through the file browser
// offers the analysis at once (only the plan's and section's redraws offered it), and so does one read
// after "clear all data" and the toolbar's zoom-all; the analysis then runs from the button.
TEST_F(Kiv3DViewsScenarioTest, WithOnlyThe3DViewOpenAReadModelCanBeAnalysed)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("ONLY3D"));
    for (const int view : {0, 1}) {
        platform::Window& b = W().ViewSwitch(view).window();
        sim::click(b, {b.width() / 2, b.height() / 2});
        sim::flush();
    }
    ASSERT_EQ(S().ViewFlags, (std::array<std::int32_t, 3>{0, 0, 1}));
    ASSERT_FALSE(W().ModeButton(1).enabled()) << "an empty model cannot be analysed";

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "ONLY3D.KV3"));
    ASSERT_EQ(S().MemberCount, 3);
    EXPECT_TRUE(W().ModeButton(1).enabled()) << "read through the file browser";
    EXPECT_EQ(S().ViewFlags, (std::array<std::int32_t, 3>{0, 0, 1}));

    // A new model takes the button away; the model read again and fitted by the toolbar's zoom-all gives
    // it back.
    S().ModelPath = (modelFolder / "ONLY3D").string();
    NewModel(S());
    ASSERT_FALSE(W().ModeButton(1).enabled());
    ASSERT_TRUE(ReadModelFile(S(), modelFolder / "ONLY3D.KV3"));
    ClickCommand(kZoomAllCommand);
    sim::flush();
    EXPECT_TRUE(W().ModeButton(1).enabled()) << "fitted by the toolbar's zoom-all";

    platform::Window& analyse = W().ModeButton(1).window();
    sim::click(analyse, {analyse.width() / 2, analyse.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return S().ResultsMode == 1; }))
        << (messages.empty() ? std::string() : messages.back());
    EXPECT_GT(S().AnalysisElementCount, 0);
}

// A joint at 3e30 m made the grids' loops run without end (the 3D grid's counter stops moving at such a
// size, the plan's and section's overflowed). Each view now draws a bounded grid: the 3D view alone first,
// then the plan and section views opened again.
TEST_F(Kiv3DViewsScenarioTest, AJointFarOutDrawsEveryViewWithABoundedGrid)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("FAR", [](testing::ModelBuilder& b) {
        const auto j1 = b.Joint(0, 0, 0, 1);
        const auto j2 = b.Joint(0, 0, 3);
        const auto j3 = b.Joint(6, 0, 3);
        const auto j4 = b.Joint(3e30, 0, 3);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j3, j4, {});
    }));
    // Only the 3D view open.
    for (const int view : {0, 1}) {
        platform::Window& b = W().ViewSwitch(view).window();
        sim::click(b, {b.width() / 2, b.height() / 2});
        sim::flush();
    }
    ASSERT_EQ(S().ViewFlags, (std::array<std::int32_t, 3>{0, 0, 1}));
    ASSERT_NO_FATAL_FAILURE(OpenAndZoomAll("FAR"));
    EXPECT_EQ(S().JointTable[4].X, 3e30f);
    View3D().Redraw();
    (void)View3D().Host().LastFrame();
    const platform::Surface frame = View3D().Host().LastFrame();
    EXPECT_GT(frame.width(), 0);

    // The plan and section views again: their zoom-all fits the far joint.
    for (const int view : {0, 1}) {
        platform::Window& b = W().ViewSwitch(view).window();
        sim::click(b, {b.width() / 2, b.height() / 2});
        sim::flush();
    }
    ASSERT_EQ(S().ViewFlags, (std::array<std::int32_t, 3>{1, 1, 1}));
    ClickCommand(kZoomAllCommand);
    sim::flush();
    EXPECT_LT(S().PlanViewport.Scale, 1e-27);
    EXPECT_LT(S().SectionViewport.Scale, 1e-27);
    ExpectShownGrid(CanvasOnScreen(Plan()), "plan");
    ExpectShownGrid(CanvasOnScreen(Section()), "section");
}

// The pointer over the plan shows its model point in the bottom bar and marks it in the section view; over
// the section view the other way round; over the 3D view neither view marks it.
TEST_F(Kiv3DViewsScenarioTest, ThePointerShowsItsCoordinatesAndItsPlaceInTheOtherView)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("POINT"));
    ASSERT_NO_FATAL_FAILURE(OpenAndZoomAll("POINT"));
    // The L-frame lies in the plane y = 0; the plan shows the beams' level 3 m, the section runs along X.
    ASSERT_EQ(S().SectionOrientation[0], 1.0f);
    EXPECT_EQ(W().Coordinate(0).caption(), "X=0");

    // Over the plan at (6, 1): X = 6 and Y = 1 within a pixel, Z the plan level 3.
    const Point p = PlanAt(6, 1);
    sim::moveMouse(Plan().Canvas(), p);
    ASSERT_TRUE(sim::waitUntil([&] { return Section().Marker().Visible(); }));
    const double planPixel = 1 / S().PlanViewport.Scale;
    EXPECT_NEAR(ShownValue(W().Coordinate(0).caption()), 6, planPixel);
    EXPECT_NEAR(ShownValue(W().Coordinate(1).caption()), 1, planPixel);
    EXPECT_EQ(W().Coordinate(2).caption(), "Z=3.");
    EXPECT_EQ(W().Coordinate(0).caption().substr(0, 2), "X=");
    EXPECT_FALSE(Plan().Marker().Visible());
    // In the section the marker's corner lies 3 pixels left of and above the pixel of (h, Z) = (6, 3).
    const Point m = SectionAt(6, 3);
    EXPECT_NEAR(Section().Marker().Left(), m.x - 3, 1);
    EXPECT_NEAR(Section().Marker().Top(), m.y - 3, 1);
    // The X server shows a red disc there.
    const auto markerCentre = [&] {
        const QImage section = OnScreen(Section().Canvas());
        return section.pixel(Section().Marker().Left() + 4, Section().Marker().Top() + 4);
    };
    EXPECT_TRUE(sim::waitUntil([&] { return markerCentre() == qRgb(255, 0, 0); }))
        << std::hex << markerCentre();

    // Over the section at (h, Z) = (3, 2): X = 3, Y = 0 on the section line, Z = 2.
    const Point q = SectionAt(3, 2);
    sim::moveMouse(Section().Canvas(), q);
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().Marker().Visible(); }));
    const double sectionPixel = 1 / S().SectionViewport.Scale;
    EXPECT_NEAR(ShownValue(W().Coordinate(0).caption()), 3, sectionPixel);
    EXPECT_EQ(W().Coordinate(1).caption(), "Y=0.");
    EXPECT_NEAR(ShownValue(W().Coordinate(2).caption()), 2, sectionPixel);
    EXPECT_FALSE(Section().Marker().Visible());
    const Point n = PlanAt(3, 0);
    EXPECT_NEAR(Plan().Marker().Left(), n.x - 3, 1);
    EXPECT_NEAR(Plan().Marker().Top(), n.y - 3, 1);
    gallery::save(platform::windowPicture(Plan().PaneWindow()), "kiv3d_plan_point_marker");

    // Over the 3D view neither marker stays.
    platform::Window& host = View3D().Host();
    sim::moveMouse(host, {host.width() / 2, host.height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return !Plan().Marker().Visible(); }));
    EXPECT_FALSE(Section().Marker().Visible());
}

// The vertical split moves with its grip and stops max(W / 4, 4500 twips) from either side; the horizontal
// one likewise between the section and 3D panes. Each drag tiles the panes again and refits the plan and
// section views to their new canvases.
TEST_F(Kiv3DViewsScenarioTest, TheSplitsBetweenTheViewsAreDraggedWithinTheirLimits)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    platform::Window& client = W().ClientArea();
    const int w = client.width(), h = client.height();
    const double tpp = platform::TwipsPerPixel;
    // The limits in pixels: max(W / 4, 4500 twips = 300 px) from each side.
    const int leastX = static_cast<int>(std::lround(std::max(w * tpp / 4, 4500.0) / tpp));
    const int leastY = static_cast<int>(std::lround(std::max(h * tpp / 4, 4500.0) / tpp));
    ASSERT_GT(w, 2 * leastX + 100) << "the screen is too small for the test";
    ASSERT_GT(h, 2 * leastY + 60) << "the screen is too small for the test";

    ViewSplitGrips& grips = W().SplitGrips();
    ASSERT_TRUE(grips.Vertical().visible());
    ASSERT_TRUE(grips.Horizontal().visible());
    const int x0 = Plan().PaneWindow().width();
    const int y0 = Section().PaneWindow().height();

    // 100 pixels left: the plan narrows, the section and 3D panes start 100 pixels further left.
    DragGrip(grips.Vertical(), -100, 0);
    EXPECT_EQ(S().ChildWidth, (x0 - 100) * tpp);
    EXPECT_EQ(Plan().PaneWindow().width(), x0 - 100);
    EXPECT_EQ(Section().PaneWindow().left(), x0 - 100);
    EXPECT_EQ(View3D().PaneWindow().left(), x0 - 100);
    EXPECT_EQ(S().PlanViewport.ViewWidth, Plan().Canvas().width()) << "the plan is fitted to its new width";

    // Far to the left: the split stops at its limit.
    DragGrip(grips.Vertical(), -w, 0);
    EXPECT_EQ(Plan().PaneWindow().width(), leastX);
    EXPECT_EQ(Section().PaneWindow().left(), leastX);
    // Far to the right likewise.
    DragGrip(grips.Vertical(), 2 * w, 0);
    EXPECT_EQ(Plan().PaneWindow().width(), w - leastX);

    // The horizontal split 60 pixels down, then far down and far up.
    DragGrip(grips.Horizontal(), 0, 60);
    EXPECT_EQ(Section().PaneWindow().height(), y0 + 60);
    EXPECT_EQ(View3D().PaneWindow().top(), y0 + 60);
    EXPECT_EQ(S().SectionViewport.ViewHeight, Section().Canvas().height()) << "the section is fitted to its new height";
    DragGrip(grips.Horizontal(), 0, 2 * h);
    EXPECT_EQ(Section().PaneWindow().height(), h - leastY);
    DragGrip(grips.Horizontal(), 0, -2 * h);
    EXPECT_EQ(Section().PaneWindow().height(), leastY);
    EXPECT_EQ(View3D().PaneWindow().top(), leastY);
    EXPECT_EQ(View3D().PaneWindow().height(), h - leastY);

    // With the 3D view closed only the vertical split is left.
    platform::Window& b = W().ViewSwitch(2).window();
    sim::click(b, {b.width() / 2, b.height() / 2});
    sim::flush();
    EXPECT_TRUE(grips.Vertical().visible());
    EXPECT_FALSE(grips.Horizontal().visible());
    gallery::save(platform::windowPicture(W().Form()), "kiv3d_views_split_dragged");
}

// Resizing the main window tiles the panes over the new client area and refits the plan and section views,
// as a released split drag does; the grips follow. The window's bars: 53 pixels on the left, 80 on top, 22
// at the bottom. The start split lies at half the start client area; each size holds it inside its limits,
// max(W / 4, 4500 twips = 300 px) from either side:
// - 900 x 700: client 847 x 598 px; the vertical split's limits are 300 and 547 px, so a start split right
//   of 547 px stops there: the plan 547 px wide, the section and 3D panes 300 px. Across 598 px (8970
//   twips) the limits cross: 4500 twips from the top, 8970 - 4500 = 4470 from the bottom; a start split
//   below 4470 twips stops there: 298 px down, the 3D pane 300 px high.
// - 1600 x 1200 after that: client 1547 x 1098 px; the vertical split of 547 px lies inside the new limits
//   (386.75 px from either side) and stays, the horizontal one of 4470 twips is raised to its least, 4500
//   twips = 300 px; the right panes reach the new right edge.
// - back to the start size: the splits stay, the panes fill the client area.
TEST_F(Kiv3DViewsScenarioTest, ResizingTheMainWindowTilesAndFitsTheViews)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("RESIZE"));
    ASSERT_NO_FATAL_FAILURE(OpenAndZoomAll("RESIZE"));
    platform::Form& form = W().Form();
    const platform::Rect start = form.geometry();
    ASSERT_GT(start.width() - KivMain::kLeftWidth, 2 * 547) << "the screen is too small for the test";
    ASSERT_GT(start.height() - KivMain::kTopHeight - KivMain::kBottomHeight, 2 * 300);
    const int startPlanWidth = Plan().PaneWindow().width();

    struct Size {
        int width, height;
        int clientWidth, clientHeight;  // hand values; 0: the start size's
        int planWidth, sectionHeight;   // hand values; 0: the split as it was before
    };
    const Size sizes[] = {
        {900, 700, 847, 598, 547, 298},
        {1600, 1200, 1547, 1098, 547, 300},
        {start.width(), start.height(), 0, 0, 547, 300},
    };
    ViewSplitGrips& grips = W().SplitGrips();
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        form.setGeometry(start.left, start.top, size.width, size.height);
        sim::flush();
        const platform::Window& client = W().ClientArea();
        const int w = client.width(), h = client.height();
        if (size.clientWidth != 0) {
            EXPECT_EQ(w, size.clientWidth);
            EXPECT_EQ(h, size.clientHeight);
        }
        const platform::Rect plan = Plan().PaneWindow().geometry(), section = Section().PaneWindow().geometry(),
                             view3d = View3D().PaneWindow().geometry();
        EXPECT_EQ(plan.left, 0);
        EXPECT_EQ(plan.top, 0);
        EXPECT_EQ(plan.width(), size.planWidth);
        EXPECT_EQ(plan.height(), h) << "the plan reaches the bottom";
        EXPECT_EQ(section.left, size.planWidth);
        EXPECT_EQ(section.right, w) << "the section pane is cut off or falls short at the right";
        EXPECT_EQ(section.height(), size.sectionHeight);
        EXPECT_EQ(view3d.left, size.planWidth);
        EXPECT_EQ(view3d.top, size.sectionHeight);
        EXPECT_EQ(view3d.right, w) << "the 3D pane is cut off or falls short at the right";
        EXPECT_EQ(view3d.bottom, h);
        // The grips straddle the splits, the horizontal one over the right panes only.
        EXPECT_EQ(grips.Vertical().left() + SplitGripThickness / 2, size.planWidth);
        EXPECT_EQ(grips.Horizontal().top() + SplitGripThickness / 2, size.sectionHeight);
        EXPECT_GE(grips.Horizontal().left(), size.planWidth) << "a grip runs across the plan";
        // Each view is fitted to its new canvas.
        EXPECT_EQ(S().PlanViewport.ViewWidth, Plan().Canvas().width());
        EXPECT_EQ(S().PlanViewport.ViewHeight, Plan().Canvas().height());
        EXPECT_EQ(S().SectionViewport.ViewWidth, Section().Canvas().width());
        EXPECT_EQ(S().SectionViewport.ViewHeight, Section().Canvas().height());
    }
    EXPECT_NE(startPlanWidth, 547) << "the start split lay at the smaller size's limit already";
    gallery::save(platform::windowPicture(W().Form()), "kiv3d_views_after_resize");
    sim::flush();
    gallery::save(sim::screenPixels(View3D().Host()), "kiv3d_views_after_resize_3d_on_screen");
}

}  // namespace
}  // namespace kiv3d
