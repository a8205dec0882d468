/*
 * Turns two reference points in the section view into an offset in the section plane and passes it
 * to the shared move/copy edit. The along offset goes on X or Y according to the section's
 * orientation.
 */
#include "spaceframe/views/section_move_copy.h"

#include "spaceframe/model/model_edits.h"
#include "spaceframe/views/view_viewport.h"

namespace kiv3d {

namespace {

bool AlongX(const ProgramState& s) { return s.SectionOrientation[0] == 1.0f; }

SectionOffset ReferencePoint(const ProgramState& s, int joint, int pick)
{
    // Joint numbers count from 1. Any other value falls back to the pick pixel.
    if (joint >= 1 && joint <= s.JointCount) {
        const JointRecord& j = s.JointTable[joint];
        return {AlongX(s) ? j.X : j.Y, j.Z};
    }
    const Viewport& v = s.SectionViewport;
    // A viewport without a positive scale cannot map pixels, so the point is the origin.
    if (v.Scale <= 0) return {};
    return {ModelX(v, s.PickPointsX[static_cast<std::size_t>(pick)]),
            ModelY(v, s.PickPointsY[static_cast<std::size_t>(pick)])};
}

}  // namespace

SectionOffset SectionReferenceOffset(const ProgramState& s)
{
    const SectionOffset from = ReferencePoint(s, s.MoveFromJoint, 1);
    const SectionOffset to = ReferencePoint(s, s.MoveToJoint, 2);
    return {to.H - from.H, to.Z - from.Z};
}

void SectionMoveCopySelection(ProgramState& s)
{
    const SectionOffset d = SectionReferenceOffset(s);
    if (AlongX(s)) MoveCopySelectionBy(s, d.H, 0, d.Z);
    else MoveCopySelectionBy(s, 0, d.H, d.Z);
}

}  // namespace kiv3d
