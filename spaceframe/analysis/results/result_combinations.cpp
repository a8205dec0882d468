/*
 * Forms a combination's results from the per-load-case records. Each case's record is read and
 * added in case order, times CombinationFactors[combination][c]. A combination outside
 * 1..CombinationBound returns the record as default-constructed. Cases are capped at
 * LoadCaseBound, but record numbers use the full LoadCaseCount, so the file layout matches the one
 * the writers used.
 */
#include "spaceframe/analysis/results/result_combinations.h"

namespace kiv3d {

JointDisplacementRecord CombinedDisplacement(const ProgramState& s, RandomAccessFile& displacements,
                                             std::int32_t joint, int combination)
{
    JointDisplacementRecord sum;
    if (combination < 1 || combination > ProgramState::CombinationBound)
        return sum;
    const int loadCases = std::min(s.LoadCaseCount, ProgramState::LoadCaseBound);
    for (int c = 1; c <= loadCases; ++c) {
        const double factor = s.CombinationFactors[combination][c];
        // A zero factor skips the file read altogether.
        if (factor == 0)
            continue;
        JointDisplacementRecord record;
        displacements.Get(DisplacementRecordNumber(joint, c, s.LoadCaseCount), record);
        for (int d = 1; d <= 6; ++d)
            sum[d] += factor * record[d];
    }
    return sum;
}

MemberForceRecord CombinedMemberForces(const ProgramState& s, RandomAccessFile& forces, std::int32_t element,
                                       int combination)
{
    MemberForceRecord sum;
    if (combination < 1 || combination > ProgramState::CombinationBound)
        return sum;
    const int loadCases = std::min(s.LoadCaseCount, ProgramState::LoadCaseBound);
    for (int c = 1; c <= loadCases; ++c) {
        // Every case is read even with a zero factor, because JointI, JointJ and Member come from
        // the records. Each step of the sum is rounded back to float.
        MemberForceRecord record;
        forces.Get(MemberForceRecordNumber(element, c, s.LoadCaseCount), record);
        sum.JointI = record.JointI;
        sum.JointJ = record.JointJ;
        sum.Member = record.Member;
        const double factor = s.CombinationFactors[combination][c];
        for (int field = Ni; field <= Mbj; ++field)
            sum.Forces[field] = static_cast<float>(sum.Forces[field] + factor * record.Forces[field]);
    }
    return sum;
}

}  // namespace kiv3d
