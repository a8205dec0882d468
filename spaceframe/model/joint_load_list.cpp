/*
 * Keeps the joint-load list compact. Rows are found by a linear scan up to the first blank Joint,
 * and a removal shifts the later rows up. SetJointLoads keeps at most one row per joint and load
 * case: it edits the row FindJointLoadRow returns, or appends one through AppendJointLoad.
 */
#include "spaceframe/model/joint_load_list.h"

#include "spaceframe/model/table_room.h"

namespace kiv3d {

int JointLoadListLength(const ProgramState& s)
{
    // The scan stops at the first row whose Joint is 0, or at JointLoadListLimit when no blank row
    // comes first.
    int length = 0;
    while (length < ProgramState::JointLoadListLimit && s.JointLoadTable[length + 1].Joint != 0) ++length;
    return length;
}

int FindJointLoadRow(const ProgramState& s, int joint, int loadCase)
{
    const int length = JointLoadListLength(s);
    for (int row = 1; row <= length; ++row)
        if (s.JointLoadTable[row].Joint == joint && s.JointLoadTable[row].LoadCase == loadCase) return row;
    return 0;
}

void RemoveJointLoadRow(ProgramState& s, int row)
{
    const int length = JointLoadListLength(s);
    if (row < 1 || row > length) return;
    for (int r = row; r < length; ++r) s.JointLoadTable[r] = s.JointLoadTable[r + 1];
    // Row 0 serves as the blank template for the freed last row, and its zero Joint then marks the
    // list's end.
    s.JointLoadTable[length] = s.JointLoadTable[0];
    s.JointLoadTable[length].Joint = 0;
}

bool SetJointLoads(ProgramState& s, int joint, int loadCase, const std::array<float, 6>& components)
{
    bool anyLoad = false;
    // Six zeros remove the row instead of storing it, so no all-zero row stays in the list. When
    // there is no row, this still returns true.
    for (const float c : components) anyLoad = anyLoad || c != 0;
    const int row = FindJointLoadRow(s, joint, loadCase);
    if (!anyLoad) {
        if (row > 0) RemoveJointLoadRow(s, row);
        return true;
    }
    // Starting from the existing row keeps the fields that are not set below.
    JointLoadRecord load = row > 0 ? s.JointLoadTable[row] : JointLoadRecord{};
    load.Joint = joint;
    load.LoadCase = static_cast<std::uint8_t>(loadCase);
    load.Px = components[0];
    load.Py = components[1];
    load.Pz = components[2];
    load.Mx = components[3];
    load.My = components[4];
    load.Mz = components[5];
    if (row > 0) {
        s.JointLoadTable[row] = load;
        return true;
    }
    return AppendJointLoad(s, load) > 0;
}

}  // namespace kiv3d
