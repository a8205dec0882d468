#include "spaceframe/views/view3d/scene_picking.h"

#include "spaceframe/model/program_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiv3d {
namespace {

// Hit records with one name each: name count 1, least depth, greatest depth, the list number.
std::vector<std::uint32_t> Records(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> hits)
{
    std::vector<std::uint32_t> out;
    for (const auto& [list, depth] : hits) out.insert(out.end(), {1u, depth, depth + 10, list});
    out.resize(1024, 0);
    return out;
}

TEST(ParsePickHits, NearestMemberListWinsOverNearerSupportsAndLoads)
{
    const std::vector<std::int32_t> map{NotAMemberList, 1, 2, NotAMemberList, 3};
    const auto buffer = Records({{3, 10}, {1, 500}, {2, 300}, {4, 400}});
    const PickOutcome out = ParsePickHits(4, buffer, map);
    EXPECT_EQ(out.Hits, 1);
    EXPECT_EQ(out.ListNumber, 2);
    EXPECT_EQ(out.Index, 2);
}

TEST(ParsePickHits, EqualDepthsKeepTheEarlierRecordAndDepthsCompareUnsigned)
{
    const std::vector<std::int32_t> map{NotAMemberList, 1, 2, 3};
    EXPECT_EQ(ParsePickHits(2, Records({{2, 300}, {1, 300}}), map).ListNumber, 2);
    // 0xFFFFFFF0 is the farthest depth, not a negative one.
    EXPECT_EQ(ParsePickHits(2, Records({{1, 0xFFFFFFF0u}, {3, 5}}), map).ListNumber, 3);
}

TEST(ParsePickHits, NothingPickedOnOverflowEmptyHitsOrOnlyOtherLists)
{
    const std::vector<std::int32_t> map{NotAMemberList, 1, NotAMemberList};
    EXPECT_EQ(ParsePickHits(-1, Records({{1, 5}}), map).Hits, 0);
    EXPECT_EQ(ParsePickHits(0, Records({{1, 5}}), map).Hits, 0);
    EXPECT_EQ(ParsePickHits(1, Records({{2, 5}}), map).Hits, 0);
    // A name beyond the map (a damaged buffer) is passed over.
    EXPECT_EQ(ParsePickHits(2, Records({{77, 1}, {1, 9}}), map).ListNumber, 1);
    // A record count larger than the buffer holds stops at the buffer's end.
    std::vector<std::uint32_t> shortBuffer{1, 5, 6, 1};
    EXPECT_EQ(ParsePickHits(300, shortBuffer, map).ListNumber, 1);
}

TEST(ParsePickHits, MembersAndElementsNumberedTenThousandAndBeyondArePickable)
{
    std::vector<std::int32_t> map{NotAMemberList, 10000, 10001, NotAMemberList, 49999};
    EXPECT_EQ(ParsePickHits(2, Records({{1, 50}, {3, 5}}), map).Index, 10000);
    EXPECT_EQ(ParsePickHits(2, Records({{2, 50}, {4, 60}}), map).Index, 10001);
    EXPECT_EQ(ParsePickHits(1, Records({{4, 60}}), map).Index, 49999);
}

TEST(PickedMemberName, DataModeNamesTheMemberResultsModeTheElementsMember)
{
    ProgramState s;
    s.MemberCount = 2;
    s.MemberTable[1].Name = "B1";
    s.MemberTable[2].Name = "C12";
    EXPECT_EQ(PickedMemberName(s, 2), "C12");
    EXPECT_EQ(PickedMemberName(s, 3), "");
    s.ResultsMode = 1;
    s.AnalysisElementCount = 3;
    s.AnalysisElementTable[3].Member = 2;
    EXPECT_EQ(PickedMemberName(s, 3), "C12");
    EXPECT_EQ(PickedMember(s, 3), 2);
    EXPECT_EQ(PickedMemberName(s, 4), "");
}

TEST(PickCandidates, OnlyBoxesWhoseScreenBoxHoldsTheCursor)
{
    // Identity matrices: a point's x, y in −1..1 map onto a 100 × 100 viewport.
    Matrix4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<ListBounds> bounds(4);
    bounds[0].Add(-0.1f, -0.1f, 0);
    bounds[0].Add(0.1f, 0.1f, 0);  // pixels 45..55
    bounds[1].Add(0.5f, 0.5f, 0);
    bounds[1].Add(0.7f, 0.7f, 0);  // pixels 75..85
    // bounds[2] stays empty (a list that draws nothing)
    bounds[3].Add(-1, -0.02f, 0);
    bounds[3].Add(1, 0.02f, 0);  // a thin horizontal strip through the middle
    EXPECT_EQ(PickCandidates(bounds, identity, identity, {0, 0, 100, 100}, 50, 50, 0.05),
              (std::vector<int>{1, 4}));
    EXPECT_EQ(PickCandidates(bounds, identity, identity, {0, 0, 100, 100}, 80, 80, 0.05), (std::vector<int>{2}));
    EXPECT_EQ(PickCandidates(bounds, identity, identity, {0, 0, 100, 100}, 20, 80, 0.05), (std::vector<int>{}));
}

TEST(PickCandidates, BoxesReachingBehindTheEyeAreAlwaysKept)
{
    // A perspective projection with w = −z: points with z ≥ 0 lie behind the eye.
    Matrix4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Matrix4 perspective{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -0.2, 0};
    std::vector<ListBounds> bounds(2);
    bounds[0].Add(50, 50, -1);
    bounds[0].Add(51, 51, 2);   // crosses the eye plane
    bounds[1].Add(50, 50, -2);  // wholly in front, far off to the side
    bounds[1].Add(51, 51, -1);
    EXPECT_EQ(PickCandidates(bounds, identity, perspective, {0, 0, 100, 100}, 50, 50, 0.05),
              (std::vector<int>{1}));
}

class SectionFromMemberTest : public ::testing::Test {
protected:
    ProgramState s;
    int Member(float x1, float y1, float z1, float x2, float y2, float z2)
    {
        s.JointTable[++s.JointCount] = JointRecord{x1, y1, z1};
        s.JointTable[++s.JointCount] = JointRecord{x2, y2, z2};
        ++s.MemberCount;
        s.MemberTable[s.MemberCount].JointI = s.JointCount - 1;
        s.MemberTable[s.MemberCount].JointJ = s.JointCount;
        return s.MemberCount;
    }
};

TEST_F(SectionFromMemberTest, BeamSetsLineLevelAndBand)
{
    const int m = Member(1, 2, 3, 7, 2, 5);
    ASSERT_TRUE(SetSectionFromMember(s, m));
    EXPECT_FLOAT_EQ(s.SectionPlane[1][1], 1);
    EXPECT_FLOAT_EQ(s.SectionPlane[1][2], 2);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][1], 7);
    EXPECT_FLOAT_EQ(s.SectionPlane[2][3], 5);
    EXPECT_FLOAT_EQ(s.SectionPlane[0][3], 4);  // mid-height
    EXPECT_FLOAT_EQ(s.SectionBand[1], -1);
    EXPECT_FLOAT_EQ(s.SectionBand[2], 1);
}

TEST_F(SectionFromMemberTest, MainlyVerticalOrPlumbMembersChangeNothing)
{
    s.SectionPlane[1] = {0, 9, 9, 9};
    EXPECT_FALSE(SetSectionFromMember(s, Member(0, 0, 0, 1, 1, 3)));
    EXPECT_FALSE(SetSectionFromMember(s, Member(0, 0, 0, 0, 0, 3)));
    EXPECT_FALSE(SetSectionFromMember(s, 99));
    EXPECT_FLOAT_EQ(s.SectionPlane[1][1], 9);
    // A roof whose rise equals its run is not refused (only a strictly larger rise is).
    EXPECT_TRUE(SetSectionFromMember(s, Member(0, 0, 0, 3, 1, 3)));
}

}  // namespace
}  // namespace kiv3d
