/*
 * Builds and runs one plan or section pane. The constructor makes a hidden window with its title,
 * canvas, buttons and level slider. Show marks the pane loaded and lays it out, and Unload hides
 * it again and ends any pending plane choice. Redraw and ZoomAll do nothing until the pane is
 * loaded, and each first lets NoteDrawing hide a stale cursor label. Releasing the slider goes
 * through SliderChanged, which hands the values to the plan or section routines.
 */
#include "spaceframe/views/plan_section_pane.h"

#include "platform/qt/geometry.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/views/level_slider.h"
#include "spaceframe/views/moment_diagram.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"

#include <algorithm>

namespace kiv3d {
namespace {

constexpr int kTitleHeight = 27;  // pixels
constexpr int kButtonSize = 25;

int Twips(double twips) { return platform::twipsToPixels(twips); }

}  // namespace

PlanSectionPane::PlanSectionPane(ViewWindow view, platform::Window& clientArea, ViewContext& context)
    : view_(view), c_(context)
{
    window_ = std::make_unique<platform::Window>(&clientArea);
    window_->setName(IsPlan() ? "PLAN" : "KESIT");
    window_->setBackColor(0);
    // The window stays hidden until Show, and the canvas's resize handler also waits for loaded_,
    // so building and laying out the pane draw nothing.
    window_->setVisible(false);
    Build();
    window_->onResize = [this] { Resize(); };
}

PlanSectionPane::~PlanSectionPane() = default;

void PlanSectionPane::Build()
{
    title_ = std::make_unique<controls::KivMiniForm>(window_.get(), "KivMiniForm1");
    title_->initProperties();
    ShowTitle();
    title_->window().setTag(IsPlan() ? "PLAN VIEW    " : "SECTION VIEW  ");
    title_->CloseRequested = [this] {
        if (CloseRequested) CloseRequested();
    };

    canvas_ = std::make_unique<platform::Window>(window_.get());
    canvas_->setName("SCR");
    canvas_->setBackColor(0);
    canvas_->surface().setBackColor(0);
    canvas_->onResize = [this] {
        if (loaded_) Redraw();
    };

    static constexpr const char* tipsPlan[3][2] = {
        {"zoom all", ""}, {"plan katman ayari", "plan layer setting"}, {"dikey kesit secimi", "select vertical section"}};
    static constexpr const char* tipsSection[3][2] = {
        {"zoom all", ""}, {"kesit katman ayari", "section layer setting"}, {"yatay kesit secimi", "select horizontal section"}};
    // Column 0 becomes the tooltip and column 1 the tag, the tag only for buttons 1 and 2; the
    // zoom button's empty second text is never used.
    const auto& tips = IsPlan() ? tipsPlan : tipsSection;
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_unique<controls::Button>(window_.get());
        b->initProperties();
        b->setIndex(i);
        b->setName("Button1");
        b->setStyle(10);
        b->setBackColor(0xFFC0C0);
        b->setBackOver(0xC0E0FF);
        b->setColorScheme(2);
        b->setHandPointer(true);
        b->setFontName("Microsoft Sans Serif");
        b->setFontSize(IsPlan() ? 8.25 : 7.5);
        b->setCaption(i == 0 ? "Z" : i == 1 ? "L" : "S");
        // Buttons 1 and 2 toggle and keep a checked value that ToolbarClick reads; button 0 is a
        // plain push.
        b->setCheckBoxBehaviour(i > 0);
        b->window().setToolTipText(tips[i][0]);
        if (i > 0) b->window().setTag(tips[i][1]);
        // The index is captured by value, so each button reports its own place.
        b->onClick = [this, i] { ToolbarClick(i); };
        buttons_[static_cast<std::size_t>(i)] = std::move(b);
    }

    frame_ = std::make_unique<controls::ButFrm>(canvas_.get());
    frame_->initProperties();
    frame_->setName("ButFrm1");
    frame_->SetCaption(IsPlan() ? "Z" : "XY");
    platform::Font frameFont;
    frameFont.name = "Tahoma";
    frameFont.size = 6;
    frameFont.bold = true;
    frame_->SetFont(frameFont);
    frame_->SetTextColor(0x800000);
    frame_->SetBorderType(6);
    frame_->window().setGeometry(0, 0, Twips(IsPlan() ? 735 : 705), Twips(IsPlan() ? 6405 : 3270));
    frame_->window().setVisible(false);

