#pragma once
// The thresholds by which both analyses judge a solution worked out in double precision, each with what it
// stands for physically. Neither analysis judges a structure's stability from its solution: every free
// motion is found from the geometry before the solution and held by a restraint of its own, so what is
// judged here is only whether double precision solved the structure.

namespace platform::mechanics {

// A pivot at or below this part of its equation's diagonal term (as assembled, before elimination) is lost:
// what is left of the equation's stiffness is no more than the rounding of the terms eliminated into it.
// Double assembly leaves a direction nothing holds some 1e-16 of its diagonal; a sound frame with a short
// stiff member beside long ones keeps pivots far above this (a 5 mm member at the tip of a 10 m cantilever:
// 3e-11 of its diagonal). Since free motions are held before the solution, a lost pivot is either a
// stiffness spread beyond what double precision solves (StiffnessSpreadLimit) or a free motion the geometry
// missed: an internal error of the analysis. Neither is a joint that moves freely.
inline constexpr double LostPivotRatio = 1e-13;

// The part of the forces at a joint by which they may fail to add up to nothing in one direction and
// loading. The forces are the end forces of the elements that meet there, each by the two wholes it is the
// sum of (what its span loads deliver, its fixed-end force, and what its ends' movements make, its
// stiffness times them), never the products of stiffness and movement those are summed from; the joint's
// loads; and its reactions. So a very stiff member's large terms do not widen what is let pass. Rounding leaves far
// less than this on sound structures (see joint_balance.h); a load left out of the solution leaves all of
// it, and a solution that a stiffness spread spoils leaves the error of the soft members' forces.
inline constexpr double BalanceRatio = 1e-5;

// Below this part of the loading's largest forces at any joint (a force measured in moments through the
// structure's size, and a moment in forces) a sum is no imbalance, whatever the forces at its own joint: a
// tenth of the balance asked of each joint, it lies below what the results show beside those forces. Where
// little acts at a joint its own forces say nothing of what rounding leaves there: a fixed foot under a
// column that carries only axial force is left some 1e-19 of the frame's loads as a moment by the supports'
// springs; the free end of a rigid foundation beam (Ix = 1e14 cm⁴) with a column standing on it, up to
// 8e-7 of the column's load; the free tip of an arm typed with A = I = 1e10 on an ordinary column, some
// 1e-8 of the loads as a moment.
inline constexpr double UnseenImbalanceRatio = 1e-6;

// The ratio between the stiffnesses of members that meet beyond which double precision may no longer solve
// them together. Each element's stiffness is the largest term on its stiffness matrix's diagonal (t/m along
// the axes, tm/rad about them: one metre relates the two). Eliminating the stiff member leaves the rounding
// of its terms (1e-16 of them) in the soft member's, 1e-8 of them at this ratio; the soft member's
// stiffness in its weak direction may lie 1e3 to 1e4 below its largest term (a slender column's bending
// beside its axial stiffness), which brings that near the balance the results must keep (BalanceRatio).
// Sound frames with contrasts up to this ratio solve within it (some 1e-6 of their loads at 1e8). A lost pivot, or a joint out of
// balance, where members this far apart meet is put down to the spread and refused naming them; where
// none do, it is an internal error of the analysis.
inline constexpr double StiffnessSpreadLimit = 1e8;

}  // namespace platform::mechanics
