/*
 * Finds, for each joint, the member it lies on between that member's ends and stores that member's
 * end joints as the joint's hosts. It then gives each joint with no typed support and no host an
 * automatic support code, taken from the single member that ends there. A JointGrid is built once
 * per host pass and buckets the joints by cell, so each member runs TestJointOnMember only on
 * joints near it. Hosts must be set before supports, because SetAutomaticSupports skips hosted
 * joints.
 */
#include "spaceframe/model/joint_hosts_and_supports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "spaceframe/model/joint_on_member.h"
#include "spaceframe/model/model_edits.h"

namespace kiv3d {
namespace {

// One tolerance serves the grid margins and both in-plane tests, and it is the same one
// JointLiesOnMember uses.
constexpr double kTolerance = kOnMemberTolerance;

// Distance of p from the line through 1 and 2 and from its ends in one plane, and whether it passes.
bool passesInPlane(double u1, double v1, double u2, double v2, double up, double vp, double length)
{
    // The 2D cross product gives twice the area of the triangle p-1-2, and dividing by the base
    // length gives p's distance from the line; a1 and a2 are its distances to the ends. For p on
    // the line but past an end, a1 + a2 exceeds the length by twice the overshoot, so the sum test
    // keeps p between the ends.
    const double lineDistance = std::fabs((v1 - v2) * up + (v2 - vp) * u1 + (vp - v1) * u2) / length;
    const double a1 = std::sqrt((v1 - vp) * (v1 - vp) + (u1 - up) * (u1 - up));
    const double a2 = std::sqrt((vp - v2) * (vp - v2) + (up - u2) * (up - u2));
    return lineDistance <= kTolerance && a1 >= kTolerance && a2 >= kTolerance && a1 + a2 <= length + kTolerance;
}

HostPoint pointOf(const JointRecord& j) { return {j.X, j.Y, j.Z}; }

bool validMember(const ProgramState& s, const MemberRecord& m)
{
    // Members whose end numbers fall outside 1..JointCount are skipped by both passes and count
    // toward no average length.
    return m.JointI >= 1 && m.JointI <= s.JointCount && m.JointJ >= 1 && m.JointJ <= s.JointCount;
}

// Joints sorted into a dense grid of cubic cells over their bounding box (the cells of one cell stored
// together), so that a member visits only the joints in the cells its box covers.
class JointGrid {
public:
    // cell is only the starting edge length; it is doubled until the grid fits the cell limit.
    JointGrid(const ProgramState& s, double cell) : cell_(cell), joints_(s.JointCount)
    {
        if (joints_ == 0) return;
        // The box starts at joint 1 and grows over finite coordinates only. An origin left
        // non-finite falls back to 0, and a non-finite far side gives one cell on that axis
        // through count.
        lo_ = {s.JointTable[1].X, s.JointTable[1].Y, s.JointTable[1].Z};
        HostPoint hi = lo_;
        for (int j = 1; j <= joints_; ++j) {
            const JointRecord& joint = s.JointTable[j];
            const double v[3] = {joint.X, joint.Y, joint.Z};
            double* lo[3] = {&lo_.x, &lo_.y, &lo_.z};
            double* up[3] = {&hi.x, &hi.y, &hi.z};
            for (int a = 0; a < 3; ++a)
                if (std::isfinite(v[a])) {
                    *lo[a] = std::min(*lo[a], v[a]);
                    *up[a] = std::max(*up[a], v[a]);
                }
        }
        if (!std::isfinite(lo_.x) || !std::isfinite(lo_.y) || !std::isfinite(lo_.z)) lo_ = {0, 0, 0};
        // At most a few cells per joint: a sparse model gets larger cells.
        const double limit = std::max(4096.0, 4.0 * joints_);
        // Example: 100 joints over a 100 × 100 × 10 box need 101·101·11 cells at edge 1. Edge 2
        // gives 51·51·6 = 15606 and edge 4 gives 26·26·3 = 2028, which is under the 4096 limit.
        for (;;) {
            n_ = {count(hi.x - lo_.x), count(hi.y - lo_.y), count(hi.z - lo_.z)};
            if (static_cast<double>(n_[0]) * n_[1] * n_[2] <= limit) break;
            cell_ *= 2;
        }
        // Counting sort: start_ has one entry more than there are cells, and each joint first
        // counts into the slot after its own cell. The running sum then makes start_[c] the first
        // position of cell c in sorted_ and start_[c + 1] its end.
        start_.assign(static_cast<std::size_t>(n_[0]) * n_[1] * n_[2] + 1, 0);
        std::vector<int> cellOf(static_cast<std::size_t>(joints_) + 1);
        for (int j = 1; j <= joints_; ++j) {
            const JointRecord& joint = s.JointTable[j];
            cellOf[static_cast<std::size_t>(j)] = flat(index(joint.X, lo_.x, 0), index(joint.Y, lo_.y, 1), index(joint.Z, lo_.z, 2));
            ++start_[static_cast<std::size_t>(cellOf[static_cast<std::size_t>(j)]) + 1];
        }
        for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        sorted_.resize(static_cast<std::size_t>(joints_));
        // next holds each cell's write position, so joints land in ascending number order within a
        // cell.
        std::vector<int> next(start_.begin(), start_.end() - 1);
        for (int j = 1; j <= joints_; ++j) sorted_[static_cast<std::size_t>(next[static_cast<std::size_t>(cellOf[static_cast<std::size_t>(j)])]++)] = j;
    }

