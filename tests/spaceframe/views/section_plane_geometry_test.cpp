// The plan level, the section line's cross coordinate, the foot of a perpendicular, the section band test
// and the segment hit test, against hand-worked cases.

#include "spaceframe/model/distance_from_section_plane.h"
#include "spaceframe/views/section_plane_geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>

namespace kiv3d {
namespace {

class SectionPlaneTest : public ::testing::Test {
protected:
    void Line(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        s->SectionPlane[1] = {0, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1)};
        s->SectionPlane[2] = {0, static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(z2)};
    }
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
};

TEST_F(SectionPlaneTest, PlanLevelInterpolatesAlongTheLineAndBeyondItsEnds)
{
    Line(0, 0, 3, 10, 0, 5);
    EXPECT_DOUBLE_EQ(PlanLevelAt(*s, 5, 123), 4);
    EXPECT_DOUBLE_EQ(PlanLevelAt(*s, 20, -7), 7);
    // Equal spans in X and Y: interpolated along Y.
    Line(0, 0, 0, 10, 10, 10);
    EXPECT_DOUBLE_EQ(PlanLevelAt(*s, 0, 4), 4);
    // Ends on one plan point: the first end's height, not a division by zero.
    Line(2, 2, 4, 2, 2, 6);
    EXPECT_DOUBLE_EQ(PlanLevelAt(*s, 9, 9), 4);
    EXPECT_DOUBLE_EQ(PlanLevelAt(*s, 2, 2), 4);
}

TEST_F(SectionPlaneTest, CrossCoordinateFollowsTheLineAndIsZeroForASquareLine)
{
    Line(0, 1, 0, 10, 3, 0);
    s->SectionOrientation[0] = 1;
    EXPECT_DOUBLE_EQ(SectionCrossCoordinate(*s, 5), 2);
    s->SectionOrientation[0] = 2;
    EXPECT_DOUBLE_EQ(SectionCrossCoordinate(*s, 2), 5);  // X at Y = 2
    Line(4, 0, 0, 4, 10, 0);
    s->SectionOrientation[0] = 1;
    EXPECT_DOUBLE_EQ(SectionCrossCoordinate(*s, 5), 0);
}

TEST_F(SectionPlaneTest, PerpendicularFootOnHorizontalVerticalAndSlopedLines)
{
    FootOfPerpendicular f = PerpendicularFoot(0, 0, 10, 0, 3, 4);
    EXPECT_DOUBLE_EQ(f.Distance, 4);
    EXPECT_DOUBLE_EQ(f.X, 3);
    EXPECT_DOUBLE_EQ(f.Y, 0);
    f = PerpendicularFoot(0, 0, 0, 10, 3, 4);
    EXPECT_DOUBLE_EQ(f.Distance, 3);
    EXPECT_DOUBLE_EQ(f.X, 0);
    EXPECT_DOUBLE_EQ(f.Y, 4);
    // Line y = x: the foot of (2, 0) is (1, 1), √2 away; beyond the ends the line goes on.
    f = PerpendicularFoot(0, 0, 1, 1, 2, 0);
    EXPECT_NEAR(f.X, 1, 1e-12);
    EXPECT_NEAR(f.Y, 1, 1e-12);
    EXPECT_NEAR(f.Distance, std::sqrt(2.0), 1e-12);
}

// Band -1 (lower) to +2 (upper); the upper side is the left of the line seen from its first end.
struct SideCase {
    const char* name;
    double x1, y1, x2, y2;  // section line
    double px, py;          // point
    double expected;
};

class SectionBandSideTest : public SectionPlaneTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SectionBandSideTest, BothOffsetsApplyOnTheirOwnSideForEveryLineDirection)
{
    const SideCase& c = GetParam();
    Line(c.x1, c.y1, 0, c.x2, c.y2, 0);
    s->SectionOrientation = {1, -1, 2, 0};
    EXPECT_EQ(DistanceFromSectionPlane(*s, c.px, c.py, 0, 2), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SectionBandSideTest,
    ::testing::Values(
        // Along +X: left is +Y.
        SideCase{"plusX, 1.5 left", 0, 0, 10, 0, 5, 1.5, 0}, SideCase{"plusX, 1.5 right", 0, 0, 10, 0, 5, -1.5, 1000},
        SideCase{"plusX, 0.5 right", 0, 0, 10, 0, 5, -0.5, 0},
        // Along +Y: left is -X. A raw angle difference would give the upper offset on both sides.
        SideCase{"plusY, 1.5 left", 0, 0, 0, 10, -1.5, 5, 0}, SideCase{"plusY, 1.5 right", 0, 0, 0, 10, 1.5, 5, 1000},
        SideCase{"plusY, 0.5 right", 0, 0, 0, 10, 0.5, 5, 0},
        // Along -X: left is -Y.
        SideCase{"minusX, 1.5 left", 10, 0, 0, 0, 5, -1.5, 0}, SideCase{"minusX, 1.5 right", 10, 0, 0, 0, 5, 1.5, 1000},
        // Diagonal: (1, -1)/√2 · 1.2 is right of the line from (0,0) to (10,10).
        SideCase{"diagonal right", 0, 0, 10, 10, 5 + 0.8485, 5 - 0.8485, 1000},
        SideCase{"diagonal left", 0, 0, 10, 10, 5 - 0.8485, 5 + 0.8485, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SectionPlaneTest, BandTestKeepsTheTenthOfAMetreRuleAndStrictBounds)
{
    Line(0, 0, 0, 10, 0, 0);
    s->SectionOrientation = {1, 0, 0, 0};  // a band of no depth
    EXPECT_EQ(DistanceFromSectionPlane(*s, 5, 0.05, 0, 2), 0);
    EXPECT_EQ(DistanceFromSectionPlane(*s, 5, -0.05, 0, 2), 0);
    s->SectionOrientation = {1, -1, 1, 0};
    EXPECT_EQ(DistanceFromSectionPlane(*s, 5, 1.0, 0, 2), 1000);   // exactly at the upper offset
    EXPECT_EQ(DistanceFromSectionPlane(*s, 5, -1.0, 0, 2), 1000);  // exactly at the lower offset
    // Another mode uses the plan band's offsets.
    s->SectionBand = {0, -3, 3};
    EXPECT_EQ(DistanceFromSectionPlane(*s, 5, -2.5, 0, 1), 0);
}

struct HitCase {
    const char* name;
    double x1, y1, x2, y2, px, py;
    int expected;
};

class SegmentHitTestCases : public ::testing::TestWithParam<HitCase> {};

TEST_P(SegmentHitTestCases, HitsOnlyBetweenTheEndsWithinTheTolerance)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(SegmentHitTest(c.x1, c.y1, c.x2, c.y2, c.px, c.py, 0.5), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentHitTestCases,
    ::testing::Values(HitCase{"at tolerance", 0, 0, 10, 0, 5, 0.5, 0}, HitCase{"beyond tolerance", 0, 0, 10, 0, 5, 0.51, 10},
                      HitCase{"past horizontal end", 0, 0, 10, 0, 10.01, 0, 10},
                      HitCase{"level with vertical end", 0, 0, 0, 10, 0.2, 10, 0},
                      HitCase{"zero length on point", 2, 2, 2, 2, 2.4, 2, 0},
                      HitCase{"zero length off level", 2, 2, 2, 2, 2, 2.1, 10},
                      HitCase{"sloped inside", 0, 0, 4, 3, 2, 1.5, 0},  // on the segment
                      HitCase{"sloped outside lens", 0, 0, 4, 3, 4.3, 3.3, 10}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace kiv3d
