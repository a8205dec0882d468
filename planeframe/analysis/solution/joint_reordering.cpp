#include "planeframe/analysis/solution/joint_reordering.h"

#include <algorithm>

namespace kiv1 {
namespace {

struct Row {
    std::vector<int> entries;  // current numbers of the neighbours, kept sorted
    int joint = 0;             // the joint standing at this position
};

class Reordering {
public:
    Reordering(int highestJoint, const std::vector<std::vector<int>>& neighbours)
        : n_(highestJoint), rows_(static_cast<std::size_t>(highestJoint) + 1), height_(static_cast<std::size_t>(highestJoint) + 1, 1)
    {
        for (int j = 1; j <= n_; ++j) {
            rows_[j].joint = j;
            if (j < static_cast<int>(neighbours.size())) rows_[j].entries = neighbours[j];
            std::sort(rows_[j].entries.begin(), rows_[j].entries.end());
        }
        smoothHeights();
    }

    std::vector<int> run()
    {
        for (int k = 1; k <= n_ - 1; ++k) {
            if (k > 1 && height_[k - 1] == n_) break;
            const int count = static_cast<int>(rows_[k].entries.size());
            for (int m = 0; m < count; ++m) {
                const std::vector<int>& row = rows_[k].entries;  // renumbered and re-sorted by every move
                const int nb = row[m];
                const int previous = m > 0 ? row[m - 1] : 0;
                int t = height_[k - 1] + k - 1;  // the first position beyond the reach of position k−1
                if (t < k + 1) t = k + 1;
                if (m > 0 && t < previous + 1) t = previous + 1;
                const int v = std::min(nb - 1, t);
                const bool stays = v >= nb || v <= k || v <= height_[k - 1] + k - 2 || (m > 0 && previous >= v);
                if (!stays) move(nb, v);
            }
            smoothHeights();
        }
        std::vector<int> newNumber(static_cast<std::size_t>(n_) + 1, 0);
        for (int j = 1; j <= n_; ++j) newNumber[rows_[j].joint] = j;
        return newNumber;
    }

private:
    // Height of position j: 1 + the furthest reach of its entries beyond j.
    int ownHeight(int j) const
    {
        int h = 1;
        for (int x : rows_[j].entries) h = std::max(h, x - j + 1);
        return h;
    }

    void smoothHeights()
    {
        height_[0] = 1;
        for (int j = 1; j <= n_; ++j) height_[j] = std::max(ownHeight(j), height_[j - 1] - 1);
    }

    // Moves the joint at position p to position v < p; the joints at v..p−1 move one place back.
    void move(int p, int v)
    {
        std::rotate(rows_.begin() + v, rows_.begin() + p, rows_.begin() + p + 1);
        for (int j = 1; j <= n_; ++j) {
            bool changed = false;
            for (int& x : rows_[j].entries) {
                if (x == p) {
                    x = v;
                    changed = true;
                } else if (x >= v && x < p) {
                    ++x;
                }
            }
            if (changed) std::sort(rows_[j].entries.begin(), rows_[j].entries.end());
            height_[j] = ownHeight(j);
        }
    }

    int n_;
    std::vector<Row> rows_;
    std::vector<int> height_;
};

}  // namespace

std::vector<int> ReorderJoints(int highestJoint, const std::vector<std::vector<int>>& neighbours)
{
    if (highestJoint <= 0) return std::vector<int>(1, 0);
    return Reordering(highestJoint, neighbours).run();
}

}  // namespace kiv1
