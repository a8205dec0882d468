// Kiv3D keeps what the user typed, read or imported as it stands, through its real windows: the general data
// form's OK passes a long title through, MAIN DATA and the pages closed without typing change no value, a name
// with a double quote is refused where it is typed and by the save, a save that would read back otherwise
// keeps the old file, the clean-up adds up no loads into a value the model cannot hold, a save through a
// symbolic link reaches the file it names, and a file with more joint loads than the table holds is refused
// rather than read in part.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "helpers/model_builder.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/ui/data_cleanup_dialog.h"
#include "spaceframe/ui/data_entry_page.h"
#include "spaceframe/ui/general_data_form.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"
#include "platform/text/fixed_text.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DDataKeptScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DDataKeptScenarioTest() : Kiv3DProgramTest("kiv3d_data_kept_scenario") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) g->Unload();
    }

    bool English() { return S().LanguageFlag == 1; }

    // A cantilever of 4 m along X fixed at joint 1 (I = 10000 cm⁴), member "B1" of "HEA200" values, written
    // as `name`.KV3 with the title and the first load case's name given.
    void WriteCantilever(const std::string& name, const std::string& title, const std::string& caseName)
    {
        ProgramState model;
        testing::ModelBuilder b(model, (modelFolder / name).string());
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Member(1, 2, {100, 10000, 10000, 10000}, 0, 0, 0, "B1");
        model.ProjectTitle = title;
        model.LoadCaseNames[1] = caseName;
        model.ResultsMode = 0;
        fs::create_directories(modelFolder);
        ASSERT_TRUE(SaveModelFile(model, modelFolder / (name + ".KV3")));
    }

    GeneralDataForm& OpenGeneralData()
    {
        ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
        GeneralDataForm* general = program->Dialogs().GeneralData();
        EXPECT_TRUE(general && general->Loaded());
        return *general;
    }
    void PressOk(GeneralDataForm& general)
    {
        ClickCentre(general.TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !general.Loaded(); }));
    }

    // Saves under `name` through the browser's save button; true when the browser closed (the save was done).
    bool SaveThroughBrowser(const std::string& name)
    {
        FileBrowserDialog& b = OpenBrowser(2);
        if (!b.Loaded()) return false;
        b.Text1().setText(name);
        const std::size_t told = messages.size();
        sim::click(b.TitleBar().OkButton(), {5, 5});
        // A save closes the browser; a refused one says why and keeps it open.
        EXPECT_TRUE(sim::waitUntil([&] { return !b.Loaded() || messages.size() > told; }));
        if (!b.Loaded()) return true;
        sim::click(b.TitleBar().CloseButton(), {5, 5});
        EXPECT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
        return false;
    }
};

// A title of 40 characters and a load-case name of 26, from a file: opening MAIN DATA and pressing OK keeps
// both whole (the boxes show 20 characters); the saved file holds them whole. A title typed over is taken.
TEST_F(Kiv3DDataKeptScenarioTest, MainDataOkPassesALongTitleThroughUnlessItIsTypedOver)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const std::string title = "PROJECT 2026-117 HALL ROOF, AXES A TO F";
    const std::string caseName = "DEAD LOAD WITH FINISHES 2";
    ASSERT_GT(title.size(), 20u);
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("TITLE", title, caseName));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "TITLE.KV3"));
    ASSERT_EQ(S().ProjectTitle, title);

    GeneralDataForm& general = OpenGeneralData();
    ASSERT_TRUE(general.Loaded());
    EXPECT_EQ(general.Texa(0).text(), title.substr(0, 20)) << "the box shows what it holds";
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    EXPECT_EQ(S().ProjectTitle, title);
    EXPECT_EQ(S().LoadCaseNames[1], caseName);
    ASSERT_TRUE(SaveThroughBrowser("TITLE"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "TITLE.KV3"));
    EXPECT_EQ(back.ProjectTitle, title);
    EXPECT_EQ(back.LoadCaseNames[1], caseName);

    GeneralDataForm& again = OpenGeneralData();
    ASSERT_NO_FATAL_FAILURE(test_support::EraseAndType(again.Texa(0), "HALL ROOF"));
    ASSERT_NO_FATAL_FAILURE(PressOk(again));
    EXPECT_EQ(S().ProjectTitle, "HALL ROOF");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A double quote typed into a member's name or section on the member page, or into a material's name on the
