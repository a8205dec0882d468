/*
 * Computes a digest of the model values the analysis reads and compares it with the digest saved
 * after a successful run. PlaneAnalysisInputFingerprint feeds global counts and moduli, then
 * joints with their loads, members, load types and combination factors, always in this order.
 * StampPlaneResults records that digest as valid. PlaneResultsCurrent later recomputes it and also
 * checks that the state holds usable result tables.
 */
#include "planeframe/print/plane_result_stamp.h"

#include "platform/value_digest.h"

namespace kiv1 {

std::uint64_t PlaneAnalysisInputFingerprint(const PlaneProgramState& s)
{
    platform::ValueDigest d;
    d.Add(s.JointCount);
    d.Add(s.MemberCount);
    d.Add(s.PlaneLoadTypeCount);
    d.Add(s.LoadCaseCount);
    d.Add(s.ElasticModulus);
    d.Add(s.SubgradeModulus);
    // Each loop stops at the table capacity as well as the count, so a count above MaxJoints,
    // MaxMembers or MaxLoadTypes reads only stored records.
    for (int j = 1; j <= s.JointCount && j <= MaxJoints; ++j) {
        const PlaneJointRecord& r = s.PlaneJointTable[j];
        d.Add(r.X);
        d.Add(r.Y);
        d.Add(r.Support);
        d.Add(r.HostJointI);
        d.Add(r.HostJointJ);
        const PlaneJointLoadRecord& l = s.PlaneJointLoadTable[j];
        // Every load-case slot is digested, not just the first LoadCaseCount, so a change in an
        // unused slot also makes the results stale.
        for (int k = 0; k < LoadCaseSlots; ++k) {
            d.Add(l.M[static_cast<std::size_t>(k)]);
            d.Add(l.Px[static_cast<std::size_t>(k)]);
            d.Add(l.Py[static_cast<std::size_t>(k)]);
        }
    }
    for (int m = 1; m <= s.MemberCount && m <= MaxMembers; ++m) {
        const PlaneMemberRecord& r = s.PlaneMemberTable[m];
        d.AddText(r.Section);
        d.Add(r.JointI);
        d.Add(r.JointJ);
        d.Add(r.HingeI);
        d.Add(r.HingeJ);
        d.Add(r.Area);
        d.Add(r.Ix);
        d.Add(r.WinklerWidth);
        for (const auto t : r.LoadType) d.Add(t);
    }
    for (int t = 1; t <= s.PlaneLoadTypeCount && t <= MaxLoadTypes; ++t) {
        const PlaneLoadTypeRecord& r = s.PlaneLoadTypeTable[t];
        d.Add(r.LoadType);
        d.Add(r.Q);
        for (const float p : r.P) d.Add(p);
        for (const float a : r.A) d.Add(a);
    }
    // All combination factor rows are digested, whatever the number of combinations in use.
    for (const auto& row : s.CombinationFactors)
        for (const double f : row) d.Add(f);
    return d.Value();
}

PlaneResultStamp StampPlaneResults(const PlaneProgramState& s)
{
    return {true, PlaneAnalysisInputFingerprint(s)};
}

bool PlaneResultsCurrent(const PlaneProgramState& s, const PlaneResultStamp& stamp)
{
    // An element count outside 1..MaxAnalysisElements means the state holds no usable element
    // results.
    if (!stamp.Valid || s.AnalysisElementCount < 1 || s.AnalysisElementCount > MaxAnalysisElements) return false;
    // Joints are indexed from 1, so 12 joints need at least 13 renumbering entries.
    if (s.JointRenumbering.size() < static_cast<std::size_t>(s.JointCount) + 1) return false;
    return PlaneAnalysisInputFingerprint(s) == stamp.Fingerprint;
}

}  // namespace kiv1
