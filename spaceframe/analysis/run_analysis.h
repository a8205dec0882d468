#pragma once
// The linear static analysis of the space frame, from the model tables to the result files.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <functional>

namespace kiv3d {

// Runs the whole analysis: model checks and elements, renumbering, skyline layout, element matrices,
// assembly, solution of all loadings, ".DEP" and ".KIV" beside the model (ResultBaseName = ModelPath),
// the free-joint check, the closing lines, and the result stamp beside the files (result_stamp.h).
// Expects s.ResultsMode = 1; leaves it at 1 after a successful run (files 12 and 13 then stay open, the
// ".STF" work file is gone) and sets it to 0 after a failed one (the last list line then says so;
// DiscardResultFiles removes what was written).
void RunAnalysis(ProgramState& s, AnalysisState& a, AnalysisReport& report);

// What a test may hand a run to change between its steps, so that the checks that follow are shown to find
// what it changed: `afterElementMatrices` gets the state once every element's record (".STF", and the
// fixed-end forces kept in memory) is written and before the system is assembled from them. The programs
// hand none.
struct AnalysisSeams {
    std::function<void(ProgramState&, AnalysisState&)> afterElementMatrices;
};
void RunAnalysis(ProgramState& s, AnalysisState& a, AnalysisReport& report, const AnalysisSeams& seams);

// The release masks and bending end codes of one element from its release type; the axial flags are
// cleared when its member's area is 0.
void SetReleaseFields(const ProgramState& s, AnalysisElementRecord& element);

// Release masks and bending end codes of every element from its release type (axial flags cleared for a
// member without area), and in each joint's Equation slots the number of element ends that engage each
// direction (an end's translations spread to the global directions the element has a component in, as
// the joints stand at `places`).
void CountEngagedDirections(ProgramState& s, const JointPlaces& places = {});

// The run's places of the joints (a.Places) and the structure's free motions (a.FreeMotions): the places as
// typed, with the parts and supports a free motion shows meant straight or flat laid on their best lines
// and planes, and the joints' engaged directions counted on them. Needs the analysis elements.
void PlaceJointsAndFindFreeMotions(ProgramState& s, AnalysisState& a);

// Closes files 12 and 13 and deletes their ".DEP" and ".KIV" files and the result stamp: what the caller
// does after a failed run.
void DiscardResultFiles(const ProgramState& s, AnalysisState& a);

// The release flags of one element end for directions 1..6 (index 0 unused): 1 and 2 the translations
// across the member, 3 along it, 4 and 5 the bending rotations, 6 the torsion.
struct EndFlags {
    int Flag[7] = {};
};
// Masks hold flag k in bit value 2^k.
EndFlags FlagsOfMask(int mask);
int MaskOfFlags(const EndFlags& flags);

}  // namespace kiv3d
