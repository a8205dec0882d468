// Kiv3D as it runs, edited with the mouse on its real plan and section views: members drawn with two clicks
// and with poly-copy, windows selecting members in both views, the selection copied, moved and deleted from
// the views' tool lists, a member deleted and joints shifted. After each step the model is saved, read back
// and compared, and analysed: the column of the L-frame keeps the hand result of its load. A copy that would
// overflow the member-load table is refused with a message and changes nothing. Span loads typed in the
// member-load editor for a window selection are added to the selected beams or replace their rows of the
// cases typed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/qt/window_qt.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/print/print_run.h"
#include "spaceframe/print/report_sections.h"
#include "spaceframe/ui/member_loads_editor.h"
#include "spaceframe/views/section_plane_geometry.h"
#include "spaceframe/views/view_viewport.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/apps/kiv3d/when_shown.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {

using platform::print::PrintToTextFile;

namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
namespace MouseButton = platform::MouseButton;
using platform::Point;
using test_support::WhenShown;

// Tool-list rows (from 1) as the lists show them.
constexpr int kMemberCopyRow = 2, kMemberPolyCopyRow = 3, kMemberDeleteRow = 5;
constexpr int kJointMoveRow = 2;
constexpr int kSelectionDeleteRow = 2, kSelectionCopyRow = 3, kSelectionMoveRow = 4, kSelectionLoadsRow = 6;
// The member-load editor's choice for a selection (its Option check boxes).
constexpr int kReplaceLoads = 0, kAddLoads = 1;

// A uniform load of Q t/m (downwards, per metre of plan) over both beams of the L-frame in one load case.
struct BeamLoadCase {
    int LoadCase = 0;
    double Q = 0;
};
// Main-window commands.
constexpr int kCopyMemberCommand = 17, kShiftJointCommand = 27, kMemberResultsCommand = 23;