    slider_ = std::make_unique<controls::SecRange>(&frame_->window(), "SecRange1");
    slider_->initProperties();
    slider_->window().setGeometry(Twips(30), Twips(IsPlan() ? 465 : 195), Twips(IsPlan() ? 660 : 600), 200);
    slider_->SetPlusValue(IsPlan() ? 300 : 100);
    // The values go in as Max, Min, Level, UpperValue and LowerValue. The plan starts with range
    // 300..700, level 500 and band 400..600.
    if (IsPlan())
        SetSliderValues({700, 300, 500, 600, 400});
    else
        SetSliderValues({200, -200, 0, 100, -100});
    slider_->Change = [this] { SliderChanged(false); };

    if (IsPlan()) {
        all_ = std::make_unique<controls::Button>(&frame_->window());
        all_->initProperties();
        all_->setName("SecAll");
        all_->setStyle(2);
        all_->setCaption("ALL");
        platform::Font allFont;
        allFont.name = "Tahoma";
        allFont.size = 8.25;
        allFont.bold = true;
        all_->setFont(allFont);
        all_->setBackColor(0xD8E9EC);
        all_->window().setGeometry(Twips(105), Twips(180), Twips(525), Twips(255));
        all_->onClick = [this] { SliderChanged(true); };
    }

    toolFrame_ = std::make_unique<ViewToolFrame>(*canvas_);
    label_ = std::make_unique<CursorLabel>(*canvas_);
    marker_ = std::make_unique<PointMarker>(*canvas_);
}

// The title in the chosen language; the pane is built before the start-up reads the language setting.
void PlanSectionPane::ShowTitle()
{
    ProgramState& s = c_.s;
    title_->SetCaption(IsPlan() ? PickLanguageText(s, "PLAN GORUNUSU", "PLAN VIEW")
                                : PickLanguageText(s, "KESIT GORUNUSU", "SECTION VIEW"));
}

void PlanSectionPane::Show()
{
    ShowTitle();
    // loaded_ is set before Resize so that the canvas resize it causes can already redraw.
    loaded_ = true;
    window_->setVisible(true);
    Resize();
}

void PlanSectionPane::Unload()
{
    ProgramState& s = c_.s;
    // Index 1 holds the plan's plane choice and index 0 the section's. Unloading ends a pending
    // choice and unchecks its button.
    s.PlaneChoiceSwitches[IsPlan() ? 1 : 0] = 0;
    if (buttons_[2]->value()) buttons_[2]->setValue(false);
    toolFrame_->Hide();
    label_->Hide();
    marker_->Hide();
    window_->setVisible(false);
    // From here on, Redraw and ZoomAll return at once.
    loaded_ = false;
}

void PlanSectionPane::Resize()
{
    const int w = window_->width(), h = window_->height();
    title_->window().setGeometry(0, 0, w, kTitleHeight);
    canvas_->setGeometry(0, kTitleHeight, std::max(w, 1), std::max(h - kTitleHeight, 1));
    for (int i = 0; i < 3; ++i) {
        platform::Window& b = buttons_[static_cast<std::size_t>(i)]->window();
        // Buttons are laid out right to left from 55 pixels before the right edge: w = 400 gives x
        // = 345, 320 and 295. Each is a 25-pixel square brought above the title.
        b.setGeometry(w - 55 - 25 * i, 0, kButtonSize, kButtonSize);
        b.bringToFront();
    }
    platform::Window& f = frame_->window();
    // The frame sits against the canvas's right edge with a 4-pixel gap, never left of 0, and is
    // at least 40 pixels tall.
    f.setGeometry(std::max(0, canvas_->width() - f.width() - 4), 0, f.width(), std::max(canvas_->height() - 10, 40));
    platform::Window& r = slider_->window();
    // The slider fills the frame down to 5 pixels above its bottom and is at least 20 pixels high.
    r.setHeight(std::max(f.height() - 5 - r.top(), 20));
}

