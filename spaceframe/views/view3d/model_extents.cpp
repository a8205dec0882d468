/*
 * Sets the 3D scene's colours, the joints' bounding box and the shift that centres it. Model X
 * gives the scene's X shift, model Y its Z shift, and model height its Y shift.
 */
#include "spaceframe/views/view3d/model_extents.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/scene_state.h"

#include <algorithm>

namespace kiv3d {

void InitSceneColours(View3DState& view)
{
    view.GridColour = {0.1f, 0.05f, 0.1f};
    view.BackgroundColour = {0.3f, 0.6f, 0.7f};
}

void ComputeModelExtents(ProgramState& s, View3DState& view)
{
    auto& e = s.LineEnds;
    // Joints are numbered from 1 with slot 0 unused, so the count is capped at the table size
    // minus one.
    const int joints = std::min<int>(s.JointCount, static_cast<int>(s.JointTable.size()) - 1);
    if (joints < 1) {
        // The six entries are least X, greatest X, least Y, greatest Y, least Z and greatest Z.
        e = {0, 20, 0, 20, 0, 20};
    } else {
        const JointRecord& first = s.JointTable[1];
        e = {first.X, first.X, first.Y, first.Y, first.Z, first.Z};
        for (int j = 2; j <= joints; ++j) {
            const JointRecord& p = s.JointTable[static_cast<std::size_t>(j)];
            e[0] = std::min<double>(e[0], p.X);
            e[1] = std::max<double>(e[1], p.X);
            e[2] = std::min<double>(e[2], p.Y);
            e[3] = std::max<double>(e[3], p.Y);
            e[4] = std::min<double>(e[4], p.Z);
            e[5] = std::max<double>(e[5], p.Z);
        }
    }
    view.SceneShiftX = static_cast<float>(-(e[1] + e[0]) / 2);
    view.SceneShiftZ = static_cast<float>(-(e[3] + e[2]) / 2);
    // Example: a greatest Z of 12 gives a shift of −6, which puts height 6 at the origin whatever
    // the least Z is.
    view.SceneShiftY = static_cast<float>(-e[5] / 2);
}

}  // namespace kiv3d
