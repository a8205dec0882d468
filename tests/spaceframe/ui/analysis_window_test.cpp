// The analysis window during and after real runs: picture first, list after
// one second on success and at once on failure; the close control blocked
// while a run is in progress; the main window enabled again on closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/ui/analysis_window.h"
#include "spaceframe/ui/run_analysis_command.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

class AnalysisWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        // A folder of each test's own: the tests run side by side, each writing and removing its model's
        // files (a run that failed removed the result files of another's run under way).
        folder = test_support::ScratchFolderOfThisTest("analysis_window_test");
        host.SetMainWindowEnabled = [this](bool on) { mainEnabled.push_back(on); };
        host.RefreshViewSurface = [this](ViewWindow v) { refreshed.push_back(v); };
        window = std::make_unique<AnalysisWindow>(s, host);
    }
    void TearDown() override
    {
        window.reset();
        a.Files.CloseAll();
        sim::flush();
    }

    // A portal frame: two fixed columns 3 m high and a 6 m beam, loaded in case 1.
    void BuildPortal(bool supported = true)
    {
        kiv3d::testing::ModelBuilder b(s, (folder / "PORTAL").string());
        const int support = supported ? 1 : 0;
        const auto j1 = b.Joint(0, 0, 0, support);
        const auto j2 = b.Joint(0, 0, 3);
        const auto j3 = b.Joint(6, 0, 3);
        const auto j4 = b.Joint(6, 0, 0, support);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j4, j3, {});
        b.JointLoad(j2, 1, 1, 0, -2);
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < window->List1().listCount(); ++i) lines.push_back(window->List1().list(i));
        return lines;
    }

    ProgramState s;
    AnalysisState a;
    ResultWindowHost host;
    std::vector<bool> mainEnabled;
    std::vector<ViewWindow> refreshed;
    std::filesystem::path folder;
    std::unique_ptr<AnalysisWindow> window;
};

}  // namespace

TEST_F(AnalysisWindowTest, LoadPlacesThePictureOverTheListAndEmptiesIt)
{
    window->Load();
    EXPECT_EQ(window->List1().geometry(), platform::Rect::fromSize(2, 30, 804, 520));
    EXPECT_EQ(window->SCR().geometry(), window->List1().geometry());
    EXPECT_EQ(window->List1().horizontalExtent(), 1000);
    EXPECT_EQ(window->List1().listCount(), 0);
    EXPECT_EQ(window->Form().width(), 808);
    EXPECT_EQ(window->Form().height(), 556);
    EXPECT_EQ(window->TitleBar().Caption(), "GENEL STATIK SONUCLAR");
}

TEST_F(AnalysisWindowTest, EnglishTitle)
{
    s.LanguageFlag = 1;
    window->Load();
    EXPECT_EQ(window->TitleBar().Caption(), "GENERAL STATIC RESULTS");
}

TEST_F(AnalysisWindowTest, SuccessfulRunShowsThePictureThenTheListAfterOneSecond)
{
    BuildPortal();
    ASSERT_TRUE(RunAnalysisCommand(s, a, *window));
    EXPECT_EQ(s.ResultsMode, 1);
    EXPECT_EQ(mainEnabled, (std::vector<bool>{false}));
    EXPECT_TRUE(window->SCR().visible());
    EXPECT_FALSE(window->List1().visible());
    EXPECT_TRUE(window->Timer1().enabled());
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].rfind("Equation  =", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2].rfind("S()  size =", 0), 0u);
    EXPECT_EQ(lines.back().rfind("Time      = ", 0), 0u);
    // The picture holds the profile: the blue square of the matrix at (10, 10) and beyond.
    EXPECT_NE(window->SCR().surface().pixel(12, 12), 0x000000u);

    // The one-second timer may come late on a loaded machine: wait well beyond it (only as long as needed).
    EXPECT_TRUE(sim::waitUntil([&] { return !window->SCR().visible(); }, 30000));
    EXPECT_TRUE(window->List1().visible());
    EXPECT_FALSE(window->Timer1().enabled());
}

