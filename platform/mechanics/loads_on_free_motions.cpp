#include "platform/mechanics/loads_on_free_motions.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/small_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// The force and moment the loads put on a joint, over the directions they carry.
struct JointLoad {
    Vector3 force{}, moment{};
};

JointLoad loadAt(int joint, const FrameLoads& loads)
{
    JointLoad load;
    for (int d = 0; d < DirectionCount; ++d)
        if (loads.carried(joint, d))
            (IsTurn(d) ? load.moment : load.force)[static_cast<std::size_t>(d % 3)] = loads.at(joint, d);
    return load;
}

// The loads at the joints of a motion beside its move and turn there, each with its joint, joint by joint in
// the order of its terms (which come joint by joint).
std::vector<std::pair<int, JointLoadAlongMotion>> loadsAlong(const FreeMotion& motion, const FrameLoads& loads)
{
    std::vector<std::pair<int, JointLoadAlongMotion>> joints;
    for (const MotionTerm& t : motion.terms) {
        if (!loads.carried(t.joint, t.direction))
            continue;
        if (joints.empty() || joints.back().first != t.joint) {
            const JointLoad load = loadAt(t.joint, loads);
            JointLoadAlongMotion j;
            j.force = load.force;
            j.moment = load.moment;
            j.typedMoment = loads.typedMoment(t.joint);
            joints.push_back({t.joint, j});
        }
        JointLoadAlongMotion& j = joints.back().second;
        (IsTurn(t.direction) ? j.turn : j.move)[static_cast<std::size_t>(t.direction % 3)] = t.value;
    }
    return joints;
}

// One motion at one loaded joint: the motion there, the work the joint's loads do along it, the most their
// rounding and typing can do there, and the direction of the change that takes work out (per unit amount).
struct ShareAt {
    std::size_t motion = 0;
    int joint = 0;
    Vector3 move{}, turn{};
    double work = 0, rounding = 0;
    Vector3 force{}, moment{};
};

// The work of change `c` along the motion at `along`.
double workOf(const ShareAt& along, const Vector3& force, const Vector3& moment)
{
    return Dot(along.move, force) + Dot(along.turn, moment);
}

// The shares of the loads along a set of motions, at the joints they move.
class Shares {
public:
    Shares(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads);
    // The change of each loaded joint's load that leaves every motion without work.
    std::map<int, JointLoad> Changes();

private:
    void addMotion(std::size_t k, const FreeMotion& motion);
    void takeOutEachJointsOwn();
    void spreadTheRest();
    std::vector<std::vector<std::size_t>> coupled(const std::vector<double>& left) const;

    const FrameLoads& loads_;
    std::vector<ShareAt> at_;                              // every motion at every loaded joint
    std::vector<std::vector<std::size_t>> ofMotion_;       // per motion, its entries in at_
    std::map<int, std::vector<std::size_t>> ofJoint_;      // per joint, its entries in at_
    std::map<int, JointLoad> change_;
};

Shares::Shares(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads) : loads_(loads), ofMotion_(motions.size())
{
    for (std::size_t k = 0; k < motions.size(); ++k)
        addMotion(k, *motions[k]);
}

// The motion at its loaded joints, and the direction of the change at each, as the typing gives the loads
// there: where the motion moves the joint beyond the typing's lever, a force along the move weighed by the
// force's square (its direction); where it moves it no further, a moment about the turn weighed by the
// square of the force times the lever (its lever); and a moment about the turn weighed by the moment's
// square (its direction).
void Shares::addMotion(std::size_t k, const FreeMotion& motion)
{
    const std::vector<std::pair<int, JointLoadAlongMotion>> joints = loadsAlong(motion, loads_);
    std::vector<JointLoadAlongMotion> plain;
    for (const auto& [joint, j] : joints)
        plain.push_back(j);
    const MotionScale scale{motion.tolerance, motion.shortest, motion.partLength, motion.reach};
    const std::vector<double> rounding = RoundingAtJoints(plain, scale);
    const double lever = TypingLever(plain, scale), leverPerTurn = EndsPerElement * motion.tolerance;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const JointLoadAlongMotion& j = joints[i].second;
        const double forces = Dot(j.force, j.force), moments = Dot(j.moment, j.moment);
        if (forces == 0 && moments == 0)
            continue;
        ShareAt share;
        share.motion = k;
        share.joint = joints[i].first;
        share.move = j.move;
        share.turn = j.turn;
        share.work = Dot(j.force, j.move) + Dot(j.moment, j.turn);
        share.rounding = rounding[i];
        const bool byLever = !(Norm(j.move) > lever) && Norm(j.turn) > 0;
        share.force = byLever ? Vector3{} : Scaled(j.move, forces);
        share.moment = Scaled(j.turn, moments + (byLever ? forces * leverPerTurn * leverPerTurn : 0.0));
        ofMotion_[k].push_back(at_.size());
        ofJoint_[share.joint].push_back(at_.size());
        at_.push_back(share);
    }
}

