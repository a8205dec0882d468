#pragma once
// Packing a batch of quadrilaterals into quad strips where they share edges: a member's faces run round its
// section outline, each face starting on the edge where the one before it ended, so a strip of n faces needs
// 2n + 2 vertices instead of 4n. Drawn with flat shading (each strip quad takes the colour of its last
// vertex), a strip shows exactly the faces and colours of the quadrilaterals it replaces; vertex work, the
// larger part of both compiling and drawing a big scene, nearly halves.

#include <vector>

namespace kiv3d {

struct PackedQuads {
    enum class PieceKind { Quads, Strip };
    struct Piece {
        PieceKind Kind = PieceKind::Quads;
        int Start = 0, Count = 0;  // vertices
    };
    std::vector<float> Positions;  // x, y, z per vertex
    std::vector<float> Colours;    // r, g, b, a per vertex
    std::vector<Piece> Pieces;     // in the order of the quadrilaterals they hold
};

// `positions` (x, y, z) and `colours` (r, g, b, a) of quadrilaterals, four vertices each (a trailing
// incomplete one is left out, as GL_QUADS does). Quadrilateral k + 1 joins a strip after k when its first
// and fourth corners are k's second and third corners and all four of its corners have one colour (and so
// have k's). Quadrilaterals that join no strip are kept as they are, in order.
PackedQuads PackQuadStrips(const std::vector<float>& positions, const std::vector<float>& colours);
// The same into `out`, replacing what it held (its storage is reused from batch to batch).
void PackQuadStrips(const std::vector<float>& positions, const std::vector<float>& colours, PackedQuads& out);

}  // namespace kiv3d
