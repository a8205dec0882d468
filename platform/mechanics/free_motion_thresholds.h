#pragma once
// Every threshold of the free-motion search both analyses share, with what it stands for and the test
// that pins it. Numbers that stand for one idea take one value here.

namespace platform::mechanics::thresholds {

// --- Typing: how far a typed joint may stand from where it is meant (TypingTolerance) -------------
// Coordinates are typed to the millimetre (within_typing_rule_test).
inline constexpr double TypedLength = 1e-3;
// ... or to 1/500 of the shortest element, where that is less (a short element's own precision).
inline constexpr double TypedShareOfShortest = 1.0 / 500;
// Storing a coordinate in single precision moves it by up to half a unit of its last place, 2^-24 of
// its size: a joint by up to 2^-24 of its distance from the origin.
inline constexpr double SingleUnit = 5.960464477539063e-08;  // 2^-24
inline constexpr double SingleUnitsOfReach = 1;

// --- Exact free motions: the null space of the kinematic rows (free_motion_search_test) ----------
// The rows are dimensionless and of unit size. A pivot of their normal equations at or below this
// fraction of its diagonal may be a motion without deformation (an exact one leaves some units of
// double precision, grown by the small pivots before it; a line a degree off an axis leaves 1e-4).
inline constexpr double FreePivot = 1e-9;
// A motion found so deforms no row by more than this share of its own size, or it is a real, if soft,
// stiffness (the tip of a pin-jointed cantilever of a thousand panels leaves some 1e-9 at its pivot).
inline constexpr double FreeResidual = 1e-6;
// Parts of up to this many unknowns are solved as dense matrices with pivoting, larger ones in a
// narrow profile (in proportion to their joints).
inline constexpr int DenseColumns = 360;
// In the small eigenproblems that sort free motions into kinds: a combination is of a kind when the
// kind's constraints leave at most this square of its unit size.
inline constexpr double KindEigenvalue = 1e-12;
// A combination of free motions that no kind explains by more than this share is a mechanism.
inline constexpr double MechanismShare = 1e-8;
// Parts of a free motion below this share of its largest part are rounding and left out.
inline constexpr double TermNoise = 1e-12;

// --- A mechanism within the typing tolerance (near_mechanism_test) --------------------------------
// A shift of an element's two ends by the tolerance each turns it by up to twice the tolerance over
// its length.
inline constexpr double EndsPerElement = 2;
// In the search for the motion the rows resist least: the weight of a row held (a support's, a free
// motion's holding row) against an element's, the rounds of weighing, and the ratio of the misfit as a
// whole to what the typing can change beyond which no weighing brings a sound structure within it.
inline constexpr double HeldWeight = 1e6;
inline constexpr int NearRounds = 4;
inline constexpr double FarMisfit = 30;
// A near motion that puts at least this share of its size on one joint is that joint's alone.
inline constexpr double OneJointShare = 0.99;
// Below this share of the largest move a deformation is the search's own rounding.
inline constexpr double NearRounding = 1e-3;
// The movement of the joints that frees a near motion: found by this many rounds of weighed least squares;
// it must leave no row more than this share of the largest misfit (else the joints' places cannot free it),
// and frees the motion within the typing where its largest joint moves by no more than the tolerance and
// this share of it (the rounds come to the least largest movement from above).
inline constexpr int TypingRounds = 16;
inline constexpr double TypingRowsFreed = 1e-2;
inline constexpr double TypingSlack = 0.02;

// --- Laying: an element may not change its length by more than this share (lay_parts_test) ------
inline constexpr double LaidLengthChange = 0.01;

// --- Holding a free motion during the solution (restraints_test) --------------------------------
// The restraint's spring against the largest stiffness of its kind (moves, turns) at its joint. A free
// motion strains nothing, so any spring holds it and carries exactly the loads' work along it; one of the
// joint's own size keeps the factorisation as well conditioned as the structure is (a spring ten thousand
// times the stiffness of a rigid beam cost a column on it the digits of its balance).
inline constexpr double RestraintSpringRatio = 1;

// --- Loads along a free motion (loads_along_motion_test) ----------------------------------------
// Loads and coordinates are stored in single precision: a few units of its last place of each load's
// work along a motion is what their rounding leaves there.
inline constexpr double LoadRounding = 16 * SingleUnit;
// The free motion itself is worked out in double precision from places up to `reach` away over elements
// `shortest` long: its terms are known to this many units of double precision of reach / shortest.
inline constexpr double DoubleUnit = 2.220446049250313e-16;  // 2^-52
inline constexpr double MotionRoundingUnits = 1e4;

// --- At rest: a combination of a part's motions moves its joints when its moves' Gram eigenvalue
// stands above this share of the largest (else it is a spin, measured by its turns).
inline constexpr double StillShare = 1e-16;

}  // namespace platform::mechanics::thresholds
