// The files behind Kiv1's outside windows: the help file, the sample project document and the model's
// print files, each found in any letter case.
#pragma once

#include <filesystem>
#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The help file "kiv4.chm" of the program folder; "kiv4$.chm" when LanguageFlag is exactly 1 and that
// file exists. Empty when the chosen file does not exist.
std::filesystem::path PlaneHelpFile(const PlaneProgramState& s);
// "kiv1/celik_proje.pdf" of the program folder, else "kiv1/celik_proje.chm"; empty when neither exists.
std::filesystem::path PlaneSampleProjectDocument(const PlaneProgramState& s);
// The base of the model's print files, as the report names them: the model path without a trailing
// ".KV1" (any letter case); the start-up path ".../KIV1/TMP.PRN" stays whole.
std::string PlanePrintFileBase(const PlaneProgramState& s);
// Whether base + ".PRN" or base + ".GPR" exists (any letter case of the extension and name).
bool PlanePrintFileExists(const PlaneProgramState& s);

// The messages for a missing help file or sample project document.
std::string MissingHelpText(const PlaneProgramState& s);
std::string MissingSampleProjectText(const PlaneProgramState& s);

}  // namespace kiv1
