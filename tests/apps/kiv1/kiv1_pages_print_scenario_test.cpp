// Kiv1 as a user types a frame in: the joint, load-type and member pages opened from the toolbar and
// typed into with synthesised keys, a load type deleted, the main data changed, the model saved and read
// back, analysed from the mode button, its result pages paged, the report printed to ".PRN" and the
// print file opened through the print-viewer button (with a recording launcher, never a real program).
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

#include "controls/button.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/drawing/section_kind.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/ui/plane_key_panel_keys.h"
#include "platform/text/number_routines.h"
#include "planeframe/ui/plane_record_deletion_dialog.h"
#include "platform/qt/application.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/textfile/encoding.h"
#include "tests/apps/kiv1/kiv1_page_test.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/type_into_box.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1PagesPrintScenarioTest : public Kiv1PageTest {
protected:
    Kiv1PagesPrintScenarioTest() : Kiv1PageTest("kiv1_pages_print_scenario") {}
    // The model saved under `name`, typed in the save-name box, and read back into `read`, a fresh state on the
    // same program folder.
    void saveAndReadBack(const std::string& name, PlaneProgramState& read)
    {
        fs::path saved;
        ASSERT_NO_FATAL_FAILURE(saveUnderTypedName(name, saved));
        read.ProgramFolder = s().ProgramFolder;
        ASSERT_TRUE(PlaneReadModelFile(read, saved).ok);
    }
    // Snapping to the 1 m grid, a member of the section typed on the member page drawn from (x1, y1) to
    // (x2, y2) by the page's draw key.
    void drawMemberOfSection(const std::string& section, double x1, double y1, double x2, double y2)
    {
        clickButton(w().Command(7));
        openPage(13, MemberPageKind, 1);
        ASSERT_NO_FATAL_FAILURE(typeInto(1, section));
        ASSERT_NO_FATAL_FAILURE(drawWithTheKey(x1, y1, x2, y2));
    }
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

// A fixed-ended beam drawn before its moment of inertia is given (its area typed beside the section, so the
// section brings no values of its own): while its Ix is 0 its free ends are rollers; once Ix is stored they
// become fixed, and the beam under q = 3 t/m over L = 6 m has
// the end moments qL²/12 = 9 tm, end shears qL/2 = 9 t and the span moment qL²/24 = 4.5 tm at 3 m.
TEST_F(Kiv1PagesPrintScenarioTest, SupportsFollowTheSectionChosenAfterTheMemberIsDrawn)
{
    const double q = 3, L = 6;
    clickButton(w().Command(7));
    openPage(14, LoadTypePageKind, 1);
    typeRows({{0, "0"}, {1, "3"}});
    closePage(14);

    openPage(13, MemberPageKind, 1);
    typeRows({{0, "B1"}, {1, "30x50"}, {9, "1500"}, {12, "1"}});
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
    PlaneProgramState read;
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack("TYPED", read));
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

// ---------------------------------------------------------------- typed sections and the model's rule

// A new member's name and section boxes start as twelve blanks; a user who clicks into them types after some
// of the blanks. "      IPE300" is IPE300: the member is counted with the values a pick of IPE300 gives,
// drawn with the key, and saved.
TEST_F(Kiv1PagesPrintScenarioTest, ASectionTypedAfterTheBlanksIsTheSectionItNames)
{
    clickButton(w().Command(7));  // snap to the 1 m grid
    openPage(13, MemberPageKind, 1);
    ASSERT_NO_FATAL_FAILURE(test_support::TypeAfterBlanks(page().Row(0), 6, "C1"));
    ASSERT_NO_FATAL_FAILURE(test_support::TypeAfterBlanks(page().Row(1), 6, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 0, 3));
    ASSERT_EQ(s().MemberCount, 1);
    const PlaneMemberRecord& m = s().PlaneMemberTable[1];
    EXPECT_EQ(m.Name, "C1          ");
    EXPECT_EQ(m.Section, "IPE300      ");
    // The values a pick of IPE300 gives, which lie near the published A = 53.8 cm², Ix = 8356 cm⁴.
    const SectionRowTexts picked = SectionRowTextsOf(s(), "IPE300");
    EXPECT_EQ(m.Area, static_cast<float>(platform::text::ParseNumber(picked.Area)));
    EXPECT_EQ(m.Ix, static_cast<float>(platform::text::ParseNumber(picked.Ix)));
    EXPECT_NEAR(m.Area, 53.8, 0.03 * 53.8);
    EXPECT_NEAR(m.Ix, 8356, 0.03 * 8356);
    EXPECT_EQ(ends(1), (std::array<float, 4>{0, 0, 0, 3}));
    EXPECT_EQ(page().Row(1).text(), "IPE300      ");
    closePage(13);
    EXPECT_EQ(s().JointCount, 2) << "the joint upkeep keeps the joints of a counted member";
    EXPECT_TRUE(page().Messages().empty()) << page().Messages().front();

    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("TYPED", saved));
    auto back = std::make_unique<PlaneProgramState>();
    const PlaneOutcome read = PlaneReadModelFile(*back, saved);
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_EQ(back->MemberCount, 1);
    EXPECT_EQ(back->PlaneMemberTable[1].Name, "C1          ");
    EXPECT_EQ(back->PlaneMemberTable[1].Section, "IPE300      ");
    EXPECT_EQ(back->PlaneMemberTable[1].Ix, m.Ix);
}

