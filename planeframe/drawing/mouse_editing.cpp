/*
 * Turns mouse positions on the plane-frame canvas into model points and edits the joint and member
 * tables from them. Clicks are snapped by rounding to SnapStep, to a joint, or to a member node
 * point, where a joint is appended. Hover picking fills HoverKind, CurrentRecord and CursorLabel.
 * RubberBandLine copies CurrentRecord into ActiveJoint, which the member placement and joint moves
 * then use as their row. PickPointsX/Y hold canvas points in slots 1 and 2 and model points in
 * slots 3 and 4. Every append stops at MaxJoints or MaxMembers, and the host shows a message.
 */
#include "planeframe/drawing/mouse_editing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "planeframe/drawing/joint_table_upkeep.h"
#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_model_validity.h"
#include "platform/text/number_routines.h"

namespace kiv1 {
namespace {

using platform::text::NumberText;

// Joint numbers outside the table fall back to row 0 rather than reading out of range. The result
// is in model units, not pixels.
PixelPosition JointPosition(const PlaneProgramState& s, int joint)
{
    if (!PlaneJointTableType::holds(joint)) joint = 0;
    return {s.PlaneJointTable[joint].X, s.PlaneJointTable[joint].Y};
}

// Square test with strict bounds: a point exactly at the tolerance is outside, and a zero
// tolerance never matches.
bool InBox(const PixelPosition& joint, double x, double y, double tolerance)
{
    return std::fabs(x - joint.x) < tolerance && std::fabs(y - joint.y) < tolerance;
}

// The member name with trailing blanks trimmed, followed by its two joint numbers joined by a dash
// in brackets.
std::string MemberLabel(const std::string& name, int jointI, int jointJ)
{
    return TrimRight(name) + " (" + NumberText(jointI) + "-" + NumberText(jointJ) + ")";
}

// A new joint at (x, y) on a blank row, its load row cleared; 0 when the table is full.
int AppendJoint(PlaneProgramState& s, double x, double y, int hostI, int hostJ)
{
    // A negative count is refused as well as a full table, so the index below stays within
    // 1..MaxJoints.
    if (s.JointCount < 0 || s.JointCount >= MaxJoints) return 0;
    // Rows are 1-based; the count is raised first, so the new row's index equals the new count.
    const int n = ++s.JointCount;
    PlaneJointRecord joint;
    joint.X = static_cast<float>(x);
    joint.Y = static_cast<float>(y);
    joint.HostJointI = static_cast<std::int16_t>(hostI);
    joint.HostJointJ = static_cast<std::int16_t>(hostJ);
    s.PlaneJointTable[n] = joint;
    // Clears any load left in this row, so the new joint starts with no load.
    s.PlaneJointLoadTable[n] = PlaneJointLoadRecord{};
    return n;
}

// Records a click (X, Y) as pick point k (1 or 2), snapped by the switches. Returns false when a joint
// should have been appended at a member node point but the joint table was full.
bool RecordClick(PlaneProgramState& s, int k, double X, double Y)
{
    // Click 1 writes slots 1 (canvas) and 3 (model); click 2 writes slots 2 and 4.
    const std::size_t canvasSlot = static_cast<std::size_t>(k), modelSlot = static_cast<std::size_t>(k) + 2;
    if (s.SnapOn != 0 && s.SnapStep > 0) {
        PixelPosition model = CanvasToModel(s, X, Y);
        // Rounds to the nearest multiple of the step: step 0.5 and x 1.26 give 1.26/0.5 = 2.52,
        // rounded to 3, so x becomes 1.5.
        model.x = std::nearbyint(model.x / s.SnapStep) * s.SnapStep;
        model.y = std::nearbyint(model.y / s.SnapStep) * s.SnapStep;
        // The canvas pick is moved onto the snapped point, so what is shown matches what is
        // stored.
        const PixelPosition canvas = ModelToCanvas(s, model.x, model.y);
        s.PickPointsX[canvasSlot] = canvas.x;
        s.PickPointsY[canvasSlot] = canvas.y;
        s.PickPointsX[modelSlot] = model.x;
        s.PickPointsY[modelSlot] = model.y;
        return true;
    }
    if (s.SnapOn == 0 && s.GridOn != 0) {
        double cx = X, cy = Y, x = 0, y = 0;
        int joint = 0;
        // This may append a joint at a member node point; room is false only when that append
        // found the table full.
        const bool room = ScreenToModel(s, cx, cy, x, y, joint);
        if (joint != 0) {
            const PixelPosition canvas = ModelToCanvas(s, x, y);
            cx = canvas.x;
            cy = canvas.y;
        } else {
            // Restores the raw click, because ScreenToModel may have moved X and Y onto a node
            // point whose append then failed.
            cx = X;
            cy = Y;
        }
        s.PickPointsX[canvasSlot] = cx;
        s.PickPointsY[canvasSlot] = cy;
        s.PickPointsX[modelSlot] = x;
        s.PickPointsY[modelSlot] = y;
        return room;
    }
    // As clicked (also grid snapping with no usable step); the model point is kept for the coordinate display.
    const PixelPosition model = CanvasToModel(s, X, Y);
    s.PickPointsX[canvasSlot] = X;
    s.PickPointsY[canvasSlot] = Y;
    s.PickPointsX[modelSlot] = model.x;
    s.PickPointsY[modelSlot] = model.y;
    return true;
}

// The refusal of a picked model point that lies beyond the joints' limit of the model's rule, in the chosen
// language; empty when a joint may stand there. A click there places and moves nothing, so the model never
// holds a joint that its file could not give back.
std::string beyondTheLimit(const PlaneProgramState& s, double x, double y)
{
    // X is checked before Y, and the first axis that fails gives the message.
    for (const auto& [axis, value] : {std::pair{"X", x}, std::pair{"Y", y}})
        if (const PlaneValueCheck why = CheckCoordinate(value))
            return PickLanguageText(s, std::string(axis) + ": " + why->Turkish + ". Dugum konmadi.",
                                    std::string(axis) + ": " + why->English + ". No joint is placed there.");
    return {};
}

}  // namespace

// ViewScale is in pixels per metre, so a scale of 35 gives 7/35 = 0.2 m. A zero scale gives a zero
// tolerance, and then no box test can match.
double PickToleranceOf(const PlaneProgramState& s) { return s.ViewScale != 0 ? 7 / s.ViewScale : 0; }

int PointNearSegment(double x1, double y1, double x2, double y2, double px, double py, double tolerance)
{
    double distance;
    if (x1 == x2) {
        // Vertical segment: a point above or below both ends misses, whatever its horizontal
        // distance.
        if ((py < y1 && py < y2) || (py > y1 && py > y2)) return 10;
        distance = std::fabs(px - x1);
    } else if (y1 == y2) {
        if ((px < x1 && px < x2) || (px > x1 && px > x2)) return 10;
        distance = std::fabs(py - y1);
    } else {
        const double length = std::hypot(x2 - x1, y2 - y1);
        // A point farther from either end than the segment is long is rejected, which keeps only
        // points roughly alongside the segment.
        if (std::hypot(px - x1, py - y1) > length || std::hypot(px - x2, py - y2) > length) return 10;
        // Perpendicular distance as a cross product over the length. For (0,0)–(4,3), length 5,
        // and point (4,0): |4·(0−3) + 0 + 4·0| / 5 = 2.4.
        distance = std::fabs(px * (y1 - y2) + x1 * (y2 - py) + x2 * (py - y1)) / length;
    }
    // Only 0 or 10 is returned, never the distance, so callers cannot rank near misses.
    return distance > tolerance ? 10 : 0;
}

std::string JointTableFullText(const PlaneProgramState& s)
{
    return PickLanguageText(s, "NOKTA TABLOSU DOLU: EN COK " + std::to_string(MaxJoints) + " NOKTA OLABILIR",
                            "JOINT TABLE FULL: AT MOST " + std::to_string(MaxJoints) + " JOINTS");
}

std::string MemberTableFullText(const PlaneProgramState& s)
{
    return PickLanguageText(s, "ELEMAN TABLOSU DOLU: EN COK " + std::to_string(MaxMembers) + " ELEMAN OLABILIR",
                            "MEMBER TABLE FULL: AT MOST " + std::to_string(MaxMembers) + " MEMBERS");
}

void ShowJointLabel(PlaneProgramState& s, double x, double y)
{
    // Recomputed on every call, so a zoom change alters the reach at once.
    s.PickTolerance = PickToleranceOf(s);
    s.HoverKind = 0;
    s.CurrentRecord = 0;
    // Clamping keeps the loop within the table even if the count is out of range.
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    for (int n = 1; n <= joints; ++n) {
        const PixelPosition p = JointPosition(s, n);
        // Joints use a round reach here, while ScreenToModel and FindOrAddJoint use the square
        // InBox.
        if (std::hypot(x - p.x, y - p.y) < s.PickTolerance) {
            s.HoverKind = 2;
            s.CurrentRecord = n;
            s.CursorLabel = PickLanguageText(s, "NOKTA", "JOINT") + " " + NumberText(n);
            // A joint hit ends the search, so a joint takes precedence over any member passing
            // through it.
            return;
        }
    }
    double best = 1000;
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const PixelPosition a = JointPosition(s, member.JointI), b = JointPosition(s, member.JointJ);
        const int result = PointNearSegment(a.x, a.y, b.x, b.y, x, y, s.PickTolerance);
        // With scores of only 0 or 10, the first member scoring 0 sets best to 0, and later hits
        // cannot replace it.
        if (result < best && result < s.PickTolerance) {
            best = result;
            s.HoverKind = 1;
            s.CurrentRecord = m;
            s.CursorLabel = MemberLabel(member.Name, member.JointI, member.JointJ);
        }
    }
}