// general data form, is refused with a message where it is typed, and the old name stays. The sound names
// beside it (an apostrophe, a comma) are taken, saved and read back as typed.
TEST_F(Kiv3DDataKeptScenarioTest, ADoubleQuoteTypedIntoANameIsRefusedWhereItIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("NAMES", "NAMES", "DEAD"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "NAMES.KV3"));
    DataEntryPage& page = program->Dialogs().Page();
    const auto store = [&](int row, const std::string& typed) {
        S().CurrentRecord = 1;
        page.ShowMemberSheet();
        sim::flush();
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
        page.Form().activate();
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(page.Row(row), typed));
        page.Close();
        sim::flush();
    };
    const struct {
        int row;  // 0 name, 1 section
        const char* typed;
        bool refused;
    } cases[] = {
        {0, "C\"4", true}, {1, "HE\"A200", true}, {0, "C'4", false}, {0, "KIRIS,1", false}, {1, "HEA200", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const MemberRecord before = S().MemberTable[1];
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(store(c.row, c.typed));
        const Name12& field = c.row == 0 ? S().MemberTable[1].Name : S().MemberTable[1].Section;
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(std::string("\"") + c.typed + "\""), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find(English() ? "a name cannot hold a double quote" : "ad cift tirnak"),
                      std::string::npos)
                << messages[0];
            EXPECT_EQ(S().MemberTable[1], before) << "the member keeps its name and section";
        } else {
            for (const auto& m : messages) ADD_FAILURE() << m;
            EXPECT_EQ(field.trimmed(), c.typed);
        }
    }

    // The material's name box: a double quote typed after "ST37" is refused and the name stays "ST37".
    GeneralDataForm& general = OpenGeneralData();
    messages.clear();
    platform::ComboBox& material = general.MaterialList();
    ASSERT_EQ(platform::text::TrimRight(material.text()), "ST37");
    material.setText("ST37");
    sim::typeText(material, "\"");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"ST37\"\""), std::string::npos) << messages[0];
    EXPECT_EQ(material.text(), "ST37");
    EXPECT_EQ(general.Logic().WorkMaterial(1).Name.trimmed(), "ST37");
    material.setText("CELIK'3");
    sim::typeText(material, "7");
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    EXPECT_EQ(S().MaterialTable[1].Name.trimmed(), "CELIK'37");

    ASSERT_TRUE(SaveThroughBrowser("NAMES"));
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "NAMES.KV3"));
    EXPECT_EQ(back.MemberTable[1].Name.trimmed(), "KIRIS,1");
    EXPECT_EQ(back.MemberTable[1].Section.trimmed(), "HEA200");
    EXPECT_EQ(back.MaterialTable[1].Name.trimmed(), "CELIK'37");
}

// A name holding a double quote that came from a file (an unquoted item may hold one) saves and reads back as
// it stands. A load-case name the file's code page cannot hold would read back as other letters: the save's
// read-back finds the difference, the save fails, and the file saved before stays as it was.
TEST_F(Kiv3DDataKeptScenarioTest, NamesFromAFileSaveAsTheyStandOrTheSaveKeepsTheOldFile)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("QUOTED", "QUOTED", "DEAD"));
    const fs::path file = modelFolder / "QUOTED.KV3";
    std::string text = test_support::ReadBytes(file);
    // The member's line: its name item, then its section; the name becomes an unquoted item with a quote.
    const std::size_t section = text.find(",\"TEST\"");
    ASSERT_NE(section, std::string::npos);
    const std::size_t line = text.rfind('\n', section) + 1;
    text.replace(line, section - line, "C\"4");
    test_support::WriteBytes(file, text);
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "QUOTED.KV3"));
    ASSERT_EQ(S().MemberTable[1].Name.trimmed(), "C\"4");
    ASSERT_TRUE(SaveThroughBrowser("QUOTED"));
    for (const auto& m : messages) ADD_FAILURE() << m;
    {
        ProgramState back;
        ASSERT_TRUE(ReadModelFile(back, file));
        EXPECT_EQ(back.MemberTable[1].Name.trimmed(), "C\"4");
    }
    text = test_support::ReadBytes(file);

    S().MemberTable[1].Name = "C4";
    S().LoadCaseNames[1] = "荷载";
    EXPECT_FALSE(SaveThroughBrowser("QUOTED"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(English() ? "would not read back as the model holds it: the name of load case 1"
                                         : "modeldekinden farkli okunurdu: yukleme adi 1"),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(test_support::ReadBytes(file), text) << "the file is unchanged";
    messages.clear();

    S().LoadCaseNames[1] = "ÖLÜ YÜK";
    EXPECT_TRUE(SaveThroughBrowser("QUOTED"));
    for (const auto& m : messages) ADD_FAILURE() << m;
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, file));
    EXPECT_EQ(back.MemberTable[1].Name.trimmed(), "C4");
    EXPECT_EQ(back.LoadCaseNames[1], "ÖLÜ YÜK");
}