// A section no library holds is told where it is typed; the member keeps what it had, and a member without
// a section is not drawn (its joints would be removed again), with a message: it is never lost silently.
TEST_F(Kiv1PagesPrintScenarioTest, AnUnknownSectionIsToldAndNoMemberIsLostWithoutAWord)
{
    clickButton(w().Command(7));  // snap to the 1 m grid
    openPage(13, MemberPageKind, 1);
    ASSERT_NO_FATAL_FAILURE(test_support::TypeAfterBlanks(page().Row(1), 3, "IPE3OO"));
    clickButton(page().PageKey(0));
    sim::flush();
    ASSERT_TRUE(page().Loaded()) << "the page stays open for a section";
    ASSERT_EQ(page().Messages().size(), 2u);
    EXPECT_NE(page().Messages()[0].find("IPE3OO"), std::string::npos) << page().Messages()[0];
    EXPECT_NE(page().Messages()[1].find("1"), std::string::npos) << page().Messages()[1];
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(s().MemberCount, 0);
    EXPECT_EQ(s().MemberDrawState, 0) << "no click is waited for";

    // With a known section the same key draws it.
    ASSERT_NO_FATAL_FAILURE(typeInto(1, "30x50"));
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 4, 0));
    ASSERT_EQ(s().MemberCount, 1);
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Area, 1500);   // 30 · 50 cm
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Ix, 312500);   // 30 · 50³ / 12 cm⁴

    // Over it, an unknown section leaves the member as it was.
    ASSERT_NO_FATAL_FAILURE(typeInto(1, "  KUTU"));
    closePage(13);
    EXPECT_EQ(s().PlaneMemberTable[1].Section, "30x50       ");
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Ix, 312500);
    ASSERT_EQ(page().Messages().size(), 3u);
    EXPECT_NE(page().Messages()[2].find("KUTU"), std::string::npos) << page().Messages()[2];
}

// A rectangle of a decimal size typed on the member page, with a decimal point or a comma, carries the values
// of the size typed: 25.5 x 40 cm, A = 25.5 · 40 = 1020 cm², Ix = 25.5 · 40³ / 12 = 136000 cm⁴ (not the
// 26 x 40 or 25 x 40 the size was once rounded or cut to); the canvas draws it 255 mm wide, and the model saved
// reads back with the same values.
TEST_F(Kiv1PagesPrintScenarioTest, ADecimalRectangleCarriesTheValuesOfTheSizeTyped)
{
    ASSERT_NO_FATAL_FAILURE(drawMemberOfSection("25,5x40", 0, 0, 4, 0));
    ASSERT_EQ(s().MemberCount, 1);
    EXPECT_EQ(TrimRight(s().PlaneMemberTable[1].Section), "25,5x40");
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Area, 1020);
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Ix, 136000);

    // The page, open again on the member, shows them; over it the same size with a point keeps them.
    EXPECT_EQ(page().Record(), 1);
    EXPECT_EQ(platform::text::ParseNumber(page().Row(9).text()), 1020) << page().Row(9).text();
    EXPECT_EQ(platform::text::ParseNumber(page().Row(10).text()), 136000) << page().Row(10).text();
    ASSERT_NO_FATAL_FAILURE(typeInto(1, "25.5x40"));
    closePage(13);
    EXPECT_EQ(TrimRight(s().PlaneMemberTable[1].Section), "25.5x40");
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Area, 1020);
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Ix, 136000);
    ASSERT_EQ(ClassifyMemberSection(s(), s().PlaneMemberTable[1].Section), SectionKindProfile);
    EXPECT_EQ(s().CurrentProfile.B, 255) << "drawn at the width analysed";
    EXPECT_EQ(s().CurrentProfile.H, 400);

    PlaneProgramState read;
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack("DECIMAL", read));
    ASSERT_EQ(read.MemberCount, 1);
    EXPECT_EQ(read.PlaneMemberTable[1], s().PlaneMemberTable[1]);
}

