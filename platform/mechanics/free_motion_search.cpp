#include "platform/mechanics/free_motion_search.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/element_geometry.h"
#include "platform/mechanics/frame_parts.h"
#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/loads_on_free_motions.h"
#include "platform/mechanics/motion_restraints.h"
#include "platform/mechanics/part_kinematics.h"
#include "platform/mechanics/part_layings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// What the search of one part finds, put together with the other parts' in part order.
struct PartFindings {
    std::vector<FreeMotion> motions;
    std::vector<MechanismFound> mechanisms;
    bool laid = false;
    std::exception_ptr fault;  // what the search threw
};

// Parts are handed to the threads in batches of consecutive parts of at least this many joints and
// elements together, so that the many small parts of a structure (separate beams) go out a few at a time;
// some four batches a thread, so that a thread held up by other programs leaves its share to others.
constexpr std::size_t BatchWork = 256;

std::vector<std::size_t> partBatches(const std::vector<FramePart>& parts, int threads)
{
    auto workOf = [](const FramePart& part) { return part.joints.size() + part.elements.size(); };
    std::size_t total = 0;
    for (const FramePart& part : parts)
        total += workOf(part);
    const std::size_t target = std::max(BatchWork, total / (4 * static_cast<std::size_t>(std::max(threads, 1))));
    std::vector<std::size_t> batches{0};
    std::size_t work = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        work += workOf(parts[p]);
        if (work >= target || p + 1 == parts.size()) {
            batches.push_back(p + 1);
            work = 0;
        }
    }
    return batches;
}

// The local joint a motion moves most and the direction: a move before any turn, a turn only where it
// moves no joint.
std::pair<int, int> mostMoved(const JointMotions& motion)
{
    double largest = 0;
    for (const auto& m : motion)
        largest = std::max({largest, Norm(m[0]), Norm(m[1])});
    std::pair<int, int> named{0, MoveX};
    for (const int kind : {0, 1}) {
        double size = 0;
        for (std::size_t i = 0; i < motion.size(); ++i)
            for (int a = 0; a < 3; ++a)
                if (std::fabs(motion[i][static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]) > size * (1 + AlikeShare)) {
                    size = std::fabs(motion[i][static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]);
                    named = {static_cast<int>(i), 3 * kind + a};
                }
        if (size > MovesBeforeTurns * largest)
            break;
    }
    return named;
}

// The same for a motion given as sparse terms (local joint · 6 + direction, value), in one pass over them:
// its largest move, or its largest turn where no move reaches a millionth of the largest term; of terms
// alike to rounding, the first joint direction.
std::pair<int, int> mostMoved(const std::vector<std::pair<std::size_t, double>>& terms)
{
    double largest = 0, move = 0, turn = 0;
    std::size_t moveAt = 0, turnAt = 0;
    auto better = [](double v, std::size_t c, double size, std::size_t at) {
        return v > size * (1 + AlikeShare) || (v * (1 + AlikeShare) >= size && c < at);
    };
    for (const auto& [c, value] : terms) {
        const double v = std::fabs(value);
        largest = std::max(largest, v);
        if (IsTurn(static_cast<int>(c % DirectionCount))) {
            if (better(v, c, turn, turnAt) || turn == 0) {
                turn = v;
                turnAt = c;
            }
        } else if (better(v, c, move, moveAt) || move == 0) {
            move = v;
            moveAt = c;
        }
    }
    const std::size_t at = move > MovesBeforeTurns * largest ? moveAt : turnAt;
    return {static_cast<int>(at / DirectionCount), static_cast<int>(at % DirectionCount)};
}

// The share of a motion's squared size (moves, and turns times `length`) that stands on its largest joint.
double shareOfOneJoint(const JointMotions& motion, double length, int& joint)
{
    double total = 0, largest = 0;
    for (std::size_t i = 0; i < motion.size(); ++i) {
        const double size = Dot(motion[i][0], motion[i][0]) + length * length * Dot(motion[i][1], motion[i][1]);
        total += size;
        if (size > largest) {
            largest = size;
            joint = static_cast<int>(i);
        }
    }
    return total > 0 ? largest / total : 0;
}

