// Kiv3D as it runs, on the X server: the program object the executable uses, with a scratch program folder
// and settings file, driven through its windows with synthesised input along a user's roads. Each step
// checks the model, the mode, the files and what the plan, section and 3D views drew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "apps/kiv3d/kiv3d_program.h"
#include "controls/kiv_form.h"
#include "helpers/model_builder.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/timer.h"
#include "platform/qt/window_picture.h"
#include "platform/qt/window_qt.h"
#include "spaceframe/analysis/results/open_file_table.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "platform/print/print_files.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "spaceframe/ui/selection_filter_dialog.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "spaceframe/views/view_viewport.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/apps/kiv3d/when_shown.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {

using platform::print::PrintFileName;

namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using platform::Colour;
using platform::rgb;
using test_support::WhenShown;

platform::Point CentreOf(const platform::Window& w) { return {w.width() / 2, w.height() / 2}; }

// Pixels of `after` that differ from `before` within `radius` of (x, y); a different size counts the window.
int ChangedNear(const platform::Surface& before, const platform::Surface& after, int x, int y, int radius)
{
    int changed = 0;
    for (int py = y - radius; py <= y + radius; ++py)
        for (int px = x - radius; px <= x + radius; ++px) {
            if (px < 0 || py < 0 || px >= after.width() || py >= after.height()) continue;
            if (px >= before.width() || py >= before.height() || before.pixel(px, py) != after.pixel(px, py)) ++changed;
        }
    return changed;
}

int ChangedPixels(const platform::Surface& before, const platform::Surface& after)
{
    return ChangedNear(before, after, after.width() / 2, after.height() / 2, std::max(after.width(), after.height()));
}

int CountColours(const platform::Surface& c, std::initializer_list<Colour> colours)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            for (const Colour colour : colours)
                if (c.pixel(x, y) == colour) ++n;
    return n;
}

class Kiv3DScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DScenarioTest() : Kiv3DProgramTest("kiv3d_scenario") {}

    // The program on the scratch program folder, started, with its three views drawn once.
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NE(program->View3D(), nullptr);
        ASSERT_TRUE(sim::waitUntil([&] { return View3D().Host().ContextReady() && View3D().Scene() != nullptr; }));
        sim::flush();
        ASSERT_TRUE(messages.empty()) << messages.front();
        ASSERT_EQ(S().ProgramFolder, programFolder.string());
        emptyPlan = Plan().CanvasSurface();
        emptySection = Section().CanvasSurface();
        empty3D = Frame3D();
    }

    View3DWindow& View3D() { return *program->View3D(); }
    // The 3D view's frame of the scene as it stands (the grab draws it).
    platform::Surface Frame3D() { return View3D().Host().LastFrame(); }

    // The main window's picture for the gallery, with the 3D view's last frame where its GL host lies (a
    // window picture does not read a GL child's frame).
    void SaveProgramPicture(const std::string& step)
    {
        sim::moveMouseAway();
        sim::flush();
        platform::Surface picture = platform::windowPicture(W().Form());
        QWidget* host = View3D().Host().impl().widget.data();
        const QPoint at = host->mapTo(host->window(), QPoint(0, 0));
        picture.drawPicture(Frame3D(), at.x(), at.y());
        gallery::save(picture, "kiv3d_program_" + step);
        // The top bar's title in white from (24, 17) on, the logo strip's caption in blue.
        picture_checks::expectNotBlank(picture, "kiv3d_program_" + step);
        const platform::Rect bar = picture_checks::placeIn(W().TopBar().window(), W().Form());
        picture_checks::expectCaptionIn(picture, {bar.left + 24, bar.top + 12, bar.left + 400, bar.top + 45}, 0xFFFFFFu,
                                        step + " top bar title");
        picture_checks::expectCaptionIn(picture, picture_checks::placeIn(W().Logo().window(), W().Form()), 0xFF0000u,
                                        step + " logo caption");
    }

    // Data input, and the plan, section and 3D views drew the model: pixels changed from the empty
    // program's near the point (x, y, z) in the plan and in the section, and in the 3D frame.
    void ExpectDataInputAndDrawn(double x, double y, double z, double h)
    {
        EXPECT_EQ(S().ResultsMode, 0);
        EXPECT_TRUE(W().ModeButton(0).value());
        EXPECT_TRUE(W().ToolFrame(2).window().visible());
        EXPECT_TRUE(W().ModeButton(1).enabled()) << "a model with members can be analysed";
        const int px = static_cast<int>(PixelX(S().PlanViewport, x)), py = static_cast<int>(PixelY(S().PlanViewport, y));
        EXPECT_GT(ChangedNear(emptyPlan, Plan().CanvasSurface(), px, py, 3), 0) << "plan at " << px << "," << py;
        const int sx = static_cast<int>(PixelX(S().SectionViewport, h)), sy = static_cast<int>(PixelY(S().SectionViewport, z));
        EXPECT_GT(ChangedNear(emptySection, Section().CanvasSurface(), sx, sy, 3), 0) << "section at " << sx << "," << sy;
        // The renewed scene's context is set up from the event queue.
        sim::flush();
        EXPECT_GT(ChangedPixels(empty3D, Frame3D()), 100) << "3D view";
    }

    // Runs the analysis with the analysis button and closes the analysis window with its close button.
    // Starts the program, reads the L frame through the browser, analyses it and opens the member results
    // window with the member results button.
    void ShowMemberResultsOfTheLFrame()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("LFRAME"));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LFRAME.KV3"));
        ASSERT_NO_FATAL_FAILURE(RunAnalysis());
        ClickCentre(W().Command(23).window());
        ASSERT_TRUE(W().MemberResults().Form().visible());
    }

    // The member results list's cells of one row, as numbers (columns 2..8: Nz, Tx, Ty, Mx, My, Mb, Mac).
    std::vector<double> ResultRow(int row)
    {
        platform::ListView& list = W().MemberResults().ListView1();
        std::vector<double> v;
        for (int c = 2; c <= 8; ++c) v.push_back(std::atof(list.cell(row, c).c_str()));
        return v;
    }

    platform::Surface emptyPlan, emptySection, empty3D;
};