void ShowElementLabel(PlaneProgramState& s, double x, double y)
{
    s.PickTolerance = PickToleranceOf(s);
    s.HoverKind = 0;
    s.CurrentRecord = 0;
    // While displacements are shown, HoverKind and CurrentRecord stay 0.
    if (s.ShowDisplacements == 1) return;
    double best = 1000;
    const int elements = std::clamp(s.AnalysisElementCount, 0, MaxAnalysisElements);
    for (int e = 1; e <= elements; ++e) {
        // Each scanned element and its member are copied into CurrentPlaneElement and
        // CurrentPlaneMember, so after the loop they hold the last element scanned, not the picked
        // one.
        s.CurrentPlaneElement = s.PlaneAnalysisElementTable[e];
        const PlaneAnalysisElementRecord& element = s.CurrentPlaneElement;
        if (PlaneMemberTableType::holds(element.Member)) s.CurrentPlaneMember = s.PlaneMemberTable[element.Member];
        const PixelPosition a = JointPosition(s, element.JointI), b = JointPosition(s, element.JointJ);
        const int result = PointNearSegment(a.x, a.y, b.x, b.y, x, y, s.PickTolerance);
        if (result < best && result < s.PickTolerance) {
            best = result;
            s.HoverKind = 1;
            s.CurrentRecord = e;
            s.CursorLabel = MemberLabel(s.CurrentPlaneMember.Name, element.JointI, element.JointJ);
        }
    }
}

