#include "spaceframe/views/view3d/scene_geometry.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/scene_lists.h"
#include "view3d_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using Point = std::array<float, 3>;
using Rgb = std::array<float, 3>;

// One primitive as it reaches the screen. A quadrilateral (a, b, c, d) shows as the triangles {a, b, d} and
// {b, c, d} (corners sorted: only the set matters), each in the colour of its quadrilateral; a line keeps its
// two ends in order.
struct Shown {
    bool Line = false;
    std::vector<Point> Corners;
    Rgb Colour{};
    bool Blended = false;
    float Width = 1;
    bool operator==(const Shown&) const = default;
};

bool NoArea(const Point& a, const Point& b, const Point& c) { return a == b || b == c || a == c; }

Shown Triangle(Point a, Point b, Point c, Rgb colour, bool blended)
{
    std::vector<Point> corners{a, b, c};
    std::sort(corners.begin(), corners.end());
    return {false, corners, colour, blended, 1};
}

void AddQuad(std::vector<Shown>& out, const std::array<Point, 4>& q, Rgb colour, bool blended)
{
    if (!NoArea(q[0], q[1], q[3])) out.push_back(Triangle(q[0], q[1], q[3], colour, blended));
    if (!NoArea(q[1], q[2], q[3])) out.push_back(Triangle(q[1], q[2], q[3], colour, blended));
}

// What replaying the recorded lists one by one shows, leaving out the selected ones.
std::vector<Shown> ShownByLists(const SceneListRecorder& rec, const std::vector<unsigned char>& selected)
{
    std::vector<Shown> out;
    for (const RecordedList& l : rec.Lists) {
        if (selected[static_cast<std::size_t>(l.Number) - 1]) continue;
        for (const RecordedBatch& b : l.Batches) {
            const bool blended = b.Kind == BatchKind::BlendedQuads || b.Kind == BatchKind::BlendedLines;
            const auto& p = b.Points;
            auto at = [&](std::size_t i) { return Point{p[i].X, p[i].Y, p[i].Z}; };
            if (b.Kind == BatchKind::Quads || b.Kind == BatchKind::BlendedQuads) {
                for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
                    const auto& c = p[i + 3].Colour;
                    AddQuad(out, {at(i), at(i + 1), at(i + 2), at(i + 3)}, {c.R, c.G, c.B}, blended);
                }
            } else {
                for (std::size_t i = 0; i + 1 < p.size(); i += 2)
                    out.push_back({true, {at(i), at(i + 1)}, {p[i + 1].Colour.R, p[i + 1].Colour.G, p[i + 1].Colour.B},
                                   blended, b.LineWidth});
            }
        }
    }
    return out;
}

// What the merged draws show: triangle strips drawn flat (each triangle in its last vertex's colour),
// quadrilaterals and lines as they stand.
std::vector<Shown> ShownByMergedDraws(const SceneGeometry& g, const std::vector<MergedDraw>& draws)
{
    auto point = [&](int v) {
        const float* f = g.Vertices.data() + static_cast<std::size_t>(v) * SceneGeometry::FloatsPerVertex;
        return Point{f[0], f[1], f[2]};
    };
    auto colour = [&](int v) {
        const float* f = g.Vertices.data() + static_cast<std::size_t>(v) * SceneGeometry::FloatsPerVertex + 3;
        return Rgb{f[0], f[1], f[2]};
    };
    std::vector<Shown> out;
    for (const MergedDraw& d : draws) {
        for (std::size_t r = 0; r < d.Firsts.size(); ++r) {
            const int first = d.Firsts[r], end = d.Firsts[r] + d.Counts[r];
            switch (d.Mode) {
            case PieceMode::QuadStrip:
                for (int v = first; v + 2 < end; ++v)
                    if (!NoArea(point(v), point(v + 1), point(v + 2)))
                        out.push_back(Triangle(point(v), point(v + 1), point(v + 2), colour(v + 2), d.Blended));
                break;
            case PieceMode::Quads:
                for (int v = first; v + 3 < end; v += 4)
                    AddQuad(out, {point(v), point(v + 1), point(v + 2), point(v + 3)}, colour(v + 3), d.Blended);
                break;
            case PieceMode::Lines:
                for (int v = first; v + 1 < end; v += 2)
                    out.push_back({true, {point(v), point(v + 1)}, colour(v + 1), d.Blended, d.LineWidth});
                break;
            }
        }
    }
    return out;
}

