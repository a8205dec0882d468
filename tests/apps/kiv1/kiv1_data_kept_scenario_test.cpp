// Kiv1 keeps what the user typed or read as it stands, through its real windows: the main data form's OK
// passes a title, a load-case name and a modulus longer than its boxes through whole and values with more
// digits than its boxes show to the last digit, pages closed without typing change nothing, a member name with
// a double quote saves and reads back as typed, and a save through a symbolic link reaches the file it names.
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "platform/qt/testing/input_simulation.h"
#include "tests/apps/kiv1/kiv1_page_test.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1DataKeptScenarioTest : public Kiv1PageTest {
protected:
    Kiv1DataKeptScenarioTest() : Kiv1PageTest("kiv1_data_kept_scenario", 1024, 768, 1) {}

    fs::path modelFolder() { return programFolder / "KIV1"; }

    // A new model with the title, first load-case name and modulus given, saved as `path`.
    void writeModel(const fs::path& path, const std::string& title, const std::string& caseName, double e)
    {
        PlaneProgramState model;
        PlaneNewModel(model);
        model.ProjectTitle = title;
        model.LoadCaseNames[1] = caseName;
        model.ElasticModulus = e;
        fs::create_directories(path.parent_path());
        const PlaneOutcome saved = PlaneSaveModelFile(model, path);
        ASSERT_TRUE(saved.ok) << saved.message;
    }

    std::unique_ptr<PlaneProgramState> readBack(const fs::path& path)
    {
        auto back = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*back, path);
        EXPECT_TRUE(read.ok) << read.message;
        return back;
    }

    PlaneMainDataForm& openMainData()
    {
        clickButton(w().Command(12));
        PlaneMainDataForm& form = program->MainData();
        EXPECT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
        return form;
    }
    void pressOk(PlaneMainDataForm& form)
    {
        sim::click(form.TitleBar().OkButton(), {10, 8});
        ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    }
};

