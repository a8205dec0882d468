#pragma once
// The working state that the steps of one analysis run hand to each other, and the result files they
// leave open. One object lives beside the program state; each run rebuilds what it holds. The model tables
// (elements, joints' equation slots, loads) stay in ProgramState.

#include "platform/mechanics/joint_balance.h"
#include "platform/mechanics/separate_structures.h"
#include "spaceframe/analysis/free_motions/free_motions.h"
#include "spaceframe/analysis/elements/joint_places.h"
#include "spaceframe/analysis/results/open_file_table.h"
#include "spaceframe/analysis/solution/page_allocator.h"
#include "spaceframe/analysis/solution/profile_picture.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/analysis/threads/worker_pool.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kiv3d {

// A point load of a member that stands on one of the member's joints: it acts on that joint directly,
// as fixed-end forces in global axes (the negatives of the joint load, as the element records hold them).
struct JointPointLoad {
    std::int32_t Joint = 0;
    std::int32_t Loading = 0;
    std::int32_t Member = 0;  // the member whose load it is
    std::array<double, 7> Forces{};  // directions 1..6; index 0 unused
};

// The stiffness terms of one element kept in double: the upper triangle of its 12 x 12 matrix in global
// axes, row i holding columns i .. 12.
inline constexpr int ElementStiffnessTerms = 78;

// Place of K(i, j) (1 <= i, j <= 12, either order) among an element's kept terms.
constexpr int ElementStiffnessIndex(int i, int j)
{
    const int row = i < j ? i : j, column = i < j ? j : i;
    return (row - 1) * 12 - (row - 1) * (row - 2) / 2 + (column - row);
}

// A joint direction that is an equation but has no stiffness while a load acts on it, or while it makes the
// structure a mechanism; or a loaded direction that no equation carries.
struct FreeDirection {
    std::int32_t Joint = 0;
    std::int32_t Direction = 0;  // 1..6
    std::int32_t Loading = 0;
    std::int32_t Member = 0;  // the member whose load acts there; 0 for a joint load or a mechanism
    // Found on a part the run laid on a line or plane: as typed, within typing precision of a mechanism.
    bool WithinTyping = false;
};

// The time one step of the run took.
struct StepTime {
    std::string Step;
    double Seconds = 0;
};

// A share of the loads taken out at a joint direction (1..6) in a loading before the solution.
struct LoadShareTakenOut {
    std::int32_t Joint = 0;
    int Direction = 0;
    int Loading = 0;
    double Value = 0;
};

struct AnalysisState {
    // Model faults found while the elements are built.
    std::int16_t AnalysisErrorCount = 0;

    // Equations, skyline layout and storage. DiagonalAddress(e) is the place of K(e, e) in SkylineMatrix
    // (entries 0..EquationCount + 1); SkylineSize the stored terms plus one.
    std::int32_t EquationCount = 0;
    std::vector<std::int64_t> DiagonalAddress;
    std::int64_t SkylineSize = 0;
    std::vector<double, PageAllocator<double>> SkylineMatrix;
    // Each element's stiffness as computed, ElementStiffnessTerms from (e - 1) * ElementStiffnessTerms on.
    // The ".STF" record keeps it in 32 bits; assembling from those would leave a mechanism's pivot at about
    // 1e-8 of its diagonal (single-precision noise), where double terms leave about 1e-16 and the solution
    // recognises it.
    std::vector<double, PageAllocator<double>> ElementStiffness;
    // Each element's fixed-end forces as its ".STF" record holds them (global axes, 32 bits): 12 slots for
    // each loading up to MaxAnalysisLoadings, slot k of loading c at (e - 1) * 12 * loadings + (c - 1) * 12
    // + k - 1. The assembly takes them from here rather than reading the records back.
    std::vector<float, PageAllocator<float>> ElementFixedEndForces;
    // Right-hand sides, then displacements: term (e - 1) * LoadCaseCount + c.
    std::vector<double> LoadVectors;
    // The digits of the displacements beyond double precision that the refinement found, laid out as
    // LoadVectors, where it took a step (refine_solution.h); empty where it took none. The end forces of stiff
    // elements are worked out from both (global_end_forces.h); every other reader takes LoadVectors.
    std::vector<double> SolutionLow;
    // The solution as the factor and the refinement left it, laid out as LoadVectors, where putting the free
    // motions at rest then changed LoadVectors (hold_free_motions.h); empty where it did not. A free motion is
    // free to FreeResidual of its size (analysis_thresholds.h), so taking it out changes the elements' end
    // forces by that much of it: the end forces are worked out from this solution, which the joints balance,
    // and the movements are those of LoadVectors, at rest.
    std::vector<double> SolutionAsSolved;
    double ProfilePlotScale = 1;
    std::int32_t JointLoadRowCount = 0;
    ProfilePicture Picture;

