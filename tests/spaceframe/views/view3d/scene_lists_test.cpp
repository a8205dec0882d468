#include "spaceframe/views/view3d/scene_lists.h"

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/views/view3d/model_extents.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

namespace kiv3d {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Scene points back in model axes without the shift (scene x = X, y = Z, z = Y).
struct ModelPoint {
    double X, Y, Z;
};

class SceneListsTest : public ::testing::Test {
protected:
    ProgramState s;
    View3DState view;  // shift 0 unless a test computes extents
    SceneListRecorder rec;

    int Joint(float x, float y, float z, int support = 0)
    {
        ++s.JointCount;
        JointRecord& j = s.JointTable[s.JointCount];
        j.X = x;
        j.Y = y;
        j.Z = z;
        j.Support = static_cast<std::uint8_t>(support);
        return s.JointCount;
    }
    // The library's one profile: a plate 20 mm thick and 200 mm deep named `name`.
    void OnlyPlateProfile(const char* name)
    {
        s.ProfileCount = 1;
        ProfileRecord& plate = s.ProfileTable[1];
        plate.Name = name;
        plate.Type = 5;
        plate.B = 20;
        plate.H = 200;
    }
    int Member(int i, int j, const char* section = "20x40", float angle = 0)
    {
        ++s.MemberCount;
        MemberRecord& m = s.MemberTable[s.MemberCount];
        m.Name = "B" + std::to_string(s.MemberCount);
        m.Section = section;
        m.JointI = i;
        m.JointJ = j;
        m.Angle = angle;
        return s.MemberCount;
    }
    void MemberLoad(int member, int type, int direction, float q1, float q2, float a1, float a2, int loadCase = 1)
    {
        ++s.MemberLoadCount;
        MemberLoadRecord& r = s.MemberLoadTable[s.MemberLoadCount];
        r.Member = member;
        r.LoadCase = static_cast<std::uint8_t>(loadCase);
        r.LoadType = static_cast<std::uint8_t>(type);
        r.Direction = static_cast<std::uint8_t>(direction);
        r.Q1 = q1;
        r.Q2 = q2;
        r.A1 = a1;
        r.A2 = a2;
    }
    int Build(AnalysisState* a = nullptr) { return BuildSceneLists(s, a, view, rec); }
    ModelPoint M(const RecordedBatch::Point& p) const
    {
        return {p.X - view.SceneShiftX, p.Z - view.SceneShiftZ, p.Y - view.SceneShiftY};
    }
    void SetUp() override
    {
        s.LoadCaseCount = 1;
        s.CurrentLoadCase = 1;
        s.LoadScale = 1;
        s.DisplacementScale[1] = 0.5;
    }
};

TEST_F(SceneListsTest, HorizontalMemberIsItsRectangleExtrudedAndShadedByEdgeInclination)
{
    Member(Joint(0, 0, 0), Joint(6, 0, 0));
    ASSERT_EQ(Build(), 1);
    const RecordedList& list = rec.Lists[0];
    EXPECT_EQ(list.Number, 1);
    EXPECT_EQ(list.Member, 1);
    EXPECT_EQ(view.ListMemberMap[1], 1);
    ASSERT_EQ(list.Batches.size(), 1u);
    const RecordedBatch& quads = list.Batches[0];
    EXPECT_EQ(quads.Kind, BatchKind::Quads);
    ASSERT_EQ(quads.Points.size(), 16u);  // four faces, no end faces
    // Section x across the member (model Y, ±0.1 m), section y upward (model Z, ±0.2 m).
    for (const auto& p : quads.Points) {
        const ModelPoint m = M(p);
        EXPECT_TRUE(std::fabs(m.X) < 1e-6 || std::fabs(m.X - 6) < 1e-6);
        EXPECT_NEAR(std::fabs(m.Y), 0.1, 1e-5);
        EXPECT_NEAR(std::fabs(m.Z), 0.2, 1e-5);
    }
    // Horizontal edges are 60° from the reference angle: shade 2/3, brightness 0.5 + 0.5 · 2/3; vertical
    // edges 30°: shade 1/3, brightness 0.5 + 0.5 / 3. Base colour (1, 1, 0.6).
    for (std::size_t f = 0; f < 4; ++f) {
        const auto& a = quads.Points[f * 4];
        const auto& b = quads.Points[f * 4 + 1];
        const bool flatEdge = std::fabs(M(a).Z - M(b).Z) < 1e-6;
        const double bright = flatEdge ? 0.5 + 0.5 * 2.0 / 3.0 : 0.5 + 0.5 / 3.0;
        EXPECT_NEAR(a.Colour.R, bright, 1e-5);
        EXPECT_NEAR(a.Colour.G, bright, 1e-5);
        EXPECT_NEAR(a.Colour.B, 0.6 * bright, 1e-5);
    }
    EXPECT_EQ(s.MemberTable[1].View3DValue, 200);  // mm below the axis
}

// A rectangle of a decimal size, with a point or a comma, is drawn at the size its values come from:
// "25,5x40" is ±0.1275 m across and ±0.2 m up (A = 0.255 · 0.40 m = 1020 cm²).
TEST_F(SceneListsTest, DecimalRectangleIsDrawnAtTheSizeItsValuesUse)
{
    for (const char* name : {"25.5x40", "25,5x40"}) {
        SCOPED_TRACE(name);
        s.JointCount = s.MemberCount = 0;
        rec = SceneListRecorder{};
        Member(Joint(0, 0, 0), Joint(6, 0, 0), name);
        ASSERT_EQ(Build(), 1);
        const RecordedBatch& quads = rec.Lists[0].Batches[0];
        ASSERT_EQ(quads.Points.size(), 16u);
        for (const auto& p : quads.Points) {
            EXPECT_NEAR(std::fabs(M(p).Y), 0.1275, 1e-5);
            EXPECT_NEAR(std::fabs(M(p).Z), 0.2, 1e-5);
        }
        EXPECT_DOUBLE_EQ(SectionFromName(s, name).SectionArea, 0.255 * 0.40 * 1e4);
    }
}

TEST_F(SceneListsTest, VerticalMemberShowsItsOutlineTurnedAQuarterInPlan)
{
    Member(Joint(0, 0, 0), Joint(0, 0, 3));
    ASSERT_EQ(Build(), 1);
    const RecordedBatch& quads = rec.Lists[0].Batches[0];
    ASSERT_EQ(quads.Points.size(), 16u);
    // Turned by −π/2: the 400 mm depth lies along model X, the 200 mm width along Y.
    for (const auto& p : quads.Points) {
        EXPECT_NEAR(std::fabs(M(p).X), 0.2, 1e-5);
        EXPECT_NEAR(std::fabs(M(p).Y), 0.1, 1e-5);
    }
    // A steep member: brightness 0.45 + 0.5 · shade.
    std::set<int> brightness;
    for (std::size_t f = 0; f < 4; ++f) brightness.insert(static_cast<int>(std::lround(quads.Points[f * 4].Colour.R * 1e4)));
    EXPECT_EQ(brightness, (std::set<int>{static_cast<int>(std::lround((0.45 + 0.5 / 3) * 1e4)),
                                         static_cast<int>(std::lround((0.45 + 1.0 / 3) * 1e4))}));
}

TEST(SectionTurn, HorizontalVerticalAndInclinedMembers)
{
    EXPECT_DOUBLE_EQ(SectionTurn(0, 0, 6), -Pi);
    EXPECT_NEAR(SectionTurn(180, 0, 6), 180 / 57.295 - Pi, 1e-12);
    EXPECT_DOUBLE_EQ(SectionTurn(0, 3, 0.005), -Pi / 2);
    // Inclined members turn like horizontal ones, whatever their plan direction.
    EXPECT_DOUBLE_EQ(SectionTurn(30, 3, 5), 30 / 57.3 - Pi);
}

// An inclined member pointing into each plan quadrant: its section stays square to its local axes, so
// every corner lies exactly ±0.1 m across and ±0.2 m up from the axis (a plan-direction twist of up to
// 0.11 rad would put corners up to about 22 mm off).
TEST_F(SceneListsTest, InclinedMembersKeepTheirSectionSquareToTheirAxes)
{
    const float dirs[][2] = {{4, 3}, {-4, 3}, {-4, -3}, {4, -3}, {0.5f, -6}};
    for (const auto& d : dirs) {
        s.JointCount = s.MemberCount = 0;
        rec.Lists.clear();
        Member(Joint(0, 0, 0), Joint(d[0], d[1], 2.5f));
        ASSERT_EQ(Build(), 1);
        const double lh = std::hypot(d[0], d[1]), l = std::hypot(lh, 2.5);
        const double cA = d[0] / lh, sA = d[1] / lh, cosE = lh / l, sinE = 2.5 / l;
        const double across[3] = {-sA, cA, 0}, up[3] = {-sinE * cA, -sinE * sA, cosE};
        for (const auto& p : rec.Lists[0].Batches[0].Points) {
            const ModelPoint m = M(p);
            const double u = m.X * across[0] + m.Y * across[1] + m.Z * across[2];
            const double v = m.X * up[0] + m.Y * up[1] + m.Z * up[2];
            EXPECT_NEAR(std::fabs(u), 0.1, 1e-4) << d[0] << "," << d[1];
            EXPECT_NEAR(std::fabs(v), 0.2, 1e-4) << d[0] << "," << d[1];
        }
    }
}

TEST(FaceShadeTest, InclinationAgainstSixtyDegrees)
{
    EXPECT_NEAR(FaceShade(0, 1, 0, 0, 60), 2.0 / 3.0, 1e-12);  // horizontal edge
    EXPECT_NEAR(FaceShade(0, 0, 0, 1, 60), 1.0 / 3.0, 1e-12);  // vertical edge
    EXPECT_NEAR(FaceShade(0, 1, 0, std::tan(Pi / 3), 60), 0, 1e-9);
    EXPECT_NEAR(FaceShade(1, 0, 0, std::tan(Pi / 3), 60), 0, 1e-9);  // 60° the other way
    EXPECT_NEAR(FaceShade(0, 1, 0, 1, 60), 15.0 / 90.0, 1e-9);
}

// The points of a list's line batches, in model axes; none when it draws no lines.
std::vector<ModelPoint> LinePoints(const RecordedList& list, const std::function<ModelPoint(const RecordedBatch::Point&)>& m)
{
    std::vector<ModelPoint> points;
    for (const RecordedBatch& batch : list.Batches)
        if (batch.Kind == BatchKind::Lines)
            for (const RecordedBatch::Point& p : batch.Points) points.push_back(m(p));
    return points;
}
bool DrawsFaces(const RecordedList& list)
{
    for (const RecordedBatch& batch : list.Batches)
        if (batch.Kind == BatchKind::Quads && !batch.Points.empty()) return true;
    return false;
}

// A member whose name is no section is drawn as its bare axis line from end to end, in the member's colour
// (pink when selected), as the plan and section views draw it; it keeps its number for picking.
TEST_F(SceneListsTest, SelectedMemberIsPinkAndUnknownSectionIsItsBareAxis)
{
    Member(Joint(0, 0, 0), Joint(6, 0, 0));
    Member(1, 2, "#nothing");
    Member(1, 2);
    const int skew = Member(Joint(102.35f, -250.5f, 3.3f), Joint(104.85f, -247.25f, 5.1f), "kiris");
    s.MemberTable[3].Selected = 1;
    s.MemberTable[skew].Selected = 1;
    s.MemberTable[2].View3DValue = 77;
    ASSERT_EQ(Build(), 4);
    EXPECT_FALSE(DrawsFaces(rec.Lists[1]));
    EXPECT_EQ(rec.Lists[1].Number, 2);
    EXPECT_EQ(view.ListMemberMap[2], 2);
    EXPECT_EQ(s.MemberTable[2].View3DValue, 0);  // no section drawn: no depth
    const auto m = [this](const RecordedBatch::Point& p) { return M(p); };
    const std::vector<ModelPoint> axis = LinePoints(rec.Lists[1], m);
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_NEAR(std::min(axis[0].X, axis[1].X), 0, 1e-9);
    EXPECT_NEAR(std::max(axis[0].X, axis[1].X), 6, 1e-9);
    for (const ModelPoint& p : axis) EXPECT_NEAR(std::hypot(p.Y, p.Z), 0, 1e-9);
    const auto& yellow = rec.Lists[1].Batches.back().Points[0].Colour;
    EXPECT_NEAR(yellow.B / yellow.R, 0.6, 1e-6);
    EXPECT_NEAR(yellow.G / yellow.R, 1, 1e-6);
    // A sloping skew member far from the origin: its axis runs between its joints as typed.
    std::vector<ModelPoint> skewAxis = LinePoints(rec.Lists[3], m);
    ASSERT_EQ(skewAxis.size(), 2u);
    if (skewAxis[0].X > skewAxis[1].X) std::swap(skewAxis[0], skewAxis[1]);
    EXPECT_NEAR(skewAxis[0].X, 102.35f, 1e-4);
    EXPECT_NEAR(skewAxis[0].Y, -250.5f, 1e-4);
    EXPECT_NEAR(skewAxis[0].Z, 3.3f, 1e-4);
    EXPECT_NEAR(skewAxis[1].X, 104.85f, 1e-4);
    EXPECT_NEAR(skewAxis[1].Y, -247.25f, 1e-4);
    EXPECT_NEAR(skewAxis[1].Z, 5.1f, 1e-4);
    const auto& pinkAxis = rec.Lists[3].Batches.back().Points[0].Colour;
    EXPECT_NEAR(pinkAxis.G / pinkAxis.R, 0.6, 1e-6);
    // A member with a section draws its faces and no axis line.
    EXPECT_TRUE(DrawsFaces(rec.Lists[2]));
    EXPECT_TRUE(LinePoints(rec.Lists[2], m).empty());
    const auto& pink = rec.Lists[2].Batches[0].Points[0].Colour;
    EXPECT_NEAR(pink.G / pink.R, 0.6, 1e-6);
    EXPECT_NEAR(pink.B / pink.R, 0.6, 1e-6);
}

// The 3D view takes a section name by the rule the pages and the analysis take: a profile's exact name (blanks
// around it aside) gives the member its body; a name that only contains or begins it gives none, as it gives
// no section values, and the member is drawn as its bare axis.
TEST_F(SceneListsTest, OnlyASectionsExactNameGivesTheMemberABody)
{
    OnlyPlateProfile("PLT200");
    const int a = Joint(0, 0, 0), b = Joint(4, 0, 0);
    const char* names[] = {"PLT200", "  PLT200", "LT200", "PLT20", "200"};
    for (const char* name : names) Member(a, b, name);
    ASSERT_EQ(Build(), 5);
    const auto m = [this](const RecordedBatch::Point& p) { return M(p); };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(names[k]);
        const RecordedList& list = rec.Lists[static_cast<std::size_t>(k)];
        EXPECT_EQ(DrawsFaces(list), k < 2);
        EXPECT_EQ(LinePoints(list, m).size(), k < 2 ? 0u : 2u);
        EXPECT_EQ(SectionFromName(s, names[k]).Kind != SectionKindNone, k < 2);
    }
}

