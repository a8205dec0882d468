// Kiv1 as it shows itself: the logo strip on screens of several sizes, texts that show whole in the boxes
// that hold them (the print dialog's options, the section picker's keys, the group-profile list), and a
// member's section drawn as the section whose values it carries, on its page's preview and on the canvas.
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/fill_profile_list.h"
#include "planeframe/ui/plane_command_table.h"
#include "planeframe/ui/section_picker_panel.h"
#include "platform/qt/application.h"
#include "platform/qt/check_box.h"
#include "platform/qt/font_to_fit.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "platform/text/number_routines.h"
#include "tests/apps/kiv1/kiv1_program_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"
#include "tests/support/top_bar_title_check.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

platform::Rect RectOf(const platform::Window& w) { return platform::Rect::fromSize(w.left(), w.top(), w.width(), w.height()); }

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int TextWidth(const platform::Font& font, const std::string& text)
{
    platform::Surface measure(1, 1);
    measure.setFont(font);
    return measure.textWidth(text);
}

// ---------------------------------------------------------------- the logo strip

struct Screen {
    int width, height;
};

class Kiv1LogoStripTest : public Kiv1ProgramTest, public ::testing::WithParamInterface<Screen> {
protected:
    Kiv1LogoStripTest() : Kiv1ProgramTest("kiv1_logo_strip", GetParam().width, GetParam().height) {}
};

