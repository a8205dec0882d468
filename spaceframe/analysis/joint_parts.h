#pragma once
// Joints gathered into the parts of the structure that elements connect: each joint points towards the
// joint standing for its part, and the paths are halved as they are walked.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv3d {

class JointParts {
public:
    // Joints 0 .. size - 1, each a part of its own.
    explicit JointParts(std::size_t size) : root_(size)
    {
        for (std::size_t j = 0; j < size; ++j)
            root_[j] = static_cast<std::int32_t>(j);
    }

    // The joint standing for the part of joint j.
    std::int32_t Root(std::int32_t j)
    {
        while (root_[static_cast<std::size_t>(j)] != j)
            j = root_[static_cast<std::size_t>(j)] = root_[static_cast<std::size_t>(root_[static_cast<std::size_t>(j)])];
        return j;
    }

    // Puts the parts of joints a and b together, the joint standing for b's standing for both.
    void Join(std::int32_t a, std::int32_t b)
    {
        const std::int32_t rootOfB = Root(b);
        root_[static_cast<std::size_t>(Root(a))] = rootOfB;
    }

private:
    std::vector<std::int32_t> root_;
};

}  // namespace kiv3d
