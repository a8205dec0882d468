/*
 * For each joint and held direction, sums the diagonal terms the elements put there. It flags each
 * place whose sum exceeds the allowed share of the spring or is not a number, then names the
 * elements responsible. Places index a flat joints × directions array. One pass over the terms
 * builds the sums and the largest term per place. A second pass collects elements that are too
 * stiff on their own, and a final loop falls back to the largest term where none is, then sorts
 * and deduplicates.
 */
#include "platform/mechanics/stiffness_against_supports.h"

#include <algorithm>
#include <cstddef>

namespace platform::mechanics {

std::vector<TooStiffForSupport> TooStiffForSupports(int joints, int directions, std::span<const StiffnessAlongSupport> terms,
                                                    double spring)
{
    // Negative counts become zero, so there are no places and every term is left out.
    joints = std::max(joints, 0);
    directions = std::max(directions, 0);
    auto placeOf = [&](const StiffnessAlongSupport& term) -> std::ptrdiff_t {
        if (term.Joint < 1 || term.Joint > joints || term.Direction < 1 || term.Direction > directions)
            return -1;
        // Example: joint 2, direction 3, with 6 directions gives place 1·6 + 2 = 8.
        return static_cast<std::ptrdiff_t>(term.Joint - 1) * directions + (term.Direction - 1);
    };
    // Each held direction's sum, and its largest term (the first of equal ones, in the order given).
    const std::size_t places = static_cast<std::size_t>(joints) * static_cast<std::size_t>(directions);
    std::vector<double> sum(places, 0.0);
    std::vector<const StiffnessAlongSupport*> largest(places, nullptr);
    for (const StiffnessAlongSupport& term : terms) {
        const std::ptrdiff_t place = placeOf(term);
        if (place < 0)
            continue;
        const std::size_t k = static_cast<std::size_t>(place);
        sum[k] += term.Stiffness;
        // When two terms have equal stiffness, the lower element number wins. A NaN term is taken
        // as largest only if it comes first, but it still turns the sum into NaN, which
        // TooStiffForSpring flags.
        if (largest[k] == nullptr || term.Stiffness > largest[k]->Stiffness ||
            (term.Stiffness == largest[k]->Stiffness && term.Element < largest[k]->Element))
            largest[k] = &term;
    }
    std::vector<std::ptrdiff_t> foundAt(places, -1);  // where each held direction beyond stands in `found`
    std::vector<TooStiffForSupport> found;
    for (std::size_t k = 0; k < places; ++k)
        if (largest[k] != nullptr && TooStiffForSpring(sum[k], spring)) {
            foundAt[k] = static_cast<std::ptrdiff_t>(found.size());
            // The Elements list starts empty and is filled by the passes below. The share is the
            // sum over the spring.
            found.push_back({largest[k]->Joint, largest[k]->Direction, {}, sum[k], sum[k] / spring});
        }
    if (found.empty())
        return found;
    // The elements beyond the share on their own; where none is, the one with the largest term.
    for (const StiffnessAlongSupport& term : terms) {
        const std::ptrdiff_t place = placeOf(term);
        if (place >= 0 && foundAt[static_cast<std::size_t>(place)] >= 0 && TooStiffForSpring(term.Stiffness, spring))
            found[static_cast<std::size_t>(foundAt[static_cast<std::size_t>(place)])].Elements.push_back(term.Element);
    }
    for (std::size_t k = 0; k < places; ++k)
        if (foundAt[k] >= 0) {
            std::vector<int>& elements = found[static_cast<std::size_t>(foundAt[k])].Elements;
            if (elements.empty())
                elements.push_back(largest[k]->Element);
            // An element listed more than once for the same place would otherwise be named twice.
            std::sort(elements.begin(), elements.end());
            elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
        }
    return found;
}

}  // namespace platform::mechanics
