// Contact sheet: every control of this folder in each of its styles and states,
// written as PNG files under build/gallery/ for review. Each image must be
// written, must not be blank, and shows the control's colours and captions where
// the control puts them.
#include <gtest/gtest.h>

#include <string>

#include "control_test_form.h"
#include "tests/support/gallery.h"
#include "tests/support/picture_checks.h"
#include "tests/support/title_bar_checks.h"
#include "platform/qt/window_picture.h"
#include "controls/cad_logo.h"
#include "controls/kiv_form.h"
#include "controls/kiv_mini_form.h"
#include "controls/lab_back.h"
#include "controls/out_top_bar.h"
#include "controls/sec_range.h"
#include "controls/xscroll.h"
#include "controls/yscroll.h"

using namespace controls;
using namespace controls_test;

namespace {

class ControlsGallery : public ControlTestForm {
protected:
    // The control as it shows (its child windows included), on the contact sheet.
    platform::Surface Save(const platform::Window& w, const std::string& name)
    {
        sim::flush();
        platform::Surface picture = platform::windowPicture(w);
        gallery::save(picture, name);
        picture_checks::expectNotBlank(picture, name, 2, 10);
        return picture;
    }
};

}  // namespace

TEST_F(ControlsGallery, RowBandBackground)
{
    for (int fill : {0, 1, 2}) {
        LabBack bands(form.get());
        bands.window().setGeometry(0, 0, 240, 10);
        bands.SetLHeight(22);
        bands.SetY_Bay(5);
        bands.SetFillType(fill);
        const platform::Surface picture = Save(bands.window(), "lab_back_filltype" + std::to_string(fill));
        // The white top edge of the first row band runs across the whole width.
        EXPECT_TRUE(picture_checks::allOf(picture, {0, 0, 240, 1}, 0xFFFFFFu)) << fill;
    }
}

TEST_F(ControlsGallery, LogoStrip)
{
    const std::pair<const char*, const char*> captions[] = {
        {"one_column", "KIV3D"}, {"two_columns", "YAPI^TASARIM"}, {"second_column_only", "^KIV3D"}};
    for (const auto& [name, caption] : captions) {
        CadLogo logo(form.get(), "CadLogo1");
        logo.window().setGeometry(0, 0, 39, 320);
        logo.SetCaption(caption);
        const platform::Surface picture = Save(logo.window(), std::string("cad_logo_") + name);
        // The caption runs down the strip in blue.
        picture_checks::expectCaptionIn(picture, picture_checks::whole(picture), 0xFF0000u, caption);
    }
    CadLogo coloured(form.get(), "CadLogo1");
    coloured.window().setGeometry(0, 0, 39, 320);
    coloured.SetBackColor(platform::rgb(150, 200, 240));
    coloured.SetCaption("KIV3D");
    const platform::Surface picture = Save(coloured.window(), "cad_logo_coloured");
    EXPECT_EQ(picture_checks::commonest(picture, picture_checks::whole(picture)), platform::rgb(150, 200, 240));
    picture_checks::expectCaptionIn(picture, picture_checks::whole(picture), 0xFF0000u, "KIV3D");
}

TEST_F(ControlsGallery, DialogTitleBar)
{
    for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        KivForm bar(form.get(), "KivForm1");
        bar.window().setGeometry(0, 0, 420, 29);
        bar.SetCaption("GENEL STATIK SONUCLAR");
        bar.SetButtonOk(true);
        bar.SetStyle(static_cast<std::int16_t>(style));
        const std::string name = "kiv_form_style" + std::to_string(style);
        picture_checks::expectTitleBar(Save(bar.window(), name), bar, bar.window(), name);
    }
    KivForm bar(form.get(), "KivForm1");
    bar.window().setGeometry(0, 0, 420, 29);
    bar.SetCaption("DIALOG");
    bar.SetButtonOk(true);
    bar.SetStyle(6);
    sim::moveMouse(bar.OkButton(), {10, 10});
    picture_checks::expectTitleBar(Save(bar.window(), "kiv_form_ok_hover"), bar, bar.window(), "kiv_form_ok_hover");
    sim::pressMouse(bar.OkButton(), platform::MouseButton::Left, {10, 10});
    picture_checks::expectTitleBar(Save(bar.window(), "kiv_form_ok_pressed"), bar, bar.window(), "kiv_form_ok_pressed");
    sim::releaseMouse(bar.OkButton(), platform::MouseButton::Left, {10, 10});
    sim::moveMouse(bar.CloseButton(), {5, 5});
    picture_checks::expectTitleBar(Save(bar.window(), "kiv_form_close_hover"), bar, bar.window(), "kiv_form_close_hover");
    sim::moveMouseAway();
    bar.SetCloseEnabled(false);
    picture_checks::expectTitleBar(Save(bar.window(), "kiv_form_close_disabled"), bar, bar.window(), "kiv_form_close_disabled");
    bar.SetButtonOk(false);
    bar.SetCloseEnabled(true);
    picture_checks::expectTitleBar(Save(bar.window(), "kiv_form_no_ok"), bar, bar.window(), "kiv_form_no_ok");
}

