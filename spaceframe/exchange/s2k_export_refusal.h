// What keeps a model from being written as a ".S2K" file: a value the import of that file would refuse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The first value of the model (the analysis elements built) that the file cannot give back, in the chosen
// language, naming where it stands and quoting it: a coordinate or a member's angle or section value beyond
// the largest number the import takes (1e15), a negative or non-numeric section value, a load beyond the
// largest the analysis takes, a material a member uses whose values no analysis can use, or more section lines
// or member-load lines than the import's tables hold. Nothing when the model can be written.
std::optional<std::string> S2kExportRefusal(ProgramState& s);

// The same check made on the written lines themselves: the import reads them into a scratch copy of the
// program state, and its refusal is returned ("its import would refuse it: line 1018: The model can hold at most
// 1000 profiles; ..."). It catches what the model checks above leave to the import.
std::optional<std::string> S2kReadBackRefusal(const ProgramState& s, const std::vector<std::string>& lines);

}  // namespace kiv3d