// A library profile whose outline encloses no area (the user profile an import makes of a general section
// holds only its name, every size 0) gives the member no body: the member is drawn as its bare axis line
// from end to end, as the plan view draws it, whatever the profile's shape code. A profile with sizes keeps
// its body beside it.
TEST_F(SceneListsTest, AProfileWhoseOutlineHasNoAreaIsDrawnAsItsAxis)
{
    const struct {
        const char* name;
        std::int16_t type, h, b;
        float tw, tf;
        bool body;
    } profiles[] = {
        {"GEN0", 0, 0, 0, 0, 0, false},        // an imported general section: no shape, no sizes
        {"GENI", 1, 0, 0, 0, 0, false},        // I-section
        {"GENC", 2, 0, 0, 0, 0, false},        // channel
        {"GENL", 3, 0, 0, 0, 0, false},        // angle
        {"GENP", 4, 0, 0, 0, 0, false},        // pipe
        {"GENR", 5, 0, 0, 0, 0, false},        // rectangle
        {"STRIP", 5, 200, 0, 0, 0, false},     // a rectangle of no width: a line, no area
        {"PLATE", 5, 200, 20, 0, 0, true},     // 20 × 200 mm
        {"TUBE", 4, 100, 0, 5, 0, true},       // a pipe of 100 mm
        {"IBEAM", 1, 300, 150, 7.1f, 10.7f, true},
    };
    s.ProfileCount = 0;
    for (const auto& p : profiles) {
        ProfileRecord& r = s.ProfileTable[++s.ProfileCount];
        r.Name = p.name;
        r.Type = p.type;
        r.H = p.h;
        r.B = p.b;
        r.Tw = p.tw;
        r.Tf = p.tf;
    }
    // One member per profile, each 5 m along X at its own Y, 2 m up.
    for (std::size_t k = 0; k < std::size(profiles); ++k) {
        const float y = static_cast<float>(k);
        s.MemberTable[static_cast<std::size_t>(Member(Joint(0, y, 2), Joint(5, y, 2), profiles[k].name))].View3DValue = 55;
    }
    ASSERT_EQ(Build(), static_cast<int>(std::size(profiles)));
    const auto m = [this](const RecordedBatch::Point& p) { return M(p); };
    for (std::size_t k = 0; k < std::size(profiles); ++k) {
        SCOPED_TRACE(profiles[k].name);
        const RecordedList& list = rec.Lists[k];
        EXPECT_EQ(DrawsFaces(list), profiles[k].body);
        const std::vector<ModelPoint> axis = LinePoints(list, m);
        if (profiles[k].body) {
            EXPECT_TRUE(axis.empty());
            EXPECT_GT(s.MemberTable[k + 1].View3DValue, 0);
            continue;
        }
        ASSERT_EQ(axis.size(), 2u);
        EXPECT_NEAR(std::min(axis[0].X, axis[1].X), 0, 1e-6);
        EXPECT_NEAR(std::max(axis[0].X, axis[1].X), 5, 1e-6);
        for (const ModelPoint& p : axis) {
            EXPECT_NEAR(p.Y, static_cast<double>(k), 1e-6);
            EXPECT_NEAR(p.Z, 2, 1e-6);
        }
        EXPECT_EQ(s.MemberTable[k + 1].View3DValue, 0);  // nothing below the axis
    }
}

