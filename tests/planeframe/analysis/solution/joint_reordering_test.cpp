// Joint reordering on small graphs with known outcomes.

#include <gtest/gtest.h>

#include "planeframe/analysis/solution/joint_reordering.h"

namespace kiv1 {
namespace {

// Tests ReorderJoints, which takes a joint count and 1-based adjacency lists and returns each
// joint's new number at the joint's own index. Graph builds those lists from edge pairs, and
// Bandwidth measures the largest number gap across any edge. Known small graphs pin exact
// numberings; a long 4 × 30 grid checks that the band narrows and that the result is a
// permutation.
std::vector<std::vector<int>> Graph(int n, const std::vector<std::pair<int, int>>& edges)
{
    // Slot 0 stays unused so joints index directly, and n = 0 still yields one empty list.
    std::vector<std::vector<int>> g(static_cast<std::size_t>(n) + 1);
    for (const auto& [a, b] : edges) {
        // An end numbered 0 gets no list of its own but still appears in the other end's list, as
        // the "released end entry" case relies on.
        if (a > 0) g[a].push_back(b);
        if (b > 0) g[b].push_back(a);
    }
    return g;
}

struct Case {
    const char* name;
    int n;
    std::vector<std::pair<int, int>> edges;
    std::vector<int> expected;  // new number of joints 1..n
};

TEST(ReorderJoints, KnownOrders)
{
    const Case cases[] = {
        {"chain out of order", 5, {{1, 5}, {5, 2}, {2, 4}, {4, 3}}, {1, 3, 5, 4, 2}},
        {"chain in order", 4, {{1, 2}, {2, 3}, {3, 4}}, {1, 2, 3, 4}},
        {"first joint coupled with all", 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 4}}, {1, 2, 3, 4, 5}},
        {"ring", 5, {{1, 5}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, {1, 2, 4, 5, 3}},
        {"released end entry", 3, {{1, 0}, {1, 2}, {2, 3}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const std::vector<int> number = ReorderJoints(c.n, Graph(c.n, c.edges));
        for (int j = 1; j <= c.n; ++j) EXPECT_EQ(number[j], c.expected[j - 1]) << c.name << ", joint " << j;
    }
}

TEST(ReorderJoints, NoJoints)
{
    EXPECT_EQ(ReorderJoints(0, {}).size(), 1u);
}

// Half-bandwidth (in joints) of a numbering.
int Bandwidth(const std::vector<std::vector<int>>& g, const std::vector<int>& number)
{
    int w = 0;
    // Each edge sits in both lists, so both directions give the same gap; neighbours numbered 0
    // are skipped.
    for (std::size_t a = 1; a < g.size(); ++a)
        for (int b : g[a])
            if (b > 0) w = std::max(w, std::abs(number[a] - number[b]));
    return w;
}

TEST(ReorderJoints, NarrowsTheBandOfAGridNumberedTheLongWay)
{
    // A grid of 4 × 30 joints numbered along its long side: neighbours across are 30 apart.
    const int across = 4, along = 30;
    // Joints run along the long side, so id(1, 0) = 31 sits 30 = along above id(0, 0).
    auto id = [&](int i, int j) { return i * along + j + 1; };
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j) {
            if (j + 1 < along) edges.push_back({id(i, j), id(i, j + 1)});
            if (i + 1 < across) edges.push_back({id(i, j), id(i + 1, j)});
        }
    const auto g = Graph(across * along, edges);
    std::vector<int> identity(static_cast<std::size_t>(across * along) + 1);
    for (int j = 0; j <= across * along; ++j) identity[j] = j;
    const std::vector<int> number = ReorderJoints(across * along, g);
    EXPECT_EQ(Bandwidth(g, identity), along);
    // With the grid renumbered across its short side, gaps stay within 8.
    EXPECT_LE(Bandwidth(g, number), 2 * across);
    // A permutation of 1..n.
    std::vector<int> seen(static_cast<std::size_t>(across * along) + 1, 0);
    // Counting every hit shows no new number repeats or is skipped.
    for (int j = 1; j <= across * along; ++j) ++seen[number[j]];
    for (int j = 1; j <= across * along; ++j) EXPECT_EQ(seen[j], 1);
}

}  // namespace
}  // namespace kiv1
