#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/table_room.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kiv3d {
namespace {

constexpr double kMergeDistance = 0.01;

struct PlanPoint {
    double x, y;
};

PlanPoint pickedPoint(const ProgramState& s, int joint, int pick)
{
    if (joint > 0 && joint <= s.JointCount) return {s.JointTable[joint].X, s.JointTable[joint].Y};
    const auto& v = s.PlanViewport;
    return {s.PickPointsX[static_cast<std::size_t>(pick)] / v.Scale - v.OriginX,
            v.OriginY - s.PickPointsY[static_cast<std::size_t>(pick)] / v.Scale};
}

bool validJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

void moveSelected(ProgramState& s, double dx, double dy, double dz)
{
    for (int j = 1; j <= s.JointCount; ++j) s.JointTable[j].MoveMark = 0;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (member.Selected != 1) continue;
        for (const int j : {member.JointI, member.JointJ})
            if (validJoint(s, j)) s.JointTable[j].MoveMark = 1;
    }
    for (int j = 1; j <= s.JointCount; ++j) {
        if (!s.JointTable[j].MoveMark) continue;
        s.JointTable[j].X = static_cast<float>(s.JointTable[j].X + dx);
        s.JointTable[j].Y = static_cast<float>(s.JointTable[j].Y + dy);
        s.JointTable[j].Z = static_cast<float>(s.JointTable[j].Z + dz);
    }
}

// The existing joints in cells of the merge distance, to find the one a copied joint lands on.
class JointCells {
public:
    explicit JointCells(const ProgramState& s, int count) : s_(s)
    {
        for (int j = 1; j <= count; ++j) cells_[key(s.JointTable[j].X, s.JointTable[j].Y, s.JointTable[j].Z)].push_back(j);
    }

    // The highest-numbered existing joint closer than the merge distance, or 0.
    int mergeTarget(const JointRecord& p) const
    {
        int target = 0;
        const auto cx = cell(p.X), cy = cell(p.Y), cz = cell(p.Z);
        for (std::int64_t x = cx - 1; x <= cx + 1; ++x)
            for (std::int64_t y = cy - 1; y <= cy + 1; ++y)
                for (std::int64_t z = cz - 1; z <= cz + 1; ++z) {
                    const auto found = cells_.find(pack(x, y, z));
                    if (found == cells_.end()) continue;
                    for (const int i : found->second) {
                        const JointRecord& e = s_.JointTable[i];
                        const double ddx = double(e.X) - p.X, ddy = double(e.Y) - p.Y, ddz = double(e.Z) - p.Z;
                        if (i > target && std::sqrt(ddx * ddx + ddy * ddy + ddz * ddz) < kMergeDistance) target = i;
                    }
                }
        return target;
    }

private:
    static std::int64_t cell(double v) { return static_cast<std::int64_t>(std::floor(v / kMergeDistance)); }
    static std::uint64_t pack(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        return (static_cast<std::uint64_t>(x) * 73856093u) ^ (static_cast<std::uint64_t>(y) * 19349663u) ^
               (static_cast<std::uint64_t>(z) * 83492791u);
    }
    static std::uint64_t key(double x, double y, double z) { return pack(cell(x), cell(y), cell(z)); }

    const ProgramState& s_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

std::uint64_t pairKey(int i, int j) { return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) | static_cast<std::uint32_t>(j); }

