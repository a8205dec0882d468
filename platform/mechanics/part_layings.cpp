#include "platform/mechanics/part_layings.h"

#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/typed_fits.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

std::vector<Vector3> placesOf(const FrameStructure& frame, const std::vector<int>& joints)
{
    std::vector<Vector3> places;
    places.reserve(joints.size());
    for (const int j : joints)
        places.push_back(frame.joints[static_cast<std::size_t>(j)].place);
    return places;
}

// The spread of the points along coordinate k.
double spreadAlong(const std::vector<Vector3>& points, int k)
{
    double low = points.front()[static_cast<std::size_t>(k)], high = low;
    for (const Vector3& p : points) {
        low = std::min(low, p[static_cast<std::size_t>(k)]);
        high = std::max(high, p[static_cast<std::size_t>(k)]);
    }
    return high - low;
}

// The axis nearest a direction.
int nearestAxis(const Vector3& direction)
{
    int nearest = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(direction[static_cast<std::size_t>(k)]) > std::fabs(direction[static_cast<std::size_t>(nearest)]))
            nearest = k;
    return nearest;
}

// Offers the layings of groups of joints to `keep`, each checked against where its joints were typed.
class Offers {
public:
    Offers(const FrameStructure& frame, const LayingReach& reach, const KeepLaying& keep)
        : frame_(frame), tolerance_(reach.tolerance), standing_(reach.standing), keep_(keep)
    {
    }