TEST_F(Kiv3DScenarioTest, OpensAModelAndImportsAPlaneFrameAndAnS2kThroughTheBrowser)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(fs::exists(fs::path(KIV_DATA_DIR) / "KIV1" / "LFRAME.KV3"));
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("LFRAME"));
    test_support::WriteBytes(modelFolder / "PLANE.KV1", test_support::PlaneFrameText());
    test_support::WriteBytes(modelFolder / "SAPFRAME.s2k", test_support::S2kText());

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LFRAME.KV3"));
    ASSERT_EQ(S().JointCount, 4);
    ASSERT_EQ(S().MemberCount, 3);
    EXPECT_EQ(S().JointTable[3].X, 6);
    EXPECT_EQ(S().JointTable[3].Z, 3);
    EXPECT_EQ(S().JointTable[1].Support, 1);
    EXPECT_EQ(S().MemberTable[2].JointI, 2);
    EXPECT_EQ(S().ModelPath, (modelFolder / "LFRAME").string());
    ExpectDataInputAndDrawn(3, 0, 3, 3);  // the beam's middle
    EXPECT_TRUE(messages.empty()) << messages.front();

    // The plane frame stands in the X-Z plane: x becomes X, y becomes Z.
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(2, "PLANE.KV1"));
    ASSERT_EQ(S().JointCount, 3);
    ASSERT_EQ(S().MemberCount, 2);
    EXPECT_EQ(S().JointTable[2].Z, 3);
    EXPECT_EQ(S().JointTable[3].X, 6);
    EXPECT_EQ(S().MemberTable[2].Section.trimmed(), "IPE300");
    EXPECT_EQ(S().FilePath, (modelFolder / "PLANE.KV1").string());
    ExpectDataInputAndDrawn(3, 0, 3, 3);

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "SAPFRAME.s2k"));
    ASSERT_EQ(S().JointCount, 4);
    ASSERT_EQ(S().MemberCount, 3);
    EXPECT_EQ(S().JointTable[3].X, 5);
    EXPECT_EQ(S().JointTable[3].Z, 4);
    EXPECT_EQ(S().JointTable[4].Support, 1);
    EXPECT_EQ(S().MemberTable[2].Section.trimmed(), "30x50");
    EXPECT_EQ(S().ModelPath, (modelFolder / "SAPFRAME").string());
    ExpectDataInputAndDrawn(2.5, 0, 4, 2.5);
    for (const auto& m : messages) ADD_FAILURE() << m;
    // Nothing was made in the repository's data folder.
    EXPECT_FALSE(fs::exists(fs::path(KIV_DATA_DIR) / "KIV1"));
}

// An ".S2K" frame whose columns name a section known neither to the file nor to the library: read through
// the browser, the model takes it (its members become IPE300 without values) and the message on screen
// names the section, its FRAME line and what the analysis will make of it: bars hinged at both ends (the
// program speaks Turkish here).
TEST_F(Kiv3DScenarioTest, AnS2kSectionKnownNowhereIsToldWhenReadThroughTheBrowser)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    std::string text = test_support::S2kText();
    text.replace(text.find("1 J=1,2 SEC=30x50"), 17, "1 J=1,2 SEC=W14X90");
    text.replace(text.find("3 J=4,3 SEC=30x50"), 17, "3 J=4,3 SEC=W14X90");
    fs::create_directories(modelFolder);
    test_support::WriteBytes(modelFolder / "UNKNOWN.S2K", text);

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(1, "UNKNOWN.S2K"));
    ASSERT_EQ(S().MemberCount, 3);
    EXPECT_EQ(S().MemberTable[1].Section.trimmed(), "IPE300");
    EXPECT_EQ(S().MemberTable[1].Ix, 0);
    EXPECT_EQ(S().MemberTable[2].Section.trimmed(), "30x50");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("satir 14"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("W14X90"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("iki ucu mafsalli"), std::string::npos) << messages[0];
    messages.clear();
}

