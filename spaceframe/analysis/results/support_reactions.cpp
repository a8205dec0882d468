#include "spaceframe/analysis/results/support_reactions.h"

#include "spaceframe/model/model_validity.h"

#include <array>

namespace kiv3d {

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
    const int loadCases = s.LoadCaseCount;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const std::array<bool, 7> held = SupportRestraints(s.JointTable[static_cast<std::size_t>(j)].Support);
        bool any = false;
        for (int d = 1; d <= 6; ++d)
            any = any || held[static_cast<std::size_t>(d)];
        if (!any)
            continue;
        for (int c = 1; c <= loadCases; ++c) {
            const std::int64_t number = DisplacementRecordNumber(j, c, loadCases);
            if (!file->Get(number, a.CurrentDisplacement))
                return false;
            for (int d = 1; d <= 6; ++d)
                if (held[static_cast<std::size_t>(d)])
                    a.CurrentDisplacement[d] = SupportReaction(balance, j, d, c) / HeldReactionScale;
            if (!file->Put(number, a.CurrentDisplacement))
                return false;
        }
    }
    return file->Flush();
}

}  // namespace kiv3d
