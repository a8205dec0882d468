// Kiv1 as a user types a frame in: the joint, load-type and member pages opened from the toolbar and
// typed into with synthesised keys, a load type deleted, the main data changed, the model saved and read
// back, analysed from the mode button, its result pages paged, the report printed to ".PRN" and the
// print file opened through the print-viewer button (with a recording launcher, never a real program).
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "controls/button.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/ui/plane_record_deletion_dialog.h"
#include "platform/qt/application.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/textfile/encoding.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/type_into_box.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1PagesPrintScenarioTest : public Kiv1ProgramTest {
protected:
    Kiv1PagesPrintScenarioTest() : Kiv1ProgramTest("kiv1_pages_print_scenario") {}
    void PrepareProgram() override
    {
        program->PrintViewerLaunchers() = {[this](const std::string& viewer, const std::vector<std::string>& arguments) {
                                               std::vector<std::string> call{viewer};
                                               call.insert(call.end(), arguments.begin(), arguments.end());
                                               started.push_back(call);
                                               return true;
                                           },
                                           [this](const fs::path& file) {
                                               opened.push_back(file);
                                               return true;
                                           }};
    }

    PlaneDataEntryPage& page() { return program->Page(); }

    // A toolbar button opens its page on the new record.
    void openPage(int command, int kind, int record)
    {
        clickButton(w().Command(command));
        ASSERT_TRUE(sim::waitUntil([&] { return page().Loaded() && page().Form().visible(); })) << command;
        EXPECT_EQ(page().Kind(), kind);
        EXPECT_EQ(page().Record(), record);
        EXPECT_FALSE(w().Form().enabled()) << "the main window waits while a page is open";
    }

    // Clicks row i, replaces its text by typing.
    void typeInto(int row, const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(page().Row(row), text));
    }
    void typeRows(const std::map<int, std::string>& rows)
    {
        for (const auto& [row, text] : rows) typeInto(row, text);
    }

    void pageKey(int k, int expectedRecord)
    {
        controls::Button& key = page().PageKey(k);
        ASSERT_TRUE(key.window().isShown()) << "key " << k;
        clickButton(key);
        ASSERT_TRUE(sim::waitUntil([&] { return page().Record() == expectedRecord; })) << "key " << k;
    }

    // A right click on the page closes it (storing it first) and gives the main window back.
    void closePage(int command)
    {
        sim::click(page().Caption(0), {4, 4}, platform::MouseButton::Right);
        ASSERT_TRUE(sim::waitUntil([&] { return !page().Loaded(); }));
        EXPECT_TRUE(w().Form().enabled());
        EXPECT_FALSE(w().Command(command).value()) << "the page's button is released";
    }

    // The member page's drawing key, then two clicks on the canvas at model points: the page closes
    // for the clicks and opens again on the member placed.
    void drawWithTheKey(double x1, double y1, double x2, double y2)
    {
        clickButton(page().PageKey(0));
        ASSERT_TRUE(sim::waitUntil([&] { return !page().Loaded(); }));
        ASSERT_TRUE(w().Form().enabled());
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            const PixelPosition p = ModelToCanvas(s(), x, y);
            const platform::Point at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
            sim::moveMouse(w().Canvas(), at);
            sim::click(w().Canvas(), at);
        }
        ASSERT_TRUE(sim::waitUntil([&] { return page().Loaded() && page().Form().visible(); }));
    }

    // The model points of a member's two ends.
    std::array<float, 4> ends(int member)
    {
        const PlaneMemberRecord& m = s().PlaneMemberTable[member];
        const PlaneJointRecord& i = s().PlaneJointTable[m.JointI];
        const PlaneJointRecord& j = s().PlaneJointTable[m.JointJ];
        return {i.X, i.Y, j.X, j.Y};
    }

    std::vector<std::vector<std::string>> started;
    std::vector<fs::path> opened;
};

TEST_F(Kiv1PagesPrintScenarioTest, TheDrawingKeyPlacesTheMemberThePageShows)
{
    clickButton(w().Command(7));  // snap to the 1 m grid
    openPage(13, MemberPageKind, 1);
    typeRows({{0, "C1"}, {1, "30x50"}, {9, "1500"}, {10, "312500"}});
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 0, 3));
    EXPECT_EQ(page().Record(), 1);
    EXPECT_EQ(ends(1), (std::array<float, 4>{0, 0, 0, 3}));

    // ">" to the new record: the key places member 2, and the column stays where it is.
    pageKey(3, 2);
    typeRows({{0, "B1"}, {1, "30x50"}, {9, "1500"}, {10, "312500"}});
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 3, 6, 3));
    EXPECT_EQ(page().Record(), 2);
    ASSERT_EQ(s().MemberCount, 2);
    EXPECT_EQ(ends(1), (std::array<float, 4>{0, 0, 0, 3}));
    EXPECT_EQ(ends(2), (std::array<float, 4>{0, 3, 6, 3}));

    // "<" back to the column: the key moves it, and the beam stays.
    pageKey(2, 1);
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(6, 3, 6, 0));
    EXPECT_EQ(page().Record(), 1);
    EXPECT_EQ(ends(1), (std::array<float, 4>{6, 3, 6, 0}));
    EXPECT_EQ(ends(2), (std::array<float, 4>{0, 3, 6, 3}));
    closePage(13);
    EXPECT_EQ(s().JointCount, 3) << "the column's old foot is no longer used";
}