    // Visits every joint whose cell meets the box lo..hi (boxes beyond the joints' box visit the edge cells).
    template <typename Visit>
    void forJointsIn(const HostPoint& lo, const HostPoint& hi, Visit visit) const
    {
        if (joints_ == 0) return;
        // index clamps into the grid, so any part of the box outside the joints' box lands on the
        // edge cells rather than off the grid.
        const int x0 = index(lo.x, lo_.x, 0), x1 = index(hi.x, lo_.x, 0);
        const int y0 = index(lo.y, lo_.y, 1), y1 = index(hi.y, lo_.y, 1);
        const int z0 = index(lo.z, lo_.z, 2), z1 = index(hi.z, lo_.z, 2);
        // x varies fastest in flat, so the cells x0..x1 of one y, z row are adjacent in sorted_
        // and the whole row is one range, from the start of x0 to the end of x1.
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y) {
                const int first = start_[static_cast<std::size_t>(flat(x0, y, z))];
                const int last = start_[static_cast<std::size_t>(flat(x1, y, z)) + 1];
                for (int k = first; k < last; ++k) visit(sorted_[static_cast<std::size_t>(k)]);
            }
    }

private:
    int count(double extent) const
    {
        // An extent covered from its low end needs floor(extent / cell) + 1 cells, so an extent of
        // exactly four cells needs 5. The result is kept between 1 and a million, and a non-finite
        // extent gets 1.
        const double cells = std::floor(extent / cell_) + 1;
        return static_cast<int>(std::clamp(std::isfinite(cells) ? cells : 1.0, 1.0, 1.0e6));
    }
    int index(double v, double origin, int axis) const
    {
        // A non-finite coordinate goes to cell 0; any other is clamped into 0..n-1 on its axis.
        const double cell = std::floor((v - origin) / cell_);
        if (!std::isfinite(cell)) return 0;
        return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(n_[static_cast<std::size_t>(axis)] - 1)));
    }
    int flat(int x, int y, int z) const { return x + n_[0] * (y + n_[1] * z); }

    double cell_;
    int joints_;
    HostPoint lo_;
    std::array<int, 3> n_{1, 1, 1};
    std::vector<int> start_;
    std::vector<int> sorted_;
};

}  // namespace

