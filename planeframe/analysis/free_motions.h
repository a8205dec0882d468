#pragma once
// Motions of a plane frame that nothing it is made of resists, found from its geometry and supports
// alone, whatever its E, A, I and Ko.
//
// Each part of the structure (joints joined by elements) is described by a dimensionless kinematic
// matrix: one row per deformation an element holds given its end codes and free ends (its stretch,
// the turns of its ends against its chord, and on a foundation every connected movement across it and
// turn), one per direction a support holds. Joints joined by fully rigid elements form one body with
// three unknowns. Its null space, in double precision, holds the motions nothing resists:
//   - a rigid motion of the part that its supports leave free (a beam on two rollers sliding along X,
//     a foundation beam without supports sliding along its line, a beam on one pin turning about it);
//   - a motion of one joint alone (the turn of a joint where every member is hinged, a joint where bars
//     meet in a straight line moving across them);
//   - anything else is a mechanism (parts moving against each other), which refuses the run naming a
//     joint and direction it moves.
// One tolerance judges what is free: the typing precision (TypingPrecision). A rigid motion that is
// free only within it (foundation members typed to 1 mm along a slope, whose kinks would hold the
// slide with an absurdly soft stiffness) is made free exactly by laying the joints of each straight
// run of foundation members on the line that fits them best (least squares); a joint free alone only
// within it (bars typed to 1 mm meeting nearly in line) is laid on the line of the joints its
// elements reach. A part that slides along foundation members whose joints' heights (or X) differ by
// no more than the precision lays them on a level (plumb) line, the structure meant. Where no such
// line explains the motion, the run is refused: the structure is within typing precision of a
// mechanism. Except where the beds of runs of foundation members that lie beyond the precision of any
// line hold nearly all of it: such a kink is meant (two 5 m members whose middle joint lies 1.6–2 mm
// off the line of their ends), and the part is analysed as typed, its slide held by the kink (KinkHold). So it is where the motion the rows resist least, apart from the free motions, deforms
// no element beyond what turning it by a shift of its joints by the precision could make (a
// three-hinged arch whose crown lies within a millimetre or two of the line of its pins).

#include <vector>

#include "planeframe/analysis/analysis_problem.h"
#include "planeframe/analysis/plane_analysis_work.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// A rigid motion of the plane in the analysis frame (x = X, y = −Y): a point (x, y) moves by a + w·y
// along x and by b − w·x along y, and turns by w.
struct RigidMotion {
    double a = 0, b = 0, w = 0;
    double alongX(double y) const { return a + w * y; }
    double alongY(double x) const { return b - w * x; }
};

// One joint's part of a motion: direction 0 rotation (rad), 1 x, 2 y (m, analysis frame).
struct MotionEntry {
    int joint = 0;
    int direction = 0;
    double value = 0;
};

struct FreeMotion {
    enum class Kind { OneJoint, WholePart };
    Kind kind = Kind::OneJoint;
    std::vector<MotionEntry> entries;  // every joint with unknowns that it moves
    RigidMotion rigid;                 // for a whole part: the same motion as a motion of the plane
    std::vector<int> joints;           // for a whole part: its joints with unknowns
    double turnLength = 1;             // a length (m) that makes turns comparable with movements
    // What single precision leaves of the motion: the coordinates of the part are stored to within
    // `coordinateRounding` (m, half the spacing of single values at its farthest coordinate), which
    // moves the lever arms of its loads by up to that much. `roundingTurn` bounds the turn this gives
    // per unit of the motion's largest movement: 2√2·coordinateRounding over the part's size for a
    // motion of the whole (a turn moves some joint by at least its turn times size/(2√2)), over its
    // shortest element for a motion of one joint.
    double coordinateRounding = 0;
    double roundingTurn = 0;
    double typingTolerance = 1e-3;  // the typed precision alone: 1 mm, or 1/500 of the shortest element
    int farthestJoint = 0;          // the part's joint farthest from the origin
};

// A part whose slide (or turn) would be free but for a kink of its foundation line typed beyond the
// typing precision: the bed across the kinked members holds it, with a stiffness of the order of
// k·L·θ² (θ the kink's turn), soft beside the bed's own k·L. The kink is meant, so the part is analysed
// as typed; a load that drives the slide moves it far, and a movement beyond a linear analysis is
// refused naming the kink (KinkHeldMovementProblem).
struct KinkHold {
    std::vector<int> joints;  // the part's joints with unknowns
    int kink = 0;             // the joint farthest from the line of the other joints of its run
    double offset = 0;        // and how far (m)
};

struct FreeMotionsFound {
    std::vector<FreeMotion> motions;
    std::vector<KinkHold> kinks;
    MaybeProblem problem;
    bool jointsLaid = false;  // joints were laid on lines: s.AnalysisJointPlaces changed
};

// The free motions of the structure that the elements of PrepareAnalysisModel describe (before the
// joints are renumbered). May lay joints on lines in s.AnalysisJointPlaces.
FreeMotionsFound FindFreeMotions(PlaneProgramState& s, const PlaneAnalysisWork& w);

// The typing precision of a structure whose shortest element is `shortest` long and whose farthest
// coordinate is `farthest` from the origin: 1 mm, or 1/500 of the shortest element where less, plus
// what single precision leaves of a coordinate that far out.
double TypingPrecision(double shortest, double farthest);

// Half the spacing of single-precision values at `farthest` from the origin: the most that storing a
// coordinate that far out moves it (0.98 mm from 16,384 m, 1.95 mm from 32,768 m).
double SingleRounding(double farthest);

}  // namespace kiv1
