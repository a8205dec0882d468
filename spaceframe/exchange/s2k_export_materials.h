// The MATERIAL block of the export and the name under which each material row is written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct S2kMaterials {
    // "NAME=ST37  IDES=C  " and "   T=0  E=21000000.  U=0.25  A=0.00002" for each row with a modulus.
    std::vector<std::string> Lines;
    // The name each row 1..10 is written under, as the import reads it back (row 0 unused).
    std::array<std::string, ProgramState::MaterialBound + 1> Names;
    // Names the file cannot give back as the model holds them, and materials members use that are not written
    // (chosen language).
    std::vector<std::string> Notes;
};

// Every material row with a modulus above 0 is written, in row order, so that the import puts it back in the
// same row. Its name is written as one word in capitals, as the import reads names ("beton c25" as
// "BETON_C25"), and "MAT" with the row number when it has none; where two rows come to the same name, the one
// stored as the import reads it keeps it and the other takes "_2", "_3", ... after it. Each value is written
// with the digits that read it back exactly, the thermal coefficient as "A=".
S2kMaterials S2kMaterialLines(const ProgramState& s);

}  // namespace kiv3d
