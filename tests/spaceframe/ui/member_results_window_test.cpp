// The member results window on result records written for the test: columns,
// two rows per load case with their number formats, end pictures by release
// type, paging through the elements, closing by a right click.
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/ui/member_results_window.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

class MemberResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        NewModel(s);
        s.LoadCaseCount = 3;
        s.LoadCaseNames[1] = "G";
        s.LoadCaseNames[2] = "Q";
        s.LoadCaseNames[3] = "W";
        s.MemberCount = 2;
        s.MemberTable[1].Name = "  B12";
        s.MemberTable[1].HingeI = 1;
        s.MemberTable[2].Name = "C1";
        // Elements: 1 of member 1 (end I hinged), 2 and 3 of member 2 (held).
        AddElement(1, 1, 4, 1, 1);
        AddElement(2, 2, 5, 2, 0);
        AddElement(3, 5, 3, 2, 0);

        const auto path = test_support::ScratchFolderOfThisTest("member_results_window_test") / "FORCES.KIV";
        std::filesystem::remove(path);
        ASSERT_TRUE(a.Files.Open(MemberForceFileNumber, path, MemberForceRecordLength));
        for (int e = 1; e <= 3; ++e)
            for (int c = 1; c <= 3; ++c) {
                MemberForceRecord r;
                r.Member = s.AnalysisElementTable[e].Member;
                r.JointI = s.AnalysisElementTable[e].JointI;
                r.JointJ = s.AnalysisElementTable[e].JointJ;
                r.Loading = static_cast<std::uint8_t>(c);
                r[Ni] = 2;
                r[Nj] = -2;
                r[Txi] = 1.25f;
                r[Mxi] = 10 * e + c;
                r[xMac] = 0.0005f;
                a.Files.Find(MemberForceFileNumber)->Put((e - 1) * 3 + c, r);
            }
        host.RefreshViewSurface = [this](ViewWindow v) { refreshed.push_back(v); };
        window = std::make_unique<MemberResultsWindow>(s, a, host);
    }
    void TearDown() override
    {
        window.reset();
        a.Files.CloseAll();
        sim::flush();
    }
    void AddElement(int e, std::int32_t i, std::int32_t j, std::int32_t member, std::uint8_t release)
    {
        s.AnalysisElementTable[e].JointI = i;
        s.AnalysisElementTable[e].JointJ = j;
        s.AnalysisElementTable[e].Member = member;
        s.AnalysisElementTable[e].ReleaseType = release;
        s.AnalysisElementCount = e;
    }

    ProgramState s;
    AnalysisState a;
    ResultWindowHost host;
    std::vector<ViewWindow> refreshed;
    std::unique_ptr<MemberResultsWindow> window;
};

}  // namespace

TEST_F(MemberResultsWindowTest, ColumnsAndTwoRowsPerLoadCase)
{
    s.ForceUnitLabel = "(kN)";
    s.ForceUnitFactor = 10;
    ASSERT_TRUE(window->ShowMemberResults(1));
    platform::ListView& list = window->ListView1();
    ASSERT_EQ(list.columnCount(), 9);
    EXPECT_EQ(list.columnCaption(0), "Nokta");
    EXPECT_EQ(list.columnWidth(0), 45);
    EXPECT_EQ(list.columnCaption(1), "Kombinasyon");
    EXPECT_EQ(list.columnWidth(1), 90);
    EXPECT_EQ(list.columnCaption(2), "Nz (t)");
    EXPECT_EQ(list.columnCaption(5), "Mx (tm)");
    EXPECT_EQ(list.columnCaption(8), "Mac (tm)");
    EXPECT_EQ(list.columnWidth(8), 65);
    // The list brings the units back to t and tm.
    EXPECT_EQ(s.ForceUnitLabel, " (t)");
    EXPECT_FLOAT_EQ(s.ForceUnitFactor, 1);

    ASSERT_EQ(list.rowCount(), 6);
    EXPECT_EQ(list.cell(0, 0), "1");
    EXPECT_EQ(list.cell(0, 1), "G");
    EXPECT_EQ(list.cell(0, 2), "2.0");    // at least one decimal
    EXPECT_EQ(list.cell(0, 3), "1.25");   // at most three
    EXPECT_EQ(list.cell(0, 5), "11.0");
    EXPECT_EQ(list.cell(0, 8), "0.001");  // 0.0005 rounded to three decimals
    EXPECT_EQ(list.cell(1, 0), "4");
    EXPECT_EQ(list.cell(1, 1), "");
    EXPECT_EQ(list.cell(1, 2), "-2.0");
    EXPECT_EQ(list.cell(4, 1), "W");
    EXPECT_EQ(list.cell(4, 5), "13.0");
    EXPECT_EQ(window->TitleBar().Caption(), "  B12 (1-4) ELEMAN STATIK SONUCLARI");
    EXPECT_EQ(s.MemberResultsWindow, 1);
    EXPECT_TRUE(window->Form().visible());
}

TEST_F(MemberResultsWindowTest, EndPicturesFollowTheReleaseType)
{
    window->ShowMemberResults(1);  // release type 1, HingeI 1
    EXPECT_EQ(window->EndPictureI(), 2);
    EXPECT_EQ(window->EndPictureJ(), 5);
    window->ShowMemberResults(2);  // release type 0
    EXPECT_EQ(window->EndPictureI(), 1);
    EXPECT_EQ(window->EndPictureJ(), 5);
}

