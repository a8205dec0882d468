/*
 * Tallies, per joint, direction and loading, the net force at a joint and the sum of the
 * magnitudes that made it, then reports per loading the worst joint whose net stands too large
 * beside those magnitudes, after setting aside what its structure's largest forces and moments
 * would hide. It also measures the size of a set of places or of each linked structure, and keeps
 * per loading the joint move and turn that go furthest past their limits.
 */
#include "platform/mechanics/joint_balance.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::mechanics {

// Directions are numbered from 1, so kindOfDirection has an unused entry 0; an empty one gives no
// directions, and negative counts become zero, leaving every store empty.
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

// Joints, directions and loadings count from 1, and the directions of one joint in one loading lie
// side by side, which lets judge step on from index(joint, 1, loading). With 6 directions and 2
// loadings, joint 2, loading 1, direction 3 sits at ((1·2)+0)·6+2 = 14.
std::size_t JointBalance::index(int joint, int direction, int loading) const
{
    return ((static_cast<std::size_t>(joint) - 1) * static_cast<std::size_t>(loadings_) + static_cast<std::size_t>(loading) - 1) *
               static_cast<std::size_t>(directions_) +
           static_cast<std::size_t>(direction) - 1;
}

void JointBalance::Add(int joint, int direction, int loading, double force)
{
    // Indices out of range are dropped silently, as in each accessor here. The size keeps forces
    // that cancel: +5 then −5 leaves a sum of 0 and a size of 10.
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
    // An end force counts as its span-load part and the rest: a force of 3 with span loads of 10
    // adds |10| + |−7| = 17 to the size, not 3.
    size_[at] += std::fabs(spanLoads) + std::fabs(force - spanLoads);
}

// Clears the holds too, so they must be set again before the next judgement.
void JointBalance::Clear()
{
    std::fill(sum_.begin(), sum_.end(), 0.0);
    std::fill(size_.begin(), size_.end(), 0.0);
    std::fill(held_.begin(), held_.end(), 0);
}

// A hold covers every loading of that joint direction.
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

// Puts every joint in structure 1, with corners from the origin to (lever, 0, 0), so one lever
// converts between forces and moments over the whole frame.
std::vector<JointBalance::Imbalance> JointBalance::OutOfBalance(double lever, double ratio) const
{
    // Every joint one group, measured through the one lever.
    SeparateStructures one;
    one.of.assign(static_cast<std::size_t>(joints_) + 1, 1);
    one.firstJoint = {0, 1};
    one.jointCount = {joints_, joints_};
    one.low = {Vector3{}, Vector3{}};
    one.high = {Vector3{}, Vector3{lever, 0, 0}};
    return judge(one, ratio);
}

std::vector<JointBalance::Imbalance> JointBalance::OutOfBalance(const SeparateStructures& structures, double ratio) const
{
    return judge(structures, ratio);
}