MemberHostTest TestJointOnMember(const HostPoint& p, const HostPoint& p1, const HostPoint& p2)
{
    const double dx = p2.x - p1.x, dy = p2.y - p1.y, dz = p2.z - p1.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A zero-length member holds no joint.
    if (length == 0) return MemberHostTest::NotOn;
    // Test A: in the vertical plane of the member's main horizontal direction.
    const bool alongX = std::fabs(dx) > std::fabs(dy);
    const double u1 = alongX ? p1.x : p1.y, u2 = alongX ? p2.x : p2.y, up = alongX ? p.x : p.y;
    const double du = u2 - u1;
    const double planeLength = std::sqrt(du * du + dz * dz);
    if (planeLength == 0 || !passesInPlane(u1, p1.z, u2, p2.z, up, p.z, planeLength)) return MemberHostTest::NotOn;
    // Test B: in plan, or in space for a vertical member.
    const double planLength = std::sqrt(dx * dx + dy * dy);
    // Any member with a plan length is judged in plan by the same in-plane rule; only a member
    // with no plan length at all goes to the spatial test below.
    if (planLength > 0)
        return passesInPlane(p1.x, p1.y, p2.x, p2.y, p.x, p.y, planLength) ? MemberHostTest::OnMember
                                                                           : MemberHostTest::NotOn;
    // e1 + e2 < L + t describes an ellipse around the ends. Beside a vertical member a joint may
    // therefore sit off the line by up to the ellipse's half-width √((L+t)²/4 − L²/4), and the
    // margin in AssignJointHostsByRule covers that distance.
    const double e1 = std::sqrt((p.x - p1.x) * (p.x - p1.x) + (p.y - p1.y) * (p.y - p1.y) + (p.z - p1.z) * (p.z - p1.z));
    const double e2 = std::sqrt((p.x - p2.x) * (p.x - p2.x) + (p.y - p2.y) * (p.y - p2.y) + (p.z - p2.z) * (p.z - p2.z));
    return e1 > kTolerance && e2 > kTolerance && e1 + e2 < length + kTolerance ? MemberHostTest::OnVerticalMember
                                                                               : MemberHostTest::NotOn;
}

void AssignJointHostsByRule(ProgramState& s)
{
    // Hosts are cleared first, so each call rebuilds them from the current members only.
    for (int j = 1; j <= s.JointCount; ++j) {
        s.JointTable[j].HostJointI = 0;
        s.JointTable[j].HostJointJ = 0;
    }
    // The average length of the valid members sets the grid's starting cell edge; it is at least
    // 1, and it is 1 when there is no valid member.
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
    // Members are handled in table order, so when several members with a plan length pass a joint,
    // the last one in the table becomes its host.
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
        // dx and dy both exactly zero is the case TestJointOnMember treats as vertical. Example: L
        // = 3 adds √(0.15 + 0.0025) ≈ 0.39 to the 0.2 margin.
        if (dx == 0 && dy == 0) margin += std::sqrt(0.5 * kTolerance * length + 0.25 * kTolerance * kTolerance);
        const HostPoint lo{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::min(a.z, b.z) - margin};
        const HostPoint hi{std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin, std::max(a.z, b.z) + margin};
        grid.forJointsIn(lo, hi, [&](int j) {
            // A member's own end joints are never hosted by it.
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
    // Entry j counts the member ends at joint j, and lastMember keeps the highest-numbered member
    // ending there. End numbers outside the joint table are ignored.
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
        // Typed supports and hosted joints keep their code; every other joint is reset to 0 before
        // it may get a new code.
        if (joint.SupportChanged != 0 || joint.HostJointI != 0) continue;
        joint.Support = 0;
        // Only a joint with exactly one member end gets a support. A member with both ends at the
        // same joint counts twice there.
        if (ends[static_cast<std::size_t>(j)] != 1) continue;
        const MemberRecord& member = s.MemberTable[lastMember[static_cast<std::size_t>(j)]];
        // The hinge is read from the end that sits at j: HingeI when JointI is j, otherwise
        // HingeJ.
        const int hinge = member.JointI == j ? member.HingeI : member.HingeJ;
        joint.Support = member.Ix == 0 ? 3 : (hinge == 0 ? 1 : 2);
    }
}

void PurgeJointsAfterStore(ProgramState& s)
{
    // Hosts and supports are then computed only over the joints left after the purge.
    PurgeUnusedJoints(s);
    AssignJointHostsByRule(s);
    SetAutomaticSupports(s);
}

}  // namespace kiv3d