// A fixed-ended beam drawn before its section values are given: while its Ix is 0 its free ends are
// rollers; once the section is stored they become fixed, and the beam under q = 3 t/m over L = 6 m has
// the end moments qL²/12 = 9 tm, end shears qL/2 = 9 t and the span moment qL²/24 = 4.5 tm at 3 m.
TEST_F(Kiv1PagesPrintScenarioTest, SupportsFollowTheSectionChosenAfterTheMemberIsDrawn)
{
    const double q = 3, L = 6;
    clickButton(w().Command(7));
    openPage(14, LoadTypePageKind, 1);
    typeRows({{0, "0"}, {1, "3"}});
    closePage(14);

    openPage(13, MemberPageKind, 1);
    typeRows({{0, "B1"}, {1, "30x50"}, {12, "1"}});
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, L, 0));
    ASSERT_EQ(s().JointCount, 2);
    EXPECT_EQ(s().PlaneJointTable[1].Support, 3) << "a member without Ix ends on rollers";
    EXPECT_EQ(s().PlaneJointTable[2].Support, 3);
    typeRows({{9, "1500"}, {10, "312500"}});
    closePage(13);
    EXPECT_EQ(s().PlaneJointTable[1].Support, 1);
    EXPECT_EQ(s().PlaneJointTable[2].Support, 1);

    // A hinge typed at the far end: a pin there (M_I = qL²/8 = 13.5 tm, V_I = 5qL/8 = 11.25 t).
    openPage(13, MemberPageKind, 2);
    pageKey(2, 1);
    typeRows({{3, "1"}});
    closePage(13);
    EXPECT_EQ(s().PlaneJointTable[2].Support, 2);
    analyse();
    const PlaneAnalysisElementRecord& propped = s().PlaneAnalysisElementTable[1];
    EXPECT_NEAR(propped.MomentI[1], q * L * L / 8, 1e-4);
    EXPECT_NEAR(propped.ShearI[1], 5 * q * L / 8, 1e-4);
    EXPECT_NEAR(propped.MomentJ[1], 0, 1e-4);
    clickButton(w().ModeButton(0));

    // Rigid again: fixed again.
    openPage(13, MemberPageKind, 2);
    pageKey(2, 1);
    typeRows({{3, "0"}});
    closePage(13);
    EXPECT_EQ(s().PlaneJointTable[2].Support, 1);
    analyse();
    const PlaneAnalysisElementRecord& e = s().PlaneAnalysisElementTable[1];
    EXPECT_NEAR(e.MomentI[1], q * L * L / 12, 1e-4);
    EXPECT_NEAR(e.MomentJ[1], -q * L * L / 12, 1e-4);
    EXPECT_NEAR(e.ShearI[1], q * L / 2, 1e-4);
    EXPECT_NEAR(std::abs(e.SpanMoment[1]), q * L * L / 24, 1e-4);
    EXPECT_NEAR(e.SpanMomentAt[1], L / 2, 1e-4);
}

std::string decoded(const fs::path& file)
{
    return platform::textfile::decode(test_support::ReadBytes(file), platform::textfile::Encoding::Cp1254);
}

