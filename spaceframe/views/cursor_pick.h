#pragma once
// What lies under the pointer of the plan or section view (hover), and which model point a click there
// means (snapping to the snap step, a joint, a member's node points or its line). Points are in the view's
// own coordinates: (X, Y) in the plan, (h, Z) in the section view. The pick tolerance is 7 pixels.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view_gestures.h"

#include <string>
#include <vector>

namespace kiv3d {

inline constexpr double PickTolerancePixels = 7;

// The shared result of the last identification. CurrentRecord is the program state's own.
struct CursorPickState {
    int HoverKind = 0;                // 0 nothing, 1 a member (an analysis element in results mode), 2 a joint
    int PickCandidateCount = 0;
    std::vector<int> PickCandidates;  // joints or members under the pointer, in table order
    std::string HoverText;            // label beside the pointer; kept until the next identification writes it
    int HoverCode = 0;                // HoverKind + 10 × CurrentRecord when two or more were found
    double PickTolerance = 0;         // 7 pixels in metres
    int ActiveJoint = 0;              // the member a two-click member command works on, or the joint shifted
};

// Data mode: the joints under the pointer (a circle), else the members (their line).
void IdentifyAtCursor(ProgramState& s, CursorPickState& p, GestureViewKind view, double x, double y);
// Results mode: the first analysis element under the pointer; none while the deformed shape shows.
void IdentifyElementAtCursor(ProgramState& s, CursorPickState& p, GestureViewKind view, double x, double y);
// A member choosing a plane: plan line members only; in the section view every member.
void PlanMemberAtCursor(ProgramState& s, CursorPickState& p, double x, double y);
void SectionMemberAtCursor(ProgramState& s, CursorPickState& p, double h, double v);

// A snapped click: the model point, its pixel (the click's own unless the snap moved it) and the joint it
// snapped to or added (0 none).
struct SnappedPoint {
    double X = 0, Y = 0;
    double PixelX = 0, PixelY = 0;
    int Joint = 0;
};
// Object snapping: a joint in a square of the tolerance, else the first member (in table order) whose node
// point or line lies within it; a joint is added at that member point, hosted by the member.
SnappedPoint ScreenToModel(ProgramState& s, CursorPickState& p, GestureViewKind view, double px, double py);
// The click rule: rounding to the snap step when it is on (a step of 0 or less counts as off), else object
// snapping when the grid is on, else the plain point.
SnappedPoint SnapClick(ProgramState& s, CursorPickState& p, GestureViewKind view, double px, double py);
// The joint at the view point (x, y), adding a free one there when there is none; 0 when the joint table is
// full (message shown).
int FindOrAddJoint(ProgramState& s, CursorPickState& p, GestureViewKind view, double x, double y);

}  // namespace kiv3d