std::vector<JointBalance::Imbalance> JointBalance::judge(const SeparateStructures& structures, double ratio) const
{
    std::vector<Imbalance> found;
    const std::size_t groups = static_cast<std::size_t>(std::max(structures.Count(), 0)) + 1;
    // Group 0 gathers joints of no structure; numbers outside 0..Count are clamped into that
    // range.
    auto groupOf = [&](int joint) { return static_cast<std::size_t>(std::clamp(structures.Of(joint), 0, structures.Count())); };
    std::vector<double> largestForce(groups), largestMoment(groups), forceScale(groups), momentScale(groups);
    for (int loading = 1; loading <= loadings_; ++loading) {
        // Each structure's largest forces and moments at a joint in the loading, each also in the other's
        // units through the structure's size, and what cannot show beside them.
        std::fill(largestForce.begin(), largestForce.end(), 0.0);
        std::fill(largestMoment.begin(), largestMoment.end(), 0.0);
        for (int joint = 1; joint <= joints_; ++joint) {
            const std::size_t g = groupOf(joint);
            for (int direction = 1; direction <= directions_; ++direction) {
                const double size = size_[index(joint, direction, loading)];
                // Kind 1 is a force; any other kind counts as a moment.
                double& largest = kind_[static_cast<std::size_t>(direction)] == 1 ? largestForce[g] : largestMoment[g];
                largest = std::max(largest, size);
            }
        }
        for (std::size_t g = 0; g < groups; ++g) {
            const double lever = structures.Size(static_cast<int>(g));
            // A largest force of 10 and moment of 50 over a size of 2 give a force scale of
            // max(10, 50/2) = 25 and a moment scale of max(50, 10·2) = 50; a size of 0 leaves each
            // its own largest.
            forceScale[g] = std::max(largestForce[g], lever > 0 ? largestMoment[g] / lever : 0.0);
            momentScale[g] = std::max(largestMoment[g], largestForce[g] * lever);
        }
        // A net at or below UnseenImbalanceRatio of its structure's scale for its kind is taken as
        // lost beside the largest loads and is not reported.
        auto floorOf = [&](int joint, int direction) {
            const std::size_t g = groupOf(joint);
            return thresholds::UnseenImbalanceRatio * (kind_[static_cast<std::size_t>(direction)] == 1 ? forceScale[g] : momentScale[g]);
        };
        Imbalance worst;
        double worstRatio = 0;
        for (int joint = 1; joint <= joints_; ++joint) {
            const std::size_t first = index(joint, 1, loading);
            for (int direction = 1; direction <= directions_; ++direction) {
                // A held direction's net is not judged, though its magnitudes still count in the
                // size below.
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
                if (std::fabs(sum) <= floorOf(joint, direction))
                    continue;
                // A net of 3 on a size of 100 with ratio 0.01 stands 3 times beyond. A size of 0,
                // or a NaN or infinite net, counts as infinitely beyond.
                const double beyond = std::isfinite(sum) ? std::fabs(sum) / (ratio * size)
                                                         : std::numeric_limits<double>::infinity();
                // Only the worst direction of each loading is kept, the first on a tie, so a
                // loading gives at most one Imbalance.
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

// The diagonal of the places' box: 0 for none or for places that coincide.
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

namespace {

// Each joint's structure's size, `unlinked` for a joint of none.
std::vector<double> sizesOf(const SeparateStructures& structures, std::size_t joints, double unlinked)
{
    // Entry 0 keeps `unlinked`, joints counting from 1, as does a joint of structure 0 (none).
    std::vector<double> sizes(joints, unlinked);
    for (std::size_t j = 1; j < joints; ++j)
        if (const int structure = structures.Of(static_cast<int>(j)); structure > 0)
            sizes[j] = structures.Size(structure);
    return sizes;
}

}  // namespace

std::vector<double> SizeOfEachStructure(std::span<const std::array<double, 3>> places,
                                        std::span<const std::array<int, 2>> links, double unlinked)
{
    return sizesOf(SeparateStructuresOf(places, links), places.size(), unlinked);
}

double LinkedDimension(std::span<const std::array<double, 3>> places, std::span<const std::array<int, 2>> links)
{
    return SeparateStructuresOf(places, links).Size(0);
}

// Joints of no structure take the value LinkedDimension gives, the structures' size for 0.
std::vector<double> SizeOfEachStructure(std::span<const std::array<double, 3>> places, std::span<const std::array<int, 2>> links)
{
    return SizeOfEachStructure(SeparateStructuresOf(places, links), places.size());
}

std::vector<double> SizeOfEachStructure(const SeparateStructures& structures, std::size_t joints)
{
    return sizesOf(structures, joints, structures.Size(0));
}

// Loadings count from 1, so entry 0 is unused; each entry holds a translation (0) and a turn (1).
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
    // Translations are judged against the caller's limit, turns against the fixed LargestTurn.
    const double limits[2] = {limit, thresholds::LargestTurn};
    const double moved[2] = {movement.Translation, movement.Turn};
    for (std::size_t kind = 0; kind < 2; ++kind) {
        const double size = std::fabs(moved[kind]);
        if (size <= limits[kind])
            continue;  // within reach (a number)
        // A NaN move or a limit of 0 or less counts as infinitely beyond; a move of 0.12 against a
        // limit of 0.05 stands 2.4 times beyond. Only the furthest per loading and kind is kept,
        // with its limit.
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

// One entry per loading and kind that went beyond, in loading order with the translation first;
// the flag marks a turn.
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