// A title of 39 characters, a load-case name of 25 and a modulus of 3.4e-30 t/m² (shown "0.") from a file: the
// boxes show 20 characters of each name and the modulus in their short form, and OK keeps all three whole; the
// saved file holds them whole.
// What is typed over is taken.
TEST_F(Kiv1DataKeptScenarioTest, MainDataOkPassesLongValuesThroughUnlessTheyAreTypedOver)
{
    const std::string title = "FOUNDATION BEAM F-12, AXES 1 TO 9, 2026";
    const std::string caseName = "DEAD LOAD WITH FINISHES 2";
    ASSERT_NO_FATAL_FAILURE(writeModel(modelFolder() / "LONG.KV1", title, caseName, 3.4e-30));
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().ProjectTitle, title);

    PlaneMainDataForm& form = openMainData();
    EXPECT_EQ(form.MainField(0).text(), title.substr(0, 20)) << "the box shows what it holds";
    EXPECT_EQ(form.MainField(1).text(), "0.") << "the box's own short form, as a Ko of 0.004 shows";
    ASSERT_NO_FATAL_FAILURE(pressOk(form));
    EXPECT_EQ(s().ProjectTitle, title);
    EXPECT_EQ(s().LoadCaseNames[1], caseName);
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 3.4e-30);
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("LONG", saved));
    const auto back = readBack(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ProjectTitle, title);
    EXPECT_EQ(back->LoadCaseNames[1], caseName);
    EXPECT_DOUBLE_EQ(back->ElasticModulus, 3.4e-30);

    PlaneMainDataForm& again = openMainData();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(again.MainField(0), "BEAM F-12"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(again.MainField(1), "2.1e6"));
    ASSERT_NO_FATAL_FAILURE(pressOk(again));
    EXPECT_EQ(s().ProjectTitle, "BEAM F-12");
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 2.1e6);
    EXPECT_EQ(s().LoadCaseNames[1], caseName);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Models whose values have more digits than the boxes show (Ko 0.004 shown as "0.", Ko 1234.567890123457 as
// "1234.57", E 20999999.123456787 as "20999999.12345679", a factor of 1/3 as ".333333333333333"), analysing
// loadings 1 to 4 with factors in cases 1 and 2 only, are opened from their files: MAIN DATA opened and closed
// with OK, nothing typed, and the model saved gives the file it was opened from, byte for byte. Then a Ko typed
// is taken whole and the values not typed stay, and an E typed as "2x" is refused quoting it.
TEST_F(Kiv1DataKeptScenarioTest, MainDataOkWithNothingTypedSavesTheFileItOpenedByteForByte)
{
    const struct {
        const char* name;
        double e, ko;
        const char* koShown;
    } models[] = {
        {"SMALLKO", 2100000, 0.004, "0."},
        {"DIGITS", 20999999.123456787, 1234.567890123457, "1234.57"},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.name);
        fs::remove_all(modelFolder());
        fs::create_directories(modelFolder());
        PlaneProgramState written;
        PlaneNewModel(written);
        written.ElasticModulus = model.e;
        written.SubgradeModulus = model.ko;
        written.CombinationFactors[1][1] = 1.4;
        written.CombinationFactors[3][2] = 1.0 / 3;
        written.LoadCaseCount = 4;
        const fs::path opened = modelFolder() / (std::string(model.name) + ".KV1");
        ASSERT_TRUE(PlaneSaveModelFile(written, opened).ok);
        const std::string before = test_support::ReadBytes(opened);
        ASSERT_NO_FATAL_FAILURE(openTheFile());
        ASSERT_EQ(s().SubgradeModulus, model.ko);

        PlaneMainDataForm& form = openMainData();
        EXPECT_EQ(form.MainField(2).text(), model.koShown);
        EXPECT_EQ(form.FactorField(3, 2).text(), ".333333333333333");
        ASSERT_NO_FATAL_FAILURE(pressOk(form));
        EXPECT_EQ(s().ElasticModulus, model.e);
        EXPECT_EQ(s().SubgradeModulus, model.ko);
        EXPECT_EQ(s().CombinationFactors[3][2], 1.0 / 3);
        EXPECT_EQ(s().LoadCaseCount, 4);
        fs::path saved;
        ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("AFTER", saved));
        EXPECT_EQ(test_support::ReadBytes(saved), before);
    }

    PlaneMainDataForm& form = openMainData();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(2), "0,25"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(1), "2x"));
    const std::size_t told = messages.size();
    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return messages.size() > told; }));
    EXPECT_NE(messages.back().find("Modulus of elasticity 2x: is not a number"), std::string::npos) << messages.back();
    ASSERT_TRUE(form.Loaded()) << "the form stays open";
    EXPECT_EQ(form.MainField(1).text(), "20999999.12345679");
    EXPECT_EQ(s().SubgradeModulus, 1234.567890123457) << "nothing is stored while a value is refused";
    ASSERT_NO_FATAL_FAILURE(pressOk(form));
    EXPECT_EQ(s().SubgradeModulus, 0.25);
    EXPECT_EQ(s().ElasticModulus, 20999999.123456787);
    EXPECT_EQ(s().CombinationFactors[3][2], 1.0 / 3);
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("TYPED", saved));
    const auto back = readBack(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SubgradeModulus, 0.25);
    EXPECT_EQ(back->ElasticModulus, 20999999.123456787);
    EXPECT_EQ(back->CombinationFactors[3][2], 1.0 / 3);
    EXPECT_EQ(back->LoadCaseCount, 4);
}

// A model from a file with an all-zero load type 2 that member 1 takes in loading 1, a joint no member uses and
// values the pages show rounded: the member, load type and joint pages opened from their buttons and closed
// without typing leave it as it was (the load types are not counted again, no joint is added or removed), and
// the model saved gives the file it was opened from, byte for byte.
TEST_F(Kiv1DataKeptScenarioTest, PagesClosedWithoutTypingSaveTheFileTheyOpened)
{
    fs::create_directories(modelFolder());
    PlaneProgramState written;
    PlaneNewModel(written);
    written.JointCount = 3;
    written.PlaneJointTable[1].Support = 1;
    written.PlaneJointTable[1].SupportChanged = 1;
    written.PlaneJointTable[2].X = 5;
    written.PlaneJointTable[2].Support = 3;
    written.PlaneJointTable[2].SupportChanged = 1;
    written.PlaneJointTable[3].X = 1.0f / 3;
    written.PlaneJointTable[3].Y = 2.5f;
    written.PlaneJointLoadTable[2].Py[1] = 1.0f / 3;
    PlaneMemberRecord& m = written.PlaneMemberTable[1];
    m.Name = FitName("B1");
    m.Section = FitName("30x50");
    m.JointI = 1;
    m.JointJ = 2;
    m.Area = 1500;
    m.Ix = 312500;
    m.Angle = 12.3456f;
    m.WinklerWidth = 0.004f;
    m.LoadType[1] = 2;
    m.LoadType[2] = 1;
    written.MemberCount = 1;
    written.PlaneLoadTypeTable[1].Q = 2.0f / 3;
    written.PlaneLoadTypeCount = 2;
    const fs::path opened = modelFolder() / "PAGES.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(written, opened).ok);
    const std::string before = test_support::ReadBytes(opened);
    ASSERT_NO_FATAL_FAILURE(openTheFile());

    for (const int command : {13, 14, 15}) {
        SCOPED_TRACE(command);
        clickButton(w().Command(command));
        ASSERT_TRUE(sim::waitUntil([&] { return page().Loaded() && page().Form().visible(); }));
        ASSERT_NO_FATAL_FAILURE(closePage(command));
        EXPECT_EQ(s().PlaneLoadTypeCount, 2);
        EXPECT_EQ(s().JointCount, 3);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("AFTER", saved));
    EXPECT_EQ(test_support::ReadBytes(saved), before);
}

