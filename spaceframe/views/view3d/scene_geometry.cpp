/*
 * Fills one shared vertex store from the scene builder's lists and plans the array draws that show
 * it. The builder's calls nest as BeginList, then BeginBatch, Vertex and EndBatch for each batch,
 * then EndList. A batch's vertices collect in positions_ and colours_ until EndBatch. EndBatch
 * packs opaque quadrilateral batches into strips and appends each result as a piece, stitching a
 * strip onto the strip before it when their state matches. EndList closes the list's piece range.
 * PlanMergedDraws walks the finished pieces list by list, skips selected lists, and merges
 * neighbouring pieces of one mode and state into shared draws and ranges.
 */
#include "spaceframe/views/view3d/scene_geometry.h"

#include "spaceframe/views/view3d/quad_strips.h"

#include <algorithm>
#include <new>

namespace kiv3d {

// Grows through realloc instead of a vector, so new room is never zero-filled. The first growth
// takes at least 8 Mi floats and later ones at least double the capacity, so a store filled a
// vertex at a time reallocates only a few times. Example: an empty store asked for 12 floats gets
// room for 8,388,608.
float* FloatStore::Extend(std::size_t count)
{
    // 32 MB: at or above the size from which the C library maps a block instead of taking it from its heap.
    constexpr std::size_t FirstCapacity = std::size_t{8} << 20;
    if (size_ + count > capacity_) {
        const std::size_t capacity = std::max({size_ + count, capacity_ * 2, FirstCapacity});
        void* grown = std::realloc(data_.get(), capacity * sizeof(float));
        if (grown == nullptr) throw std::bad_alloc();
        // realloc has already moved or freed the old block, so ownership is dropped without
        // freeing before the new pointer is taken; a bare reset would free the old block a second
        // time.
        data_.release();
        data_.reset(static_cast<float*>(grown));
        capacity_ = capacity;
    }
    // The returned room is uninitialised; every caller here writes all `count` floats.
    float* at = data_.get() + size_;
    size_ += count;
    return at;
}

namespace {

// The number of vertices in one primitive, used to drop a trailing partial primitive; a quad strip
// grows by two vertices per quadrilateral, so its count is kept even.
int VerticesPerPrimitive(PieceMode mode)
{
    switch (mode) {
    case PieceMode::Quads:
        return 4;
    case PieceMode::Lines:
        return 2;
    case PieceMode::QuadStrip:
        return 2;
    }
    return 1;
}

}  // namespace

void SceneGeometryBuilder::BeginList(int number, std::int32_t member)
{
    SceneGeometry& g = Geometry;
    // Lists come numbered 1, 2, ... in order; a gap would leave lists without pieces.
    while (g.ListCount() < number - 1) g.ListPieces.push_back(static_cast<int>(g.Pieces.size()));
    // Bounds and MemberLists are indexed n − 1 and reset for the new list; the list's end entry in
    // ListPieces is pushed by EndList, not here.
    if (g.Bounds.size() < static_cast<std::size_t>(number)) g.Bounds.resize(static_cast<std::size_t>(number));
    g.Bounds[static_cast<std::size_t>(number) - 1] = ListBounds{};
    if (g.MemberLists.size() < static_cast<std::size_t>(number)) g.MemberLists.resize(static_cast<std::size_t>(number));
    g.MemberLists[static_cast<std::size_t>(number) - 1] = member != NotAMemberList ? 1 : 0;
}

void SceneGeometryBuilder::AxisPiece(float x1, float y1, float z1, float x2, float y2, float z2, const SceneColour& c)
{
    float* out = Geometry.AxisLines.Extend(2 * SceneGeometry::FloatsPerVertex);
    for (const float v : {x1, y1, z1, c.R, c.G, c.B, x2, y2, z2, c.R, c.G, c.B}) *out++ = v;
}

void SceneGeometryBuilder::BeginBatch(BatchKind kind, float lineWidth)
{
    kind_ = kind;
    lineWidth_ = lineWidth;
    positions_.clear();
    colours_.clear();
}

void SceneGeometryBuilder::Vertex(float x, float y, float z, const SceneColour& c)
{
    positions_.push_back(x);
    positions_.push_back(y);
    positions_.push_back(z);
    // colours_ keeps four floats per vertex with alpha 1; the append in EndBatch reads them with a
    // stride of four and copies only three into the store.
    colours_.push_back(c.R);
    colours_.push_back(c.G);
    colours_.push_back(c.B);
    colours_.push_back(1.0f);
    // Widens the bounds of the highest-numbered list begun, which is the current list when lists
    // are begun in rising order.
    if (!Geometry.Bounds.empty()) Geometry.Bounds.back().Add(x, y, z);
}

void SceneGeometryBuilder::EndBatch()
{
    SceneGeometry& g = Geometry;
    const bool blended = kind_ == BatchKind::BlendedQuads || kind_ == BatchKind::BlendedLines;
    auto append = [&](PieceMode mode, const std::vector<float>& p, const std::vector<float>& c, int start,
                      int count) {
        // Example: a quads batch of 10 vertices keeps 8, which is two quadrilaterals, and a strip
        // of 7 keeps 6; a strip with fewer than 4 vertices holds no quadrilateral and is dropped.
        count -= count % VerticesPerPrimitive(mode);
        if (mode == PieceMode::QuadStrip && count < 4) return;
        if (count <= 0) return;
        constexpr std::size_t Floats = SceneGeometry::FloatsPerVertex;
        // A strip joins only a strip of the same state whose vertices end the store, so nothing
        // else lies between them once their ranges merge.
        const bool join = mode == PieceMode::QuadStrip && !g.Pieces.empty() &&
                          g.Pieces.back().Mode == PieceMode::QuadStrip && g.Pieces.back().Blended == blended &&
                          g.Pieces.back().LineWidth == lineWidth_ &&
                          g.Pieces.back().First + g.Pieces.back().Count == g.VertexCount();
        if (join) {
            // The last vertex of the strip before, then this strip's first.
            float* stitch = g.Vertices.Extend(2 * Floats);
            // stitch − Floats is the store's last vertex before the new room, which is the
            // previous strip's last vertex.
            const float* last = stitch - Floats;
            std::copy(last, last + Floats, stitch);
            const float* pv = p.data() + static_cast<std::size_t>(start) * 3;
            const float* cv = c.data() + static_cast<std::size_t>(start) * 4;
            std::copy(pv, pv + 3, stitch + Floats);
            std::copy(cv, cv + 3, stitch + Floats + 3);
        }
        // First is taken after the stitch, so the two repeated vertices belong to no piece;
        // PlanMergedDraws takes them in when it extends a range across a join. Strip counts are
        // even, so the joined strip still starts at an even place in the merged range, and its
        // triangles keep their alternation.
        g.Pieces.push_back({mode, blended, lineWidth_, g.VertexCount(), count, join});
        float* out = g.Vertices.Extend(static_cast<std::size_t>(count) * Floats);
        for (int v = start; v < start + count; ++v) {
            const float* pv = p.data() + static_cast<std::size_t>(v) * 3;
            const float* cv = c.data() + static_cast<std::size_t>(v) * 4;
            *out++ = pv[0];
            *out++ = pv[1];
            *out++ = pv[2];
            *out++ = cv[0];
            *out++ = cv[1];
            *out++ = cv[2];
        }
    };
    const int vertices = static_cast<int>(positions_.size() / 3);
    switch (kind_) {
    case BatchKind::Quads: {
        // Opaque quadrilaterals are repacked into strips and leftover quads; blended quads and
        // both kinds of lines are appended in the order they came.
        PackQuadStrips(positions_, colours_, packed_);
        for (const PackedQuads::Piece& piece : packed_.Pieces) {
            const PieceMode mode =
                piece.Kind == PackedQuads::PieceKind::Strip ? PieceMode::QuadStrip : PieceMode::Quads;
            append(mode, packed_.Positions, packed_.Colours, piece.Start, piece.Count);
        }
        break;
    }
    case BatchKind::BlendedQuads:
        append(PieceMode::Quads, positions_, colours_, 0, vertices);
        break;
    case BatchKind::Lines:
    case BatchKind::BlendedLines:
        append(PieceMode::Lines, positions_, colours_, 0, vertices);
        break;
    }
}

void SceneGeometryBuilder::EndList()
{
    // Closes the list: its pieces are those appended since the previous entry.
    Geometry.ListPieces.push_back(static_cast<int>(Geometry.Pieces.size()));
}

// Example: a strip at vertices 0..5 and a strip joined to it at 8..11 give one range with First 0
// and Count 12, which includes the stitch at 6 and 7. If the list holding the first strip is
// selected, the second strip opens its own range at 8.
std::vector<MergedDraw> PlanMergedDraws(const SceneGeometry& geometry, const std::vector<unsigned char>& selected)
{
    std::vector<MergedDraw> draws;
    int lastDrawn = -1;  // the piece drawn last
    const int lists = geometry.ListCount();
    for (int n = 1; n <= lists; ++n) {
        // Lists past the end of `selected` are drawn.
        if (static_cast<std::size_t>(n) <= selected.size() && selected[static_cast<std::size_t>(n) - 1]) continue;
        for (int i = geometry.ListPieces[static_cast<std::size_t>(n) - 1];
             i < geometry.ListPieces[static_cast<std::size_t>(n)]; ++i) {
            const GeometryPiece& p = geometry.Pieces[static_cast<std::size_t>(i)];
            if (draws.empty() || draws.back().Mode != p.Mode || draws.back().Blended != p.Blended ||
                draws.back().LineWidth != p.LineWidth)
                draws.push_back({p.Mode, p.Blended, p.LineWidth, {}, {}});
            MergedDraw& d = draws.back();
            // A joined strip extends the range only when the piece before it was drawn into this
            // same draw; otherwise a skipped list's vertices would fall inside the range.
            // Quadrilaterals and lines extend it when they lie right after it in the store.
            const bool runsOn = !d.Firsts.empty() && (p.Mode == PieceMode::QuadStrip
                                                          ? p.JoinsPrevious && lastDrawn == i - 1
                                                          : d.Firsts.back() + d.Counts.back() == p.First);
            if (runsOn) {
                d.Counts.back() = p.First + p.Count - d.Firsts.back();
            } else {
                d.Firsts.push_back(p.First);
                d.Counts.push_back(p.Count);
            }
            // Kept across lists, so a strip that opens the next list can still join the last strip
            // drawn from this one.
            lastDrawn = i;
        }
    }
    return draws;
}

}  // namespace kiv3d
