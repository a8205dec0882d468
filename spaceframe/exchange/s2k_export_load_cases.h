// Load cases as the ".S2K" export writes them: their names, and the notes of what the file does not give
// back (names cut or changed, load combinations).
#pragma once

#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The name of load case c as the file writes it, which is the name the import reads back: in capitals (the
// import reads every line so), without blanks and marks up to "(", commas, "=", ":" and the backslash (each
// would end the name or the line), six characters, and then what the import's splitting of the line keeps of
// it ("axial," as "AXIAL", "Latera" as "LATERA"). Reading the name again gives it unchanged. A name that
// leaves nothing is written as "LC" and the case number: an empty one would leave the next word of the line
// as the name.
std::string S2kCaseNameAsRead(const std::string& name, int c);

struct S2kLoadCaseNames {
    std::vector<std::string> Written;  // by case number, 1..cases; entry 0 unused
    // Each case whose name comes back otherwise than the model holds it, and why (chosen language).
    std::vector<std::string> Notes;
};

// The names of load cases 1..cases. Cases the model names alike (trailing blanks aside, a name at all) are
// written alike;
// a case whose written name would be that of a case of another name ("LATERAL1" and "LATERAL2" both as
// "LATERA") takes the name with "_2", "_3", ... within six characters ("LATE_2"), which no case's written name
// has, so that no two cases of the model come back under one name. The model's own names stay as they are.
S2kLoadCaseNames S2kExportCaseNames(const ProgramState& s, int cases);

// The file holds no load combinations: a note naming each combination of the model that has a factor (none
// when no combination has one), chosen language.
std::vector<std::string> S2kCombinationNotes(const ProgramState& s);

}  // namespace kiv3d
