// Kiv1 keeps what the user typed or read as it stands, through its real windows: the main data form's OK
// passes a title, a load-case name and a modulus longer than its boxes through whole, a member name with a
// double quote saves and reads back as typed, and a save through a symbolic link reaches the file it names.
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

// A title of 39 characters, a load-case name of 25 and a modulus of 3.4e38 t/m² (shown with 39 digits) from a
// file: the boxes show 20 characters of each, and OK keeps all three whole; the saved file holds them whole.
// What is typed over is taken.
TEST_F(Kiv1DataKeptScenarioTest, MainDataOkPassesLongValuesThroughUnlessTheyAreTypedOver)
{
    const std::string title = "FOUNDATION BEAM F-12, AXES 1 TO 9, 2026";
    const std::string caseName = "DEAD LOAD WITH FINISHES 2";
    ASSERT_NO_FATAL_FAILURE(writeModel(modelFolder() / "LONG.KV1", title, caseName, 3.4e38));
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().ProjectTitle, title);

    PlaneMainDataForm& form = openMainData();
    EXPECT_EQ(form.MainField(0).text(), title.substr(0, 20)) << "the box shows what it holds";
    EXPECT_EQ(form.MainField(1).text().size(), 20u);
    ASSERT_NO_FATAL_FAILURE(pressOk(form));
    EXPECT_EQ(s().ProjectTitle, title);
    EXPECT_EQ(s().LoadCaseNames[1], caseName);
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 3.4e38);
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(saveUnderTypedName("LONG", saved));
    const auto back = readBack(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ProjectTitle, title);
    EXPECT_EQ(back->LoadCaseNames[1], caseName);
    EXPECT_DOUBLE_EQ(back->ElasticModulus, 3.4e38);

    PlaneMainDataForm& again = openMainData();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(again.MainField(0), "BEAM F-12"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(again.MainField(1), "2.1e6"));
    ASSERT_NO_FATAL_FAILURE(pressOk(again));
    EXPECT_EQ(s().ProjectTitle, "BEAM F-12");
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 2.1e6);
    EXPECT_EQ(s().LoadCaseNames[1], caseName);
    EXPECT_TRUE(messages.empty()) << messages.front();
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