TEST_F(ControlsGallery, ToolWindowTitleBar)
{
    KivMiniForm bar(form.get(), "KivMiniForm1");
    bar.window().setGeometry(0, 0, 400, 27);
    bar.SetCaption("PLAN");
    picture_checks::expectCaptionIn(Save(bar.window(), "kiv_mini_form_normal"), {0, 0, bar.CloseRect().left, 27}, platform::rgb(0, 0, 192), "PLAN");
    const platform::Rect close = bar.CloseRect();
    sim::moveMouse(bar.window(), {close.left + 10, close.top + 10});
    picture_checks::expectCaptionIn(Save(bar.window(), "kiv_mini_form_close_hover"), {0, 0, bar.CloseRect().left, 27}, platform::rgb(0, 0, 192), "PLAN");
    sim::pressMouse(bar.window(), platform::MouseButton::Right, {close.left + 10, close.top + 10});
    sim::moveMouse(bar.window(), {close.left + 10, close.top + 11});
    sim::releaseMouse(bar.window(), platform::MouseButton::Right, {close.left + 10, close.top + 11});
    form->onQueryUnload = [](bool& cancel) { cancel = true; };
    sim::pressMouse(bar.window(), platform::MouseButton::Left, {close.left + 10, close.top + 10});
    picture_checks::expectCaptionIn(Save(bar.window(), "kiv_mini_form_close_pressed"), {0, 0, bar.CloseRect().left, 27}, platform::rgb(0, 0, 192), "PLAN");
    sim::releaseMouse(bar.window(), platform::MouseButton::Left, {close.left + 10, close.top + 10});
}

TEST_F(ControlsGallery, MainWindowTopBar)
{
    form->setGeometry(50, 50, 1016, 200);
    for (int style = 0; style <= 4; ++style) {
        OutTopBar bar(form.get(), "KivTopBar1");
        bar.window().setGeometry(0, 0, 800, 80);
        bar.SetStyle(static_cast<std::int16_t>(style));
        bar.window().setWidth(801);  // the band line takes its colour at a resize
        bar.SetPROJE("OFIS BINASI");
        const std::string name = "top_bar_style" + std::to_string(style);
        // The program's title in white on the band, from (24, 17) on.
        picture_checks::expectCaptionIn(Save(bar.window(), name), {24, 12, 400, 45}, 0xFFFFFFu, name + " title");
    }
    OutTopBar bar(form.get(), "KivTopBar1");
    bar.window().setGeometry(0, 0, 800, 80);
    bar.SetLISAN(1);
    picture_checks::expectCaptionIn(Save(bar.window(), "top_bar_english"), {24, 12, 400, 45}, 0xFFFFFFu, "top_bar_english title");
    const platform::Rect close = bar.ButtonRect(OutTopBar::kClose);
    const platform::Rect minimise = bar.ButtonRect(OutTopBar::kMinimise);
    sim::moveMouse(bar.window(), {close.left + 13, 10});
    Save(bar.window(), "top_bar_close_hover");
    sim::pressMouse(bar.window(), platform::MouseButton::Left, {close.left + 13, 10});
    Save(bar.window(), "top_bar_close_pressed");
    bar.ButtonClick = [](std::int16_t&) {};
    sim::releaseMouse(bar.window(), platform::MouseButton::Left, {close.left + 13, 10});
    sim::moveMouse(bar.window(), {minimise.left + 13, 10});
    Save(bar.window(), "top_bar_minimise_hover");
    sim::moveMouseAway();
    bar.SetEnabled(false);
    Save(bar.window(), "top_bar_buttons_hidden");
}

TEST_F(ControlsGallery, RangeSlider)
{
    SecRange slider(form.get(), "SecRange1");
    slider.window().setGeometry(10, 10, 60, 360);
    const platform::Surface fresh = Save(slider.window(), "sec_range_new");
    // Its light blue back, "Max" in dark blue at its top and "Min" at its foot.
    EXPECT_EQ(picture_checks::commonest(fresh, picture_checks::whole(fresh)), platform::rgb(140, 190, 245));
    picture_checks::expectCaptionIn(fresh, {15, 0, 60, 14}, platform::rgb(0, 0, 128), "Max");
    picture_checks::expectCaptionIn(fresh, {15, 350, 60, 360}, platform::rgb(0, 0, 128), "Min");
    sim::moveMouse(slider.HandleWindow(SecRange::Handle::Upper), {9, 5});
    Save(slider.window(), "sec_range_upper_hover");
    sim::pressMouse(slider.HandleWindow(SecRange::Handle::Upper), platform::MouseButton::Left, {9, 5});
    sim::moveMouseTo(slider.HandleWindow(SecRange::Handle::Upper).toScreen({9, -30}));
    Save(slider.window(), "sec_range_upper_dragged");
    const platform::Point here = slider.window().fromScreen(platform::cursorPosition());
    sim::releaseMouse(slider.window(), platform::MouseButton::Left, here);
    Save(slider.window(), "sec_range_refitted");
    sim::moveMouseAway();
    slider.SetMin(-300);
    slider.SetMax(300);
    Save(slider.window(), "sec_range_wide_scale");
    slider.SetMax(-300);
    Save(slider.window(), "sec_range_no_scale");
}

TEST_F(ControlsGallery, ScrollBars)
{
    for (int value : {0, 50, 100}) {
        Xscroll x(form.get(), "Xscroll1");
        x.window().setGeometry(0, 0, 200, 14);
        x.SetValue(value);
        Save(x.window(), "xscroll_value" + std::to_string(value));
        Yscroll y(form.get(), "Yscroll1");
        y.window().setGeometry(0, 20, 14, 200);
        y.SetValue(value);
        Save(y.window(), "yscroll_value" + std::to_string(value));
    }
    Xscroll x(form.get(), "Xscroll1");
    x.window().setGeometry(0, 0, 200, 14);
    x.SetValue(30);
    sim::moveMouse(x.Thumb(), {5, 5});
    Save(x.window(), "xscroll_thumb_hover");
    sim::moveMouseAway();
    Yscroll y(form.get(), "Yscroll1");
    y.window().setGeometry(30, 20, 14, 200);
    y.SetValue(30);
    sim::moveMouse(y.Thumb(), {5, 5});
    Save(y.window(), "yscroll_thumb_hover");
}
