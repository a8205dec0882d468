// Import of a SAP2000 ".S2K" text input file into the space-frame model.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct S2kImportResult {
    bool ok = false;
    // Why the file was not imported (chosen language); empty on success.
    std::string message;
    // Lines that were passed over, with the reason (chosen language).
    std::vector<std::string> notes;
};

// Replaces the model by the contents of ModelPath + ".S2K": joints with their
// generation lines, supports, materials, frame sections, members with their
// generation lines, load cases with member span loads and joint loads. The file is read
// into a fresh model first; the model in memory is replaced only when the
// whole file could be read, and otherwise stays as it was while the user is
// told why (through the main window's message).
S2kImportResult ImportS2kFile(ProgramState& s);

// The same for a file given by its full path; ModelPath is left as it is.
S2kImportResult ImportS2kFile(ProgramState& s, const std::filesystem::path& file);

// The same for the lines of a file already in memory (UTF-8, without line ends).
S2kImportResult ImportS2kLines(ProgramState& s, const std::vector<std::string>& lines);

// The reading itself: empties `fresh` (a copy of the program state that shows nothing) and reads the lines into
// it. Returns why the file cannot be imported (chosen language, without the words that the model is unchanged),
// else nothing, with the model in `fresh`. `notes` gets the notes in either case. A file must end with its End
// line: one without it may have been cut short. Lines after it are named in the notes, not read.
std::optional<std::string> ReadS2kLines(ProgramState& fresh, const std::vector<std::string>& lines,
                                        std::vector<std::string>& notes);

}  // namespace kiv3d
