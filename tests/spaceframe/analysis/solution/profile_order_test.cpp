// The fast joint renumbering gives exactly the order of the step-by-step rule.

#include "spaceframe/analysis/solution/profile_order.h"

#include "tests/spaceframe/analysis/helpers/literal_profile_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace kiv3d {
namespace {

using Ends = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(ProfileOrder, RingOfFiveMovesJointFiveToThirdPlace)
{
    // The ring joins joint 5 back to joint 1, and both the fast and the step-by-step versions give
    // the same order. Index 0 of each result is a placeholder, so real joints start at 1.
    const Ends ring{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}};
    EXPECT_EQ(ProfileOrder(5, ring), (std::vector<std::int32_t>{0, 1, 2, 5, 3, 4}));
    EXPECT_EQ(testing::LiteralProfileOrder(5, ring), (std::vector<std::int32_t>{0, 1, 2, 5, 3, 4}));
}

TEST(ProfileOrder, ChainNumberedAlongItStaysAsItIs)
{
    const Ends chain{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    EXPECT_EQ(ProfileOrder(6, chain), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ProfileOrder, UnusedJointKeepsAPlaceAndDoubledElementsMoveOnce)
{
    // Element {1, 4} appears twice, and joints 3 and 5 are touched by no element, yet both
    // versions must still agree.
    const Ends ends{{1, 4}, {1, 4}, {4, 2}};
    const std::vector<std::int32_t> fast = ProfileOrder(5, ends);
    EXPECT_EQ(fast, testing::LiteralProfileOrder(5, ends));
    EXPECT_EQ(fast, (std::vector<std::int32_t>{0, 1, 4, 2, 3, 5}));
}

TEST(ProfileOrder, NoJointsOrOneJoint)
{
    // With no joints the result still holds the slot at index 0.
    EXPECT_EQ(ProfileOrder(0, {}), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(ProfileOrder(1, {}), (std::vector<std::int32_t>{0, 1}));
}

TEST(ProfileOrder, PassEndsWhenFirstJointStillNeighboursTheLast)
{
    // Joint 1 joined to joint 4, the last: no position after 1 is looked at.
    const Ends ends{{1, 4}, {2, 3}, {3, 4}, {1, 2}};
    EXPECT_EQ(ProfileOrder(4, ends), testing::LiteralProfileOrder(4, ends));
}

// Random models of several kinds: sparse random graphs, grids numbered badly, frames with repeats.
Ends randomModel(std::mt19937& random, std::int32_t joints, int kind)
{
    Ends ends;
    // Element ends are drawn from 1..joints, matching the 1-based joints that ProfileOrder takes.
    std::uniform_int_distribution<std::int32_t> joint(1, joints);
    // Kind 0 is a sparse random graph of up to 2·joints elements. A drawn pair with equal ends is
    // dropped, so no element joins a joint to itself.
    if (kind == 0) {
        const int count = std::uniform_int_distribution<int>(0, joints * 2)(random);
        for (int k = 0; k < count; ++k) {
            const std::int32_t a = joint(random), b = joint(random);
            if (a != b)
                ends.emplace_back(a, b);
        }
    } else {
        // A grid of joints numbered in a shuffled order, with a few doubled and a few extra elements.
        const std::int32_t width = std::max(2, static_cast<int>(std::sqrt(joints)));
        std::vector<std::int32_t> label(static_cast<std::size_t>(joints) + 1);
        std::iota(label.begin(), label.end(), 0);
        // Only kind 2 shuffles the labels. Starting at begin() + 1 keeps label[0] at 0, and kind 1
        // stays numbered row by row.
        if (kind == 2)
            std::shuffle(label.begin() + 1, label.end(), random);
        for (std::int32_t p = 1; p <= joints; ++p) {
            // The test p % width != 0 keeps the last joint of a row from being joined to the first
            // joint of the next. With width 6, joint 6 is not joined to 7.
            if (p % width != 0 && p + 1 <= joints)
                ends.emplace_back(label[p], label[p + 1]);
            if (p + width <= joints)
                ends.emplace_back(label[p], label[p + width]);
        }
        for (int k = 0; k < joints / 5; ++k) {
            const std::int32_t a = joint(random), b = joint(random);
            if (a != b)
                ends.emplace_back(a, b);
        }
        // The emptiness check avoids a modulo by zero when one element is duplicated.
        if (!ends.empty())
            ends.push_back(ends[static_cast<std::size_t>(random() % ends.size())]);
        std::shuffle(ends.begin(), ends.end(), random);
    }
    // Keep within the fixed rows of the literal version (50 neighbours a joint).
    std::vector<int> degree(static_cast<std::size_t>(joints) + 1, 0);
    Ends kept;
    // An element is dropped whole if either of its ends already has 50 neighbours.
    for (const auto& [a, b] : ends)
        if (degree[a] < 50 && degree[b] < 50) {
            ++degree[a];
            ++degree[b];
            kept.emplace_back(a, b);
        }
    return kept;
}

TEST(ProfileOrder, SameOrderAsTheStepByStepRuleOnManyRandomModels)
{
    // The fixed seed makes any failing model repeat from run to run.
    std::mt19937 random(20240611);
    for (int model = 0; model < 600; ++model) {
        // The first 500 models have up to 40 joints and the last 100 up to 160. The value model %
        // 3 cycles through the three kinds.
        const std::int32_t joints = std::uniform_int_distribution<std::int32_t>(1, model < 500 ? 40 : 160)(random);
        const Ends ends = randomModel(random, joints, model % 3);
        const std::vector<std::int32_t> fast = ProfileOrder(joints, ends);
        const std::vector<std::int32_t> literal = testing::LiteralProfileOrder(joints, ends);
        ASSERT_EQ(fast, literal) << "model " << model << " with " << joints << " joints";
        // The sorted check confirms that the order is a permutation of 1..joints, apart from slot
        // 0.
        std::vector<std::int32_t> sorted(fast.begin() + 1, fast.end());
        std::sort(sorted.begin(), sorted.end());
        for (std::int32_t p = 1; p <= joints; ++p)
            ASSERT_EQ(sorted[p - 1], p);
    }
}

}  // namespace
}  // namespace kiv3d
