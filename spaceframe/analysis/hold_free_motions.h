#pragma once
// Holding the structure's free motions (free_motions.h) during the solution, and judging the loads along
// them after it.
//
// Each free motion gets a spring on its restraint, one joint direction it moves: 1e4 times the largest
// stiffness of that kind (translations, rotations) at the joint, the support springs apart, so that the
// joint's own stiffness keeps its digits beside it (a spring of 1e20 would round them away). The motions of
// a part are 1 on their own restraint and 0 on the others', so each is held once; and they strain no
// element, so the spring carries nothing the structure carries: its reaction is what the loads do along
// its motion, and the factorisation meets no pivot of a free motion.
//
// After the solution, loads whose work along a motion stands above their rounding (JudgeLoadsAlongMotion)
// drive the motion: the run fails naming the restraint's joint and direction, and the member whose load
// does the most work along the motion where that is a member's load. Otherwise the motion is at rest: the
// solution keeps none of it in the least-squares sense over the part's joints (moves, and turns times a
// length of the part, so a spin about a line is measured by its turns).

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/skyline_factor.h"
#include "spaceframe/analysis/vector3.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

// A free motion in the equations' terms, with its restraint.
struct HeldTerm {
    std::int32_t Equation = 0;
    double Value = 0;
    std::int32_t Joint = 0;
    int Direction = 0;
};

struct HeldMotion {
    std::vector<HeldTerm> Terms;
    std::int32_t Equation = 0;                           // its restraint
    double Stiffness = 0;                                // of the restraint's spring
};

// The loads at one joint of a free motion, and the joint's part of the motion (any scale), global axes.
struct JointLoadAlongMotion {
    Vector3 Force{}, Moment{}, Move{}, Turn{};
    // The sizes of the moments typed as the joint's own loads, axis by axis: only a moment typed along an
    // axis stands on the tilt the typing gives the structure. The end moments of member loads are worked
    // out on the joints' places as the run laid them, square to the laid line, and leave only their rounding
    // along a spin about it.
    Vector3 TypedMoment{};
};

struct MotionLoadVerdict {
    double Work = 0;      // the loads' work along the motion
    double Rounding = 0;  // the most work their rounding and typing can do along it
    bool Driven = false;
};

// Whether the loads drive a free motion: whether their work along it stands above what their rounding and
// typing can do there. Rounding: a few units of single precision (loads and coordinates are stored so) of
// each load's size times the motion's size at its joint (the rounding of a load's direction, the cos 90°
// residue of a load turned across a member). Typing: a load is typed along the axes, each part on its own,
// on a structure whose joints the typing tolerance (m) tilts; at a joint the motion moves by more than
// twice the tolerance times its turn (the lever the tolerance gives), a force's part along an axis does
// rounding work up to its size times the smaller of its joint's move along that axis and that lever, and a
// moment typed at the joint (TypedMoment) likewise through the tilt of twice the tolerance over the shortest
// element (m). So a load on
// the bearing of a structure typed to the millimetre drives nothing, a load across a structure along an
// axis drives the motion beside any load along it, and a load at a joint the motion moves only through a
// lever the run took as meant (a kink beyond the tolerance) drives it whatever its size. `partLength` (m)
// turns a motion of moves alone into a turn.
MotionLoadVerdict JudgeLoadsAlongMotion(const std::vector<JointLoadAlongMotion>& joints, double tolerance,
                                        double shortest, double partLength);

// The springs of a.FreeMotions added to `matrix` (the assembled system, before its factorisation), per
// motion in their order. Needs the equation numbers.
std::vector<HeldMotion> HoldFreeMotions(const ProgramState& s, const AnalysisState& a, const SkylineView& matrix);

// After the back-substitution (a.LoadVectors holding the solution): the restraints' reactions into
// a.RestraintReactions, the driven motions into a.LoadedFreeDirections, and the others put at rest in the
// solution. `loads` are the loads as assembled.
void JudgeHeldMotions(const ProgramState& s, AnalysisState& a, const std::vector<HeldMotion>& held,
                      const std::vector<double>& loads);

// The joint and direction of equation e; {0, 0} for none.
std::pair<std::int32_t, int> JointDirectionOfEquation(const ProgramState& s, std::int32_t e);

}  // namespace kiv3d
