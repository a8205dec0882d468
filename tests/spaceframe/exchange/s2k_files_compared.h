// Two ".S2K" files side by side, as a second export of a model read back is compared with the first.
#pragma once

#include <sstream>
#include <string>

namespace kiv3d::test {

// The first line where two texts part, both sides shown; empty when they are equal.
inline std::string FirstDifference(const std::string& first, const std::string& second) {
    std::istringstream a(first), b(second);
    std::string x, y;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || x != y)
            return "line " + std::to_string(n) + ":\n  first:  " + (moreA ? x : "(none)") + "\n  second: " +
                   (moreB ? y : "(none)");
    }
}

}  // namespace kiv3d::test
