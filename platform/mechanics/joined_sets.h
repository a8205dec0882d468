#pragma once
// Sets of numbered items (joints) joined in pairs, as the elements join joints into structures, parts or
// bodies. Each set is named by its smallest item; paths are halved as they are walked, so a long chain of
// joints stays cheap. Standard library only.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace platform::mechanics {

class JoinedSets {
public:
    // Items 0 .. last, each a set of its own.
    explicit JoinedSets(int last = 0) { Reset(last); }
    void Reset(int last)
    {
        parent_.resize(static_cast<std::size_t>(std::max(last, 0)) + 1);
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    // The smallest item of the set that holds `item`.
    int Find(int item)
    {
        while (parent_[static_cast<std::size_t>(item)] != item) {
            int& up = parent_[static_cast<std::size_t>(item)];
            up = parent_[static_cast<std::size_t>(up)];
            item = up;
        }
        return item;
    }
    void Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        if (a != b)
            parent_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }

private:
    std::vector<int> parent_;
};

}  // namespace platform::mechanics