// Whether a motion (per local joint its move and turn) is, to a thousandth, a rigid motion of the part:
// moves t + w × r and turns w, compared on the joint directions `counted` (local joint · 6 + direction) in
// moves and turns times `length`.
bool isRigidMotion(const JointMotions& motion, const std::vector<Vector3>& places, const std::vector<std::uint8_t>& counted,
                   double length)
{
    Vector3 centre{};
    for (const Vector3& p : places)
        centre = Plus(centre, p);
    centre = Scaled(centre, 1.0 / double(std::max<std::size_t>(places.size(), 1)));
    const auto valueAt = [&](const std::array<Vector3, 2>& m, int d) {
        return IsTurn(d) ? length * m[1][static_cast<std::size_t>(d - TurnX)] : m[0][static_cast<std::size_t>(d)];
    };
    // The rigid motions' values on the counted directions, made orthonormal, and what they leave of the motion.
    std::vector<std::vector<double>> basis;
    for (int r = 0; r < DirectionCount; ++r) {
        std::vector<double> g;
        for (std::size_t i = 0; i < places.size(); ++i) {
            std::array<Vector3, 2> rigid{};
            if (r < 3)
                rigid[0][static_cast<std::size_t>(r)] = 1;
            else {
                rigid[1][static_cast<std::size_t>(r - 3)] = 1;
                rigid[0] = Cross(rigid[1], Minus(places[i], centre));
            }
            for (int d = 0; d < DirectionCount; ++d)
                if (counted[i * DirectionCount + static_cast<std::size_t>(d)])
                    g.push_back(valueAt(rigid, d));
        }
        double own = 0;
        for (const double x : g)
            own += x * x;
        const double left = RemovePartsAlong(g, basis, static_cast<int>(g.size()));
        if (!(left > IndependentShare * own) || !(own > 0))
            continue;
        for (double& x : g)
            x /= std::sqrt(left);
        basis.push_back(std::move(g));
    }
    std::vector<double> v;
    for (std::size_t i = 0; i < motion.size(); ++i)
        for (int d = 0; d < DirectionCount; ++d)
            if (counted[i * DirectionCount + static_cast<std::size_t>(d)])
                v.push_back(valueAt(motion[i], d));
    double size = 0;
    for (const double x : v)
        size += x * x;
    const double left = RemovePartsAlong(v, basis, static_cast<int>(v.size()));
    return size > 0 && left <= RigidShare * RigidShare * size;
}


// A motion given per joint direction of the part (local joint · 6 + direction) as per local joint its
// move and turn.
JointMotions jointMotionsOf(const std::vector<double>& dense, std::size_t joints)
{
    JointMotions motion(joints);
    for (std::size_t c = 0; c < dense.size(); ++c)
        motion[c / DirectionCount][IsTurn(static_cast<int>(c % DirectionCount)) ? 1 : 0][c % 3] = dense[c];
    return motion;
}

JointMotions jointMotionsOf(const std::vector<std::pair<std::size_t, double>>& terms, std::size_t joints)
{
    JointMotions motion(joints);
    for (const auto& [c, v] : terms)
        motion[c / DirectionCount][IsTurn(static_cast<int>(c % DirectionCount)) ? 1 : 0][c % 3] = v;
    return motion;
}

// The motions the kinds judge: the dense ones, and those of a rigid body of several joints alone on an
// axis of its own (a beam on two hinged columns swaying along itself). An axis of one joint alone that no
// row touches is that joint's, whatever else moves. A part whose joints move as one body has only the
// rigid motions of that body: free, or not.
std::vector<std::vector<double>> motionsJudged(const PartKinematics::Motions& modes, bool oneBody, std::size_t joints)
{
    std::vector<std::vector<double>> judged = modes.modes;
    for (const auto& own : modes.own) {
        if (oneBody)
            break;
        const bool severalJoints = std::any_of(own.begin(), own.end(), [&](const auto& term) {
            return term.first / DirectionCount != own.front().first / DirectionCount;
        });
        if (!severalJoints)
            continue;
        std::vector<double> dense(joints * DirectionCount, 0.0);
        for (const auto& [c, v] : own)
            dense[c] = v;
        judged.push_back(std::move(dense));
    }
    return judged;
}

