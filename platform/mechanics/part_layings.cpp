#include "platform/mechanics/part_layings.h"

#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/free_motion_thresholds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/typed_fits.h"

#include <algorithm>
#include <cmath>

namespace platform::mechanics {

namespace {

std::vector<Vector3> placesOf(const FrameStructure& frame, const std::vector<int>& joints)
{
    std::vector<Vector3> places;
    for (const int j : joints)
        places.push_back(frame.joints[static_cast<std::size_t>(j)].place);
    return places;
}

bool flat(const std::vector<Vector3>& points)
{
    return std::all_of(points.begin(), points.end(), [&](const Vector3& p) { return p[2] == points.front()[2]; });
}

// Adds the laying of `joints` onto `laid` where it moves some joint and none further than the tolerance
// from where it was typed.
void offer(std::vector<Laying>& out, const FrameStructure& frame, const std::vector<int>& joints, const std::vector<Vector3>& at,
           std::vector<Vector3> laid, double tolerance, bool whole)
{
    bool moves = false;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!(Norm(Minus(laid[i], frame.joints[static_cast<std::size_t>(joints[i])].typed)) <= tolerance))
            return;
        // A joint moved by less than this share of the tolerance stands there already, but for rounding.
        moves = moves || Norm(Minus(laid[i], at[i])) > 1e-6 * tolerance;
    }
    if (moves)
        out.push_back({joints, std::move(laid), whole});
}

// The lines a group of joints may be meant on, in order: along the axis nearest its own direction (through
// the place most of its joints share, else half way between the farthest), level (in space), of any
// direction. Two joints lie on a line of their own; they may still be meant on an axis.
void offerLines(std::vector<Laying>& out, const FrameStructure& frame, const std::vector<int>& joints, const std::vector<Vector3>& at,
                double tolerance, bool inSpace, bool whole)
{
    if (at.size() < 2)
        return;
    const PrincipalFit fit = PrincipalFitOf(at);
    int nearest = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(fit.axes[0][static_cast<std::size_t>(k)]) > std::fabs(fit.axes[0][static_cast<std::size_t>(nearest)]))
            nearest = k;
    if (const FittedLine line = SharedAxisLine(at, nearest); line.found && line.off <= tolerance)
        offer(out, frame, joints, at, OntoLine(at, line), tolerance, whole);
    if (const FittedLine line = AxisLineFit(at, nearest); line.found && line.off <= tolerance)
        offer(out, frame, joints, at, OntoLine(at, line), tolerance, whole);
    if (at.size() < 3)
        return;
    if (inSpace && !flat(at) && std::fabs(fit.axes[0][2]) < 0.5)
        if (const FittedLine line = LevelLineFit(at); line.found && line.off <= tolerance)
            offer(out, frame, joints, at, OntoLine(at, line), tolerance, whole);
    if (const FittedLine line = BestLineFit(at, tolerance); line.found && line.off <= tolerance)
        offer(out, frame, joints, at, OntoLine(at, line), tolerance, whole);
}

// The runs of elements on a foundation in a part: the joints their elements join, free ends included.
std::vector<std::vector<int>> bedRuns(const FrameStructure& frame, const FramePart& part)
{
    if (part.joints.empty())
        return {};
    const int last = part.joints.back();
    JoinedSets runs(last);
    std::vector<int> onBed;
    for (const int e : part.elements) {
        const FrameElement& element = frame.elements[static_cast<std::size_t>(e)];
        if (!element.bed)
            continue;
        runs.Join(element.jointI, element.jointJ);
        onBed.push_back(element.jointI);
        onBed.push_back(element.jointJ);
    }
    std::sort(onBed.begin(), onBed.end());
    onBed.erase(std::unique(onBed.begin(), onBed.end()), onBed.end());
    std::vector<std::vector<int>> out;
    std::vector<int> runOfSet(static_cast<std::size_t>(last) + 1, -1);
    for (const int j : onBed) {
        int& run = runOfSet[static_cast<std::size_t>(runs.Find(j))];
        if (run < 0) {
            run = static_cast<int>(out.size());
            out.emplace_back();
        }
        out[static_cast<std::size_t>(run)].push_back(j);
    }
    return out;
}

}  // namespace

std::vector<Laying> LayingsOf(const FrameStructure& frame, const FramePart& part, double tolerance)
{
    std::vector<Laying> out;
    const bool inSpace = frame.space == AllDirections;
    const std::vector<Vector3> at = placesOf(frame, part.joints);
    offerLines(out, frame, part.joints, at, tolerance, inSpace, true);
    if (inSpace && at.size() >= 3) {
        const PrincipalFit fit = PrincipalFitOf(at);
        int nearest = 0;
        for (int k = 1; k < 3; ++k)
            if (std::fabs(fit.axes[2][static_cast<std::size_t>(k)]) > std::fabs(fit.axes[2][static_cast<std::size_t>(nearest)]))
                nearest = k;
        if (const FittedPlane plane = AxisPlaneFit(at, nearest); plane.found && plane.off <= tolerance)
            offer(out, frame, part.joints, at, OntoPlane(at, plane), tolerance, true);
        if (const FittedPlane plane = VerticalPlaneFit(at); plane.found && plane.off <= tolerance)
            offer(out, frame, part.joints, at, OntoPlane(at, plane), tolerance, true);
        if (at.size() >= 4)
            if (const FittedPlane plane = BestPlaneFit(at, tolerance); plane.found && plane.off <= tolerance)
                offer(out, frame, part.joints, at, OntoPlane(at, plane), tolerance, true);
    }
    std::vector<int> supported;
    for (const int j : part.joints)
        if (frame.joints[static_cast<std::size_t>(j)].held != 0)
            supported.push_back(j);
    offerLines(out, frame, supported, placesOf(frame, supported), tolerance, inSpace, false);
    const std::vector<std::vector<int>> runs = bedRuns(frame, part);
    for (const std::vector<int>& run : runs)
        offerLines(out, frame, run, placesOf(frame, run), tolerance, inSpace, true);
    if (runs.size() >= 2) {
        std::vector<std::vector<Vector3>> groups;
        std::vector<int> joints;
        std::vector<Vector3> all;
        for (const std::vector<int>& run : runs) {
            groups.push_back(placesOf(frame, run));
            joints.insert(joints.end(), run.begin(), run.end());
            all.insert(all.end(), groups.back().begin(), groups.back().end());
        }
        std::vector<Vector3> laid;
        const std::vector<FittedLine> lines = ParallelLinesFit(groups);
        if (lines.size() == groups.size()) {
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const std::vector<Vector3> onLine = OntoLine(groups[g], lines[g]);
                laid.insert(laid.end(), onLine.begin(), onLine.end());
            }
            offer(out, frame, joints, all, laid, tolerance, true);
        }
    }
    return out;
}

std::vector<Laying> LayingOfJointWithItsNeighbours(const FrameStructure& frame, const FramePart& part, int joint, double tolerance)
{
    std::vector<int> joints{joint};
    for (const int e : part.elements) {
        const FrameElement& element = frame.elements[static_cast<std::size_t>(e)];
        const int other = element.jointI == joint ? element.jointJ : element.jointJ == joint ? element.jointI : -1;
        if (other >= 0 && std::find(joints.begin(), joints.end(), other) == joints.end())
            joints.push_back(other);
    }
    std::vector<Laying> out;
    offerLines(out, frame, joints, placesOf(frame, joints), tolerance, frame.space == AllDirections, false);
    return out;
}

bool Lay(FrameStructure& frame, const FramePart& part, const Laying& laying, std::vector<Vector3>& before)
{
    std::vector<double> lengths;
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