    // The joints' places for the run, in double precision: as typed, or laid on the line or plane of a part
    // meant straight or flat (joint_places.h). Empty outside a run: every joint where it is typed.
    JointPlaces Places;

    // The joint at each position of the renumbered order (entry 0 unused).
    std::vector<std::int32_t> JointOrder;
    // Per joint (entry 0 unused): 1 where an element end engages its rotations, whether or not its support
    // takes them out of the equations (RenumberForProfile). An element whose two joints turn takes torsion.
    std::vector<char> TurningJoints;
    // Point loads of members standing on joints (see JointPointLoad).
    std::vector<JointPointLoad> JointPointLoads;
    // The free motions of the structure found from its geometry, each held by a restraint of its own
    // during the solution (free_motions.h, hold_free_motions.h), and the mechanisms found with them.
    FreeMotionFindings FreeMotions;
    // Each free motion's restraint reaction per loading, term i * LoadCaseCount + c - 1 for motion i: the
    // work the loads do along the motion as solved (within the solution's rounding of 0 where the run
    // succeeds: the loads' share along it was taken out).
    std::vector<double> RestraintReactions;
    // The joints' balance of the run's solution (result_guards.h), kept so that the refinement and the guards
    // share its memory (FreshJointBalance); empty outside a run.
    std::unique_ptr<platform::mechanics::JointBalance> Balance;
    // The separate structures the run's elements join at its places, worked out once before the result guards,
    // which all judge each structure by them (SeparateStructuresOfRun); none outside a run's guards.
    std::optional<platform::mechanics::SeparateStructures> Structures;
    // The share of the loads taken out before the solution along the free motions no load drives
    // (hold_free_motions.h), per joint, direction (1..6) and loading, in the signs of the load vectors: the
    // solution carries the loads less these.
    std::vector<LoadShareTakenOut> LoadSharesTakenOut;
    // Per equation (1..EquationCount): 1 when its pivot was lost in the factorisation (skyline_factor.h): a
    // stiffness spread beyond what double precision solves, or a free motion the geometry missed. The run
    // is refused either way (solution_fault_lines.h).
    std::vector<std::uint8_t> LostPivot;
    // Free motions that the loads drive, found by their restraints after the solution.
    std::vector<FreeDirection> LoadedFreeDirections;
    // The mechanisms the free-motion search found from the geometry (Loading 0).
    std::vector<FreeDirection> Mechanisms;
    // Loaded directions without an equation that no support holds (loads_without_equations.h).
    std::vector<FreeDirection> LoadsWithoutEquation;

    // The records in memory through which the result files are written and read.
    ElementMatrixRecord CurrentElementMatrix;
    JointDisplacementRecord CurrentDisplacement;
    MemberForceRecord CurrentMemberForce;

    // The random-access files: 11 ".STF", 12 ".DEP", 13 ".KIV".
    OpenFileTable Files;

    // How the result views start after a run.
    std::int32_t ShowDisplacements = 0;
    std::int32_t ShowMoments = 0;

    // Time of each step of the last run.
    std::vector<StepTime> StepTimes;

    // The most threads a run may use; 0 or less: as many as the machine gives the program (see
    // analysis_threads.h). The answers are the same for any count.
    int ThreadLimit = 0;
    // The threads of the run, kept between runs while the count stays the same (see Workers()).
    std::unique_ptr<WorkerPool> WorkerThreads;

    // The pool for ThreadLimit on this machine, made or remade when the count it should have changes.
    WorkerPool& Workers();

    // Frees the working arrays of the last run; the result files stay as they are.
    void ReleaseWorkingArrays()
    {
        // New empty vectors: `= {}` would only clear them and keep their memory.
        DiagonalAddress = decltype(DiagonalAddress)();
        SkylineMatrix = decltype(SkylineMatrix)();
        ElementStiffness = decltype(ElementStiffness)();
        ElementFixedEndForces = decltype(ElementFixedEndForces)();
        LoadVectors = decltype(LoadVectors)();
        SolutionLow = decltype(SolutionLow)();
        SolutionAsSolved = decltype(SolutionAsSolved)();
        LostPivot = decltype(LostPivot)();
        TurningJoints = decltype(TurningJoints)();
        Balance.reset();
        Structures.reset();
        Places = JointPlaces();
    }
};

}  // namespace kiv3d