bool ScreenToModel(PlaneProgramState& s, double& X, double& Y, double& x, double& y, int& joint)
{
    const PixelPosition model = CanvasToModel(s, X, Y);
    x = model.x;
    y = model.y;
    s.PickTolerance = PickToleranceOf(s);
    joint = 0;
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    // Joints are searched before node points, so a click near a joint never appends a new one.
    for (int n = 1; n <= joints; ++n) {
        const PixelPosition p = JointPosition(s, n);
        if (InBox(p, x, y, s.PickTolerance)) {
            joint = n;
            // A joint snap moves only the model point; X and Y keep the raw click.
            x = p.x;
            y = p.y;
            return true;
        }
    }
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const PixelPosition a = JointPosition(s, member.JointI), b = JointPosition(s, member.JointJ);
        // A NodeSpacing below 1 is treated as 1, which gives only the two end points.
        const int spacing = member.NodeSpacing < 1 ? 1 : member.NodeSpacing;
        for (int k = 1; k <= spacing + 1; ++k) {
            // Spacing+1 evenly spaced points, ends included: spacing 4 from (0,0) to (8,0) gives x
            // = 0, 2, 4, 6, 8.
            const PixelPosition node{a.x + (k - 1) * (b.x - a.x) / spacing, a.y + (k - 1) * (b.y - a.y) / spacing};
            if (!InBox(node, x, y, s.PickTolerance)) continue;
            x = node.x;
            y = node.y;
            const PixelPosition canvas = ModelToCanvas(s, x, y);
            X = canvas.x;
            Y = canvas.y;
            // The new joint records the member's joints as its hosts, so MoveJointToPoint can
            // carry it along that line.
            joint = AppendJoint(s, x, y, member.JointI, member.JointJ);
            return joint != 0;
        }
    }
    // Nothing in reach: x and y keep the raw model point, joint stays 0, and the call counts as a
    // success.
    return true;
}

