#pragma once
// The plan (PLAN) and section (KESIT) view windows inside the main window: a title bar with its close
// button, a black drawing canvas, three toolbar buttons (zoom all, the level slider's frame, the plane
// choice by a member) and the frame with the level slider ("ALL" above it in the plan). The window passes
// events on and draws; what they do lives in the plain routines beside it.
//
// Mouse work on the canvas (panning, zoom windows, the wheel, picking, snapping, selection and edits) is
// ViewInteraction's: it takes the events of Canvas().

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/kiv_mini_form.h"
#include "controls/sec_range.h"
#include "platform/qt/window.h"
#include "spaceframe/ui/view_pane.h"
#include "spaceframe/views/cursor_label.h"
#include "spaceframe/views/point_marker.h"
#include "spaceframe/views/view_context.h"
#include "spaceframe/views/view_tool_frame.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kiv3d {

class PlanSectionPane : public ViewPane {
public:
    // view is ViewWindow::Plan or ViewWindow::Section.
    PlanSectionPane(ViewWindow view, platform::Window& clientArea, ViewContext& context);
    ~PlanSectionPane() override;

    platform::Window& PaneWindow() override { return *window_; }
    void Show() override;
    void Unload() override;
    bool Loaded() const override { return loaded_; }
    void Resize() override;
    void ZoomAll() override;
    void Redraw() override;
    void SetLevelSlider(const SliderValues& values) override { SetSliderValues(values); }
    double SurfaceHeight() const override;

    ViewWindow View() const { return view_; }
    bool IsPlan() const { return view_ == ViewWindow::Plan; }
    // The drawing canvas (SCR) and its picture.
    platform::Window& Canvas() { return *canvas_; }
    platform::Surface& CanvasSurface() { return canvas_->surface(); }
    // The level slider, its frame, the "ALL" button (plan only, else null), the toolbar buttons 0..2.
    controls::SecRange& Slider() { return *slider_; }
    controls::ButFrm& SliderFrame() { return *frame_; }
    controls::Button* AllButton() { return all_.get(); }
    controls::Button& ToolbarButton(int index) { return *buttons_[static_cast<std::size_t>(index)]; }
    controls::KivMiniForm& TitleBar() { return *title_; }
    // The pop-up tool list and the cursor label on the canvas.
    ViewToolFrame& ToolFrame() { return *toolFrame_; }
    CursorLabel& Label() { return *label_; }
    // The marker of the pointer's place in the other view (PoiShp).
    PointMarker& Marker() { return *marker_; }
    void HidePointMarker() override { marker_->Hide(); }
    // Called before each drawing of the canvas; `fitted` for a fit to the whole model (a new model). Hides
    // the cursor label when the drawing shows other objects than those it named.
    void NoteDrawing(bool fitted);

    // Shows the slider's values as the model core set them (no Change is raised).
    void SetSliderValues(const SliderValues& values);
    // What the slider's release does: the plan band or the section plane moves and the views redraw.
    void SliderChanged(bool allPressed = false);

private:
    void Build();
    void ShowTitle();
    void ToolbarClick(int index);

    ViewWindow view_;
    ViewContext& c_;
    bool loaded_ = false;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<controls::KivMiniForm> title_;
    std::unique_ptr<platform::Window> canvas_;
    std::array<std::unique_ptr<controls::Button>, 3> buttons_;
    std::unique_ptr<controls::ButFrm> frame_;
    std::unique_ptr<controls::SecRange> slider_;
    std::unique_ptr<controls::Button> all_;
    std::unique_ptr<ViewToolFrame> toolFrame_;
    std::unique_ptr<CursorLabel> label_;
    std::unique_ptr<PointMarker> marker_;
    std::int32_t drawnResultsMode_ = 0;  // the results mode of the last drawing
};

}  // namespace kiv3d
