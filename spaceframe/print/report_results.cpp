/*
 * Decides whether stored analysis results still belong to the model. A fingerprint of the model
 * input and the analysis elements is taken when an analysis succeeds, and it is compared again
 * when results are printed.
 */
#include "spaceframe/print/report_results.h"

#include "platform/value_digest.h"
#include "spaceframe/analysis/results/result_stamp.h"

namespace kiv3d {

std::uint64_t AnalysisInputFingerprint(const ProgramState& s)
{
    platform::ValueDigest d;
    d.Add(ModelInputFingerprint(s));
    d.Add(s.AnalysisElementCount);
    // The loop is also bounded by the table size, so a count larger than the table cannot read
    // past it.
    for (std::int32_t e = 1; e <= s.AnalysisElementCount && e < static_cast<std::int32_t>(s.AnalysisElementTable.size()); ++e) {
        const AnalysisElementRecord& r = s.AnalysisElementTable[e];
        d.Add(r.Member), d.Add(r.JointI), d.Add(r.JointJ), d.Add(r.ReleaseType);
    }
    return d.Value();
}

ResultStamp StampResults(const ProgramState& s)
{
    return ResultStamp{true, AnalysisInputFingerprint(s)};
}

CurrentResults FindCurrentResults(const ProgramState& s, AnalysisState& a, const ResultStamp& stamp)
{
    if (s.ResultsMode != 1 || !stamp.Valid || stamp.Fingerprint != AnalysisInputFingerprint(s)) return {};
    RandomAccessFile* displacements = a.Files.Find(DisplacementFileNumber);
    RandomAccessFile* forces = a.Files.Find(MemberForceFileNumber);
    if (displacements == nullptr || forces == nullptr) return {};
    const std::int64_t cases = s.LoadCaseCount;
    // Each file must hold at least one record per joint or element for every load case; the counts
    // are multiplied in 64 bits.
    if (displacements->RecordCount() < static_cast<std::int64_t>(s.JointCount) * cases) return {};
    if (forces->RecordCount() < static_cast<std::int64_t>(s.AnalysisElementCount) * cases) return {};
    return CurrentResults{displacements, forces};
}

}  // namespace kiv3d