int FindOrAddJoint(PlaneProgramState& s, double x, double y)
{
    s.PickTolerance = PickToleranceOf(s);
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    for (int n = 1; n <= joints; ++n)
        if (InBox(JointPosition(s, n), x, y, s.PickTolerance)) return n;
    // A joint appended here has no host joints, so moving another joint never carries it along.
    return AppendJoint(s, x, y, 0, 0);
}

void DrawMemberByClicks(PlaneProgramState& s, PlaneCanvasHost& host, double X, double Y)
{
    if (s.PickStep != 1 && s.PickStep != 2) return;
    // The only failure is a node-point append into a full joint table.
    if (!RecordClick(s, s.PickStep, X, Y)) {
        host.showMessage(JointTableFullText(s));
        return;
    }
    // The first click only records its point.
    if (s.PickStep != 2) return;
    // Both points are checked before any joint is appended, so a refused pair leaves the joint
    // table unchanged.
    for (const int slot : {3, 4})
        if (const std::string why = beyondTheLimit(s, s.PickPointsX[static_cast<std::size_t>(slot)], s.PickPointsY[static_cast<std::size_t>(slot)]);
            !why.empty()) {
            host.showMessage(why);
            return;
        }
    const int first = FindOrAddJoint(s, s.PickPointsX[3], s.PickPointsY[3]);
    // The second joint is only sought after the first is found or added. If only the second fails,
    // a newly appended first joint stays in the table.
    const int second = first != 0 ? FindOrAddJoint(s, s.PickPointsX[4], s.PickPointsY[4]) : 0;
    if (first == 0 || second == 0) {
        host.showMessage(JointTableFullText(s));
        return;
    }
    // The member row comes from ActiveJoint, as last set by RubberBandLine.
    s.CurrentRecord = s.ActiveJoint;
    // A row outside the table skips the table write, but the command and prompt below are still
    // set.
    const bool memberRow = s.CurrentRecord >= 1 && s.CurrentRecord <= MaxMembers;
    // The absolute value lets the negative, context-menu kinds share each branch.
    switch (std::abs(s.SheetKind)) {
    case 13:
        s.PendingCommand = 1;
        if (memberRow) {
            s.PlaneMemberTable[s.CurrentRecord].JointI = static_cast<std::int16_t>(first);
            s.PlaneMemberTable[s.CurrentRecord].JointJ = static_cast<std::int16_t>(second);
        }
        host.setPrompt("");
        break;
    case 17:
        s.PendingCommand = 2;
        if (memberRow) {
            if (s.MemberCount >= MaxMembers) {
                host.showMessage(MemberTableFullText(s));
            } else {
                PlaneMemberRecord copy = s.PlaneMemberTable[s.CurrentRecord];
                copy.JointI = static_cast<std::int16_t>(first);
                copy.JointJ = static_cast<std::int16_t>(second);
                // The copy becomes a new last row, and the count is raised before indexing the
                // 1-based table.
                s.PlaneMemberTable[++s.MemberCount] = copy;
            }
        }
        host.setPrompt(PickLanguageText(s, "KOPYALAMA ICIN ELEMAN SECIN", "SELECT MEMBER TO COPY      "));
        // Clears the hover pick, so the next member has to be picked afresh.
        s.HoverKind = 0;
        s.CurrentRecord = 0;
        break;
    case 18:
        s.PendingCommand = 3;
        if (memberRow) {
            s.PlaneMemberTable[s.CurrentRecord].JointI = static_cast<std::int16_t>(first);
            s.PlaneMemberTable[s.CurrentRecord].JointJ = static_cast<std::int16_t>(second);
        }
        host.setPrompt(PickLanguageText(s, "DUZELTME ICIN ELEMAN SECIN", "SELECT MEMBER TO EDIT     "));
        s.HoverKind = 0;
        s.CurrentRecord = 0;
        break;
    default:
        break;
    }
    // Negative kinds finish after a single member: the pending command is dropped and the prompt
    // hidden, overriding what the branch set.
    if (s.SheetKind == -13 || s.SheetKind == -17 || s.SheetKind == -18) {
        s.PendingCommand = 0;
        host.setPrompt("");
    }
}