TEST_F(Kiv3DScenarioTest, GeneratesEachStructureTypeAndTheViewsFollow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Grid 3 x 2 bays, 2 storeys: 4·3·3 = 36 joints, 2·(3·3 + 4·2) + 2·12 = 58 members. Trusses of 8 panels:
    // 16 and 16; of 4 panels: 8 and 8; with end verticals and 6 panels: 14 and 16.
    struct Case {
        int type, row;
        std::string value;
        int joints, members;
    };
    const Case cases[] = {
        {FrameGridType, 3, "3", 36, 58},
        {FallingDiagonalTrussType, 2, "8", 16, 16},
        {RisingDiagonalTrussType, 2, "4", 8, 8},
        {EndVerticalTrussType, 3, "6", 14, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const platform::Surface planBefore = Plan().CanvasSurface();
        const platform::Surface frameBefore = Frame3D();
        Generate(c.type, c.row, c.value);
        EXPECT_EQ(S().JointCount, c.joints);
        EXPECT_EQ(S().MemberCount, c.members);
        EXPECT_FALSE(W().Command(StructureGeneratorDialog::kCommandButton).value());
        EXPECT_EQ(S().ResultsMode, 0);
        EXPECT_TRUE(W().ModeButton(1).enabled());
        // The plan and the 3D view show the new structure.
        EXPECT_GT(ChangedPixels(planBefore, Plan().CanvasSurface()), 50);
        ASSERT_NE(View3D().Scene(), nullptr);
        sim::flush();
        EXPECT_GT(ChangedPixels(frameBefore, Frame3D()), 50);
        if (c.type == FrameGridType) SaveProgramPicture("generated_frame");
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A spacing of 1e-50 is above 0 but is 0 once stored: the library refuses it, stays open and leaves the model
// on screen as it was; spacings typed as decimals (0.35 and 2.75 m) build the grid at those spacings.
TEST_F(Kiv3DScenarioTest, StructureLibraryRefusesASpacingThatStacksTheJointsAndBuildsDecimalSpacings)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("LFRAME"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LFRAME.KV3"));
    const ProgramState before = S();
    ASSERT_EQ(before.JointCount, 4);

    const bool english = S().LanguageFlag == 1;
    WhenShown steps([this]() -> platform::Form* {
        auto* d = program->Dialogs().StructureGenerator();
        return d ? &d->Form() : nullptr;
    }, [&] {
        StructureGeneratorDialog& d = *program->Dialogs().StructureGenerator();
        for (const char* typed : {"1e-50", "0.004"}) {
            test_support::EraseAndType(d.Text1(0), typed);
            ClickCentre(d.TitleBar().OkButton());
            sim::flush();
            EXPECT_TRUE(d.Form().isShown()) << typed;
            ASSERT_EQ(messages.size(), 1u) << typed;
            EXPECT_NE(messages[0].find(english ? "the joints would lie closer than .01 m" : "dugumler .01 m'den yakin olur"),
                      std::string::npos) << messages[0];
            messages.clear();
            EXPECT_EQ(S().JointCount, before.JointCount) << typed;
            EXPECT_EQ(S().MemberCount, before.MemberCount) << typed;
            EXPECT_TRUE(S().JointTable == before.JointTable) << typed;
        }
        test_support::EraseAndType(d.Text1(0), "0.35");
        test_support::EraseAndType(d.Text1(1), "2.75");
        ClickCentre(d.TitleBar().OkButton());
        EXPECT_TRUE(sim::waitUntil([&] { return !d.Form().isShown(); }));
    });
    ClickCentre(W().Command(StructureGeneratorDialog::kCommandButton).window());
    ASSERT_TRUE(steps.Ran());
    EXPECT_TRUE(messages.empty()) << messages.front();

    // 3 × 3 × 3 joints at the typed spacings, 42 members each as long as its spacing, nothing to merge.
    ASSERT_EQ(S().JointCount, 27);
    ASSERT_EQ(S().MemberCount, 42);
    EXPECT_EQ(S().JointTable[2].X, 0.35f);
    EXPECT_EQ(S().JointTable[3].X, 0.7f);
    EXPECT_EQ(S().JointTable[4].Y, 2.75f);
    EXPECT_EQ(S().JointTable[7].Y, 5.5f);
    EXPECT_EQ(S().JointTable[10].Z, 3);
    EXPECT_FALSE(DataCleanupPresets(S())[0]);
    ASSERT_TRUE(SaveModelFile(S(), modelFolder / "GRID.KV3"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "GRID.KV3"));
    ASSERT_EQ(back.JointCount, 27);
    for (int j = 1; j <= 27; ++j) {
        const JointRecord &a = back.JointTable[j], &b = S().JointTable[j];
        EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.Support == b.Support) << j;
    }
}

TEST_F(Kiv3DScenarioTest, AnalysesShowsResultsAndSwitchesBackAndForth)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("LFRAME"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LFRAME.KV3"));
    ASSERT_EQ(S().MemberCount, 3);
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    EXPECT_EQ(S().AnalysisElementCount, 3);
    EXPECT_TRUE(W().ModeButton(2).value());
    EXPECT_TRUE(W().ToolFrame(3).window().visible());
    EXPECT_FALSE(W().ToolFrame(2).window().visible());
    const fs::path dep = modelFolder / "LFRAME.DEP", kiv = modelFolder / "LFRAME.KIV";
    ASSERT_TRUE(fs::exists(dep));
    ASSERT_TRUE(fs::exists(kiv));
    // One record for each joint (4) and for each element (3) in each of the four load cases.
    EXPECT_EQ(fs::file_size(dep), 4u * 4u * JointDisplacementRecordLength);
    EXPECT_EQ(fs::file_size(kiv), 3u * 4u * MemberForceRecordLength);
    EXPECT_EQ(S().LoadCaseCount, 4);

    // The moment diagram is on after the run: case 1 bends the column only, case 2 the column and the beam,
    // the unloaded case 3 nothing.
    EXPECT_TRUE(W().Command(25).value());
    EXPECT_EQ(S().ShowMoments, 1);
    const std::initializer_list<Colour> diagram = {rgb(255, 255, 0)};
    std::vector<int> drawn;
    for (int item = 1; item <= 3; ++item) {
        W().Combo2().setListIndex(item);
        EXPECT_EQ(S().CurrentLoadCase, item);
        sim::flush();
        drawn.push_back(CountColours(Section().CanvasSurface(), diagram));
        if (item == 2) SaveProgramPicture("results_moments");
    }
    EXPECT_GT(drawn[0], 0);
    EXPECT_GT(drawn[1], drawn[0]) << "case 2 bends both members";
    EXPECT_EQ(drawn[2], 0);

    // The deformed shape (command 24) of case 1: the column sways.
    W().Combo2().setListIndex(1);
    ClickCentre(W().Command(24).window());
    EXPECT_EQ(S().ShowDisplacements, 1);
    EXPECT_TRUE(W().Command(24).value());
    sim::flush();
    EXPECT_GT(CountColours(Section().CanvasSurface(), {rgb(255, 255, 0)}), 0);
    SaveProgramPicture("results_deformed");

    // Back to data input, and to the results again with the results button.
    ClickCentre(W().ModeButton(0).window());
    EXPECT_EQ(S().ResultsMode, 0);
    EXPECT_TRUE(W().ToolFrame(2).window().visible());
    ASSERT_TRUE(W().ModeButton(2).enabled());
    ClickCentre(W().ModeButton(2).window());
    EXPECT_EQ(S().ResultsMode, 1);
    EXPECT_EQ(S().AnalysisElementCount, 3);

    // Member results of element 1, the column: two rows per load case, end I (joint 1) first. Case 1:
    // shear 100 t, moment 100·3 = 300 tm at the foot and 0 at the top, no axial force. Case 2: 200 t of
    // compression and 200·6 = 1200 tm over the whole column.
    ClickCentre(W().Command(23).window());
    ASSERT_TRUE(W().MemberResults().Form().visible());
    platform::ListView& list = W().MemberResults().ListView1();
    ASSERT_GE(list.rowCount(), 4);
    EXPECT_EQ(list.cell(0, 0), "1");
    EXPECT_EQ(list.cell(1, 0), "2");
    auto largest = [](const std::vector<double>& v, int from, int to) {
        double m = 0;
        for (int k = from; k <= to; ++k) m = std::max(m, std::fabs(v[static_cast<std::size_t>(k)]));
        return m;
    };
    const auto footCase1 = ResultRow(0), topCase1 = ResultRow(1), footCase2 = ResultRow(2), topCase2 = ResultRow(3);
    EXPECT_NEAR(std::fabs(footCase1[0]), 0, 0.01);
    EXPECT_NEAR(largest(footCase1, 1, 2), 100, 0.01);
    EXPECT_NEAR(largest(footCase1, 3, 5), 300, 0.01);
    EXPECT_NEAR(largest(topCase1, 3, 5), 0, 0.01);
    EXPECT_NEAR(std::fabs(footCase2[0]), 200, 0.01);
    EXPECT_NEAR(largest(footCase2, 3, 5), 1200, 0.01);
    EXPECT_NEAR(largest(topCase2, 3, 5), 1200, 0.01);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The structure library used in results mode makes a new model, which has no results: the mode buttons,
// the menus and the result windows all return to data input, as the data input button leaves them.
TEST_F(Kiv3DScenarioTest, TheStructureLibraryInResultsModeReturnsTheMenusToDataInput)
{
    ASSERT_NO_FATAL_FAILURE(ShowMemberResultsOfTheLFrame());
    ASSERT_TRUE(W().ToolFrame(3).window().visible());

    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_EQ(S().MemberCount, 58);
    EXPECT_EQ(S().ResultsMode, 0);
    EXPECT_TRUE(W().ModeButton(0).value());
    EXPECT_FALSE(W().ModeButton(1).value());
    EXPECT_FALSE(W().ModeButton(2).value());
    EXPECT_FALSE(W().ModeButton(2).enabled()) << "the new model has no results";
    EXPECT_TRUE(W().ToolFrame(2).window().visible()) << "the data menu";
    EXPECT_TRUE(W().ToolFrame(5).window().visible()) << "the selection options";
    EXPECT_FALSE(W().ToolFrame(3).window().visible()) << "the results menu";
    EXPECT_FALSE(W().MemberResults().Form().visible());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

TEST_F(Kiv3DScenarioTest, PrintsTheResultsToATextFileFromThePrintButton)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("PFRAME"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PFRAME.KV3"));
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    EXPECT_FALSE(W().Command(28).enabled());

    ClickCentre(W().Command(26).window());
    PrintDialog* d = program->Print().Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return d->Form().isShown(); }));
    // The text file, with every section.
    ClickCentre(d->Target(1));
    ASSERT_TRUE(d->Target(1).value());
    ClickCentre(d->PrintButton().window());
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));

    const fs::path prn = PrintFileName(S().ModelPath, ".PRN");
    ASSERT_TRUE(fs::exists(prn)) << prn;
    std::ifstream in(prn, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The statically determinate frame's reaction at its foot: 100 t against the push of load case 1.
    EXPECT_NE(text.find("SUPPORT REACTIONS"), std::string::npos);
    EXPECT_NE(text.find("100.0"), std::string::npos);
    EXPECT_EQ(text.find("SONUC YOK"), std::string::npos);
    EXPECT_EQ(text.find("NO CURRENT"), std::string::npos);
    EXPECT_TRUE(W().Command(28).enabled());
}