// The portal with a two-part member, supports, a concentrated and a distributed member load, a joint
// force and both view marks: every kind of list and batch.
class SceneGeometryTest : public ::testing::Test {
protected:
    ProgramState s;
    View3DState view;
    SceneListRecorder rec;
    SceneGeometryBuilder builder;

    void SetUp() override
    {
        view3dtest::LoadLibrary(s);
        view3dtest::BuildPortal(s);
        s.MemberTable[3].Section = view3dtest::AddTwinIpe300(s);
        s.MemberTable[1].Selected = 1;
        s.LoadCaseCount = 1;
        s.CurrentLoadCase = 1;
        s.LoadScale = 1;
        view3dtest::LoadPortalBeamAndJoint(s);
        view3dtest::ShowPlanLevelAndSectionPlane(s);
        View3DState recView = view;
        BuildSceneLists(s, nullptr, recView, rec);
        BuildSceneLists(s, nullptr, view, builder);
    }
};

TEST_F(SceneGeometryTest, HoldsEveryListWithItsBounds)
{
    const SceneGeometry& g = builder.Geometry;
    ASSERT_EQ(g.ListCount(), static_cast<int>(rec.Lists.size()));
    // Three members, two supports, two member loads, one joint force, two marks.
    ASSERT_EQ(g.ListCount(), 10);
    for (const RecordedList& l : rec.Lists) {
        ListBounds expected;
        for (const RecordedBatch& b : l.Batches)
            for (const auto& p : b.Points) expected.Add(p.X, p.Y, p.Z);
        const ListBounds& got = g.Bounds[static_cast<std::size_t>(l.Number) - 1];
        EXPECT_EQ(got.Empty, expected.Empty) << "list " << l.Number;
        EXPECT_EQ(std::vector<float>({got.MinX, got.MinY, got.MinZ, got.MaxX, got.MaxY, got.MaxZ}),
                  std::vector<float>({expected.MinX, expected.MinY, expected.MinZ, expected.MaxX, expected.MaxY,
                                      expected.MaxZ}))
            << "list " << l.Number;
    }
    // The two-part member's list holds two strips, the second joined to the first.
    const int first = g.ListPieces[2], end = g.ListPieces[3];
    ASSERT_EQ(end - first, 2);
    EXPECT_EQ(g.Pieces[static_cast<std::size_t>(first)].Mode, PieceMode::QuadStrip);
    EXPECT_TRUE(g.Pieces[static_cast<std::size_t>(first) + 1].JoinsPrevious);
    // Strips hold about half the vertices of the quadrilaterals they replace.
    std::size_t recorded = 0;
    for (const RecordedList& l : rec.Lists)
        for (const RecordedBatch& b : l.Batches) recorded += b.Points.size();
    EXPECT_LT(static_cast<std::size_t>(g.VertexCount()) * 10, recorded * 6);
}

