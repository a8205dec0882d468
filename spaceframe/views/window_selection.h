#pragma once
// Window selection in the plan and section views: a rectangle dragged on the canvas marks the members (or,
// with SelectionTarget 1, the joints) it catches. Dragged right and down it is a window: a member must lie
// wholly inside. Dragged left or up it is a crossing window: a member that crosses or touches an edge is
// caught too. Selections add to the marks already set.

#include "spaceframe/model/program_state.h"

#include <array>
#include <vector>

namespace kiv3d {

// Result of intersecting segment 1 (P1-P2) with segment 2 (P3-P4).
struct SegmentMeeting {
    int Code = 0;  // 0 none; 1 the lines meet on segment 2 but not on segment 1; 2 the segments meet
    double X = 0, Y = 0;        // the meeting point (unset when Code is 0)
    int NearEnd = 0;            // 1 or 2: the end of segment 1 nearer to the point (Code >= 1)
    double NearDistance = 0;    // distance from that end to the point
};
// Ends closer than 0.001 in both x and y are shared; a point counts as on a segment when the detour over it
// is at most 0.01 longer than the segment.
SegmentMeeting SegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4);

// What the last selection caught and the count of everything marked.
struct SelectionResult {
    int SelectedCount = 0;               // members (or joints) marked after the selection, earlier marks too
    std::vector<int> LastSelected;       // record numbers caught by this selection, in table order
    int MembersCaught = 0;               // members newly caught (member mode)
};

// Runs the plan's window selection on the pixel rectangle pickRect (x1, y1, x2, y2: first corner, last
// pointer position) with the plan viewport. Joints are caught within the plan's height band; members that
// the last plan drawing drew. Redraws all views when members were caught.
SelectionResult PlanWindowSelect(ProgramState& s, const std::array<double, 4>& pickRect);
// The section view's twin: joints and members on the section plane, in (h, Z).
SelectionResult SectionWindowSelect(ProgramState& s, const std::array<double, 4>& pickRect);

}  // namespace kiv3d
