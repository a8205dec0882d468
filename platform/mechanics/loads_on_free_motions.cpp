#include "platform/mechanics/loads_on_free_motions.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/small_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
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
    joints.reserve(motion.terms.size());
    for (const MotionTerm& t : motion.terms) {
        if (!loads.carried(t.joint, t.direction))
            continue;
        if (joints.empty() || joints.back().first != t.joint) {
            const JointLoad load = loadAt(t.joint, loads);
            JointLoadAlongMotion j;
            j.force = load.force;
            j.moment = load.moment;
            const TypedJointLoad typed = loads.typed(t.joint);
            j.typedMoment = typed.momentSizes;
            j.forceTyping = typed.forceTyping;
            j.momentTyping = typed.momentTyping;
            joints.push_back({t.joint, j});
        }
        JointLoadAlongMotion& j = joints.back().second;
        (IsTurn(t.direction) ? j.turn : j.move)[static_cast<std::size_t>(t.direction % 3)] = t.value;
    }
    // At a joint the motion moves without turning it, the element turn that gives its force most to do
    // when the typing moves it (the chord, not the post, for a force along the chord).
    for (auto& [joint, j] : joints) {
        auto pivot = std::lower_bound(motion.pivots.begin(), motion.pivots.end(), joint, [](const auto& p, int at) { return p.first < at; });
        for (double most = -1; pivot != motion.pivots.end() && pivot->first == joint; ++pivot)
            if (const double across = Norm(Cross(j.force, pivot->second)); across > most) {
                most = across;
                j.pivot = pivot->second;
            }
        if (const auto turn = std::lower_bound(motion.axisTurns.begin(), motion.axisTurns.end(), joint,
                                               [](const auto& p, int at) { return p.first < at; });
            turn != motion.axisTurns.end() && turn->first == joint)
            j.axisTurn = turn->second;
    }
    return joints;
}

// The scale a motion's loads are judged at: its part's, and how far the typing may turn its axis. On a laid
// part the loads stand off the meant by the tolerance and as far as the laying moved the joints beside it;
// so the axis's tilt, by as much again of it.
MotionScale ScaleOf(const FreeMotion& motion)
{
    const double tolerance = motion.tolerance + motion.laidBy;
    const double tilt = motion.tolerance > 0 ? motion.axisTilt * tolerance / motion.tolerance : motion.axisTilt;
    return {tolerance, motion.shortest, motion.partLength, motion.reach, tilt};
}