// A group whose parts all have outlines without area draws the member's axis; a group with one part of
// some size draws that part's body alone.
TEST_F(SceneListsTest, AGroupOfProfilesWithoutAreaIsDrawnAsItsAxis)
{
    s.ProfileCount = 2;
    s.ProfileTable[1].Name = "GEN";  // every size 0
    s.ProfileTable[2].Name = "PLT";
    s.ProfileTable[2].Type = 5;
    s.ProfileTable[2].B = 20;
    s.ProfileTable[2].H = 200;
    s.GroupProfileCount = 2;
    for (int g = 1; g <= 2; ++g) {
        GroupProfileRecord& group = s.GroupProfileTable[static_cast<std::size_t>(g)];
        group.Name = g == 1 ? "TWOGEN" : "GENPLT";
        group.PartName[1] = "GEN";
        group.PartX[1] = -100;
        group.PartName[2] = g == 1 ? "GEN" : "PLT";
        group.PartX[2] = 100;
    }
    Member(Joint(0, 0, 0), Joint(4, 0, 0), "TWOGEN");
    Member(Joint(0, 3, 0), Joint(4, 3, 0), "GENPLT");
    ASSERT_EQ(Build(), 2);
    const auto m = [this](const RecordedBatch::Point& p) { return M(p); };
    EXPECT_FALSE(DrawsFaces(rec.Lists[0]));
    EXPECT_EQ(LinePoints(rec.Lists[0], m).size(), 2u);
    EXPECT_TRUE(DrawsFaces(rec.Lists[1]));
    EXPECT_TRUE(LinePoints(rec.Lists[1], m).empty());
    ASSERT_FALSE(rec.Lists[1].Batches.empty());
    EXPECT_EQ(rec.Lists[1].Batches[0].Points.size(), 16u);  // the plate's four faces alone
}

