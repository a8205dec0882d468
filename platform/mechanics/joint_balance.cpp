#include "platform/mechanics/joint_balance.h"

#include "platform/mechanics/joined_sets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::mechanics {

JointBalance::JointBalance(int joints, std::vector<int> kindOfDirection, int loadings)
    : joints_(std::max(joints, 0)),
      directions_(std::max(static_cast<int>(kindOfDirection.size()) - 1, 0)),
      loadings_(std::max(loadings, 0)),
      kind_(std::move(kindOfDirection))
{
    const std::size_t places = static_cast<std::size_t>(joints_) * static_cast<std::size_t>(directions_) *
                               static_cast<std::size_t>(loadings_);
    sum_.assign(places, 0.0);
    size_.assign(places, 0.0);
    held_.assign(static_cast<std::size_t>(joints_) * static_cast<std::size_t>(directions_), 0);
}

std::size_t JointBalance::index(int joint, int direction, int loading) const
{
    return ((static_cast<std::size_t>(joint) - 1) * static_cast<std::size_t>(loadings_) + static_cast<std::size_t>(loading) - 1) *
               static_cast<std::size_t>(directions_) +
           static_cast<std::size_t>(direction) - 1;
}

void JointBalance::Add(int joint, int direction, int loading, double force)
{
    if (joint < 1 || joint > joints_ || direction < 1 || direction > directions_ || loading < 1 || loading > loadings_)
        return;
    const std::size_t at = index(joint, direction, loading);
    sum_[at] += force;
    size_[at] += std::fabs(force);
}

void JointBalance::AddEndForce(int joint, int direction, int loading, double force, double spanLoads)
{
    if (joint < 1 || joint > joints_ || direction < 1 || direction > directions_ || loading < 1 || loading > loadings_)
        return;
    const std::size_t at = index(joint, direction, loading);
    sum_[at] += force;
    size_[at] += std::fabs(spanLoads) + std::fabs(force - spanLoads);
}

void JointBalance::Clear()
{
    std::fill(sum_.begin(), sum_.end(), 0.0);
    std::fill(size_.begin(), size_.end(), 0.0);
    std::fill(held_.begin(), held_.end(), 0);
}

void JointBalance::Hold(int joint, int direction)
{
    if (joint < 1 || joint > joints_ || direction < 1 || direction > directions_)
        return;
    held_[(static_cast<std::size_t>(joint) - 1) * static_cast<std::size_t>(directions_) + static_cast<std::size_t>(direction) - 1] = 1;
}

bool JointBalance::Held(int joint, int direction) const
{
    if (joint < 1 || joint > joints_ || direction < 1 || direction > directions_)
        return false;
    return held_[(static_cast<std::size_t>(joint) - 1) * static_cast<std::size_t>(directions_) +
                 static_cast<std::size_t>(direction) - 1] != 0;
}

double JointBalance::Sum(int joint, int direction, int loading) const
{
    if (joint < 1 || joint > joints_ || direction < 1 || direction > directions_ || loading < 1 || loading > loadings_)
        return 0;
    return sum_[index(joint, direction, loading)];
}

double JointBalance::Size(int joint, int direction, int loading) const
{
    if (joint < 1 || joint > joints_ || direction < 1 || direction > directions_ || loading < 1 || loading > loadings_)
        return 0;
    return size_[index(joint, direction, loading)];
}

std::vector<JointBalance::Imbalance> JointBalance::OutOfBalance(double lever, double ratio) const
{
    std::vector<Imbalance> found;
    for (int loading = 1; loading <= loadings_; ++loading) {
        // The loading's largest forces and moments at a joint, each also in the other's units through the
        // structure's size, and what cannot show beside them.
        double largestForce = 0, largestMoment = 0;
        for (int joint = 1; joint <= joints_; ++joint)
            for (int direction = 1; direction <= directions_; ++direction) {
                const double size = size_[index(joint, direction, loading)];
                double& largest = kind_[static_cast<std::size_t>(direction)] == 1 ? largestForce : largestMoment;
                largest = std::max(largest, size);
            }
        const double forceScale = std::max(largestForce, lever > 0 ? largestMoment / lever : 0.0);
        const double momentScale = std::max(largestMoment, largestForce * lever);
        auto scaleOf = [&](int direction) { return kind_[static_cast<std::size_t>(direction)] == 1 ? forceScale : momentScale; };
        auto floorOf = [&](int direction) { return thresholds::UnseenImbalanceRatio * scaleOf(direction); };
        Imbalance worst;
        double worstRatio = 0;
        for (int joint = 1; joint <= joints_; ++joint) {
            const std::size_t first = index(joint, 1, loading);
            for (int direction = 1; direction <= directions_; ++direction) {
                if (Held(joint, direction))
                    continue;
                const double sum = sum_[first + static_cast<std::size_t>(direction) - 1];
                if (sum == 0)
                    continue;
                // The largest sum of the magnitudes of the forces of this direction's kind at the joint, held
                // directions included: their reactions take forces of the same size.
                double size = 0;
                for (int other = 1; other <= directions_; ++other)
                    if (kind_[static_cast<std::size_t>(other)] == kind_[static_cast<std::size_t>(direction)])
                        size = std::max(size, size_[first + static_cast<std::size_t>(other) - 1]);
                if (std::fabs(sum) <= floorOf(direction))
                    continue;
                const double beyond = std::isfinite(sum) ? std::fabs(sum) / (ratio * size)
                                                         : std::numeric_limits<double>::infinity();
                if (beyond > 1 && beyond > worstRatio) {
                    worstRatio = beyond;
                    worst = {joint, direction, loading, sum, size};
                }
            }
        }
        if (worstRatio > 0)
            found.push_back(worst);
    }
    return found;
}