// The motion at each of its joints, with no loads: its move and turn, its largest pivot and its turn about
// the line of its still joints.
std::vector<JointLoadAlongMotion> unloadedJointsOf(const FreeMotion& motion)
{
    std::vector<std::pair<int, JointLoadAlongMotion>> joints;
    for (const MotionTerm& t : motion.terms) {
        if (joints.empty() || joints.back().first != t.joint)
            joints.push_back({t.joint, {}});
        JointLoadAlongMotion& j = joints.back().second;
        (IsTurn(t.direction) ? j.turn : j.move)[static_cast<std::size_t>(t.direction % 3)] = t.value;
    }
    // Each joint's place among them found once: a motion of a whole large frame moves thousands of joints.
    std::unordered_map<int, std::size_t> placeOf;
    placeOf.reserve(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i)
        placeOf.emplace(joints[i].first, i);
    for (const auto& [at, turn] : motion.pivots)
        if (const auto found = placeOf.find(at); found != placeOf.end()) {
            JointLoadAlongMotion& j = joints[found->second].second;
            if (Norm(turn) > Norm(j.pivot))
                j.pivot = turn;
        }
    for (const auto& [at, turn] : motion.axisTurns)
        if (const auto found = placeOf.find(at); found != placeOf.end())
            joints[found->second].second.axisTurn = turn;
    std::vector<JointLoadAlongMotion> plain;
    plain.reserve(joints.size());
    for (const auto& [joint, j] : joints)
        plain.push_back(j);
    return plain;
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

// The work of change (force, moment) along the motion at `along`.
double workOf(const ShareAt& along, const Vector3& force, const Vector3& moment)
{
    return Dot(along.move, force) + Dot(along.turn, moment);
}

// The loads along a set of motions at the joints they move: each motion judged, and the shares of those
// no load drives.
class Shares {
public:
    Shares(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads);
    // Whether the loads drive motion k.
    bool Driven(std::size_t k) const { return driven_[k] != 0; }
    // Takes out of the loads the shares along the motions they do not drive; returns them.
    std::vector<LoadShare> TakeOut();

private:
    void addMotion(std::size_t k, const FreeMotion& motion);
    void groupByJoint();
    void takeOutEachJointsOwn();
    std::vector<double> workLeft() const;
    void spreadTheRest(const std::vector<double>& left);

    const FrameLoads& loads_;
    std::vector<char> driven_;                 // per motion
    std::vector<ShareAt> at_;                  // every motion no load drives at every loaded joint
    std::vector<std::size_t> order_;           // at_ by joint
    std::vector<std::size_t> groupStart_;      // into order_: the entries of each joint, one group a joint
    std::vector<std::size_t> groupOf_;         // per entry of at_
    std::vector<JointLoad> change_;            // per group
};

Shares::Shares(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads) : loads_(loads), driven_(motions.size(), 0)
{
    for (std::size_t k = 0; k < motions.size(); ++k)
        addMotion(k, *motions[k]);
    groupByJoint();
}

// The motion judged on its loads; where they do not drive it, the motion at its loaded joints and the
// direction of the change at each, as the typing gives the loads there: where the motion moves the joint
// beyond the typing's lever, a force along the move weighed by the force's square (its direction); where it
// moves it no further, a moment about the turn weighed by the square of the force times the lever (its
// lever); and a moment about the turn weighed by the moment's square (its direction).
void Shares::addMotion(std::size_t k, const FreeMotion& motion)
{
    const std::vector<std::pair<int, JointLoadAlongMotion>> joints = loadsAlong(motion, loads_);
    std::vector<JointLoadAlongMotion> plain;
    plain.reserve(joints.size());
    for (const auto& [joint, j] : joints)
        plain.push_back(j);
    const std::vector<JointAllowance> allowances = AllowancesAtJoints(plain, ScaleOf(motion));
    double work = 0, allowed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        work += Dot(plain[i].force, plain[i].move) + Dot(plain[i].moment, plain[i].turn);
        allowed += allowances[i].rounding;
    }
    // JudgeLoadsAlongMotion's verdict, from the same sums.
    driven_[k] = std::fabs(work) > allowed;
    if (driven_[k])
        return;
    const double leverPerTurn = EndsPerElement * ScaleOf(motion).tolerance;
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
        share.rounding = allowances[i].rounding;
        const bool byLever = !(Norm(j.move) > allowances[i].typing.lever) && Norm(j.turn) > 0;
        share.force = byLever ? Vector3{} : Scaled(j.move, forces);
        share.moment = Scaled(j.turn, moments + (byLever ? forces * leverPerTurn * leverPerTurn : 0.0));
        at_.push_back(share);
    }
}

void Shares::groupByJoint()
{
    order_.resize(at_.size());
    for (std::size_t e = 0; e < at_.size(); ++e)
        order_[e] = e;
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) { return at_[a].joint < at_[b].joint; });
    groupOf_.assign(at_.size(), 0);
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (i == 0 || at_[order_[i]].joint != at_[order_[i - 1]].joint)
            groupStart_.push_back(i);
        groupOf_[order_[i]] = groupStart_.size() - 1;
    }
    groupStart_.push_back(order_.size());
    change_.assign(groupStart_.size() - 1, JointLoad{});
}

