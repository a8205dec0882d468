// Frontal joint generation, joint line scans and member generation.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "spaceframe/exchange/s2k_generators.h"

namespace kiv3d {
namespace {

// Rows with the field names of the model's joint and member records.
struct TestJoint {
    // Coordinates in plan x, y and height z; Support is only set to check that a generated joint
    // starts without one.
    float X = 0, Y = 0, Z = 0;
    std::int32_t ExternalNumber = 0;
    int Support = 0;
};
struct TestMember {
    std::int32_t JointI = 0, JointJ = 0;
    std::int32_t ExternalNumber = 0;
    float Angle = 0;
};

// Row 0 is a blank placeholder, so the given rows sit at 1..n as in the model's tables, and every
// loop below starts at row 1.
std::vector<TestJoint> Joints(std::initializer_list<TestJoint> rows) {
    std::vector<TestJoint> out(1);
    out.insert(out.end(), rows);
    return out;
}

S2kFields Fields(const std::string& line) {
    S2kFields f;
    SplitS2kLine(line, f);
    return f;
}

// Fields are numbered 1..count; returns the first field holding "FGEN", or 0 when there is none.
int FgenPosition(const S2kFields& f) {
    for (int i = 1; i <= f.count; ++i)
        if (f[i].find("FGEN") != std::string::npos) return i;
    return 0;
}

// The default capacity of 20000 rows is what the refusal test measures its grids against.
S2kGenerationOutcome Fgen(std::vector<TestJoint>& joints, const std::string& line, std::size_t capacity = 20000) {
    const S2kFields f = Fields(line);
    return GenerateJointGrid(joints, f, FgenPosition(f), capacity);
}

using Coordinates = std::tuple<float, float, float>;
// Keyed by external number, so two rows with one number would keep only the later; row 0 is
// skipped.
std::map<std::int32_t, Coordinates> ByNumber(const std::vector<TestJoint>& joints) {
    std::map<std::int32_t, Coordinates> out;
    for (std::size_t r = 1; r < joints.size(); ++r)
        out[joints[r].ExternalNumber] = {joints[r].X, joints[r].Y, joints[r].Z};
    return out;
}

// Axis joints of a 3 x 3 x 3 grid: 2, 3 along x, 4, 7 along y, 10, 19 along z.
std::vector<TestJoint> GridAxes() {
    // Joint 1 is the base; each pair in an FGEN line names an axis joint and a step, and joint 100
    // stands apart from the grid.
    return Joints({{0, 0, 0, 1}, {1, 0, 0, 2}, {2.5f, 0, 0, 3}, {0, 1, 0, 4}, {0, 2, 0, 7},
                   {0, 0, 3, 10}, {0, 0, 6, 19}, {9, 9, 9, 100}});
}

TEST(FrontalJointGeneration, ThreeDirectionsGiveTheGrid) {
    auto joints = GridAxes();
    joints[1].Support = 1;  // the old base joint is replaced by a new blank one
    // Each pair gives (end − 1) / step + 1 positions: (3−1)/1, (7−1)/3 and (19−1)/9 are all 2, so
    // 3 × 3 × 3 = 27 joints.
    ASSERT_EQ(Fgen(joints, "FGEN=1,3,1,7,3,19,9"), S2kGenerationOutcome::Done);
    // Row 0, the 27 grid joints and joint 100: the seven axis joints given before are replaced,
    // not kept beside the new ones.
    ASSERT_EQ(joints.size(), 1u + 27 + 1);
    // The joint not in the grid keeps its place before the new ones.
    EXPECT_EQ(joints[1].ExternalNumber, 100);
    const float xs[] = {0, 1, 2.5f};
    const auto grid = ByNumber(joints);
    for (int i3 = 0; i3 < 3; ++i3)
        for (int i2 = 0; i2 < 3; ++i2)
            for (int i1 = 0; i1 < 3; ++i1) {
                const int number = 1 + i1 + 3 * i2 + 9 * i3;
                ASSERT_TRUE(grid.count(number)) << number;
                // A joint's coordinates are the sum of its axis joints' offsets from the base, so
                // x follows the given 0, 1, 2.5 and not an even spacing.
                EXPECT_EQ(grid.at(number), Coordinates(xs[i1], float(i2), float(3 * i3))) << number;
            }
    // New joints in creation order, i1 innermost.
    EXPECT_EQ(joints[2].ExternalNumber, 1);
    // The 27 new rows follow joint 100, from number 1 in row 2 to number 27 in row 28.
    EXPECT_EQ(joints[28].ExternalNumber, 27);
    EXPECT_EQ(joints[2].Support, 0);
}

TEST(FrontalJointGeneration, PairsAreTakenInOrderOfTheirSteps) {
    auto joints = GridAxes();
    // The pairs are listed with steps 9, 3, 1 but sorted by step: number 14 = 1 + 1 + 3 + 9 has
    // one position on each axis, so it stands at (1, 1, 3).
    ASSERT_EQ(Fgen(joints, "FGEN=1,19,9,7,3,3,1"), S2kGenerationOutcome::Done);
    EXPECT_EQ(ByNumber(joints).size(), 28u);
    EXPECT_EQ(ByNumber(joints).at(14), Coordinates(1, 1, 3));
}

TEST(FrontalJointGeneration, MissingEndJointAddsNothing) {
    auto joints = GridAxes();
    // Rows are 1, 2, 3, 4, 7, ..., so index 5 is joint 7, an end the line names.
    joints.erase(joints.begin() + 5);  // joint 7
    const auto before = ByNumber(joints);
    // The whole line is refused before any joint is removed, so the table keeps its row 0 and
    // seven joints.
    EXPECT_EQ(Fgen(joints, "FGEN=1,3,1,7,3,19,9"), S2kGenerationOutcome::MissingJoint);
    EXPECT_EQ(ByNumber(joints), before);
    EXPECT_EQ(joints.size(), 1u + 7);
}

TEST(FrontalJointGeneration, TwoDirectionsKeepTheirJoints) {
    // A plane grid: the missing third pair counts as one position.
    auto joints = GridAxes();
    // Number 9 = 1 + 2 + 3 × 2 takes x from joint 3 and y from joint 7; joints 10 and 19 lie
    // outside numbers 1 to 9 and stay.
    ASSERT_EQ(Fgen(joints, "FGEN=1,3,1,7,3"), S2kGenerationOutcome::Done);
    const auto grid = ByNumber(joints);
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(grid.count(n)) << n;
    EXPECT_EQ(grid.at(9), Coordinates(2.5f, 2, 0));
    EXPECT_TRUE(grid.count(10));  // not part of this grid
    EXPECT_TRUE(grid.count(19));
}

TEST(FrontalJointGeneration, OneDirection) {
    auto joints = Joints({{0, 0, 0, 1}, {2, 0, 0, 2}, {4, 0, 0, 3}});
    ASSERT_EQ(Fgen(joints, "FGEN=1,3,1"), S2kGenerationOutcome::Done);
    EXPECT_EQ(ByNumber(joints).size(), 3u);
    EXPECT_EQ(ByNumber(joints).at(3), Coordinates(4, 0, 0));
}

TEST(FrontalJointGeneration, NumbersFollowTheGridWhenNotRowByRow) {
    // Steps 1 and 10: the joint at (i1, i2) is numbered 1 + i1 + 10 i2.
    auto joints = Joints({{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 0, 0, 3}, {0, 4, 0, 11}, {0, 8, 0, 21}});
    // Number 13 = 1 + 2 + 10 × 1 takes x from joint 3 and y from joint 11; number 22 = 1 + 1 + 10
    // × 2 takes x from joint 2 and y from joint 21.
    ASSERT_EQ(Fgen(joints, "FGEN=1,3,1,21,10"), S2kGenerationOutcome::Done);
    const auto grid = ByNumber(joints);
    EXPECT_EQ(grid.size(), 9u);
    EXPECT_EQ(grid.at(13), Coordinates(2, 4, 0));
    EXPECT_EQ(grid.at(22), Coordinates(1, 8, 0));
}

TEST(FrontalJointGeneration, CountsThatAreNotWholeStillEnd) {
    auto joints = Joints({{0, 0, 0, 1}, {3, 0, 0, 4}});
    // (4 - 1) / 2 = 1.5 positions: rounded to 2, so three joints 1, 3, 5.
    ASSERT_EQ(Fgen(joints, "FGEN=1,4,2"), S2kGenerationOutcome::Done);
    // Row 0, joint 4 (not among 1, 3, 5, so kept) and the three new joints.
    EXPECT_EQ(joints.size(), 1u + 1 + 3);
}

TEST(FrontalJointGeneration, GridsBeyondTheTableAreRefused) {
    auto joints = Joints({{0, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 1000000}});
    const auto before = ByNumber(joints);
    // Counts 2 and (1000000 − 1)/999999 + 1 = 2 give four joints, far below the capacity, even
    // with such numbers.
    EXPECT_EQ(Fgen(joints, "FGEN=1,2,1,1000000,999999"), S2kGenerationOutcome::Done);
    joints = Joints({{0, 0, 0, 1}, {1, 0, 0, 200000000}});
    // About 2 × 10^8 positions exceed the 20000 rows, so nothing is added and the size stays 3.
    EXPECT_EQ(Fgen(joints, "FGEN=1,200000000,1"), S2kGenerationOutcome::TableFull);
    EXPECT_EQ(joints.size(), 3u);
    // A step of 1E-300 gives a count no integer holds and an end below the base gives a negative
    // one; both are refused without change.
    EXPECT_EQ(Fgen(joints, "FGEN=1,200000000,1E-300"), S2kGenerationOutcome::BadCounts);
    EXPECT_EQ(Fgen(joints, "FGEN=1,-5,1"), S2kGenerationOutcome::BadCounts);
    EXPECT_EQ(joints.size(), 3u);
    (void)before;
}

TEST(JointLineScan, JointsOnThePlanLineSortedFromTheStart) {
    // 1 and 5 are the ends; 3 lies off the line, 6 on another level, 7 beyond the end.
    auto joints = Joints({{4, 0, 0, 5}, {2, 0, 0, 4}, {1, 0.5f, 0, 3}, {1, 0, 0, 2}, {0, 0, 0, 1},
                          {3, 0, 0.5f, 6}, {6, 0, 0, 7}, {3, 0.005f, 0.05f, 8}});
    // Joint 8 lies 0.05 off the line and is kept, while 3 and 6 lie 0.5 off and are left out; the
    // numbers are sorted by distance from joint 1.
    const S2kLineScan scan = ScanJointLine(joints, 1, 5);
    EXPECT_EQ(scan.numbers, (std::vector<std::int32_t>{1, 2, 4, 8, 5}));
    // rows holds table rows in the same order: joint 1 stands in row 5.
    EXPECT_EQ(scan.rows.front(), 5u);
}

TEST(JointLineScan, VerticalLinesAndMissingEnds) {
    auto joints = Joints({{0, 0, 0, 1}, {0, 0, 6, 3}, {0, 0, 3, 2}, {1, 0, 3, 9}});
    // On a vertical line the order follows z, although joint 3 is listed before joint 2.
    EXPECT_EQ(ScanJointLine(joints, 1, 3).numbers, (std::vector<std::int32_t>{1, 2, 3}));
    // A missing end, or both ends the same joint, gives an empty scan and no error outcome.
    EXPECT_EQ(ScanJointLine(joints, 1, 4).Count(), 0u);
    EXPECT_EQ(ScanJointLine(joints, 1, 1).Count(), 0u);
}

// Field order is JointI, JointJ, number, Angle, so {1, 2, 1, 30} is member 1 on joints 1-2 turned
// 30.
std::vector<TestMember> Members(std::initializer_list<TestMember> rows) {
    std::vector<TestMember> out(1);
    out.insert(out.end(), rows);
    return out;
}

using Ends = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // number, I, J
std::vector<Ends> MemberEnds(const std::vector<TestMember>& members) {
    std::vector<Ends> out;
    for (std::size_t r = 1; r < members.size(); ++r)
        out.emplace_back(members[r].ExternalNumber, members[r].JointI, members[r].JointJ);
    return out;
}

// Joint i stands in row i at x = i − 1, so row, number and position agree.
std::vector<TestJoint> LineOfJoints(int n) {
    std::vector<TestJoint> joints(1);
    for (int i = 1; i <= n; ++i) joints.push_back({float(i - 1), 0, 0, i});
    return joints;
}

TEST(MemberGeneration, AlongALineOfJoints) {
    const auto joints = LineOfJoints(5);
    auto members = Members({{1, 2, 1, 30.0f}});
    ASSERT_EQ(GenerateMembers(members, joints, Fields("GEN=1,4,1 IINC=3 JINC=3"), 50000),
              S2kGenerationOutcome::Done);
    // Members 1 to 4 on consecutive joints, each a copy of the base with its ends moved along the
    // line.
    EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}}));
    EXPECT_EQ(members[4].Angle, 30.0f);  // copies of the base member
}