// Joints that rigid elements join, over the whole frame (laying keeps every element's kind): per joint the
// joint that stands for its body, as a plain table, since walking the joined sets halves their paths,
// which the parts' threads must not do at once.
std::vector<int> rigidBodiesOf(const FrameStructure& frame)
{
    const std::size_t joints = frame.joints.size();
    std::vector<int> bodyOf(joints);
    JoinedSets bodies(static_cast<int>(joints) - 1);
    for (const FrameElement& element : frame.elements)
        if (element.rigid && element.joinedI && element.joinedJ &&
            frame.joints[static_cast<std::size_t>(element.jointI)].place != frame.joints[static_cast<std::size_t>(element.jointJ)].place)
            bodies.Join(element.jointI, element.jointJ);
    for (std::size_t j = 0; j < joints; ++j)
        bodyOf[j] = bodies.Find(static_cast<int>(j));
    return bodyOf;
}

// Per part, whether it is searched: one rigid body that a support holds in every direction at a joint (a
// rigid-jointed building on fixed feet) has no free motion, laid or not.
std::vector<char> partsSearched(const FrameStructure& frame, const std::vector<FramePart>& parts, const std::vector<int>& bodyOf)
{
    std::vector<char> searched(parts.size(), 1);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const FramePart& part = parts[p];
        const int root = bodyOf[static_cast<std::size_t>(part.joints.front())];
        const bool oneBody = std::all_of(part.joints.begin(), part.joints.end(), [&](int j) { return bodyOf[static_cast<std::size_t>(j)] == root; });
        searched[p] = !(oneBody && std::any_of(part.joints.begin(), part.joints.end(), [&](int j) {
            const FrameJoint& joint = frame.joints[static_cast<std::size_t>(j)];
            return (joint.held & frame.space) == frame.space;
        }));
    }
    return searched;
}

// What the searches of the parts share: the frame and how to search it, its rigid bodies, and per element
// the axis its section axes were given for and its geometry as its joints stand, per joint its local
// number. Each part reads and writes only its own joints' and elements' entries.
struct SharedSearch {
    FrameStructure& frame;
    const FreeMotionSearch& search;
    std::vector<int> bodyOf;
    std::vector<Vector3> typedAlong;
    std::vector<ElementGeometry> geometry;
    std::vector<int> localOf;

    // The geometry of the part's elements worked out again at its joints' places.
    void refresh(const FramePart& part)
    {
        for (const int e : part.elements)
            geometry[static_cast<std::size_t>(e)] = GeometryOf(frame, frame.elements[static_cast<std::size_t>(e)], typedAlong[static_cast<std::size_t>(e)]);
    }
};

// The search of one part: its layings, its mechanism (exact, or within the typing) and its free motions.
// The part's elements at each of its joints (local), those whose both ends move with their joints: element
// indices, joint k's from start[k] to start[k + 1].
struct ElementsAtJoints {
    std::vector<int> start, elements;
};

class PartSearch {
public:
    PartSearch(SharedSearch& shared, const FramePart& part, std::size_t index)
        : shared_(shared), frame_(shared.frame), search_(shared.search), part_(part), index_(index)
    {
    }

    void Run(PartFindings& found);

private:
    void measure();
    LayingReach layingReach() const { return {measure_.tolerance, LaidAlready(measure_.shortest, measure_.reach)}; }
    bool keepLaying(const Laying& laying);
    void notePlacesAndMoves();
    void findMechanism(const PartKinematics& kinematics, const PartKinematics::Motions& modes, const KeepLaying& keep,
                       PartFindings& found);
    void addFreeMotions(PartKinematics::Motions modes, double lref, bool oneBody, PartFindings& found) const;
    ElementsAtJoints elementsAtJoints() const;
    std::vector<std::pair<int, Vector3>> pivotsOf(const std::vector<MotionTerm>& terms, std::optional<ElementsAtJoints>& elementsAt) const;
    std::optional<std::pair<int, int>> stillLineOf(const std::vector<MotionTerm>& terms, std::optional<ElementsAtJoints>& elementsAt) const;
    double axisTiltOf(const std::optional<std::pair<int, int>>& still) const;
    std::vector<std::pair<int, Vector3>> axisTurnsOf(const std::vector<MotionTerm>& terms, const std::optional<std::pair<int, int>>& still) const;

    SharedSearch& shared_;
    FrameStructure& frame_;
    const FreeMotionSearch& search_;
    const FramePart& part_;
    std::size_t index_;
    bool laidBefore_ = false;
    PartMeasure measure_;
    std::optional<std::size_t> typedMotions_;  // the free motions as typed, once a laying of some joints asks
    std::vector<Vector3> before_;              // the places a laying replaced
    std::vector<Vector3> places_;              // per local joint
    std::vector<std::uint8_t> moves_;          // per local joint direction: it has an equation
};

