#include "platform/mechanics/frame_parts.h"

#include "platform/mechanics/joined_sets.h"

#include <cstdint>

namespace platform::mechanics {

std::vector<FramePart> PartsOf(const FrameStructure& frame)
{
    const int joints = static_cast<int>(frame.joints.size());
    if (joints == 0)
        return {};
    JoinedSets connected(joints - 1);
    std::vector<std::uint8_t> used(static_cast<std::size_t>(joints), 0);
    for (const FrameElement& element : frame.elements) {
        used[static_cast<std::size_t>(element.jointI)] = used[static_cast<std::size_t>(element.jointJ)] = 1;
        connected.Join(element.jointI, element.jointJ);
    }
    std::vector<int> partOfSet(static_cast<std::size_t>(joints), -1);
    std::vector<FramePart> parts;
    for (int j = 0; j < joints; ++j) {
        // A joint that no element reaches belongs to no part.
        if (!used[static_cast<std::size_t>(j)])
            continue;
        int& part = partOfSet[static_cast<std::size_t>(connected.Find(j))];
        // The first joint met in each set opens a new part. For example, with joints 0–1 and 2–3
        // joined, joints 0 and 2 open parts 0 and 1.
        if (part < 0) {
            part = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[static_cast<std::size_t>(part)].joints.push_back(j);
    }
    for (std::size_t e = 0; e < frame.elements.size(); ++e) {
        const int set = connected.Find(frame.elements[e].jointI);
        parts[static_cast<std::size_t>(partOfSet[static_cast<std::size_t>(set)])].elements.push_back(static_cast<int>(e));
    }
    return parts;
}

}  // namespace platform::mechanics
