#include "spaceframe/model/model_edits.h"

#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/joint_on_member.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kiv3d {
namespace {

constexpr double kTolerance = kOnMemberTolerance;

struct Point {
    double x, y, z;
};

Point pointOf(const JointRecord& j) { return {j.X, j.Y, j.Z}; }

double distance(const Point& a, const Point& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

// True when p lies on the member between its ends: within the tolerance of its line, at least the
// tolerance away from either end, and not beyond them.
bool liesBetween(const Point& p, const Point& i, const Point& j)
{
    const double length = distance(i, j);
    if (length <= 0) return false;
    const double d1 = distance(p, i), d2 = distance(p, j);
    if (d1 < kTolerance || d2 < kTolerance || d1 + d2 > length + kTolerance) return false;
    const double ux = (j.x - i.x) / length, uy = (j.y - i.y) / length, uz = (j.z - i.z) / length;
    const double vx = p.x - i.x, vy = p.y - i.y, vz = p.z - i.z;
    const double cx = vy * uz - vz * uy, cy = vz * ux - vx * uz, cz = vx * uy - vy * ux;
    return std::sqrt(cx * cx + cy * cy + cz * cz) <= kTolerance;
}

// Members sorted into a uniform grid of cells by their bounding boxes, so that each joint is tested only
// against the members near it.
class MemberGrid {
public:
    explicit MemberGrid(const ProgramState& s) : s_(s)
    {
        double total = 0;
        int counted = 0;
        for (int m = 1; m <= s.MemberCount; ++m) {
            if (!valid(m)) continue;
            total += distance(pointOf(s.JointTable[s.MemberTable[m].JointI]), pointOf(s.JointTable[s.MemberTable[m].JointJ]));
            ++counted;
        }
        cell_ = std::max(0.5, counted > 0 ? total / counted : 1.0);
        for (int m = 1; m <= s.MemberCount; ++m) {
            if (!valid(m)) continue;
            const Point a = pointOf(s.JointTable[s.MemberTable[m].JointI]);
            const Point b = pointOf(s.JointTable[s.MemberTable[m].JointJ]);
            // Twice the tolerance around the member: the analysis' test of a joint on it judges in two planes.
            const auto lo = [&](double u, double v) { return index(std::min(u, v) - 2 * kTolerance); };
            const auto hi = [&](double u, double v) { return index(std::max(u, v) + 2 * kTolerance); };
            const std::int64_t x0 = lo(a.x, b.x), x1 = hi(a.x, b.x), y0 = lo(a.y, b.y), y1 = hi(a.y, b.y);
            const std::int64_t z0 = lo(a.z, b.z), z1 = hi(a.z, b.z);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1) > 4096) {
                everywhere_.push_back(m);
                continue;
            }
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y)
                    for (std::int64_t z = z0; z <= z1; ++z) cells_[key(x, y, z)].push_back(m);
        }
    }

    // The members that may hold the point, in no particular order.
    template <typename Visit>
    void forMembersNear(const Point& p, Visit visit) const
    {
        const auto found = cells_.find(key(index(p.x), index(p.y), index(p.z)));
        if (found != cells_.end())
            for (const int m : found->second) visit(m);
        for (const int m : everywhere_) visit(m);
    }

private:
    bool valid(int m) const
    {
        const MemberRecord& member = s_.MemberTable[m];
        return member.JointI >= 1 && member.JointI <= s_.JointCount && member.JointJ >= 1 && member.JointJ <= s_.JointCount;
    }
    std::int64_t index(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        return (static_cast<std::uint64_t>(x) & 0x1FFFFF) << 42 | (static_cast<std::uint64_t>(y) & 0x1FFFFF) << 21 |
               (static_cast<std::uint64_t>(z) & 0x1FFFFF);
    }

    const ProgramState& s_;
    double cell_ = 1;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> everywhere_;
};

bool isLoad(const JointLoadRecord& load)
{
    return load.Px != 0 || load.Py != 0 || load.Pz != 0 || load.Mx != 0 || load.My != 0 || load.Mz != 0;
}

// True when joint j lies between the ends of a member that does not end at it, as the analysis judges it
// when it splits the member there: a joint kept for its support or load is one the analysis engages.
bool liesOnAMember(const ProgramState& s, const MemberGrid& grid, int j)
{
    const Point p = pointOf(s.JointTable[j]);
    bool on = false;
    grid.forMembersNear(p, [&](int m) {
        const MemberRecord& member = s.MemberTable[m];
        if (on || member.JointI == j || member.JointJ == j) return;
        on = JointLiesOnMember(s.JointTable[member.JointI], s.JointTable[member.JointJ], s.JointTable[j]);
    });
    return on;
}

