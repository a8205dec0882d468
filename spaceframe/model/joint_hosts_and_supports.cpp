#include "spaceframe/model/joint_hosts_and_supports.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "spaceframe/model/model_edits.h"

namespace kiv3d {
namespace {

constexpr double kTolerance = 0.1;

// Distance of p from the line through 1 and 2 and from its ends in one plane, and whether it passes.
bool passesInPlane(double u1, double v1, double u2, double v2, double up, double vp, double length)
{
    const double lineDistance = std::fabs((v1 - v2) * up + (v2 - vp) * u1 + (vp - v1) * u2) / length;
    const double a1 = std::sqrt((v1 - vp) * (v1 - vp) + (u1 - up) * (u1 - up));
    const double a2 = std::sqrt((vp - v2) * (vp - v2) + (up - u2) * (up - u2));
    return lineDistance <= kTolerance && a1 >= kTolerance && a2 >= kTolerance && a1 + a2 <= length + kTolerance;
}

HostPoint pointOf(const JointRecord& j) { return {j.X, j.Y, j.Z}; }

bool validMember(const ProgramState& s, const MemberRecord& m)
{
    return m.JointI >= 1 && m.JointI <= s.JointCount && m.JointJ >= 1 && m.JointJ <= s.JointCount;
}

// Joints sorted into cubic cells, so that a member visits only the joints in the cells its box covers.
class JointGrid {
public:
    JointGrid(const ProgramState& s, double cell) : cell_(cell)
    {
        for (int j = 1; j <= s.JointCount; ++j) {
            const JointRecord& joint = s.JointTable[j];
            cells_[key(index(joint.X), index(joint.Y), index(joint.Z))].push_back(j);
        }
        joints_ = s.JointCount;
    }

    // Visits every joint whose cell meets the box lo..hi; when the box covers more cells than there are
    // joints, every joint.
    template <typename Visit>
    void forJointsIn(const HostPoint& lo, const HostPoint& hi, Visit visit) const
    {
        const std::int64_t x0 = index(lo.x), x1 = index(hi.x), y0 = index(lo.y), y1 = index(hi.y);
        const std::int64_t z0 = index(lo.z), z1 = index(hi.z);
        const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) *
                             static_cast<double>(z1 - z0 + 1);
        if (cells > joints_) {
            for (int j = 1; j <= joints_; ++j) visit(j);
            return;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                for (std::int64_t z = z0; z <= z1; ++z) {
                    const auto found = cells_.find(key(x, y, z));
                    if (found == cells_.end()) continue;
                    for (const int j : found->second) visit(j);
                }
    }

private:
    std::int64_t index(double v) const
    {
        const double cell = std::floor(v / cell_);
        return static_cast<std::int64_t>(std::clamp(cell, -1.0e6, 1.0e6));
    }
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        return (static_cast<std::uint64_t>(x) & 0x1FFFFF) << 42 | (static_cast<std::uint64_t>(y) & 0x1FFFFF) << 21 |
               (static_cast<std::uint64_t>(z) & 0x1FFFFF);
    }

    double cell_;
    int joints_ = 0;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

}  // namespace

MemberHostTest TestJointOnMember(const HostPoint& p, const HostPoint& p1, const HostPoint& p2)
{
    const double dx = p2.x - p1.x, dy = p2.y - p1.y, dz = p2.z - p1.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length == 0) return MemberHostTest::NotOn;
    // Test A: in the vertical plane of the member's main horizontal direction.
    const bool alongX = std::fabs(dx) > std::fabs(dy);
    const double u1 = alongX ? p1.x : p1.y, u2 = alongX ? p2.x : p2.y, up = alongX ? p.x : p.y;
    const double du = u2 - u1;
    const double planeLength = std::sqrt(du * du + dz * dz);
    if (planeLength == 0 || !passesInPlane(u1, p1.z, u2, p2.z, up, p.z, planeLength)) return MemberHostTest::NotOn;
    // Test B: in plan, or in space for a vertical member.
    const double planLength = std::sqrt(dx * dx + dy * dy);
    if (planLength > 0)
        return passesInPlane(p1.x, p1.y, p2.x, p2.y, p.x, p.y, planLength) ? MemberHostTest::OnMember
                                                                           : MemberHostTest::NotOn;
    const double e1 = std::sqrt((p.x - p1.x) * (p.x - p1.x) + (p.y - p1.y) * (p.y - p1.y) + (p.z - p1.z) * (p.z - p1.z));
    const double e2 = std::sqrt((p.x - p2.x) * (p.x - p2.x) + (p.y - p2.y) * (p.y - p2.y) + (p.z - p2.z) * (p.z - p2.z));
    return e1 > kTolerance && e2 > kTolerance && e1 + e2 < length + kTolerance ? MemberHostTest::OnVerticalMember
                                                                               : MemberHostTest::NotOn;
}