// A propped cantilever typed in only through the pages: joint 1 fixed at (0, 0), joint 2 on a roller at
// (5, 0), a 30x50 member between them (A = 1500 cm², I = 30 · 50³ / 12 = 312500 cm⁴) under a load type of
// q = 3 t/m in load case 1.
TEST_F(Kiv1PagesPrintScenarioTest, AFrameTypedThroughThePagesSavesAnalysesShowsAndPrintsTheHandResult)
{
    const double q = 3, L = 5;

    // Main data: E changed, one load case analysed (combination 1 takes case 1 once).
    clickButton(w().Command(12));
    PlaneMainDataForm& form = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
    EXPECT_EQ(form.MainField(1).text(), "2100000.");
    sim::click(form.MainField(1), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return form.MainField(1).hasFocus(); }));
    form.MainField(1).select(0, static_cast<int>(form.MainField(1).text().size()));
    sim::pressKey(form.MainField(1), platform::KeyCode::Delete);
    sim::typeText(form.MainField(1), "3000000");
    form.FactorField(1, 1).setText("1");
    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 3000000);
    EXPECT_EQ(s().LoadCaseCount, 1);
    EXPECT_TRUE(w().Form().enabled());
    EXPECT_FALSE(w().Command(12).value());

    // Load types: 1 carries 9 t/m (deleted below), 2 carries q.
    openPage(14, LoadTypePageKind, 1);
    typeRows({{0, "0"}, {1, "9"}});
    pageKey(3, 2);
    typeRows({{0, "0"}, {1, "3"}});
    closePage(14);
    ASSERT_EQ(s().PlaneLoadTypeCount, 2);
    EXPECT_FLOAT_EQ(s().PlaneLoadTypeTable[2].Q, 3);

    // The member naming its joints, its section and load type 2.
    openPage(13, MemberPageKind, 1);
    typeRows({{0, "B1"}, {1, "30x50"}, {4, "1"}, {5, "2"}, {9, "1500"}, {10, "312500"}, {12, "2"}});
    pageKey(3, 2);
    pageKey(2, 1);  // back: the stored member shows what was typed
    EXPECT_EQ(page().Row(4).text(), "1");
    EXPECT_EQ(page().Row(5).text(), "2");
    gallery::save(platform::windowPicture(page().Form()), "kiv1_scenario_pages");
    closePage(13);
    ASSERT_EQ(s().MemberCount, 1);
    EXPECT_EQ(s().PlaneMemberTable[1].LoadType[1], 2);

    // Joints with their supports: 1 fixed, 3 a roller.
    openPage(15, JointPageKind, 1);
    typeRows({{0, "0"}, {1, "0"}, {2, "1"}});
    pageKey(3, 2);
    typeRows({{0, "5"}, {1, "0"}, {2, "3"}});
    pageKey(2, 1);
    EXPECT_EQ(page().Row(2).text(), "1");
    closePage(15);
    ASSERT_EQ(s().JointCount, 2);
    EXPECT_EQ(s().PlaneJointTable[1].Support, 1);
    EXPECT_EQ(s().PlaneJointTable[2].Support, 3);
    EXPECT_FLOAT_EQ(s().PlaneJointTable[2].X, 5);

    // Load type 1 deleted on its page: the member still carries q, now as load type 1; joints unchanged.
    const auto jointsBefore = s().PlaneJointTable;
    openPage(14, LoadTypePageKind, 3);
    pageKey(2, 2);
    pageKey(2, 1);
    clickButton(page().PageKey(1));
    ASSERT_NE(page().DeletionDialog(), nullptr);
    PlaneRecordDeletionDialog& dialog = *page().DeletionDialog();
    ASSERT_TRUE(sim::waitUntil([&] { return dialog.Form().isShown(); }));
    sim::pressMouse(dialog.TitleBar().OkButton(), platform::MouseButton::Left, {10, 10});
    sim::releaseMouse(dialog.TitleBar().OkButton(), platform::MouseButton::Left, {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return s().PlaneLoadTypeCount == 1; }));
    EXPECT_EQ(page().Row(1).text().find('3') != std::string::npos, true) << page().Row(1).text();
    closePage(14);
    EXPECT_FLOAT_EQ(s().PlaneLoadTypeTable[1].Q, static_cast<float>(q));
    EXPECT_EQ(s().PlaneMemberTable[1].LoadType[1], 1);
    EXPECT_EQ(s().PlaneMemberTable[1].JointI, 1);
    EXPECT_EQ(s().PlaneMemberTable[1].JointJ, 2);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(s().PlaneJointTable[j], jointsBefore[j]) << j;

    // Saved under a typed name; read back into a fresh state: exactly the values typed.
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("TYPED", saved));
    PlaneProgramState read;
    read.ProgramFolder = s().ProgramFolder;
    ASSERT_TRUE(PlaneReadModelFile(read, saved).ok);
    ASSERT_EQ(read.JointCount, 2);
    ASSERT_EQ(read.MemberCount, 1);
    ASSERT_EQ(read.PlaneLoadTypeCount, 1);
    EXPECT_EQ(read.PlaneMemberTable[1], s().PlaneMemberTable[1]);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(read.PlaneJointTable[j], s().PlaneJointTable[j]) << j;
    EXPECT_EQ(TrimRight(read.PlaneMemberTable[1].Name), "B1");
    EXPECT_EQ(TrimRight(read.PlaneMemberTable[1].Section), "30x50");
    EXPECT_FLOAT_EQ(read.PlaneMemberTable[1].Area, 1500);
    EXPECT_FLOAT_EQ(read.PlaneMemberTable[1].Ix, 312500);
    EXPECT_EQ(read.PlaneMemberTable[1].LoadType[1], 1);
    EXPECT_FLOAT_EQ(read.PlaneLoadTypeTable[1].Q, 3);
    EXPECT_EQ(read.PlaneJointTable[1].Support, 1);
    EXPECT_EQ(read.PlaneJointTable[2].Support, 3);
    EXPECT_DOUBLE_EQ(read.ElasticModulus, 3000000);
    EXPECT_EQ(read.LoadCaseCount, 1);

    // Fixed at I, roller at J (the model as typed and as read back): M_I = qL²/8 = 9.375, V_I = 5qL/8 = 9.375, V_J = −3qL/8 = −5.625, largest span
    // moment 9qL²/128 = 5.2734375 at 5L/8 = 3.125.
    analyse();
    ASSERT_TRUE(PlaneRunAnalysis(read).ok);
    for (PlaneProgramState* model : {&s(), &read}) {
        ASSERT_EQ(model->AnalysisElementCount, 1);
        const PlaneAnalysisElementRecord& e = model->PlaneAnalysisElementTable[1];
        EXPECT_NEAR(e.MomentI[1], q * L * L / 8, 1e-4);
        EXPECT_NEAR(e.ShearI[1], 5 * q * L / 8, 1e-4);
        EXPECT_NEAR(e.ShearJ[1], -3 * q * L / 8, 1e-4);
        EXPECT_NEAR(e.MomentJ[1], 0, 1e-4);
        EXPECT_NEAR(e.SpanMoment[1], 9 * q * L * L / 128, 1e-4);
        EXPECT_NEAR(e.SpanMomentAt[1], 5 * L / 8, 1e-4);
    }

    // The result pages from the results tool: the element's end forces to two decimals.
    clickButton(w().Command(23));
    MemberResultsPanel* son = program->ResultPages().Window();
    ASSERT_NE(son, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return son->visible(); }));
    auto shows = [&](const std::string& text) {
        const auto& items = son->layout().items;
        return std::any_of(items.begin(), items.end(), [&](const PanelItem& i) { return i.text.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("9.38"));   // M_I and V_I, 9.375
    EXPECT_TRUE(shows("-5.63"));  // V_J, −5.625
    EXPECT_TRUE(shows("5.27"));   // span moment 5.273
    EXPECT_TRUE(shows("3.13m"));  // at 3.125 m
    const platform::Point middle{son->nextKey().width() / 2, son->nextKey().height() / 2};
    sim::pressMouse(son->nextKey(), platform::MouseButton::Left, middle);
    sim::releaseMouse(son->nextKey(), platform::MouseButton::Left, middle);
    EXPECT_EQ(s().CurrentRecord, 1) << "one element: the next key stays on it";
    sim::click(son->canvas(), {40, 40}, platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([&] { return !son->visible(); }));

    // A click on the beam in the result drawing opens its page again.
    s().CurrentRecord = 0;
    const PixelPosition mid = ModelToCanvas(s(), L / 2, 0);
    const platform::Point at{static_cast<int>(std::lround(mid.x)), static_cast<int>(std::lround(mid.y))};
    sim::moveMouse(w().Canvas(), at);
    sim::click(w().Canvas(), at);
    ASSERT_TRUE(sim::waitUntil([&] { return son->visible(); }));
    EXPECT_EQ(s().CurrentRecord, 1);
    EXPECT_TRUE(shows("9.38"));
    sim::click(son->canvas(), {40, 40}, platform::MouseButton::Right);
    ASSERT_TRUE(sim::waitUntil([&] { return !son->visible(); }));

    // The report to the text file.
    EXPECT_FALSE(w().Command(28).enabled());
    clickButton(w().Command(26));
    PlanePrintDialog* d = program->PrintCommand().Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return d->IsOpen(); }));
    sim::click(d->Target(1), {6, d->Target(1).height() / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return d->Choices().Target == PrintToTextFile; }));
    sim::click(d->PrintButton().window(), {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
    const fs::path prn = PlanePrintFile(s(), ".PRN");
    ASSERT_TRUE(fs::is_regular_file(prn)) << prn;
    const std::string report = decoded(prn);
    EXPECT_NE(report.find("9.375"), std::string::npos) << report;
    EXPECT_NE(report.find("-5.625"), std::string::npos) << report;
    EXPECT_NE(report.find("5.273"), std::string::npos) << report;

    // The print-viewer button opens the newest print file.
    ASSERT_TRUE(w().Command(28).enabled());
    clickButton(w().Command(28));
    // No viewer in the program folder: the desktop's program gets the file.
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(opened, std::vector<fs::path>{prn});
}

}  // namespace
}  // namespace kiv1