// Joints 2 and 3 lie on top of each other at the tip of a 4 m cantilever, each with -1e10 t along Z in load
// case 1 (the largest load a row holds) and 1 t along X in load case 2. The clean-up merges them: the X loads
// add up to 2 t, but the Z loads stay two rows, since their sum would be beyond the limit, and its message says
// so for the joint. The model saves and reads back the same rows.
TEST_F(Kiv3DDataKeptScenarioTest, TheCleanUpAddsUpNoLoadsBeyondTheLimitAndSaysWhichJoint)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteModel("MERGE", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Joint(4, 0, 0.001f);
        b.Member(1, 2, {100, 10000, 10000, 10000});
        b.JointLoad(2, 1, 0, 0, -1e10f);
        b.JointLoad(3, 1, 0, 0, -1e10f);
        b.JointLoad(2, 2, 1, 0, 0);
        b.JointLoad(3, 2, 1, 0, 0);
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "MERGE.KV3"));
    ASSERT_EQ(S().JointCount, 3);
    ASSERT_NO_FATAL_FAILURE(CleanUp());
    ASSERT_EQ(S().JointCount, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(English() ? "were not added up (joint 2 in load case 1)"
                                         : "toplanmadi (2 nolu dugum yukleme 1)"),
              std::string::npos)
        << messages[0];
    messages.clear();
    std::vector<JointLoadRecord> rows;
    for (int i = 1, n = JointLoadListLength(S()); i <= n; ++i) rows.push_back(S().JointLoadTable[i]);
    ASSERT_EQ(rows.size(), 3u);
    int caseOneRows = 0;
    for (const JointLoadRecord& r : rows) {
        EXPECT_EQ(r.Joint, 2);
        if (r.LoadCase == 1) {
            ++caseOneRows;
            EXPECT_EQ(r.Pz, -1e10f);
        } else {
            EXPECT_EQ(r.Px, 2.f) << "sound loads add up as before";
        }
    }
    EXPECT_EQ(caseOneRows, 2);

    ASSERT_TRUE(SaveThroughBrowser("MERGED"));
    for (const auto& m : messages) ADD_FAILURE() << m;
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, modelFolder / "MERGED.KV3"));
    ASSERT_EQ(JointLoadListLength(back), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(back.JointLoadTable[i], S().JointLoadTable[i]);
}