TEST_F(SceneListsTest, ZeroLengthMemberKeepsItsNumberAndDrawsNothing)
{
    const int a = Joint(1, 1, 1);
    Member(a, a);
    Member(a, Joint(1, 5, 1));
    ASSERT_EQ(Build(), 2);
    EXPECT_TRUE(rec.Lists[0].Batches.empty());
    EXPECT_EQ(view.ListMemberMap[1], 1);
    EXPECT_EQ(view.ListMemberMap[2], 2);
}

TEST_F(SceneListsTest, GroupedProfileDrawsEachFoundPartShifted)
{
    OnlyPlateProfile("PLT");
    s.GroupProfileCount = 1;
    GroupProfileRecord& g = s.GroupProfileTable[1];
    g.Name = "TWOPLATES";
    g.PartName[1] = "PLT";
    g.PartX[1] = -100;
    g.PartName[2] = "PLT";
    g.PartX[2] = 100;
    g.PartName[3] = "1PLT";  // a part whose name begins with a digit is ignored
    g.PartX[3] = 500;
    Member(Joint(0, 0, 0), Joint(4, 0, 0), "TWOPLATES");
    ASSERT_EQ(Build(), 1);
    const RecordedBatch& quads = rec.Lists[0].Batches[0];
    ASSERT_EQ(quads.Points.size(), 32u);  // two parts, four faces each
    // Turned by −π, the part at x = −100 lands at +100 across (model Y) and the other at −100: the plates'
    // faces lie at |Y| = 0.09 and 0.11.
    std::set<int> ys;
    for (const auto& p : quads.Points) ys.insert(static_cast<int>(std::lround(M(p).Y * 1000)));
    EXPECT_EQ(ys, (std::set<int>{-110, -90, 90, 110}));
}