// A joint is used when a member ends at it, or when it lies on a member and carries a support the user
// typed or a joint load: the analysis splits the member there, so the support and the load act on the
// structure. A support nobody typed was set for a member end and goes with it.
void removeUnusedJoints(ProgramState& s)
{
    std::vector<std::uint8_t> used(static_cast<std::size_t>(s.JointCount) + 1, 0);
    for (int m = 1; m <= s.MemberCount; ++m)
        for (const int j : {s.MemberTable[m].JointI, s.MemberTable[m].JointJ})
            if (j >= 1 && j <= s.JointCount) used[static_cast<std::size_t>(j)] = 1;
    std::vector<std::uint8_t> carries(static_cast<std::size_t>(s.JointCount) + 1, 0);
    for (int j = 1; j <= s.JointCount; ++j)
        carries[static_cast<std::size_t>(j)] = s.JointTable[j].Support != 0 && s.JointTable[j].SupportChanged != 0;
    for (int row = 1, rows = JointLoadListLength(s); row <= rows; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[row];
        if (load.Joint >= 1 && load.Joint <= s.JointCount && isLoad(load)) carries[static_cast<std::size_t>(load.Joint)] = 1;
    }
    std::optional<MemberGrid> grid;
    for (int j = 1; j <= s.JointCount; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (used[k] || !carries[k]) continue;
        if (!grid) grid.emplace(s);
        used[k] = liesOnAMember(s, *grid, j);
    }
    std::vector<int> newNumber(static_cast<std::size_t>(s.JointCount) + 1, 0);
    int kept = 0;
    for (int j = 1; j <= s.JointCount; ++j) {
        if (!used[static_cast<std::size_t>(j)]) continue;
        newNumber[static_cast<std::size_t>(j)] = ++kept;
        if (kept != j) s.JointTable[kept] = s.JointTable[j];
    }
    if (kept == s.JointCount) return;
    for (int j = kept + 1; j <= s.JointCount; ++j) s.JointTable[j] = s.JointTable[0];
    const auto renumber = [&](std::int32_t& j) {
        if (j >= 1 && j <= s.JointCount) j = newNumber[static_cast<std::size_t>(j)];
    };
    for (int m = 1; m <= s.MemberCount; ++m) {
        renumber(s.MemberTable[m].JointI);
        renumber(s.MemberTable[m].JointJ);
    }
    // Joint loads follow their joints; the loads of a removed joint go with it.
    const int length = JointLoadListLength(s);
    int loadsKept = 0;
    for (int row = 1; row <= length; ++row) {
        JointLoadRecord load = s.JointLoadTable[row];
        renumber(load.Joint);
        if (load.Joint > 0) s.JointLoadTable[++loadsKept] = load;
    }
    for (int row = loadsKept + 1; row <= length + 1 && row <= ProgramState::JointLoadBound; ++row)
        s.JointLoadTable[row] = s.JointLoadTable[0];
    s.JointCount = kept;
}

}  // namespace

void AssignHostJoints(ProgramState& s)
{
    for (int j = 1; j <= s.JointCount; ++j) {
        s.JointTable[j].HostJointI = 0;
        s.JointTable[j].HostJointJ = 0;
    }
    const MemberGrid grid(s);
    for (int j = 1; j <= s.JointCount; ++j) {
        const Point p = pointOf(s.JointTable[j]);
        int host = 0;  // the last member in table order on which the joint lies
        grid.forMembersNear(p, [&](int m) {
            const MemberRecord& member = s.MemberTable[m];
            if (m <= host || member.JointI == j || member.JointJ == j) return;
            if (liesBetween(p, pointOf(s.JointTable[member.JointI]), pointOf(s.JointTable[member.JointJ]))) host = m;
        });
        if (host > 0) {
            s.JointTable[j].HostJointI = s.MemberTable[host].JointI;
            s.JointTable[j].HostJointJ = s.MemberTable[host].JointJ;
        }
    }
}

void PurgeUnusedJoints(ProgramState& s)
{
    removeUnusedJoints(s);
    AssignHostJoints(s);
}

}  // namespace kiv3d