// The work each joint's loads do along a motion within that joint's own rounding is its rounding: taken out
// there, so that each joint keeps its load as meant (the top of a column leaning a millimetre out of a
// frame's plane loses what its lean gave its load, and no other joint gains it). Per joint, the combination
// of those motions' changes that takes each one's work (a small system, one equation a motion).
void Shares::takeOutEachJointsOwn()
{
    std::vector<std::size_t> own;
    for (std::size_t g = 0; g + 1 < groupStart_.size(); ++g) {
        own.clear();
        for (std::size_t i = groupStart_[g]; i < groupStart_[g + 1]; ++i)
            if (std::fabs(at_[order_[i]].work) <= at_[order_[i]].rounding)
                own.push_back(order_[i]);
        const std::size_t m = own.size();
        JointLoad& change = change_[g];
        if (m == 1) {
            const ShareAt& share = at_[own.front()];
            const double h = workOf(share, share.force, share.moment);
            if (h != 0) {
                change.force = Scaled(share.force, share.work / h);
                change.moment = Scaled(share.moment, share.work / h);
            }
            continue;
        }
        if (m == 0)
            continue;
        std::vector<double> h(m * m, 0.0), work(m, 0.0);
        for (std::size_t a = 0; a < m; ++a) {
            work[a] = at_[own[a]].work;
            for (std::size_t b = 0; b < m; ++b)
                h[a * m + b] = workOf(at_[own[a]], at_[own[b]].force, at_[own[b]].moment);
        }
        const std::vector<double> amount = SolveSmallSystem(std::move(h), std::move(work), m);
        for (std::size_t b = 0; b < m; ++b) {
            change.force = Plus(change.force, Scaled(at_[own[b]].force, amount[b]));
            change.moment = Plus(change.moment, Scaled(at_[own[b]].moment, amount[b]));
        }
    }
}

// The work left along each motion once its joints' own shares are out; none where it is no more than
// TermNoise of its rounding, which shows nowhere.
std::vector<double> Shares::workLeft() const
{
    std::vector<double> left(driven_.size(), 0.0), rounding(driven_.size(), 0.0);
    for (std::size_t e = 0; e < at_.size(); ++e) {
        const JointLoad& change = change_[groupOf_[e]];
        left[at_[e].motion] += at_[e].work - workOf(at_[e], change.force, change.moment);
        rounding[at_[e].motion] += at_[e].rounding;
    }
    for (std::size_t k = 0; k < left.size(); ++k)
        if (std::fabs(left[k]) <= TermNoise * rounding[k])
            left[k] = 0;
    return left;
}

// What the work along each motion has beyond its joints' own (loads that balance each other along it, each
// far above its rounding, and the typing's lever at a joint that moves by it alone) goes to every loaded joint
// the motions move, by the changes above: the amounts that leave each motion of a group without work. The
// motions that meet one with work left at a loaded joint, through each other, are solved together.
void Shares::spreadTheRest(const std::vector<double>& left)
{
    const std::size_t n = driven_.size();
    JoinedSets joined(static_cast<int>(n));
    for (std::size_t g = 0; g + 1 < groupStart_.size(); ++g)
        for (std::size_t i = groupStart_[g] + 1; i < groupStart_[g + 1]; ++i)
            joined.Join(static_cast<int>(at_[order_[groupStart_[g]]].motion), static_cast<int>(at_[order_[i]].motion));
    std::vector<char> withWork(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        if (left[k] != 0)
            withWork[static_cast<std::size_t>(joined.Find(static_cast<int>(k)))] = 1;
    std::map<int, std::vector<std::size_t>> groups;
    for (std::size_t k = 0; k < n; ++k)
        if (const int root = joined.Find(static_cast<int>(k)); withWork[static_cast<std::size_t>(root)])
            groups[root].push_back(k);
    std::vector<std::vector<std::size_t>> entriesOf(n);
    for (std::size_t e = 0; e < at_.size(); ++e)
        entriesOf[at_[e].motion].push_back(e);
    std::vector<std::size_t> place(n, 0);
    for (const auto& [root, group] : groups) {
        const std::size_t m = group.size();
        for (std::size_t a = 0; a < m; ++a)
            place[group[a]] = a;
        std::vector<double> h(m * m, 0.0), rest(m, 0.0);
        for (std::size_t a = 0; a < m; ++a) {
            rest[a] = left[group[a]];
            for (const std::size_t along : entriesOf[group[a]]) {
                const std::size_t g = groupOf_[along];
                for (std::size_t i = groupStart_[g]; i < groupStart_[g + 1]; ++i) {
                    const ShareAt& by = at_[order_[i]];
                    h[a * m + place[by.motion]] += workOf(at_[along], by.force, by.moment);
                }
            }
        }
        const std::vector<double> amount = SolveSmallSystem(std::move(h), std::move(rest), m);
        for (std::size_t a = 0; a < m; ++a)
            for (const std::size_t e : entriesOf[group[a]]) {
                JointLoad& change = change_[groupOf_[e]];
                change.force = Plus(change.force, Scaled(at_[e].force, amount[a]));
                change.moment = Plus(change.moment, Scaled(at_[e].moment, amount[a]));
            }
    }
}

std::vector<LoadShare> Shares::TakeOut()
{
    takeOutEachJointsOwn();
    const std::vector<double> left = workLeft();
    if (std::any_of(left.begin(), left.end(), [](double w) { return w != 0; }))
        spreadTheRest(left);
    std::vector<LoadShare> shares;
    for (std::size_t g = 0; g + 1 < groupStart_.size(); ++g) {
        const int joint = at_[order_[groupStart_[g]]].joint;
        const JointLoad& change = change_[g];
        for (int d = 0; d < DirectionCount; ++d) {
            const double value = (IsTurn(d) ? change.moment : change.force)[static_cast<std::size_t>(d % 3)];
            if (value == 0 || !loads_.carried(joint, d))
                continue;
            loads_.add(joint, d, -value);
            shares.push_back({joint, d, value});
        }
    }
    return shares;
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
    return JudgeLoadsAlongMotion(LoadsAlongMotion(motion, loads), ScaleOf(motion));
}

std::vector<LoadShare> TakeOutSharesAlong(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads)
{
    return JudgeAndTakeOutShares(motions, loads).shares;
}

double TypingTurnOfLoads(const FreeMotion& motion)
{
    const std::vector<JointLoadAlongMotion> joints = unloadedJointsOf(motion);
    const MotionScale scale = ScaleOf(motion);
    const std::vector<JointAllowance> allowances = AllowancesAtJoints(joints, scale);
    double turn = motion.shortest > 0 ? EndsPerElement * scale.tolerance / motion.shortest : 0;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const double move = Norm(joints[i].move);
        const JointTyping& typing = allowances[i].typing;
        if (move > typing.lever)
            turn = std::max(turn, typing.lever / move + (typing.ownTurn ? scale.axisTilt : 0.0));
    }
    return turn;
}

