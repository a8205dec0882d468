// The general data form driven with synthesised input: the title, a material, the cases in use, their
// names and the combination factors reach the model, the load-case list follows and an analysis runs on
// the new cases; the keys move through the factor grid; closing it without OK changes nothing typed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/ui/general_data_form.h"
#include "tests/support/gallery.h"
#include "tests/support/title_bar_checks.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

class GeneralDataFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        s->AttachHost(&host);
        folder = test_support::ScratchFolderOfThisTest("general_data_form_test").string();
        // A cantilever 4 m long with a point load at its tip in each of the four cases: 1, 2, 3, 4 t.
        kiv3d::testing::ModelBuilder m(*s, folder + "/MODEL");
        m.Joint(0, 0, 0, 1);
        tip = m.Joint(4, 0, 0);
        m.Member(1, tip, kiv3d::testing::Section{100, 20000, 5000, 3000});
        for (int c = 1; c <= 4; ++c) m.JointLoad(tip, c, 0, 0, static_cast<float>(c));
        host.commandPressed[GeneralDataForm::kCommandButton] = true;
    }
    void TearDown() override
    {
        form.reset();
        sim::flush();
    }
    void Open()
    {
        form = std::make_unique<GeneralDataForm>(*s);
        form->Show();
        sim::flush();
    }
    static void ClickMiddle(platform::Window& window) { sim::click(window, {window.width() / 2, window.height() / 2}); }
    void Type(platform::TextBox& box, const std::string& text)
    {
        ClickMiddle(box);
        ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
        sim::pressKey(box, platform::KeyCode::End);
        for (std::size_t k = box.text().size(); k > 0; --k) sim::pressKey(box, platform::KeyCode::Back);
        sim::typeText(box, text);
        ASSERT_EQ(box.text(), text);
    }
    void ClickOk()
    {
        ClickMiddle(form->TitleBar().OkButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !form->Loaded(); }));
    }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    kiv3d::testing::RecordingViewHost host;
    std::unique_ptr<GeneralDataForm> form;
    std::string folder;
    std::int32_t tip = 0;
};

TEST_F(GeneralDataFormTest, TypedDataReachesTheModelTheCaseListFollowsAndTheAnalysisRunsTheNewCases)
{
    s->CurrentLoadCase = 4;
    Open();
    EXPECT_EQ(form->TitleBar().Caption(), "GENEL BILGILER");
    EXPECT_TRUE(form->Sno(3).value());
    EXPECT_EQ(form->Sno(3).caption(), "4");
    EXPECT_EQ(form->Lab(0).caption(), "1. kombinasyon");

    Type(form->Texa(0), "HALL");
    Type(form->Texa(2), "0,28");  // Poisson ratio of material 1
    // Cases 3 and 4 no longer in use; case 1 and 2 named.
    ClickMiddle(form->Sno(2).window());
    ClickMiddle(form->Sno(3).window());
    ASSERT_TRUE(sim::waitUntil([&] { return !form->Sno(3).value(); }));
    Type(form->Texn(1), "DEAD");
    Type(form->Texn(2), "LIVE");
    // Combination 1 = 1.4 G + 1.6 Q; combination 12 = G, typed after scrolling down with Page Down.
    Type(form->Factor(0, 1), "1,4");
    sim::pressKey(form->Factor(0, 1), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return form->Factor(0, 2).hasFocus(); }));
    sim::typeText(form->Factor(0, 2), "1.6");
    sim::pressKey(form->Factor(0, 2), platform::KeyCode::PageDown);
    ASSERT_TRUE(sim::waitUntil([&] { return form->Logic().RowOffset() == 10; }));
    EXPECT_EQ(form->Lab(0).caption(), "11. kombinasyon");
    EXPECT_EQ(form->RowBar().Value(), 10);
    Type(form->Factor(1, 1), "1");
    ClickOk();

    EXPECT_EQ(s->ProjectTitle, "HALL");
    EXPECT_EQ(s->MaterialTable[1].Poisson, 0.28f);
    EXPECT_EQ(s->LoadCaseCount, 2);
    EXPECT_EQ(s->LoadCaseNames[1], "DEAD");
    EXPECT_EQ(s->CombinationFactors[1][1], 1.4f);
    EXPECT_EQ(s->CombinationFactors[1][2], 1.6f);
    EXPECT_EQ(s->CombinationFactors[12][1], 1.0f);
    EXPECT_EQ(s->CombinationCount, 12);
    EXPECT_EQ(s->CurrentLoadCase, 2);
    EXPECT_EQ(host.loadCaseItems, (std::vector<std::string>{"0-YUKSUZ", "1-DEAD", "2-LIVE"}));
    EXPECT_EQ(host.selectedLoadCaseItem, 2);
    EXPECT_FALSE(host.commandPressed[GeneralDataForm::kCommandButton]);

    // The analysis takes the two cases: tip deflections PL³/3EI with P = 1 and 2 t.
    kiv3d::testing::AnalysisRun run(*s);
    ASSERT_TRUE(run.Run());
    const double L = 4, E = 2.1e7, I = 20000e-8;
    for (int c = 1; c <= 2; ++c) {
        const double expected = -c * L * L * L / (3 * E * I);
        EXPECT_NEAR(run.Displacement(tip, c)[3], expected, 1e-6 * std::fabs(expected)) << c;
    }
}