// A rectangle name longer than a member holds is held by its first 12 characters, and the member takes the
// values of the name it holds: "125.25x140.75" is held as "125.25x140.7", 125.2 x 140.7 cm (125.25 halves to
// even), A = 125.2 · 140.7 = 17615.64 cm², Ix = 125.2 · 140.7³ / 12 = 29060653 cm⁴, the outline the canvas draws.
TEST_F(Kiv1PagesPrintScenarioTest, ALongRectangleNameCarriesTheValuesOfTheNameHeld)
{
    ASSERT_NO_FATAL_FAILURE(drawMemberOfSection("125.25x140.75", 0, 0, 4, 0));
    closePage(13);
    ASSERT_EQ(s().MemberCount, 1);
    const PlaneMemberRecord& m = s().PlaneMemberTable[1];
    EXPECT_EQ(TrimRight(m.Section), "125.25x140.7");
    EXPECT_NEAR(m.Area, 125.2 * 140.7, 1e-6 * 17615.64);
    EXPECT_NEAR(m.Ix, 125.2 * 2785366.143 / 12, 1e-6 * 29060653);
    ASSERT_EQ(ClassifyMemberSection(s(), m.Section), SectionKindProfile);
    EXPECT_EQ(s().CurrentProfile.B, 1252);
    EXPECT_EQ(s().CurrentProfile.H, 1407);
}

// A model saved by an earlier version, whose "25.5x40" member holds the 26 x 40 values it was given then
// (A = 26 · 40 = 1040 cm², Ix = 26 · 40³ / 12 = 138666.67 cm⁴, G = 0.25 · 1040 = 260 kg/m), opens, shows, runs and
// saves with them: the page shows what the member stores, the same name typed over it again brings no new
// values, and the file saved again reads back the same member.
TEST_F(Kiv1PagesPrintScenarioTest, AnEarlierModelsDecimalRectangleKeepsTheValuesItWasSavedWith)
{
    ASSERT_NO_FATAL_FAILURE(drawMemberOfSection("25.5x40", 0, 0, 0, 4));
    closePage(13);
    ASSERT_EQ(s().MemberCount, 1);
    // Typed now: A = 25.5 · 40 = 1020 cm², G = 0.25 · 1020 = 255 kg/m.
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Area, 1020);
    EXPECT_EQ(s().PlaneMemberTable[1].UnitWeight, 255);
    const float earlierIx = 26.0f * 40 * 40 * 40 / 12;
    s().PlaneMemberTable[1].Area = 1040;
    s().PlaneMemberTable[1].Ix = earlierIx;
    s().PlaneMemberTable[1].UnitWeight = 260;
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("EARLIER", saved));
    const PlaneMemberRecord earlier = s().PlaneMemberTable[1];

    clickButton(w().Command(20));
    ASSERT_EQ(s().MemberCount, 0);
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().MemberCount, 1);
    EXPECT_EQ(s().PlaneMemberTable[1], earlier);

    openPage(13, MemberPageKind, 2);
    ASSERT_NO_FATAL_FAILURE(pageKey(2, 1));
    EXPECT_EQ(platform::text::ParseNumber(page().Row(8).text()), 260) << page().Row(8).text();
    EXPECT_EQ(platform::text::ParseNumber(page().Row(9).text()), 1040) << page().Row(9).text();
    EXPECT_EQ(platform::text::ParseNumber(page().Row(10).text()), 138667) << "Ix shown whole: " << page().Row(10).text();
    ASSERT_NO_FATAL_FAILURE(typeInto(1, "25.5x40"));
    closePage(13);
    EXPECT_TRUE(page().Messages().empty()) << page().Messages().front();
    EXPECT_EQ(s().PlaneMemberTable[1], earlier);

    analyse();
    EXPECT_EQ(s().PlaneMemberTable[1], earlier) << "the run takes the values stored";
    PlaneProgramState read;
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack("AGAIN", read));
    ASSERT_EQ(read.MemberCount, 1);
    EXPECT_EQ(read.PlaneMemberTable[1], earlier);
}