TEST_F(Kiv3DScenarioTest, LevelSliderAndPlaneChoiceMoveThePlanLevelAndTheSectionPlane)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_EQ(S().JointCount, 36);
    // The plan's level slider, dragged down through its handle.
    controls::Button& layer = Plan().ToolbarButton(1);
    ClickCentre(layer.window());
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().SliderFrame().window().visible(); }));
    platform::Window& level = Plan().Slider().HandleWindow(controls::SecRange::Handle::Level);
    const platform::Point p = CentreOf(level);
    const int levelBefore = Plan().Slider().Level();
    sim::pressMouse(level, platform::MouseButton::Left, p);
    sim::moveMouse(level, {p.x, p.y + 60});
    sim::releaseMouse(level, platform::MouseButton::Left, {p.x, p.y + 60});
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().Slider().Level() < levelBefore; }));
    EXPECT_NEAR(S().SectionPlane[1][3], Plan().Slider().Level() / 100.0, 1e-5);
    // The plan's band follows the new level: joints between level + lower and level + upper offset are in it.
    const double newLevel = Plan().Slider().Level() / 100.0;
    for (int j = 1; j <= S().JointCount; ++j) {
        const double z = S().JointTable[j].Z;
        const bool inBand = newLevel + S().SectionBand[1] <= z && z <= newLevel + S().SectionBand[2];
        EXPECT_EQ(S().JointTable[j].InPlanBand, inBand ? 1 : 0) << "joint " << j << " at " << z;
    }

    // The plane choice in the plan: a column is refused, a beam along Y gives the section plane through it.
    ClickCentre(Plan().ToolbarButton(2).window());
    ASSERT_TRUE(sim::waitUntil([&] { return S().PlaneChoiceSwitches[1] == 1; }));
    int column = 0, beamAlongY = 0;
    for (int m = 1; m <= S().MemberCount; ++m) {
        const JointRecord& i = S().JointTable[S().MemberTable[m].JointI];
        const JointRecord& j = S().JointTable[S().MemberTable[m].JointJ];
        if (!column && i.X == j.X && i.Y == j.Y) column = m;
        if (!beamAlongY && i.X == j.X && i.Z == j.Z && i.Y != j.Y && i.X > 0) beamAlongY = m;
    }
    ASSERT_GT(column, 0);
    ASSERT_GT(beamAlongY, 0);
    EXPECT_FALSE(program->Views().PlaneChosenByMember(ViewWindow::Plan, column));
    EXPECT_EQ(S().PlaneChoiceSwitches[1], 1);
    const platform::Surface sectionBefore = Section().CanvasSurface();
    ASSERT_TRUE(program->Views().PlaneChosenByMember(ViewWindow::Plan, beamAlongY));
    const JointRecord& a = S().JointTable[S().MemberTable[beamAlongY].JointI];
    EXPECT_FLOAT_EQ(S().SectionPlane[1][1], a.X);
    EXPECT_FLOAT_EQ(S().SectionPlane[2][1], a.X);
    EXPECT_EQ(S().PlaneChoiceSwitches[1], 0);
    EXPECT_FALSE(Plan().ToolbarButton(2).value());
    EXPECT_EQ(W().PromptLine().caption(), "");
    sim::flush();
    EXPECT_GT(ChangedPixels(sectionBefore, Section().CanvasSurface()), 0);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(Kiv3DScenarioTest, SavesUnderANewNameThatReadsBackAndAnalysesTheSame)
{
    ASSERT_NO_FATAL_FAILURE(ShowMemberResultsOfTheLFrame());
    std::vector<std::vector<double>> before;
    for (int row = 0; row < 4; ++row) before.push_back(ResultRow(row));
    ClickCentre(W().ModeButton(0).window());
    ASSERT_EQ(S().ResultsMode, 0);
    const ProgramState original = S();

    FileBrowserDialog& b = OpenBrowser(2);
    ASSERT_TRUE(b.Loaded());
    b.Text1().setText("COPY");
    sim::click(b.TitleBar().OkButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); })) << b.StatusBar1().caption();
    ASSERT_TRUE(fs::exists(modelFolder / "COPY.KV3"));
    EXPECT_EQ(S().ModelPath, (modelFolder / "COPY").string());
    EXPECT_FALSE(W().ModeButton(2).enabled()) << "the old results do not belong to the new name";
    EXPECT_TRUE(fs::exists(modelFolder / "LFRAME.KV3"));

    // The file holds the same model.
    ProgramState copy;
    ASSERT_TRUE(ReadModelFile(copy, modelFolder / "COPY.KV3"));
    ASSERT_EQ(copy.JointCount, original.JointCount);
    ASSERT_EQ(copy.MemberCount, original.MemberCount);
    for (int j = 1; j <= copy.JointCount; ++j) {
        EXPECT_EQ(copy.JointTable[j].X, original.JointTable[j].X);
        EXPECT_EQ(copy.JointTable[j].Z, original.JointTable[j].Z);
        EXPECT_EQ(copy.JointTable[j].Support, original.JointTable[j].Support);
    }
    // Read back through the browser, it analyses the same.
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "COPY.KV3"));
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    ClickCentre(W().Command(23).window());
    ASSERT_TRUE(W().MemberResults().Form().visible());
    for (int row = 0; row < 4; ++row) {
        const auto after = ResultRow(row);
        for (std::size_t c = 0; c < after.size(); ++c) EXPECT_NEAR(after[c], before[static_cast<std::size_t>(row)][c], 1e-3) << row << "," << c;
    }
    EXPECT_TRUE(fs::exists(modelFolder / "COPY.DEP"));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