    // The laying of `joints` (standing at `at`) onto `laid`, where it moves some joint and none further than
    // the tolerance from where it was typed; whether it was kept.
    bool offer(const std::vector<int>& joints, const std::vector<Vector3>& at, std::vector<Vector3> laid, bool whole, bool ontoAxis = false) const
    {
        bool moves = false;
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (!(Norm(Minus(laid[i], frame_.joints[static_cast<std::size_t>(joints[i])].typed)) <= tolerance_))
                return false;
            moves = moves || Norm(Minus(laid[i], at[i])) > standing_;
        }
        return moves && keep_({joints, std::move(laid), whole, ontoAxis});
    }

    bool offer(const std::vector<int>& joints, const std::vector<Vector3>& at, const FittedLine& line, bool whole, bool ontoAxis = false) const
    {
        return line.found && line.off <= tolerance_ && offer(joints, at, OntoLine(at, line), whole, ontoAxis);
    }

    bool offer(const std::vector<int>& joints, const std::vector<Vector3>& at, const FittedPlane& plane, bool whole) const
    {
        return plane.found && plane.off <= tolerance_ && offer(joints, at, OntoPlane(at, plane), whole);
    }

    // The lines a group of joints may be meant on, in order: plumb or level, where it stands nearest the
    // vertical or a level (the vertical is Z in space, Y in a plane frame's own plane), through the place most
    // of its joints share, else half way between the farthest; then of any direction. Gravity and the
    // supports' rollers make plumb and level what an engineer means by a line typed within the tolerance of
    // them; nothing else is nearer one way than another (in space nothing in plan: the axes X and Y are no
    // more than any other bearing), so a line there is the one its own joints fit, at any bearing. Joints on
    // one line already (two joints among them) stand on the line they are meant on: a line along an axis
    // would turn them by up to twice the tolerance over their length, and a load typed along their line would
    // be judged off the laid one by that turn, its verdict hanging on whether the line stands within the
    // tolerance of the axis. So it is kept only where it frees a motion they have not as they stand (a column
    // on a pin with a roller at its top a hair off plumb is meant plumb, and turns freely).
    bool lines(const std::vector<int>& joints, bool whole) const
    {
        if (joints.size() < 2)
            return false;
        const std::vector<Vector3> at = placesOf(frame_, joints);
        return lines(joints, at, PrincipalFitOf(at), whole);
    }

    bool lines(const std::vector<int>& joints, const std::vector<Vector3>& at, const PrincipalFit& fit, bool whole) const
    {
        const bool inSpace = frame_.space == AllDirections, onLine = at.size() < 3 || !(fit.offLine > standing_);
        const int up = inSpace ? 2 : 1, k = nearestAxis(fit.axes[0]);
        const double reach = 2 * tolerance_, across = std::max(spreadAlong(at, (k + 1) % 3), spreadAlong(at, (k + 2) % 3));
        // Plumb in either, level in a plane frame (its X): a line along an axis.
        if ((k == up || (!inSpace && k == 0)) && across > 0 && across <= reach &&
            (offer(joints, at, SharedAxisLine(at, k), whole, onLine) || offer(joints, at, AxisLineFit(at, k), whole, onLine)))
            return true;
        if (onLine)
            return false;
        // Level in space, at any bearing. The 0.5 (a line within 30° of level) only spares the fit for steep lines,
        // and decides nothing: such a line rises by half its length, far beyond the reach of 2t for any part longer
        // than 4t.
        if (inSpace && std::fabs(fit.axes[0][2]) < 0.5 && spreadAlong(at, 2) > 0 && spreadAlong(at, 2) <= reach &&
            offer(joints, at, LevelLineFit(at), whole))
            return true;
        return fit.offLine <= thresholds::SearchedBeyond * tolerance_ && offer(joints, at, BestLineFit(at, tolerance_), whole);
    }

    // The planes the whole part may be meant on: level where it stands nearest level, vertical, of any
    // direction (a vertical plane at any bearing is the one its joints' plan places fit). A part on a line
    // lies on every plane through it: none is offered.
    bool planes(const FramePart& part, const std::vector<Vector3>& at, const PrincipalFit& fit) const
    {
        if (at.size() < 3 || !(fit.offLine > standing_))
            return false;
        if (nearestAxis(fit.axes[2]) == 2 && spreadAlong(at, 2) <= 2 * tolerance_ && offer(part.joints, at, AxisPlaneFit(at, 2), true))
            return true;
        std::vector<Vector3> plan;
        for (const Vector3& p : at)
            plan.push_back({p[0], p[1], 0});
        if (PrincipalFitOf(plan).offLine <= thresholds::SearchedBeyond * tolerance_ && offer(part.joints, at, VerticalPlaneFit(at), true))
            return true;
        return at.size() >= 4 && fit.offPlane <= thresholds::SearchedBeyond * tolerance_ && offer(part.joints, at, BestPlaneFit(at, tolerance_), true);
    }

    // The foundation runs of a part on lines of one direction.
    bool parallel(const std::vector<std::vector<int>>& runs) const
    {
        std::vector<std::vector<Vector3>> groups;
        std::vector<int> joints;
        std::vector<Vector3> all;
        for (const std::vector<int>& run : runs) {
            groups.push_back(placesOf(frame_, run));
            joints.insert(joints.end(), run.begin(), run.end());
            all.insert(all.end(), groups.back().begin(), groups.back().end());
        }
        const std::vector<FittedLine> lines = ParallelLinesFit(groups);
        if (lines.size() != groups.size())
            return false;
        std::vector<Vector3> laid;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (!(lines[g].off <= tolerance_))
                return false;
            const std::vector<Vector3> onLine = OntoLine(groups[g], lines[g]);
            laid.insert(laid.end(), onLine.begin(), onLine.end());
        }
        return offer(joints, all, laid, true);
    }

private:
    const FrameStructure& frame_;
    double tolerance_, standing_;
    const KeepLaying& keep_;
};

