// The plan and section panes as the main window holds them: layout, toolbar, level slider and plane choice
// switch, the title bar's close, unloading, and their pictures for the gallery.

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/views/plan_section_views.h"
#include "spaceframe/views/view_viewport.h"
#include "two_view_panes.h"
#include "view_test_model.h"

#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

namespace sim = platform::testing;
using platform::rgb;
using testing::ViewModel;

// A host that also records the prompts.
class PromptHost : public testing::RecordingViewHost {
public:
    std::vector<std::string> prompts;
    void ShowPrompt(const std::string& text) override { prompts.push_back(text); }
};

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::moveMouseAway();
        s.AttachHost(&host);
        // A two-bay frame in the plane y = 0: feet at 0 m, beams at 4 m.
        for (int k = 0; k < 3; ++k) {
            const int foot = m.Joint(6 * k, 0, 0, 1), top = m.Joint(6 * k, 0, 4);
            m.Member(foot, top);
        }
        m.Member(2, 4);
        m.Member(4, 6);
        m.MemberLoad(4, 1, 2, 1, 3, 3, 0, 6);
        s.SectionPlane[1] = {0, 0, 0, 4};
        s.SectionPlane[2] = {0, 12, 0, 4};
        s.SectionPlane[0][3] = 4;
        s.ViewFlags = {1, 1, 0};
        m.ElementsFromMembers();

        panes.Open(views);
    }
    void TearDown() override { panes.Close(); }

    PlanSectionPane& Plan() { return *views.Plan(); }
    PlanSectionPane& Section() { return *views.Section(); }
    platform::Point Centre(platform::Window& w) { return {w.width() / 2, w.height() / 2}; }

    ViewModel m;
    ProgramState& s = *m.state;
    PromptHost host;
    PlanSectionViews views{s, *m.analysis};
    testing::TwoViewPanes panes;
};

TEST_F(PaneTest, FactoryMakesThePlanAndSectionPanesAndLeavesThe3DViewToTheMainWindow)
{
    EXPECT_EQ(views.Factory()(ViewWindow::View3D, *panes.client), nullptr);
    EXPECT_EQ(Plan().PaneWindow().name(), "PLAN");
    EXPECT_EQ(Section().PaneWindow().name(), "KESIT");
    EXPECT_EQ(Section().TitleBar().Caption(), "KESIT GORUNUSU");
}

// The main window makes its panes before the start-up reads the language setting: the titles follow the
// language at the time the panes are shown.
TEST_F(PaneTest, TitlesAreInTheLanguageChosenWhenShown)
{
    panes.Close();
    PlanSectionViews english{s, *m.analysis};
    s.LanguageFlag = 0;
    ViewPaneFactory factory = english.Factory();
    std::unique_ptr<ViewPane> plan = factory(ViewWindow::Plan, *panes.client);
    std::unique_ptr<ViewPane> section = factory(ViewWindow::Section, *panes.client);
    s.LanguageFlag = 1;
    plan->Show();
    section->Show();
    EXPECT_EQ(english.Plan()->TitleBar().Caption(), "PLAN VIEW");
    EXPECT_EQ(english.Section()->TitleBar().Caption(), "SECTION VIEW");
    plan.reset();
    section.reset();
}

TEST_F(PaneTest, CanvasFillsThePaneBelowTheTitleBarAndTheButtonsSitAtItsRight)
{
    EXPECT_EQ(Plan().Canvas().top(), 27);
    EXPECT_EQ(Plan().Canvas().width(), 600);
    EXPECT_EQ(Plan().Canvas().height(), 700 - 27);
    EXPECT_EQ(Plan().ToolbarButton(0).window().left(), 600 - 55);
    EXPECT_EQ(Plan().ToolbarButton(2).window().left(), 600 - 105);
    const platform::Window& frame = Section().SliderFrame().window();
    EXPECT_EQ(frame.left(), Section().Canvas().width() - frame.width() - 4);
    EXPECT_EQ(frame.height(), Section().Canvas().height() - 10);
    EXPECT_EQ(views.PlanSurfaceHeight(), 700 - 27);
}

TEST_F(PaneTest, ZoomAllDrawsBothViewsOnTheirCanvases)
{
    // The beam's footprint in the plan; the beams' strips and their load in the section.
    const Viewport& pv = s.PlanViewport;
    EXPECT_EQ(Plan().CanvasSurface().pixel(static_cast<int>(PixelX(pv, 3)), static_cast<int>(PixelY(pv, 0)) - 2),
              rgb(56, 84, 146));
    EXPECT_EQ(s.JointTable[1].OnSectionPlane, 1);
    bool load = false;
    const Viewport& sv = s.SectionViewport;
    for (int y = 0; y < static_cast<int>(PixelY(sv, 4)); ++y)
        load = load || Section().CanvasSurface().pixel(static_cast<int>(PixelX(sv, 3)), y) == rgb(200, 200, 0);
    EXPECT_TRUE(load);
}