TEST_F(MemberResultsWindowTest, PagingKeysStopAtTheEnds)
{
    window->SetCurrentRecord(1);
    window->ShowMemberResults(1);
    sim::click(window->Key(0).window(), {5, 5});
    EXPECT_EQ(window->CurrentRecord(), 1);
    sim::click(window->Key(1).window(), {5, 5});
    EXPECT_EQ(window->CurrentRecord(), 2);
    EXPECT_EQ(window->ListView1().cell(0, 0), "2");
    sim::click(window->Key(1).window(), {5, 5}, platform::MouseButton::Right);
    EXPECT_EQ(window->CurrentRecord(), 2);  // only the left button pages
    sim::click(window->Key(1).window(), {5, 5});
    sim::click(window->Key(1).window(), {5, 5});
    EXPECT_EQ(window->CurrentRecord(), 3);
    EXPECT_EQ(window->TitleBar().Caption(), "C1 (5-3) ELEMAN STATIK SONUCLARI");
}

// The keys are buttons as the window designer places them: enabled, in their
// normal look, with the hand pointer, so a left click also raises Click.
TEST_F(MemberResultsWindowTest, PagingKeysAreLiveButtons)
{
    window->ShowMemberResults(1);
    sim::flush();
    const char* const tips[] = {"onceki sayfa", "sonraki sayfa"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        controls::Button& key = window->Key(k);
        EXPECT_TRUE(key.enabled());
        EXPECT_TRUE(key.window().enabled());
        EXPECT_EQ(key.style(), 3);
        EXPECT_TRUE(key.useMaskColor());
        EXPECT_EQ(key.maskColor(), 0xC0C0C0u);
        EXPECT_TRUE(key.handPointer());
        EXPECT_EQ(key.window().mousePointer(), platform::MousePointer::Custom);
        EXPECT_EQ(key.caption(), "");
        EXPECT_EQ(key.window().toolTipText(), tips[k]);
        // What is shown is not the disabled look.
        const platform::Rect all = platform::Rect::fromSize(0, 0, key.window().width(), key.window().height());
        const std::vector<platform::Colour> shown = key.window().surface().readPixels(all);
        key.setEnabled(false);
        EXPECT_NE(key.window().surface().readPixels(all), shown);
        key.setEnabled(true);
    }
    int clicks = 0;
    window->Key(1).onClick = [&] { ++clicks; };
    sim::click(window->Key(1).window(), {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window->CurrentRecord(), 2);
}

TEST_F(MemberResultsWindowTest, RightClickClosesLeftClickDoesNot)
{
    s.ViewFlags = {1, 0, 0};
    window->ShowMemberResults(1);
    sim::click(window->Form(), {200, 180});
    EXPECT_TRUE(window->Form().visible());
    sim::click(window->Form(), {200, 180}, platform::MouseButton::Right);
    EXPECT_FALSE(window->Form().visible());
    EXPECT_EQ(s.MemberResultsWindow, 0);
    EXPECT_EQ(refreshed, (std::vector<ViewWindow>{ViewWindow::Plan}));
}

TEST_F(MemberResultsWindowTest, NothingToShowWithoutResultsOrForAnElementOutside)
{
    EXPECT_FALSE(window->ShowMemberResults(0));
    EXPECT_FALSE(window->ShowMemberResults(4));
    a.Files.Close(MemberForceFileNumber);
    EXPECT_FALSE(window->ShowMemberResults(1));
    EXPECT_FALSE(window->Form().visible());
}

TEST_F(MemberResultsWindowTest, EnglishTexts)
{
    s.LanguageFlag = 1;
    window->ShowMemberResults(1);
    EXPECT_EQ(window->ListView1().columnCaption(0), "Joint");
    EXPECT_EQ(window->ListView1().columnCaption(1), "Combination");
    EXPECT_EQ(window->TitleBar().Caption(), "  B12 (1-4) MEMBER ANALYSIS RESULTS");
}

// The Mac column after a real run: the extreme of each plane's moment line. A fixed beam of 6 m, 5 t at 2 m
// across it in direction Y (plane of Mx, end I row) and 3 t at 4.5 m in direction X (plane of My, end J
// row): under a point load P at a (b = L - a) 2P·a²·b²/L³, so 2·5·4·16/216 = 2.963 and
// 2·3·20.25·2.25/216 = 1.266 (1.265625).
TEST(MemberResultsWindowAfterARun, MacIsTheSpanMomentUnderThePointLoads)
{
    platform::ensureApplication();
    ProgramState s;
    kiv3d::testing::ModelBuilder m(s, kiv3d::testing::FreshFolder("results_window_span") + "/BEAM");
    m.Joint(0, 0, 0, 1);
    m.Joint(6, 0, 0, 1);
    m.Member(1, 2, kiv3d::testing::Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 5, 0, 2, 0);
    m.MemberLoad(1, 1, 1, 1, 3, 0, 4.5f, 0);
    kiv3d::testing::AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    {
        MemberResultsWindow window(s, run.a, ResultWindowHost{});
        ASSERT_TRUE(window.ShowMemberResults(1));
        EXPECT_EQ(window.ListView1().cell(0, 8), "2.963");
        EXPECT_EQ(window.ListView1().cell(1, 8), "1.266");
    }
    run.a.Files.CloseAll();
    sim::flush();
}
