#pragma once
// Every list of a scene kept in one vertex store: the builder's batches, member faces packed into quad
// strips, as pieces that each name their primitive and drawing state. The GL side draws all lists that are
// not selected from it in a few array draws (one display list replayed per member costs far more than its
// vertices, and compiling 50,000 of them far more than filling the store); it compiles a list's own
// display list from the same pieces only when a pick or the highlight needs it. The merged draws give the
// same faces in the same order and colours as replaying the lists one by one.
//
// Merged, the strips of consecutive pieces run as one flat-shaded triangle strip: strip quadrilateral k
// (vertices 2k .. 2k + 3) is the triangles (2k, 2k + 1, 2k + 2) and (2k + 1, 2k + 2, 2k + 3), whose last
// vertices 2k + 2 and 2k + 3 both carry face k's colour, as PackQuadStrips leaves them. Between two strips
// the store repeats the last vertex of the first and the first vertex of the second; the triangles made
// with a repeated vertex have no area and draw nothing.

#include "spaceframe/views/view3d/quad_strips.h"
#include "spaceframe/views/view3d/scene_lists.h"
#include "spaceframe/views/view3d/scene_picking.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kiv3d {

// A float array that grows without copying or clearing. A scene's store runs to tens of megabytes, and a
// vector's copies and zero-filling of it cost more than filling it. The first block is large enough for the
// system to map it on its own (pages are only made where they are written), and realloc then grows it by
// remapping those pages instead of copying them; new room is left for the caller to fill.
class FloatStore {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const float* data() const { return data_.get(); }
    float operator[](std::size_t i) const { return data_.get()[i]; }
    // Makes room for `count` more floats and returns where they go.
    float* Extend(std::size_t count);

private:
    struct Free {
        void operator()(float* p) const { std::free(p); }
    };
    std::unique_ptr<float, Free> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

enum class PieceMode {
    Quads,      // four vertices each, smooth shading
    QuadStrip,  // one strip, flat shading (each quadrilateral in its last vertex's colour)
    Lines,      // two vertices each
};

struct GeometryPiece {
    PieceMode Mode = PieceMode::Quads;
    bool Blended = false;  // added to what lies behind (blending with source alpha, source alpha)
    float LineWidth = 1;
    int First = 0, Count = 0;  // vertices in the store; Count a whole number of primitives
    // A strip that the store joins to the piece before it by two repeated vertices (see above).
    bool JoinsPrevious = false;
};

struct SceneGeometry {
    static constexpr int FloatsPerVertex = 6;  // x, y, z, r, g, b (alpha 1)
    FloatStore Vertices;
    std::vector<GeometryPiece> Pieces;  // in list order
    // The pieces of list n are Pieces[ListPieces[n − 1]] up to Pieces[ListPieces[n]]; one entry more than
    // there are lists.
    std::vector<int> ListPieces{0};
    std::vector<ListBounds> Bounds;  // entry n − 1 for list n
    // 1 for the lists of members or elements (entry n − 1 for list n), 0 for the others.
    std::vector<unsigned char> MemberLists;
    // The members' axes as lines (two vertices each, same layout as Vertices): the coarse picture.
    FloatStore AxisLines;
    int AxisVertexCount() const { return static_cast<int>(AxisLines.size() / FloatsPerVertex); }

    int ListCount() const { return static_cast<int>(ListPieces.size()) - 1; }
    int VertexCount() const { return static_cast<int>(Vertices.size() / FloatsPerVertex); }
};

// Collects the builder's lists into a SceneGeometry; quadrilateral batches are packed into strips where
// their faces share edges (PackQuadStrips), the other batches kept as they come.
class SceneGeometryBuilder : public SceneListSink {
public:
    SceneGeometry Geometry;
    void BeginList(int number, std::int32_t member) override;
    void BeginBatch(BatchKind kind, float lineWidth) override;
    void Vertex(float x, float y, float z, const SceneColour& colour) override;
    void EndBatch() override;
    void EndList() override;
    void AxisPiece(float x1, float y1, float z1, float x2, float y2, float z2, const SceneColour& c) override;

private:
    BatchKind kind_ = BatchKind::Quads;
    float lineWidth_ = 1;
    std::vector<float> positions_;
    std::vector<float> colours_;
    PackedQuads packed_;
};

// One array draw of the merged scene: ranges of the store drawn with one primitive and one state; the
// ranges of QuadStrip draws are triangle strips.
struct MergedDraw {
    PieceMode Mode = PieceMode::Quads;
    bool Blended = false;
    float LineWidth = 1;
    std::vector<int> Firsts, Counts;
};

// The draws that show every list whose flag in `selected` (index n − 1) is off, in list order: pieces of
// one mode and state that follow each other share a draw, quadrilaterals or lines that lie one after the
// other in the store share a range, and so do strips joined to the strip before them.
std::vector<MergedDraw> PlanMergedDraws(const SceneGeometry& geometry, const std::vector<unsigned char>& selected);

}  // namespace kiv3d