TEST_F(SceneListsTest, SupportIsAHorizontalSquareOfSixtyCentimetres)
{
    ComputeModelExtents(s, view);
    Joint(2, 3, 1, 2);
    Joint(5, 5, 1);
    ComputeModelExtents(s, view);
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(view.ListMemberMap[1], NotAMemberList);
    const RecordedBatch& q = rec.Lists[0].Batches[0];
    ASSERT_EQ(q.Points.size(), 4u);
    const ModelPoint corners[4] = {{1.7, 2.7, 1}, {1.7, 3.3, 1}, {2.3, 3.3, 1}, {2.3, 2.7, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(M(q.Points[k]).X, corners[k].X, 1e-5);
        EXPECT_NEAR(M(q.Points[k]).Y, corners[k].Y, 1e-5);
        EXPECT_NEAR(M(q.Points[k]).Z, corners[k].Z, 1e-5);
    }
    EXPECT_NEAR(q.Points[0].Colour.R, 0.7, 1e-6);
    EXPECT_NEAR(q.Points[0].Colour.G, 0.42, 1e-6);
    EXPECT_NEAR(q.Points[0].Colour.B, 0.28, 1e-6);
}

TEST_F(SceneListsTest, UniformLoadsScaleToTheLargestOfTheCase)
{
    const int a = Joint(0, 0, 0), b = Joint(6, 0, 0), c = Joint(0, 4, 0), d = Joint(6, 4, 0);
    Member(a, b);
    Member(c, d);
    MemberLoad(1, 1, 2, 2, 2, 0, 1000);  // local Y, covers the whole member (cut to 6 m)
    MemberLoad(2, 1, 2, 4, 4, 0, 1000);
    MemberLoad(2, 1, 2, 9, 9, 0, 1000, 2);  // another case: neither drawn nor counted
    ASSERT_EQ(Build(), 4);
    // Glyphs stand on the section: 200 mm + 0.05 m above the axis, 2 / 4 m and 4 / 4 m high.
    const double base = 0.25;
    const double heights[2] = {0.5, 1.0};
    for (int k = 0; k < 2; ++k) {
        const RecordedList& glyph = rec.Lists[2 + k];
        EXPECT_EQ(glyph.Member, NotAMemberList);
        ASSERT_EQ(glyph.Batches.size(), 1u);
        EXPECT_EQ(glyph.Batches[0].Kind, BatchKind::BlendedQuads);
        const auto& p = glyph.Batches[0].Points;
        ASSERT_EQ(p.size(), 4u);
        const double y = k == 0 ? 0 : 4;
        const ModelPoint want[4] = {{0, y, base}, {0, y, base + heights[k]}, {6, y, base + heights[k]}, {6, y, base}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(M(p[i]).X, want[i].X, 1e-5);
            EXPECT_NEAR(M(p[i]).Y, want[i].Y, 1e-5);
            EXPECT_NEAR(M(p[i]).Z, want[i].Z, 1e-5);
        }
        EXPECT_NEAR(p[0].Colour.R, 0.3, 1e-6);
        EXPECT_NEAR(p[0].Colour.G, 0.024, 1e-6);
    }
}

TEST_F(SceneListsTest, LocalXLoadLiesAcrossAHorizontalMemberAndAPointLoadIsALine)
{
    Member(Joint(0, 0, 0), Joint(6, 0, 0));
    MemberLoad(1, 1, 1, 3, 3, 2, 0);  // local X, concentrated at 2 m
    ASSERT_EQ(Build(), 2);
    const RecordedBatch& line = rec.Lists[1].Batches[0];
    EXPECT_EQ(line.Kind, BatchKind::Lines);
    EXPECT_FLOAT_EQ(line.LineWidth, 2);
    ASSERT_EQ(line.Points.size(), 2u);
    // Turned a quarter: from 0.25 to 1.25 m across the member (model Y), at the height of the axis.
    EXPECT_NEAR(M(line.Points[0]).X, 2, 1e-5);
    EXPECT_NEAR(std::fabs(M(line.Points[0]).Y), 0.25, 1e-5);
    EXPECT_NEAR(std::fabs(M(line.Points[1]).Y), 1.25, 1e-5);
    EXPECT_NEAR(M(line.Points[1]).Z, 0, 1e-5);
}

TEST_F(SceneListsTest, GlobalLoadOnASlopingRoofStandsVerticallyAboveItsFoot)
{
    // A 30° roof member: 4 m in plan, 4 tan 30° up. Load from 1 m to 3 m measured in plan.
    const double rise = 4 * std::tan(Pi / 6);
    Member(Joint(0, 0, 0), Joint(4, 0, static_cast<float>(rise)));
    MemberLoad(1, 0, 2, 1, 1, 1, 2);
    ASSERT_EQ(Build(), 2);
    const auto& p = rec.Lists[1].Batches[0].Points;
    ASSERT_EQ(p.size(), 4u);
    // A1 and A2 lengthened by 1 / cos 30°: the load runs from plan x = 1 to plan x = 3 along the member.
    // Foot: the axis point pushed 0.25 m along the member's upward normal (−sin 30°, 0, cos 30°).
    const double base = 0.25;
    EXPECT_NEAR(M(p[0]).X, 1 - base * 0.5, 1e-5);
    EXPECT_NEAR(M(p[0]).Z, rise / 4 + base * std::cos(Pi / 6), 1e-5);
    EXPECT_NEAR(M(p[3]).X, 3 - base * 0.5, 1e-5);
    // Tops straight above the feet, base + height above them.
    EXPECT_NEAR(M(p[1]).X, M(p[0]).X, 1e-6);
    EXPECT_NEAR(M(p[1]).Z - M(p[0]).Z, base + 1, 1e-5);
    EXPECT_NEAR(M(p[2]).X, M(p[3]).X, 1e-6);
}

TEST_F(SceneListsTest, JointForcesAreOneMetreLinesWhateverTheirSize)
{
    const int j = Joint(2, 3, 4);
    s.JointLoadTable[1] = {j, 1, -5, 0, 10, 0, 0, 0};
    s.JointLoadTable[2] = {j, 1, 0, 0, 0, 7, 0, 0};  // a moment alone draws nothing
    s.JointLoadTable[3] = {99, 1, 1, 1, 1, 0, 0, 0};  // a joint outside the model draws nothing
    ASSERT_EQ(Build(), 2);
    const ModelPoint ends[2] = {{1, 3, 4}, {2, 3, 5}};  // −X, then +Z
    for (int k = 0; k < 2; ++k) {
        const auto& line = rec.Lists[k].Batches[0].Points;
        EXPECT_NEAR(M(line[0]).X, 2, 1e-6);
        EXPECT_NEAR(M(line[1]).X, ends[k].X, 1e-6);
        EXPECT_NEAR(M(line[1]).Y, ends[k].Y, 1e-6);
        EXPECT_NEAR(M(line[1]).Z, ends[k].Z, 1e-6);
    }
}

TEST_F(SceneListsTest, NoGlyphsWithoutACaseOrInResultsMode)
{
    const int j = Joint(0, 0, 0);
    Member(j, Joint(6, 0, 0));
    MemberLoad(1, 1, 2, 1, 1, 0, 1000);
    s.JointLoadTable[1] = {j, 1, 1, 0, 0, 0, 0, 0};
    s.CurrentLoadCase = 0;
    EXPECT_EQ(Build(), 1);
    s.CurrentLoadCase = 1;
    s.ResultsMode = 1;  // no elements: the members are drawn, still no glyphs
    EXPECT_EQ(Build(), 1);
}

TEST_F(SceneListsTest, PlanLevelStripOnAnAxisLine)
{
    s.ViewFlags[0] = 1;
    s.PlanLevelSet = 1;
    s.SectionPlane[1] = {0, 0, 0, 3};
    s.SectionPlane[2] = {0, 10, 0, 3};
    s.SectionOrientation[1] = -1;
    s.SectionOrientation[2] = 1;
    ASSERT_EQ(Build(), 1);
    const RecordedList& strip = rec.Lists[0];
    ASSERT_EQ(strip.Batches.size(), 2u);
    EXPECT_EQ(strip.Batches[0].Kind, BatchKind::BlendedQuads);
    EXPECT_EQ(strip.Batches[1].Kind, BatchKind::BlendedLines);
    EXPECT_EQ(strip.Batches[1].Points.size(), 8u);
    const ModelPoint want[4] = {{0, -1, 3}, {0, 1, 3}, {10, 1, 3}, {10, -1, 3}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(M(strip.Batches[0].Points[k]).X, want[k].X, 1e-6);
        EXPECT_NEAR(M(strip.Batches[0].Points[k]).Y, want[k].Y, 1e-6);
        EXPECT_NEAR(M(strip.Batches[0].Points[k]).Z, want[k].Z, 1e-6);
    }
    EXPECT_NEAR(strip.Batches[0].Points[0].Colour.R, 0.1, 1e-6);
    EXPECT_NEAR(strip.Batches[1].Points[0].Colour.G, 0.5, 1e-6);
}

TEST_F(SceneListsTest, PlanLevelStripOnAnObliqueLineLiesSquareAcrossIt)
{
    // Line from (0, 0) to (3, 4); band from 1 m on one side to 2 m on the other.
    s.ViewFlags[0] = 1;
    s.PlanLevelSet = 1;
    s.SectionPlane[1] = {0, 0, 0, 2};
    s.SectionPlane[2] = {0, 3, 4, 2};
    s.SectionOrientation[1] = -1;
    s.SectionOrientation[2] = 2;
    ASSERT_EQ(Build(), 1);
    const auto& c = rec.Lists[0].Batches[0].Points;
    const ModelPoint c1 = M(c[0]), c2 = M(c[1]), c3 = M(c[2]);
    // The short side is square to the line and 3 m long; the long side runs along it.
    EXPECT_NEAR((c2.X - c1.X) * 0.6 + (c2.Y - c1.Y) * 0.8, 0, 1e-6);
    EXPECT_NEAR(std::hypot(c2.X - c1.X, c2.Y - c1.Y), 3, 1e-6);
    EXPECT_NEAR(std::hypot(c3.X - c2.X, c3.Y - c2.Y), 5, 1e-6);
    // The upper offset lies on the side the section view counts positive: distance
    // (dx (y − y1) − dy (x − x1)) / L = +2.
    EXPECT_NEAR((3 * c2.Y - 4 * c2.X) / 5, 2, 1e-6);
    EXPECT_NEAR((3 * c1.Y - 4 * c1.X) / 5, -1, 1e-6);
}

TEST_F(SceneListsTest, SectionPlaneStripSpansThePlanBand)
{
    s.ViewFlags[1] = 1;
    s.SectionPlaneSet = 1;
    s.SectionPlane[1] = {0, 0, 0, 3};
    s.SectionPlane[2] = {0, 10, 0, 3};
    s.SectionBand[1] = -1;
    s.SectionBand[2] = 2;
    ASSERT_EQ(Build(), 1);
    const auto& c = rec.Lists[0].Batches[0].Points;
    const ModelPoint want[4] = {{0, 0, 5}, {0, 0, 2}, {10, 0, 2}, {10, 0, 5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(M(c[k]).X, want[k].X, 1e-6);
        EXPECT_NEAR(M(c[k]).Z, want[k].Z, 1e-6);
    }
    EXPECT_NEAR(c[0].Colour.R, 0.2, 1e-6);
    // A line of no length draws neither mark.
    s.ViewFlags[0] = 1;
    s.PlanLevelSet = 1;
    s.SectionPlane[2] = s.SectionPlane[1];
    rec.Lists.clear();
    EXPECT_EQ(Build(), 0);
}

// Results: a cantilever of two joints whose tip moves 20 mm down in case 1 and 10 mm sideways in case 2.
class DeformedShapeTest : public SceneListsTest {
protected:
    AnalysisState a;
    std::filesystem::path file;

    void SetUp() override
    {
        SceneListsTest::SetUp();
        const int fixedEnd = Joint(0, 0, 0, 1);
        Member(fixedEnd, Joint(6, 0, 0));
        s.LoadCaseCount = 2;
        s.ResultsMode = 1;
        s.ShowDisplacements = 1;
        s.AnalysisElementCount = 1;
        s.AnalysisElementTable[1] = {1, 1, 2};
        file = test_support::ScratchFolderOfThisTest("scene_lists_test") / "DEFORMED.DEP";
        std::filesystem::remove(file);
        ASSERT_TRUE(a.Files.Open(DisplacementFileNumber, file, JointDisplacementRecordLength));
        RandomAccessFile* dep = a.Files.Find(DisplacementFileNumber);
        // The tip turns as a cantilever's does, 1.5 times its chord (PL²/2EI against PL³/3EI): about Y
        // 1.5 × 0.02 / 6, about Z 1.5 × 0.01 / 6. The element's own bend, some 3 mm at most, stays below
        // the tip's translation.
        JointDisplacementRecord none, down, side;
        down[3] = -0.02;
        down[5] = 0.005;
        side[2] = 0.01;
        side[6] = 0.0025;
        dep->Put(DisplacementRecordNumber(1, 1, 2), none);
        dep->Put(DisplacementRecordNumber(1, 2, 2), none);
        dep->Put(DisplacementRecordNumber(2, 1, 2), down);
        dep->Put(DisplacementRecordNumber(2, 2, 2), side);
    }
    void TearDown() override { a.Files.CloseAll(); }

    // Mean model position of the list's vertices at the far end (those within 0.1 m of the farthest along
    // X: a bent element is drawn in pieces of 6 / 16 m).
    ModelPoint TipCentre()
    {
        ModelPoint sum{0, 0, 0};
        int n = 0;
        double farthest = -1e9;
        for (const auto& p : rec.Lists[0].Batches[0].Points) farthest = std::max(farthest, M(p).X);
        for (const auto& p : rec.Lists[0].Batches[0].Points) {
            const ModelPoint m = M(p);
            if (m.X < farthest - 0.1) continue;
            sum.X += m.X;
            sum.Y += m.Y;
            sum.Z += m.Z;
            ++n;
        }
        return {sum.X / n, sum.Y / n, sum.Z / n};
    }
};

TEST_F(DeformedShapeTest, LargestTranslationIsDrawnAtTheDisplacementScale)
{
    EXPECT_DOUBLE_EQ(DisplacementDrawScale(s, a), 0.5 / 0.02);
    ASSERT_EQ(Build(&a), 2);  // the element and the support
    EXPECT_EQ(view.ListMemberMap[1], 1);
    const ModelPoint tip = TipCentre();
    EXPECT_NEAR(tip.X, 6, 1e-5);
    EXPECT_NEAR(tip.Z, -0.5, 1e-4);  // 0.5 m below its place
    // Case 2: 10 mm along Y, drawn 0.5 m.
    s.CurrentLoadCase = 2;
    rec.Lists.clear();
    Build(&a);
    EXPECT_NEAR(TipCentre().Y, 0.5, 1e-4);
    EXPECT_NEAR(TipCentre().Z, 0, 1e-4);
    // The support stays at the undeformed joint.
    EXPECT_NEAR(M(rec.Lists[1].Batches[0].Points[0]).X, -0.3, 1e-6);
}

// A direction a joint's support holds moves only by the support spring's give (reaction / 1e20): that is
// no translation to choose the drawing scale by. The fixed end gives 3e-20 m in every direction; the tip
// joint's support and its record vary. A tip that turns against the chord bends the element: with the root
// held, its curve leaves the chord by 3L/4 × φJ × t²(1 − t), largest 4.5 × φJ × 4/27 = 2/3 φJ m.
TEST_F(DeformedShapeTest, TheSupportSpringsGiveIsNoTranslation)
{
    struct Case {
        const char* what;
        int tipSupport;
        std::array<double, 6> tip;
        double scale;
    };
    const Case cases[] = {
        {"tip pinned, rotating 0.003 rad: a 2 mm bend", 2, {2e-20, -1e-20, -4e-20, 0, 0.003, 0}, 0.5 / 0.002},
        {"tip fixed", 1, {2e-20, 1e-20, -4e-20, 1e-20, 1e-20, 1e-20}, 0},
        {"tip on a roller sliding 4 mm, bending 1.3 mm", 3, {0.004, 0, -5e-20, 0, 0.002, 0}, 0.5 / 0.004},
        {"tip free, falling 20 mm", 0, {0, 0, -0.02, 0, 0.005, 0}, 0.5 / 0.02},
    };
    RandomAccessFile* dep = a.Files.Find(DisplacementFileNumber);
    JointDisplacementRecord give;
    give.Values = {3e-20, -3e-20, 3e-20, 3e-20, -3e-20, 3e-20};
    dep->Put(DisplacementRecordNumber(1, 1, 2), give);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.JointTable[2].Support = static_cast<std::uint8_t>(c.tipSupport);
        JointDisplacementRecord tip;
        tip.Values = c.tip;
        dep->Put(DisplacementRecordNumber(2, 1, 2), tip);
        EXPECT_NEAR(DisplacementDrawScale(s, a), c.scale, c.scale * 1e-9);
    }
}

// The tip free, moving only by the give of the root's springs passed on (a case whose loads all go into the
// support): no movement to draw, whatever the scale asked. Beside it, real movements as small as a micron
// are drawn at the scale.
TEST_F(DeformedShapeTest, TheGivePassedOnToFreeJointsIsNoMovement)
{
    struct Case {
        const char* what;
        std::array<double, 6> tip;
        double scale;
    };
    const Case cases[] = {
        {"give passed on", {3.4e-20, 0, -1e-19, 0, 2.3e-20, 0}, 0},
        {"give of a 1e8 t reaction", {0, 0, -1e-12, 0, 0, 0}, 0},
        {"falling a micron", {0, 0, -1e-6, 0, 1.5e-6 / 6, 0}, 0.5 / 1e-6},
        {"sliding 0.05 mm", {0.05e-3, 0, 0, 0, 0, 0}, 0.5 / 0.05e-3},
    };
    RandomAccessFile* dep = a.Files.Find(DisplacementFileNumber);
    JointDisplacementRecord give;
    give.Values = {5e-20, 0, -1e-19, 0, 3e-20, 0};
    dep->Put(DisplacementRecordNumber(1, 1, 2), give);
    for (const double userScale : {0.1, 0.25, 1.0, 2.5}) {
        s.DisplacementScale[1] = static_cast<float>(userScale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(userScale) + " m");
            JointDisplacementRecord tip;
            tip.Values = c.tip;
            dep->Put(DisplacementRecordNumber(2, 1, 2), tip);
            const double expected = c.scale * static_cast<float>(userScale) / 0.5;
            EXPECT_NEAR(DisplacementDrawScale(s, a), expected, expected * 1e-9);
            rec.Lists.clear();
            Build(&a);
            if (c.scale == 0) {
                EXPECT_NEAR(TipCentre().Z, 0, 1e-6);
            } else if (c.tip[2] != 0) {
                EXPECT_LT(TipCentre().Z, -0.05);
            }
        }
    }
}

