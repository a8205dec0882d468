#include "planeframe/print/plane_result_stamp.h"

#include <cstring>
#include <string>

namespace kiv1 {

namespace {

class Digest {
public:
    void bytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <typename T>
    void value(const T& v)
    {
        bytes(&v, sizeof v);
    }
    void text(const std::string& t)
    {
        value(t.size());
        bytes(t.data(), t.size());
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t PlaneAnalysisInputFingerprint(const PlaneProgramState& s)
{
    Digest d;
    d.value(s.JointCount);
    d.value(s.MemberCount);
    d.value(s.PlaneLoadTypeCount);
    d.value(s.LoadCaseCount);
    d.value(s.ElasticModulus);
    d.value(s.SubgradeModulus);
    for (int j = 1; j <= s.JointCount && j <= MaxJoints; ++j) {
        const PlaneJointRecord& r = s.PlaneJointTable[j];
        d.value(r.X);
        d.value(r.Y);
        d.value(r.Support);
        d.value(r.HostJointI);
        d.value(r.HostJointJ);
        const PlaneJointLoadRecord& l = s.PlaneJointLoadTable[j];
        for (int k = 0; k < LoadCaseSlots; ++k) {
            d.value(l.M[static_cast<std::size_t>(k)]);
            d.value(l.Px[static_cast<std::size_t>(k)]);
            d.value(l.Py[static_cast<std::size_t>(k)]);
        }
    }
    for (int m = 1; m <= s.MemberCount && m <= MaxMembers; ++m) {
        const PlaneMemberRecord& r = s.PlaneMemberTable[m];
        d.text(r.Section);
        d.value(r.JointI);
        d.value(r.JointJ);
        d.value(r.HingeI);
        d.value(r.HingeJ);
        d.value(r.Area);
        d.value(r.Ix);
        d.value(r.WinklerWidth);
        for (const auto t : r.LoadType) d.value(t);
    }
    for (int t = 1; t <= s.PlaneLoadTypeCount && t <= MaxLoadTypes; ++t) {
        const PlaneLoadTypeRecord& r = s.PlaneLoadTypeTable[t];
        d.value(r.LoadType);
        d.value(r.Q);
        for (const float p : r.P) d.value(p);
        for (const float a : r.A) d.value(a);
    }
    for (const auto& row : s.CombinationFactors)
        for (const double f : row) d.value(f);
    return d.result();
}

PlaneResultStamp StampPlaneResults(const PlaneProgramState& s)
{
    return {true, PlaneAnalysisInputFingerprint(s)};
}

bool PlaneResultsCurrent(const PlaneProgramState& s, const PlaneResultStamp& stamp)
{
    if (!stamp.Valid || s.AnalysisElementCount < 1 || s.AnalysisElementCount > MaxAnalysisElements) return false;
    if (s.JointRenumbering.size() < static_cast<std::size_t>(s.JointCount) + 1) return false;
    return PlaneAnalysisInputFingerprint(s) == stamp.Fingerprint;
}

}  // namespace kiv1