// A title with letters outside code page 1254 (given to the box whole: the test's keyboard types Latin letters
// only) would be saved as question marks: the save is refused with a message naming the title, and the file
// saved before stays as it was.
TEST_F(Kiv1DataKeptScenarioTest, ATitleTheFileCannotHoldRefusesTheSaveAndKeepsTheOldFile)
{
    ASSERT_NO_FATAL_FAILURE(writeModel(modelFolder() / "OLD.KV1", "OLD", "DEAD", 2100000));
    const std::string before = test_support::ReadBytes(modelFolder() / "OLD.KV1");
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    PlaneMainDataForm& form = openMainData();
    form.MainField(0).setText("\xE8\x8D\xB7 ROOF");
    ASSERT_NO_FATAL_FAILURE(pressOk(form));
    ASSERT_EQ(s().ProjectTitle, "\xE8\x8D\xB7 ROOF");
    ASSERT_NO_FATAL_FAILURE(typeSaveName("OLD"));
    ASSERT_TRUE(sim::waitUntil([&] { return !messages.empty(); }));
    for (const std::string& m : messages)
        EXPECT_NE(m.find("The project title \"\xE8\x8D\xB7 ROOF\": the file cannot hold it"), std::string::npos) << m;
    EXPECT_EQ(test_support::ReadBytes(modelFolder() / "OLD.KV1"), before);
    if (program->InputBox().Loaded()) program->InputBox().Form().unload();
}

// Kiv1 keeps member names on lines of their own: a name typed with a double quote saves and reads back as
// typed.
TEST_F(Kiv1DataKeptScenarioTest, AMemberNameWithADoubleQuoteSavesAndReadsBackAsTyped)
{
    clickButton(w().Command(7));
    openPage(13, MemberPageKind, 1);
    typeRows({{0, "C\"4"}, {1, "30x50"}});
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 6, 0));
    closePage(13);
    ASSERT_EQ(s().MemberCount, 1);
    EXPECT_EQ(platform::text::TrimRight(s().PlaneMemberTable[1].Name), "C\"4");
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("QUOTE", saved));
    const auto back = readBack(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlaneMemberTable[1].Name, s().PlaneMemberTable[1].Name);
}

// Saving under a name that is a symbolic link writes the file the link names, and the link stays; a link to
// nothing is refused with a message that names it, and nothing is created.
TEST_F(Kiv1DataKeptScenarioTest, ASaveThroughASymbolicLinkReachesTheFileItNames)
{
    const fs::path store = programFolder / "store";
    ASSERT_NO_FATAL_FAILURE(writeModel(store / "REAL.KV1", "BEFORE", "DEAD", 2100000));
    fs::create_directories(modelFolder());
    fs::create_symlink(fs::path("..") / "store" / "REAL.KV1", modelFolder() / "LINKED.KV1");
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().ProjectTitle, "BEFORE");

    PlaneMainDataForm& form = openMainData();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(0), "AFTER"));
    ASSERT_NO_FATAL_FAILURE(pressOk(form));
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("LINKED", saved));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(fs::is_symlink(saved)) << "the link stays a link";
    const auto back = readBack(store / "REAL.KV1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ProjectTitle, "AFTER");

    fs::create_symlink(fs::path("..") / "gone" / "LOST.KV1", modelFolder() / "BROKEN.KV1");
    ASSERT_NO_FATAL_FAILURE(typeSaveName("BROKEN"));
    ASSERT_TRUE(sim::waitUntil([&] { return !messages.empty(); }));
    for (const std::string& m : messages) {
        EXPECT_NE(m.find("The file is a link to a file that does not exist"), std::string::npos) << m;
        EXPECT_NE(m.find("BROKEN.KV1"), std::string::npos) << m;
    }
    EXPECT_FALSE(fs::exists(programFolder / "gone"));
    EXPECT_TRUE(fs::is_symlink(modelFolder() / "BROKEN.KV1"));
    if (program->InputBox().Loaded()) program->InputBox().Form().unload();
}

}  // namespace
}  // namespace kiv1