// The beam on a pin and a roller: its ends turn θ = 0.01 rad each way, the roller slides 0.053 mm. The
// curve's sag, 3Lθ/16 = 11.25 mm, is the largest movement and is drawn 0.5 m: the element is drawn in pieces
// whose section at mid-span (x = 3 m, the middle of the symmetric curve) stands 0.5 m below the one at the pin.
TEST_F(DeformedShapeTest, ABeamSagIsDrawnAtTheDisplacementScaleInPieces)
{
    s.JointTable[1].Support = 2;
    s.JointTable[2].Support = 3;
    const double theta = 0.01;
    JointDisplacementRecord pin, roller;
    pin.Values = {0, 0, 0, 0, theta, 0};
    roller.Values = {0.053e-3, 0, 0, 0, -theta, 0};
    RandomAccessFile* dep = a.Files.Find(DisplacementFileNumber);
    dep->Put(DisplacementRecordNumber(1, 1, 2), pin);
    dep->Put(DisplacementRecordNumber(2, 1, 2), roller);
    const double sag = 3 * 6 * theta / 16;
    EXPECT_NEAR(DisplacementDrawScale(s, a), 0.5 / sag, 1e-9);
    ASSERT_EQ(Build(&a), 3);  // the element and the two supports
    const auto meanZAt = [&](double x) {
        double sum = 0;
        int n = 0;
        for (const auto& p : rec.Lists[0].Batches[0].Points) {
            const ModelPoint m = M(p);
            if (std::fabs(m.X - x) > 2e-5) continue;
            sum += m.Z;
            ++n;
        }
        EXPECT_GT(n, 0) << "no section drawn at x = " << x;
        return n > 0 ? sum / n : 0.0;
    };
    // The roller end slides 0.5 × 0.053 / 11.25 = 2.4 mm, the middle of the curve half that.
    const double slide = 0.5 * 0.053e-3 / sag;
    EXPECT_NEAR(meanZAt(3 + slide / 2) - meanZAt(0), -0.5, 1e-4);
    EXPECT_NEAR(meanZAt(6 + slide), meanZAt(0), 1e-4);
}

