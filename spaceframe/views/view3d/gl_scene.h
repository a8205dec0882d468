#pragma once
// The OpenGL side of the scene's lists: compiling the builder's lists into display lists (keeping each
// list's box for pick narrowing), replaying them, and the ground grid. Needs a current context.

#include "spaceframe/views/view3d/scene_lists.h"
#include "spaceframe/views/view3d/scene_picking.h"

#include <vector>

namespace kiv3d {

// Compiles each list as display list n (compile only), replacing an earlier list of that number. The
// vertices already carry the scene shift, so the lists leave the matrix alone.
class GlListCompiler : public SceneListSink {
public:
    std::vector<ListBounds> Bounds;  // entry n − 1 for list n
    void BeginList(int number, std::int32_t member) override;
    void BeginBatch(BatchKind kind, float lineWidth) override;
    void Vertex(float x, float y, float z, const SceneColour& colour) override;
    void EndBatch() override;
    void EndList() override;

private:
    BatchKind kind_ = BatchKind::Quads;
    float lineWidth_ = 1;
    std::vector<float> positions_;
    std::vector<float> colours_;
};

// Replays lists 1..count: the unselected ones as compiled, then the selected ones lit in the highlight
// material. `selected` has one flag per list (index n − 1).
void DrawSceneLists(int count, const std::vector<unsigned char>& selected, bool alphaCulling,
                    void (*setLight)(void*, bool), void* lightOwner);

// The ground grid: lines every metre from −half to +half each way at height `level`, every fifth line
// twice as bright, blended.
void DrawGroundGrid(float half, float level, const SceneColour& colour, bool antiAlias);

}  // namespace kiv3d