class Kiv3DViewEditingScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DViewEditingScenarioTest() : Kiv3DProgramTest("kiv3d_view_editing") {}

    CursorPickState& Pick() { return program->Views().Interaction().Pick(); }

    // The program started on the fixture's L-frame (plane y = 0, fixed at joint 1 only, statically
    // determinate): column 1-2 of 3 m, beam 2-3 of 6 m, its extension 3-4 of 3 m. Load case 1 pushes joint 2
    // along X by 100 t; load case 2 hangs 200 t on joint 3.
    void StartOnLFrame()
    {
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("EDIT"));
        ASSERT_NO_FATAL_FAILURE(StartOnModel("EDIT"));
        ProgramState& s = S();
        ASSERT_EQ(s.MemberCount, 3);
        ASSERT_TRUE(Plan().Loaded());
        ASSERT_TRUE(Section().Loaded());
        // The plan shows the beams' level, the section the plane y = 0 along X.
        ASSERT_NEAR(PlanLevelAt(s, 3, 0), 3, 1e-6);
        ASSERT_EQ(s.SectionOrientation[0], 1.0f);
    }

    // The program started on `name`.KV3 of the model folder, read as the file browser reads it, then shown as
    // after a read: both views fitted to it.
    void StartOnModel(const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ProgramState& s = S();
        s.ModelPath = (modelFolder / name).string();
        ASSERT_TRUE(ReadModelFile(s, modelFolder / (name + ".KV3")));
        program->Views().PlanZoomAll();
        program->Views().SectionZoomAll();
        s.Host().RedrawAllViews();
        sim::flush();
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
    double PlanPixel() { return 1 / S().PlanViewport.Scale; }
    double SectionPixel() { return 1 / S().SectionViewport.Scale; }

    // The pointer rests at p until the hover has found `kind` (1 member, 2 joint, 0 nothing) numbered
    // `record`.
    void HoverOver(platform::Window& canvas, Point p, int kind, int record)
    {
        sim::moveMouse(canvas, p);
        ASSERT_TRUE(sim::waitUntil([&] {
            return Pick().HoverKind == kind && (kind == 0 || S().CurrentRecord == record);
        })) << "hover at " << p.x << "," << p.y << " found " << Pick().HoverKind << " " << S().CurrentRecord;
    }
    void LeftClick(platform::Window& canvas, Point p) { sim::click(canvas, p); }
    void RightClick(platform::Window& canvas, Point p) { sim::click(canvas, p, MouseButton::Right); }
    // A left drag: the press, moves with the button held (the X server's own pointer motion carries no
    // button, so they are sent to the window), the release.
    void Drag(platform::Window& canvas, Point from, Point to)
    {
        sim::pressMouse(canvas, MouseButton::Left, from);
        QWidget* widget = canvas.impl().widget.data();
        for (const Point p : {Point{from.x + 1, from.y + 1}, to}) {
            QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), QPoint(p.x, p.y)));
            sim::flush();
        }
        sim::releaseMouse(canvas, MouseButton::Left, to);
    }
    // Runs row `row` of the pane's open tool list with the pointer on it.
    void ClickRow(PlanSectionPane& pane, int row)
    {
        ASSERT_TRUE(pane.ToolFrame().Visible());
        platform::ListBox& list = pane.ToolFrame().List();
        const Point p{30, ViewToolFrame::kRowPixels * (row - 1) + 7};
        sim::moveMouse(list, p);
        sim::pressMouse(list, MouseButton::Left, p);
        sim::releaseMouse(list, MouseButton::Left, p);
    }
    void ClickCommand(int index)
    {
        platform::Window& b = W().Command(index).window();
        sim::click(b, {b.width() / 2, b.height() / 2});
    }

    // The model saved and read back is the model in memory.
    void ExpectSavesAndReadsBackTheSame(const std::string& step)
    {
        const fs::path file = modelFolder / (step + ".KV3");
        ASSERT_TRUE(SaveModelFile(S(), file)) << step;
        ProgramState back;
        ASSERT_TRUE(ReadModelFile(back, file)) << step;
        const ProgramState& s = S();
        ASSERT_EQ(back.JointCount, s.JointCount) << step;
        ASSERT_EQ(back.MemberCount, s.MemberCount) << step;
        for (int j = 1; j <= s.JointCount; ++j) {
            EXPECT_EQ(back.JointTable[j].X, s.JointTable[j].X) << step << " joint " << j;
            EXPECT_EQ(back.JointTable[j].Y, s.JointTable[j].Y) << step << " joint " << j;
            EXPECT_EQ(back.JointTable[j].Z, s.JointTable[j].Z) << step << " joint " << j;
            EXPECT_EQ(back.JointTable[j].Support, s.JointTable[j].Support) << step << " joint " << j;
        }
        for (int m = 1; m <= s.MemberCount; ++m) {
            EXPECT_EQ(back.MemberTable[m].JointI, s.MemberTable[m].JointI) << step << " member " << m;
            EXPECT_EQ(back.MemberTable[m].JointJ, s.MemberTable[m].JointJ) << step << " member " << m;
            EXPECT_EQ(back.MemberTable[m].Section.trimmed(), s.MemberTable[m].Section.trimmed()) << step;
            EXPECT_EQ(back.MemberTable[m].Name.trimmed(), s.MemberTable[m].Name.trimmed()) << step;
        }
        for (std::size_t row = 1; row < s.JointLoadTable.size() && s.JointLoadTable[row].Joint != 0; ++row)
            EXPECT_EQ(back.JointLoadTable[row], s.JointLoadTable[row]) << step << " joint load " << row;
        ASSERT_EQ(back.MemberLoadCount, s.MemberLoadCount) << step;
        for (int row = 1; row <= s.MemberLoadCount; ++row)
            EXPECT_EQ(back.MemberLoadTable[static_cast<std::size_t>(row)], s.MemberLoadTable[static_cast<std::size_t>(row)])
                << step << " member load " << row;
        // The column's foot: every step keeps the tree standing on joint 1 and loads joint 2 only in case 1.
        EXPECT_EQ(s.MemberTable[1].JointI, 1) << step;
        EXPECT_EQ(s.MemberTable[1].JointJ, 2) << step;
    }

    // The analysis runs; the column (element 1) carries load case 1 as by hand: 100 t of shear and a moment
    // of 100 t × 3 m = 300 tm at its foot, none at its top, and no axial force. Back to data input after.
    // With `beamLoads`, each of those cases as by hand too: q over the beams' 9 m is a force of 9q at 4.5 m
    // from the column, which carries N = 9q and M = 9q × 4.5 m = 40.5q over its whole height, without shear.
    void ExpectAnalysisGivesTheHandResult(const std::string& step, const std::vector<BeamLoadCase>& beamLoads = {})
    {
        ASSERT_TRUE(W().ModeButton(1).enabled()) << step;
        platform::Window& run = W().ModeButton(1).window();
        sim::click(run, {run.width() / 2, run.height() / 2});
        ASSERT_EQ(S().ResultsMode, 1) << step;
        ASSERT_TRUE(W().Analysis().Loaded());
        sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
        EXPECT_EQ(S().AnalysisElementCount, S().MemberCount) << step;
        ClickCommand(kMemberResultsCommand);
        ASSERT_TRUE(W().MemberResults().Form().visible()) << step;
        platform::ListView& list = W().MemberResults().ListView1();
        ASSERT_GE(list.rowCount(), 2) << step;
        auto cells = [&](int row) {
            std::vector<double> v;
            for (int c = 2; c <= 8; ++c) v.push_back(std::atof(list.cell(row, c).c_str()));
            return v;
        };
        auto largest = [](const std::vector<double>& v, int from, int to) {
            double m = 0;
            for (int k = from; k <= to; ++k) m = std::max(m, std::fabs(v[static_cast<std::size_t>(k)]));
            return m;
        };
        const auto foot = cells(0), top = cells(1);
        EXPECT_NEAR(std::fabs(foot[0]), 0, 0.01) << step;
        EXPECT_NEAR(largest(foot, 1, 2), 100, 0.01) << step;
        EXPECT_NEAR(largest(foot, 3, 5), 300, 0.01) << step;
        EXPECT_NEAR(largest(top, 3, 5), 0, 0.01) << step;
        for (const BeamLoadCase& c : beamLoads) {
            ASSERT_GE(list.rowCount(), 2 * c.LoadCase) << step;
            const auto caseFoot = cells(2 * c.LoadCase - 2), caseTop = cells(2 * c.LoadCase - 1);
            EXPECT_NEAR(std::fabs(caseFoot[0]), 9 * c.Q, 0.01) << step << " case " << c.LoadCase;
            EXPECT_NEAR(largest(caseFoot, 1, 2), 0, 0.01) << step << " case " << c.LoadCase;
            EXPECT_NEAR(largest(caseFoot, 3, 5), 40.5 * c.Q, 0.01) << step << " case " << c.LoadCase;
            EXPECT_NEAR(largest(caseTop, 3, 5), 40.5 * c.Q, 0.01) << step << " case " << c.LoadCase;
        }
        W().MemberResults().Unload();
        platform::Window& data = W().ModeButton(0).window();
        sim::click(data, {data.width() / 2, data.height() / 2});
        ASSERT_EQ(S().ResultsMode, 0) << step;
        sim::flush();
    }

    // A window in the plan around both beams (at the beams' level) opens the selection's tool list; the
    // column, a point in the plan, is inside it too.
    void SelectTheBeamsInThePlan()
    {
        Drag(Plan().Canvas(), PlanAt(-0.5, 0.5), PlanAt(9.5, -0.5));
        ASSERT_TRUE(sim::waitUntil([&] { return Plan().ToolFrame().Visible(); }));
        ASSERT_EQ(Plan().ToolFrame().Kind(), 4);
        ASSERT_EQ(S().MemberTable[2].Selected, 1);
        ASSERT_EQ(S().MemberTable[3].Selected, 1);
        EXPECT_EQ(S().MemberTable[1].Selected, 1) << "the column stands at the window's corner in the plan";
    }

    void TypeInto(platform::TextBox& box, const std::string& text)
    {
        test_support::EraseAndType(box, text);
        EXPECT_EQ(box.text(), text);
    }

    // The selection's "Loads" row opens the member-load editor; `mode` is chosen, in each listed case a load
    // of q over the whole length is typed on the first line, and OK applies them to the selected members.
    void ApplyToTheSelection(int mode, const std::vector<std::pair<int, std::string>>& loads)
    {
        WhenShown editing([this]() -> platform::Form* {
            MemberLoadsEditor* e = program->Dialogs().MemberLoads();
            return e ? &e->Form() : nullptr;
        }, [&] {
            MemberLoadsEditor& e = *program->Dialogs().MemberLoads();
            EXPECT_TRUE(e.Option(kReplaceLoads).visible());
            EXPECT_TRUE(e.Option(kAddLoads).visible());
            platform::CheckBox& option = e.Option(mode);
            sim::click(option, {8, option.height() / 2});
            EXPECT_EQ(e.Option(mode).value(), 1);
            EXPECT_EQ(e.Option(1 - mode).value(), 0);
            for (const auto& [loadCase, q] : loads) {
                e.CaseList().setListIndex(loadCase - 1);
                sim::flush();
                TypeInto(e.Text1(MemberLoadsEditorLogic::Box(3, 1)), q);
                TypeInto(e.Text1(MemberLoadsEditorLogic::Box(4, 1)), q);
                TypeInto(e.Text1(MemberLoadsEditorLogic::Box(6, 1)), "L");
            }
            const std::string name = mode == kAddLoads ? "kiv3d_member_loads_selection_add" : "kiv3d_member_loads_selection_replace";
            const platform::Surface picture = platform::windowPicture(e.Form());
            gallery::save(picture, name);
            picture_checks::expectNotBlank(picture, name);
            picture_checks::expectTitleBar(picture, e.TitleBar(), e.Form(), name);
            platform::Window& ok = e.TitleBar().OkButton();
            sim::click(ok, {ok.width() / 2, ok.height() / 2});
            EXPECT_TRUE(sim::waitUntil([&] { return !e.Loaded(); }));
        });
        ASSERT_NO_FATAL_FAILURE(ClickRow(Plan(), kSelectionLoadsRow));
        ASSERT_TRUE(editing.Ran());
        EXPECT_FALSE(Plan().ToolFrame().Visible());
        sim::flush();
    }

    // Q1 of the member's load rows of the case, in table order; each checked to be a uniform load downwards
    // over the whole length.
    std::vector<double> LoadsOf(int member, int loadCase)
    {
        std::vector<double> q;
        for (int row = 1; row <= S().MemberLoadCount; ++row) {
            const MemberLoadRecord& load = S().MemberLoadTable[static_cast<std::size_t>(row)];
            if (load.Member != member || load.LoadCase != loadCase) continue;
            EXPECT_EQ(load.Q2, load.Q1) << "row " << row;
            EXPECT_EQ(load.Direction, 2) << "row " << row;
            EXPECT_EQ(load.LoadType, 0) << "row " << row;
            EXPECT_EQ(load.A1, 0) << "row " << row;
            q.push_back(load.Q1);
        }
        return q;
    }

    int JointNear(double x, double y, double z, double tolerance)
    {
        for (int j = 1; j <= S().JointCount; ++j) {
            const JointRecord& p = S().JointTable[j];
            if (std::fabs(p.X - x) <= tolerance && std::fabs(p.Y - y) <= tolerance && std::fabs(p.Z - z) <= tolerance)
                return j;
        }
        return 0;
    }

};