// Saving over a model whose name is a symbolic link writes the file the link names, and the link stays; a
// link to nothing is refused with a message that names it, and nothing is created.
TEST_F(Kiv3DDataKeptScenarioTest, ASaveThroughASymbolicLinkReachesTheFileItNames)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const fs::path store = programFolder / "store";
    fs::create_directories(store);
    ASSERT_NO_FATAL_FAILURE(WriteCantilever("REAL", "BEFORE", "DEAD"));
    fs::rename(modelFolder / "REAL.KV3", store / "REAL.KV3");
    fs::create_symlink(fs::path("..") / "store" / "REAL.KV3", modelFolder / "LINKED.KV3");
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LINKED.KV3"));
    ASSERT_EQ(S().ProjectTitle, "BEFORE");

    GeneralDataForm& general = OpenGeneralData();
    ASSERT_NO_FATAL_FAILURE(test_support::EraseAndType(general.Texa(0), "AFTER"));
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    ASSERT_TRUE(SaveThroughBrowser("LINKED"));
    for (const auto& m : messages) ADD_FAILURE() << m;
    EXPECT_TRUE(fs::is_symlink(modelFolder / "LINKED.KV3")) << "the link stays a link";
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, store / "REAL.KV3"));
    EXPECT_EQ(back.ProjectTitle, "AFTER");
    messages.clear();

    fs::create_symlink(fs::path("..") / "gone" / "LOST.KV3", modelFolder / "BROKEN.KV3");
    EXPECT_FALSE(SaveThroughBrowser("BROKEN"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(English() ? "link to a file that does not exist" : "olmayan bir dosyaya baglanti"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find("BROKEN.KV3"), std::string::npos) << messages[0];
    EXPECT_FALSE(fs::exists(programFolder / "gone"));
    EXPECT_TRUE(fs::is_symlink(modelFolder / "BROKEN.KV3"));
}

// The joint-load table holds 10000 rows. A cantilever whose tip carries 0.001 t in each of 10050 rows
// (10.05 t) is refused with a message naming the rows beyond the table, and the model on screen stays. The
// same file with 10000 rows, with or without its closing row, reads whole and the tip sinks by
// P L³ / (3 E I) under the 10 t.
TEST_F(Kiv3DDataKeptScenarioTest, AFileWithMoreJointLoadsThanTheTableHoldsIsRefusedNotReadInPart)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteModel("FULL", [](testing::ModelBuilder& b) {
        b.Joint(0, 0, 0, 1);
        b.Joint(4, 0, 0);
        b.Member(1, 2, {100, 10000, 10000, 10000});
        for (int i = 0; i < ProgramState::JointLoadListLimit; ++i) b.JointLoad(2, 1, 0, 0, 0.001f);
    }));
    const std::string full = test_support::ReadBytes(modelFolder / "FULL.KV3");
    std::string over = full, closed = full + "0,0,0,0,0,0,0,0\r\n";
    for (int i = 0; i < 50; ++i) over += "2,1,0,0,0.001,0,0,0\r\n";
    test_support::WriteBytes(modelFolder / "OVER.KV3", over);
    test_support::WriteBytes(modelFolder / "CLOSED.KV3", closed);

    ASSERT_NO_FATAL_FAILURE(WriteCantilever("SHOWN", "SHOWN", "DEAD"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "SHOWN.KV3"));
    {
        FileBrowserDialog& b = OpenBrowser(1);
        for (int k = 0; k < b.File1().listCount(); ++k)
            if (b.File1().list(k) == "OVER.KV3") b.File1().setListIndex(k);
        sim::click(b.TitleBar().OkButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !messages.empty(); }));
        ASSERT_TRUE(b.Loaded()) << "a refused file keeps the browser open";
        sim::click(b.TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !b.Loaded(); }));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(English() ? "The file holds 10050 joint-load rows, but the joint-load table holds at "
                                           "most 10000: rows 10001-10050"
                                         : "Dosyada 10050 dugum yuku satiri var, dugum yuku tablosu ise en fazla 10000 "
                                           "satir alir: 10001-10050. satirlar"),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(S().ProjectTitle, "SHOWN") << "the model on screen stays";
    EXPECT_EQ(JointLoadListLength(S()), 0);
    messages.clear();

    for (const char* name : {"FULL.KV3", "CLOSED.KV3"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, name));
        for (const auto& m : messages) ADD_FAILURE() << m;
        ASSERT_EQ(JointLoadListLength(S()), ProgramState::JointLoadListLimit);
        ASSERT_NO_FATAL_FAILURE(RunAnalysis());
        // The 10000 rows of 0.001f: P = 10000 × 0.001f, δz = -P L³ / (3 E I) with I = 10000 cm⁴.
        const double P = ProgramState::JointLoadListLimit * static_cast<double>(0.001f);
        const double expected = -P * 64 / (3 * 2.1e7 * 1e-4);
        EXPECT_NEAR(Displacement(2, 1)[3], expected, 1e-5 * std::fabs(expected));
    }
}


