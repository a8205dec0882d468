// Kiv3D as it runs, on the X server: the data-entry pages opened from the real toolbar, paged, stored on
// leave, a record deleted and closed, then the model saved through the file browser and read back with
// exactly the values typed; and the print-viewer button after a print run, with a watcher in place of the
// outside programs it would start.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "controls/kiv_form.h"
#include "helpers/model_builder.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/check_box.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/text/fixed_text.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/profile_library.h"
#include "platform/print/print_files.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/ui/data_cleanup_dialog.h"
#include "spaceframe/ui/key_panel_keys.h"
#include "spaceframe/ui/record_deletion_dialog.h"
#include "spaceframe/views/view_viewport.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/apps/kiv3d/when_shown.h"
#include "tests/support/gallery.h"
#include "tests/support/list_line_on_screen.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_program_folder.h"
#include "tests/support/type_into_box.h"

namespace kiv3d {

using platform::print::PrintFileName;

namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DPagesScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DPagesScenarioTest() : Kiv3DProgramTest("kiv3d_pages_scenario") {}
    void CloseOpenWindows() override
    {
        if (Page().Loaded()) Page().Close();
    }

    DataEntryPage& Page() { return program->Dialogs().Page(); }

    // An L-shaped frame in the plane y = 0, fixed at joint 1: a 3 m column 1-2, a 6 m beam 2-3 and its 3 m
    // extension 3-4; load case 1 pushes joint 2 along X by 100 t. Written into the model folder and read
    // through the file browser.
    void ReadLFrame(const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(WriteModel(name, [](testing::ModelBuilder& b) {
            const auto j1 = b.Joint(0, 0, 0, 1);
            const auto j2 = b.Joint(0, 0, 3);
            const auto j3 = b.Joint(6, 0, 3);
            const auto j4 = b.Joint(9, 0, 3);
            b.Member(j1, j2, {}, 0, 0, 0, "C1");
            b.Member(j2, j3, {}, 0, 0, 0, "B1");
            b.Member(j3, j4, {}, 0, 0, 0, "B2");
            b.JointLoad(j2, 1, 100, 0, 0);
            for (int m = 1; m <= 3; ++m) b.State().MemberTable[m].Section = "HEA200";
        }));

        ClickCentre(W().Command(1).window());
        FileBrowserDialog* b2 = program->Dialogs().FileBrowser();
        ASSERT_TRUE(b2 && b2->Loaded());
        bool found = false;
        for (int k = 0; k < b2->File1().listCount(); ++k)
            if (b2->File1().list(k) == name + ".KV3") {
                b2->File1().setListIndex(k);
                found = true;
            }
        ASSERT_TRUE(found);
        sim::click(b2->TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !b2->Loaded(); })) << b2->StatusBar1().caption();
        sim::flush();
        ASSERT_EQ(S().MemberCount, 3);
    }

    // The toolbar's page button `button`: its page for a new record, the main window disabled and the
    // button held down while the page is open.
    void OpenPageFromToolbar(int button, int expectedRecord)
    {
        ClickCentre(W().Command(button).window());
        ASSERT_TRUE(sim::waitUntil([&] { return Page().Loaded(); }));
        EXPECT_EQ(S().DataPageKind, button);
        EXPECT_EQ(S().CurrentRecord, expectedRecord);
        EXPECT_FALSE(W().Form().enabled());
        EXPECT_TRUE(Page().Form().enabled());
        EXPECT_TRUE(W().Command(button).value());
    }
    // Closes the page with the right button on its band background; the main window comes back.
    void ClosePage(int button)
    {
        sim::click(Page().Form(), {4, Page().Form().height() - 4}, platform::MouseButton::Right);
        ASSERT_TRUE(sim::waitUntil([&] { return !Page().Loaded(); }));
        EXPECT_TRUE(W().Form().enabled());
        EXPECT_FALSE(W().Command(button).value());
        EXPECT_EQ(S().WindowLayout[2], 0);
    }
    // Replaces row i's text by typing, leaving the focus in it.
    void TypeInto(int row, const std::string& text)
    {
        platform::TextBox& box = Page().Row(row);
        // The test's X server has no window manager to activate the page a click lands on.
        Page().Form().activate();
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box, text));
    }
    // Opens the model `name` of the model folder through the file browser's list.
    void OpenModel(const std::string& name)
    {
        ClickCentre(W().Command(1).window());
        FileBrowserDialog* browser = program->Dialogs().FileBrowser();
        ASSERT_TRUE(browser && browser->Loaded());
        bool found = false;
        for (int k = 0; k < browser->File1().listCount(); ++k)
            if (browser->File1().list(k) == name + ".KV3") {
                browser->File1().setListIndex(k);
                found = true;
            }
        ASSERT_TRUE(found) << name;
        sim::click(browser->TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !browser->Loaded(); })) << browser->StatusBar1().caption();
        sim::flush();
    }
    // Saves the model under `name` through the file browser.
    void SaveModelAs(const std::string& name)
    {
        ClickCentre(W().Command(2).window());
        FileBrowserDialog* browser = program->Dialogs().FileBrowser();
        ASSERT_TRUE(browser && browser->Loaded());
        browser->Text1().setText(name);
        sim::click(browser->TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !browser->Loaded(); })) << browser->StatusBar1().caption();
    }
    // Runs the analysis with the analysis button and closes its window; the displacement of `joint` in
    // load case 1 as the run wrote it into "<model>.DEP".
    void Analyse(const std::string& model, int joint, JointDisplacementRecord& out)
    {
        ASSERT_NO_FATAL_FAILURE(RunAnalysis());
        const std::string dep = test_support::ReadBytes(modelFolder / (model + ".DEP"));
        const auto record = static_cast<std::size_t>(DisplacementRecordNumber(joint, 1, S().LoadCaseCount) - 1);
        ASSERT_GE(dep.size(), (record + 1) * JointDisplacementRecordLength);
        DecodeRecord(std::span<const std::byte, JointDisplacementRecordLength>(
                         reinterpret_cast<const std::byte*>(dep.data()) + record * JointDisplacementRecordLength,
                         JointDisplacementRecordLength),
                     out);
    }

    // A 4 m cantilever along X, fixed at joint 1, 2 t down at its tip (joint 2) in load case 1; its member "B"
    // has no section yet.
    void WriteSectionlessCantilever(const std::string& name)
    {
        ASSERT_NO_FATAL_FAILURE(WriteModel(name, [](testing::ModelBuilder& b) {
            const auto j1 = b.Joint(0, 0, 0, 1);
            const auto j2 = b.Joint(4, 0, 0);
            b.Member(j1, j2, {}, 0, 0, 0, "B");
            b.JointLoad(j2, 1, 0, 0, 2);
        }));
    }
    // The values a pick of section `name` from the list brings to the member page, by row.
    std::map<int, float> PickedValues(const std::string& name)
    {
        std::map<int, float> values;
        for (const auto& [row, text] : SectionValueTexts(S(), name, kMemberSheetMode))
            values[row] = static_cast<float>(ParseNumber(text));
        return values;
    }

    // A 4 m cantilever along X, fixed at joint 1, 2 t up at its tip in load case 1, its member "B1" of
    // `section` and material 1; material row `row` named `name` with modulus `e` and Poisson ratio 0.3.
    // Written as `file`.KV3 and opened through the file browser.
    void OpenCantileverWithMaterial(const std::string& file, testing::Section section, int row, const std::string& name,
                                    float e)
    {
        ASSERT_NO_FATAL_FAILURE(WriteModel(file, [&](testing::ModelBuilder& b) {
            const auto j1 = b.Joint(0, 0, 0, 1);
            const auto j2 = b.Joint(4, 0, 0);
            b.Member(j1, j2, section, 0, 0, 0, "B1");
            b.JointLoad(j2, 1, 0, 0, 2);
            MaterialRecord& material = b.State().MaterialTable[row];
            material.Name = name;
            material.E = e;
            material.Poisson = 0.3f;
        }));
        ASSERT_NO_FATAL_FAILURE(OpenModel(file));
    }

    void PageTo(int commandKey, int record)
    {
        controls::Button& key = Page().CommandKey(commandKey);
        ASSERT_TRUE(key.window().isShown());
        ClickCentre(key.window());
        ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == record; })) << S().CurrentRecord;
    }

};

