#include "spaceframe/print/report_results.h"

#include "platform/value_digest.h"

namespace kiv3d {

std::uint64_t AnalysisInputFingerprint(const ProgramState& s)
{
    platform::ValueDigest d;
    d.Add(s.JointCount);
    for (std::int32_t j = 1; j <= s.JointCount && j < static_cast<std::int32_t>(s.JointTable.size()); ++j) {
        const JointRecord& r = s.JointTable[j];
        d.Add(r.X), d.Add(r.Y), d.Add(r.Z), d.Add(r.Support);
    }
    d.Add(s.MemberCount);
    for (std::int32_t m = 1; m <= s.MemberCount && m < static_cast<std::int32_t>(s.MemberTable.size()); ++m) {
        const MemberRecord& r = s.MemberTable[m];
        d.AddText(r.Name.padded());
        d.AddText(r.Section.padded());
        d.Add(r.JointI), d.Add(r.JointJ), d.Add(r.Material), d.Add(r.UnitWeight), d.Add(r.Angle);
        d.Add(r.HingeI), d.Add(r.HingeJ), d.Add(r.Area), d.Add(r.Ix), d.Add(r.Iy), d.Add(r.Ib);
    }
    for (const MaterialRecord& r : s.MaterialTable) d.Add(r.E), d.Add(r.Poisson), d.Add(r.Thermal);
    d.Add(s.MemberLoadCount);
    for (std::int32_t i = 1; i <= s.MemberLoadCount && i < static_cast<std::int32_t>(s.MemberLoadTable.size()); ++i) {
        const MemberLoadRecord& r = s.MemberLoadTable[i];
        d.Add(r.Member), d.Add(r.LoadCase), d.Add(r.Direction), d.Add(r.LoadType);
        d.Add(r.Q1), d.Add(r.Q2), d.Add(r.A1), d.Add(r.A2);
    }
    for (std::size_t i = 1; i < s.JointLoadTable.size(); ++i) {
        const JointLoadRecord& r = s.JointLoadTable[i];
        if (r.Joint == 0) break;
        d.Add(r.Joint), d.Add(r.LoadCase), d.Add(r.Px), d.Add(r.Py), d.Add(r.Pz), d.Add(r.Mx), d.Add(r.My), d.Add(r.Mz);
    }
    d.Add(s.LoadCaseCount);
    d.Add(s.AnalysisElementCount);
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
    if (displacements->RecordCount() < static_cast<std::int64_t>(s.JointCount) * cases) return {};
    if (forces->RecordCount() < static_cast<std::int64_t>(s.AnalysisElementCount) * cases) return {};
    return CurrentResults{displacements, forces};
}

}  // namespace kiv3d
