#pragma once
// The plan and section views as the main window uses them.
//
// Wiring in the main window:
//   - Make one PlanSectionViews beside the program and analysis states (with the print engine's
//     DrawingPrintState when there is one) and pass views.Factory() as the ViewPaneFactory; it makes the
//     PLAN and KESIT panes and returns nothing for the 3D view, whose pane stays the main window's own.
//   - The main window's ViewHost forwards to the routines below: PlanZoomAll, SectionZoomAll,
//     RedrawAllViews (RedrawPlanAndSection for the plan and section part), SetLevelSlider, PlanSurfaceHeight.
//     Mode switches and the load-case list call SectionZoomAll (which hands over to the moment diagram's
//     zoom-all in results mode with moments on) or SectionCurrentPicture.
//   - The ViewHost's ShowPrompt and ClearPromptLine show the plane-choice prompt; RenewScene3D refreshes the
//     3D view after a slider moved while it is open.
// Every routine does nothing while its pane is not made or not loaded.

#include "spaceframe/ui/view_pane.h"
#include "spaceframe/views/plan_section_pane.h"
#include "spaceframe/views/view_context.h"
#include "spaceframe/views/view_interaction.h"

namespace kiv3d {

class PlanSectionViews {
public:
    PlanSectionViews(ProgramState& s, AnalysisState& a, DrawingPrintState* print = nullptr);

    // Makes the pane of the plan or the section view (null for the 3D view).
    ViewPaneFactory Factory();
    PlanSectionPane* Plan() { return plan_; }
    PlanSectionPane* Section() { return section_; }
    ViewContext& Context() { return context_; }
    // The mouse handling both canvases share.
    ViewInteraction& Interaction() { return interaction_; }

    void PlanZoomAll();
    void PlanRedraw();
    void SectionZoomAll();
    void SectionRedraw();
    void SectionResultsRedraw();
    void MomentDiagramZoomAll();
    void MomentDiagramRedraw();
    // The section view's picture for the mode and diagram switches in force.
    void SectionCurrentPicture();
    // The plan's and the section's part of RedrawAllViews.
    void RedrawPlanAndSection();
    void SetLevelSlider(ViewWindow view, const SliderValues& values);
    // A member clicked in view `from` while its plane-choice switch is on: the plane through it becomes the
    // section line and plan level (refused for a mostly vertical member or a point in plan: false, the switch
    // stays on), the other view zooms to it, the 3D view is renewed, and the switch and its button are
    // released (the plan also clears the prompt). The mouse handling calls it.
    bool PlaneChosenByMember(ViewWindow from, int member);
    // Height of the plan canvas in pixels (0 before the plan is made).
    double PlanSurfaceHeight() const;

private:
    PlanSectionPane* LoadedSection();

    ViewContext context_;
    ViewInteraction interaction_;
    PlanSectionPane* plan_ = nullptr;
    PlanSectionPane* section_ = nullptr;
};

}  // namespace kiv3d