TEST_F(Kiv3DPagesScenarioTest, EachPageFromTheToolbarStoresWhatIsTypedAndTheSavedModelReadsItBack)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadLFrame("PAGES"));
    const std::string columnName = S().MemberTable[1].Name.trimmed(), beamName = S().MemberTable[2].Name.trimmed();
    const int library = S().LibraryProfileCount;
    ASSERT_GT(library, 0);
    ASSERT_EQ(S().ProfileCount, library);

    // Profile page: a new pipe at count + 1, stored when the previous-page key leaves it.
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(10, library + 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, "PIPE60"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "4"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(2, "60"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(4, "3.2"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, library));
    EXPECT_EQ(S().ProfileCount, library + 1);
    ASSERT_NO_FATAL_FAILURE(PageTo(3, library + 1));
    EXPECT_EQ(Page().Row(0).text(), "PIPE60      ");
    EXPECT_EQ(Page().Row(4).text(), "3.2");
    ASSERT_NO_FATAL_FAILURE(ClosePage(10));

    // Grouped-profile page: group 1 chosen in the record list, its second part moved, the library saved.
    const int groups = S().GroupProfileCount;
    ASSERT_GT(groups, 0);
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(11, groups + 1));
    sim::click(Page().RecordList(), {10, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return S().CurrentRecord == 1; }));
    const std::string secondPart = platform::text::TrimRight(Page().Row(6).text());
    ASSERT_FALSE(secondPart.empty());
    ASSERT_NO_FATAL_FAILURE(TypeInto(7, "137"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    EXPECT_EQ(S().GroupProfileTable[1].PartX[2], 137);
    ClickCentre(Page().CommandKey(4).window());  // save the grouped profiles
    ASSERT_NO_FATAL_FAILURE(ClosePage(11));
    ProgramState libraryCheck;
    libraryCheck.ProgramFolder = S().ProgramFolder;
    LoadProfileLibrary(libraryCheck);
    EXPECT_EQ(libraryCheck.GroupProfileCount, groups);
    EXPECT_EQ(libraryCheck.GroupProfileTable[1].PartX[2], 137);

    // Member page: member 2 gets an angle and an area with decimals, stored by the next-page key; member 3
    // is deleted through the deletion dialog, and its free end joint 4 goes with it.
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 4));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 2));
    ASSERT_NO_FATAL_FAILURE(TypeInto(7, "12,5"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(9, "28.53"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 3));
    EXPECT_EQ(S().MemberTable[2].Angle, 12.5f);
    EXPECT_EQ(S().MemberTable[2].Area, 28.53f);
    EXPECT_FALSE(W().ModeButton(2).enabled());
    ClickCentre(Page().CommandKey(1).window());
    RecordDeletionDialog* deletion = Page().DeletionDialog();
    ASSERT_NE(deletion, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return deletion->Form().isShown(); }));
    sim::click(deletion->TitleBar().OkButton(), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return Page().Form().enabled() && S().MemberCount == 2; }));
    EXPECT_EQ(S().JointCount, 4);  // joint 4, now free, goes with the next store's purge
    ASSERT_NO_FATAL_FAILURE(ClosePage(13));

    // Joint page: joint 3 moved and loaded in load case 1, stored by the previous-page key; the store's
    // purge removes the free joint 4.
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(15, 5));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 4));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, "6.25"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(6, "-1.5"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 2));
    EXPECT_EQ(S().JointCount, 3);
    ASSERT_NO_FATAL_FAILURE(ClosePage(15));
    EXPECT_EQ(S().JointTable[3].X, 6.25f);

    // Saved through the file browser under a new name, the file holds exactly what was typed.
    ClickCentre(W().Command(2).window());
    FileBrowserDialog* b = program->Dialogs().FileBrowser();
    ASSERT_TRUE(b && b->Loaded());
    b->Text1().setText("PAGES2");
    sim::click(b->TitleBar().OkButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !b->Loaded(); })) << b->StatusBar1().caption();
    ProgramState back;
    back.ProgramFolder = S().ProgramFolder;
    LoadProfileLibrary(back);
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "PAGES2.KV3"));
    ASSERT_EQ(back.MemberCount, 2);
    EXPECT_EQ(back.MemberTable[1].Name.trimmed(), columnName);
    EXPECT_EQ(back.MemberTable[2].Name.trimmed(), beamName);
    EXPECT_EQ(back.MemberTable[2].Angle, 12.5f);
    EXPECT_EQ(back.MemberTable[2].Area, 28.53f);
    ASSERT_EQ(back.JointCount, 3);
    EXPECT_EQ(back.JointTable[3].X, 6.25f);
    EXPECT_EQ(back.JointTable[3].Z, 3.f);
    const int row = FindJointLoadRow(back, 3, 1);
    ASSERT_GT(row, 0);
    EXPECT_EQ(back.JointLoadTable[row].Pz, -1.5f);
    EXPECT_EQ(back.JointLoadTable[FindJointLoadRow(back, 2, 1)].Px, 100.f);
    ASSERT_EQ(back.ProfileCount, library + 1);
    EXPECT_EQ(back.ProfileTable[library + 1].Name.trimmed(), "PIPE60");
    EXPECT_EQ(back.ProfileTable[library + 1].Type, 4);
    EXPECT_EQ(back.ProfileTable[library + 1].H, 60);
    EXPECT_EQ(back.ProfileTable[library + 1].Tw, 3.2f);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A 4 m cantilever along X fixed at joint 1 (EI = 2.1e7 t/m² × 10000 cm⁴ = 2100 tm²), its tip joint 2 drawn