// The element hinged at joint 1, which falls δ = 20 mm and turns with the member it is rigidly joined to,
// 1.5δ/L about Y (down towards +X); joint 2 fixed. Hinged, the element's own end at joint 1 carries no
// moment and turns the other way: against the chord its slopes are δ/2L there and −δ/L at joint 2, so at
// mid-curve it stands 3L/32 × 1.5δ/L = 9δ/64 above its chord, 23δ/64 below the undeformed axis. δ is the
// largest movement, drawn 0.5 m: the middle of the element is drawn 0.5 × 23/64 m down (with the joint's
// rotation it would be 0.5 × 41/64).
TEST_F(DeformedShapeTest, HingedEndBendsByTheElementsOwnRotation)
{
    const double L = 6, delta = 0.02;
    s.JointTable[1].Support = 0;
    s.JointTable[2].Support = 1;
    s.AnalysisElementTable[1].ReleaseType = 1;
    JointDisplacementRecord hinge, fixed;
    hinge.Values = {0, 0, -delta, 0, 1.5 * delta / L, 0};
    RandomAccessFile* dep = a.Files.Find(DisplacementFileNumber);
    dep->Put(DisplacementRecordNumber(1, 1, 2), hinge);
    dep->Put(DisplacementRecordNumber(2, 1, 2), fixed);
    EXPECT_NEAR(DisplacementDrawScale(s, a), 0.5 / delta, 1e-9);
    ASSERT_EQ(Build(&a), 2);
    // The section stands square to the drawn chord: group the vertices by their place along it and take the
    // mean of each group, the axis point plus the outline's mean offset (the same in every group).
    const double cx = L, cz = 0.5, cl = std::hypot(cx, cz);
    std::vector<std::pair<double, ModelPoint>> along;
    for (const auto& p : rec.Lists[0].Batches[0].Points) {
        const ModelPoint m = M(p);
        along.push_back({(m.X * cx + m.Z * cz) / cl, m});
    }
    const auto meanAt = [&](double place) {
        ModelPoint sum{0, 0, 0};
        int n = 0;
        for (const auto& [u, m] : along) {
            if (std::fabs(u - place) > 1e-4) continue;
            sum.X += m.X;
            sum.Z += m.Z;
            ++n;
        }
        EXPECT_GT(n, 0) << "no section drawn at " << place;
        return n > 0 ? ModelPoint{sum.X / n, 0, sum.Z / n} : ModelPoint{0, 0, 0};
    };
    const double first = std::min_element(along.begin(), along.end(), [](const auto& p, const auto& q) {
                             return p.first < q.first;
                         })->first;
    const double last = std::max_element(along.begin(), along.end(), [](const auto& p, const auto& q) {
                            return p.first < q.first;
                        })->first;
    const ModelPoint start = meanAt(first), end = meanAt(last);
    EXPECT_NEAR(end.Z - start.Z, 0.5, 1e-4);
    // The mid-curve point: x = 3 m on the drawn element (its inner control points a quarter in from each end).
    double middle = 0;
    for (const auto& [u, m] : along)
        if (std::fabs(u - (first + last) / 2) < std::fabs(middle - (first + last) / 2)) middle = u;
    const ModelPoint mid = meanAt(middle);
    EXPECT_NEAR(mid.X - start.X, 3, 1e-3);
    EXPECT_NEAR(mid.Z - end.Z, -0.5 * 23 / 64, 1e-3);
}