// The strip stands at the foot of the left edge, reaching 2 pixels below the window's last row as designed
// (at 1024 x 768 from row 768 - 317 + 2 = 453), never over a key of the left-hand frames or the sample-project
// key, and with its logo picture whole inside it; on a low screen it is shorter, not pushed off the screen.
TEST_P(Kiv1LogoStripTest, StandsWhollyAtTheFootOfTheLeftEdgeAndCoversNoKey)
{
    const Screen screen = GetParam();
    ASSERT_EQ(s().ScreenPixels[1], screen.height);
    const platform::Window& logo = w().Logo().window();
    ASSERT_TRUE(logo.isShown());
    const platform::Rect strip = RectOf(logo);
    EXPECT_EQ(strip.bottom, screen.height + 2);
    EXPECT_GE(strip.top, 0);
    if (screen.height >= 768) {
        EXPECT_EQ(strip.top, screen.height - 317 + 2);
        EXPECT_EQ(strip.height(), 317);
    }
    for (const int frame : {0, 1}) {
        const platform::Window& f = w().ToolFrame(frame).window();
        for (const int index : PlaneFrameButtons(frame == 0 ? PlaneCommandFrame::View : PlaneCommandFrame::Library)) {
            const platform::Window& key = w().Command(index).window();
            const platform::Rect r = platform::Rect::fromSize(f.left() + key.left(), f.top() + key.top(), key.width(), key.height());
            EXPECT_FALSE(Overlap(r, strip)) << "key " << index << " at " << r.top << ".." << r.bottom << ", logo from " << strip.top;
        }
    }
    EXPECT_FALSE(Overlap(RectOf(w().Helpimg()), strip));
    const platform::Window& picture = w().Logo().Picture1();
    EXPECT_GE(picture.top(), 0);
    EXPECT_EQ(picture.top() + picture.height(), strip.height());
    gallery::save(platform::windowPicture(w().Form()),
                  "kiv1_main_window_" + std::to_string(screen.width) + "x" + std::to_string(screen.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, Kiv1LogoStripTest,
                         ::testing::Values(Screen{800, 600}, Screen{1024, 600}, Screen{1024, 768}, Screen{1280, 1024}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// ---------------------------------------------------------------- texts in their boxes and sections drawn

class Kiv1WindowFitScenarioTest : public Kiv1ProgramTest {
protected:
    Kiv1WindowFitScenarioTest() : Kiv1ProgramTest("kiv1_window_fit") {}

    PlaneDataEntryPage& page() { return program->Page(); }

    void openPage(int command, int kind)
    {
        clickButton(w().Command(command));
        ASSERT_TRUE(sim::waitUntil([&] { return page().Loaded() && page().Form().visible(); })) << command;
        ASSERT_EQ(page().Kind(), kind);
    }

    void closePage()
    {
        sim::click(page().Caption(0), {4, 4}, platform::MouseButton::Right);
        ASSERT_TRUE(sim::waitUntil([&] { return !page().Loaded(); }));
    }

    // A click in the middle of key n of the section picker.
    void clickPickerKey(int n)
    {
        SectionPickerPanel& panel = page().SectionPicker();
        const PickerKeyTable& keys = panel.picker().keys();
        const auto i = static_cast<std::size_t>(n);
        const int x = platform::twipsToPixels((keys.PickerItemX[i] + keys.PickerItemRight[i]) / 2);
        const int y = platform::twipsToPixels((keys.PickerItemY[i] + keys.PickerItemBottom[i]) / 2);
        sim::click(panel, {x, y});
    }

    // Every key the picker shows writes its text whole inside its key.
    void expectKeyTextsFit(const std::string& level)
    {
        SectionPickerPanel& panel = page().SectionPicker();
        const PickerKeyTable& keys = panel.picker().keys();
        const platform::Rect shown = platform::Rect::fromSize(0, 0, panel.width(), panel.height());
        EXPECT_LE(panel.left() + panel.width(), page().KeyPanel().width()) << level;
        for (int n = 1; n <= keys.PickerItemCount; ++n) {
            const std::string& text = keys.PickerItemText[static_cast<std::size_t>(n)];
            const platform::Rect key = panel.KeyBox(n);
            EXPECT_TRUE(key.left >= shown.left && key.right <= shown.right && key.top >= shown.top && key.bottom <= shown.bottom)
                << level << ": key \"" << text << "\" at " << key.left << ".." << key.right << " of " << shown.right;
            EXPECT_LE(TextWidth(panel.KeyTextFont(n), text), panel.KeyTextBox(n).width()) << level << ": \"" << text << "\"";
        }
    }

};

// ---------------------------------------------------------------- the print dialog

class Kiv1PrintDialogFitTest : public Kiv1ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1PrintDialogFitTest() : Kiv1ProgramTest("kiv1_print_dialog_fit", 1024, 768, GetParam()) {}
};

// In Turkish (0) and in English (1), the print dialog opened on a portal's results shows every option's
// caption whole beside its box (as in the other windows, the box and its gap take 22 pixels before the
// caption).
TEST_P(Kiv1PrintDialogFitTest, ShowsEveryOptionWhole)
{
    ASSERT_EQ(s().LanguageFlag, GetParam());
    const fs::path file = programFolder / "KIV1" / "PORTAL.KV1";
    fs::create_directories(file.parent_path());
    test_support::WriteBytes(file, test_support::PlaneFrameText());
    ASSERT_NO_FATAL_FAILURE(openTheFile());
    ASSERT_EQ(s().MemberCount, 2);
    ASSERT_NO_FATAL_FAILURE(analyse());
    clickButton(w().Command(26));
    PlanePrintDialog* d = program->PrintCommand().Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return d->IsOpen(); }));
    std::vector<platform::CheckBox*> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(&d->Section(i));
    for (int i = 0; i < 2; ++i) boxes.push_back(&d->Letters(i));
    for (int i = 0; i < 3; ++i) boxes.push_back(&d->Target(i));
    for (platform::CheckBox* box : boxes)
        EXPECT_LE(TextWidth(box->font(), box->caption()), box->width() - 22)
            << "\"" << box->caption() << "\" in " << box->font().size << " pt";
    EXPECT_NE(d->Target(1).caption().find("( .PRN )"), std::string::npos);
    EXPECT_NE(d->Target(2).caption().find("( .GPR )"), std::string::npos);
    gallery::save(platform::windowPicture(d->Form()), GetParam() == 0 ? "kiv1_print_dialog_turkish" : "kiv1_print_dialog_english");
    sim::click(d->CloseButton().window(), {10, 10});
    ASSERT_TRUE(sim::waitUntil([&] { return !d->IsOpen(); }));
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1PrintDialogFitTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

// The section picker on the member page: the six families, then what each family lists (its name groups
// and the sections of each group, or its sections), every key with its text whole.
TEST_F(Kiv1WindowFitScenarioTest, TheSectionPickerShowsEveryKeyTextWhole)
{
    ASSERT_NO_FATAL_FAILURE(openPage(13, MemberPageKind));
    sim::click(page().Row(1), {4, 4});
    SectionPickerPanel& panel = page().SectionPicker();
    ASSERT_TRUE(sim::waitUntil([&] { return panel.isShown(); }));
    ASSERT_EQ(panel.picker().keys().PickerItemCount, 6);
    expectKeyTextsFit("families");
    gallery::save(platform::windowPicture(page().Form()), "kiv1_section_picker_families");
    for (int family = 1; family <= 6; ++family) {
        panel.showFamilies();
        clickPickerKey(family);
        ASSERT_EQ(panel.picker().level(), SectionPicker::Level::Sections) << family;
        ASSERT_GT(panel.picker().keys().PickerItemCount, 0) << family;
        expectKeyTextsFit("family " + std::to_string(family));
        const int groups = s().PickerGroupCount > 1 ? panel.picker().keys().PickerItemCount : 0;
        for (int group = 1; group <= groups; ++group) {
            panel.showFamilies();
            clickPickerKey(family);
            const std::string name = panel.picker().keys().PickerItemText[static_cast<std::size_t>(group)];
            clickPickerKey(group);
            expectKeyTextsFit("family " + std::to_string(family) + ", group " + name);
        }
    }
    closePage();

    // The group-profile page picks its parts' sections with the same keys.
    ASSERT_NO_FATAL_FAILURE(openPage(11, GroupProfilePageKind));
    sim::click(page().Row(2), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return page().SectionPicker().isShown(); }));
    ASSERT_EQ(page().SectionPicker().picker().keys().PickerItemCount, 6);
    expectKeyTextsFit("group page families");
    closePage();
}