// twice more within millimetres (joints 3 and 4), each copy loaded downward in load case 1: 1, 0.5 and 0.25 t.
// The clean-up merges the copies into joint 2, and the joint page then shows the 1.75 t the analysis takes;
// typing 2 t over it leaves 2 t on the tip: 2 × 4³ / (3 × 2100) = 20.32 mm.
TEST_F(Kiv3DPagesScenarioTest, TheJointPageShowsAndEditsTheWholeLoadOfMergedJoints)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteModel("TIPS", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Joint(4.004f, 0, 0);
        b.Joint(4.007f, 0.002f, 0);
        b.Member(1, 2, {100, 10000, 10000, 10000});
        b.JointLoad(2, 1, 0, 0, 1);  // a positive Pz acts downward
        b.JointLoad(3, 1, 0, 0, 0.5f);
        b.JointLoad(4, 1, 0, 0, 0.25f);
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "TIPS.KV3"));
    ASSERT_EQ(S().JointCount, 4);

    ASSERT_NO_FATAL_FAILURE(CleanUp(DataCleanupTicks{true, false, false, false, false, false}));
    ASSERT_EQ(S().JointCount, 2);
    ASSERT_EQ(messages.size(), 1u);
    messages.clear();

    // The joint page on joint 2 in load case 1: the sum of the three loads, typed over by 2 t.
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(15, 3));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 2));
    EXPECT_EQ(platform::text::TrimRight(Page().Row(6).text()), "1.75");
    ASSERT_NO_FATAL_FAILURE(TypeInto(6, "2"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(ClosePage(15));
    const int row = FindJointLoadRow(S(), 2, 1);
    ASSERT_GT(row, 0);
    EXPECT_EQ(S().JointLoadTable[row].Pz, 2.f);

    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    const double expected = -2 * 64.0 / (3 * 2100);
    EXPECT_NEAR(Displacement(2, 1)[3], expected, 1e-5 * std::fabs(expected));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A column 1 -> 2 (3.3 m up Z) and a beam 3 -> 4 (4.75 m along X), their free ends 2 and 4 fixed as the program
// sets free member ends, the column's foot 1 too; the beam's end 3 lies 5 mm from the foot and carries the pin
// the user typed. The clean-up merges 3 into 1; a moment then typed on joint 1's page is stored, and with the
// store the supports of member ends are set again. Joint 1 keeps the typed pin: 1 tm about Y turns it by
// 1 / (4·2100/3.3 + 4·2100/4.75) = 2.318e-4 rad (EI = 2100 tm², both far ends fixed).
TEST_F(Kiv3DPagesScenarioTest, ATypedSupportMergedByTheCleanUpOutlastsTheNextJointStore)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteModel("FOOT", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(0, 0, 3.3f, 1);
        b.Joint(0.005f, 0, 0, 2);
        b.Joint(4.75f, 0, 0, 1);
        for (const int j : {1, 2, 4}) b.State().JointTable[j].SupportChanged = 0;
        b.Member(1, 2, {100, 10000, 10000, 10000});
        b.Member(3, 4, {100, 10000, 10000, 10000});
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "FOOT.KV3"));
    ASSERT_EQ(S().JointTable[3].SupportChanged, 1);

    ASSERT_NO_FATAL_FAILURE(CleanUp());
    ASSERT_EQ(S().JointCount, 3);
    ASSERT_EQ(messages.size(), 1u);
    messages.clear();

    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(15, 4));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 2));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(8, "1"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_NO_FATAL_FAILURE(ClosePage(15));
    ASSERT_GT(FindJointLoadRow(S(), 1, 1), 0);
    EXPECT_EQ(S().JointTable[1].Support, 2);
    EXPECT_EQ(S().JointTable[1].SupportChanged, 1);

    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    const double expected = 1 / (4 * 2100 / 3.3 + 4 * 2100 / 4.75);
    const JointDisplacementRecord d = Displacement(1, 1);
    EXPECT_NEAR(std::fabs(d[5]), expected, 1e-5 * expected);
    for (const int k : {1, 2, 3}) EXPECT_LT(std::fabs(d[k]), 1e-12) << k;
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// After a run, the joint page in data input: a support code the page refuses (4) stores nothing, so the
// results stay those of the model and the results switch still opens them; a code it takes (2, a pin on
// joint 2 in place of none) is stored and ends them.
TEST_F(Kiv3DPagesScenarioTest, OnlyAStoredJointChangeEndsTheResults)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadLFrame("JOINTS"));
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    ClickCentre(W().ModeButton(0).window());
    ASSERT_EQ(S().ResultsMode, 0);
    ASSERT_TRUE(W().ModeButton(2).enabled());

    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(15, 5));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 4));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 2));
    ASSERT_NO_FATAL_FAILURE(TypeInto(3, "4"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_EQ(messages.size(), 1u) << "the refusal";
    EXPECT_EQ(S().JointTable[2].Support, 0);
    EXPECT_TRUE(W().ModeButton(2).enabled()) << "nothing was stored";
    messages.clear();

    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_NO_FATAL_FAILURE(TypeInto(3, "2"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    EXPECT_EQ(S().JointTable[2].Support, 2);
    EXPECT_FALSE(W().ModeButton(2).enabled()) << "the stored pin ends the results";
    ASSERT_NO_FATAL_FAILURE(ClosePage(15));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The results switch opens the results of a model changed only by a refused value: checked apart, with the
// page closed right after the refusal.
TEST_F(Kiv3DPagesScenarioTest, ResultsStayCurrentAfterARefusedSupportCode)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadLFrame("REFUSED"));
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    ClickCentre(W().ModeButton(0).window());

    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(15, 5));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(3, "4"));
    ASSERT_NO_FATAL_FAILURE(ClosePage(15));
    EXPECT_EQ(messages.size(), 1u) << "the refusal";
    EXPECT_EQ(S().JointTable[4].Support, 0);
    ASSERT_TRUE(W().ModeButton(2).enabled());
    ClickCentre(W().ModeButton(2).window());
    EXPECT_EQ(S().ResultsMode, 1);
    EXPECT_TRUE(W().ToolFrame(3).window().visible());
}