// The merged draws show the faces, lines, colours and states of the lists not selected, in list order, for
// any choice of selected list (one display list replayed after another would show the same).
TEST_F(SceneGeometryTest, MergedDrawsShowWhatTheListsNotSelectedShowInOrder)
{
    const SceneGeometry& g = builder.Geometry;
    const std::size_t lists = static_cast<std::size_t>(g.ListCount());
    std::vector<std::vector<unsigned char>> choices{std::vector<unsigned char>(lists, 0)};
    for (std::size_t n = 0; n < lists; ++n) {
        choices.emplace_back(lists, 0);
        choices.back()[n] = 1;
    }
    choices.emplace_back(lists, 1);
    std::vector<unsigned char> everyOther(lists, 0);
    for (std::size_t n = 0; n < lists; n += 2) everyOther[n] = 1;
    choices.push_back(everyOther);
    for (const auto& selected : choices) {
        std::string which;
        for (unsigned char f : selected) which += f ? '1' : '0';
        const std::vector<Shown> expected = ShownByLists(rec, selected);
        EXPECT_EQ(ShownByMergedDraws(g, PlanMergedDraws(g, selected)), expected) << "selected " << which;
    }
    // Nothing selected: one draw per change of primitive or state, the member strips in one range.
    const auto draws = PlanMergedDraws(g, std::vector<unsigned char>(lists, 0));
    using M = PieceMode;
    std::vector<std::pair<M, bool>> kinds;
    for (const MergedDraw& d : draws) kinds.emplace_back(d.Mode, d.Blended);
    EXPECT_EQ(kinds, (std::vector<std::pair<M, bool>>{{M::QuadStrip, false},  // members
                                                      {M::Quads, false},      // supports
                                                      {M::Quads, true},       // distributed load
                                                      {M::Lines, false},      // concentrated load, joint force
                                                      {M::Quads, true},       // plan-level mark
                                                      {M::Lines, true},
                                                      {M::Quads, true},  // section-plane mark
                                                      {M::Lines, true}}));
    ASSERT_EQ(draws[0].Firsts.size(), 1u);
    EXPECT_EQ(draws[3].Firsts.size(), 1u);
    EXPECT_EQ(draws[3].LineWidth, 2);
    EXPECT_FALSE(ShownByLists(rec, std::vector<unsigned char>(lists, 0)).empty());
}

// A list selected between two strips of one draw leaves two ranges, and nothing of it is drawn merged.
TEST_F(SceneGeometryTest, ASelectedMemberSplitsTheStripRange)
{
    const SceneGeometry& g = builder.Geometry;
    std::vector<unsigned char> selected(static_cast<std::size_t>(g.ListCount()), 0);
    selected[1] = 1;  // the beam
    const auto draws = PlanMergedDraws(g, selected);
    ASSERT_EQ(draws[0].Mode, PieceMode::QuadStrip);
    ASSERT_EQ(draws[0].Firsts.size(), 2u);
    const GeometryPiece& beam = g.Pieces[static_cast<std::size_t>(g.ListPieces[1])];
    EXPECT_LE(draws[0].Firsts[0] + draws[0].Counts[0], beam.First);
    EXPECT_GE(draws[0].Firsts[1], beam.First + beam.Count);
}

// The store keeps what was written as it grows past its first block (32 MB) and again past the next.
TEST(FloatStore, KeepsItsContentsAsItGrows)
{
    FloatStore store;
    EXPECT_TRUE(store.empty());
    const std::size_t chunk = 1000003;  // not a divisor of any block size
    std::size_t written = 0;
    while (written < 20'000'000) {
        float* at = store.Extend(chunk);
        for (std::size_t i = 0; i < chunk; ++i) at[i] = static_cast<float>((written + i) % 65521);
        written += chunk;
    }
    ASSERT_EQ(store.size(), written);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < written; ++i) wrong += store[i] != static_cast<float>(i % 65521) ? 1 : 0;
    EXPECT_EQ(wrong, 0u);
}

// An empty model gives the marks alone, or nothing at all.
TEST(SceneGeometry, EmptyModelGivesNoDraws)
{
    ProgramState s;
    View3DState view;
    SceneGeometryBuilder builder;
    EXPECT_EQ(BuildSceneLists(s, nullptr, view, builder), 0);
    EXPECT_EQ(builder.Geometry.ListCount(), 0);
    EXPECT_TRUE(PlanMergedDraws(builder.Geometry, {}).empty());
}

}  // namespace
}  // namespace kiv3d