TEST_F(PaneTest, LayerButtonShowsAndHidesTheSliderFrame)
{
    controls::Button& layer = Plan().ToolbarButton(1);
    sim::click(layer.window(), Centre(layer.window()));
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().SliderFrame().window().visible(); }));
    sim::click(layer.window(), Centre(layer.window()));
    EXPECT_TRUE(sim::waitUntil([&] { return !Plan().SliderFrame().window().visible(); }));
}

TEST_F(PaneTest, PlaneChoiceButtonSetsTheSwitchAndThePromptAndUnloadClearsIt)
{
    controls::Button& choose = Plan().ToolbarButton(2);
    sim::click(choose.window(), Centre(choose.window()));
    ASSERT_TRUE(sim::waitUntil([&] { return s.PlaneChoiceSwitches[1] == 1; }));
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0], "Kesit duzlemi icin eleman secin");
    Plan().Unload();
    EXPECT_EQ(s.PlaneChoiceSwitches[1], 0);
    EXPECT_FALSE(choose.value());
    EXPECT_FALSE(Plan().Loaded());
    EXPECT_FALSE(Plan().PaneWindow().visible());
    // An unloaded pane is not drawn on.
    Plan().CanvasSurface().fillRect({0, 0, 10, 10}, rgb(1, 2, 3));
    views.PlanRedraw();
    EXPECT_EQ(Plan().CanvasSurface().pixel(5, 5), rgb(1, 2, 3));
}

TEST_F(PaneTest, MemberChosenInThePlanSetsTheSectionPlaneAndReleasesTheSwitch)
{
    controls::Button& choose = Plan().ToolbarButton(2);
    sim::click(choose.window(), Centre(choose.window()));
    ASSERT_TRUE(sim::waitUntil([&] { return s.PlaneChoiceSwitches[1] == 1; }));
    // A column is refused and the switch stays on; the second beam (6 m to 12 m at 4 m) is taken.
    EXPECT_FALSE(views.PlaneChosenByMember(ViewWindow::Plan, 1));
    EXPECT_EQ(s.PlaneChoiceSwitches[1], 1);
    const int prompts = host.promptClears;
    EXPECT_TRUE(views.PlaneChosenByMember(ViewWindow::Plan, 5));
    EXPECT_FLOAT_EQ(s.SectionPlane[0][3], 4);
    EXPECT_EQ(s.SectionOrientation[0], 1.0f);
    EXPECT_EQ(s.PlaneChoiceSwitches[1], 0);
    EXPECT_FALSE(choose.value());
    EXPECT_EQ(host.promptClears, prompts + 1);
    // The section view was zoomed to the new plane: the whole frame lies on its canvas.
    const Viewport& v = s.SectionViewport;
    EXPECT_GE(PixelX(v, 0), 0);
    EXPECT_LE(PixelX(v, 12), Section().CanvasSurface().width());
}

TEST_F(PaneTest, TitleBarCloseAsksTheMainWindowAndLeavesItOpen)
{
    int asked = 0;
    Section().CloseRequested = [&] { ++asked; };
    controls::KivMiniForm& bar = Section().TitleBar();
    const platform::Rect close = bar.CloseRect();
    sim::click(bar.window(), {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return asked == 1; }));
    EXPECT_TRUE(panes.main.visible());
}

TEST_F(PaneTest, DraggingThePlanLevelMovesTheLevelAndMarksTheBand)
{
    controls::Button& layer = Plan().ToolbarButton(1);
    sim::click(layer.window(), Centre(layer.window()));
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().SliderFrame().window().visible(); }));
    views.SetLevelSlider(ViewWindow::Plan, {700, 300, 400, 500, 300});
    Plan().SliderChanged();
    EXPECT_EQ(s.JointTable[2].InPlanBand, 1);  // 4 m inside 3..5
    platform::Window& level = Plan().Slider().HandleWindow(controls::SecRange::Handle::Level);
    const platform::Point p = Centre(level);
    const int levelBefore = Plan().Slider().Level();
    sim::pressMouse(level, platform::MouseButton::Left, p);
    sim::moveMouse(level, {p.x, p.y + 60});
    sim::releaseMouse(level, platform::MouseButton::Left, {p.x, p.y + 60});
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().Slider().Level() < levelBefore; }));
    const double newLevel = Plan().Slider().Level() / 100.0;
    EXPECT_NEAR(s.SectionPlane[1][3], newLevel, 1e-5);
    EXPECT_NEAR(s.SectionBand[2], (Plan().Slider().UpperValue() - Plan().Slider().Level()) / 100.0, 1e-5);
    const bool topInBand = newLevel + s.SectionBand[1] <= 4 && 4 <= newLevel + s.SectionBand[2];
    EXPECT_EQ(s.JointTable[2].InPlanBand, topInBand ? 1 : 0);
}