TEST_F(Kiv3DViewEditingScenarioTest, DrawsSelectsCopiesMovesDeletesAndShiftsWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLFrame());
    ProgramState& s = S();
    platform::Window& plan = Plan().Canvas();
    platform::Window& section = Section().Canvas();

    // 1. The copy command draws a copy of the beam with two clicks: from joint 3 to the free point (6, 4).
    ClickCommand(kCopyMemberCommand);
    ASSERT_EQ(s.PendingCommand, 2);
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(3, 0), 1, 2));
    ASSERT_TRUE(Plan().Label().Visible()) << "the cursor label names the beam";
    EXPECT_EQ(Plan().Label().Text(), "B2 (2-3)");
    gallery::save(platform::windowPicture(Plan().PaneWindow()), "kiv3d_plan_cursor_label");
    LeftClick(plan, PlanAt(3, 0));
    ASSERT_EQ(s.MemberDrawMode, 1);
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(6, 0), 2, 3));
    LeftClick(plan, PlanAt(6, 0));
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(6, 4), 0, 0));
    LeftClick(plan, PlanAt(6, 4));
    ASSERT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.MemberTable[4].JointI, 3);
    const int j5 = s.MemberTable[4].JointJ;
    ASSERT_EQ(j5, 5);
    EXPECT_NEAR(s.JointTable[j5].X, 6, PlanPixel());
    EXPECT_NEAR(s.JointTable[j5].Y, 4, PlanPixel());
    EXPECT_FLOAT_EQ(s.JointTable[j5].Z, 3) << "on the plan level";
    RightClick(plan, PlanAt(3, 2));  // ends the command; nothing under the pointer opens no list
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_FALSE(Plan().ToolFrame().Visible());
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP1"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP1"));

    // 2. Poly-copy from the beam's tool list: three clicks give two members sharing the middle point.
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(3, 0), 1, 2));
    RightClick(plan, PlanAt(3, 0));
    ASSERT_TRUE(Plan().ToolFrame().Visible());
    EXPECT_EQ(Plan().ToolFrame().Kind(), 2);
    EXPECT_EQ(Plan().ToolFrame().List().list(0), "Member B2");
    ASSERT_NO_FATAL_FAILURE(ClickRow(Plan(), kMemberPolyCopyRow));
    EXPECT_FALSE(Plan().ToolFrame().Visible());
    ASSERT_EQ(s.MemberDrawMode, 1);
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(6, 4), 2, j5));
    LeftClick(plan, PlanAt(6, 4));
    for (const double x : {3.0, 0.0}) {
        ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(x, 4), 0, 0));
        LeftClick(plan, PlanAt(x, 4));
    }
    ASSERT_EQ(s.MemberCount, 6);
    EXPECT_EQ(s.MemberDrawMode, 1) << "poly-copy goes on";
    EXPECT_EQ(s.MemberTable[5].JointI, j5);
    EXPECT_EQ(s.MemberTable[6].JointI, s.MemberTable[5].JointJ) << "the chain shares its middle joint";
    EXPECT_NEAR(s.JointTable[s.MemberTable[6].JointJ].X, 0, PlanPixel());
    RightClick(plan, PlanAt(3, 2));
    EXPECT_EQ(s.MemberDrawMode, 0);
    ASSERT_EQ(s.JointCount, 7);
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP2"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP2"));

    // 3. A window in the plan around the chain selects its two members; the selection's list deletes them
    // and the joints they alone used.
    Drag(plan, PlanAt(-0.5, 4.5), PlanAt(6.5, 3.5));
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().ToolFrame().Visible(); }));
    EXPECT_EQ(Plan().ToolFrame().Kind(), 4);
    EXPECT_EQ(s.MemberTable[5].Selected, 1);
    EXPECT_EQ(s.MemberTable[6].Selected, 1);
    EXPECT_EQ(s.MemberTable[4].Selected, 0) << "it reaches out of the window";
    ASSERT_NO_FATAL_FAILURE(ClickRow(Plan(), kSelectionDeleteRow));
    ASSERT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.JointCount, 5);
    EXPECT_EQ(s.MemberTable[4].JointJ, j5);
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP3"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP3"));

    // 4. A window in the section around the column; its list copies it from joint 1 to joint 3: the copy
    // stands on the beam's end, its foot merged into joint 3, its top a new joint at (6, 0, 6).
    Drag(section, SectionAt(-0.5, 3.5), SectionAt(0.5, -0.5));
    ASSERT_TRUE(sim::waitUntil([&] { return Section().ToolFrame().Visible(); }));
    EXPECT_EQ(Section().ToolFrame().Kind(), 4);
    EXPECT_EQ(s.MemberTable[1].Selected, 1);
    EXPECT_EQ(s.MemberTable[2].Selected, 0);
    ASSERT_NO_FATAL_FAILURE(ClickRow(Section(), kSelectionCopyRow));
    ASSERT_EQ(s.MemberDrawMode, 2);
    ASSERT_NO_FATAL_FAILURE(HoverOver(section, SectionAt(0, 0), 2, 1));
    LeftClick(section, SectionAt(0, 0));
    ASSERT_NO_FATAL_FAILURE(HoverOver(section, SectionAt(6, 3), 2, 3));
    LeftClick(section, SectionAt(6, 3));
    ASSERT_EQ(s.MemberCount, 5);
    ASSERT_EQ(s.JointCount, 6);
    EXPECT_EQ(s.MemberTable[5].JointI, 3);
    const int top = s.MemberTable[5].JointJ;
    EXPECT_EQ(top, JointNear(6, 0, 6, 1e-4));
    for (int m = 1; m <= s.MemberCount; ++m) EXPECT_EQ(s.MemberTable[m].Selected, 0) << "selection cleared";
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP4"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP4"));

    // 5. A window in the section around the new post; its list moves it 1 m along X from its top joint to
    // a free point: both its joints move, and the beam and the members at joint 3 stretch with them.
    Drag(section, SectionAt(5.5, 6.5), SectionAt(6.5, 2.5));
    ASSERT_TRUE(sim::waitUntil([&] { return Section().ToolFrame().Visible(); }));
    EXPECT_EQ(s.MemberTable[5].Selected, 1);
    EXPECT_EQ(s.MemberTable[2].Selected, 0);
    ASSERT_NO_FATAL_FAILURE(ClickRow(Section(), kSelectionMoveRow));
    ASSERT_EQ(s.MemberDrawMode, 3);
    ASSERT_NO_FATAL_FAILURE(HoverOver(section, SectionAt(6, 6), 2, top));
    LeftClick(section, SectionAt(6, 6));
    ASSERT_NO_FATAL_FAILURE(HoverOver(section, SectionAt(7, 6), 0, 0));
    LeftClick(section, SectionAt(7, 6));
    ASSERT_EQ(s.MemberCount, 5);
    EXPECT_NEAR(s.JointTable[3].X, 7, SectionPixel());
    EXPECT_FLOAT_EQ(s.JointTable[3].Y, 0);
    EXPECT_FLOAT_EQ(s.JointTable[3].Z, 3);
    EXPECT_NEAR(s.JointTable[top].X, 7, SectionPixel());
    EXPECT_FLOAT_EQ(s.JointTable[top].Z, 6);
    EXPECT_EQ(s.MemberTable[2].JointJ, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP5"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP5"));

    // 6. The post's own list in the section deletes it, and its top joint with it.
    const double postX = s.JointTable[top].X;
    ASSERT_NO_FATAL_FAILURE(HoverOver(section, SectionAt(postX, 4.5), 1, 5));
    EXPECT_TRUE(Section().Label().Visible()) << "the section's own cursor label names the post";
    EXPECT_EQ(Section().Label().Text(), "B1 (3-" + std::to_string(top) + ")");
    EXPECT_FALSE(Plan().Label().Visible());
    RightClick(section, SectionAt(postX, 4.5));
    ASSERT_TRUE(Section().ToolFrame().Visible());
    EXPECT_EQ(Section().ToolFrame().Kind(), 2);
    ASSERT_NO_FATAL_FAILURE(ClickRow(Section(), kMemberDeleteRow));
    ASSERT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.JointCount, 5);
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP6"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP6"));

    // 7. Joint 5 shifted twice in the plan: by the shift command to (6, 5), then by its own list's
    // "Joint Move" to (5, 5). Member 4 follows it.
    ClickCommand(kShiftJointCommand);
    ASSERT_EQ(s.PendingCommand, 5);
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(6, 4), 2, j5));
    LeftClick(plan, PlanAt(6, 4));
    ASSERT_EQ(s.PickStep, 1);
    LeftClick(plan, PlanAt(6, 5));
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_NEAR(s.JointTable[j5].Y, 5, PlanPixel());
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(6, 5), 2, j5));
    RightClick(plan, PlanAt(6, 5));
    ASSERT_TRUE(Plan().ToolFrame().Visible());
    EXPECT_EQ(Plan().ToolFrame().Kind(), 3);
    EXPECT_EQ(Plan().ToolFrame().List().list(0), "Joint " + std::to_string(j5));
    ASSERT_NO_FATAL_FAILURE(ClickRow(Plan(), kJointMoveRow));
    EXPECT_EQ(s.PendingCommand, 5);
    LeftClick(plan, PlanAt(5, 5));
    EXPECT_EQ(s.PendingCommand, 0);
    EXPECT_NEAR(s.JointTable[j5].X, 5, PlanPixel());
    EXPECT_NEAR(s.JointTable[j5].Y, 5, PlanPixel());
    EXPECT_FLOAT_EQ(s.JointTable[j5].Z, 3);
    EXPECT_EQ(s.MemberTable[4].JointJ, j5);
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("STEP7"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("STEP7"));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A cantilever 1-2 of 6 m along X, fixed at joint 1 (E = 2.1e7 t/m², I = 10000 cm⁴: EI = 2100 tm², EA =
// 2.1e5 t), with a roller typed at joint 3 in its middle, where no member ends, and a column 4-5 standing
// 3 m beyond its tip. Load case 1: 10 t along X on joint 3, 1 t down on the tip, 5 t on the column's top.
// Deleting the column in the section view removes the column's joints with their load and keeps joint 3
// with its roller and its load.
TEST_F(Kiv3DViewEditingScenarioTest, DeletingAColumnKeepsAJointOnTheBeamWithItsSupportAndLoad)
{
    ASSERT_NO_FATAL_FAILURE(WriteModel("PROPPED", [](testing::ModelBuilder& b) {
        const auto fixed = b.Joint(0, 0, 0, 1);
        const auto tip = b.Joint(6, 0, 0);
        const auto prop = b.Joint(3, 0, 0, 3);
        const auto foot = b.Joint(9, 0, 0, 1);
        const auto top = b.Joint(9, 0, 3);
        b.Member(fixed, tip, {100, 10000, 10000, 10000});
        b.Member(foot, top, {}, 0, 0, 0, "C");
        b.JointLoad(prop, 1, 10, 0, 0);
        b.JointLoad(tip, 1, 0, 0, 1);  // a positive Pz acts downward
        b.JointLoad(top, 1, 5, 0, 0);
    }));
    ASSERT_NO_FATAL_FAILURE(StartOnModel("PROPPED"));
    ProgramState& s = S();
    ASSERT_EQ(s.JointCount, 5);
    ASSERT_EQ(s.MemberCount, 2);
    ASSERT_EQ(s.JointTable[3].Support, 3);

    // The column's own list in the section deletes it.
    platform::Window& section = Section().Canvas();
    ASSERT_NO_FATAL_FAILURE(HoverOver(section, SectionAt(9, 1.5), 1, 2));
    RightClick(section, SectionAt(9, 1.5));
    ASSERT_TRUE(Section().ToolFrame().Visible());
    ASSERT_EQ(Section().ToolFrame().Kind(), 2);
    ASSERT_NO_FATAL_FAILURE(ClickRow(Section(), kMemberDeleteRow));

    ASSERT_EQ(s.MemberCount, 1);
    ASSERT_EQ(s.JointCount, 3);
    const JointRecord& prop = s.JointTable[3];
    EXPECT_EQ(prop.X, 3);
    EXPECT_EQ(prop.Z, 0);
    EXPECT_EQ(prop.Support, 3);
    EXPECT_EQ(prop.SupportChanged, 1);
    EXPECT_EQ(prop.HostJointI, 1);
    EXPECT_EQ(prop.HostJointJ, 2);
    EXPECT_EQ(s.JointLoadTable[1], (JointLoadRecord{3, 1, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.JointLoadTable[2], (JointLoadRecord{2, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(s.JointLoadTable[3].Joint, 0) << "the column top's load went with it";
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("PROPPED_AFTER"));

    // The propped cantilever by hand, with the prop at a = 3 m and the load P = 1 t at L = 6 m: the prop
    // takes R = P (3L - a) / (2a) = 2.5 t and the tip sinks (P L³/3 - R (a³/3 + a² (L - a)/2)) / EI =
    // (72 - 56.25) / 2100 = 7.5 mm (72 / 2100 = 34.3 mm without the prop). The 10 t stretch the first 3 m by
    // 10 × 3 / 2.1e5 = 0.143 mm, which the tip follows.
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    const JointDisplacementRecord tip = Displacement(2, 1);
    EXPECT_NEAR(tip[3], -15.75 / 2100, 1e-6 * 15.75 / 2100);
    EXPECT_NEAR(tip[1], 30 / 2.1e5, 1e-6 * 30 / 2.1e5);
    EXPECT_NEAR(Displacement(3, 1)[3], 0, 1e-12);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

TEST_F(Kiv3DViewEditingScenarioTest, ACopyThatWouldOverflowTheMemberLoadsIsRefusedAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLFrame());
    ProgramState& s = S();
    platform::Window& plan = Plan().Canvas();
    // The member-load table full of loads of the extension (load case 4, not shown): a copy of the
    // extension with its loads would need as many rows again.
    s.CopyWithLoads = 1;
    for (int row = 1; row <= ProgramState::MemberLoadBound; ++row) {
        MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(row)];
        load.Member = 3;
        load.LoadCase = 4;
        load.Q1 = load.Q2 = 1;
    }
    s.MemberLoadCount = ProgramState::MemberLoadBound;
    const ProgramState before = s;

    ClickCommand(kCopyMemberCommand);
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(7.5, 0), 1, 3));
    LeftClick(plan, PlanAt(7.5, 0));
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(9, 0), 2, 4));
    LeftClick(plan, PlanAt(9, 0));
    ASSERT_NO_FATAL_FAILURE(HoverOver(plan, PlanAt(9, 4), 0, 0));
    LeftClick(plan, PlanAt(9, 4));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(std::to_string(ProgramState::MemberLoadBound)), std::string::npos) << messages[0];
    EXPECT_EQ(s.MemberCount, before.MemberCount);
    EXPECT_EQ(s.JointCount, before.JointCount);
    EXPECT_EQ(s.MemberLoadCount, before.MemberLoadCount);
    for (int j = 1; j <= s.JointCount; ++j) EXPECT_EQ(s.JointTable[j].X, before.JointTable[j].X);
    EXPECT_EQ(s.JointTable[static_cast<std::size_t>(s.JointCount + 1)].X, 0) << "no joint left behind";
    EXPECT_EQ(s.MemberDrawMode, 1) << "the copy waits for another second end";
    EXPECT_EQ(s.PickStep, 1);
    RightClick(plan, PlanAt(3, 2));
    EXPECT_EQ(s.MemberDrawMode, 0);
}