// The record lists of the group-profile page (names such as "8-DL100x100x10") and of the profile page
// ("270-CHS114.3x3.6") show every number and name whole.
TEST_F(Kiv1WindowFitScenarioTest, TheLibraryPagesListEveryNameWhole)
{
    ASSERT_GE(s().GroupProfileCount, 10);
    ASSERT_GE(s().ProfileCount, 100);
    const struct {
        int command, kind, count;
        const char* picture;
    } pages[] = {{11, GroupProfilePageKind, s().GroupProfileCount, "kiv1_group_profile_page"},
                 {10, ProfilePageKind, s().ProfileCount, "kiv1_profile_page"}};
    for (const auto& p : pages) {
        ASSERT_NO_FATAL_FAILURE(openPage(p.command, p.kind));
        platform::ListBox& list = page().RecordList();
        ASSERT_EQ(list.listCount(), p.count + 1);
        const int room = list.textRoom();
        EXPECT_GE(room, 70) << "the list's own width less its scroll bar and margins";
        for (int i = 0; i < list.listCount(); ++i)
            EXPECT_LE(TextWidth(list.font(), list.list(i)), room) << p.kind << ": \"" << list.list(i) << "\"";
        EXPECT_GE(list.font().size, 6.0);
        gallery::save(platform::windowPicture(page().Form()), p.picture);
        closePage();
    }
}

// ---------------------------------------------------------------- the pages' row captions

class Kiv1PageCaptionFitTest : public Kiv1ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1PageCaptionFitTest() : Kiv1ProgramTest("kiv1_page_caption_fit", 1024, 768, GetParam()) {}
};

