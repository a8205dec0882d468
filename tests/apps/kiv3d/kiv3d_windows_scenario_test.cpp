// Kiv3D's windows as a user meets them, driven through the running program: each window is named where the
// window manager lists it as its title bar names it, texts show whole in English, and a listed model whose
// name holds blanks opens as clicked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "controls/kiv_form.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/label.h"
#include "platform/qt/surface.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/text/fixed_text.h"
#include "spaceframe/ui/general_data_form.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/top_bar_title_check.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

int TextWidth(const platform::Font& font, const std::string& text)
{
    platform::Surface measure(1, 1);
    measure.setFont(font);
    return measure.textWidth(text);
}

class Kiv3DWindowsScenarioTest : public Kiv3DProgramTest {
protected:
    Kiv3DWindowsScenarioTest() : Kiv3DProgramTest("kiv3d_windows") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
        program->Print().Close();
    }

    // Kiv3D started in English, the L-shaped frame read and analysed, the analysis window left open.
    void StartEnglishAndAnalyse()
    {
        platform::saveSetting("Settings", "KIVlanguage", "1");
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_EQ(S().LanguageFlag, 1);
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("NAMED"));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "NAMED.KV3"));
        ClickCentre(W().ModeButton(1).window());
        ASSERT_EQ(S().ResultsMode, 1);
        ASSERT_TRUE(W().Analysis().Loaded());
    }
    void CloseAnalysisWindow()
    {
        sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
    }
};

// The window manager lists a window by its form's name: the save browser was listed as "READ KIV3D FILES",
// the analysis window by its Turkish name in English, the member results window as "kiv" (no name at all).
TEST_F(Kiv3DWindowsScenarioTest, EachWindowIsListedByTheNameItsTitleBarShows)
{
    ASSERT_NO_FATAL_FAILURE(StartEnglishAndAnalyse());
    EXPECT_EQ(W().Analysis().Form().caption(), "GENERAL STATIC RESULTS");
    EXPECT_EQ(W().Analysis().TitleBar().Caption(), "GENERAL STATIC RESULTS");
    ASSERT_NO_FATAL_FAILURE(CloseAnalysisWindow());

    // The member results of element 1, the column from joint 1 to joint 2.
    ClickCentre(W().Command(23).window());
    ASSERT_TRUE(W().MemberResults().Form().visible());
    const std::string member = S().MemberTable[1].Name.trimmed();
    EXPECT_EQ(W().MemberResults().Form().caption(), member + " (1-2) MEMBER ANALYSIS RESULTS");
    W().MemberResults().Unload();
    ClickCentre(W().ModeButton(0).window());

    // The file browser, opened to read and to save: named as its title says, blanks around it left out.
    const struct {
        int command;
        const char* title;
    } browsers[] = {{1, "READ KIV3D FILES"}, {2, "KIV3D  SAVE FILES"}};
    for (const auto& b : browsers) {
        SCOPED_TRACE(b.title);
        FileBrowserDialog& browser = OpenBrowser(b.command);
        EXPECT_EQ(browser.Form().caption(), b.title);
        EXPECT_EQ(platform::text::TrimRight(browser.TitleBar().Caption()), b.title);
        sim::click(browser.TitleBar().CloseButton(), {5, 5});
        ASSERT_TRUE(sim::waitUntil([&] { return !browser.Loaded(); }));
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// English texts show whole: the print dialog's "PAGE BOTTOM SPACE(mm)" ends before its box, the member name
// key "BOTTOM CHORD" fits its key, and the bottom bar's unit "m" stands clear of its frame's edge.
TEST_F(Kiv3DWindowsScenarioTest, EnglishTextsShowWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartEnglishAndAnalyse());
    ASSERT_NO_FATAL_FAILURE(CloseAnalysisWindow());

    ClickCentre(W().Command(26).window());
    PrintDialog* print = program->Print().Dialog();
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return print->IsOpen(); }));
    platform::Label& label = print->BottomSpaceLabel();
    EXPECT_EQ(label.caption(), "PAGE BOTTOM SPACE(mm)");
    EXPECT_LE(label.left() + TextWidth(label.font(), label.caption()), print->BottomSpace().left())
        << "the caption runs under its box";
    EXPECT_LE(TextWidth(label.font(), label.caption()), label.width());
    gallery::save(platform::windowPicture(print->Form()), "kiv3d_print_dialog_english");
    program->Print().Dialog()->Close();
    ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));

    // The bottom bar's "m" after the coordinates: inside its frame, two pixels clear of the frame's edge.
    platform::Label& unit = W().UnitLabel();
    const platform::Window& coordinates = W().CoordinatesFrame().window();
    EXPECT_EQ(unit.caption(), "m");
    EXPECT_LE(unit.left() + TextWidth(unit.font(), "m"), coordinates.width() - 3) << "the unit touches the frame";
    EXPECT_LE(unit.left() + unit.width(), coordinates.width() - 2);
    gallery::save(platform::windowPicture(W().PictureBottom()), "kiv3d_bottom_bar_english");

    // The member page's name row: six keys, B1 BEAM to D1 DIAGONAL, each caption line inside its key's face
    // (from 5 pixels in to the bevel 3 pixels inside the right edge).
    ClickCentre(W().ModeButton(0).window());
    ClickCentre(W().Command(13).window());
    DataEntryPage& page = program->Dialogs().Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
    // The test's X server has no window manager to activate the page a click lands on.
    page.Form().activate();
    sim::click(page.Row(0), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return page.FocusRow() == 0 && page.Keys().size() == 6; }));
    EXPECT_EQ(page.Keys()[3].Caption, "U1   ^BOTTOM CHORD");
    const platform::Font keyFont = page.KeyPanel().surface().font();
    for (int k = 0; k < 6; ++k) {
        const std::string& caption = page.Keys()[static_cast<std::size_t>(k)].Caption;
        const platform::Rect key = page.KeyRect(k);
        const std::size_t split = caption.find('^');
        for (const std::string& line : {caption.substr(0, split), caption.substr(split + 1)})
            EXPECT_LE(key.left + 5 + TextWidth(keyFont, line), key.right - 3) << '"' << line << "\" is cut";
        EXPECT_LE(key.right, page.KeyPanel().width()) << caption;
    }
    gallery::save(platform::windowPicture(page.KeyPanel()), "kiv3d_key_panel_member_names_english");
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// A model whose name starts with blanks, or has a blank before ".KV3", is listed, and a click and OK open that
// very file (the name was trimmed before the lookup, so no file was found).
TEST_F(Kiv3DWindowsScenarioTest, AListedModelWhoseNameHoldsBlanksOpensAsClicked)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("  LEADING"));
    ASSERT_NO_FATAL_FAILURE(WriteModel("GAP ", [](testing::ModelBuilder& b) {
        const auto j1 = b.Joint(0, 0, 0, 1);
        const auto j2 = b.Joint(0, 0, 4);
        b.Member(j1, j2, {});
    }));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "  LEADING.KV3"));
    EXPECT_EQ(S().MemberCount, 3);
    EXPECT_EQ(S().FilePath, (modelFolder / "  LEADING.KV3").string());
    EXPECT_EQ(S().ModelPath, (modelFolder / "  LEADING").string());

    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "GAP .KV3"));
    EXPECT_EQ(S().MemberCount, 1);
    EXPECT_EQ(S().JointTable[2].Z, 4);
    EXPECT_EQ(S().FilePath, (modelFolder / "GAP .KV3").string());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