TEST_F(GeneralDataFormTest, KeysMoveThroughTheFactorGridAndScrollTheCases)
{
    Open();
    ClickMiddle(form->Factor(3, 4));
    sim::pressKey(form->Factor(3, 4), platform::KeyCode::Return);
    ASSERT_TRUE(sim::waitUntil([&] { return form->Factor(4, 1).hasFocus(); }));
    sim::pressKey(form->Factor(4, 1), platform::KeyCode::End);
    for (int k = 0; k < 4; ++k) {
        platform::TextBox& box = form->Factor(4, 1 + k);
        ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
        sim::pressKey(box, platform::KeyCode::End);
        sim::pressKey(box, platform::KeyCode::Right);
    }
    // Right at the end of the last column brings case 5 in.
    ASSERT_TRUE(sim::waitUntil([&] { return form->Logic().ColumnOffset() == 1; }));
    EXPECT_EQ(form->Sno(3).caption(), "5");
    EXPECT_EQ(form->ColumnBar().Value(), 1);
}

TEST_F(GeneralDataFormTest, ClosingWithoutOkChangesNothingTypedAndARefusedNumberKeepsTheFormOpen)
{
    Open();
    Type(form->Factor(0, 1), "abc");
    ClickMiddle(form->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return host.messages.size() == 1; }));
    EXPECT_TRUE(form->Loaded());
    EXPECT_EQ(form->Factor(0, 1).text(), "0");
    Type(form->Texa(0), "NOT KEPT");
    form->Unload();
    sim::flush();
    EXPECT_EQ(s->ProjectTitle, "");
    EXPECT_EQ(s->LoadCaseCount, 4);
    EXPECT_GE(s->CombinationCount, 1);
    EXPECT_FALSE(host.commandPressed[GeneralDataForm::kCommandButton]);
}

TEST_F(GeneralDataFormTest, Picture)
{
    s->ProjectTitle = "SPORTS HALL";
    s->LoadCaseNames[1] = "DEAD";
    s->LoadCaseNames[2] = "LIVE";
    s->CombinationFactors[1][1] = 1.4f;
    s->CombinationFactors[1][2] = 1.6f;
    s->CombinationFactors[2][1] = 1;
    s->CombinationFactors[2][3] = 1;
    Open();
    const platform::Surface picture = platform::windowPicture(form->Form());
    gallery::save(picture, "kiv3d_general_data");
    picture_checks::expectNotBlank(picture, "kiv3d_general_data");
    picture_checks::expectTitleBar(picture, form->TitleBar(), form->Form(), "kiv3d_general_data");
    picture_checks::expectLabelShown(picture, form->Lab(1), form->Form());

    // The number buttons of the cases in use show their tick on the screen: light orange and pressed.
    // Clicked, case 4 is no longer in use and loses the colour. The labels show whole.
    const platform::Colour ticked = platform::rgb(255, 224, 192);
    const auto tickedShare = [&](int k) {
        const platform::Surface shown = platform::windowPicture(form->Sno(k).window());
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) == ticked ? 1 : 0;
        return static_cast<double>(n) / (shown.width() * shown.height());
    };
    for (int k = 0; k < 4; ++k) EXPECT_GT(tickedShare(k), 0.5) << k;
    ClickMiddle(form->Sno(3).window());
    ASSERT_TRUE(sim::waitUntil([&] { return !form->Sno(3).value(); }));
    sim::moveMouseAway();
    sim::flush();
    EXPECT_LT(tickedShare(3), 0.05);
    EXPECT_GT(tickedShare(2), 0.5);
    for (int r = 0; r < 10; ++r) {
        platform::Surface measure(1, 1);
        measure.setFont(form->Lab(r).font());
        EXPECT_LE(measure.textWidth(form->Lab(r).caption()), form->Lab(r).width()) << form->Lab(r).caption();
    }
}

}  // namespace
