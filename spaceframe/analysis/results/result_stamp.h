#pragma once
// The stamp that ties the result files to the model they were computed from. A successful run writes it
// beside ".DEP" and ".KIV" (ResultBaseName + ".STM", one text line): a digest of every model value the
// analysis reads, and a digest of the bytes of each result file. The results switch takes the files only
// when the stamp is there, names the model as it stands and still fits the files' bytes, and when every
// value of the files is a finite number. The layouts of ".DEP" and ".KIV" are not touched.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kiv3d {

inline constexpr const char* ResultStampExtension = ".STM";

// A digest of every model value the analysis reads, as it reads it: joints and supports; members with
// their end joints, material, angle, hinges and the section values the run takes (a value stored as 0
// counts as the one the member's section gives); the modulus and Poisson ratio of the materials in use and
// whether their thermal coefficient is a number; the member and joint loads that carry a load, each in the
// loading it acts in (load case 0 is loading 1); and the number of loadings. What the analysis passes over
// (names, unit weights, section names of members whose values are given, rows without a load, texts and
// combination factors) does not count. So the model as saved before a run, the model the run left in
// memory and that model saved and read again all have the digest of the run.
std::uint64_t ModelInputFingerprint(const ProgramState& s);

// ResultBaseName + ".STM".
std::filesystem::path ResultStampPath(const ProgramState& s);

// Writes the stamp of the model as it stands and of the ".DEP" and ".KIV" files on disk (the run has
// written and flushed them). False when a file cannot be read or the stamp cannot be written.
bool WriteResultStamp(const ProgramState& s);

// Removes the stamp (a new run starts, or a run failed).
void RemoveResultStamp(const ProgramState& s);

enum class ResultStampCheck {
    Current,      // the files are the results of the model as it stands
    NoStamp,      // no stamp, or one that cannot be read
    OtherModel,   // the model changed since the run, or the files were written over
    NotFinite,    // a value of the files is not a finite number
};

// Checks ".DEP" and ".KIV" under ResultBaseName against the stamp and the model as it stands.
ResultStampCheck CheckResultStamp(const ProgramState& s);

}  // namespace kiv3d