class Kiv3DMainDataLabelsTest : public Kiv3DProgramTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv3DMainDataLabelsTest() : Kiv3DProgramTest("kiv3d_main_data_labels") {}
    void CloseOpenWindows() override
    {
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) g->Unload();
    }
};

// Every caption of the main data form shows whole in its box, in Turkish and in English, measured with its
// font's metrics, and ends before the box beside it: "MODULUS OF ELASTICITY  t/m²" was cut by its box.
TEST_P(Kiv3DMainDataLabelsTest, EveryCaptionShowsWhole)
{
    platform::saveSetting("Settings", "KIVlanguage", std::to_string(GetParam()));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ClickCentre(W().Command(GeneralDataForm::kCommandButton).window());
    GeneralDataForm* form = program->Dialogs().GeneralData();
    ASSERT_TRUE(form && form->Loaded());
    const auto expectWhole = [](platform::Label& label, int room) {
        const int width = TextWidth(label.font(), label.caption());
        EXPECT_LE(width, label.width()) << '"' << label.caption() << "\" is cut by its box";
        EXPECT_LE(label.left() + width, room) << '"' << label.caption() << "\" runs under the box beside it";
        EXPECT_GE(label.font().size, platform::LeastLegibleFontSize) << label.caption();
    };
    for (int k = 0; k < 5; ++k) {
        // Beside each caption its box: the project name's, the material list, then the value boxes.
        const int room = k == 1 ? form->MaterialList().left() : form->Texa(k == 0 ? 0 : k - 1).left();
        expectWhole(form->MaterialLabel(k), room);
    }
    EXPECT_EQ(form->MaterialLabel(2).caption(),
              GetParam() == 1 ? "MODULUS OF ELASTICITY  t/m\xC2\xB2" : "ELASTISITE MODULU      t/m\xC2\xB2");
    expectWhole(form->CaseHeading(), form->CaseHeading().left() + form->CaseHeading().width());
    for (int r = 0; r < GeneralDataFormLogic::kRows; ++r)
        if (form->Lab(r).visible()) expectWhole(form->Lab(r), form->Factor(r, 1).left());
    gallery::save(platform::windowPicture(form->Form()), GetParam() == 1 ? "kiv3d_main_data_english" : "kiv3d_main_data_turkish");
    form->Unload();
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv3DMainDataLabelsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

// The top bar's title in the language the setting chooses, through the mechanism both programs share.
class Kiv3DTopBarLanguageTest : public Kiv3DProgramTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv3DTopBarLanguageTest() : Kiv3DProgramTest("kiv3d_top_bar_language") {}
};

TEST_P(Kiv3DTopBarLanguageTest, TheTopBarTitleIsInTheChosenLanguage)
{
    platform::saveSetting("Settings", "KIVlanguage", std::to_string(GetParam()));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(S().LanguageFlag, GetParam());
    test_support::ExpectTopBarTitleIn(W().TopBar(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv3DTopBarLanguageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

}  // namespace
}  // namespace kiv3d