TEST_F(Kiv3DScenarioTest, DataCleanupMergesCoincidentJointsAndTheSelectionFilterNarrowsTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A frame drawn twice over: joint 4 lies on joint 2, member 3 repeats member 1.
    WriteModel("TWICE", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(0, 0, 3);
        b.Joint(5, 0, 3);
        b.Joint(0, 0, 3);
        b.Member(1, 2, {});
        b.Member(4, 3, {});
        b.Member(1, 2, {});
        b.JointLoad(4, 1, 1, 0, 0);
    });
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "TWICE.KV3"));
    ASSERT_EQ(S().JointCount, 4);
    ASSERT_EQ(S().MemberCount, 3);

    ASSERT_NO_FATAL_FAILURE(CleanUp(DataCleanupTicks{true, true, false, false, false, false}));
    EXPECT_EQ(S().JointCount, 3);
    EXPECT_EQ(S().MemberCount, 2);
    EXPECT_EQ(S().MemberTable[2].JointI, 2);
    EXPECT_EQ(S().MemberTable[2].JointJ, 3);
    // The load of the joint merged away now acts on the joint that stays.
    EXPECT_EQ(S().JointLoadTable[1].Joint, 2);
    EXPECT_FALSE(W().Command(DataCleanupDialog::kCommandButton).value());
    // The merge was named.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(S().LanguageFlag == 1 ? "4 into 2." : "4 -> 2."), std::string::npos) << messages[0];
    messages.clear();

    // The selection filter on the members selected, opened as the view's tool list opens it: the column
    // (along Z) and the beam (along X); unticking the X direction leaves the column selected.
    S().MemberTable[1].Selected = 1;
    S().MemberTable[2].Selected = 1;
    SelectionFilterDialog filter(S());
    WhenShown filterSteps([&]() -> platform::Form* { return &filter.Form(); }, [&] {
        sim::click(filter.Check2(0), {8, filter.Check2(0).height() / 2});
        ClickCentre(filter.TitleBar().OkButton());
        EXPECT_TRUE(sim::waitUntil([&] { return !filter.Form().isShown(); }));
    });
    filter.ShowModal();
    ASSERT_TRUE(filterSteps.Ran());
    EXPECT_EQ(S().MemberTable[1].Selected, 1);
    EXPECT_EQ(S().MemberTable[2].Selected, 0);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A cantilever of 4 m along X (EI = 2.1e7 t/m² × 10000 cm⁴ = 2100 tm²) drawn on a fixed joint 2 that lies
