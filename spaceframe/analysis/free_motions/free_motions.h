#pragma once
// The free motions of the structure, found from its geometry and supports alone by the free-motion search
// both analyses share (platform/mechanics/free_motion_search.h): Kiv3D describes its analysis elements to
// it as a space frame (six directions per joint) and reads the motions back in its joints' directions.

#include "spaceframe/analysis/elements/joint_places.h"
#include "spaceframe/model/program_state.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

class WorkerPool;

// One joint direction's part in a free motion: m for a move, rad for a turn.
struct MotionTerm {
    std::int32_t Joint = 0;
    int Direction = 0;  // 1..6
    double Value = 0;
};

struct FreeMotion {
    std::vector<MotionTerm> Terms;  // 1 at the restraint, 0 (left out) at the other restraints of its part
    std::int32_t RestraintJoint = 0;
    int RestraintDirection = 0;     // 1..6
    std::int32_t NamedJoint = 0;    // the joint it moves most, and the direction it moves in (1..6; a turn
    int NamedDirection = 0;         // only where it moves no joint)
    bool RigidOfPart = false;       // a rigid motion of its whole part
    int Part = 0;                   // the motions of one part are put at rest together
    bool Alone = false;             // a motion of one joint (or rigid body) alone on an axis of its own
    bool WithinTyping = false;      // its part was laid for the run: as typed, only the typing holds it
    double PartLength = 1;          // the part's size (m): a motion of moves alone turns by its move over it
    double Reach = 0;               // the largest coordinate of the part's joints (m)
    double Tolerance = 0;           // the part's typing tolerance (m)
    double LaidBy = 0;              // how far the run laid its part's joints from where typed (m)
    double Shortest = 1;            // the part's shortest element (m)
    // At each joint it moves without turning it (a hinged or truss joint), by joint: the turn of each element
    // at it square to the element's axis (rad, about X, Y, Z).
    std::vector<std::pair<std::int32_t, std::array<double, 3>>> Pivots;
    double AxisTilt = 0;            // how far the typing may turn the axis of its turns (rad)
    // At each joint it moves about the line of the joints it leaves still, by joint: that turn (rad, about X, Y, Z).
    std::vector<std::pair<std::int32_t, std::array<double, 3>>> AxisTurns;
    double LoadTurn = 0;            // the largest turn the typing can give a load against it (rad)
};

struct JointAndDirection {
    std::int32_t Joint = 0;
    int Direction = 0;
    // The typing, not the structure meant, makes it a mechanism: the structure is within the typing
    // precision of one.
    bool WithinTyping = false;
};

struct FreeMotionFindings {
    std::vector<FreeMotion> Motions;
    // Free motions of no kind that leaves the structure standing: where each moves most.
    std::vector<JointAndDirection> Mechanisms;
    // Parts laid on a line or plane, and support sets laid on their line, for the run.
    int PartsLaid = 0;
};

// The free motions and mechanisms of the analysis elements standing at `places`. Needs the elements' release
// fields and the joints' engaged directions at `places` (CountEngagedDirections). Lays the parts that a free
// motion shows meant straight or flat on their line or plane in `places`, counts the engaged directions
// again there and searches again, until a search lays nothing (platform::mechanics::FindFreeMotionsLaying).
// With a pool of several threads the parts are searched side by side; the findings and the laid places are
// the same, in the same order, for any number of threads.
FreeMotionFindings FindFreeMotions(ProgramState& s, JointPlaces& places, WorkerPool* pool = nullptr);

}  // namespace kiv3d