JudgedMotions JudgeAndTakeOutShares(const std::vector<const FreeMotion*>& motions, const FrameLoads& loads)
{
    JudgedMotions judged;
    if (motions.empty())
        return judged;
    // Every motion is judged and its share worked out on the loads as they stand; then the shares go, where
    // no motion is driven.
    Shares shares(motions, loads);
    for (std::size_t k = 0; k < motions.size(); ++k)
        judged.driven.push_back(shares.Driven(k) ? 1 : 0);
    if (std::none_of(judged.driven.begin(), judged.driven.end(), [](char d) { return d != 0; }))
        judged.shares = shares.TakeOut();
    return judged;
}

DrivingLoad DrivingLoadOf(const std::vector<LoadWork>& parts)
{
    // Each load: a joint's own (by its joint, first) or a member's; of two alike the first.
    using Key = std::pair<int, int>;
    auto keyOf = [](const LoadWork& w) { return w.member > 0 ? Key{1, w.member} : Key{0, w.joint}; };
    std::map<Key, double> byLoad;
    for (const LoadWork& w : parts)
        byLoad[keyOf(w)] += w.work;
    Key driving{};
    double largest = 0;
    for (const auto& [key, work] : byLoad)
        if (std::fabs(work) > largest) {
            largest = std::fabs(work);
            driving = key;
        }
    DrivingLoad load;
    if (!(largest > 0))
        return load;
    // The joint where it does most, and the direction there.
    std::map<int, double> byJoint;
    for (const LoadWork& w : parts)
        if (keyOf(w) == driving)
            byJoint[w.joint] += w.work;
    double most = -1;
    for (const auto& [joint, work] : byJoint)
        if (std::fabs(work) > most) {
            most = std::fabs(work);
            load.joint = joint;
        }
    most = -1;
    for (const LoadWork& w : parts)
        if (keyOf(w) == driving && w.joint == load.joint && std::fabs(w.work) > most) {
            most = std::fabs(w.work);
            load.direction = w.direction;
        }
    load.member = driving.first == 1 ? driving.second : 0;
    return load;
}

}  // namespace platform::mechanics
