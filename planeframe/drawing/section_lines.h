#pragma once
// The side view of a member's cross-section: the lines parallel to the member axis where the section's
// edges lie (SectionLineCount, SectionLineOffset in mm, SectionLineHidden), for the section held in
// CurrentProfile (kind 1) or CurrentGroupProfile (kind 2) by PlaneClassifySectionName.

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The quarter turn of an angle in degrees, 0..3 also for negative angles.
int SectionQuarter(double angleDegrees);

// Rebuilds the line list for a section of this kind seen at this angle (the member's Angle + 90).
void BuildSectionLines(PlaneProgramState& s, int kind, double angleDegrees);

}  // namespace kiv1
