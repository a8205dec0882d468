/*
 * Tests the start-up run that reads the options file and the profile library of a program folder
 * into a new PlaneProgramState and lays out the window. Each fixture writes a standard options
 * file and a one-profile library into a fresh test folder, points the environment at it and hands
 * the state a recording window, so a test only rewrites or removes the files it is about before
 * calling PlaneRunStartUp. The window records each call as a comma-ended word, which lets the
 * tests check the order of layout, show, redraw, message and enable steps. Parameterised suites
 * cover option-file variants that choose the units and damaged or missing files that must stop the
 * start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "planeframe/model/plane_profile_library.h"
#include "planeframe/model/plane_read_options_file.h"
#include "planeframe/model/plane_run_start_up.h"
#include "tests/planeframe/recording_plane_window.h"
#include "test_folder.h"

namespace kiv1 {
namespace {

using testing::FreshTestFolder;
using testing::WriteBytes;

using RecordingWindow = testing_support::RecordingPlaneWindow;

// The third line starts with zero, which keeps the ton labels and factor 1; the options suite
// below shows any non-zero first value there switching to kilonewtons.
const char* const StandardOptions = "\"KIV\"\r\n1,2.5,3.5,0,0,0,0\r\n0,0,0,0,0\r\n";

struct StartUpTest : ::testing::Test {
    std::filesystem::path folder = FreshTestFolder();
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();
    RecordingWindow window;
    PlaneStartUpEnvironment env;

    // Runs before each test body, so a test that removes or rewrites one of these files acts on
    // files that already exist.
    StartUpTest()
    {
        s->MainWindow = &window;
        env.executableFolder = folder;
        // The fallback program folder, used only when the executable folder holds no options file,
        // as the build-tree test shows.
        env.buildProgramFolder = folder / "build-data";
        WriteBytes(folder / "KIVCARD.OPS", StandardOptions);
        // A single library record, which is why the first test expects ProfileCount 1; no GRUP.PRO
        // is written, and the start still succeeds, so a missing group file is no error.
        WriteBytes(folder / "KIV1.PRO", "IPE100\r\n1,100,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n");
    }
};

TEST_F(StartUpTest, EndsWithAnEmptyModelOnALaidOutWindow)
{
    std::filesystem::create_directories(folder / "veri");
    // A relative name in WORKING.DIR is taken inside the program folder, giving folder/veri as
    // DataFolder.
    WriteBytes(folder / "WORKING.DIR", "veri\r\n");
    s->ScreenPixels = {1024, 768};
    const PlaneOutcome outcome = PlaneRunStartUp(*s, env);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // Layout comes before show and the redraw, so the window has its sizes before anything is
    // drawn.
    EXPECT_EQ(window.calls, "layout,show,cases,redraw,overview,");
    EXPECT_EQ(s->ProgramFolder, folder.string());
    EXPECT_EQ(s->DataFolder, (folder / "veri").string());
    // The model path lies in the capital KIV1 folder even though no such folder was made here.
    EXPECT_EQ(s->ModelPath, (folder / "KIV1" / "TMP.PRN").string());
    EXPECT_EQ(s->ProfileCount, 1);
    EXPECT_EQ(s->GroupProfileCount, 0);
    EXPECT_EQ(s->ForceUnitLabel, " (t)");
    EXPECT_EQ(s->MomentUnitLabel, " (tm)");
    EXPECT_EQ(s->LineLoadUnitLabel, " t/m");
    EXPECT_EQ(s->PrintLetterMap[1], (std::array<int, 2>{199, 67}));
    EXPECT_EQ(s->PrintLetterMap[12], (std::array<int, 2>{220, 85}));
    EXPECT_NEAR(s->PiConstant, 3.14159265358979, 1e-14);
    EXPECT_EQ(s->CodePageMode, 1);
    EXPECT_EQ(s->GridOn, 1);
    EXPECT_EQ(s->SnapOn, 0);
    EXPECT_EQ(s->SnapStep, 1);
    EXPECT_EQ(s->LabelFontSize, 6);
    EXPECT_EQ(s->LoadCaseNames[1], "ZATI");
    EXPECT_EQ(s->ElasticModulus, 2100000);
    // 1024 x 768: the canvas is 974 x 673 at (50, 80), of which 969 x 668 is usable.
    EXPECT_EQ(window.layout.canvasWidth, 974);
    EXPECT_EQ(window.layout.canvasHeight, 673);
    EXPECT_EQ(s->CanvasWidth, 969);
    EXPECT_EQ(s->CanvasHeight, 668);
    // The prompt sits 2 pixels below the canvas bottom: canvas top 80 plus canvas height 673 gives
    // 753, then 755.
    EXPECT_EQ(window.layout.promptTop, 673 + 80 + 2);
    EXPECT_EQ(window.layout.helpButtonLeft, 824);
    EXPECT_EQ(s->DataPagePlacement, (std::array<double, 4>{900, 1350, 200, 200}));
}

// A program folder unpacked with its model folder and data folder in small letters: the unnamed model prints
// into "kiv1" and the data folder is "kiv4data", no folder of the capital names is looked for beside them.
TEST_F(StartUpTest, TheModelAndDataFoldersInSmallLettersAreTheProgramsFolders)
{
    std::filesystem::create_directories(folder / "kiv1");
    std::filesystem::create_directories(folder / "kiv4data");
    s->ScreenPixels = {1024, 768};
    const PlaneOutcome outcome = PlaneRunStartUp(*s, env);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(s->ModelPath, (folder / "kiv1" / "TMP.PRN").string());
    EXPECT_EQ(s->DataFolder, (folder / "kiv4data").string());
}

// With no options file beside the executable, the start takes the build folder as program folder
// and its KIV4DATA as data folder; an empty library there is still accepted.
TEST_F(StartUpTest, BuildTreeFolderWhenTheExecutableFolderHasNoOptions)
{
    std::filesystem::create_directories(env.buildProgramFolder);
    WriteBytes(env.buildProgramFolder / "KIVCARD.OPS", StandardOptions);
    WriteBytes(env.buildProgramFolder / "KIV1.PRO", "");
    std::filesystem::remove(folder / "KIVCARD.OPS");
    // PlaneOutcome tests true when the start succeeded.
    ASSERT_TRUE(PlaneRunStartUp(*s, env));
    EXPECT_EQ(s->ProgramFolder, env.buildProgramFolder.string());
    EXPECT_EQ(s->DataFolder, (env.buildProgramFolder / "KIV4DATA").string());
}

// The same state is started twice, so the second run also shows that a later start replaces
// DataFolder.
TEST_F(StartUpTest, WorkingDirNamingNothingGivesTheDefaultAndACommaEndsTheName)
{
    WriteBytes(folder / "WORKING.DIR", "/yok/boyle/bir/klasor\r\n");
    ASSERT_TRUE(PlaneRunStartUp(*s, env));
    EXPECT_EQ(s->DataFolder, (folder / "KIV4DATA").string());

    std::filesystem::create_directories(folder / "veri");
    // An absolute folder name is taken as it stands, and everything from the comma on is dropped.
    WriteBytes(folder / "WORKING.DIR", (folder / "veri").string() + ",fazlasi\r\n");
    ASSERT_TRUE(PlaneRunStartUp(*s, env));
    EXPECT_EQ(s->DataFolder, (folder / "veri").string());
}

// One options-file variant: the expected force label and the one factor that force, moment and
// line-load units must all share.
struct OptionsCase {
    const char* what;
    std::string text;
    const char* force;
    double factor;
};

class OptionsFiles : public StartUpTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsFiles, SelectTheUnits)
{
    WriteBytes(folder / "KIVCARD.OPS", GetParam().text);
    ASSERT_TRUE(PlaneRunStartUp(*s, env));
    EXPECT_EQ(s->ForceUnitLabel, GetParam().force);
    EXPECT_EQ(s->ForceUnitFactor, GetParam().factor);
    EXPECT_EQ(s->MomentUnitFactor, GetParam().factor);
    EXPECT_EQ(s->LineLoadUnitFactor, GetParam().factor);
}

// Files that stop before line three keep tons with factor 1; letters on line two are not read as
// numbers; line three may be split over two lines, its five values being read across the break.
INSTANTIATE_TEST_SUITE_P(Files, OptionsFiles,
    ::testing::Values(OptionsCase{"OnlyTwoLines", "\"KIV\"\r\n1,2,3,4,5,6,7\r\n", " (t)", 1},
        OptionsCase{"OnlyOneLine", "KIV\r\n", " (t)", 1},
        OptionsCase{"Empty", "", " (t)", 1},
        OptionsCase{"KiloNewtons", "KIV\r\n1,2,3,a,b,c,d\r\n1,0,0,0,7\r\n", "(kN)", 10},
        OptionsCase{"AnyNonZeroFlag", "KIV\r\n1,2,3,4,5,6,7\r\n-2.5,0,0,0,0\r\n", "(kN)", 10},
        OptionsCase{"LineThreeWrapped", "KIV\r\n1,2,3,4,5,6,7\r\n1,0\r\n0,0,0\r\n", "(kN)", 10}),
    [](const auto& info) { return std::string(info.param.what); });

// The first four values of line three land in UnitOptions from index 1, leaving index 0 at zero,
// and the fifth goes to OptionsExtraValue.
TEST_F(StartUpTest, KiloNewtonTexts)
{
    WriteBytes(folder / "KIVCARD.OPS", "KIV\r\n1,2,3,4,5,6,7\r\n1,2,3,4,5\r\n");
    ASSERT_TRUE(PlaneRunStartUp(*s, env));
    EXPECT_EQ(s->MomentUnitLabel, "kNm");
    EXPECT_EQ(s->LineLoadUnitLabel, "kN/m");
    EXPECT_EQ(s->UnitOptions, (std::array<double, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s->OptionsExtraValue, 5);
}

struct FailedStartCase {
    const char* what;
    const char* file;
    const char* text;  // nullptr: the file is missing
};

class FailedStartUp : public StartUpTest, public ::testing::WithParamInterface<FailedStartCase> {};

// Every failure must show exactly one message naming the file, and the window is enabled after
// that message.
TEST_P(FailedStartUp, ShowsAMessageNamingTheFileAndEnablesTheWindow)
{
    const std::filesystem::path path = folder / GetParam().file;
    if (GetParam().text) WriteBytes(path, GetParam().text);
    else std::filesystem::remove(path);
    const PlaneOutcome outcome = PlaneRunStartUp(*s, env);
    EXPECT_FALSE(outcome.ok);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].find(GetParam().file), std::string::npos) << window.messages[0];
    EXPECT_TRUE(window.calls.ends_with("message,enable,")) << window.calls;
}

// A third line cut short fails, though a file with no third line at all succeeds; a library or
// group line with a letter where a number belongs fails.
INSTANTIATE_TEST_SUITE_P(Files, FailedStartUp,
    ::testing::Values(FailedStartCase{"MissingOptions", "KIVCARD.OPS", nullptr},
        FailedStartCase{"OptionsTextForNumber", "KIVCARD.OPS", "KIV\r\n1,2,3,4,5,6,7\r\nton,0,0,0,0\r\n"},
        FailedStartCase{"OptionsEndInsideLineThree", "KIVCARD.OPS", "KIV\r\n1,2,3,4,5,6,7\r\n0,0\r\n"},
        FailedStartCase{"MissingLibrary", "KIV1.PRO", nullptr},
        FailedStartCase{"DamagedLibrary", "KIV1.PRO", "IPE100\r\n1,100,55,x\r\n"},
        FailedStartCase{"DamagedGroups", "GRUP.PRO", "G\r\n\"IPE100\",a,0,0\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(StartUpTest, ArabicCodePageSetsTheRemapMode)
{
    // With the fixture's default environment the mode is 1, as the first test checks; code page
    // 1256 gives 2.
    env.ansiCodePage = 1256;
    ASSERT_TRUE(PlaneRunStartUp(*s, env));
    EXPECT_EQ(s->CodePageMode, 2);
}

}  // namespace
}  // namespace kiv1

namespace kiv1 {
namespace {

// KIV_DATA_DIR is the repository's program folder, and the default environment starts from it with
// the full shipped library and groups.
TEST(ShippedProgramFolderTest, StartsFromTheBuildTreesProgramFolder)
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneStartUpEnvironment env;  // no executable folder: the build tree's program folder
    const PlaneOutcome outcome = PlaneRunStartUp(*s, env);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(s->ProgramFolder, std::string(KIV_DATA_DIR));
    EXPECT_EQ(s->ForceUnitLabel, " (t)");
    EXPECT_GT(s->ProfileCount, 100);
    EXPECT_GT(s->GroupProfileCount, 0);
}

}  // namespace
}  // namespace kiv1