// Copies the selected members by (dx, dy, dz). Only the joints the copied members use are copied: the copies
// of the other joints would be unused and removed by the closing purge anyway.
bool copySelected(ProgramState& s, double dx, double dy, double dz)
{
    const int memberCount0 = s.MemberCount;
    const int jointCount0 = s.JointCount;
    for (int m = 1; m <= memberCount0; ++m) s.MemberTable[m].PreviousNumber = 0;

    std::vector<int> sources;  // selected members with both end joints in the table
    std::vector<std::uint8_t> copied(static_cast<std::size_t>(jointCount0) + 1, 0);
    for (int m = 1; m <= memberCount0; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (member.Selected != 1 || !validJoint(s, member.JointI) || !validJoint(s, member.JointJ)) continue;
        sources.push_back(m);
        copied[static_cast<std::size_t>(member.JointI)] = copied[static_cast<std::size_t>(member.JointJ)] = 1;
    }

    // New joints and their numbers: merged into an existing joint, or numbered on from the last joint.
    const JointCells cells(s, jointCount0);
    std::vector<int> numberOfCopy(static_cast<std::size_t>(jointCount0) + 1, 0);
    std::vector<JointRecord> newJoints;
    for (int j = 1; j <= jointCount0; ++j) {
        if (!copied[static_cast<std::size_t>(j)]) continue;
        JointRecord joint = s.JointTable[j];
        joint.X = static_cast<float>(joint.X + dx);
        joint.Y = static_cast<float>(joint.Y + dy);
        joint.Z = static_cast<float>(joint.Z + dz);
        const int target = cells.mergeTarget(joint);
        if (target > 0) {
            numberOfCopy[static_cast<std::size_t>(j)] = target;
        } else {
            newJoints.push_back(joint);
            numberOfCopy[static_cast<std::size_t>(j)] = jointCount0 + static_cast<int>(newJoints.size());
        }
    }

    // Member copies that do not repeat an existing member.
    std::unordered_set<std::uint64_t> existing;
    for (int m = 1; m <= memberCount0; ++m) existing.insert(pairKey(s.MemberTable[m].JointI, s.MemberTable[m].JointJ));
    std::vector<MemberRecord> newMembers;
    for (const int m : sources) {
        MemberRecord copy = s.MemberTable[m];
        copy.JointI = numberOfCopy[static_cast<std::size_t>(copy.JointI)];
        copy.JointJ = numberOfCopy[static_cast<std::size_t>(copy.JointJ)];
        copy.PreviousNumber = m;
        if (!existing.contains(pairKey(copy.JointI, copy.JointJ))) newMembers.push_back(copy);
    }

    // Member loads of the copies.
    std::vector<MemberLoadRecord> newLoads;
    if (s.CopyWithLoads) {
        std::unordered_map<int, std::vector<int>> loadRows;
        for (int row = 1; row <= s.MemberLoadCount; ++row) loadRows[s.MemberLoadTable[row].Member].push_back(row);
        for (std::size_t c = 0; c < newMembers.size(); ++c) {
            const auto found = loadRows.find(newMembers[c].PreviousNumber);
            if (found == loadRows.end()) continue;
            for (const int row : found->second) {
                MemberLoadRecord load = s.MemberLoadTable[row];
                load.Member = memberCount0 + static_cast<int>(c) + 1;
                newLoads.push_back(load);
            }
        }
    }

    if (!HasRoomFor(s, ModelTable::Joints, static_cast<long long>(newJoints.size())) ||
        !HasRoomFor(s, ModelTable::Members, static_cast<long long>(newMembers.size())) ||
        !HasRoomFor(s, ModelTable::MemberLoads, static_cast<long long>(newLoads.size())))
        return false;
    for (const JointRecord& joint : newJoints) s.JointTable[++s.JointCount] = joint;
    for (const MemberRecord& member : newMembers) s.MemberTable[++s.MemberCount] = member;
    for (const MemberLoadRecord& load : newLoads) s.MemberLoadTable[++s.MemberLoadCount] = load;
    return true;
}

}  // namespace

void ApplyMoveCopy(ProgramState& s)
{
    const PlanPoint from = pickedPoint(s, s.MoveFromJoint, 1);
    const PlanPoint to = pickedPoint(s, s.MoveToJoint, 2);
    MoveCopySelectionBy(s, to.x - from.x, to.y - from.y, 0);
}

void MoveCopySelectionBy(ProgramState& s, double dx, double dy, double dz)
{
    if (s.MemberDrawMode == 3) moveSelected(s, dx, dy, dz);
    else if (s.MemberDrawMode == 2 && !copySelected(s, dx, dy, dz)) return;  // refused: the selection stays
    PurgeUnusedJoints(s);
    ClearSelection(s);
}

}  // namespace kiv3d
