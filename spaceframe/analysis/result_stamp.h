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

// A digest of every model value the analysis reads: joints and supports, members and their sections,
// materials, the member and joint loads that carry a load, and the number of load cases. Rows without a
// load (which the analysis passes over and a model file does not keep) do not count, so a model that was
// saved and read again has the digest it had when it was analysed.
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
