// Contact sheet: every control of this folder in each of its styles and states,
// written as PNG files under build/gallery/ for review. Each image must be
// written and must not be blank.
#include <gtest/gtest.h>

#include <string>

#include "control_test_form.h"
#include "tests/support/gallery.h"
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
    void Save(const platform::Window& w, const std::string& name)
    {
        sim::flush();
        gallery::save(platform::windowPicture(w), name);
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
        Save(bands.window(), "lab_back_filltype" + std::to_string(fill));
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
        Save(logo.window(), std::string("cad_logo_") + name);
    }
    CadLogo coloured(form.get(), "CadLogo1");
    coloured.window().setGeometry(0, 0, 39, 320);
    coloured.SetBackColor(platform::rgb(150, 200, 240));
    coloured.SetCaption("KIV3D");
    Save(coloured.window(), "cad_logo_coloured");
}

TEST_F(ControlsGallery, DialogTitleBar)
{
    for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        KivForm bar(form.get(), "KivForm1");
        bar.window().setGeometry(0, 0, 420, 29);
        bar.SetCaption("GENEL STATIK SONUCLAR");
        bar.SetButtonOk(true);
        bar.SetStyle(static_cast<std::int16_t>(style));
        Save(bar.window(), "kiv_form_style" + std::to_string(style));
    }
    KivForm bar(form.get(), "KivForm1");
    bar.window().setGeometry(0, 0, 420, 29);
    bar.SetCaption("DIALOG");
    bar.SetButtonOk(true);
    bar.SetStyle(6);
    sim::moveMouse(bar.OkButton(), {10, 10});
    Save(bar.window(), "kiv_form_ok_hover");
    sim::pressMouse(bar.OkButton(), platform::MouseButton::Left, {10, 10});
    Save(bar.window(), "kiv_form_ok_pressed");
    sim::releaseMouse(bar.OkButton(), platform::MouseButton::Left, {10, 10});
    sim::moveMouse(bar.CloseButton(), {5, 5});
    Save(bar.window(), "kiv_form_close_hover");
    sim::moveMouseAway();
    bar.SetCloseEnabled(false);
    Save(bar.window(), "kiv_form_close_disabled");
    bar.SetButtonOk(false);
    bar.SetCloseEnabled(true);
    Save(bar.window(), "kiv_form_no_ok");
}

TEST_F(ControlsGallery, ToolWindowTitleBar)
{
    KivMiniForm bar(form.get(), "KivMiniForm1");
    bar.window().setGeometry(0, 0, 400, 27);
    bar.SetCaption("PLAN");
    Save(bar.window(), "kiv_mini_form_normal");
    const platform::Rect close = bar.CloseRect();
    sim::moveMouse(bar.window(), {close.left + 10, close.top + 10});
    Save(bar.window(), "kiv_mini_form_close_hover");
    sim::pressMouse(bar.window(), platform::MouseButton::Right, {close.left + 10, close.top + 10});
    sim::moveMouse(bar.window(), {close.left + 10, close.top + 11});
    sim::releaseMouse(bar.window(), platform::MouseButton::Right, {close.left + 10, close.top + 11});
    form->onQueryUnload = [](bool& cancel) { cancel = true; };
    sim::pressMouse(bar.window(), platform::MouseButton::Left, {close.left + 10, close.top + 10});
    Save(bar.window(), "kiv_mini_form_close_pressed");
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
        Save(bar.window(), "top_bar_style" + std::to_string(style));
    }
    OutTopBar bar(form.get(), "KivTopBar1");
    bar.window().setGeometry(0, 0, 800, 80);
    bar.SetLISAN(1);
    Save(bar.window(), "top_bar_english");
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
    Save(slider.window(), "sec_range_new");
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
