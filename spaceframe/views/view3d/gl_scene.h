#pragma once
// The OpenGL side of the scene's lists: the vertex store uploaded once into a buffer object and drawn
// merged from it (drawn from client memory instead, the renderer would copy the whole store into fresh
// memory on every frame), each list's own display list compiled from the store when first needed (picks
// replay them in selection mode, the highlight draws the selected ones), and the ground grid. Needs a
// current context.

#include "spaceframe/views/view3d/scene_geometry.h"

#include <vector>

namespace kiv3d {

class GlSceneLists {
public:
    // Uploads the store into a buffer object of the current context.
    explicit GlSceneLists(SceneGeometry geometry);
    GlSceneLists(const GlSceneLists&) = delete;
    GlSceneLists& operator=(const GlSceneLists&) = delete;
    // Frees the buffer and the display lists compiled so far; the context they were made in must be current.
    void Release();

    int Count() const { return geometry_.ListCount(); }
    const SceneGeometry& Geometry() const { return geometry_; }
    // Compiles display list n (compile only, replacing an earlier list of that number) unless this scene
    // compiled it already. The vertices already carry the scene shift, so the lists leave the matrix alone.
    void EnsureCompiled(int n);
    void EnsureAllCompiled();
    bool Compiled(int n) const { return compiled_[static_cast<std::size_t>(n) - 1] != 0; }
    // Draws every list whose flag (index n − 1) is off from the buffer.
    void DrawMerged(const std::vector<unsigned char>& selected) const;
    // The coarse picture: every member as the lines of its axis, the other lists (supports, loads, marks)
    // as always.
    void DrawCoarse() const;

private:
    SceneGeometry geometry_;
    unsigned buffer_ = 0, axisBuffer_ = 0;
    std::vector<unsigned char> compiled_;
};

// Draws lists 1..count: the unselected ones (merged, or when `merged` is false by replaying each list),
// then the selected ones lit in the highlight material. `selected` has one flag per list (index n − 1).
void DrawSceneLists(GlSceneLists& lists, const std::vector<unsigned char>& selected, bool alphaCulling, bool merged,
                    void (*setLight)(void*, bool), void* lightOwner);

// Whether a scene of this many stored vertices is drawn coarse while the view is turned: from
// CoarseWhileTurningVertices on, its full picture takes the software renderer too long to follow the pointer.
inline constexpr int CoarseWhileTurningVertices = 300000;

// The ground grid: lines every metre (thinned for a large model, GroundGridLines) from −half to +half each
// way at height `level`, every fifth line twice as bright, blended.
void DrawGroundGrid(float half, float level, const SceneColour& colour, bool antiAlias);

}  // namespace kiv3d