// The runs of elements on a foundation in a part: the joints their elements join, free ends included.
std::vector<std::vector<int>> bedRuns(const FrameStructure& frame, const FramePart& part)
{
    std::vector<int> bedElements;
    for (const int e : part.elements)
        if (frame.elements[static_cast<std::size_t>(e)].bed)
            bedElements.push_back(e);
    if (bedElements.empty())
        return {};
    // Joined over the part's own joints (local numbers: the part's joints are in ascending order).
    auto local = [&](int joint) {
        return static_cast<int>(std::lower_bound(part.joints.begin(), part.joints.end(), joint) - part.joints.begin());
    };
    JoinedSets runs(static_cast<int>(part.joints.size()) - 1);
    std::vector<char> onBed(part.joints.size(), 0);
    for (const int e : bedElements) {
        const FrameElement& element = frame.elements[static_cast<std::size_t>(e)];
        const int i = local(element.jointI), j = local(element.jointJ);
        runs.Join(i, j);
        onBed[static_cast<std::size_t>(i)] = onBed[static_cast<std::size_t>(j)] = 1;
    }
    std::vector<std::vector<int>> out;
    std::vector<int> runOfSet(part.joints.size(), -1);
    for (std::size_t i = 0; i < part.joints.size(); ++i) {
        if (!onBed[i])
            continue;
        int& run = runOfSet[static_cast<std::size_t>(runs.Find(static_cast<int>(i)))];
        if (run < 0) {
            run = static_cast<int>(out.size());
            out.emplace_back();
        }
        out[static_cast<std::size_t>(run)].push_back(part.joints[i]);
    }
    return out;
}

}  // namespace

bool OfferLayings(const FrameStructure& frame, const FramePart& part, const LayingReach& reach, const KeepLaying& keep)
{
    const Offers offers(frame, reach, keep);
    const std::vector<Vector3> at = placesOf(frame, part.joints);
    const PrincipalFit fit = PrincipalFitOf(at);
    if (part.joints.size() >= 2 && offers.lines(part.joints, at, fit, true))
        return true;
    if (frame.space == AllDirections && offers.planes(part, at, fit))
        return true;
    std::vector<int> supported;
    for (const int j : part.joints)
        if (frame.joints[static_cast<std::size_t>(j)].held != 0)
            supported.push_back(j);
    // Every joint supported: the supported joints are the part, whose lines were offered already.
    if (supported.size() < part.joints.size() && offers.lines(supported, false))
        return true;
    // Several runs on lines of one direction before each run on its own: a run laid alone frees no slide
    // the others' kinks still hold, however small, and a part is laid once.
    const std::vector<std::vector<int>> runs = bedRuns(frame, part);
    if (runs.size() >= 2 && offers.parallel(runs))
        return true;
    for (const std::vector<int>& run : runs)
        if (offers.lines(run, runs.size() == 1))
            return true;
    return false;
}

bool OfferLayingOfJointWithItsNeighbours(const FrameStructure& frame, const FramePart& part, int joint, const LayingReach& reach,
                                         const KeepLaying& keep)
{
    std::vector<int> joints{joint};
    for (const int e : part.elements) {
        const FrameElement& element = frame.elements[static_cast<std::size_t>(e)];
        const int other = element.jointI == joint ? element.jointJ : element.jointJ == joint ? element.jointI : -1;
        if (other >= 0 && std::find(joints.begin(), joints.end(), other) == joints.end())
            joints.push_back(other);
    }
    return Offers(frame, reach, keep).lines(joints, false);
}

bool Lay(FrameStructure& frame, const FramePart& part, const Laying& laying, std::vector<Vector3>& before)
{
    std::vector<double> lengths;
    lengths.reserve(part.elements.size());
    for (const int e : part.elements)
        lengths.push_back(AxisOf(frame, frame.elements[static_cast<std::size_t>(e)]).length);
    before.clear();
    for (std::size_t i = 0; i < laying.joints.size(); ++i) {
        FrameJoint& joint = frame.joints[static_cast<std::size_t>(laying.joints[i])];
        before.push_back(joint.place);
        joint.place = laying.places[i];
    }
    for (std::size_t k = 0; k < part.elements.size(); ++k) {
        const double moved = AxisOf(frame, frame.elements[static_cast<std::size_t>(part.elements[k])]).length;
        if (!(std::fabs(moved - lengths[k]) <= thresholds::LaidLengthChange * lengths[k])) {
            for (std::size_t i = 0; i < laying.joints.size(); ++i)
                frame.joints[static_cast<std::size_t>(laying.joints[i])].place = before[i];
            return false;
        }
    }
    return true;
}

}  // namespace platform::mechanics