void PartSearch::Run(PartFindings& found)
{
    for (const int j : part_.joints)
        laidBefore_ = laidBefore_ || frame_.joints[static_cast<std::size_t>(j)].laid;
    for (const int e : part_.elements)
        shared_.typedAlong[static_cast<std::size_t>(e)] = AxisOf(frame_, frame_.elements[static_cast<std::size_t>(e)]).along;
    shared_.refresh(part_);
    measure();

    // Laid whole on a line or plane (or on its foundation's lines), the part has a free motion (a spin
    // its supports leave, a motion across its plane, a slide along its foundation), exact where as
    // typed it is one only nearly: within the typing of it, the part is meant so. Some of its joints
    // laid (its supports on a line) must free a motion it has not as typed. A mechanism so found
    // refuses the run on the next search. A laying that frees nothing (a line whose spin a fixed support
    // holds) changes nothing that is free, so the part stays as typed.
    const KeepLaying keep = [this](const Laying& laying) { return keepLaying(laying); };
    // A part laid once is not laid again as a whole: the next search finds its motions there.
    if (search_.lay && !laidBefore_ && OfferLayings(frame_, part_, layingReach(), keep)) {
        found.laid = true;
        return;  // found again on the laid places by the next search
    }

    PartKinematics kinematics(frame_, part_, shared_.geometry, shared_.bodyOf, shared_.localOf);
    PartKinematics::Motions modes = kinematics.FreeMotions();
    notePlacesAndMoves();
    findMechanism(kinematics, modes, keep, found);
    if (found.laid)
        return;
    // A slide of the part that only its foundation, kinked beyond the typing, holds (the program says
    // whether, and keeps it): the structure as typed, soft along it.
    if (search_.heldAsTyped && found.mechanisms.empty() &&
        std::any_of(part_.elements.begin(), part_.elements.end(), [&](int e) { return frame_.elements[static_cast<std::size_t>(e)].bed; }))
        search_.heldAsTyped(frame_, part_, kinematics.LeastResistedRigidMotion(), measure_);
    if (modes.size() == 0)
        return;
    addFreeMotions(std::move(modes), kinematics.MeanLength(), kinematics.OneBody(), found);
}