TEST_F(Kiv3DViewEditingScenarioTest, LoadsTypedForAWindowSelectionAreAddedOrReplaceTheirCase)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLFrame());
    ProgramState& s = S();
    ASSERT_EQ(s.MemberLoadCount, 0);
    using Loads = std::vector<double>;

    // 1. Added to the beams: 2 t/m in case 3, 1 t/m in case 4.
    ASSERT_NO_FATAL_FAILURE(SelectTheBeamsInThePlan());
    ASSERT_NO_FATAL_FAILURE(ApplyToTheSelection(kAddLoads, {{3, "2"}, {4, "1"}}));
    EXPECT_EQ(s.MemberLoadCount, 4);
    for (const int beam : {2, 3}) {
        EXPECT_EQ(LoadsOf(beam, 3), Loads{2}) << beam;
        EXPECT_EQ(LoadsOf(beam, 4), Loads{1}) << beam;
    }
    // The column, selected with them, has no plan length for a load per metre of plan to act on.
    EXPECT_EQ(LoadsOf(1, 3), Loads{});
    EXPECT_EQ(LoadsOf(1, 4), Loads{});
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("LOADS1"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("LOADS1", {{3, 2}, {4, 1}}));

    // 2. Added again in case 4: a second row of 1 t/m after the first, 2 t/m in all.
    ASSERT_NO_FATAL_FAILURE(SelectTheBeamsInThePlan());
    ASSERT_NO_FATAL_FAILURE(ApplyToTheSelection(kAddLoads, {{4, "1"}}));
    EXPECT_EQ(s.MemberLoadCount, 6);
    for (const int beam : {2, 3}) {
        EXPECT_EQ(LoadsOf(beam, 3), Loads{2}) << beam;
        EXPECT_EQ(LoadsOf(beam, 4), (Loads{1, 1})) << beam;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("LOADS2"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("LOADS2", {{3, 2}, {4, 2}}));

    // 3. Replacing with 5 t/m in case 3: the beams' case-3 rows give way to the new load (not 2 + 5), and
    // case 4, typed nothing, keeps both its rows.
    ASSERT_NO_FATAL_FAILURE(SelectTheBeamsInThePlan());
    ASSERT_NO_FATAL_FAILURE(ApplyToTheSelection(kReplaceLoads, {{3, "5"}}));
    EXPECT_EQ(s.MemberLoadCount, 6);
    for (const int beam : {2, 3}) {
        EXPECT_EQ(LoadsOf(beam, 3), Loads{5}) << beam;
        EXPECT_EQ(LoadsOf(beam, 4), (Loads{1, 1})) << beam;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSavesAndReadsBackTheSame("LOADS3"));
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("LOADS3", {{3, 5}, {4, 2}}));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// After a run, a change of the loads through the member page's load editor, a member deleted through its
// tool list in the section and a change of the loads through the selection's "Loads" row each end the
// results: the results switch is disabled, pressing it anyway refuses the files of the earlier model, the
// section view shows no moment diagram, and the report's four results tables print that there are no
// current results.
TEST_F(Kiv3DViewEditingScenarioTest, EveryChangeEndsTheResultsWhichAreThenNeitherShownNorPrinted)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLFrame());
    const auto expectResultsEnded = [&](const std::string& step) {
        EXPECT_FALSE(W().ModeButton(2).enabled()) << step;
        platform::Window& results = W().ModeButton(2).window();
        sim::click(results, {results.width() / 2, results.height() / 2});
        EXPECT_EQ(S().ResultsMode, 0) << step;
        // The switch's own command, as an enabled button would run it: the stamp refuses the old files.
        messages.clear();
        W().Commands().ModeClick(2);
        EXPECT_EQ(S().ResultsMode, 0) << step;
        EXPECT_EQ(messages.size(), 1u) << step;
        messages.clear();
        sim::flush();
        // No moment diagram (palette 14) and no element line (palette 11) of the results picture.
        const platform::Surface& section = Section().CanvasSurface();
        int diagramPixels = 0;
        for (int y = 0; y < section.height(); ++y)
            for (int x = 0; x < section.width(); ++x)
                if (section.pixel(x, y) == platform::rgb(255, 255, 0) || section.pixel(x, y) == platform::rgb(0, 255, 255))
                    ++diagramPixels;
        EXPECT_EQ(diagramPixels, 0) << step;
        const FileRunResult printed = PrintReportToFile(S(), program->Analysis(), program->Printing().Stamp,
                                                        AllReportSections, PrintToTextFile, false, false,
                                                        program->Printing().Page, nullptr);
        ASSERT_TRUE(printed.Error.empty()) << step;
        const std::string text = test_support::ReadBytes(printed.File);
        std::size_t tables = 0;
        for (std::size_t at = text.find(NoCurrentResultsText(S())); at != std::string::npos;
             at = text.find(NoCurrentResultsText(S()), at + 1))
            ++tables;
        EXPECT_EQ(tables, 4u) << step;
    };

    // 1. The member page's add-load key: 2 t/m on the beam B2 in load case 3.
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("first run"));
    ASSERT_TRUE(W().ModeButton(2).enabled());
    S().CurrentRecord = 2;
    program->Dialogs().Page().ShowMemberSheet();
    sim::flush();
    WhenShown editing([this]() -> platform::Form* {
        MemberLoadsEditor* e = program->Dialogs().MemberLoads();
        return e ? &e->Form() : nullptr;
    }, [&] {
        MemberLoadsEditor& e = *program->Dialogs().MemberLoads();
        e.CaseList().setListIndex(2);
        sim::flush();
        TypeInto(e.Text1(MemberLoadsEditorLogic::Box(3, 1)), "2");
        TypeInto(e.Text1(MemberLoadsEditorLogic::Box(4, 1)), "2");
        TypeInto(e.Text1(MemberLoadsEditorLogic::Box(6, 1)), "L");
        platform::Window& ok = e.TitleBar().OkButton();
        sim::click(ok, {ok.width() / 2, ok.height() / 2});
        EXPECT_TRUE(sim::waitUntil([&] { return !e.Loaded(); }));
    });
    platform::Window& addLoads = program->Dialogs().Page().CommandKey(5).window();
    sim::click(addLoads, {addLoads.width() / 2, addLoads.height() / 2});
    ASSERT_TRUE(editing.Ran());
    program->Dialogs().Page().Close();
    sim::flush();
    ASSERT_EQ(LoadsOf(2, 3), std::vector<double>{2});
    expectResultsEnded("member page's load editor");

    // 2. The extension B3 deleted from its tool list in the section.
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("second run"));
    ASSERT_TRUE(W().ModeButton(2).enabled());
    ASSERT_NO_FATAL_FAILURE(HoverOver(Section().Canvas(), SectionAt(7.5, 3), 1, 3));
    RightClick(Section().Canvas(), SectionAt(7.5, 3));
    ASSERT_TRUE(Section().ToolFrame().Visible());
    ASSERT_EQ(Section().ToolFrame().Kind(), 2);
    ASSERT_NO_FATAL_FAILURE(ClickRow(Section(), kMemberDeleteRow));
    ASSERT_EQ(S().MemberCount, 2);
    expectResultsEnded("member deleted in the section");

    // 3. The selection's "Loads" row: 1 t/m on the beam in load case 4.
    ASSERT_NO_FATAL_FAILURE(ExpectAnalysisGivesTheHandResult("third run"));
    ASSERT_TRUE(W().ModeButton(2).enabled());
    Drag(Plan().Canvas(), PlanAt(-0.5, 0.5), PlanAt(6.5, -0.5));
    ASSERT_TRUE(sim::waitUntil([&] { return Plan().ToolFrame().Visible(); }));
    ASSERT_EQ(Plan().ToolFrame().Kind(), 4);
    ASSERT_EQ(S().MemberTable[2].Selected, 1);
    ASSERT_NO_FATAL_FAILURE(ApplyToTheSelection(kReplaceLoads, {{4, "1"}}));
    ASSERT_EQ(LoadsOf(2, 4), std::vector<double>{1});
    expectResultsEnded("selection's loads");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d
