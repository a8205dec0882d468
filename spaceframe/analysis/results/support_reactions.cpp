#include "spaceframe/analysis/results/support_reactions.h"

#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace kiv3d {

namespace {

// Records of the ".DEP" file read and written at a time (some 200 KB).
constexpr std::int64_t RecordsAtATime = 4096;

}  // namespace

void HoldSupportedDirections(const ProgramState& s, platform::mechanics::JointBalance& balance)
{
    for (std::int32_t j = 1; j <= s.JointCount && j <= balance.Joints(); ++j) {
        const std::array<bool, 7> held = SupportRestraints(s.JointTable[static_cast<std::size_t>(j)].Support);
        for (int d = 1; d <= 6; ++d)
            if (held[static_cast<std::size_t>(d)])
                balance.Hold(j, d);
    }
}

double SupportReaction(const platform::mechanics::JointBalance& balance, std::int32_t joint, int direction, int loading)
{
    // The forces at the joint add up to nothing with the support's reaction on the structure; what the
    // structure puts on the support is the opposite of that reaction.
    return -balance.Sum(joint, direction, loading);
}

bool WriteSupportReactions(const ProgramState& s, AnalysisState& a, const platform::mechanics::JointBalance& balance)
{
    RandomAccessFile* file = a.Files.Find(DisplacementFileNumber);
    if (!file)
        return false;
    const int loadCases = std::max(s.LoadCaseCount, 0);
    const std::int64_t total = static_cast<std::int64_t>(std::max(s.JointCount, 0)) * loadCases;
    // The records go through in runs read and written whole: a model on thousands of supports (beams on
    // rollers at every joint) would otherwise turn the file between reading and writing at every record.
    std::vector<std::byte> bytes(static_cast<std::size_t>(std::min(total, RecordsAtATime)) * JointDisplacementRecordLength);
    for (std::int64_t first = 1; first <= total; first += RecordsAtATime) {
        const std::int64_t count = std::min(RecordsAtATime, total - first + 1);
        const std::span<std::byte> run(bytes.data(), static_cast<std::size_t>(count) * JointDisplacementRecordLength);
        bool read = false;
        for (std::int64_t k = 0; k < count; ++k) {
            const std::int64_t number = first + k;
            const std::int32_t j = static_cast<std::int32_t>((number - 1) / loadCases + 1);
            const int c = static_cast<int>((number - 1) % loadCases + 1);
            const std::array<bool, 7> held = SupportRestraints(s.JointTable[static_cast<std::size_t>(j)].Support);
            if (std::none_of(held.begin() + 1, held.end(), [](bool h) { return h; }))
                continue;
            if (!read && file->ReadRecords(first, run) != count)
                return false;
            read = true;
            const auto field = run.subspan(static_cast<std::size_t>(k) * JointDisplacementRecordLength).first<JointDisplacementRecordLength>();
            DecodeRecord(field, a.CurrentDisplacement);
            for (int d = 1; d <= 6; ++d)
                if (held[static_cast<std::size_t>(d)])
                    a.CurrentDisplacement[d] = SupportReaction(balance, j, d, c) / HeldReactionScale;
            EncodeRecord(a.CurrentDisplacement, field);
        }
        if (read && !file->WriteRecords(first, run))
            return false;
    }
    return file->Flush();
}

}  // namespace kiv3d
