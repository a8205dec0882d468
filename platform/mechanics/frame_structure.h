#pragma once
// A frame as the free-motion search sees it: joints with their places, the directions that have
// equations and those a support holds, and elements with what each holds of the movements of its ends.
// Each analysis describes its own structure so (Kiv3D a space frame, six directions per joint; Kiv1 a
// plane frame, moves along x and y and turns about z), and the search is written once for both.

#include "platform/mechanics/vector3.h"

#include <cstdint>
#include <vector>

namespace platform::mechanics {

// The six directions of a joint: moves along x, y, z (m) and turns about them (rad).
enum Direction : int { MoveX = 0, MoveY, MoveZ, TurnX, TurnY, TurnZ };
inline constexpr int DirectionCount = 6;

// A set of directions: bit d for direction d.
using Directions = std::uint8_t;
inline constexpr Directions AllDirections = 0x3F;
inline constexpr Directions PlaneFrameDirections = (1 << MoveX) | (1 << MoveY) | (1 << TurnZ);
inline constexpr bool Has(Directions set, int d) { return (set >> d) & 1; }
inline constexpr bool IsTurn(int d) { return d >= TurnX; }

struct FrameJoint {
    Vector3 place{};             // m
    Vector3 typed{};             // where it was typed (m): no laying moves it further than the tolerance
    Directions unknowns = 0;     // directions with an equation
    Directions held = 0;         // directions a support holds
    bool laid = false;           // the run laid the joint off its typed place (within the typing)
};

// How an element bends in one plane: the unit direction across its axis its ends deflect along (the
// plane's turn axis is the element's axis crossed with it), and whether each end deflects and turns with
// its joint (a shear release lets an end's deflection go).
struct BendingPlane {
    Vector3 across{};
    bool turnI = false, turnJ = false;
    bool deflectI = true, deflectJ = true;
};

struct FrameElement {
    int jointI = 0, jointJ = 0;           // the joints its ends stand at (indices into the joints)
    bool joinedI = true, joinedJ = true;  // the end moves with its joint (false: a free end)
    bool rigid = false;                   // holds every movement of its ends against each other
    bool axial = false;                   // holds its stretch
    bool torsion = false;                 // holds its twist
    int planes = 0;                       // bending planes: two in space, one in a plane frame
    BendingPlane bending[2];
    bool bed = false;                     // a foundation holds it across, and against turning where it bends
};

struct FrameStructure {
    Directions space = AllDirections;     // the directions the structure moves in
    std::vector<FrameJoint> joints;
    std::vector<FrameElement> elements;
};

// How far (m) a joint may stand off where it is meant, among elements the shortest of which is
// `shortestElement` m long, `reach` m from the origin at most: the millimetre coordinates are typed to,
// or 1/500 of the shortest element where that is less, and what single precision leaves of a joint's
// place that far out (2^-24 of its distance: 0.06 mm at 1 km).
double TypingTolerance(double shortestElement, double reach);

// How far (m) a laying may move a joint and leave it where it stood, in a part whose joints stand up to
// `reach` m from the origin and whose shortest element is `shortestElement` m: what double precision leaves
// of a place worked out there, the offset whose work along a free motion the judgement of loads takes as
// the motion's own rounding (LaidAlreadyUnits).
double LaidAlready(double shortestElement, double reach);

// The unit axis of an element from I to J and its length at the joints' places (length 0: no axis).
struct ElementAxis {
    Vector3 along{};
    double length = 0;
};
ElementAxis AxisOf(const FrameStructure& frame, const FrameElement& element);

// `v` turned by the smallest rotation that takes unit vector `from` to unit vector `to`: an element's
// section axes follow its axis when its joints are laid.
Vector3 TurnedWith(const Vector3& v, const Vector3& from, const Vector3& to);

}  // namespace platform::mechanics
