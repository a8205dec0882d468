// Two ".S2K" files side by side, as a second export of a model read back is compared with the first.
#pragma once

#include <regex>
#include <sstream>
#include <string>

namespace kiv3d::test {

// The file without what the import does not read: the MATERIAL block and the material each section names.
inline std::string WithoutMaterials(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string out, line;
    bool inMaterials = false;
    while (std::getline(in, line)) {
        if (line == "MATERIAL\r") inMaterials = true;
        if (inMaterials && line == "\r") inMaterials = false;
        if (inMaterials) continue;
        out += std::regex_replace(line, std::regex(" MAT=[^ ]*"), " MAT=") + "\n";
    }
    return out;
}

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
