#pragma once
// The free motions of the structure, found from its geometry and supports alone.
//
// Each part of the structure that no element connects to the rest is described by a kinematic matrix:
// one dimensionless row for each deformation an element holds (its axial strain unless its area is 0, its
// twist where it takes torsion, and the turn of each end it does not release against its chord, in both
// planes), and one for each direction a support holds. Joints that fully rigid elements join move as one
// body (six unknowns at its centre), so a rigid-jointed frame is a single body whatever its size. The
// motions this matrix leaves without any deformation are the part's free motions, whatever its members' E,
// A or I. Four kinds leave the structure standing: a rigid motion of the part its supports leave free (a
// beam on a pin and a roller turning in plan), turns alone that strain nothing (a line of members spinning
// about itself), a motion across the plane of a plane part (a Gerber beam folding in plan at its hinge),
// and the motion of one joint (or rigid body) alone (a joint only bars in one plane meet, across the
// plane). A joint's own directions that no element engages get no equation at all. Any other free motion
// moves parts of the structure against each other and makes it a mechanism (a sway of pin-jointed bars).
// The unknowns of each body are turned to the axes of its own part of the normal equations, and the null
// space is found by Cholesky with diagonal pivoting (a few hundred unknowns) or in a narrow profile
// (more), each motion confirmed row by row.
//
// Coordinates are typed to a tolerance (TypedTolerance): a part meant straight or flat, or supports meant
// on one line, stand off it by up to that much, which leaves its free motion held only by those slips. Where
// the part's joints lie within the tolerance of the line or plane that fits them best (least squares), or
// its supported joints of their best line, and laying them there gives the part a free motion, the joints
// are so laid for the run, in double precision, in the run's table of places; the model's coordinates stay
// as typed. A part the laying leaves without a free motion (a line whose spin a fixed support holds) stays
// as typed, and a kink beyond the tolerance is meant.
//
// The solution holds each free motion by a spring of its own on one joint direction the motion moves (its
// largest part), chosen so that the motions are held once each: motion i is 1 on its own restraint and 0
// on every other restraint of its part. The spring's reaction is then exactly the work the loads do along
// its motion.

#include "spaceframe/analysis/joint_places.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>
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
    int Part = 0;                   // the motions of one part are put at rest together
    bool Alone = false;             // a motion of one joint (or rigid body) alone on an axis of its own
    double PartLength = 1;          // a length of the part (m): turns times it weigh as much as moves
    double Reach = 0;               // the largest coordinate of the part's joints (m)
    double Tolerance = 0;           // TypedTolerance of the part (m)
    double Shortest = 1;            // the part's shortest element (m)
};

struct JointAndDirection {
    std::int32_t Joint = 0;
    int Direction = 0;
    // Found on a part the run laid on a line or plane: as typed, the structure is within the typing
    // precision of that mechanism.
    bool WithinTyping = false;
};

struct FreeMotionFindings {
    std::vector<FreeMotion> Motions;
    // Free motions of no kind that leaves the structure standing: where each moves most.
    std::vector<JointAndDirection> Mechanisms;
    // Parts laid on a line or plane, and support sets laid on their line, for the run.
    int PartsLaid = 0;
};

// How far (m) a joint may stand off a line or plane and still lie on it, among elements the shortest of
// which is `shortestElement` m long, `reach` m from the origin at most: the millimetre coordinates are
// typed to, or 1/500 of the shortest element where that is less, and what single precision leaves of
// coordinates that far out (4 units of its last place: 0.24 mm at 1 km).
double TypedTolerance(double shortestElement, double reach);

// Eigenvalues (ascending) and unit eigenvectors (columns of `vectors`, row-major n × n) of the symmetric
// n × n matrix `a` (row-major), by cyclic Jacobi rotations: for the small problems of free motions.
void SymmetricEigen(std::vector<double> a, int n, std::vector<double>& values, std::vector<double>& vectors);

// The free motions and mechanisms of the analysis elements standing at `places`. Needs the elements'
// release fields and the joints' engaged directions (CountEngagedDirections). With `lay`, first lays the
// parts and support sets that a free motion makes meant straight or flat on their best line or plane in
// `places` (the caller then counts the engaged directions again and finds the motions on the laid places).
// With a pool of several threads the parts are searched side by side; the findings and the laid places are
// the same, in the same order, for any number of threads.
FreeMotionFindings FindFreeMotions(const ProgramState& s, JointPlaces& places, bool lay, WorkerPool* pool = nullptr);

}  // namespace kiv3d