// Every row caption of the joint and member pages shows whole beside its box, in Turkish (0) and English (1):
// the joint page's "3-RUZGAR SOL  Mx   (tm)" showed up to "(tm", the member page's "Ix moment of inertia
// cm4" up to "cm". The boxes stand right of the caption column, the column does not run under them.
TEST_P(Kiv1PageCaptionFitTest, EveryRowCaptionShowsWhole)
{
    for (const int kind : {JointPageKind, MemberPageKind}) {
        SCOPED_TRACE(kind);
        clickButton(w().Command(kind));
        PlaneDataEntryPage& page = program->Page();
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Form().visible(); }));
        ASSERT_EQ(page.Kind(), kind);
        int shown = 0;
        for (int i = 0; i < 40 && page.Caption(i).visible(); ++i, ++shown) {
            const platform::Label& caption = page.Caption(i);
            EXPECT_LE(TextWidth(caption.font(), caption.caption()), caption.width()) << "\"" << caption.caption() << "\"";
            EXPECT_LE(caption.left() + caption.width(), page.Row(i).left()) << "\"" << caption.caption() << "\"";
        }
        EXPECT_GE(shown, 5);
        gallery::save(platform::windowPicture(page.Form()),
                      std::string(kind == JointPageKind ? "kiv1_joint_page" : "kiv1_member_page") +
                          (GetParam() == 0 ? "_turkish" : "_english"));
        sim::click(page.Caption(0), {4, 4}, platform::MouseButton::Right);
        ASSERT_TRUE(sim::waitUntil([&] { return !page.Loaded(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1PageCaptionFitTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

class Kiv1MainDataCaptionFitTest : public Kiv1ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1MainDataCaptionFitTest() : Kiv1ProgramTest("kiv1_main_data_caption_fit", 1024, 768, GetParam()) {}
};

// The main data form's captions show whole, in Turkish (0) and English (1), measured with their font's
// metrics, and end before the boxes beside them.
TEST_P(Kiv1MainDataCaptionFitTest, EveryCaptionShowsWhole)
{
    clickButton(w().Command(12));
    PlaneMainDataForm& data = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return data.Loaded() && data.Form().visible(); }));
    for (int i = 0; i < 3; ++i) {
        const platform::Label& caption = data.MainCaption(i);
        const int width = TextWidth(caption.font(), caption.caption());
        EXPECT_LE(width, caption.width()) << "\"" << caption.caption() << "\"";
        EXPECT_LE(caption.left() + width, data.MainField(i).left()) << "\"" << caption.caption() << "\"";
        EXPECT_GE(caption.font().size, platform::LeastLegibleFontSize) << caption.caption();
    }
    gallery::save(platform::windowPicture(data.Form()), GetParam() == 0 ? "kiv1_main_data_turkish" : "kiv1_main_data_english");
    data.Form().unload();
    ASSERT_TRUE(sim::waitUntil([&] { return !data.Loaded(); }));
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1MainDataCaptionFitTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

// The concrete section "30x30" picked from the picker: the page fills the rectangle's values (A = 30 · 30
// = 900 cm², I = 30 · 30³ / 12 = 67500 cm⁴), while the library also holds the angle L30x30x3, whose name
// contains the text. The preview shows the square, and the member drawn with the drawing key is drawn as
// the 300 mm wide rectangle, not as the 30 mm angle.
TEST_F(Kiv1WindowFitScenarioTest, AConcreteSectionIsDrawnAsTheRectangleItsValuesDescribe)
{
    bool angleInLibrary = false;
    for (int p = 1; p <= s().ProfileCount; ++p) angleInLibrary |= TrimRight(s().ProfileTable[p].Name) == "L30x30x3";
    ASSERT_TRUE(angleInLibrary);

    clickButton(w().Command(7));  // snap to the 1 m grid
    ASSERT_NO_FATAL_FAILURE(openPage(13, MemberPageKind));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(page().Row(0), "C1"));
    sim::click(page().Row(1), {4, 4});
    SectionPickerPanel& panel = page().SectionPicker();
    ASSERT_TRUE(sim::waitUntil([&] { return panel.isShown(); }));
    clickPickerKey(PickerFamilyRectangles);
    int key = 0;
    for (int n = 1; n <= panel.picker().keys().PickerItemCount; ++n)
        if (panel.picker().keys().PickerItemText[static_cast<std::size_t>(n)] == "30x30") key = n;
    ASSERT_GT(key, 0);
    clickPickerKey(key);
    ASSERT_EQ(page().Row(1).text(), "30x30");
    EXPECT_DOUBLE_EQ(platform::text::ParseNumber(page().Row(9).text()), 900);
    EXPECT_DOUBLE_EQ(platform::text::ParseNumber(page().Row(10).text()), 67500);

    // The preview: a filled square, the whole of its bounding box blue.
    const platform::Surface preview = platform::windowPicture(page().Preview());
    gallery::save(platform::windowPicture(page().Form()), "kiv1_member_page_30x30");
    constexpr platform::Colour fill = 0xFF0000;
    int left = preview.width(), right = -1, top = preview.height(), bottom = -1, blue = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            if (preview.pixel(x, y) == fill) {
                ++blue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GT(blue, 0);
    const int boxWidth = right - left + 1, boxHeight = bottom - top + 1;
    EXPECT_NEAR(boxWidth, boxHeight, 2) << "a square";
    EXPECT_GT(blue, 0.9 * boxWidth * boxHeight) << "filled, not an angle's two legs";

    // The member drawn with the page's key from (0, 0) to (0, 3): a column whose band is 0.3 m wide.
    clickButton(page().PageKey(0));
    ASSERT_TRUE(sim::waitUntil([&] { return !page().Loaded(); }));
    for (const double y : {0.0, 3.0}) {
        const PixelPosition p = ModelToCanvas(s(), 0, y);
        const platform::Point at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
        sim::moveMouse(w().Canvas(), at);
        sim::click(w().Canvas(), at);
    }
    ASSERT_TRUE(sim::waitUntil([&] { return page().Loaded() && page().Form().visible(); }));
    closePage();
    ASSERT_EQ(s().MemberCount, 1);
    EXPECT_EQ(TrimRight(s().PlaneMemberTable[1].Section), "30x30");
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Area, 900);
    EXPECT_FLOAT_EQ(s().PlaneMemberTable[1].Ix, 67500);

    w().fitAndRedraw();
    sim::flush();
    const platform::Surface canvas = platform::windowPicture(w().Canvas());
    gallery::save(canvas, "kiv1_canvas_30x30_column");
    const PixelPosition mid = ModelToCanvas(s(), 0, 1.5);
    const int row = static_cast<int>(std::lround(mid.y)), axis = static_cast<int>(std::lround(mid.x));
    const int reach = static_cast<int>(0.3 * s().ViewScale) + 10;
    const platform::Colour back = canvas.pixel(axis - reach - 5, row);
    int first = canvas.width(), last = -1;
    for (int x = std::max(0, axis - reach); x <= std::min(canvas.width() - 1, axis + reach); ++x)
        if (canvas.pixel(x, row) != back) first = std::min(first, x), last = std::max(last, x);
    ASSERT_GE(last, first);
    EXPECT_NEAR(last - first, 0.3 * s().ViewScale, 2.0) << "the band of a 300 mm wide rectangle at " << s().ViewScale << " px/m";
}

// ---------------------------------------------------------------- the top bar's title

class Kiv1TopBarLanguageTest : public Kiv1ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1TopBarLanguageTest() : Kiv1ProgramTest("kiv1_top_bar_language", 1024, 768, GetParam()) {}
};

// The top bar's title follows the language setting, as Kiv3D's does: in English it stayed "YAPI TASARIMI".
TEST_P(Kiv1TopBarLanguageTest, TheTopBarTitleIsInTheChosenLanguage)
{
    ASSERT_EQ(s().LanguageFlag, GetParam());
    test_support::ExpectTopBarTitleIn(w().TopBar(), GetParam());
    gallery::save(platform::windowPicture(w().TopBar().window()),
                  std::string("kiv1_top_bar_") + (GetParam() == 0 ? "turkish" : "english"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1TopBarLanguageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Turkish" : "English"; });

}  // namespace
}  // namespace kiv1
