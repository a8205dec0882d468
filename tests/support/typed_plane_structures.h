#pragma once
// Structures in one vertical plane described once for both analyses (Kiv3D builds them in the plane of a
// bearing, Kiv1 in its own plane), with the rule of the typing tolerance both take them to and the forces
// of statics they must carry. Lengths in m, sections in cm² and cm⁴, forces in t, down positive.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace test_support {

// The typing tolerance of a part (m): the millimetre coordinates are typed to, or 1/500 of its shortest
// element where that is less, plus a unit of single precision (2⁻²⁴) of its joints' farthest distance from
// the origin, `reach`. A structure is within typing precision of a line, plane or mechanism when moving each
// joint by at most this much can make it one.
inline double TypingTolerance(double shortestElement, double reach)
{
    return std::min(1e-3, shortestElement / 500) + std::ldexp(reach, -24);
}

enum class Held { Nothing, Pin, Fixed, Roller };  // a roller holds the vertical alone

struct PlaneJoint {
    double along = 0, up = 0;  // m, in the structure's plane
    Held held = Held::Nothing;
};

struct PlaneMember {
    int i = 0, j = 0;                     // joints, counted from 0
    bool hingeI = false, hingeJ = false;  // the end's bending released
    double area = 1e4, inertia = 1e7;     // cm², cm⁴
    std::string name = "B";
};

struct PlaneStructure {
    std::vector<PlaneJoint> joints;
    std::vector<PlaneMember> members;
    int loaded = 0;   // the joint (from 0) that carries the load down
    double load = 0;  // t
};

// How the hinge at the crown of a two-member arch is typed: released at the crown on one member only (the
// other is rigid to the crown joint), on both members, or every end of both hinged (a two-bar truss joint).
enum class HingeTyping { OneMember, BothMembers, PinJointed };

inline const char* NameOf(HingeTyping typing)
{
    switch (typing) {
    case HingeTyping::OneMember: return "OneMemberReleased";
    case HingeTyping::BothMembers: return "BothMembersReleased";
    case HingeTyping::PinJointed: return "PinJointed";
    }
    return "";
}

// The load down at the crown of a structure of rise f: 0.4 t per metre of rise (of 1 mm where flatter), a
// thrust of about 1 t whatever the rise, which keeps the flattest structure that runs within a linear
// analysis.
inline double CrownLoad(double rise) { return 0.4 * std::max(rise, 0.001); }

// Members of 1 m² and 1e7 cm⁴: their shortening under the thrust stays far below the rise.
inline constexpr double StiffArea = 1e4, StiffInertia = 1e7;

// Pins 10 m apart, the crown at mid-span `rise` above their line; the load at the crown (joint 1).
inline PlaneStructure TwoMemberArch(double rise, HingeTyping typing)
{
    PlaneStructure arch;
    arch.joints = {{0, 0, Held::Pin}, {5, rise, Held::Nothing}, {10, 0, Held::Pin}};
    const bool pinJointed = typing == HingeTyping::PinJointed;
    arch.members = {{0, 1, pinJointed, true, StiffArea, StiffInertia, "L"},
                    {1, 2, pinJointed || typing == HingeTyping::BothMembers, pinJointed, StiffArea, StiffInertia, "R"}};
    arch.loaded = 1;
    arch.load = CrownLoad(rise);
    return arch;
}

// Two L-shaped bodies on pins, hinged where they meet: the first pin at (0, 0), a knee at (0, 4), the hinge
// at (5, 4), a knee at (10, 4) and the second pin at (10, 8 + e), e putting the hinge `offset` off the line
// of the pins (square to it). The hinge is released on the second body's beam, or on both beams.
inline PlaneStructure HingedFrame(double offset, bool bothReleased)
{
    PlaneStructure frame;
    const double e = offset * std::sqrt(164.0) / 5;  // the line of the pins is √164 long, 5 across from the hinge
    frame.joints = {{0, 0, Held::Pin}, {0, 4, Held::Nothing}, {5, 4, Held::Nothing}, {10, 4, Held::Nothing}, {10, 8 + e, Held::Pin}};
    frame.members = {{0, 1, false, false, StiffArea, StiffInertia, "C"},
                     {1, 2, false, bothReleased, StiffArea, StiffInertia, "B"},
                     {2, 3, true, false, StiffArea, StiffInertia, "B"},
                     {3, 4, false, false, StiffArea, StiffInertia, "C"}};
    frame.loaded = 2;
    frame.load = CrownLoad(offset);
    return frame;
}

// A column fixed at its foot, 3 m high, with a horizontal arm of 1 m at its top whose area and moment of
// inertia are both `arm` (cm², cm⁴); 1 t down at the arm's tip. By statics the foot carries 1 t up, a moment
// of 1 tm and no shear.
inline PlaneStructure ColumnWithStiffArm(double arm)
{
    PlaneStructure frame;
    frame.joints = {{0, 0, Held::Fixed}, {0, 3, Held::Nothing}, {1, 3, Held::Nothing}};
    frame.members = {{0, 1, false, false, 100, 10000, "COL"}, {1, 2, false, false, arm, arm, "ARM"}};
    frame.loaded = 2;
    frame.load = 1;
    return frame;
}

using PlanePoint = std::array<double, 2>;  // along, up

// The forces (t, tension positive) of two bars meeting at `at` from `a` and from `b` that carry the load P
// down there: F1·(a − at)/|a − at| + F2·(b − at)/|b − at| = (0, P).
inline std::array<double, 2> TwoBarForces(const PlanePoint& a, const PlanePoint& at, const PlanePoint& b, double P)
{
    const double la = std::hypot(a[0] - at[0], a[1] - at[1]), lb = std::hypot(b[0] - at[0], b[1] - at[1]);
    const double ax = (a[0] - at[0]) / la, ay = (a[1] - at[1]) / la, bx = (b[0] - at[0]) / lb, by = (b[1] - at[1]) / lb;
    const double det = ax * by - bx * ay;
    return {(0 * by - bx * P) / det, (ax * P - ay * 0) / det};
}

// The distance of p from the line through a and b.
inline double OffLine(const PlanePoint& p, const PlanePoint& a, const PlanePoint& b)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    return std::fabs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / std::hypot(dx, dy);
}

}  // namespace test_support