void PlanSectionPane::ZoomAll()
{
    if (!loaded_) return;
    NoteDrawing(true);
    if (IsPlan())
        PlanZoomAll(c_, CanvasSurface());
    else
        SectionZoomAll(c_, CanvasSurface());
}

void PlanSectionPane::Redraw()
{
    if (!loaded_) return;
    NoteDrawing(false);
    if (IsPlan())
        PlanRedraw(c_, CanvasSurface());
    else
        SectionCurrentPicture(c_, CanvasSurface());
}

void PlanSectionPane::NoteDrawing(bool fitted)
{
    // A fit to a new model, or a switch between data input and results, draws other objects under the
    // cursor label: it no longer names what lies under the pointer.
    if (fitted || c_.s.ResultsMode != drawnResultsMode_) label_->Hide();
    // It is stored after the check, so the next drawing compares against this one.
    drawnResultsMode_ = c_.s.ResultsMode;
}

double PlanSectionPane::SurfaceHeight() const { return canvas_->height(); }

void PlanSectionPane::SetSliderValues(const SliderValues& v)
{
    // Widen the range first, so that no value is held by the old range on its way in.
    slider_->SetMax(std::max(v.Max, slider_->Max()));
    slider_->SetMin(std::min(v.Min, slider_->Min()));
    // For example, going from range 300..700 to values 100..200 with level 150 would otherwise hit
    // a range whose minimum is still 300.
    slider_->SetLevel(v.Level);
    slider_->SetUpperValue(v.UpperValue);
    slider_->SetLowerValue(v.LowerValue);
    // Only now does the range narrow to the given Max and Min.
    slider_->SetMax(v.Max);
    slider_->SetMin(v.Min);
}

void PlanSectionPane::SliderChanged(bool allPressed)
{
    ProgramState& s = c_.s;
    const SliderValues now{slider_->Max(), slider_->Min(), slider_->Level(), slider_->UpperValue(), slider_->LowerValue()};
    if (IsPlan()) {
        // The plan routine gets the canvas height and returns the values to show, which may differ
        // from those read.
        SetSliderValues(PlanSliderChange(s, now, CanvasSurface().height(), allPressed));
        if (loaded_) PlanRedraw(c_, CanvasSurface());
    } else {
        SectionSliderChange(s, now);
        // The band moved: the moment diagram's marks follow it before the picture is drawn again.
        if (s.ResultsMode != 0 && s.ShowMoments == 1) MarkMomentDiagramElements(c_);
        if (loaded_) SectionCurrentPicture(c_, CanvasSurface());
    }
    // The 3D scene is renewed only while ViewFlags[2] is 1.
    if (s.ViewFlags[2] == 1) s.Host().RenewScene3D();
}

void PlanSectionPane::ToolbarClick(int index)
{
    ProgramState& s = c_.s;
    // Any toolbar click first ends an active selection.
    if (s.SelectionActive == 1) s.SelectionActive = 0;
    switch (index) {
    case 0:
        ZoomAll();
        break;
    case 1:
        // The frame's visibility follows the checked state of button 1.
        frame_->window().setVisible(buttons_[1]->value());
        if (buttons_[1]->value()) frame_->window().bringToFront();
        break;
    case 2: {
        const bool on = buttons_[2]->value();
        s.PlaneChoiceSwitches[IsPlan() ? 1 : 0] = on ? 1 : 0;
        // Turning the choice off clears the prompt. Turning it on prompts for a member: the plan
        // pane asks for the section plane, and the section pane asks for the plan plane.
        if (!on)
            s.Host().ClearPromptLine();
        else if (IsPlan())
            s.Host().ShowPrompt(PickLanguageText(s, "Kesit duzlemi icin eleman secin", "Select member for section plane"));
        else
            s.Host().ShowPrompt(PickLanguageText(s, "Plan duzlemi icin eleman secin", "Select member for Plan plane  "));
        break;
    }
    default:
        break;
    }
}

}  // namespace kiv3d
