#pragma once
// Which directions without stiffness, as the factorisation finds them, make the structure a mechanism.
//
// A pivot without stiffness stands for a way the joints can move with no element resisting: its mode, the
// displacements that go with a unit value of that equation when every later equation stays at 0, follows
// from the factor by back-substitution. Four kinds of mode leave the structure itself standing; they are
// left out of the solution as before, and fail the run only when a load acts on them:
// - a mode of one joint alone: a direction no element holds at that joint, such as a rotation no element
//   end engages, or the direction across a truss bar at a joint only such bars meet;
// - a mode of rotations alone: the spin of a bar, or of a line of members, about its own axis;
// - a mode across the plane of a structure whose joints all lie in one vertical plane: a plane frame or
//   truss standing in space, loaded in its plane, or a beam along one straight line that is not vertical
//   (such as a continuous beam with an inner hinge, which turns in plan about its hinge);
// - a motion of the whole structure, or of a part no element connects to the rest, as one rigid body,
//   which its supports leave free (a beam on a pin and a roller turning in plan about the pin): the model
//   checks judge the supports by the loads.
// Any other mode moves parts of the structure against each other with no stiffness (a sway of pin-jointed
// members, a folding chain): the structure cannot stand, whatever its loads.

#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/skyline_factor.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kiv3d {

// The joint and direction (1..6) each equation 1..n stands for; {0, 0} for none.
using EquationDirections = std::vector<std::pair<std::int32_t, int>>;

EquationDirections DirectionsOfEquations(const ProgramState& s, std::int32_t equationCount);

// The loads as assembled (term (e - 1) * Cases + c), and where to put, per unrestrained equation and
// loading, how the loads stand along its mode, each judged by its own kind and direction
// (mode_load_work.h): `Rounding`, the most work they do along it without driving it (a load on a joint
// typed 0.1 mm off a line that spins about itself), and `Driven`, 1 where they drive it.
struct ModeLoads {
    const double* Terms = nullptr;
    int Cases = 0;
    std::vector<double>* Rounding = nullptr;
    std::vector<std::uint8_t>* Driven = nullptr;
};

// The unrestrained equations of `factor` (as FactorSkyline leaves it) whose mode is a mechanism, in
// ascending order. Parts of a mode below `rounding.ModeNoise` of its largest part are rounding, and joints
// within the typing tolerance of their part (TypedTolerance) of a plane or line lie on it. Each part of the
// structure that no element connects to the rest is judged on its own. The joints stand at `places`.
std::vector<std::int32_t> MechanismEquations(const ProgramState& s, const SkylineView& factor,
                                             const std::vector<std::uint8_t>& unrestrained,
                                             const EquationDirections& directions, const ModelRounding& rounding,
                                             const ModeLoads& loads = {}, const JointPlaces& places = {});

// The mode of unrestrained equation p of `factor` (as FactorSkyline leaves it): its entries (equation,
// value), entry p being 1, unordered.
std::vector<std::pair<std::int32_t, double>> ModeOfEquation(const SkylineView& factor,
                                                           const std::vector<std::uint8_t>& unrestrained,
                                                           std::int32_t p);

// Takes out of each loading's solution (term (e - 1) * loadCases + c, as BackSubstitute leaves it) its part
// along the modes of the unrestrained equations `freeEquations`, which strain no element: a free motion is
// reported at rest. The part is the least-squares one over the joints' moves (over their turns for a spin
// about a line, which moves none), so the solution keeps none of the free motion. Parts of a mode below
// `modeNoise` of its largest are rounding and left out.
void RemoveFreeMotions(const SkylineView& factor, const std::vector<std::uint8_t>& unrestrained,
                       const EquationDirections& directions, const std::vector<std::int32_t>& freeEquations,
                       double modeNoise, double* solutions, int loadCases);

}  // namespace kiv3d