TEST_F(DeformedShapeTest, NoCaseOrNoSwitchDrawsTheUndeformedElements)
{
    s.CurrentLoadCase = 0;
    Build(&a);
    EXPECT_NEAR(TipCentre().Z, 0, 1e-6);
    s.CurrentLoadCase = 1;
    s.ShowDisplacements = 0;
    rec.Lists.clear();
    Build(&a);
    EXPECT_NEAR(TipCentre().Z, 0, 1e-6);
}

TEST_F(DeformedShapeTest, ResultsOfAnotherModelStateAreNotRead)
{
    // A joint added after the run: the file holds two joints' records, the model three.
    Joint(9, 9, 9);
    EXPECT_FALSE(ResultsMatchModel(s, a));
    EXPECT_DOUBLE_EQ(DisplacementDrawScale(s, a), 0);
    Build(&a);
    EXPECT_NEAR(TipCentre().Z, 0, 1e-6);
    // A joint removed: the element names a joint the model no longer has.
    s.JointCount = 1;
    EXPECT_FALSE(ResultsMatchModel(s, a));
    s.JointCount = 2;
    EXPECT_TRUE(ResultsMatchModel(s, a));
    // A case beyond the run's cases.
    s.CurrentLoadCase = 3;
    rec.Lists.clear();
    Build(&a);
    EXPECT_NEAR(TipCentre().Z, 0, 1e-6);
}

TEST_F(DeformedShapeTest, AMemberSplitIntoThreeElementsGivesThreeLists)
{
    s.JointCount = 0;
    s.MemberCount = 0;
    const int a1 = Joint(0, 0, 0), a2 = Joint(2, 0, 0), a3 = Joint(4, 0, 0), a4 = Joint(6, 0, 0);
    Member(a1, a4);
    s.MemberTable[1].Name = "B7";
    s.AnalysisElementCount = 3;
    s.AnalysisElementTable[1] = {1, a1, a2};
    s.AnalysisElementTable[2] = {1, a2, a3};
    s.AnalysisElementTable[3] = {1, a3, a4};
    ASSERT_EQ(Build(nullptr), 3);
    EXPECT_EQ(view.ListMemberMap[1], 1);
    EXPECT_EQ(view.ListMemberMap[2], 2);
    EXPECT_EQ(view.ListMemberMap[3], 3);
}

TEST_F(SceneListsTest, EmptyModelBuildsNoLists)
{
    EXPECT_EQ(Build(), 0);
    EXPECT_TRUE(rec.Lists.empty());
}

}  // namespace
}  // namespace kiv3d
