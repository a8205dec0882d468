// The lines and planes joints are meant on: each passes as near the farthest joint as it can, which for a
// few points is known by hand, and along or across an axis before any other.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/mechanics/frame_structure.h"
#include "platform/mechanics/typed_fits.h"

namespace platform::mechanics {
namespace {

// A point `along` m along the unit direction u from o, `off` m along the unit direction n square to it.
Vector3 at(const Vector3& o, const Vector3& u, const Vector3& n, double along, double off)
{
    return Plus(o, Plus(Scaled(u, along), Scaled(n, off)));
}

TEST(TypingTolerance, IsTheMillimetreOrAShortElementsShareWithSinglePrecisionsRoundingOfTheJoints)
{
    EXPECT_DOUBLE_EQ(TypingTolerance(5, 0), 1e-3);
    EXPECT_DOUBLE_EQ(TypingTolerance(0.1, 0), 2e-4);  // 1/500 of 0.1 m
    // 1,000 m from the origin a stored joint may stand 2⁻²⁴ of that off where it was typed: 0.06 mm.
    EXPECT_NEAR(TypingTolerance(5, 1000), 1e-3 + 5.9604644775e-5, 1e-15);
}

TEST(BestLineFit, PassesHalfAKinkFromEachOfThreeJointsOnAnyBearingAndSlope)
{
    // Three joints 5 m apart, the middle one k off the line of the others: the line that every joint
    // stands nearest passes k/2 from each (least squares would leave the middle one 2k/3 off).
    struct Case {
        const char* name;
        Vector3 origin, along, across;
    };
    const double r = std::sqrt(0.5), k = 0.002;
    const Case cases[] = {
        {"level along X, kinked up", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"in plan at 45°, kinked sideways, 5 km out", {3535.5, 3535.5, 10}, {r, r, 0}, {-r, r, 0}},
        {"sloping 3:4 in a vertical plane, kinked across it", {12, -7, 3}, {0.8, 0, 0.6}, {0, 1, 0}},
        {"sloping 3:4, kinked in its vertical plane", {12, -7, 3}, {0.8, 0, 0.6}, {-0.6, 0, 0.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector3> points = {at(c.origin, c.along, c.across, 0, 0), at(c.origin, c.along, c.across, 5, k),
                                             at(c.origin, c.along, c.across, 10, 0)};
        const FittedLine line = BestLineFit(points, 1e-3);
        ASSERT_TRUE(line.found);
        EXPECT_NEAR(line.off, k / 2, 1e-9);
        const std::vector<Vector3> laid = OntoLine(points, line);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(Norm(Minus(laid[i], points[i])), k / 2, 1e-9) << i;
    }
}

TEST(AxisLines, TakeThePlaceMostJointsShareElseHalfWayBetweenTheFarthest)
{
    // Along X at heights 1.2, 1.2008, 1.2: the two ends share 1.2.
    const std::vector<Vector3> shared = {{0, 0, 1.2}, {5, 0, 1.2008}, {10, 0, 1.2}};
    const FittedLine level = SharedAxisLine(shared, 0);
    ASSERT_TRUE(level.found);
    EXPECT_DOUBLE_EQ(level.point[2], 1.2);
    EXPECT_NEAR(level.off, 0.0008, 1e-12);
    // At heights 1.2, 1.2008, 1.2016 none is shared by more than half: the line half way, 0.8 mm from each end.
    const std::vector<Vector3> spread = {{0, 0, 1.2}, {5, 0, 1.2008}, {10, 0, 1.2016}};
    EXPECT_FALSE(SharedAxisLine(spread, 0).found);
    const FittedLine half = AxisLineFit(spread, 0);
    EXPECT_NEAR(half.off, 0.0008, 1e-12);
    EXPECT_NEAR(OntoLine(spread, half)[1][2], 1.2008, 1e-12);
}

TEST(LevelLines, TakeTheHeightMostJointsShareAtAnyBearingElseHalfWay)
{
    // A 10 m beam on a bearing in plan at heights 1.2, 1.2008, 1.2: the level line passes through the plan
    // places and at the height its ends share, at any bearing; at 1.2, 1.2008, 1.2016 half way, 1.2008.
    for (const double bearing : {0.0, 0.005, 33.7, 90.0, 180.01}) {
        SCOPED_TRACE(::testing::Message() << "bearing " << bearing << "°");
        const double b = bearing * 0.017453292519943295, c = std::cos(b), s = std::sin(b);
        for (const auto& [heights, level] : {std::pair{std::array<double, 3>{1.2, 1.2008, 1.2}, 1.2},
                                             std::pair{std::array<double, 3>{1.2, 1.2008, 1.2016}, 1.2008}}) {
            std::vector<Vector3> points;
            for (int k = 0; k < 3; ++k)
                points.push_back({5.0 * k * c, 5.0 * k * s, heights[static_cast<std::size_t>(k)]});
            const FittedLine line = LevelLineFit(points);
            ASSERT_TRUE(line.found);
            EXPECT_EQ(line.direction[2], 0);
            EXPECT_NEAR(line.point[2], level, 1e-12);
            EXPECT_NEAR(line.off, 0.0008, 1e-9);
            const std::vector<Vector3> laid = OntoLine(points, line);
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(laid[k][2], level, 1e-12) << k;
                EXPECT_NEAR(std::hypot(laid[k][0] - points[k][0], laid[k][1] - points[k][1]), 0, 1e-12) << k << " moves in plan";
            }
        }
    }
}

TEST(Planes, PassHalfWayBetweenTheFarthestJointsOnEitherSide)
{
    // Four corners of a 10 m square level at 0 and its middle 1 mm up: least squares puts the plane at
    // 0.2 mm, 0.8 mm from the middle; the plane half way, at 0.5 mm, stands 0.5 mm from every joint.
    const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0.001}};
    const FittedPlane best = BestPlaneFit(points, 1e-3);
    ASSERT_TRUE(best.found);
    EXPECT_NEAR(best.off, 0.0005, 1e-9);
    const FittedPlane axis = AxisPlaneFit(points, 2);
    EXPECT_NEAR(axis.off, 0.0005, 1e-12);
    // A vertical plane keeps every joint's height.
    const std::vector<Vector3> wall = {{0, 2, 0}, {3, 2.0006, 2}, {6, 2, 4}};
    const FittedPlane vertical = VerticalPlaneFit(wall);
    ASSERT_TRUE(vertical.found);
    EXPECT_NEAR(vertical.off, 0.0003, 1e-9);
    const std::vector<Vector3> laid = OntoPlane(wall, vertical);
    for (std::size_t i = 0; i < wall.size(); ++i)
        EXPECT_EQ(laid[i][2], wall[i][2]) << i;
}

TEST(ParallelLinesFit, LaysTwoRunsNearlyParallelOnLinesOfOneDirection)
{
    // Two runs of three joints 12 m apart on a 3:4 slope, the second turned by 1e-4 rad (0.5 mm over its
    // 10 m): lines of one direction pass within a quarter of that turn's offset of every joint.
    const Vector3 u{0.8, 0.6, 0}, n{-0.6, 0.8, 0};
    const double turn = 1e-4;
    const Vector3 u2 = Plus(Scaled(u, std::cos(turn)), Scaled(n, std::sin(turn)));
    std::vector<Vector3> first, second;
    for (const double s : {0.0, 5.0, 10.0}) {
        first.push_back(Scaled(u, s));
        second.push_back(Plus(Vector3{12, 0, 0}, Scaled(u2, s)));
    }
    const std::vector<FittedLine> lines = ParallelLinesFit({first, second});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(std::fabs(Dot(lines[0].direction, lines[1].direction)), 1, 1e-15);
    EXPECT_LE(std::max(lines[0].off, lines[1].off), 10 * turn / 4 + 1e-9);
}

}  // namespace
}  // namespace platform::mechanics
