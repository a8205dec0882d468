#pragma once
// Every threshold by which both analyses judge a structure and its solution, with what it stands for and
// the test that pins it. Numbers that stand for one idea take one value here. Neither analysis judges a
// structure's stability from its solution: every free motion is found from the geometry before the
// solution and held by a restraint of its own, so the solution's thresholds (at the end) judge only
// whether double precision solved the structure.

namespace platform::mechanics::thresholds {

// --- Typing: how far a typed joint may stand from where it is meant (TypingTolerance) -------------
// Coordinates are typed to the millimetre (rise_against_typing_tolerance_test, typed_fits_test).
inline constexpr double TypedLength = 1e-3;
// ... or to 1/500 of the shortest element, where that is less (a short element's own precision).
inline constexpr double TypedShareOfShortest = 1.0 / 500;
// Storing a coordinate in single precision moves it by up to half a unit of its last place, 2^-24 of
// its size: a joint by up to 2^-24 of its distance from the origin.
inline constexpr double SingleUnit = 5.960464477539063e-08;  // 2^-24
inline constexpr double SingleUnitsOfReach = 1;
// The line or plane of any direction that joints are meant on: the least squares fit's farthest point
// stands at most this many times as far from it as from the line or plane that fits the points closest, so
// beyond this many tolerances no line or plane lies within the tolerance and the search is not made. By the
// same bound a part whose joints stand within LaidAlready of the line or plane that fits them closest (left
// there unlaid) stands within this many times that of the least-squares fit: on it, for the kinds of free
// motion (a Gerber beam 15 km out folds in plan; structures_at_any_bearing_test).
inline constexpr double SearchedBeyond = 3;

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
// Parts of a free motion below this share of its largest part are rounding and left out; two motions whose
// product stays within this share of their sizes are square to each other, and are put at rest apart
// (GroupsAtRest, motions_at_rest_test).
inline constexpr double TermNoise = 1e-12;

// --- Judging and naming the motions found (free_motion_search_test, hand_checked_structures_test) --------
// A vector whose part left after taking out those of a set of others is below this share of its own
// square is one of theirs (Gram-Schmidt in the free-motion code: a rigid motion among others, a bending row
// among an element's rigid motions, a free motion among the free motions, the nearest mechanism among them).
inline constexpr double IndependentShare = 1e-12;
// A part lies on the line or plane that fits its joints best where none stands further off it than this
// share of the part's extent, and OnFitFloor (m) beside it: laid parts stand there to double precision,
// so their motions across that plane are of the kind across the plane (a Gerber beam folding in plan at
// its hinge, free_motion_finder_test); a truss typed a millimetre off its plane has none.
inline constexpr double OnFitShare = 1e-9;
inline constexpr double OnFitFloor = 1e-12;
// A motion is named by the joint it moves most and the direction it moves in; by the joint it turns most
// only where it moves no joint by more than this share of its largest term (a spin about a line: RX, the
// crown of a flat arch: its move across, not a pin's turn as large in the measure; hand_checked_structures_test).
inline constexpr double MovesBeforeTurns = 1e-6;
// Of terms equal but for this share, the first joint direction is named, whatever the rounding among them.
inline constexpr double AlikeShare = 1e-9;
// A motion is a rigid motion of its part where the rigid motions leave no more than this share of it (to a
// thousandth of its size; the squares of the parts are compared with its square): a beam on two rollers
// sliding (within_typing_of_a_mechanism_test, kinked_foundation_line_test).
inline constexpr double RigidShare = 1e-3;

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
// A round of weighing that does not bring the worst row's misfit below this share of the last round's gains
// too little for the rounds left: the typing cannot free the motion (near_mechanism_test).
inline constexpr double NearGain = 0.99;
// In the inverse iteration for the motion the rows resist least, a column no row leads stands for a pivot
// this far below the largest (its direction is the one the iteration grows); a free motion whose largest
// part left after taking out those held already stays below this (of its unit size) is held by them
// (null_space_test).
inline constexpr double DependentPivot = 1e-20;
inline constexpr double HeldAlready = 1e-9;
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
// In that least squares, a change of the motion as large as the motion costs what this share of the
// tolerance does at a joint, and no joint's weight falls below this share of the heaviest's
// (within_typing_of_a_mechanism_test).
inline constexpr double TypingMotionCost = 1e-2;
inline constexpr double LightestTypingWeight = 1e-9;

// --- Laying: an element may not change its length by more than this share (free_motion_search_test, within_typing_of_a_mechanism_test) ------
inline constexpr double LaidLengthChange = 0.01;
// The searches that may lay a part: a part laid on a line may then lay a joint nearly free on its own, and a
// foundation run laid level a hinged column on it (within_typing_of_a_mechanism_test).
inline constexpr int LayingPasses = 3;
// Kiv1: a slide is held by a meant kink of foundation runs when the beds of runs beyond the typing of any
// line carry all but this share of the squares of the rows it deforms (the motion the rows resist least
// comes from a few steps of inverse iteration, so a hinged column on the run swings a little with it)
// (kinked_foundation_line_test).
inline constexpr double KinkElsewhereShare = 1e-6;

// --- Holding a free motion during the solution (free_motions_test, motion_restraints_test, loads_along_free_motions_test) --------------------------------
// The restraint's spring against the largest stiffness of its kind (moves, turns) at its joint, or of the
// other kind where it has none. A free motion strains nothing, so any spring holds it and its reaction is
// exactly the loads' work along it (nothing, once their share is taken out); one of the joint's own size
// keeps the factorisation as well conditioned as the structure is (a spring ten thousand times the
// stiffness of a rigid beam cost a column on it the digits of its balance).
inline constexpr double RestraintSpringRatio = 1;

// --- Loads along a free motion (loads_along_motion_test, loads_on_free_motions_test) -------------------
// Loads and coordinates are stored in single precision: a few units of its last place of each load's
// work along a motion is what their rounding leaves there; and a part of a member load turned to global
// axes within this share of its largest part is rounding, no load on a direction without an equation
// (WithinLoadRounding, loads_without_equations_test).
inline constexpr double LoadRounding = 16 * SingleUnit;
// A joint load is typed component by component to the thousandth (t, tm), the digits the reports print it to
// (or to the finer digits its components show: TypedUnitOf): each component of a load meant along a skew line
// stands up to half of this from the meant one, so the load typed stands up to half of it times the root of
// its components' count from the load meant, however it is turned (TypedLoadOff; loads_along_motion_test,
// loads_typed_at_any_bearing_test).
inline constexpr double TypedLoad = 1e-3;
// The free motion itself is worked out in double precision from places up to `reach` away over elements
// `shortest` long: its terms are known to this many units of double precision of reach / shortest.
inline constexpr double DoubleUnit = 2.220446049250313e-16;  // 2^-52
inline constexpr double MotionRoundingUnits = 1e4;
// Laying (LaidAlready): a joint that a laying would move by no more than this many units of double
// precision of the larger of its part's reach and shortest element stands on the line or plane already.
// It is the motion's rounding above: a joint left that far off does less work along a free motion than
// the judgement takes as rounding (the motion's size at a joint is at most its turn times the part's
// length, itself at least the shortest element), so the loads judge the part as if it were laid. Any
// joint farther off is laid: a beam on a pin and rollers at a bearing of 0.05° stands some 4e-10 m off its
// line in single precision, which a vertical load turns into work along its spin above that rounding
// (hand_checked_structures_test BeamOnAPinAndRollersNearAnAxis, free_motion_search_test).
inline constexpr double LaidAlreadyUnits = MotionRoundingUnits;

// --- At rest: a combination of a part's motions moves its joints when its moves' Gram eigenvalue
// stands above this share of the largest (what the eigenvalues' own rounding leaves), and its moves above
// the part's typing tolerance times its turns (how far joints may stand off an axis and count as on it);
// else it is a spin, measured by its turns (motions_at_rest_test, hinged_beam_far_out_test,
// structures_at_any_bearing_test).
inline constexpr double StillShare = 1e-16;

// --- Small dense systems (SolveSmallSystem: the motions put at rest, the loads' shares along motions) --
// An equation whose pivot falls to this share of the system's largest term is a combination the system
// does not see (a spin among motions measured by their turns, motions no loaded joint moves): its unknown
// gets 0 (motions_at_rest_test, loads_on_free_motions_test).
inline constexpr double SmallPivot = 1e-14;

// --- The solution: whether double precision solved the structure (stiffness_spread_test, joint_balance_test)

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
// less than this on sound structures (joint_balance_test); a load left out of the solution leaves all of
// it, and a solution that a stiffness spread spoils leaves the error of the soft members' forces. Kiv1 holds
// each structure on a bed to it as a whole as well, its bed's push worked out from the settlements rather
// than from the element terms (overall_balance_test, floating_beams_stiffer_than_their_bed_test): sound
// foundations leave at most some 9e-6 there (a beam 1e10 times stiffer than its bed), one whose terms lost
// their bed all of it.
inline constexpr double BalanceRatio = 1e-5;

// Below this part of the loading's largest forces at any joint of the joint's own structure (a force
// measured in moments through that structure's size, and a moment in forces; separate_structures.h) a sum is
// no imbalance, whatever the forces at its own joint: a tenth of the balance asked of each joint, it lies
// below what the results show beside those forces. Where little acts at a joint its own forces say nothing
// of what rounding leaves there: the free end of a rigid foundation beam (Ix = 1e14 cm⁴) with a column
// standing on it is left up to 8e-7 of the column's load; the free tip of an arm typed with A = I = 1e10 on
// an ordinary column, some 1e-8 of the loads as a moment. (A direction a support holds is out of the
// equations and takes whatever balances it: it is not judged.)
inline constexpr double UnseenImbalanceRatio = 1e-6;

// A linear analysis stands for small movements: no joint may turn by more than this (rad), as none may move
// further than its structure is large (result_guards_test, results_in_range_test).
inline constexpr double LargestTurn = 1.0;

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
// The bed a foundation beam rests on is judged as what holds its body like a soft member: a beam typed rigid
// (Ix = 1e14 cm⁴ on 0.75 m, 12EI/l³ = 6e14 t/m) on a bed of Ko · b · l = 750 t/m stands 8e11 beyond it, and
// its solution loses the bed's terms to the rounding of its own (stiffness_spread_test).

// --- Refining a solution on its residual (residual_refinement_test, stiff_offsets_against_reference_test) --
// A correction keeps the refinement going while it brings the residual's largest share of its forces (as the
// joints' balance measures it) below this part of what it was: a solution that double precision can bring
// into balance comes down by orders of magnitude a step (a steel portal with arms 1e10 times stiffer than its
// columns at its knees: from 1e-7 to 1e-5 of the joints' forces to below 1e-10 in one or two), one at its
// rounding wanders by less than this.
inline constexpr double RefinementFall = 0.5;
// The most corrections a solution gets: a residual still falling by half after these is no longer coming down
// by the factor's digits, and the joints' balance judges what it leaves.
inline constexpr int RefinementSteps = 8;
// A solution that leaves no more than this share of the forces at any joint takes no correction: ten thousand
// times within the balance asked of it, a correction would change nothing the results show. Sound frames leave
// some 1e-12 (a building frame of 20,000 joints, whose corrections would cost a tenth of its solution); a
// rigid arm at a knee 1e-7 to 1e-5, a cantilever of 1200 pieces swinging its tip 171 m 2e-8.
inline constexpr double RefinedShare = 1e-4 * BalanceRatio;

// --- Span moments: one rule for both analyses, their loadings and their combinations (moment_line.h
// SpanExtremeChoice; span_moment_line_test, span_moment_test) --------------------------------------------
// A span moment within this share of its element's moment level (its end moments, and what its end shear and
// span loads make over its length) is the rounding of the element's forces, not a span moment: it is shown as
// none, at no place. Places within the same share of the length from an end are the end moments, and a shear
// within it of the element's forces counts as zero. Forces rounded to single precision (the element records)
// leave some 1e-7 of that level; a span moment an engineer reads, even a small one beside large end moments
// (3 tm beside 6 tm), lies far above.
inline constexpr double SpanMomentNoise = 1e-6;
// A moment line known only by its values (a beam on an elastic foundation, sampled_moment_line.h) is looked
// at in cells from end to end, both ends included: at least SpanCellsPerElement of them over its element, and
// none longer than SpanCellTurn radians of its waves (λ·length). On a soft bed its shear is the plain beam's line
// of low degree and turns sign a few times at most; on a stiff one it is a sum of waves decaying from the ends
// and the point loads, each turning its sign every π. Every sign change is found but two within one cell, where
// the shear dips across zero and back within a sixteenth of a wave: the moment changes between them by no more
// than that dip over that width (sampled_moment_line_test, span_moments_near_the_ends_test).
inline constexpr int SpanCellsPerElement = 32;
inline constexpr double SpanCellTurn = 0.39269908169872414;  // π/8

// --- A joint on a member, and a member of no length (both programs' models and analyses;
// joints_on_members_test) -----------------------------------------------------------------------------------
// A joint within this distance of a member's line, further than it from both of the member's ends and between
// them, lies on the member (m): the analysis splits the member there into elements, and the model keeps the
// member's end joints as the joint's hosts (and keeps such a joint when it carries a load or a support). It is
// the reach the user is told of and the model files rely on (a joint typed 5 cm off a member is joined to it,
// one 15 cm off is not), not a rounding: the model, its upkeep and both analyses take this one value.
inline constexpr double OnMemberTolerance = 0.1;
// A member, or an element between joints on a member, at most this long has no length: its ends lie at one
// point and the run refuses it naming the member (m). Kiv3D rounds each element's length to 0.01 mm, so a
// length of up to half of that would come out as 0 and divide; both programs refuse from one number, far
// below anything typed to the millimetre.
inline constexpr double ZeroLength = 5e-6;

// --- A load's place along its member (member_load_place.h; loads_past_a_member_end_test) ---------------
// A load's place along its member is typed to TypedLength, as coordinates are: within that and the single
// precision of the member's ends beyond an end it is the end; further out it is no place on the member, and
// a member whose ends stand within it of one vertical has no plan length (member_load_place.h).

// Kiv3D's own roundings of where a load acts, each a number its statics check allows beside StaticsRatio
// (spaceframe/analysis/results/overall_balance.cpp), so that the check never refuses what the analysis does
// on purpose (point_loads_near_joints_by_hand_test):
// - a point load within PointLoadOnJoint (0.1 mm) of a joint of its member stands on that joint: the member's
//   ends and the load's place are single-precision numbers and the elements' lengths are rounded, so a load
//   typed at a joint's place lands a few millionths of a metre off it, and which element takes it changes
//   nothing the results show (load_on_element.h). The check allows the load times its distance from the joint.
// - each element is worked out over its length rounded to 1 / ElementLengthsPerMetre (0.01 mm), the length the
//   result files and reports give it (element_stiffness.h RoundedElementLength). The check allows each load
//   that much of lever, and a distributed load that much of its intensity at each end of its piece.
inline constexpr double PointLoadOnJoint = 1e-4;
inline constexpr double ElementLengthsPerMetre = 1e5;

// --- Each structure as a whole: its loads as typed against what holds it (structure_statics.h;
// structure_statics_test, overall_balance_test) ----------------------------------------------------------
// The part of a structure's forces (the magnitudes of its loads as typed and of what holds it, its supports'
// reactions and its beds' push; forces and moments measured together through its size, moments about its
// middle) by which the loads and what holds the structure may fail to add up to nothing in one direction and
// loading. The span loads are integrated from their own description, never from the fixed-end forces the
// solution carried, which are kept in single precision (Kiv3D's also worked out over element lengths rounded
// to 0.01 mm, which each program allows for beside this): over both programs' test suites sound structures
// leave at most 4.4e-6 of their forces (a foundation beam 1e10 times stiffer than its bed), the reference
// frames of the verification 3.3e-7. A fixed-end force that does not deliver its load leaves its error whole:
// 0.3 t of the 21 t on a portal's beam stands at 4e-3 (overall_balance_test).
inline constexpr double StaticsRatio = BalanceRatio;

}  // namespace platform::mechanics::thresholds