std::vector<RubberBand> RubberBandLine(PlaneProgramState& s, PlaneCanvasHost& host, double X, double Y)
{
    // CurrentRecord must already hold the hovered joint; every later joint move and member
    // placement reads ActiveJoint.
    s.ActiveJoint = s.CurrentRecord;
    s.OutlineCount = 0;
    std::vector<RubberBand> lines;
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        int far = 0;
        // A member with both ends at the active joint gives the active joint itself as its far
        // end.
        if (member.JointI == s.ActiveJoint)
            far = member.JointJ;
        else if (member.JointJ == s.ActiveJoint)
            far = member.JointI;
        else
            continue;
        // A bad far-end joint number gives no line and no outline entry.
        if (far <= 0 || far > MaxJoints) continue;
        const PixelPosition p = ModelToCanvas(s, s.PlaneJointTable[far].X, s.PlaneJointTable[far].Y);
        lines.push_back({p.x, p.y, X, Y, 3});
        // The outline buffer keeps the far ends as far as it reaches.
        if (s.OutlineCount + 1 < OutlineSlots) {
            ++s.OutlineCount;
            s.OutlineX[static_cast<std::size_t>(s.OutlineCount)] = static_cast<float>(p.x);
            s.OutlineY[static_cast<std::size_t>(s.OutlineCount)] = static_cast<float>(p.y);
        }
    }
    host.showRubberBands(lines);
    return lines;
}

void MoveJointToPoint(PlaneProgramState& s, PlaneCanvasHost& host, double X, double Y)
{
    // A full table is reported, but the move still goes on.
    if (!RecordClick(s, 1, X, Y)) host.showMessage(JointTableFullText(s));
    const int moved = s.ActiveJoint;
    if (moved < 1 || moved > std::min(s.JointCount, MaxJoints)) return;
    // With no snapping the raw canvas pick is converted; otherwise slot 3 already holds the
    // snapped model point.
    const PixelPosition target = (s.SnapOn == 0 && s.GridOn == 0) ? CanvasToModel(s, s.PickPointsX[1], s.PickPointsY[1])
                                                                  : PixelPosition{s.PickPointsX[3], s.PickPointsY[3]};
    if (const std::string why = beyondTheLimit(s, target.x, target.y); !why.empty()) {
        host.showMessage(why);
        // The refused move still redraws, so no trace of the click is left on the canvas.
        DrawModelView(s, host);
        return;
    }
    // The old place is kept so that carried joints can find their fraction along the old line.
    const PixelPosition old = JointPosition(s, moved);
    s.PlaneJointTable[moved].X = static_cast<float>(target.x);
    s.PlaneJointTable[moved].Y = static_cast<float>(target.y);

    // Joints lying on a member line with the moved joint at one end keep their place along the line.
    const int joints = std::min(s.JointCount, MaxJoints);
    for (int i = 1; i <= joints; ++i) {
        PlaneJointRecord& joint = s.PlaneJointTable[i];
        if (joint.HostJointI != moved && joint.HostJointJ != moved) continue;
        auto endAt = [&](int host, const PixelPosition& movedAt) {
            return host == moved ? movedAt : JointPosition(s, host);
        };
        const PixelPosition a0 = endAt(joint.HostJointI, old), b0 = endAt(joint.HostJointJ, old);
        const double span = std::hypot(b0.x - a0.x, b0.y - a0.y);
        if (span == 0) continue;  // a line of no length gives no place along it
        const double f = std::hypot(joint.X - a0.x, joint.Y - a0.y) / span;
        const PixelPosition a1 = endAt(joint.HostJointI, target), b1 = endAt(joint.HostJointJ, target);
        joint.X = static_cast<float>(a1.x + f * (b1.x - a1.x));
        joint.Y = static_cast<float>(a1.y + f * (b1.y - a1.y));
    }
    // The carried joints are placed before the table is tidied and the view redrawn.
    PurgeUnusedJoints(s);
    DrawModelView(s, host);
}

}  // namespace kiv1
