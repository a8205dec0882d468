#include "spaceframe/analysis/solution/profile_order.h"

#include <algorithm>
#include <cstring>

namespace kiv3d {

std::vector<std::int32_t> ProfileOrder(std::int32_t jointCount,
                                       const std::vector<std::pair<std::int32_t, std::int32_t>>& ends)
{
    const std::int32_t n = std::max<std::int32_t>(jointCount, 0);
    const std::size_t size = static_cast<std::size_t>(n) + 2;

    // Neighbour lists, element order, repeats kept.
    std::vector<std::int32_t> first(size + 1, 0);
    for (const auto& [a, b] : ends) {
        if (a > 0 && b > 0 && a <= n && b <= n) {
            ++first[a + 1];
            ++first[b + 1];
        }
    }
    for (std::size_t k = 1; k < first.size(); ++k)
        first[k] += first[k - 1];
    std::vector<std::int32_t> neighbours(static_cast<std::size_t>(first.back()));
    {
        std::vector<std::int32_t> fill(first.begin(), first.end());
        for (const auto& [a, b] : ends) {
            if (a > 0 && b > 0 && a <= n && b <= n) {
                neighbours[fill[a]++] = b;
                neighbours[fill[b]++] = a;
            }
        }
    }

    std::vector<std::int32_t> order(size, 0);     // joint at each position
    std::vector<std::int32_t> position(size, 0);  // position of each joint
    for (std::int32_t p = 1; p <= n; ++p)
        order[p] = position[p] = p;

    // The front with carry is one place beyond the furthest position that any neighbour of the positions
    // before i holds. `inFront` counts how often a joint is such a neighbour; `frontEnd` is that furthest
    // position (0 when there is none).
    std::vector<std::int32_t> inFront(size, 0);
    std::int32_t frontEnd = 0;

    auto furthestNeighbour = [&](std::int32_t joint) {
        std::int32_t furthest = 0;
        for (std::int32_t k = first[joint]; k < first[joint + 1]; ++k)
            furthest = std::max(furthest, position[neighbours[k]]);
        return furthest;
    };

    // Joint at position s moves to position t < s; the joints at t .. s - 1 shift one place back.
    auto move = [&](std::int32_t s, std::int32_t t) {
        const std::int32_t joint = order[s];
        std::memmove(&order[t + 1], &order[t], static_cast<std::size_t>(s - t) * sizeof(std::int32_t));
        order[t] = joint;
        for (std::int32_t p = t; p <= s; ++p)
            position[order[p]] = p;
        if (inFront[joint] > 0) {
            if (frontEnd == s) {
                std::int32_t p = s;
                while (p > t && inFront[order[p]] == 0)
                    --p;
                frontEnd = p;  // t at least: the moved joint is itself a neighbour
            }
        } else if (frontEnd >= t && frontEnd < s) {
            ++frontEnd;
        }
    };

    std::vector<std::int32_t> row;
    for (std::int32_t i = 1; i <= n - 1; ++i) {
        if (i == 2 && furthestNeighbour(order[1]) == n)
            break;
        const std::int32_t joint = order[i];
        row.assign(neighbours.begin() + first[joint], neighbours.begin() + first[joint + 1]);
        std::sort(row.begin(), row.end(),
                  [&](std::int32_t x, std::int32_t y) { return position[x] < position[y]; });

        bool moved = false;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const std::int32_t at = position[row[k]];
            std::int32_t front;
            if (!moved)
                front = std::max(i, frontEnd + 1);
            else
                front = i == 1 ? 1 : std::max(i, furthestNeighbour(order[i - 1]) + 1);
            std::int32_t target = std::max(front, i + 1);
            if (k > 0)
                target = std::max(target, position[row[k - 1]] + 1);
            if (at > target) {
                move(at, target);
                moved = true;
            }
        }
        for (const std::int32_t neighbour : row) {
            ++inFront[neighbour];
            frontEnd = std::max(frontEnd, position[neighbour]);
        }
    }
    order.resize(static_cast<std::size_t>(n) + 1);
    return order;
}

}  // namespace kiv3d
