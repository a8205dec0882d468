#pragma once
// What the views' level sliders and the plane choice by a member do to the view-plane state: the plan
// level and its height band, the section line's sideways shift and its depth band.

#include "spaceframe/model/program_state.h"
#include "spaceframe/model/view_host.h"

namespace kiv3d {

// The plan slider was released (or "ALL" pressed: allPressed). Sets the plan band and level from the
// slider's values, marks the joints in the band, and returns the slider's values as they must be shown
// afterwards (the range refitted when the canvas shows more than 30 pixels per metre of model height or
// "ALL" is pressed; the band widened to the whole model with "ALL"). canvasHeight is the plan canvas's
// height in pixels. Nothing is redrawn.
SliderValues PlanSliderChange(ProgramState& s, const SliderValues& slider, double canvasHeight, bool allPressed);

// The section slider was released: sets the depth band and moves the section line sideways by the change
// of the level. Nothing is redrawn.
void SectionSliderChange(ProgramState& s, const SliderValues& slider);

// The plane through member `member` chosen in a view: refused (false, nothing changed) for a mostly
// vertical member or one that is a point in plan, else the section line and plan level are set from its
// ends and the views refitted (FitViewWindows mode 1).
bool ChoosePlaneByMember(ProgramState& s, int member);

}  // namespace kiv3d
