#pragma once

#include <filesystem>

#include "planeframe/model/plane_outcome.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// Replaces the current model by the content of a ".KV1" file. A damaged file (one that ends before the
// model it announces, a count beyond a table, a row number outside its table, a load case count outside
// 1..4, a load block for a joint beyond the joint count, a negative foundation width, text where a number
// belongs, a number too large for its field) leaves the current model as it was and returns a message
// naming the file and the line, also shown through the main window. A blank value of a file laid out as the
// program writes it is named with its own line and what it is, the last value of a line too (which the
// stream of values would take from the next line; plane_file_blank_value.h). Row numbers beyond the counts
// and codes the program does not know are read as they stand: the analysis refuses what it cannot take.
// On success the unit texts are derived again and the load-case list is refilled.
PlaneOutcome PlaneReadModelFile(PlaneProgramState& s, const std::filesystem::path& path);

// Sets the force and line-load unit texts and factors from UnitOptions(1): t or kN.
void DeriveModelUnits(PlaneProgramState& s);

}  // namespace kiv1