void AssignJointHostsByRule(ProgramState& s)
{
    for (int j = 1; j <= s.JointCount; ++j) {
        s.JointTable[j].HostJointI = 0;
        s.JointTable[j].HostJointJ = 0;
    }
    double total = 0;
    int counted = 0;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!validMember(s, member)) continue;
        const HostPoint a = pointOf(s.JointTable[member.JointI]), b = pointOf(s.JointTable[member.JointJ]);
        total += std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        ++counted;
    }
    const JointGrid grid(s, std::max(1.0, counted > 0 ? total / counted : 1.0));
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!validMember(s, member)) continue;
        const HostPoint a = pointOf(s.JointTable[member.JointI]), b = pointOf(s.JointTable[member.JointJ]);
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (length == 0) continue;
        // A joint that passes lies within 0.15 m of the member's box; beside a vertical member the spatial
        // test reaches out by at most √(0.05·L + 0.0025).
        double margin = 2 * kTolerance;
        if (dx == 0 && dy == 0) margin += std::sqrt(0.5 * kTolerance * length + 0.25 * kTolerance * kTolerance);
        const HostPoint lo{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::min(a.z, b.z) - margin};
        const HostPoint hi{std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin, std::max(a.z, b.z) + margin};
        grid.forJointsIn(lo, hi, [&](int j) {
            if (j == member.JointI || j == member.JointJ) return;
            JointRecord& joint = s.JointTable[j];
            const MemberHostTest test = TestJointOnMember(pointOf(joint), a, b);
            if (test == MemberHostTest::OnMember ||
                (test == MemberHostTest::OnVerticalMember && joint.HostJointI + joint.HostJointJ == 0)) {
                joint.HostJointI = member.JointI;
                joint.HostJointJ = member.JointJ;
            }
        });
    }
}

void SetAutomaticSupports(ProgramState& s)
{
    const std::size_t rows = static_cast<std::size_t>(s.JointCount) + 1;
    std::vector<int> ends(rows, 0);
    std::vector<int> lastMember(rows, 0);
    for (int m = 1; m <= s.MemberCount; ++m)
        for (const int j : {s.MemberTable[m].JointI, s.MemberTable[m].JointJ})
            if (j >= 1 && j <= s.JointCount) {
                ++ends[static_cast<std::size_t>(j)];
                lastMember[static_cast<std::size_t>(j)] = m;
            }
    for (int j = 1; j <= s.JointCount; ++j) {
        JointRecord& joint = s.JointTable[j];
        if (joint.SupportChanged != 0 || joint.HostJointI != 0) continue;
        joint.Support = 0;
        if (ends[static_cast<std::size_t>(j)] != 1) continue;
        const MemberRecord& member = s.MemberTable[lastMember[static_cast<std::size_t>(j)]];
        const int hinge = member.JointI == j ? member.HingeI : member.HingeJ;
        joint.Support = member.Ix == 0 ? 3 : (hinge == 0 ? 1 : 2);
    }
}

void PurgeJointsAfterStore(ProgramState& s)
{
    PurgeUnusedJoints(s);
    AssignJointHostsByRule(s);
    SetAutomaticSupports(s);
}

}  // namespace kiv3d