// Other programs write keys holding these letters ("XIINC=", "JINCR="): they are other keys, so a line naming
// its steps only by them has no directions and generates nothing, and the base member is left as it was.
TEST(MemberGeneration, LookAlikeKeysAreNotTheSteps) {
    const auto joints = LineOfJoints(5);
    for (const char* line : {"GEN=1,4,1 XIINC=3 JINC=3", "GEN=1,4,1 IINC=3 XJINC=3", "GEN=1,4,1 IINCR=3 JINC=3",
                             "GEN=1,4,1 IINC=3 JINCR=3"}) {
        SCOPED_TRACE(line);
        auto members = Members({{1, 2, 1}});
        // Without real IINC= and JINC= keys the line gives NoDirections and the base member keeps
        // its ends.
        EXPECT_EQ(GenerateMembers(members, joints, Fields(line), 50000), S2kGenerationOutcome::NoDirections);
        EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{{1, 1, 2}}));
    }
    // A look-alike key beside the steps leaves them as they are.
    auto members = Members({{1, 2, 1}});
    ASSERT_EQ(GenerateMembers(members, joints, Fields("GEN=1,4,1 IINC=3 JINC=3 XIINC=9"), 50000),
              S2kGenerationOutcome::Done);
    EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}}));
}

// The keys of a generation line read wherever they stand: the steps before the generation, JINC= before IINC=.
TEST(MemberGeneration, KeysInAnyOrder) {
    const auto joints = LineOfJoints(5);
    for (const char* line : {"GEN=1,4,1 JINC=3 IINC=3", "IINC=3 JINC=3 GEN=1,4,1", "JINC=3 GEN=1,4,1 IINC=3"}) {
        SCOPED_TRACE(line);
        auto members = Members({{1, 2, 1}});
        ASSERT_EQ(GenerateMembers(members, joints, Fields(line), 50000), S2kGenerationOutcome::Done);
        EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}}));
    }
}