// The member page's drawing key: a new member typed on the page, then its two ends clicked in the plan. The
// closing page hands the member to the plan's two-click command, which gives it the joints clicked.
TEST_F(Kiv3DPagesScenarioTest, MemberDrawingKeyGivesTheNewMemberTheEndsClickedInThePlan)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadLFrame("DRAWN"));
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, "B9"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "HEA200"));
    ClickCentre(Page().CommandKey(0).window());
    ASSERT_TRUE(sim::waitUntil([&] { return !Page().Loaded(); }));
    EXPECT_TRUE(W().Form().enabled());
    ASSERT_EQ(S().MemberCount, 4);
    EXPECT_EQ(S().MemberDrawMode, 1);
    EXPECT_EQ(program->Views().Interaction().Pick().ActiveJoint, 4);
    EXPECT_EQ(program->Views().Interaction().Pick().HoverKind, 1);

    // Two points of the plan away from the frame's joints and members.
    platform::Window& canvas = program->Views().Plan()->Canvas();
    const auto pixel = [&](double x, double y) {
        return platform::Point{static_cast<int>(PixelX(S().PlanViewport, x)), static_cast<int>(PixelY(S().PlanViewport, y))};
    };
    const platform::Point a = pixel(2, 1.5), b = pixel(7, 1.5);
    ASSERT_TRUE(a.x > 0 && a.y > 0 && b.x < canvas.width() && b.y < canvas.height()) << a.x << "," << a.y;
    for (const platform::Point p : {a, b}) {
        sim::moveMouse(canvas, p);
        sim::click(canvas, p);
        sim::flush();
    }
    ASSERT_TRUE(sim::waitUntil([&] { return S().MemberTable[4].JointI > 0 && S().MemberTable[4].JointJ > 0; }));
    const JointRecord& i = S().JointTable[S().MemberTable[4].JointI];
    const JointRecord& j = S().JointTable[S().MemberTable[4].JointJ];
    const double metre = 2 / S().PlanViewport.Scale;  // two pixels
    EXPECT_NEAR(i.X, 2, metre);
    EXPECT_NEAR(i.Y, 1.5, metre);
    EXPECT_NEAR(j.X, 7, metre);
    EXPECT_NEAR(j.Y, 1.5, metre);
    EXPECT_EQ(S().MemberTable[4].Name.trimmed(), "B9");
    EXPECT_EQ(S().MemberCount, 4);
}