// The part's shortest element, the largest coordinate of its joints, the diagonal of their box and its
// typing tolerance.
void PartSearch::measure()
{
    double& shortest = measure_.shortest;
    for (const int e : part_.elements)
        if (const ElementGeometry& g = shared_.geometry[static_cast<std::size_t>(e)]; g.valid)
            shortest = shortest == 0 ? g.length : std::min(shortest, g.length);
    Vector3 low = frame_.joints[static_cast<std::size_t>(part_.joints.front())].place, high = low;
    for (const int j : part_.joints) {
        const Vector3& p = frame_.joints[static_cast<std::size_t>(j)].place;
        measure_.reach = std::max(measure_.reach, ReachOf(p));
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    measure_.extent = Norm(Minus(high, low));
    measure_.tolerance = TypingTolerance(shortest, measure_.reach);
}

// Lays the part as `laying` says and keeps it where that gives the part a free motion (the whole part laid on
// the line or plane its joints fit, or a part on a foundation on a line along an axis) or more free motions
// than as typed (some of its joints laid, or a part on no foundation, on one line already, turned onto an
// axis); else puts its joints back.
bool PartSearch::keepLaying(const Laying& laying)
{
    // A part on a foundation is laid plumb or level all the same: its beds carry the part of a span load
    // square to its line within the element, so the loads judged along its slide (the forces at its joints)
    // would leave out what that load does along a sloping line.
    const bool onBed = std::any_of(part_.elements.begin(), part_.elements.end(), [&](int e) { return frame_.elements[static_cast<std::size_t>(e)].bed; });
    const bool beyondTyped = !laying.whole || (laying.ontoAxis && !onBed);
    if (beyondTyped && !typedMotions_)
        typedMotions_ = PartKinematics(frame_, part_, shared_.geometry, shared_.bodyOf, shared_.localOf).FreeMotions().size();
    if (!Lay(frame_, part_, laying, before_))
        return false;
    shared_.refresh(part_);
    const std::size_t laid = PartKinematics(frame_, part_, shared_.geometry, shared_.bodyOf, shared_.localOf).FreeMotions().size();
    if (beyondTyped ? laid > *typedMotions_ : laid > 0)
        return true;
    for (std::size_t i = 0; i < laying.joints.size(); ++i)
        frame_.joints[static_cast<std::size_t>(laying.joints[i])].place = before_[i];
    shared_.refresh(part_);
    return false;
}

void PartSearch::notePlacesAndMoves()
{
    moves_.assign(part_.joints.size() * DirectionCount, 0);
    for (std::size_t i = 0; i < part_.joints.size(); ++i) {
        const FrameJoint& joint = frame_.joints[static_cast<std::size_t>(part_.joints[i])];
        places_.push_back(joint.place);
        for (int d = 0; d < DirectionCount; ++d)
            moves_[i * DirectionCount + static_cast<std::size_t>(d)] = Has(joint.unknowns & frame_.space, d) ? 1 : 0;
    }
}

// A mechanism among the free motions, or one within the typing that no line or plane explains; a joint
// the rows leave nearly free on its own may instead be laid in line with its neighbours (`found.laid`).
void PartSearch::findMechanism(const PartKinematics& kinematics, const PartKinematics::Motions& modes, const KeepLaying& keep,
                               PartFindings& found)
{
    const int p = static_cast<int>(index_);
    const double lref = kinematics.MeanLength();
    const std::vector<std::vector<double>> judged = motionsJudged(modes, kinematics.OneBody(), part_.joints.size());
    const MechanismAt exact = judged.empty() ? MechanismAt{} : MechanismAmong(judged, places_, moves_, lref, frame_.space == AllDirections, layingReach().standing);
    if (exact.joint >= 0) {
        // Named by the joint it moves most and the direction it moves in (a turn only where it moves no
        // joint): a flat three-hinged arch by its crown across the line, not by a pin's turn that is as large
        // in the measure the kinds are judged in. On a laid part it is the mechanism the typing is within.
        const auto [at, direction] = mostMoved(jointMotionsOf(exact.motion, part_.joints.size()));
        found.mechanisms.push_back({part_.joints[static_cast<std::size_t>(at)], direction, p, laidBefore_, false, measure_.tolerance});
        return;
    }
    const auto near = kinematics.NearMechanism(measure_.tolerance);
    if (!near)
        return;
    // Within the typing of a mechanism no line or plane explains (a three-hinged arch whose crown
    // stands a hair off the line of its pins): its forces would follow the lever typed. A joint the
    // rows leave nearly free on its own may be meant in line with its neighbours.
    int joint = 0;
    if (search_.lay && shareOfOneJoint(near->motion, lref, joint) >= OneJointShare &&
        OfferLayingOfJointWithItsNeighbours(frame_, part_, part_.joints[static_cast<std::size_t>(joint)], layingReach(), keep)) {
        found.laid = true;
        return;
    }
    const bool rigid = isRigidMotion(near->motion, places_, moves_, lref);
    if (!(rigid && search_.heldAsTyped && search_.heldAsTyped(frame_, part_, *near, measure_))) {
        const auto [at, direction] = mostMoved(near->motion);
        found.mechanisms.push_back({part_.joints[static_cast<std::size_t>(at)], direction, p, true, rigid, measure_.tolerance});
    }
}

ElementsAtJoints PartSearch::elementsAtJoints() const
{
    ElementsAtJoints at;
    at.start.assign(part_.joints.size() + 1, 0);
    auto eachEnd = [this](auto&& take) {
        for (const int e : part_.elements) {
            const FrameElement& element = frame_.elements[static_cast<std::size_t>(e)];
            if (element.joinedI && element.joinedJ) {
                take(e, element.jointI);
                take(e, element.jointJ);
            }
        }
    };
    eachEnd([&](int, int joint) { ++at.start[static_cast<std::size_t>(shared_.localOf[static_cast<std::size_t>(joint)]) + 1]; });
    for (std::size_t k = 1; k < at.start.size(); ++k)
        at.start[k] += at.start[k - 1];
    at.elements.resize(static_cast<std::size_t>(at.start.back()));
    std::vector<int> next(at.start.begin(), at.start.end() - 1);
    eachEnd([&](int e, int joint) { at.elements[static_cast<std::size_t>(next[static_cast<std::size_t>(shared_.localOf[static_cast<std::size_t>(joint)])]++)] = e; });
    return at;
}

// At each joint a motion (`terms`, frame joints, joint by joint) moves without turning it, the turn of each
// element at it square to its axis: the element's axis crossed with the move of its far end against the
// joint's, over its length; by joint. `elementsAt` is worked out when first needed.
std::vector<std::pair<int, Vector3>> PartSearch::pivotsOf(const std::vector<MotionTerm>& terms, std::optional<ElementsAtJoints>& elementsAt) const
{
    struct Moving {
        int joint = 0;
        Vector3 move{};
        bool turns = false;
    };
    std::vector<Moving> moving;
    for (const MotionTerm& t : terms) {
        if (moving.empty() || moving.back().joint != t.joint)
            moving.push_back({t.joint, {}, false});
        if (IsTurn(t.direction))
            moving.back().turns = moving.back().turns || t.value != 0;
        else
            moving.back().move[static_cast<std::size_t>(t.direction)] = t.value;
    }
    if (std::all_of(moving.begin(), moving.end(), [](const Moving& m) { return m.turns || Norm(m.move) == 0; }))
        return {};
    if (!elementsAt)
        elementsAt = elementsAtJoints();
    std::sort(moving.begin(), moving.end(), [](const Moving& a, const Moving& b) { return a.joint < b.joint; });
    auto moveOf = [&moving](int joint) {
        const auto at = std::lower_bound(moving.begin(), moving.end(), joint, [](const Moving& m, int j) { return m.joint < j; });
        return at != moving.end() && at->joint == joint ? at->move : Vector3{};
    };
    std::vector<std::pair<int, Vector3>> pivots;
    for (const Moving& m : moving) {
        if (m.turns || Norm(m.move) == 0)
            continue;
        const std::size_t local = static_cast<std::size_t>(shared_.localOf[static_cast<std::size_t>(m.joint)]);
        for (int k = elementsAt->start[local]; k < elementsAt->start[local + 1]; ++k) {
            const FrameElement& element = frame_.elements[static_cast<std::size_t>(elementsAt->elements[static_cast<std::size_t>(k)])];
            const ElementAxis axis = AxisOf(frame_, element);
            if (!(axis.length > 0))
                continue;
            const int far = element.jointI == m.joint ? element.jointJ : element.jointI;
            const Vector3 turn = Scaled(Cross(axis.along, Minus(moveOf(far), m.move)), 1 / axis.length);
            if (Norm(turn) > 0)
                pivots.push_back({m.joint, turn});
        }
    }
    return pivots;
}

// The line that sets the axis of a motion's turns (`terms`, frame joints, joint by joint): the joints it leaves
// still that its turning bodies meet (those that turn with it without moving, and the far ends of the elements
// at the joints it moves that it does not move) set it where two of them do, through the two farthest apart
// (the one farthest from the first, and the one farthest from it). Where fewer than two stand still, the
// supports' directions set the axis (none).
// How far the typing may turn that axis (axisTiltOf): it moves each joint by up to the tolerance, which turns
// the line through two D apart by up to twice that over D (D at least the shortest element); nothing where
// the supports set it.
std::optional<std::pair<int, int>> PartSearch::stillLineOf(const std::vector<MotionTerm>& terms, std::optional<ElementsAtJoints>& elementsAt) const
{
    struct Touched {
        int joint = 0;
        bool moves = false, turns = false;
    };
    std::vector<Touched> touched;
    for (const MotionTerm& t : terms) {
        if (touched.empty() || touched.back().joint != t.joint)
            touched.push_back({t.joint, false, false});
        (IsTurn(t.direction) ? touched.back().turns : touched.back().moves) |= t.value != 0;
    }
    if (std::none_of(touched.begin(), touched.end(), [](const Touched& t) { return t.turns; }))
        return std::nullopt;
    std::sort(touched.begin(), touched.end(), [](const Touched& a, const Touched& b) { return a.joint < b.joint; });
    auto moves = [&touched](int joint) {
        const auto at = std::lower_bound(touched.begin(), touched.end(), joint, [](const Touched& t, int j) { return t.joint < j; });
        return at != touched.end() && at->joint == joint && at->moves;
    };
    if (!elementsAt)
        elementsAt = elementsAtJoints();
    std::vector<int> still;
    for (const Touched& t : touched) {
        if (!t.moves && !t.turns)
            continue;
        if (!t.moves) {
            // On the axis of what turns it; its elements' far ends set nothing (a hinge's far side).
            still.push_back(t.joint);
            continue;
        }
        const std::size_t local = static_cast<std::size_t>(shared_.localOf[static_cast<std::size_t>(t.joint)]);
        for (int k = elementsAt->start[local]; k < elementsAt->start[local + 1]; ++k) {
            const FrameElement& element = frame_.elements[static_cast<std::size_t>(elementsAt->elements[static_cast<std::size_t>(k)])];
            const int far = element.jointI == t.joint ? element.jointJ : element.jointI;
            if (!moves(far))
                still.push_back(far);
        }
    }
    if (still.size() < 2)
        return std::nullopt;
    auto farthestFrom = [&](int from) {
        const Vector3& p = frame_.joints[static_cast<std::size_t>(from)].place;
        int farthest = from;
        double distance = 0;
        for (const int j : still)
            if (const double d = Norm(Minus(frame_.joints[static_cast<std::size_t>(j)].place, p)); d > distance) {
                distance = d;
                farthest = j;
            }
        return std::pair{farthest, distance};
    };
    const int one = farthestFrom(still.front()).first;
    const auto [other, apart] = farthestFrom(one);
    if (!(apart > 0))
        return std::nullopt;
    return std::pair{one, other};
}

double PartSearch::axisTiltOf(const std::optional<std::pair<int, int>>& still) const
{
    if (!still)
        return 0;
    const double apart = Norm(Minus(frame_.joints[static_cast<std::size_t>(still->second)].place, frame_.joints[static_cast<std::size_t>(still->first)].place));
    return EndsPerElement * measure_.tolerance / std::max(apart, measure_.shortest);
}

// At each joint a motion (`terms`) moves as a turn about the line of the two still joints `still` would (its
// move square, within RigidShare, to the plane of the line and the joint), that turn: the move over the
// joint's distance from the line, about the line. A joint moved otherwise (across the line in that plane: the
// crown of a flat arch moving alone) has none.
std::vector<std::pair<int, Vector3>> PartSearch::axisTurnsOf(const std::vector<MotionTerm>& terms, const std::optional<std::pair<int, int>>& still) const
{
    std::vector<std::pair<int, Vector3>> turns;
    if (!still)
        return turns;
    const Vector3& from = frame_.joints[static_cast<std::size_t>(still->first)].place;
    const Vector3 line = Minus(frame_.joints[static_cast<std::size_t>(still->second)].place, from);
    const Vector3 along = Scaled(line, 1 / Norm(line));
    for (std::size_t t = 0; t < terms.size();) {
        const int joint = terms[t].joint;
        Vector3 move{};
        for (; t < terms.size() && terms[t].joint == joint; ++t)
            if (!IsTurn(terms[t].direction))
                move[static_cast<std::size_t>(terms[t].direction)] = terms[t].value;
        const double size = Norm(move);
        if (!(size > 0))
            continue;
        const Vector3 arm = Minus(frame_.joints[static_cast<std::size_t>(joint)].place, from);
        const Vector3 square = Minus(arm, Scaled(along, Dot(arm, along)));
        const double distance = Norm(square);
        if (!(distance > 0))
            continue;
        const double turned = Dot(move, Cross(along, Scaled(square, 1 / distance)));
        if (!(size * size - turned * turned <= RigidShare * size * size))
            continue;
        turns.push_back({joint, Scaled(along, turned / distance)});
    }
    std::sort(turns.begin(), turns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return turns;
}

// The part's free motions, each held at a restraint of its own.
void PartSearch::addFreeMotions(PartKinematics::Motions modes, double lref, bool oneBody, PartFindings& found) const
{
    std::optional<ElementsAtJoints> elementsAt;
    double laidBy = 0;
    for (const int j : part_.joints)
        laidBy = std::max(laidBy, Norm(Minus(frame_.joints[static_cast<std::size_t>(j)].place, frame_.joints[static_cast<std::size_t>(j)].typed)));
    for (const RestrainedMotion& restrained : RestrainMotions(std::move(modes), part_.joints.size() * DirectionCount, lref)) {
        FreeMotion motion;
        motion.part = static_cast<int>(index_);
        motion.shortest = measure_.shortest > 0 ? measure_.shortest : lref;
        motion.partLength = std::max(measure_.extent, motion.shortest);  // a part of one joint: its shortest element
        motion.reach = measure_.reach;
        motion.tolerance = measure_.tolerance;
        motion.laidBy = laidBy;
        motion.alone = restrained.alone;

        motion.restraintJoint = part_.joints[restrained.restraint / DirectionCount];
        motion.restraintDirection = static_cast<int>(restrained.restraint % DirectionCount);
        const auto [named, direction] = mostMoved(restrained.terms);
        motion.namedJoint = part_.joints[static_cast<std::size_t>(named)];
        motion.namedDirection = direction;
        for (const auto& [c, v] : restrained.terms)
            motion.terms.push_back({part_.joints[c / DirectionCount], static_cast<int>(c % DirectionCount), v});
        motion.pivots = pivotsOf(motion.terms, elementsAt);
        const std::optional<std::pair<int, int>> still = stillLineOf(motion.terms, elementsAt);
        motion.axisTilt = axisTiltOf(still);
        motion.axisTurns = axisTurnsOf(motion.terms, still);
        motion.loadTurn = TypingTurnOfLoads(motion);
        // A motion of one body alone is one of the whole part only where that body is the part.
        motion.rigidOfPart = oneBody;
        if (!restrained.alone && !oneBody)
            motion.rigidOfPart = isRigidMotion(jointMotionsOf(restrained.terms, part_.joints.size()), places_, moves_, lref);
        // Laid for the run, the part has this motion exactly; one that moves it against its own joints
        // (not as a whole, which its supports leave free) is then one the typing is within.
        motion.withinTyping = laidBefore_ && !motion.rigidOfPart;
        found.motions.push_back(std::move(motion));
    }
}

}  // namespace

FreeMotionFindings FindFreeMotions(FrameStructure& frame, const FreeMotionSearch& search)
{
    FreeMotionFindings findings;
    const std::vector<FramePart> parts = PartsOf(frame);
    if (parts.empty())
        return findings;
    SharedSearch shared{frame, search, rigidBodiesOf(frame), {}, {}, {}};
    const std::vector<char> searched = partsSearched(frame, parts, shared.bodyOf);
    if (std::none_of(searched.begin(), searched.end(), [](char c) { return c != 0; }))
        return findings;
    // Each element's geometry is worked out for the parts that are searched (each part its own elements').
    shared.typedAlong.resize(frame.elements.size());
    shared.geometry.resize(frame.elements.size());
    shared.localOf.assign(frame.joints.size(), -1);

    // The parts are independent: each reads and writes only its own joints' places, its own elements'
    // geometry and its own joints' entries of `localOf`, and finds its motions into its own slot. They are
    // shared out in batches of consecutive parts and the findings put together in part order, so the result
    // is the same for any number of threads.
    std::vector<PartFindings> foundOf(parts.size());
    auto searchBatch = [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            if (!searched[p])
                continue;
            try {
                PartSearch(shared, parts[p], p).Run(foundOf[p]);
            } catch (...) {
                // Taken back to the calling thread (an exception must not leave a worker thread).
                foundOf[p].fault = std::current_exception();
                return;
            }
        }
    };
    const std::vector<std::size_t> batches = partBatches(parts, search.parallel ? search.threads : 1);
    if (batches.size() <= 2 || !search.parallel)
        searchBatch(0, parts.size());
    else
        search.parallel(batches.size() - 1, [&](std::size_t b) { searchBatch(batches[b], batches[b + 1]); });
    for (PartFindings& found : foundOf) {
        if (found.fault)
            std::rethrow_exception(found.fault);
        findings.motions.insert(findings.motions.end(), std::make_move_iterator(found.motions.begin()),
                                std::make_move_iterator(found.motions.end()));
        findings.mechanisms.insert(findings.mechanisms.end(), found.mechanisms.begin(), found.mechanisms.end());
        findings.partsLaid += found.laid ? 1 : 0;
    }
    return findings;
}

FreeMotionFindings FindFreeMotionsLaying(const std::function<FrameStructure()>& describe,
                                        const std::function<void(const FrameStructure&)>& takePlaces,
                                        const FreeMotionSearch& search)
{
    FreeMotionSearch pass = search;
    int laid = 0;
    for (int searches = 0;; ++searches) {
        FrameStructure frame = describe();
        pass.lay = search.lay && searches < thresholds::LayingPasses;
        FreeMotionFindings findings = FindFreeMotions(frame, pass);
        if (findings.partsLaid == 0) {
            findings.partsLaid = laid;
            return findings;
        }
        laid += findings.partsLaid;
        takePlaces(frame);
    }
}

}  // namespace platform::mechanics
