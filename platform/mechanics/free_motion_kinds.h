#pragma once
// The kinds of free motion that leave a structure standing, and the mechanism that is of none of them.
//
// Four kinds: a rigid motion of the whole part that its supports leave free (a beam on a pin and a roller
// turning in plan), turns alone that move no joint (a line of members spinning about itself), a motion
// across the plane of a plane part in space (a Gerber beam folding in plan at its hinge, a truss's joints
// across its plane), and one joint moving alone, the elements that reach it swinging about joints that stay
// (a joint of two bars in line, the free end of a bar, the crown of a flat arch of two members however its
// hinges are typed). Any other free motion moves parts of the structure against each other: a mechanism.

#include "platform/mechanics/vector3.h"

#include <cstdint>
#include <vector>

namespace platform::mechanics {

struct MechanismAt {
    int joint = -1;  // local joint it moves most; -1: every free motion is of a kind that stands
    int direction = 0;
    std::vector<double> motion;  // the mechanism over the part's joints, 6 directions each
};

// `modes` are free motions over the part's joints (6 directions each, moves in m, turns in rad), `places`
// the joints' places, `moves` per joint direction whether it has an equation, `meanLength` a length of the
// part that makes moves comparable with turns. `inSpace`: the structure may move across its parts' planes
// (a space frame); a plane frame moves in its own plane only, where no motion is across a part's plane.
// `standing` (m): how far a joint may stand off the line or plane that fits the part closest and be left
// there as on it (LaidAlready): such a part is on that line or plane for the kinds too.
MechanismAt MechanismAmong(const std::vector<std::vector<double>>& modes, const std::vector<Vector3>& places,
                           const std::vector<std::uint8_t>& moves, double meanLength, bool inSpace, double standing);

// A line or plane fitted to points by least squares: the centre of the points, the principal axes of
// their spread (largest first), and the farthest a point stands off the best line and plane.
struct PrincipalFit {
    Vector3 centre{};
    Vector3 axes[3]{};
    double offLine = 0, offPlane = 0;
};
PrincipalFit PrincipalFitOf(const std::vector<Vector3>& points);

}  // namespace platform::mechanics