// The print-viewer button after a print run: it opens the newest print file with the desktop's program when
// the viewer is not in the program folder, names the file when that fails too, and starts the viewer with
// the file as its one argument when it is there.
TEST_F(Kiv3DPagesScenarioTest, PrintViewerButtonOpensTheNewestPrintFile)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Started> started;
    std::vector<fs::path> opened;
    bool desktopOpens = true;
    program->PrintViewerLaunchers().Start = [&](const std::string& p, const std::vector<std::string>& a) {
        started.push_back({p, a});
        return true;
    };
    program->PrintViewerLaunchers().Open = [&](const fs::path& file) {
        opened.push_back(file);
        return desktopOpens;
    };
    ASSERT_NO_FATAL_FAILURE(ReadLFrame("VIEWED"));
    ASSERT_NO_FATAL_FAILURE(RunAnalysis());
    EXPECT_FALSE(W().Command(28).enabled());

    // A run to the text file, then one to the graphic file.
    const auto printTo = [&](int target) {
        ClickCentre(W().Command(26).window());
        PrintDialog* d = program->Print().Dialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(sim::waitUntil([&] { return d->Form().isShown(); }));
        ClickCentre(d->Target(target));
        ClickCentre(d->PrintButton().window());
        ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
        EXPECT_EQ(platform::screenPointer(), platform::MousePointer::Default);
    };
    ASSERT_NO_FATAL_FAILURE(printTo(1));
    EXPECT_TRUE(W().Command(28).enabled());
    const fs::path prn = PrintFileName(S().ModelPath, ".PRN"), gpr = PrintFileName(S().ModelPath, ".GPR");
    ASSERT_TRUE(fs::exists(prn));
    ClickCentre(W().Command(28).window());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], prn);

    ASSERT_NO_FATAL_FAILURE(printTo(2));
    ASSERT_TRUE(fs::exists(gpr));
    // The text file an hour older, so that the graphic file is the newer by its full time.
    fs::last_write_time(prn, fs::last_write_time(gpr) - std::chrono::hours(1));
    ClickCentre(W().Command(28).window());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], gpr);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(messages.empty()) << messages.front();

    // Nothing opens it: the message names the file.
    desktopOpens = false;
    ClickCentre(W().Command(28).window());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(gpr.string()), std::string::npos) << messages[0];

    // The viewer in the program folder is started with the file as its one argument.
    { std::ofstream viewer(programFolder / "Pagora"); viewer << "viewer"; }
    ClickCentre(W().Command(28).window());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, (programFolder / "Pagora").string());
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{gpr.string()});
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(messages.size(), 1u);
}

// The member page's boxes start blank-padded; a user who clicks into them types after some of the blanks.
// "      IPE300" is IPE300, and brings the values a pick of IPE300 gives; "  HEA200" over it is HEA200 with
// HEA200's values (Ix near 3692 cm⁴ against IPE300's 8356 cm⁴); a name no section answers to is
// told and the member keeps its section. What the page takes saves and reads back; the largest
// single-precision area is written "3.4028235E+38" and read back as itself.
TEST_F(Kiv3DPagesScenarioTest, ATypedSectionIsTheSectionItNamesAndWhatThePageTakesReadsBack)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReadLFrame("TYPED"));
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 4));
    Page().Form().activate();
    ASSERT_NO_FATAL_FAILURE(test_support::TypeAfterBlanks(Page().Row(0), 6, "B9"));
    ASSERT_NO_FATAL_FAILURE(test_support::TypeAfterBlanks(Page().Row(1), 6, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(4, "2"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(5, "3"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(S().MemberCount, 4);
    const MemberRecord& m = S().MemberTable[4];
    EXPECT_EQ(m.Name.trimmed(), "B9");
    EXPECT_EQ(m.Section.trimmed(), "IPE300");
    // The values a pick of IPE300 gives (near the published A = 53.8 cm², Ix = 8356 cm⁴, Iy = 604 cm⁴).
    const std::map<int, float> ipe = PickedValues("IPE300"), hea = PickedValues("HEA200");
    EXPECT_EQ(m.Area, ipe.at(9));
    EXPECT_EQ(m.Ix, ipe.at(10));
    EXPECT_EQ(m.Iy, ipe.at(11));
    EXPECT_EQ(m.Ib, ipe.at(12));
    EXPECT_NEAR(m.Area, 53.8, 0.03 * 53.8);
    EXPECT_NEAR(m.Ix, 8356, 0.03 * 8356);
    EXPECT_NEAR(m.Iy, 604, 0.03 * 604);

    ASSERT_NO_FATAL_FAILURE(PageTo(3, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "  HEA200"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(m.Section.trimmed(), "HEA200");
    EXPECT_EQ(m.Ix, hea.at(10));
    EXPECT_EQ(m.Iy, hea.at(11));
    EXPECT_NEAR(m.Ix, 3692, 0.03 * 3692);
    EXPECT_NEAR(m.Iy, 1336, 0.03 * 1336);

    ASSERT_NO_FATAL_FAILURE(PageTo(3, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "IPE3OO"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("IPE3OO"), std::string::npos) << messages[0];
    EXPECT_EQ(m.Section.trimmed(), "HEA200");
    EXPECT_EQ(m.Ix, hea.at(10));

    // The largest single-precision area, and a joint load at the rule's limit, go into the file as typed.
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(9, "3.40282346E+38"));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 3));
    EXPECT_EQ(m.Area, std::numeric_limits<float>::max());
    ASSERT_NO_FATAL_FAILURE(ClosePage(13));
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(15, 5));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 4));
    ASSERT_NO_FATAL_FAILURE(TypeInto(6, "-1e10"));
    ASSERT_NO_FATAL_FAILURE(ClosePage(15));
    ASSERT_EQ(messages.size(), 1u) << messages.back();

    ClickCentre(W().Command(2).window());
    FileBrowserDialog* b = program->Dialogs().FileBrowser();
    ASSERT_TRUE(b && b->Loaded());
    b->Text1().setText("TYPED2");
    sim::click(b->TitleBar().OkButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !b->Loaded(); })) << b->StatusBar1().caption();
    EXPECT_NE(test_support::ReadBytes(modelFolder / "TYPED2.KV3").find("3.4028235E+38"), std::string::npos);
    ProgramState back;
    back.ProgramFolder = S().ProgramFolder;
    LoadProfileLibrary(back);
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "TYPED2.KV3"));
    ASSERT_EQ(back.MemberCount, 4);
    EXPECT_EQ(back.MemberTable[4].Section.trimmed(), "HEA200");
    EXPECT_EQ(back.MemberTable[4].Name.trimmed(), "B9");
    EXPECT_EQ(back.MemberTable[4].Area, std::numeric_limits<float>::max());
    EXPECT_EQ(back.MemberTable[4].Ix, m.Ix);
    const int row = FindJointLoadRow(back, 4, 1);
    ASSERT_GT(row, 0);
    EXPECT_EQ(back.JointLoadTable[row].Pz, -1e10f);
    ASSERT_EQ(messages.size(), 1u) << messages.back();
}

