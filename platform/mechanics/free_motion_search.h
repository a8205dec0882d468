#pragma once
// The free motions of a frame, found from its geometry and supports alone (whatever its E, A, I), part by
// part, and the mechanisms that refuse a run.
//
// One rule for what the typing means. A typed joint stands within the typing tolerance t of where it is
// meant (TypingTolerance). A part whose joints can each be moved by no more than t onto a line or plane
// (or its supported joints, or its foundation runs) is laid there for the run when that gives it a free
// motion, however little it moves them (but for the rounding of their places, LaidAlready): the structure
// meant is straight or flat, and its free motion is exact. If the laying, or any such movement of its
// joints, makes the part a mechanism, it is within the typing of a mechanism and the run is refused; a
// free motion it makes of a kind that stands is within the typing too, and a load that drives it refuses
// the run saying so. So a three-hinged arch or a two-bar truss joint of rise f is refused under a load
// across its pins' line while f is at most 2t, its crown moving alone across that line, and carries
// H = P·L/4f beyond, however its hinge is typed; a load along the line it carries at any rise.
//
// The search is called with `lay` until it lays nothing: each call lays at most one way per part, and the
// caller describes the frame again at the laid places (its directions with equations, its section axes).

#include "platform/mechanics/frame_structure.h"
#include "platform/mechanics/part_kinematics.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform::mechanics {

// One joint direction's part in a free motion: m for a move, rad for a turn.
struct MotionTerm {
    int joint = 0;      // frame joint
    int direction = 0;  // Direction
    double value = 0;
};

struct FreeMotion {
    std::vector<MotionTerm> terms;  // 1 at its restraint, 0 (left out) at the other restraints of its part
    int restraintJoint = 0;
    int restraintDirection = 0;
    // The joint it moves most and the direction it moves in (a turn only where it moves no joint), whichever
    // joint direction holds it: what a refusal names (a flat arch's crown across the line, not a pin's turn
    // that is as large in the measure the restraint is chosen in).
    int namedJoint = 0;
    int namedDirection = 0;
    int part = 0;                   // the motions of one part are put at rest together
    bool alone = false;             // of one joint (or rigid body) alone, on an axis of its own
    bool rigidOfPart = false;       // a rigid motion of the whole part (its supports leave it free)
    bool withinTyping = false;      // not a rigid motion of its part, which was laid: only the typing holds it
    double partLength = 1;          // the part's size (m), the diagonal of the box of its joints
    double reach = 0;               // the largest coordinate of the part's joints (m)
    double tolerance = 0;           // TypingTolerance of the part (m)
    // How far the run laid the part's joints from where they were typed (m), each within the tolerance. The
    // loads were typed on the typed places, which stand within the tolerance of the meant ones: on the laid
    // places they stand off the meant by up to this beside it, and are judged so (MotionScale::tolerance).
    double laidBy = 0;
    double shortest = 1;            // the part's shortest element (m)
    // At each joint it moves without turning it (a hinged or truss joint), by joint: the turn of each element
    // at it square to the element's axis (rad), which turns the joint's move when the typing moves it.
    std::vector<std::pair<int, Vector3>> pivots;
    // How far the typing may turn the axis of its turns (rad): where two joints it leaves still (the pinned
    // feet of a portal turning about their line, the joints of a beam spinning about it) stand D apart, twice
    // the tolerance over D; 0 where fewer than two do, and the supports' directions set the axis (a beam
    // turning in plan about its one pin on rollers).
    double axisTilt = 0;
    // At each joint it moves about the line two joints it leaves still set (axisTilt's), by joint: its move
    // over its distance from that line, about the line (rad). Its own turn may be smaller: turned with the
    // line, a member of an arch turning about its pins' line turns by parts about its own axis, which moves
    // nothing, so a combination of the part's motions may turn it about a line near its own (AxisTurnsOf).
    std::vector<std::pair<int, Vector3>> axisTurns;
    // The largest turn the typing can give a load against the motion where it does work along it (rad), at
    // least that of an element (twice the tolerance over the shortest): the share of its loads the run may
    // take out along it (TypingTurnOfLoads).
    double loadTurn = 0;
};

struct MechanismFound {
    int joint = 0;                  // frame joint it moves most
    int direction = 0;
    int part = 0;
    bool withinTyping = false;      // the typing, not the structure meant, makes it one
    bool rigidMotion = false;       // a rigid motion of the whole part, free within the typing
    double tolerance = 0;           // the part's typing tolerance (m)
};

struct FreeMotionFindings {
    std::vector<FreeMotion> motions;
    std::vector<MechanismFound> mechanisms;
    int partsLaid = 0;
};

// What the search measures of a part: its shortest element, the farthest distance of its joints from the
// origin, the diagonal of their box (m) and its typing tolerance (TypingTolerance).
struct PartMeasure {
    double shortest = 0, reach = 0, extent = 0, tolerance = 0;
};

struct FreeMotionSearch {
    bool lay = true;
    // Runs body(0) .. body(count − 1), on several threads where it may; empty: one after the other.
    std::function<void(std::size_t count, const std::function<void(std::size_t)>& body)> parallel;
    int threads = 1;
    // Whether a part whose rows leave a rigid motion free within the typing, and no laying makes free, is
    // meant as typed (a foundation line kinked beyond the typing holds its slide softly); else refused.
    // Asked too, for a part on a foundation, of the rigid motion its rows resist least, so that the program
    // keeps the parts a kink alone holds. Given the part as the search measured it.
    std::function<bool(const FrameStructure&, const FramePart&, const NearMotion&, const PartMeasure&)> heldAsTyped;
};

// The free motions and mechanisms of `frame`; with `search.lay`, first lays the parts that a free motion
// shows meant straight or flat (in `frame`'s places). The findings and the laid places are the same, in the
// same order, for any number of threads.
FreeMotionFindings FindFreeMotions(FrameStructure& frame, const FreeMotionSearch& search);

// The search run until it lays nothing, as both programs run it: `describe` gives the frame at the program's
// places as they stand, and `takePlaces` takes the places of a frame the search laid back into the program,
// which then describes it again (a laid member may engage other directions). The first LayingPasses searches
// may lay, the one after them not (`search.lay` false keeps every search from laying). The findings of the
// last search, `partsLaid` counting the parts laid by all of them.
FreeMotionFindings FindFreeMotionsLaying(const std::function<FrameStructure()>& describe,
                                        const std::function<void(const FrameStructure&)>& takePlaces,
                                        const FreeMotionSearch& search);

}  // namespace platform::mechanics