// The report's rules are written with the code page's box character, which showed as a run of "Ä"; the
// list shows the line it stands for.
TEST_F(AnalysisWindowTest, MemberResultsRulesAreShownAsLines)
{
    BuildPortal();
    ASSERT_TRUE(RunAnalysisCommand(s, a, *window));
    const auto lines = Lines();
    std::size_t heading = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "MEMBER RESULTS") heading = i;
    ASSERT_LT(heading + 1, lines.size());
    std::string rule;
    for (int k = 0; k < 110; ++k) rule += "\u2500";
    EXPECT_EQ(lines[heading + 1], rule);
    for (const std::string& line : lines) EXPECT_EQ(line.find("\u00C4"), std::string::npos) << line;
}

TEST_F(AnalysisWindowTest, FailedRunShowsTheListAtOnceAndDiscardsTheResults)
{
    BuildPortal(false);
    EXPECT_FALSE(RunAnalysisCommand(s, a, *window));
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_FALSE(window->SCR().visible());
    EXPECT_TRUE(window->List1().visible());
    EXPECT_EQ(Lines().back(), "ELEMANLARDA EKSIKLIK NEDENIYLE HESAP YAPILAMAMAKTADIR.!!");
    EXPECT_FALSE(std::filesystem::exists(folder / "PORTAL.DEP"));
    EXPECT_FALSE(std::filesystem::exists(folder / "PORTAL.KIV"));
    EXPECT_FALSE(window->RunInProgress());
}

TEST_F(AnalysisWindowTest, CloseIsRefusedWhileARunIsInProgress)
{
    window->BeginRun();
    EXPECT_TRUE(window->RunInProgress());
    EXPECT_FALSE(window->TitleBar().CloseButton().enabled());
    sim::click(window->TitleBar().CloseButton(), {5, 5});
    EXPECT_TRUE(window->Loaded());
    EXPECT_TRUE(window->Form().visible());
    EXPECT_FALSE(window->Unload());
    EXPECT_EQ(mainEnabled, (std::vector<bool>{false}));  // the main window stays disabled

    window->FinishFailure();
    window->RunEnded();
    EXPECT_TRUE(window->TitleBar().CloseButton().enabled());
    sim::click(window->TitleBar().CloseButton(), {5, 5});
    EXPECT_FALSE(window->Loaded());
    EXPECT_EQ(mainEnabled, (std::vector<bool>{false, true}));
}

TEST_F(AnalysisWindowTest, ClosingRepaintsOnlyTheOpenViews)
{
    s.ViewFlags = {0, 1, 1};
    window->Load();
    window->Form().show();
    EXPECT_TRUE(window->Unload());
    EXPECT_EQ(refreshed, (std::vector<ViewWindow>{ViewWindow::Section}));
}

TEST_F(AnalysisWindowTest, AWindowStillLoadedKeepsItsLines)
{
    window->Load();
    window->AddLine("first run");
    window->BeginRun();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first run"}));
    window->RunEnded();
}

TEST_F(AnalysisWindowTest, ProgressLineInvertsThePictureUnderIt)
{
    window->BeginRun();
    ProfilePicture picture(window->PictureWidth(), window->PictureHeight());
    picture.Clear(0);
    picture.FillBox(10, 10, 50, 50, 1);
    window->ShowProfilePicture(picture);
    EXPECT_EQ(window->SCR().surface().pixel(20, 20), platform::paletteColour(1));
    window->MoveProgressLine(10, 50, 20);
    EXPECT_TRUE(window->ProgressLineVisible());
    EXPECT_EQ(window->SCR().surface().pixel(20, 20), ~platform::paletteColour(1) & 0xFFFFFFu);
    EXPECT_EQ(window->SCR().surface().pixel(49, 20), ~platform::paletteColour(1) & 0xFFFFFFu);
    EXPECT_EQ(window->SCR().surface().pixel(60, 20), 0x000000u);  // the line ends at x2
    window->MoveProgressLine(10, 50, 30);
    EXPECT_EQ(window->SCR().surface().pixel(20, 20), platform::paletteColour(1));
    window->RunEnded();
}