// 5 mm from a pinned joint 1 (a pin drawn first, the fixed foot beside it). The clean-up merges joint 2 into
// joint 1, which keeps the fixed support and says so; the cantilever then carries its tip load by hand:
// 1 t × 4³ / (3 × 2100) = 10.16 mm (on the pin alone it would turn as a mechanism).
TEST_F(Kiv3DScenarioTest, DataCleanupKeepsTheFixedSupportOfAJointMergedIntoAPinnedOne)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    WriteModel("PINFIX", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 2);
        b.Joint(0.005f, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Member(2, 3, {100, 10000, 10000, 10000});
        b.JointLoad(3, 1, 0, 0, 1);  // a positive Pz acts downward
    });
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "PINFIX.KV3"));
    ASSERT_EQ(S().JointCount, 3);
    ASSERT_EQ(S().JointTable[1].Support, 2);
    ASSERT_EQ(S().JointTable[2].Support, 1);

    ASSERT_NO_FATAL_FAILURE(CleanUp(DataCleanupTicks{true, false, false, false, false, false}));
    ASSERT_EQ(S().JointCount, 2);
    EXPECT_EQ(S().JointTable[1].Support, 1);
    EXPECT_EQ(S().JointTable[1].X, 0);
    EXPECT_EQ(S().MemberTable[1].JointI, 1);
    EXPECT_EQ(S().MemberTable[1].JointJ, 2);
    EXPECT_EQ(S().JointLoadTable[1].Joint, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], S().LanguageFlag == 1
                               ? "1 joint was merged into the joint at its place (numbers before the clean-up): 2 into 1. "
                                 "Joint 1 takes the fixed support of joint 2."
                               : "1 dugum bulundugu yerdeki dugumle birlestirildi (temizlemeden onceki numaralar): 2 -> 1. "
                                 "1 nolu dugum 2 nolu dugumun ankastre mesnedini aldi.");
    messages.clear();

    // Saved and read again, the model keeps the fixed support; the run gives the cantilever's deflection.
    ASSERT_TRUE(SaveModelFile(S(), modelFolder / "PINFIX2.KV3"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "PINFIX2.KV3"));
    EXPECT_EQ(back.JointTable[1].Support, 1);
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    const double expected = -64.0 / (3 * 2100);
    EXPECT_NEAR(Displacement(2, 1)[3], expected, 1e-6 * std::fabs(expected));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// The general data form refuses a modulus or a Poisson ratio beyond the model's limits, keeps the form open