// A 4 m cantilever B1 along X, fixed at joint 1, 2 t down at its tip. On the member page B1 is given
// IPE300; then SECTION "IPE200" and G "99" are typed together and the page pages on: B1 is IPE200 with
// IPE200's A, Ix, Iy and Ib and the typed unit weight 99. "PE300" (a name that only contains a section's
// name) is told and changes nothing. The run through the analysis button computes with IPE200: the tip
// deflection is P·L³/(3·E·Ix) with IPE200's Ix (published 1943 cm⁴; IPE300's 8356 cm⁴ would give a
// quarter of it).
TEST_F(Kiv3DPagesScenarioTest, ASectionTypedWithItsUnitWeightBringsItsValuesToTheRun)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteSectionlessCantilever("SECT"));
    ASSERT_NO_FATAL_FAILURE(OpenModel("SECT"));
    ASSERT_EQ(S().MemberCount, 1);
    const MemberRecord& m = S().MemberTable[1];

    const std::map<int, float> ipe300 = PickedValues("IPE300"), ipe200 = PickedValues("IPE200");

    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 2));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_EQ(m.Section.trimmed(), "IPE300");
    ASSERT_EQ(m.Ix, ipe300.at(10));

    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "IPE200"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(8, "99"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(m.Section.trimmed(), "IPE200");
    EXPECT_EQ(m.UnitWeight, 99);
    EXPECT_EQ(m.Area, ipe200.at(9));
    EXPECT_EQ(m.Ix, ipe200.at(10));
    EXPECT_EQ(m.Iy, ipe200.at(11));
    EXPECT_EQ(m.Ib, ipe200.at(12));
    // Near the published IPE200: A = 28.5 cm², Ix = 1943 cm⁴, Iy = 142 cm⁴.
    EXPECT_NEAR(m.Area, 28.5, 0.03 * 28.5);
    EXPECT_NEAR(m.Ix, 1943, 0.03 * 1943);
    EXPECT_NEAR(m.Iy, 142, 0.03 * 142);

    const MemberRecord before = m;
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "PE300"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("PE300"), std::string::npos) << messages[0];
    EXPECT_TRUE(m == before);
    ASSERT_NO_FATAL_FAILURE(ClosePage(13));

    JointDisplacementRecord tip;
    ASSERT_NO_FATAL_FAILURE(Analyse("SECT", 2, tip));
    EXPECT_EQ(m.Ix, ipe200.at(10));
    const double E = S().MaterialTable[1].E, P = 2, L = 4;
    ASSERT_EQ(E, 2.1e7);  // t/m²
    const double expected = -P * L * L * L / (3 * E * m.Ix * 1e-8);
    EXPECT_NEAR(tip[3], expected, 1e-5 * std::fabs(expected));
}

