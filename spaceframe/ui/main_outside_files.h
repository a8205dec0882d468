// The files of the main window's outside windows: the print files of the model, the help file and the
// sample project document, each found in any letter case.
#pragma once

#include <filesystem>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// Whether the print-file viewer has a file: the model's ".PRN" or ".GPR" (a ".KV1" model path without its
// extension).
bool PrintFileExists(const ProgramState& s);
// The help file: "kiv3d.chm" of the program folder; with English chosen "kiv3d$.chm" when that exists.
std::filesystem::path HelpFile(const ProgramState& s);
// The sample project document: "kiv1/celik_proje.pdf" of the program folder, else its ".chm"; empty when
// neither exists.
std::filesystem::path SampleProjectDocument(const ProgramState& s);

}  // namespace kiv3d
