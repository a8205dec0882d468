// The result files of the last analysis, opened again for the results display: ResultBaseName + ".DEP"
// and ".KIV" must exist and fit the model (the displacements of every joint in every load case, whole
// member-force records of every load case for each element, numbers inside the model's tables), be the
// results of the model as it stands by the stamp the run wrote beside them (result_stamp.h) and hold only
// finite numbers before they are opened, read-only, as files 12 and 13. The combinations, formed with the
// factors as they stand (no part of the stamp), must move no joint beyond what the run's guard allows. The analysis elements are read
// back from ".KIV" and given the release types the run gave them, and the members the section values the
// run took, so that the results reopened show and print as the run's own.
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Record lengths of the two result files.
inline constexpr int DisplacementRecordBytes = 48;
inline constexpr int MemberForceRecordBytes = 71;

// True when both files were opened and AnalysisElementTable and AnalysisElementCount hold the elements
// of the file as the run built them. Otherwise a message has said why, files 12 and 13 are closed, no file was created and the
// elements in memory are as they were.
bool OpenResultFilesOfModel(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