TEST(MemberGeneration, TwoDirectionsOverAGrid) {
    // Joints 1..9 row by row on a 3 x 3 plan grid.
    std::vector<TestJoint> joints(1);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) joints.push_back({float(i), float(j), 0, 1 + i + 3 * j});
    // Member 7 stands on joints no new member uses, so it stays.
    auto members = Members({{3, 6, 7}, {1, 2, 1}});
    // The base member's row is taken out and the six generated members follow member 7, two on
    // each row of the grid.
    ASSERT_EQ(GenerateMembers(members, joints, Fields("GEN=1,5,1,2,1 IINC=6,1 JINC=6,1"), 50000),
              S2kGenerationOutcome::Done);
    EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{
        {7, 3, 6}, {1, 1, 2}, {2, 2, 3}, {3, 4, 5}, {4, 5, 6}, {5, 7, 8}, {6, 8, 9}}));
}

TEST(MemberGeneration, ReplacesOldMembersOnTheSameJoints) {
    const auto joints = LineOfJoints(3);
    auto members = Members({{2, 3, 8}, {1, 2, 1}});
    // The old member 8 on joints 2-3 gives way to generated member 2 on the same joints.
    ASSERT_EQ(GenerateMembers(members, joints, Fields("GEN=1,2,1 IINC=1 JINC=1"), 50000),
              S2kGenerationOutcome::Done);
    EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{{1, 1, 2}, {2, 2, 3}}));
}

