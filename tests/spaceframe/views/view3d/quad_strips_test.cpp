#include "spaceframe/views/view3d/quad_strips.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/scene_lists.h"
#include "view3d_test_model.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kiv3d {
namespace {

// One face as drawn: four corners in the order GL_QUADS takes them and the colour it shows.
struct Face {
    std::array<float, 12> Corners;
    std::array<float, 4> Colour;
    bool operator==(const Face&) const = default;
};

std::array<float, 3> PointAt(const std::vector<float>& p, int v)
{
    const auto i = static_cast<std::size_t>(v) * 3;
    return {p[i], p[i + 1], p[i + 2]};
}

Face MakeFace(const std::vector<float>& p, const std::vector<float>& c, std::array<int, 4> v, int colourOf)
{
    Face f{};
    for (int k = 0; k < 4; ++k) {
        const auto q = PointAt(p, v[static_cast<std::size_t>(k)]);
        std::copy(q.begin(), q.end(), f.Corners.begin() + k * 3);
    }
    const auto i = static_cast<std::size_t>(colourOf) * 4;
    f.Colour = {c[i], c[i + 1], c[i + 2], c[i + 3]};
    return f;
}

// The faces of plain quadrilaterals; a face with corners of different colours keeps its last corner's
// colour here, which is only compared where the packing must leave it as it is.
std::vector<Face> QuadFaces(const std::vector<float>& p, const std::vector<float>& c)
{
    std::vector<Face> out;
    for (int v = 0; v + 3 < static_cast<int>(p.size() / 3); v += 4) out.push_back(MakeFace(p, c, {v, v + 1, v + 2, v + 3}, v + 3));
    return out;
}

// The faces a packing draws: strip quadrilateral k is corners 2k, 2k + 1, 2k + 3, 2k + 2 in flat shading
// (colour of 2k + 3); turned back into the order of the quadrilateral it came from: 2k, 2k + 2, 2k + 3,
// 2k + 1.
std::vector<Face> PackedFaces(const PackedQuads& packed)
{
    std::vector<Face> out;
    for (const PackedQuads::Piece& piece : packed.Pieces) {
        if (piece.Kind == PackedQuads::PieceKind::Quads) {
            for (int v = piece.Start; v + 3 < piece.Start + piece.Count; v += 4)
                out.push_back(MakeFace(packed.Positions, packed.Colours, {v, v + 1, v + 2, v + 3}, v + 3));
        } else {
            for (int v = piece.Start; v + 3 < piece.Start + piece.Count; v += 2)
                out.push_back(MakeFace(packed.Positions, packed.Colours, {v, v + 2, v + 3, v + 1}, v + 3));
        }
    }
    return out;
}

struct QuadsBuilder {
    std::vector<float> P, C;
    void Quad(std::array<std::array<float, 3>, 4> corners, std::array<float, 4> colour)
    {
        for (const auto& q : corners) {
            P.insert(P.end(), q.begin(), q.end());
            C.insert(C.end(), colour.begin(), colour.end());
        }
    }
};

// A member's faces from the scene builder (a rolled I-section and a two-part group section) pack into
// strips that draw the same faces in the same order and colours with far fewer vertices.
TEST(PackQuadStrips, MemberFacesBecomeStripsOfTheSameFaces)
{
    ProgramState s;
    view3dtest::LoadLibrary(s);
    view3dtest::BuildGrid(s, 2, 1, 2, 1000);
    View3DState view;
    SceneListRecorder rec;
    BuildSceneLists(s, nullptr, view, rec);
    int members = 0;
    for (const RecordedList& l : rec.Lists) {
        if (l.Member == NotAMemberList || l.Batches.empty()) continue;
        const RecordedBatch& b = l.Batches[0];
        ASSERT_EQ(b.Kind, BatchKind::Quads);
        std::vector<float> p, c;
        for (const auto& v : b.Points) {
            p.insert(p.end(), {v.X, v.Y, v.Z});
            c.insert(c.end(), {v.Colour.R, v.Colour.G, v.Colour.B, 1.0f});
        }
        const PackedQuads packed = PackQuadStrips(p, c);
        EXPECT_EQ(PackedFaces(packed), QuadFaces(p, c)) << "list " << l.Number;
        EXPECT_LT(packed.Positions.size() * 10, p.size() * 6) << "list " << l.Number;
        // The colour left current after the batch is unchanged.
        EXPECT_TRUE(std::equal(c.end() - 4, c.end(), packed.Colours.end() - 4));
        ++members;
    }
    EXPECT_EQ(members, s.MemberCount);
}

TEST(PackQuadStrips, OnlyFacesSharingAnEdgeInOneColourJoin)
{
    const std::array<float, 4> grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1};
    auto at = [](float x, float z) { return std::array<float, 3>{x, 0, z}; };
    struct Case {
        const char* what;
        std::vector<std::pair<std::array<std::array<float, 3>, 4>, std::array<float, 4>>> quads;
        std::vector<PackedQuads::PieceKind> pieces;
    };
    using K = PackedQuads::PieceKind;
    const Case cases[] = {
        {"two faces sharing the edge", {{{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, grey}, {{at(1, 0), at(2, 0), at(2, 1), at(1, 1)}, red}}, {K::Strip}},
        {"the shared edge the wrong way round", {{{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, grey}, {{at(1, 1), at(2, 0), at(2, 1), at(1, 0)}, grey}}, {K::Quads}},
        {"apart", {{{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, grey}, {{at(5, 0), at(6, 0), at(6, 1), at(5, 1)}, grey}}, {K::Quads}},
        {"a single face", {{{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, grey}}, {K::Quads}},
        {"strip, lone face, strip",
         {{{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, grey},
          {{at(1, 0), at(2, 0), at(2, 1), at(1, 1)}, grey},
          {{at(7, 0), at(8, 0), at(8, 1), at(7, 1)}, red},
          {{at(3, 0), at(4, 0), at(4, 1), at(3, 1)}, grey},
          {{at(4, 0), at(5, 0), at(5, 1), at(4, 1)}, red}},
         {K::Strip, K::Quads, K::Strip}},
    };
    for (const Case& c : cases) {
        QuadsBuilder q;
        for (const auto& [corners, colour] : c.quads) q.Quad(corners, colour);
        const PackedQuads packed = PackQuadStrips(q.P, q.C);
        std::vector<K> kinds;
        for (const auto& piece : packed.Pieces) kinds.push_back(piece.Kind);
        EXPECT_EQ(kinds, c.pieces) << c.what;
        EXPECT_EQ(PackedFaces(packed), QuadFaces(q.P, q.C)) << c.what;
    }
    // A face whose corners differ in colour is drawn smooth as it stands, never flat inside a strip.
    QuadsBuilder mixed;
    mixed.Quad({at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, grey);
    mixed.Quad({at(1, 0), at(2, 0), at(2, 1), at(1, 1)}, grey);
    mixed.C[4 * 4] = 1;  // first corner of the second face
    const PackedQuads packed = PackQuadStrips(mixed.P, mixed.C);
    ASSERT_EQ(packed.Pieces.size(), 1u);
    EXPECT_EQ(packed.Pieces[0].Kind, K::Quads);
    EXPECT_EQ(packed.Colours, mixed.C);
    EXPECT_EQ(packed.Positions, mixed.P);
    // A trailing incomplete face is left out, as GL_QUADS would.
    mixed.P.resize(mixed.P.size() - 3);
    mixed.C.resize(mixed.C.size() - 4);
    EXPECT_EQ(PackQuadStrips(mixed.P, mixed.C).Positions.size(), 12u);
}

}  // namespace
}  // namespace kiv3d
