#include "spaceframe/analysis/element_parts.h"

#include "spaceframe/analysis/joint_parts.h"

#include <algorithm>

namespace kiv3d {

std::vector<ElementPart> PartsOfElements(const ProgramState& s)
{
    const std::int32_t jointCount = std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1);
    const std::size_t joints = static_cast<std::size_t>(jointCount) + 1;
    JointParts connected(joints);
    auto valid = [jointCount](std::int32_t j) { return j >= 1 && j <= jointCount; };
    std::vector<std::uint8_t> used(joints, 0);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (!valid(element.JointI) || !valid(element.JointJ))
            return {};
        used[static_cast<std::size_t>(element.JointI)] = used[static_cast<std::size_t>(element.JointJ)] = 1;
        connected.Join(element.JointI, element.JointJ);
    }
    std::vector<std::int32_t> partOfRoot(joints, -1);
    std::vector<ElementPart> parts;
    for (std::int32_t j = 1; j <= jointCount; ++j) {
        if (!used[static_cast<std::size_t>(j)])
            continue;
        std::int32_t& part = partOfRoot[static_cast<std::size_t>(connected.Root(j))];
        if (part < 0) {
            part = static_cast<std::int32_t>(parts.size());
            parts.emplace_back();
        }
        parts[static_cast<std::size_t>(part)].Joints.push_back(j);
    }
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const std::int32_t root = connected.Root(s.AnalysisElementTable[static_cast<std::size_t>(e)].JointI);
        parts[static_cast<std::size_t>(partOfRoot[static_cast<std::size_t>(root)])].Elements.push_back(e);
    }
    return parts;
}

}  // namespace kiv3d