// with the old values and the model unchanged, and takes concrete as typed. A cantilever of 4 m (I = 10000 cm⁴)
// with 1 t down at its tip then sinks by P L³ / (3 E I) = 64 / (3 × 3.2e6 × 1e-4) = 66.7 mm.
TEST_F(Kiv3DScenarioTest, GeneralDataFormRefusesAModulusOrPoissonRatioBeyondTheLimitsAndTakesConcrete)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("MATERIAL", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Member(1, 2, {100, 10000, 10000, 10000});
        b.JointLoad(2, 1, 0, 0, 1);  // a positive Pz acts downward
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "MATERIAL.KV3"));
    const MaterialRecord steel = S().MaterialTable[1];
    ASSERT_EQ(steel.E, 2.1e7f);
    ASSERT_EQ(steel.Poisson, 0.25f);

    ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
    GeneralDataForm* general = program->Dialogs().GeneralData();
    ASSERT_TRUE(general && general->Loaded());
    const bool english = S().LanguageFlag == 1;
    struct Refused {
        int box;  // 1 modulus, 2 Poisson ratio
        const char* typed;
        const char* named;
    };
    const Refused refused[] = {
        {1, "3.4e38", english ? "Modulus of elasticity 3.4E+38" : "Elastisite modulu 3.4E+38"},
        {1, "2e10", english ? "Modulus of elasticity 2E+10" : "Elastisite modulu 2E+10"},
        {2, "1e10", english ? "Poisson ratio 1E+10" : "Poisson orani 1E+10"},
        {2, "0.6", english ? "Poisson ratio .6" : "Poisson orani .6"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        test_support::EraseAndType(general->Texa(r.box), r.typed);
        ClickCentre(general->TitleBar().OkButton());
        sim::flush();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(r.named), std::string::npos) << messages[0];
        messages.clear();
        EXPECT_TRUE(general->Loaded()) << "the form stays open";
        EXPECT_EQ(S().MaterialTable[1], steel);
        EXPECT_EQ(general->Texa(1).text(), "21000000");
        EXPECT_EQ(general->Texa(2).text(), "0.25");
    }
    test_support::EraseAndType(general->Texa(1), "3.2e6");
    test_support::EraseAndType(general->Texa(2), "0.2");
    ClickCentre(general->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general->Loaded(); }));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(S().MaterialTable[1].E, 3.2e6f);
    EXPECT_EQ(S().MaterialTable[1].Poisson, 0.2f);

    // Saved and read again it stays concrete; the run uses it.
    ASSERT_TRUE(SaveModelFile(S(), modelFolder / "MATERIAL2.KV3"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "MATERIAL2.KV3"));
    EXPECT_EQ(back.MaterialTable[1], S().MaterialTable[1]);
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    const double expected = -64.0 / (3 * 3.2e6 * 1e-4);
    EXPECT_NEAR(Displacement(2, 1)[3], expected, 1e-6 * std::fabs(expected));
}