// The work each joint's loads do along a motion within that joint's own rounding is its rounding: taken out
// there, so that each joint keeps its load as meant (the top of a column leaning a millimetre out of a
// frame's plane loses what its lean gave its load, and no other joint gains it). Per joint, the combination
// of those motions' changes that takes each one's work (a small system, one equation a motion).
void Shares::takeOutEachJointsOwn()
{
    for (const auto& [joint, entries] : ofJoint_) {
        std::vector<std::size_t> own;
        for (const std::size_t e : entries)
            if (std::fabs(at_[e].work) <= at_[e].rounding)
                own.push_back(e);
        const std::size_t m = own.size();
        if (m == 0)
            continue;
        std::vector<double> h(m * m, 0.0), work(m, 0.0);
        for (std::size_t a = 0; a < m; ++a) {
            work[a] = at_[own[a]].work;
            for (std::size_t b = 0; b < m; ++b)
                h[a * m + b] = workOf(at_[own[a]], at_[own[b]].force, at_[own[b]].moment);
        }
        const std::vector<double> amount = SolveSmallSystem(std::move(h), std::move(work), m);
        JointLoad& change = change_[joint];
        for (std::size_t b = 0; b < m; ++b) {
            change.force = Plus(change.force, Scaled(at_[own[b]].force, amount[b]));
            change.moment = Plus(change.moment, Scaled(at_[own[b]].moment, amount[b]));
        }
    }
}

// The motions that share a loaded joint with one whose work is left, through each other: solved together.
std::vector<std::vector<std::size_t>> Shares::coupled(const std::vector<double>& left) const
{
    const std::size_t n = ofMotion_.size();
    JoinedSets joined(static_cast<int>(n));
    for (const auto& [joint, entries] : ofJoint_)
        for (const std::size_t e : entries)
            joined.Join(static_cast<int>(at_[entries.front()].motion), static_cast<int>(at_[e].motion));
    std::map<int, std::vector<std::size_t>> byRoot;
    std::vector<char> rootLeft(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        byRoot[joined.Find(static_cast<int>(k))].push_back(k);
        if (left[k] != 0)
            rootLeft[static_cast<std::size_t>(joined.Find(static_cast<int>(k)))] = 1;
    }
    std::vector<std::vector<std::size_t>> groups;
    for (auto& [root, group] : byRoot)
        if (rootLeft[static_cast<std::size_t>(root)])
            groups.push_back(std::move(group));
    return groups;
}

// What the work along each motion has beyond its joints' own (loads that balance each other along it, each
// far above its rounding, and the typing's lever at a joint that moves by it alone) goes to every loaded joint
// the motions move, by the changes above: the amounts that leave each motion of a group without work.
void Shares::spreadTheRest()
{
    const std::size_t n = ofMotion_.size();
    std::vector<double> left(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        double rounding = 0;
        for (const std::size_t e : ofMotion_[k]) {
            const auto change = change_.find(at_[e].joint);
            left[k] += at_[e].work - (change == change_.end() ? 0.0 : workOf(at_[e], change->second.force, change->second.moment));
            rounding += at_[e].rounding;
        }
        // What the joints' own shares leave of it as their rounding shows nowhere.
        if (std::fabs(left[k]) <= TermNoise * rounding)
            left[k] = 0;
    }
    for (const std::vector<std::size_t>& group : coupled(left)) {
        const std::size_t m = group.size();
        std::map<std::size_t, std::size_t> place;
        for (std::size_t a = 0; a < m; ++a)
            place[group[a]] = a;
        std::vector<double> h(m * m, 0.0), rest(m, 0.0);
        for (std::size_t a = 0; a < m; ++a)
            rest[a] = left[group[a]];
        for (const auto& [joint, entries] : ofJoint_)
            for (const std::size_t along : entries)
                for (const std::size_t by : entries) {
                    const auto l = place.find(at_[along].motion), k = place.find(at_[by].motion);
                    if (l != place.end() && k != place.end())
                        h[l->second * m + k->second] += workOf(at_[along], at_[by].force, at_[by].moment);
                }
        const std::vector<double> amount = SolveSmallSystem(std::move(h), std::move(rest), m);
        for (std::size_t a = 0; a < m; ++a)
            for (const std::size_t e : ofMotion_[group[a]]) {
                JointLoad& change = change_[at_[e].joint];
                change.force = Plus(change.force, Scaled(at_[e].force, amount[a]));
                change.moment = Plus(change.moment, Scaled(at_[e].moment, amount[a]));
            }
    }
}

std::map<int, JointLoad> Shares::Changes()
{
    takeOutEachJointsOwn();
    spreadTheRest();
    return change_;
}

}  // namespace

std::vector<JointLoadAlongMotion> LoadsAlongMotion(const FreeMotion& motion, const FrameLoads& loads)
{
    std::vector<JointLoadAlongMotion> joints;
    for (auto& [joint, j] : loadsAlong(motion, loads))
        joints.push_back(j);
    return joints;
}

MotionLoadVerdict JudgeLoadsAlong(const FreeMotion& motion, const FrameLoads& loads)
{
    return JudgeLoadsAlongMotion(LoadsAlongMotion(motion, loads), {motion.tolerance, motion.shortest, motion.partLength, motion.reach});
}

std::vector<LoadShare> TakeOutSharesAlong(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads)
{
    // Every motion's share is worked out on the loads as they stand, then taken out joint by joint.
    std::vector<LoadShare> shares;
    for (const auto& [joint, change] : Shares(motions, loads).Changes())
        for (int d = 0; d < DirectionCount; ++d) {
            const double value = (IsTurn(d) ? change.moment : change.force)[static_cast<std::size_t>(d % 3)];
            if (value == 0 || !loads.carried(joint, d))
                continue;
            loads.add(joint, d, -value);
            shares.push_back({joint, d, value});
        }
    return shares;
}

int MemberDrivingMotion(const std::map<int, double>& byMember, double total)
{
    int member = 0;
    double largest = 0, members = 0;
    for (const auto& [m, work] : byMember) {
        if (m <= 0)
            continue;  // the joints' own loads: what `total` leaves beside the members'
        members += work;
        if (std::fabs(work) > largest) {
            largest = std::fabs(work);
            member = m;
        }
    }
    return largest > std::fabs(total - members) ? member : 0;
}

}  // namespace platform::mechanics
