// Export of the space-frame model as a SAP2000 ".S2K" text input file.
#pragma once

#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct S2kExportResult {
    bool ok = false;
    // Why the file was not written (chosen language); empty on success.
    std::string message;
    // What the file cannot give back as the model holds it (loads that could not be written, section and
    // material names written otherwise), with the reason (chosen language).
    std::vector<std::string> notes;
};

// Writes the model to `path` (the full file name): system line, joints,
// supports, materials, the distinct member sections, the analysis elements
// and the loads of every load case, a case without loads by its name alone.
// The analysis elements are built first (which fills in missing section values
// of members). Every number is written so that the import reads back the value
// the model holds; a model holding a value the import would refuse is not
// written, and the user is told which value and where. The file is written
// whole or not at all: an existing file stays as it was when the new one
// cannot be written, and the user is told why.
S2kExportResult ExportS2kFile(ProgramState& s, const std::string& path);

// The lines ExportS2kFile writes, without line ends (the analysis elements
// must be built).
std::vector<std::string> S2kExportLines(ProgramState& s, const std::string& path,
                                        std::vector<std::string>* notes = nullptr);

}  // namespace kiv3d