// What the pages refuse (the model's rule) keeps the old value with a message; what they take saves and
// reads back. Each row: the page, the row, a value the rule refuses, then a value it takes.
TEST_F(Kiv1PagesPrintScenarioTest, WhatThePagesTakeSavesAndReadsBackAndWhatTheyRefuseIsTold)
{
    clickButton(w().Command(7));
    openPage(14, LoadTypePageKind, 1);
    typeRows({{0, "0"}, {1, "3"}, {2, "1"}, {3, "2"}});
    closePage(14);
    openPage(13, MemberPageKind, 1);
    typeRows({{0, "B1"}, {1, "30x50"}});
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 6, 0));
    closePage(13);
    ASSERT_EQ(s().MemberCount, 1);
    ASSERT_EQ(s().JointCount, 2);

    const struct {
        const char* name;
        int command, kind, record, row;
        const char* refused;
        const char* taken;
        double (*field)(const PlaneProgramState&);
        double takenValue;
        const char* shown;  // the refused value as the message gives it
    } cases[] = {
        {"FoundationWidth", 13, MemberPageKind, 1, 11, "-1", "0.5",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].WinklerWidth); }, 0.5, "-1"},
        {"Area", 13, MemberPageKind, 1, 9, "-10", "3.40282346E+38",
         [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Area); }, double(std::numeric_limits<float>::max()), "-10"},
        {"Ix", 13, MemberPageKind, 1, 10, "-5", "250000", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].Ix); }, 250000, "-5"},
        {"EndCode", 13, MemberPageKind, 1, 3, "4", "1", [](const PlaneProgramState& t) { return double(t.PlaneMemberTable[1].HingeJ); }, 1, " 4"},
        {"SupportCode", 15, JointPageKind, 1, 2, "7", "2", [](const PlaneProgramState& t) { return double(t.PlaneJointTable[1].Support); }, 2, " 7"},
        {"JointLoad", 15, JointPageKind, 2, 5, "3.40282346E+38", "-2.5",
         [](const PlaneProgramState& t) { return double(t.PlaneJointLoadTable[2].Py[1]); }, -2.5, " 3.40282346E+38:"},
        // A place before a member's start is the analysis' to judge, against each member the load type loads.
        {"LoadPosition", 14, LoadTypePageKind, 1, 3, "NaN", "4.5",
         [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].A[1]); }, 4.5, "NaN"},
        {"UniformLoad", 14, LoadTypePageKind, 1, 1, "-2e10", "-1e10",
         [](const PlaneProgramState& t) { return double(t.PlaneLoadTypeTable[1].Q); }, -1e10, " -2e10:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = c.field(s());
        const std::size_t told = messages.size();
        openPage(c.command, c.kind, c.command == 14 ? 2 : c.command == 15 ? 3 : 2);
        for (int r = page().Record() - 1; r >= c.record; --r) ASSERT_NO_FATAL_FAILURE(pageKey(2, r));
        ASSERT_NO_FATAL_FAILURE(typeInto(c.row, c.refused));
        closePage(c.command);
        ASSERT_EQ(messages.size(), told + 1);
        EXPECT_NE(messages.back().find(c.shown), std::string::npos) << messages.back();
        EXPECT_EQ(c.field(s()), before);

        openPage(c.command, c.kind, c.command == 14 ? 2 : c.command == 15 ? 3 : 2);
        for (int r = page().Record() - 1; r >= c.record; --r) ASSERT_NO_FATAL_FAILURE(pageKey(2, r));
        ASSERT_NO_FATAL_FAILURE(typeInto(c.row, c.taken));
        closePage(c.command);
        ASSERT_EQ(messages.size(), told + 1);
        EXPECT_EQ(c.field(s()), c.takenValue);

        fs::path saved;
        ASSERT_NO_FATAL_FAILURE(saveUnderTypedName(c.name, saved));
        auto back = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*back, saved);
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(c.field(*back), c.takenValue);
    }
}

// The main data form refuses a modulus of elasticity of 0 where it is typed, keeps the form open with the
// old value shown, and takes a modulus above 0.
TEST_F(Kiv1PagesPrintScenarioTest, TheMainDataFormRefusesAModulusOfZero)
{
    clickButton(w().Command(12));
    PlaneMainDataForm& form = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
    const auto typeModulus = [&](const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(1), text));
        sim::click(form.TitleBar().OkButton(), {10, 8});
        sim::flush();
    };
    for (const char* refused : {"0", "-5", "abc"}) {
        SCOPED_TRACE(refused);
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(typeModulus(refused));
        ASSERT_TRUE(form.Loaded()) << "the form stays open";
        ASSERT_EQ(messages.size(), told + 1);
        EXPECT_NE(messages.back().find(std::string(refused) == "0" ? " 0:" : std::string(" ") + refused + ":"), std::string::npos) << messages.back();
        EXPECT_EQ(form.MainField(1).text(), "2100000.");
        EXPECT_DOUBLE_EQ(s().ElasticModulus, 2100000);
        EXPECT_FALSE(w().Form().enabled());
    }
    ASSERT_NO_FATAL_FAILURE(typeModulus("0,5"));
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 0.5);
    EXPECT_TRUE(w().Form().enabled());
}

}  // namespace
}  // namespace kiv1
