#include "platform/mechanics/stiffness_spread.h"

#include "platform/mechanics/analysis_thresholds.h"

#include <cmath>
#include <cstddef>

namespace platform::mechanics {

namespace {

bool usable(const ElementStiffness& element, int joints)
{
    return element.JointI >= 1 && element.JointI <= joints && element.JointJ >= 1 && element.JointJ <= joints &&
           (element.Stiffness > 0 || element.Bed > 0);
}

// A stiffness or bed that is not a positive number (nothing, or not a number) counts as none.
ElementStiffness cleaned(ElementStiffness element)
{
    if (!(element.Stiffness > 0))
        element.Stiffness = 0;
    if (!(element.Bed > 0))
        element.Bed = 0;
    return element;
}

}  // namespace

StiffnessSpreads::StiffnessSpreads(int joints, std::span<const ElementStiffness> elements)
    : joints_(joints > 0 ? joints : 0)
{
    elements_.reserve(elements.size());
    for (const ElementStiffness& element : elements)
        elements_.push_back(cleaned(element));
    firstAt_.assign(static_cast<std::size_t>(joints_) + 2, 0);
    for (std::size_t e = 1; e < elements_.size(); ++e)
        if (usable(elements_[e], joints_)) {
            ++firstAt_[static_cast<std::size_t>(elements_[e].JointI) + 1];
            if (elements_[e].JointJ != elements_[e].JointI)
                ++firstAt_[static_cast<std::size_t>(elements_[e].JointJ) + 1];
        }
    for (std::size_t j = 1; j < firstAt_.size(); ++j)
        firstAt_[j] += firstAt_[j - 1];
    elementsAt_.assign(static_cast<std::size_t>(firstAt_.back()), 0);
    std::vector<int> next(firstAt_.begin(), firstAt_.end() - 1);
    for (std::size_t e = 1; e < elements_.size(); ++e)
        if (usable(elements_[e], joints_)) {
            elementsAt_[static_cast<std::size_t>(next[static_cast<std::size_t>(elements_[e].JointI)]++)] = static_cast<int>(e);
            if (elements_[e].JointJ != elements_[e].JointI)
                elementsAt_[static_cast<std::size_t>(next[static_cast<std::size_t>(elements_[e].JointJ)]++)] = static_cast<int>(e);
        }
}

template <typename Visit>
void StiffnessSpreads::forEachElementAt(int joint, Visit visit) const
{
    for (int k = firstAt_[static_cast<std::size_t>(joint)]; k < firstAt_[static_cast<std::size_t>(joint) + 1]; ++k)
        visit(elementsAt_[static_cast<std::size_t>(k)]);
}

std::optional<StiffnessSpread> StiffnessSpreads::Near(int joint) const
{
    if (joint < 1 || joint > joints_)
        return std::nullopt;
    auto stiffness = [this](int e) { return elements_[static_cast<std::size_t>(e)].Stiffness; };
    auto bed = [this](int e) { return elements_[static_cast<std::size_t>(e)].Bed; };
    auto otherEnd = [this](int e, int j) {
        const ElementStiffness& element = elements_[static_cast<std::size_t>(e)];
        return element.JointI == j ? element.JointJ : element.JointI;
    };

    // The stiffest element at the joint or one element away: a pivot is lost at either end of a stiff body.
    int stiffest = 0;
    auto consider = [&](int e) {
        if (stiffest == 0 || stiffness(e) > stiffness(stiffest))
            stiffest = e;
    };
    forEachElementAt(joint, [&](int e) {
        consider(e);
        forEachElementAt(otherEnd(e, joint), consider);
    });
    if (stiffest == 0 || stiffness(stiffest) == 0)
        return std::nullopt;

    // What holds the body beyond the limit, the softest of it: an element meeting the body, by its
    // stiffness and bed together, or the bed of an element of the body (the stiffest's own before another
    // as soft).
    const double bodyFloor = stiffness(stiffest) / thresholds::StiffnessSpreadLimit;
    int softest = 0;
    bool softestIsBed = false;
    double softness = 0;
    auto offer = [&](int e, double holds, bool isBed) {
        if (!(holds > 0) || !(holds < bodyFloor))
            return;
        if (softest == 0 || holds < softness || (holds == softness && isBed && e == stiffest)) {
            softest = e;
            softness = holds;
            softestIsBed = isBed;
        }
    };

    // The body the stiffest belongs to: the joints that elements within the limit of it join to its ends.
    std::vector<char> inBody(static_cast<std::size_t>(joints_) + 1, 0);
    std::vector<int> waiting = {elements_[static_cast<std::size_t>(stiffest)].JointI,
                                elements_[static_cast<std::size_t>(stiffest)].JointJ};
    for (const int j : waiting)
        inBody[static_cast<std::size_t>(j)] = 1;
    while (!waiting.empty()) {
        const int j = waiting.back();
        waiting.pop_back();
        forEachElementAt(j, [&](int e) {
            if (stiffness(e) < bodyFloor) {
                offer(e, stiffness(e) + bed(e), bed(e) > stiffness(e));
                return;
            }
            offer(e, bed(e), true);
            const int other = otherEnd(e, j);
            if (!inBody[static_cast<std::size_t>(other)]) {
                inBody[static_cast<std::size_t>(other)] = 1;
                waiting.push_back(other);
            }
        });
    }
    if (softest == 0)
        return std::nullopt;
    return StiffnessSpread{stiffest, softest, softestIsBed, stiffness(stiffest) / softness};
}

}  // namespace platform::mechanics