// A 4 m cantilever whose member holds Ib 133513.88 cm⁴, in a model whose material 5 was kept from an earlier
// file with its modulus in N/m² (2.1e11, no member uses it) and whose material 6 is blank. The member page
// shows the stored Ib; typing either material is refused with the rule's words and the member keeps
// material 1, so the model saved through the file browser opens again; a sound material is taken.
TEST_F(Kiv3DPagesScenarioTest, TheMemberPageShowsStoredValuesAndRefusesAMaterialThatBreaksTheRule)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(OpenCantileverWithMaterial("MATS", {100, 10000, 10000, 133513.88f}, 5, "OLD", 2.1e11f));
    ASSERT_EQ(S().MemberCount, 1);
    ASSERT_EQ(S().MaterialTable[5].E, 2.1e11f);

    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 2));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    EXPECT_EQ(platform::text::TrimRight(Page().Row(12).text()), "133513.88");
    const struct {
        const char* typed;
        const char* words;  // in the message of the refusal
    } refused[] = {{"E5", "2.1E+11"}, {"old", "2.1E+11"}, {"E6", " 0: "}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(TypeInto(13, c.typed));
        ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.words), std::string::npos) << messages[0];
        EXPECT_EQ(S().MemberTable[1].Material, 0);
        ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    }
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(TypeInto(13, "E2"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(S().MemberTable[1].Material, 1);
    ASSERT_NO_FATAL_FAILURE(ClosePage(13));
    EXPECT_EQ(S().MemberTable[1].Ib, 133513.88f);

    ASSERT_NO_FATAL_FAILURE(SaveModelAs("MATS2"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "MATS2.KV3"));
    EXPECT_EQ(back.MemberTable[1].Material, 1);
    EXPECT_EQ(back.MemberTable[1].Ib, 133513.88f);
    EXPECT_EQ(back.MaterialTable[5].E, 2.1e11f);
    for (const auto& m : messages) ADD_FAILURE() << m;
}


// A material typed on the member page in any case of its ASCII letters is the material of that name, under the
// users' Turkish locale too (ctest runs this test under tr_TR.UTF-8 as well, where the C library's "i" has no
// capital): "Demir" and "demir" are DEMIR. The model saved through the file browser reads back with it.
TEST_F(Kiv3DPagesScenarioTest, AMaterialTypedInAnyCaseOfItsLettersIsTheMaterialOfThatName)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(OpenCantileverWithMaterial("DEMIR", {}, 2, "DEMIR", 2.1e7f));
    ASSERT_EQ(S().MemberTable[1].Material, 0);

    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 2));
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    for (const char* typed : {"Demir", "demir", "DEMIR"}) {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(TypeInto(13, "E1"));
        ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
        ASSERT_EQ(S().MemberTable[1].Material, 0);
        ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
        ASSERT_NO_FATAL_FAILURE(TypeInto(13, typed));
        ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(S().MemberTable[1].Material, 1);
        ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
        messages.clear();
    }
    // A Turkish letter is itself: "DEMİR" (the capital a Turkish keyboard gives for "i") and "demır" name no
    // material; they are refused by name and the member keeps DEMIR.
    // (Pasted: the test's key simulation types ASCII letters only.)
    for (const char* typed : {"DEM\xC4\xB0R", "dem\xC4\xB1r"}) {
        SCOPED_TRACE(typed);
        Page().Form().activate();
        ASSERT_NO_FATAL_FAILURE(test_support::EmptyAndPaste(Page().Row(13), typed));
        ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages.front().find(std::string("\"") + typed + "\""), std::string::npos) << messages.front();
        EXPECT_EQ(S().MemberTable[1].Material, 1);
        ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
        messages.clear();
    }
    ASSERT_NO_FATAL_FAILURE(ClosePage(13));

    ASSERT_NO_FATAL_FAILURE(SaveModelAs("DEMIR2"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "DEMIR2.KV3"));
    EXPECT_EQ(back.MemberTable[1].Material, 1);
    EXPECT_EQ(back.MaterialTable[2].Name.trimmed(), "DEMIR");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Section names as engineers type them on the member page of a 4 m cantilever (fixed at joint 1, 2 t down
// at its tip). Blanks around a name, a rectangle with a blank after it, a grouped profile's name of 12
// characters: each is the section it names and brings its values (a rectangle's by hand: b·h, b·h³/12,
// h·b³/12 in cm). Lower case, an upper-case "X", a rectangle without its width and a name of 12 characters
// no section has are told by name and change nothing. A value row typed with the name keeps what was
// typed. The run, the model saved and opened again, and the run again give the same tip deflection,
// P·L³/(3·E·Ix) with the rectangle's Ix.
TEST_F(Kiv3DPagesScenarioTest, SectionNamesAsEngineersTypeThemAndTheModelSavedAndOpenedAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteSectionlessCantilever("NAMES"));
    ASSERT_NO_FATAL_FAILURE(OpenModel("NAMES"));
    ASSERT_EQ(S().MemberCount, 1);
    const MemberRecord& m = S().MemberTable[1];
    const std::map<int, float> ipe = PickedValues("IPE300"), group = PickedValues("DL100x100x10");
    ASSERT_GT(group.at(9), 0);

    struct Case {
        const char* typed;
        const char* section;  // nullptr: told, nothing changes
        float area, ix, iy;
    };
    const Case cases[] = {
        {"  IPE300  ", "IPE300", ipe.at(9), ipe.at(10), ipe.at(11)},
        {"ipe300", nullptr, 0, 0, 0},
        {"25x40", "25x40", 1000, 133333.33f, 52083.33f},
        {"25X40", nullptr, 0, 0, 0},
        // Decimal sizes as typed, a comma as a point: 25.5·40 = 1020 cm², 25.5·40³/12, 40·25.5³/12.
        {"25.5x40", "25.5x40", 1020, 136000, 55271.25f},
        {"25,5x40", "25,5x40", 1020, 136000, 55271.25f},
        {"x25", nullptr, 0, 0, 0},
        {"DL100x100x10", "DL100x100x10", group.at(9), group.at(10), group.at(11)},
        {"ABCDEFGHIJKL", nullptr, 0, 0, 0},
        {"30x60 ", "30x60", 1800, 540000, 135000},
        // As engineers type them: blanks around the "x", a unit after the depth, a size beyond the millimetre
        // (25.55 counts as 25.6, halves to even), a comma in the depth, a name of all 12 characters (125.55
        // counts as 125.6), a small square. b·h, b·h³/12, h·b³/12 by hand.
        {"30 x 50", "30 x 50", 1500, 312500, 112500},
        {"30x50cm", "30x50cm", 1500, 312500, 112500},
        {"25.55x40", "25.55x40", 1024, 25.6f * 64000 / 12, 40 * 16777.216f / 12},
        {"30x42,5", "30x42,5", 1275, 30 * 76765.625f / 12, 42.5f * 27000 / 12},
        {"25.5x40.75", "25.5x40.75", 25.5f * 40.8f, 25.5f * 67917.312f / 12, 40.8f * 16581.375f / 12},
        {"125.55x140.7", "125.55x140.7", 125.6f * 140.7f, 125.6f * 2785366.143f / 12, 140.7f * 1981385.216f / 12},
        {"9x9", "9x9", 81, 546.75f, 546.75f},
        // A longer name is held by its first 12 characters, and its values are those of the name held:
        // "125.25x140.7", 125.2 x 140.7 (125.25 halves to even), not the 140.8 its 13th character would make.
        {"125.25x140.75", "125.25x140.7", 125.2f * 140.7f, 125.2f * 2785366.143f / 12, 140.7f * 1962515.008f / 12},
        // A first size that starts with "0" names no rectangle, and one beyond 3276.7 cm is no section drawn.
        {"0.5x40", nullptr, 0, 0, 0},
        {"4000x4000", nullptr, 0, 0, 0},
    };
    ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(13, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const MemberRecord before = m;
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
        ASSERT_NO_FATAL_FAILURE(TypeInto(1, c.typed));
        ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
        if (!c.section) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.typed), std::string::npos) << messages[0];
            EXPECT_TRUE(m == before);
            continue;
        }
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(m.Section.trimmed(), c.section);
        EXPECT_NEAR(m.Area, c.area, 1e-5 * c.area);
        EXPECT_NEAR(m.Ix, c.ix, 1e-5 * c.ix);
        EXPECT_NEAR(m.Iy, c.iy, 1e-5 * c.iy);
        // A rectangle weighs 0.25 kg/m per cm² (2.5 t/m³), stored in whole kg/m.
        if (c.section[0] >= '1' && c.section[0] <= '9') {
            EXPECT_NEAR(m.UnitWeight, 0.25 * c.area, 0.5);
        }
    }
    // "25x40" with its Iy typed: the rows not typed take the rectangle's, the typed one keeps its text.
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "25x40"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(11, "60000"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(m.Section.trimmed(), "25x40");
    EXPECT_NEAR(m.Area, 1000, 1e-3);
    EXPECT_NEAR(m.Ix, 133333.33, 0.01);
    EXPECT_EQ(m.Iy, 60000);
    // Back to "30x60" for the run.
    ASSERT_NO_FATAL_FAILURE(PageTo(2, 1));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, "30x60"));
    ASSERT_NO_FATAL_FAILURE(PageTo(3, 2));
    ASSERT_NO_FATAL_FAILURE(ClosePage(13));
    ASSERT_EQ(m.Ix, 540000);
    const MemberRecord typed = m;

    const double E = S().MaterialTable[1].E, P = 2, L = 4;
    ASSERT_EQ(E, 2.1e7);  // t/m²
    const double expected = -P * L * L * L / (3 * E * 540000e-8);
    JointDisplacementRecord first, again;
    ASSERT_NO_FATAL_FAILURE(Analyse("NAMES", 2, first));
    EXPECT_NEAR(first[3], expected, 1e-5 * std::fabs(expected));

    ASSERT_NO_FATAL_FAILURE(SaveModelAs("NAMES2"));
    ASSERT_NO_FATAL_FAILURE(OpenModel("NAMES"));
    ASSERT_NO_FATAL_FAILURE(OpenModel("NAMES2"));
    ASSERT_EQ(S().MemberCount, 1);
    EXPECT_TRUE(S().MemberTable[1] == typed);
    ASSERT_NO_FATAL_FAILURE(Analyse("NAMES2", 2, again));
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(again[d], first[d]) << d;
    messages.clear();
}