TEST_F(PaneTest, AllButtonWidensThePlanBandToTheWholeModel)
{
    sim::click(Plan().ToolbarButton(1).window(), Centre(Plan().ToolbarButton(1).window()));
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().SliderFrame().window().visible(); }));
    ASSERT_NE(Plan().AllButton(), nullptr);
    platform::Window& all = Plan().AllButton()->window();
    sim::click(all, Centre(all));
    // The joints lie between 0 and 4 m; the top never counts below 5 m. The level stays at 5 m.
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().Slider().LowerValue() == 0; }));
    EXPECT_EQ(Plan().Slider().Level(), 500);
    EXPECT_EQ(Plan().Slider().Min(), -100);
    EXPECT_FLOAT_EQ(s.SectionBand[1], -5);
    EXPECT_FLOAT_EQ(s.SectionBand[2], 0);
    for (int j = 1; j <= s.JointCount; ++j) EXPECT_EQ(s.JointTable[j].InPlanBand, 1);
}

TEST_F(PaneTest, SectionSliderRefreshesTheMomentMarksBeforeRedrawing)
{
    // Moments shown: the loaded beam is span-loaded while the section passes through the frame.
    const auto folder = test_support::ScratchFolderOfThisTest("views_scratch");
    MemberForceRecord beamForces;
    beamForces[Mxi] = 500, beamForces[Mxj] = 500, beamForces[xMac] = 300, beamForces[xMacx] = 3;
    m.WriteResults(folder, std::vector<JointDisplacementRecord>(6), {{}, {}, {}, beamForces, {}});
    s.ResultsMode = 1;
    s.ShowMoments = 1;
    views.SectionZoomAll();
    ASSERT_EQ(s.AnalysisElementTable[4].SpanLoaded, 1);
    // The section line moves 1.5 m sideways: the frame leaves the band of ±1 m.
    views.SetLevelSlider(ViewWindow::Section, {200, -200, 150, 250, 50});
    Section().SliderChanged();
    EXPECT_FLOAT_EQ(s.SectionPlane[1][2], 1.5f);
    EXPECT_EQ(s.JointTable[2].OnSectionPlane, 0);
    EXPECT_EQ(s.AnalysisElementTable[4].SpanLoaded, 0);
    // Nothing of the frame is drawn any more: no element line, no diagram.
    const platform::Surface& c = Section().CanvasSurface();
    int drawn = 0;
    for (int y = 0; y < c.height(); y += 2)
        for (int x = 0; x < c.width(); x += 2)
            if (c.pixel(x, y) == rgb(0, 255, 255) || c.pixel(x, y) == rgb(255, 255, 0)) ++drawn;
    EXPECT_EQ(drawn, 0);
}

TEST_F(PaneTest, PanePicturesForTheGallery)
{
    sim::click(Plan().ToolbarButton(1).window(), Centre(Plan().ToolbarButton(1).window()));
    sim::click(Section().ToolbarButton(1).window(), Centre(Section().ToolbarButton(1).window()));
    ASSERT_TRUE(sim::waitUntil([&] { return Section().SliderFrame().window().visible(); }));
    s.GridOn = 1;
    s.SnapOn = 1;
    views.RedrawPlanAndSection();
    sim::flush();
    const platform::Surface plan = platform::windowPicture(Plan().PaneWindow());
    const platform::Surface section = platform::windowPicture(Section().PaneWindow());
    gallery::save(plan, "kiv3d_plan_pane");
    gallery::save(section, "kiv3d_section_pane");
    // Each pane: its title in dark blue on its title bar left of the close box, and the canvas's drawing
    // where the canvas stands in the pane.
    for (PlanSectionPane* pane : {&Plan(), &Section()}) {
        const platform::Surface& picture = pane == &Plan() ? plan : section;
        const std::string name = pane == &Plan() ? "kiv3d_plan_pane" : "kiv3d_section_pane";
        picture_checks::expectNotBlank(picture, name);
        const platform::Rect title = picture_checks::placeIn(pane->TitleBar().window(), pane->PaneWindow());
        picture_checks::expectCaptionIn(picture, {title.left, title.top, title.left + pane->TitleBar().CloseRect().left, title.bottom},
                                        rgb(0, 0, 192), name + " title");
    }
    // The beam's footprint in the plan, its load in the section, as the canvases drew them.
    const platform::Rect planCanvas = picture_checks::placeIn(Plan().Canvas(), Plan().PaneWindow());
    const Viewport& pv = s.PlanViewport;
    EXPECT_EQ(plan.pixel(planCanvas.left + static_cast<int>(PixelX(pv, 3)), planCanvas.top + static_cast<int>(PixelY(pv, 0)) - 2),
              rgb(56, 84, 146));
    const platform::Rect sectionCanvas = picture_checks::placeIn(Section().Canvas(), Section().PaneWindow());
    EXPECT_GT(picture_checks::count(section, sectionCanvas, rgb(200, 200, 0)), 0);
}

}  // namespace
}  // namespace kiv3d