double LargestDimension(std::span<const std::array<double, 3>> places)
{
    if (places.empty())
        return 0;
    std::array<double, 3> low = places.front(), high = places.front();
    for (const auto& place : places)
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], place[k]);
            high[k] = std::max(high[k], place[k]);
        }
    return std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
}

std::vector<double> SizeOfEachStructure(std::span<const std::array<double, 3>> places,
                                        std::span<const std::array<int, 2>> links, double unlinked)
{
    const int joints = static_cast<int>(places.size()) - 1;
    std::vector<double> sizes(places.empty() ? 0 : places.size(), unlinked);
    if (joints < 1)
        return sizes;
    JoinedSets structures(joints);
    std::vector<char> linked(places.size(), 0);
    for (const auto& [i, j] : links) {
        if (i < 1 || i > joints || j < 1 || j > joints)
            continue;
        linked[static_cast<std::size_t>(i)] = linked[static_cast<std::size_t>(j)] = 1;
        structures.Join(i, j);
    }
    // The box of each set, kept at its root.
    constexpr double Huge = std::numeric_limits<double>::infinity();
    std::vector<std::array<double, 6>> box(places.size(), {Huge, Huge, Huge, -Huge, -Huge, -Huge});
    for (int j = 1; j <= joints; ++j) {
        if (!linked[static_cast<std::size_t>(j)])
            continue;
        auto& b = box[static_cast<std::size_t>(structures.Find(j))];
        for (std::size_t k = 0; k < 3; ++k) {
            b[k] = std::min(b[k], places[static_cast<std::size_t>(j)][k]);
            b[3 + k] = std::max(b[3 + k], places[static_cast<std::size_t>(j)][k]);
        }
    }
    for (int j = 1; j <= joints; ++j) {
        if (!linked[static_cast<std::size_t>(j)])
            continue;
        const auto& b = box[static_cast<std::size_t>(structures.Find(j))];
        sizes[static_cast<std::size_t>(j)] = std::hypot(b[3] - b[0], b[4] - b[1], b[5] - b[2]);
    }
    return sizes;
}

double LinkedDimension(std::span<const std::array<double, 3>> places, std::span<const std::array<int, 2>> links)
{
    std::vector<char> used(places.size(), 0);
    for (const auto& [i, j] : links)
        if (i >= 1 && j >= 1 && static_cast<std::size_t>(i) < places.size() && static_cast<std::size_t>(j) < places.size())
            used[static_cast<std::size_t>(i)] = used[static_cast<std::size_t>(j)] = 1;
    std::vector<std::array<double, 3>> linked;
    for (std::size_t j = 1; j < places.size(); ++j)
        if (used[j])
            linked.push_back(places[j]);
    return LargestDimension(linked);
}

std::vector<double> SizeOfEachStructure(std::span<const std::array<double, 3>> places, std::span<const std::array<int, 2>> links)
{
    return SizeOfEachStructure(places, links, LinkedDimension(places, links));
}

MovementReach::MovementReach(int loadings)
    : furthest_(static_cast<std::size_t>(std::max(loadings, 0)) + 1),
      ratio_(static_cast<std::size_t>(std::max(loadings, 0)) + 1, {0.0, 0.0}),
      limit_(static_cast<std::size_t>(std::max(loadings, 0)) + 1, {0.0, 0.0})
{
}

void MovementReach::Add(const JointMovement& movement, double limit)
{
    if (movement.Loading < 1 || static_cast<std::size_t>(movement.Loading) >= furthest_.size())
        return;
    const double limits[2] = {limit, thresholds::LargestTurn};
    const double moved[2] = {movement.Translation, movement.Turn};
    for (std::size_t kind = 0; kind < 2; ++kind) {
        const double size = std::fabs(moved[kind]);
        if (size <= limits[kind])
            continue;  // within reach (a number)
        const double beyond = std::isnan(size) || limits[kind] <= 0 ? std::numeric_limits<double>::infinity()
                                                                   : size / limits[kind];
        auto& ratio = ratio_[static_cast<std::size_t>(movement.Loading)][kind];
        if (beyond > ratio || ratio == 0) {
            ratio = beyond;
            furthest_[static_cast<std::size_t>(movement.Loading)][kind] = movement;
            limit_[static_cast<std::size_t>(movement.Loading)][kind] = limits[kind];
        }
    }
}

std::vector<MovementReach::Beyond> MovementReach::BeyondReach() const
{
    std::vector<Beyond> found;
    for (std::size_t loading = 1; loading < furthest_.size(); ++loading)
        for (std::size_t kind = 0; kind < 2; ++kind)
            if (ratio_[loading][kind] > 0)
                found.push_back({furthest_[loading][kind], kind == 1, limit_[loading][kind]});
    return found;
}

}  // namespace platform::mechanics