// The record lists show every name whole: the member page showed "144-C1." for member 144 "C144", the
// profile page "CHS114" for the library's "CHS114.3x3.6". Every name fits the list's text room in its font,
// and on the X server the longest ones show as wide as they measure; the page widens with its list.
TEST_F(Kiv3DPagesScenarioTest, TheRecordListsShowEveryNameWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteModel("LONGNAMES", [](testing::ModelBuilder& b) {
        std::int32_t previous = b.Joint(0, 0, 0, 1);
        for (int m = 1; m <= 144; ++m) {
            const std::int32_t next = b.Joint(0.5f * static_cast<float>(m), 0, 3);
            b.Member(previous, next, {}, 0, 0, 0, "C");  // named "C" and its number
            previous = next;
        }
    }));
    ASSERT_NO_FATAL_FAILURE(OpenModel("LONGNAMES"));
    ASSERT_EQ(S().MemberCount, 144);

    struct Case {
        int button, expectedRecord;
        std::string longName;
        const char* picture;
    };
    const Case cases[] = {{13, 145, "144-C144", "kiv3d_member_page_record_list"},
                          {10, S().ProfileCount + 1, "", "kiv3d_profile_page_record_list"}};
    for (const Case& k : cases) {
        SCOPED_TRACE("page " + std::to_string(k.button));
        ASSERT_NO_FATAL_FAILURE(OpenPageFromToolbar(k.button, k.expectedRecord));
        platform::ListBox& list = Page().RecordList();
        ASSERT_EQ(list.listCount(), k.expectedRecord);
        platform::Surface measure(1, 1);
        measure.setFont(list.font());
        // Every name fits; the widest ones are found for the screen check.
        int widest = 0, widestIndex = 0, chs = -1;
        for (int i = 0; i < list.listCount(); ++i) {
            const int w = measure.textWidth(list.list(i));
            EXPECT_LE(w, list.textRoom()) << "\"" << list.list(i) << "\"";
            if (w > widest) widest = w, widestIndex = i;
            if (list.list(i).find("-CHS114.3x3.6") != std::string::npos) chs = i;
        }
        if (!k.longName.empty()) {
            EXPECT_EQ(list.list(143), k.longName);
        }
        if (k.button == 10) {
            ASSERT_GE(chs, 0) << "the library's CHS114.3x3.6";
        }
        EXPECT_GE(list.left() + list.width(), 0);
        EXPECT_LE(list.left() + list.width(), Page().Form().width()) << "the list stands inside its page";
        // The X server shows the longest names as wide as they measure (a cut name shows narrower).
        for (const int i : {widestIndex, k.button == 13 ? 143 : chs}) {
            const int shown = test_support::ShownLineWidth(list, i);
            const int measured = measure.textWidth(list.list(i));
            EXPECT_GE(shown, measured - 4) << "\"" << list.list(i) << "\" shows " << shown << " of " << measured
                                           << " pixels";
            EXPECT_LE(shown, measured) << "\"" << list.list(i) << "\"";
        }
        gallery::save(platform::testing::screenPixels(Page().Form()), k.picture);
        ASSERT_NO_FATAL_FAILURE(ClosePage(k.button));
    }
}

}  // namespace
}  // namespace kiv3d
