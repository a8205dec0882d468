#pragma once
// The ways a part of a frame may be meant straight or flat: its joints, or some of them, moved each by no
// more than the typing tolerance from where they were typed onto a line or plane. Offered in order to the
// free-motion search, which keeps the first that gives the part a free motion:
//   1. the whole part on a line (plumb or level, else of any direction: in space no bearing in plan is
//      nearer than another);
//   2. in space, the whole part on a plane (level, vertical at any bearing, or of any direction);
//   3. its supported joints on a line (a frame turning about the line of its feet);
//   4. the runs of elements on a foundation (free ends with them) of the part on lines of one direction (so
//      that a frame on two sloping foundation beams slides along them), else each run on a line.
// And, for a joint the rows leave nearly free on its own, that joint with the joints its elements reach.
// Each line or plane is worked out only when the layings before it were not kept.

#include "platform/mechanics/frame_structure.h"
#include "platform/mechanics/frame_parts.h"

#include <functional>
#include <vector>

namespace platform::mechanics {

struct Laying {
    std::vector<int> joints;  // frame joints
    std::vector<Vector3> places;
    // Lays the whole part, or all its foundation runs: kept wherever the part has a free motion laid, which
    // the laying makes exact; a laying of some of its joints only where it frees a motion.
    bool whole = false;
    // Joints on one line already turned onto a line along an axis (plumb or level): kept only where it frees
    // more motions than they have as they stand.
    bool ontoAxis = false;
};

// How far a laying may move a part's joints: none further than `tolerance` from where it was typed (its
// TypingTolerance), and some further than `standing` from where it stands, below which a joint stands on
// the line or plane already but for the rounding of its place (LaidAlready).
struct LayingReach {
    double tolerance = 0;
    double standing = 0;
};

// Offers each laying of `part` within `reach`, in order, until `keep` keeps one (returns true); whether one
// was kept.
using KeepLaying = std::function<bool(const Laying&)>;
bool OfferLayings(const FrameStructure& frame, const FramePart& part, const LayingReach& reach, const KeepLaying& keep);

// The same for joint `joint` and the joints its elements reach, on a line.
bool OfferLayingOfJointWithItsNeighbours(const FrameStructure& frame, const FramePart& part, int joint, const LayingReach& reach,
                                         const KeepLaying& keep);

// Moves the laying's joints in `frame` where no element of `part` changes its length by more than a
// hundredth; false, and nothing changed, otherwise. The places it replaced go to `before`.
bool Lay(FrameStructure& frame, const FramePart& part, const Laying& laying, std::vector<Vector3>& before);

}  // namespace platform::mechanics