TEST_F(Kiv3DScenarioTest, DragInThe3DViewTurnsTheCamera)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    View3DWindow& v = View3D();
    platform::Window& host = v.Host();
    const float rotationY = v.Scene()->Camera().RotationY, rotationX = v.Scene()->Camera().RotationX;
    const platform::Surface before = Frame3D();
    sim::pressMouse(host, platform::MouseButton::Left, {100, 100});
    // A move with the button held (the X server's own pointer motion carries no button).
    QWidget* widget = host.impl().widget.data();
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(140, 120)));
    sim::flush();
    sim::releaseMouse(host, platform::MouseButton::Left, {140, 120});
    ASSERT_TRUE(sim::waitUntil([&] { return v.Scene()->Camera().Drag == DragIdle; }));
    EXPECT_FLOAT_EQ(v.Scene()->Camera().RotationY, rotationY + 20);
    EXPECT_FLOAT_EQ(v.Scene()->Camera().RotationX, rotationX + 10);
    sim::flush();
    EXPECT_GT(ChangedPixels(before, Frame3D()), 100);
}

TEST_F(Kiv3DScenarioTest, LeavesThroughTheExitConfirmationAndItsCloseReturns)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    controls::OutTopBar& bar = W().TopBar();
    const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
    const platform::Point centre{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    sim::click(bar.window(), centre);
    ExitConfirmDialog* confirm = program->Dialogs().ExitConfirmation();
    ASSERT_TRUE(confirm && confirm->Loaded());
    // Its close returns to the program.
    sim::click(confirm->TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !confirm->Loaded(); }));
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(W().Form().visible());
    EXPECT_TRUE(W().Form().enabled());
    // Again, and OK ends the program.
    sim::click(bar.window(), centre);
    confirm = program->Dialogs().ExitConfirmation();
    ASSERT_TRUE(confirm && confirm->Loaded());
    sim::click(confirm->TitleBar().OkButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !endCodes.empty(); }));
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_EQ(program->EndCode(), 0);
}

TEST_F(Kiv3DScenarioTest, MemberLoadsAndGeneralDataTypedInTheirWindowsReachTheAnalysis)
{
    // A cantilever 4 m long fixed at joint 1 (E = 2.1e7 t/m², I = 20000 cm⁴), without loads.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WriteModel("CANTI", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Member(1, 2, {100, 20000, 5000, 3000});
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "CANTI.KV3"));
    ASSERT_EQ(S().MemberLoadCount, 0);

    // The member page's add-load key opens the editor: 1.5 t/m over the whole member in case 1, 3 t/m in
    // case 2.
    S().CurrentRecord = 1;
    program->Dialogs().Page().ShowMemberSheet();
    sim::flush();
    WhenShown editing([this]() -> platform::Form* {
        MemberLoadsEditor* e = program->Dialogs().MemberLoads();
        return e ? &e->Form() : nullptr;
    }, [&] {
        MemberLoadsEditor& e = *program->Dialogs().MemberLoads();
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(3, 1)), "1.5");
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(4, 1)), "1.5");
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(6, 1)), "L");
        e.CaseList().setListIndex(1);
        sim::flush();
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(3, 1)), "3");
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(4, 1)), "3");
        test_support::EraseAndType(e.Text1(MemberLoadsEditorLogic::Box(6, 1)), "L");
        ClickCentre(e.TitleBar().OkButton());
        EXPECT_TRUE(sim::waitUntil([&] { return !e.Loaded(); }));
    });
    ASSERT_TRUE(program->Dialogs().Page().CommandKey(5).window().isShown());
    ClickCentre(program->Dialogs().Page().CommandKey(5).window());
    ASSERT_TRUE(editing.Ran());
    program->Dialogs().Page().Close();
    sim::flush();
    ASSERT_EQ(S().MemberLoadCount, 2);

    // The general data form from the toolbar: only cases 1 and 2 stay in use, case 1 named.
    ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
    GeneralDataForm* general = program->Dialogs().GeneralData();
    ASSERT_TRUE(general && general->Loaded());
    EXPECT_FALSE(W().Form().enabled());
    ClickCentre(general->Sno(2).window());
    ClickCentre(general->Sno(3).window());
    test_support::EraseAndType(general->Texn(1), "DEAD");
    ClickCentre(general->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general->Loaded(); }));
    EXPECT_TRUE(W().Form().enabled());
    EXPECT_EQ(S().LoadCaseCount, 2);
    ASSERT_EQ(W().Combo2().listCount(), 3);
    EXPECT_EQ(W().Combo2().list(1), "1-DEAD");

    // The analysis of the two cases: tip deflections qL⁴/8EI.
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    auto* dep = program->Analysis().Files.Find(DisplacementFileNumber);
    ASSERT_NE(dep, nullptr);
    for (int c = 1; c <= 2; ++c) {
        JointDisplacementRecord d;
        dep->Get(DisplacementRecordNumber(2, c, S().LoadCaseCount), d);
        const double q = 1.5 * c, expected = -q * 256 / (8 * 2.1e7 * 20000e-8);
        EXPECT_NEAR(d[3], expected, 1e-6 * std::fabs(expected)) << c;
    }
}

}  // namespace
}  // namespace kiv3d
