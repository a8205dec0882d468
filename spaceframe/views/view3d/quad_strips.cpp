/*
 * Scans the quadrilaterals in order and grows a strip while each next one shares the previous
 * one's far edge and both are one colour. Runs of two or more become strips. The rest are copied
 * vertex for vertex into a Quads piece shared with neighbouring leftovers. Vertices go into new
 * arrays, so piece starts are offsets into the output, not the input.
 */
#include "spaceframe/views/view3d/quad_strips.h"

#include <algorithm>

namespace kiv3d {

namespace {

bool SamePoint(const std::vector<float>& p, int a, int b)
{
    const auto i = static_cast<std::size_t>(a) * 3, j = static_cast<std::size_t>(b) * 3;
    // Corners match only on exactly equal coordinates, so points that are merely close start a new
    // strip.
    return p[i] == p[j] && p[i + 1] == p[j + 1] && p[i + 2] == p[j + 2];
}

bool SameColour(const std::vector<float>& c, int a, int b)
{
    const auto i = static_cast<std::size_t>(a) * 4, j = static_cast<std::size_t>(b) * 4;
    return std::equal(c.begin() + static_cast<std::ptrdiff_t>(i), c.begin() + static_cast<std::ptrdiff_t>(i + 4),
                      c.begin() + static_cast<std::ptrdiff_t>(j));
}

bool OneColour(const std::vector<float>& c, int quad)
{
    const int v = quad * 4;
    return SameColour(c, v, v + 1) && SameColour(c, v, v + 2) && SameColour(c, v, v + 3);
}

// Quadrilateral q continues the strip of q − 1.
bool Continues(const std::vector<float>& p, const std::vector<float>& c, int q)
{
    const int prev = (q - 1) * 4, cur = q * 4;
    // The new quad's first corner must be the previous one's second and its fourth the previous
    // one's third, so that the two share that edge.
    return OneColour(c, q - 1) && OneColour(c, q) && SamePoint(p, cur, prev + 1) && SamePoint(p, cur + 3, prev + 2);
}

}  // namespace

PackedQuads PackQuadStrips(const std::vector<float>& positions, const std::vector<float>& colours)
{
    PackedQuads out;
    PackQuadStrips(positions, colours, out);
    return out;
}

void PackQuadStrips(const std::vector<float>& positions, const std::vector<float>& colours, PackedQuads& out)
{
    out.Positions.clear();
    out.Colours.clear();
    out.Pieces.clear();
    // Floats beyond the vertices that both arrays can supply are ignored.
    const int vertices = static_cast<int>(std::min(positions.size() / 3, colours.size() / 4));
    const int quads = vertices / 4;
    auto copy = [&](int v, int colourOf) {
        const auto p = static_cast<std::size_t>(v) * 3, c = static_cast<std::size_t>(colourOf) * 4;
        out.Positions.insert(out.Positions.end(), positions.begin() + static_cast<std::ptrdiff_t>(p),
                             positions.begin() + static_cast<std::ptrdiff_t>(p + 3));
        out.Colours.insert(out.Colours.end(), colours.begin() + static_cast<std::ptrdiff_t>(c),
                           colours.begin() + static_cast<std::ptrdiff_t>(c + 4));
    };
    auto at = [&] { return static_cast<int>(out.Positions.size() / 3); };
    int q = 0;
    while (q < quads) {
        int end = q + 1;  // one past the last quadrilateral of the strip starting at q
        while (end < quads && Continues(positions, colours, end)) ++end;
        // A single quad gains nothing as a strip, so it stays a plain quad.
        if (end - q >= 2) {
            // First, fourth corner of the first quadrilateral, then second and third of each: quad strip
            // quadrilateral k is (2k, 2k + 1, 2k + 3, 2k + 2), its last vertex 2k + 3 carrying its colour.
            out.Pieces.push_back({PackedQuads::PieceKind::Strip, at(), 2 * (end - q) + 2});
            // Colours come from each quad's first corner, since every quad in a run is one colour.
            // Example: quads 0 and 1 give the input vertices 0, 3, 1, 2, 5, 6, six in all.
            copy(q * 4, q * 4);
            copy(q * 4 + 3, q * 4);
            for (int k = q; k < end; ++k) {
                copy(k * 4 + 1, k * 4);
                copy(k * 4 + 2, k * 4);
            }
        } else {
            // Consecutive leftover quads share one Quads piece, and a strip between them starts a
            // new one.
            if (out.Pieces.empty() || out.Pieces.back().Kind != PackedQuads::PieceKind::Quads)
                out.Pieces.push_back({PackedQuads::PieceKind::Quads, at(), 0});
            for (int v = 0; v < 4; ++v) copy(q * 4 + v, q * 4 + v);
            out.Pieces.back().Count += 4;
        }
        // The next scan starts after the run, so the quad that broke a strip may begin the next
        // one.
        q = end;
    }
}

}  // namespace kiv3d