TEST(MemberGeneration, VerticalLine) {
    auto joints = Joints({{0, 0, 0, 1}, {0, 0, 3, 2}, {0, 0, 6, 3}});
    auto members = Members({{1, 2, 1}});
    ASSERT_EQ(GenerateMembers(members, joints, Fields("GEN=1,2,1 IINC=1 JINC=1"), 50000),
              S2kGenerationOutcome::Done);
    EXPECT_EQ(MemberEnds(members), (std::vector<Ends>{{1, 1, 2}, {2, 2, 3}}));
}

TEST(MemberGeneration, LinesThatCannotBeUsedAddNothing) {
    const auto joints = LineOfJoints(5);
    const auto original = Members({{1, 2, 1}});
    struct Case { const char* line; S2kGenerationOutcome outcome; };
    // A step of 0 and steps that leave the line of joints both end Done yet add nothing; a base
    // member that does not exist gives MissingMember.
    const Case cases[] = {
        {"GEN=1,4,1", S2kGenerationOutcome::NoDirections},
        {"GEN=1,4,1 IINC=3", S2kGenerationOutcome::NoDirections},
        {"GEN=9,4,1 IINC=3 JINC=3", S2kGenerationOutcome::MissingMember},
        {"GEN=1,4,0 IINC=3 JINC=3", S2kGenerationOutcome::Done},
        {"GEN=1,4,1 IINC=30 JINC=30", S2kGenerationOutcome::Done},
    };
    for (const Case& c : cases) {
        auto members = original;
        EXPECT_EQ(GenerateMembers(members, joints, Fields(c.line), 50000), c.outcome) << c.line;
        EXPECT_EQ(MemberEnds(members), MemberEnds(original)) << c.line;
    }
}

TEST(MemberGeneration, MoreMembersThanTheTableHoldsAreRefused) {
    const auto joints = LineOfJoints(5);
    auto members = Members({{1, 2, 1}});
    // Four members do not fit a capacity of 3, so the table keeps row 0 and the base member alone.
    EXPECT_EQ(GenerateMembers(members, joints, Fields("GEN=1,4,1 IINC=3 JINC=3"), 3),
              S2kGenerationOutcome::TableFull);
    EXPECT_EQ(members.size(), 2u);
}

}  // namespace
}  // namespace kiv3d