// A model whose values have more digits than the boxes show (E 1234.5677 shown as "1235", a Poisson ratio of
// .12345679, a factor of 1/3, a joint at -.00012345678 m, a member angle of 33.333332°) and whose load-case
// names carry blanks or are longer than their boxes, from a file: MAIN DATA closed with OK (also after a
// material chosen and the grid paged) or with Escape, and each data-entry page opened and closed, nothing
// typed: the model saved gives the file it was opened from, byte for byte.
TEST_F(Kiv3DDataKeptScenarioTest, MainDataAndPagesClosedWithoutTypingSaveTheFileTheyOpened)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    {
        ProgramState model;
        testing::ModelBuilder b(model, (modelFolder / "ODD").string());
        b.Joint(1.2345678f, -0.00012345678f, 0, 1);
        b.Joint(12345.678f, 0.1f, 3.3333333f);
        b.Member(1, 2, {12.345678f, 1234.5678f, 0.00123456f, 98765.43f}, 33.333333f, 0, 0, "B1");
        b.JointLoad(2, 1, 0.123456789f, -1e-6f, 1.0f / 3.0f, 1234567.8f);
        b.MemberLoad(1, 2, 2, 1, -1.23456789f, -2.3456789f, 0.123456f, 1.7777777f);
        model.MaterialTable[1].E = 1234.5678f;
        model.MaterialTable[1].Poisson = 0.123456789f;
        model.MaterialTable[1].Thermal = 1.23456789e-5f;
        model.MaterialTable[2].E = 2.0999998e7f;
        model.CombinationFactors[1][1] = 1.0f / 3.0f;
        model.CombinationFactors[2][2] = 1.23456789f;
        model.CombinationFactors[2][4] = 1e-7f;
        model.CombinationCount = 2;  // as MAIN DATA's close counts it: the highest with a factor
        model.LoadCaseNames[1] = "DEAD  ";
        model.LoadCaseNames[2] = " LIVE LOAD WITH A LONG NAME";
        model.ProfileTable[1].Tw = 6.54321f;
        model.ResultsMode = 0;
        fs::create_directories(modelFolder);
        ASSERT_TRUE(SaveModelFile(model, modelFolder / "ODD.KV3"));
    }
    const std::string opened = test_support::ReadBytes(modelFolder / "ODD.KV3");
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "ODD.KV3"));
    const auto savesAsOpened = [&](const char* after) {
        ASSERT_TRUE(SaveThroughBrowser("SAVED")) << after;
        EXPECT_EQ(test_support::ReadBytes(modelFolder / "SAVED.KV3"), opened) << after;
    };

    ASSERT_NO_FATAL_FAILURE(PressOk(OpenGeneralData()));
    ASSERT_NO_FATAL_FAILURE(savesAsOpened("MAIN DATA's OK"));
    GeneralDataForm& general = OpenGeneralData();
    ASSERT_TRUE(sim::chooseFromList(general.MaterialList(), 1));
    ASSERT_TRUE(sim::chooseFromList(general.MaterialList(), 0));
    platform::TextBox& factor = general.Factor(0, 1);
    ClickCentre(factor);
    ASSERT_TRUE(sim::waitUntil([&] { return factor.hasFocus(); }));
    sim::pressKey(factor, platform::KeyCode::PageDown);
    sim::pressKey(factor, platform::KeyCode::PageUp);
    ASSERT_NO_FATAL_FAILURE(PressOk(general));
    ASSERT_NO_FATAL_FAILURE(savesAsOpened("a material chosen, the grid paged and OK"));
    GeneralDataForm& escaped = OpenGeneralData();
    escaped.Texa(1).setFocus();
    sim::pressKey(escaped.Texa(1), platform::KeyCode::Escape);
    ASSERT_TRUE(sim::waitUntil([&] { return !escaped.Loaded(); }));
    ASSERT_NO_FATAL_FAILURE(savesAsOpened("MAIN DATA's Escape"));

    DataEntryPage& page = program->Dialogs().Page();
    const auto openAndClose = [&](void (DataEntryPage::*show)(), int record, const char* which) {
        S().CurrentRecord = record;
        (page.*show)();
        sim::flush();
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); })) << which;
        page.Close();
        sim::flush();
        ASSERT_NO_FATAL_FAILURE(savesAsOpened(which));
    };
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowJointSheet, 1, "joint 1"));
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowJointSheet, 2, "joint 2"));
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowJointSheet, 3, "a new joint"));
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowMemberSheet, 1, "member 1"));
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowMemberSheet, 2, "a new member"));
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowProfileSheet, 1, "profile 1"));
    ASSERT_NO_FATAL_FAILURE(openAndClose(&DataEntryPage::ShowGroupProfileSheet, 1, "grouped profile 1"));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d
