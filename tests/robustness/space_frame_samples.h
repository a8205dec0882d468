#pragma once
// Kiv3D models for the robustness tests: a model that uses every section of the model file, a different
// model that stands in memory while a damaged file is read, a print of the state that a refused read must
// leave as it was, and the promises an accepted read keeps.

#include "spaceframe/model/program_state.h"
#include "tests/support/recording_view_host.h"

#include <string>
#include <vector>

namespace kiv::robustness {

// Records the messages (and the other window calls) of the model core.
using MessageHost = kiv3d::testing::RecordingViewHost;

// The section library of the program folder (data/), as start-up leaves it.
void LoadShippedLibrary(kiv3d::ProgramState& s);

// A portal frame with a roof, user profiles, several load cases and combinations, member and joint loads,
// and members of other materials.
void BuildSampleModel(kiv3d::ProgramState& s);

// A small model that differs from the sample in every table.
void BuildStandingModel(kiv3d::ProgramState& s);

// The counts, the title, the model path and the first rows of every table (of the member loads, those that
// carry a load).
std::string Print(const kiv3d::ProgramState& s);

// What is wrong with a model that a reader accepted: counts beyond the bounds, numbers that point outside
// their tables, infinities in materials or joints, library profiles that changed ("" when nothing). `library`
// is the state before the read.
// The ".S2K" import counts the user profiles of the model before among the library (`libraryCountKept` false).
std::string BrokenPromises(const kiv3d::ProgramState& s, const kiv3d::ProgramState& library,
                           bool libraryCountKept = true);

// Whether the messages of a read are only the one warning that names the member loads the analysis leaves
// out (lying outside their members, or per metre of plan on vertical members): such loads stay in the
// model, so every read of it names them again.
bool OnlyNamesLoadsOutsideTheirMembers(const kiv3d::ProgramState& s, const std::vector<std::string>& messages);

}  // namespace kiv::robustness
