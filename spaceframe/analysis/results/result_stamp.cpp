#include "spaceframe/analysis/results/result_stamp.h"

#include "platform/value_digest.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/model/load_case_list.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/section_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace kiv3d {
namespace {

// A result file's bytes digested, and whether every value it holds is a finite number.
struct FileScan {
    std::uint64_t Digest = 0;
    bool Finite = true;
};

bool FiniteRecord(std::span<const std::byte, JointDisplacementRecordLength> bytes)
{
    JointDisplacementRecord r;
    DecodeRecord(bytes, r);
    for (const double v : r.Values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool FiniteRecord(std::span<const std::byte, MemberForceRecordLength> bytes)
{
    MemberForceRecord r;
    DecodeRecord(bytes, r);
    for (const float v : r.Forces)
        if (!std::isfinite(v)) return false;
    return true;
}

// Whether `path` is a regular file (through links): only such a file is opened, since opening a pipe put in a
// result file's place would wait for a writer for ever, and a device may never end.
bool RegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Reads the whole file in blocks of whole records; nothing when it cannot be read.
template <std::size_t RecordLength>
std::optional<FileScan> ScanFile(const std::filesystem::path& path)
{
    if (!RegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    platform::ValueDigest digest;
    FileScan scan;
    constexpr std::size_t RecordsPerBlock = 4096;
    std::vector<char> block(RecordLength * RecordsPerBlock);
    std::uint64_t total = 0;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        total += got;
        for (std::size_t k = 0; k < got; ++k) digest.Add(static_cast<unsigned char>(block[k]));
        for (std::size_t at = 0; at + RecordLength <= got; at += RecordLength) {
            const auto* bytes = reinterpret_cast<const std::byte*>(block.data() + at);
            if (!FiniteRecord(std::span<const std::byte, RecordLength>(bytes, RecordLength))) scan.Finite = false;
        }
        if (got < block.size()) break;
    }
    if (in.bad()) return std::nullopt;
    digest.Add(total);
    scan.Digest = digest.Value();
    return scan;
}

std::filesystem::path ResultFile(const ProgramState& s, const char* extension)
{
    return s.ResultBaseName + extension;
}

std::string StampText(std::uint64_t model, std::uint64_t displacements, std::uint64_t forces)
{
    char text[64];
    std::snprintf(text, sizeof text, "%016llx %016llx %016llx", static_cast<unsigned long long>(model),
                  static_cast<unsigned long long>(displacements), static_cast<unsigned long long>(forces));
    return text;
}

// SectionFromName works in the state's section scratch records; the digest reads the model and puts them
// back as it found them.
class SectionScratchKeeper {
public:
    explicit SectionScratchKeeper(const ProgramState& s)
        : s_(const_cast<ProgramState&>(s)), profile_(s.CurrentProfile), group_(s.CurrentGroupProfile),
          outline_(s.Outline), outlineIndex_(s.ProfileOutlineIndex)
    {
    }
    ~SectionScratchKeeper()
    {
        s_.CurrentProfile = profile_;
        s_.CurrentGroupProfile = group_;
        s_.Outline = outline_;
        s_.ProfileOutlineIndex = outlineIndex_;
    }
    SectionScratchKeeper(const SectionScratchKeeper&) = delete;
    SectionScratchKeeper& operator=(const SectionScratchKeeper&) = delete;
    ProgramState& State() { return s_; }

private:
    ProgramState& s_;
    const ProfileRecord profile_;
    const GroupProfileRecord group_;
    const SectionOutlineBuffer outline_;
    const std::array<std::int32_t, 5> outlineIndex_;
};

}  // namespace

std::uint64_t ModelInputFingerprint(const ProgramState& s)
{
    platform::ValueDigest d;
    const auto rows = [](std::int32_t count, std::size_t size) {
        return std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(size) - 1);
    };
    const std::int64_t joints = rows(s.JointCount, s.JointTable.size());
    d.Add(joints);
    for (std::int64_t j = 1; j <= joints; ++j) {
        const JointRecord& r = s.JointTable[static_cast<std::size_t>(j)];
        d.Add(r.X), d.Add(r.Y), d.Add(r.Z), d.Add(r.Support);
    }

    // Members with the section values the run takes: a value stored as 0 counts as the one its section
    // gives, which the run writes into the member row. So the model as saved before the run, the model the
    // run left in memory and that model saved and read again have one digest.
    const std::int64_t members = rows(s.MemberCount, s.MemberTable.size());
    d.Add(members);
    SectionScratchKeeper keeper(s);
    for (std::int64_t m = 1; m <= members; ++m) {
        MemberRecord r = s.MemberTable[static_cast<std::size_t>(m)];
        FillMissingSectionValues(keeper.State(), r);
        d.Add(r.JointI), d.Add(r.JointJ), d.Add(r.Material), d.Add(r.Angle), d.Add(r.HingeI), d.Add(r.HingeJ);
        d.Add(r.Area), d.Add(r.Ix), d.Add(r.Iy), d.Add(r.Ib);
    }
    // The materials the members use: the modulus and Poisson ratio enter the stiffness; the thermal
    // coefficient is only checked to be a number.
    const std::int64_t materials = rows(ProgramState::MaterialBound, s.MaterialTable.size());
    for (std::int64_t k = 1; k <= materials; ++k) {
        if (!MaterialInUse(s, static_cast<int>(k))) continue;
        const MaterialRecord& r = s.MaterialTable[static_cast<std::size_t>(k)];
        d.Add(k), d.Add(r.E), d.Add(r.Poisson), d.Add(std::isfinite(r.Thermal));
    }

    // Loads as the run applies them: load case 0 is loading 1, and the number of loadings is raised to the
    // highest load case in use. Rows without a load (which the run passes over and a model file does not
    // keep) do not count.
    const int loadings = LoadCaseCountWithLoads(s);
    d.Add(loadings);
    const auto loadingOf = [](int loadCase) { return loadCase == 0 ? 1 : loadCase; };
    const std::int64_t memberLoads = rows(s.MemberLoadCount, s.MemberLoadTable.size());
    for (std::int64_t i = 1; i <= memberLoads; ++i) {
        const MemberLoadRecord& r = s.MemberLoadTable[static_cast<std::size_t>(i)];
        const int loading = loadingOf(r.LoadCase);
        if (r.Member < 1 || r.Member > members || loading > loadings || (r.Q1 == 0 && r.Q2 == 0)) continue;
        d.Add(r.Member), d.Add(loading), d.Add(r.Direction), d.Add(r.LoadType);
        d.Add(r.Q1), d.Add(r.Q2), d.Add(r.A1), d.Add(r.A2);
    }
    d.Add(std::int32_t{-1});  // the member loads end here
    const std::int64_t jointLoadRows =
        std::min<std::int64_t>(ProgramState::JointLoadListLimit, static_cast<std::int64_t>(s.JointLoadTable.size()) - 1);
    for (std::int64_t i = 1; i <= jointLoadRows; ++i) {
        const JointLoadRecord& r = s.JointLoadTable[static_cast<std::size_t>(i)];
        if (r.Joint == 0) break;
        const int loading = loadingOf(r.LoadCase);
        const bool loaded = r.Px != 0 || r.Py != 0 || r.Pz != 0 || r.Mx != 0 || r.My != 0 || r.Mz != 0;
        if (r.Joint < 1 || r.Joint > joints || loading > loadings || !loaded) continue;
        d.Add(r.Joint), d.Add(loading), d.Add(r.Px), d.Add(r.Py), d.Add(r.Pz), d.Add(r.Mx), d.Add(r.My), d.Add(r.Mz);
    }
    return d.Value();
}

std::filesystem::path ResultStampPath(const ProgramState& s) { return ResultFile(s, ResultStampExtension); }

bool WriteResultStamp(const ProgramState& s)
{
    const auto displacements = ScanFile<JointDisplacementRecordLength>(ResultFile(s, ".DEP"));
    const auto forces = ScanFile<MemberForceRecordLength>(ResultFile(s, ".KIV"));
    if (!displacements || !forces) return false;
    std::ofstream out(ResultStampPath(s), std::ios::binary | std::ios::trunc);
    out << StampText(ModelInputFingerprint(s), displacements->Digest, forces->Digest) << "\r\n";
    out.close();
    return static_cast<bool>(out);
}

void RemoveResultStamp(const ProgramState& s)
{
    std::error_code error;
    std::filesystem::remove(ResultStampPath(s), error);
}

ResultStampCheck CheckResultStamp(const ProgramState& s)
{
    if (!RegularFile(ResultStampPath(s))) return ResultStampCheck::NoStamp;
    std::ifstream in(ResultStampPath(s), std::ios::binary);
    std::string stamp;
    if (!in || !std::getline(in, stamp)) return ResultStampCheck::NoStamp;
    if (!stamp.empty() && stamp.back() == '\r') stamp.pop_back();
    const auto displacements = ScanFile<JointDisplacementRecordLength>(ResultFile(s, ".DEP"));
    const auto forces = ScanFile<MemberForceRecordLength>(ResultFile(s, ".KIV"));
    if (!displacements || !forces) return ResultStampCheck::OtherModel;
    if (!displacements->Finite || !forces->Finite) return ResultStampCheck::NotFinite;
    if (stamp != StampText(ModelInputFingerprint(s), displacements->Digest, forces->Digest))
        return ResultStampCheck::OtherModel;
    return ResultStampCheck::Current;
}

}  // namespace kiv3d
