// The size each joint's movement is judged against: the diagonal of the box of the joints its elements join
// to it, directly or through others, worked out by hand for each case.

#include "platform/mechanics/joint_balance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace platform::mechanics {
namespace {

using Place = std::array<double, 3>;
using Link = std::array<int, 2>;

struct Case {
    const char* name;
    std::vector<Place> places;  // index 0 unused
    std::vector<Link> links;
    std::vector<double> sizes;  // per joint, index 0 unused
};

TEST(SizeOfEachStructure, EachJointGetsTheBoxOfItsOwnStructure)
{
    const double unlinked = 99;
    const Case cases[] = {
        {"one bar of 10 m", {{}, {0, 0, 0}, {10, 0, 0}}, {{1, 2}}, {unlinked, 10, 10}},
        // A bar of 10 m and a column of 4 m a kilometre away: 10 m and 4 m, not the kilometre between them.
        {"two structures apart",
         {{}, {0, 0, 0}, {10, 0, 0}, {1000, 0, 0}, {1000, 0, 4}},
         {{1, 2}, {3, 4}},
         {unlinked, 10, 10, 4, 4}},
        // A portal of 3 m columns and a 4 m beam joined through its knees, links in any order: the box
        // 4 × 3 has the diagonal 5 m at every joint.
        {"portal joined through its knees",
         {{}, {0, 0, 0}, {4, 0, 3}, {0, 0, 3}, {4, 0, 0}},
         {{2, 4}, {1, 3}, {3, 2}},
         {unlinked, 5, 5, 5, 5}},
        // A joint no link reaches, and links to joints beyond the table, which join nothing.
        {"a joint nothing joins",
         {{}, {0, 0, 0}, {0, 2, 0}, {50, 50, 50}},
         {{1, 2}, {3, 7}, {0, 3}},
         {unlinked, 2, 2, unlinked}},
        // A box in three directions: 2 × 3 × 6 has the diagonal 7 m.
        {"a space structure", {{}, {1, 1, 1}, {3, 1, 1}, {3, 4, 7}}, {{1, 2}, {2, 3}}, {unlinked, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> sizes = SizeOfEachStructure(c.places, c.links, unlinked);
        ASSERT_EQ(sizes.size(), c.sizes.size());
        for (std::size_t j = 1; j < sizes.size(); ++j)
            EXPECT_NEAR(sizes[j], c.sizes[j], 1e-12) << "joint " << j;
    }
    EXPECT_TRUE(SizeOfEachStructure({}, {}, unlinked).empty());
}

TEST(SizeOfEachStructure, AMovementIsJudgedAgainstTheLimitGivenAndNamesIt)
{
    // Joint 1 of a 10 m structure moves 12 m; joint 2 of a 1000 m structure moves 500 m. Only joint 1 is
    // beyond its reach, and the line quotes its 10 m.
    MovementReach reach(1);
    reach.Add({1, 1, 12, 0}, 10);
    reach.Add({2, 1, 500, 0}, 1000);
    const auto beyond = reach.BeyondReach();
    ASSERT_EQ(beyond.size(), 1u);
    EXPECT_EQ(beyond[0].Movement.Joint, 1);
    EXPECT_FALSE(beyond[0].Turning);
    EXPECT_EQ(beyond[0].Limit, 10);
}

}  // namespace
}  // namespace platform::mechanics
