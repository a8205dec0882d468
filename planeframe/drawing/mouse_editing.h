#pragma once
// Mouse editing on the plane-frame canvas: hover picking, snapping to joints, member node points and
// the snap grid, placing, copying and editing members by two clicks, and moving joints.
//
// Appending a joint or a member is refused at the table limits (2000 rows): the step then changes
// nothing further and the host shows a message.

#include <string>
#include <vector>

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Pick distance in metres: 7 pixels at the current scale.
double PickToleranceOf(const PlaneProgramState& s);

// 0 when (px, py) lies within tolerance of the segment (x1, y1)–(x2, y2), else 10 (all in metres).
int PointNearSegment(double x1, double y1, double x2, double y2, double px, double py, double tolerance);

// Hover picking in the input drawing: the first joint within 7 pixels (HoverKind 2), else the
// lowest-numbered member passing within them (HoverKind 1); sets CurrentRecord and CursorLabel.
void ShowJointLabel(PlaneProgramState& s, double x, double y);
// The same on the analysis elements of the results drawing; finds nothing while the deformed shape is shown.
void ShowElementLabel(PlaneProgramState& s, double x, double y);
inline void ShowCoordinateLabel(PlaneProgramState& s, double x, double y) { ShowElementLabel(s, x, y); }

// Canvas point (X, Y) to model point (x, y), snapped to the first joint within reach, else to the
// first member node point within reach (a joint is appended there; (X, Y) move onto it). joint is the
// joint found or appended, 0 when none (also when the joint table is full). Returns false only when a
// node point was found but the joint table had no room.
bool ScreenToModel(PlaneProgramState& s, double& X, double& Y, double& x, double& y, int& joint);

// The joint at model point (x, y) within reach, else a new joint appended there (a blank row with its
// load row cleared). Returns 0 when the joint table is full.
int FindOrAddJoint(PlaneProgramState& s, double x, double y);

// The message for a refused append (joint or member table full), in the chosen language.
std::string JointTableFullText(const PlaneProgramState& s);
std::string MemberTableFullText(const PlaneProgramState& s);

// Records a click as pick point PickStep; on the second click places the member's ends by SheetKind
// (13 draw, 17 copy, 18 edit; negative: one member from the context menu).
void DrawMemberByClicks(PlaneProgramState& s, PlaneCanvasHost& host, double X, double Y);

// ActiveJoint = CurrentRecord; one line from the far end of every member at that joint to (X, Y),
// however many members meet there. Shows them on the host and returns them.
std::vector<RubberBand> RubberBandLine(PlaneProgramState& s, PlaneCanvasHost& host, double X, double Y);

// Moves ActiveJoint to the clicked place (snapped as a member click is), carries the joints lying on
// its member lines along, tidies the joint table and redraws the model view.
void MoveJointToPoint(PlaneProgramState& s, PlaneCanvasHost& host, double X, double Y);

}  // namespace kiv1
