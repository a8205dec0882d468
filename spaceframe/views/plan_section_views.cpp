/*
 * Owns the drawing context shared by both panes and the mouse interaction. It creates the plan and
 * section panes through Factory and keeps raw pointers to them, then forwards redraw and zoom
 * requests to whichever pane is loaded. Each forwarding call first runs the pane's NoteDrawing,
 * passing true for zoom-alls, so the cursor label is hidden when the picture changes.
 */
#include "spaceframe/views/plan_section_views.h"

#include "spaceframe/views/displacement_diagram.h"
#include "spaceframe/views/level_slider.h"
#include "spaceframe/views/moment_diagram.h"
#include "spaceframe/views/plan_drawing.h"
#include "spaceframe/views/section_drawing.h"

namespace kiv3d {

PlanSectionViews::PlanSectionViews(ProgramState& s, AnalysisState& a, DrawingPrintState* print)
    : context_{s, a, print}, interaction_(s, *this)
{
}

ViewPaneFactory PlanSectionViews::Factory()
{
    return [this](ViewWindow view, platform::Window& clientArea) -> std::unique_ptr<ViewPane> {
        // The 3D view gets no pane from this factory.
        if (view == ViewWindow::View3D) return nullptr;
        auto pane = std::make_unique<PlanSectionPane>(view, clientArea, context_);
        (view == ViewWindow::Plan ? plan_ : section_) = pane.get();
        interaction_.Attach(*pane);
        return pane;
    };
}

// Returns null when the section pane was never created or is not loaded, so callers can skip with
// one test.
PlanSectionPane* PlanSectionViews::LoadedSection() { return section_ && section_->Loaded() ? section_ : nullptr; }

void PlanSectionViews::PlanZoomAll()
{
    if (!plan_ || !plan_->Loaded()) return;
    plan_->NoteDrawing(true);
    kiv3d::PlanZoomAll(context_, plan_->CanvasSurface());
}

void PlanSectionViews::PlanRedraw()
{
    if (!plan_ || !plan_->Loaded()) return;
    plan_->NoteDrawing(false);
    kiv3d::PlanRedraw(context_, plan_->CanvasSurface());
}

void PlanSectionViews::SectionZoomAll()
{
    if (auto* p = LoadedSection()) {
        p->NoteDrawing(true);
        kiv3d::SectionZoomAll(context_, p->CanvasSurface());
    }
}

void PlanSectionViews::SectionRedraw()
{
    if (auto* p = LoadedSection()) {
        p->NoteDrawing(false);
        kiv3d::SectionRedraw(context_, p->CanvasSurface());
    }
}

void PlanSectionViews::SectionResultsRedraw()
{
    if (auto* p = LoadedSection()) {
        p->NoteDrawing(false);
        kiv3d::SectionResultsRedraw(context_, p->CanvasSurface());
    }
}

void PlanSectionViews::MomentDiagramZoomAll()
{
    if (auto* p = LoadedSection()) {
        p->NoteDrawing(true);
        kiv3d::MomentDiagramZoomAll(context_, p->CanvasSurface());
    }
}

void PlanSectionViews::MomentDiagramRedraw()
{
    if (auto* p = LoadedSection()) {
        p->NoteDrawing(false);
        kiv3d::MomentDiagramRedraw(context_, p->CanvasSurface());
    }
}

void PlanSectionViews::SectionCurrentPicture()
{
    if (auto* p = LoadedSection()) {
        p->NoteDrawing(false);
        kiv3d::SectionCurrentPicture(context_, p->CanvasSurface());
    }
}

void PlanSectionViews::RedrawPlanAndSection()
{
    // ViewFlags[0] gates the plan and ViewFlags[1] the section.
    if (context_.s.ViewFlags[0] == 1) PlanRedraw();
    if (context_.s.ViewFlags[1] == 1) SectionCurrentPicture();
}

void PlanSectionViews::SetLevelSlider(ViewWindow view, const SliderValues& values)
{
    PlanSectionPane* pane = view == ViewWindow::Plan ? plan_ : view == ViewWindow::Section ? section_ : nullptr;
    if (pane) pane->SetSliderValues(values);
}

bool PlanSectionViews::PlaneChosenByMember(ViewWindow from, int member)
{
    ProgramState& s = context_.s;
    // When the member gives no plane, false is returned and nothing else changes.
    if (!ChoosePlaneByMember(s, member)) return false;
    PlanSectionPane* pane = from == ViewWindow::Plan ? plan_ : section_;
    // A choice made in one view re-fits the other: a choice in the plan fits the section to the
    // new plane, and the reverse.
    if (from == ViewWindow::Plan) {
        if (s.ViewFlags[1] == 1) SectionZoomAll();
    } else if (s.ViewFlags[0] == 1) {
        PlanZoomAll();
    }
    if (s.ViewFlags[2] == 1) s.Host().RenewScene3D();
    if (from == ViewWindow::Plan) s.Host().ClearPromptLine();
    s.PlaneChoiceSwitches[from == ViewWindow::Plan ? 1 : 0] = 0;
    // The choice is finished: the switch is cleared and the pane's button 2 is unchecked.
    if (pane && pane->ToolbarButton(2).value()) pane->ToolbarButton(2).setValue(false);
    return true;
}

// Returns 0 when no plan pane exists.
double PlanSectionViews::PlanSurfaceHeight() const { return plan_ ? plan_->Canvas().height() : 0; }

}  // namespace kiv3d
