#include "platform/mechanics/stiffness_against_supports.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

namespace platform::mechanics {

std::vector<TooStiffForSupport> TooStiffForSupports(std::span<const StiffnessAlongSupport> terms, double spring)
{
    std::vector<StiffnessAlongSupport> sorted(terms.begin(), terms.end());
    std::sort(sorted.begin(), sorted.end(), [](const StiffnessAlongSupport& a, const StiffnessAlongSupport& b) {
        return std::tie(a.Joint, a.Direction, a.Element) < std::tie(b.Joint, b.Direction, b.Element);
    });
    const double allowed = thresholds::SupportSpringShare * spring;
    std::vector<TooStiffForSupport> found;
    for (std::size_t first = 0; first < sorted.size();) {
        TooStiffForSupport held{sorted[first].Joint, sorted[first].Direction, {}, 0, 0};
        std::size_t next = first, largest = first;
        for (; next < sorted.size() && sorted[next].Joint == held.Joint && sorted[next].Direction == held.Direction; ++next) {
            held.Stiffness += sorted[next].Stiffness;
            if (!(sorted[next].Stiffness <= allowed))
                held.Elements.push_back(sorted[next].Element);
            if (sorted[next].Stiffness > sorted[largest].Stiffness)
                largest = next;
        }
        if (!(held.Stiffness <= allowed)) {
            if (held.Elements.empty())
                held.Elements.push_back(sorted[largest].Element);
            held.Share = held.Stiffness / spring;
            found.push_back(std::move(held));
        }
        first = next;
    }
    return found;
}

}  // namespace platform::mechanics
