// Whether the result files hold the results of the model as it stands. The reports print forces,
// displacements and reactions only from a current, successful run.
#pragma once

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>

namespace kiv3d {

// A digest of every model value the analysis reads (ModelInputFingerprint) and of the analysis elements
// built from them.
std::uint64_t AnalysisInputFingerprint(const ProgramState& s);

// Taken right after a successful analysis run; the results stay current while the fingerprint matches.
struct ResultStamp {
    bool Valid = false;
    std::uint64_t Fingerprint = 0;
};

ResultStamp StampResults(const ProgramState& s);

// The open result files when they belong to the model as it stands (results mode, files 12 and 13 open and
// long enough, and the model unchanged since the stamp); nullptrs otherwise.
struct CurrentResults {
    RandomAccessFile* Displacements = nullptr;
    RandomAccessFile* MemberForces = nullptr;
    bool Available() const { return Displacements != nullptr && MemberForces != nullptr; }
};

CurrentResults FindCurrentResults(const ProgramState& s, AnalysisState& a, const ResultStamp& stamp);

}  // namespace kiv3d
