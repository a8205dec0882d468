/*
 * Describes the program state's analysis elements to the shared free-motion search as a plane
 * frame, and turns what it finds into Kiv1's results. FindFreeMotions gives FindFreeMotionsLaying
 * three things: a builder that runs FrameOf on s, a writer that copies laid joint places back into
 * s.AnalysisJointPlaces, and a heldAsTyped callback. The callback asks HeldByAMeantKink whether
 * the beds of kinked foundation runs hold a nearly free motion, and collects each kink it finds.
 * The builder clears that list, so only the kinks of the latest search are kept. A mechanism gives
 * a refusal naming a joint and direction; otherwise the motions and kinks are returned.
 */
#include "planeframe/analysis/free_motions/free_motions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/elements/local_element.h"
#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/free_motion_kinds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/typed_fits.h"

namespace kiv1 {
namespace {

namespace mechanics = platform::mechanics;

using mechanics::thresholds::KinkElsewhereShare;

// Indexed by Kiv1's direction (0 rotation, 1 x, 2 y), as PlaneDirection returns it, so the index
// must lie in 0–2.
const char* const TurkishDirection[] = {"donmede", "X yonunde", "Y yonunde"};
const char* const EnglishDirection[] = {"in rotation", "along X", "along Y"};

// Kiv1's direction (0 rotation, 1 x, 2 y) of a direction of the search.
int PlaneDirection(int direction) { return direction == mechanics::MoveX ? 1 : direction == mechanics::MoveY ? 2 : 0; }

AnalysisProblem MechanismProblem(int joint, int direction)
{
    const std::string number = std::to_string(joint);
    return {"Sistem stabil degil (mekanizma): " + number + " nolu dugum " + TurkishDirection[direction] +
                " serbestce hareket edebiliyor. Mesnetleri, mafsallari ve uc kosullarini kontrol edin.",
            "The structure is unstable (a mechanism): joint " + number + " can move freely " + EnglishDirection[direction] +
                ". Check the supports, hinges and end codes."};
}

// The analysis elements as a plane frame in the model's axes: joint j at index j, element e at index e − 1.
// A joint left out of the analysis (a free end) has no unknowns and moves with its member.
mechanics::FrameStructure FrameOf(const PlaneProgramState& s, const PlaneAnalysisWork& w)
{
    mechanics::FrameStructure frame;
    frame.space = mechanics::PlaneFrameDirections;
    // Joint j sits at index j and index 0 stays unused; the clamp keeps a count beyond the table
    // from indexing past it.
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    frame.joints.resize(static_cast<std::size_t>(joints) + 1);
    for (int j = 1; j <= joints; ++j) {
        mechanics::FrameJoint& joint = frame.joints[static_cast<std::size_t>(j)];
        const JointPlace p = AnalysisJointPlace(s, j);
        joint.place = {p.x, p.y, 0};
        joint.typed = {double(s.PlaneJointTable[j].X), double(s.PlaneJointTable[j].Y), 0};
        // A joint whose analysis place differs from its typed coordinates is marked as laid.
        joint.laid = joint.place != joint.typed;
        // A left-out joint keeps no unknowns and no held directions, but it still has a place,
        // because the axis of an element reaching it needs one.
        if (w.jointLeftOut[static_cast<std::size_t>(j)])
            continue;
        joint.unknowns = mechanics::PlaneFrameDirections;
        // Each supported direction sets the bit of the matching search direction in `held`:
        // rotation maps to TurnZ, x to MoveX, y to MoveY.
        const std::array<bool, 3> held = HeldByTheSupport(s.PlaneJointTable[j].Support);  // rotation, x, y
        const int directions[3] = {mechanics::TurnZ, mechanics::MoveX, mechanics::MoveY};
        for (int d = 0; d < 3; ++d)
            if (held[static_cast<std::size_t>(d)])
                joint.held = static_cast<mechanics::Directions>(joint.held | (1 << directions[d]));
    }
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& record = s.PlaneAnalysisElementTable[e];
        const PlaneMemberRecord& member = s.PlaneMemberTable[record.Member];
        mechanics::FrameElement element;
        element.jointI = record.JointI;
        element.jointJ = record.JointJ;
        element.joinedI = !w.jointLeftOut[static_cast<std::size_t>(record.JointI)];
        element.joinedJ = !w.jointLeftOut[static_cast<std::size_t>(record.JointJ)];
        const ElementReleases r = ElementReleases::ForCase(record.ReleaseCase);
        // A foundation holds an element across only with the bending stiffness that spreads its bed
        // (element_stiffness.h): without Ix the element is a bar.
        const bool bends = member.Ix > 0;
        // The element holds its stretch only when neither end is released axially.
        element.axial = !r.axialI && !r.axialJ;
        element.bed = member.WinklerWidth > 0 && s.SubgradeModulus > 0 && bends;
        // Rigid only when both ends are joined, the member has Ix, and neither end has any
        // release.
        element.rigid = element.joinedI && element.joinedJ && bends && !r.rotationI && !r.transverseI && !r.axialI &&
                        !r.rotationJ && !r.transverseJ && !r.axialJ;
        const mechanics::ElementAxis axis = mechanics::AxisOf(frame, element);
        element.planes = 1;
        // The along axis turned a quarter turn anticlockwise: along (1, 0) gives across (0, 1).
        element.bending[0].across = {-axis.along[1], axis.along[0], 0};
        // End turns are held only by an element that bends. Deflections across it are held
        // whatever its Ix, unless the end is released across.
        element.bending[0].turnI = bends && !r.rotationI;
        element.bending[0].turnJ = bends && !r.rotationJ;
        element.bending[0].deflectI = !r.transverseI;
        element.bending[0].deflectJ = !r.transverseJ;
        frame.elements.push_back(element);
    }
    return frame;
}

// The runs of foundation members of a part: the joints members on a foundation join, free ends included.
std::vector<std::vector<int>> FoundationRuns(const mechanics::FrameStructure& frame, const mechanics::FramePart& part)
{
    // Runs are the connected sets of joints that bed elements join; elements without a bed join
    // nothing here.
    mechanics::JoinedSets runsOf(part.joints.back());
    std::vector<int> bedJoints;
    for (const int e : part.elements) {
        const mechanics::FrameElement& element = frame.elements[static_cast<std::size_t>(e)];
        if (!element.bed) continue;
        runsOf.Join(element.jointI, element.jointJ);
        bedJoints.push_back(element.jointI);
        bedJoints.push_back(element.jointJ);
    }
    // Sorting and removing duplicates lists each bed joint once, so each run holds its joints in
    // ascending order.
    std::sort(bedJoints.begin(), bedJoints.end());
    bedJoints.erase(std::unique(bedJoints.begin(), bedJoints.end()), bedJoints.end());
    std::vector<std::vector<int>> runs;
    // Maps a set's representative to its run index, or −1 until the set's first joint is met, so
    // runs are numbered in order of their smallest joint.
    std::vector<int> runOfSet(static_cast<std::size_t>(part.joints.back()) + 1, -1);
    for (const int j : bedJoints) {
        int& run = runOfSet[static_cast<std::size_t>(runsOf.Find(j))];
        if (run < 0) {
            run = static_cast<int>(runs.size());
            runs.emplace_back();
        }
        runs[static_cast<std::size_t>(run)].push_back(j);
    }
    return runs;
}

std::vector<mechanics::Vector3> PlacesOf(const mechanics::FrameStructure& frame, const std::vector<int>& joints)
{
    std::vector<mechanics::Vector3> places;
    for (const int j : joints) places.push_back(frame.joints[static_cast<std::size_t>(j)].place);
    return places;
}

// The distance of `p` from the line through a and b.
double OffLine(const mechanics::Vector3& p, const mechanics::Vector3& a, const mechanics::Vector3& b)
{
    const mechanics::Vector3 u = mechanics::Minus(b, a);
    const double length = mechanics::Norm(u);
    // When a and b coincide there is no line, and the distance to a is returned instead.
    if (!(length > 0)) return mechanics::Norm(mechanics::Minus(p, a));
    // The z part of u × (p − a) is |u| times the distance. For a = (0, 0), b = (10, 0), p = (5,
    // 0.002): 10·0.002 / 10 = 0.002 m.
    return std::fabs(mechanics::Cross(u, mechanics::Minus(p, a))[2]) / length;
}

// Whether the beds of foundation runs lying beyond the typing of any line (the part's typing tolerance, as
// the search measured it) hold a motion the rows leave nearly free (all but KinkElsewhereShare of its
// squares): the kink is meant, and the part is analysed as typed. Then the kink of the runs that hold it,
// else nothing.
std::optional<KinkHold> HeldByAMeantKink(const mechanics::FrameStructure& frame, const mechanics::FramePart& part,
                                         const mechanics::NearMotion& near, double tolerance)
{
    const std::vector<std::vector<int>> runs = FoundationRuns(frame, part);
    std::vector<char> meant(runs.size(), 0);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::vector<mechanics::Vector3> at = PlacesOf(frame, runs[r]);
        const mechanics::FittedLine line = mechanics::BestLineFit(at, tolerance);
        // Two joints always lie on a line, so a run counts as meant only with three or more joints
        // whose best line still misses them by more than the tolerance.
        meant[r] = at.size() >= 3 && line.found && line.off > tolerance;
    }
    const auto runOf = [&](int joint) {
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (std::find(runs[r].begin(), runs[r].end(), joint) != runs[r].end()) return static_cast<int>(r);
        return -1;
    };
    // `all` sums the misfits of the supports and of every element. `elsewhere` sums those outside
    // bed elements of meant runs. elementMisfits[k] belongs to part.elements[k].
    double all = near.supportMisfit, elsewhere = near.supportMisfit, largest = 0;
    for (const double m : near.elementMisfits) largest = std::max(largest, m);
    std::vector<char> holding(runs.size(), 0);
    for (std::size_t k = 0; k < part.elements.size(); ++k) {
        const double misfit = near.elementMisfits[k];
        all += misfit;
        const mechanics::FrameElement& element = frame.elements[static_cast<std::size_t>(part.elements[k])];
        const int run = element.bed ? runOf(element.jointI) : -1;
        if (run < 0 || !meant[static_cast<std::size_t>(run)]) {
            elsewhere += misfit;
            continue;
        }
        // A meant run is named as holding only when one of its elements carries more than
        // KinkElsewhereShare of the largest element misfit.
        if (misfit > KinkElsewhereShare * largest) holding[static_cast<std::size_t>(run)] = 1;
    }
    // Declines when nothing misfits at all, or when more than KinkElsewhereShare of the squares
    // lies outside meant runs.
    if (!(all > 0) || !(elsewhere <= KinkElsewhereShare * all)) return std::nullopt;
    // The kink: the joint of a holding run farthest from the line that fits the run, and how far it lies off
    // the line through the two of the others farthest apart.
    KinkHold kink;
    // Free ends have no unknowns and are left out of the hold's joints.
    for (const int j : part.joints)
        if (frame.joints[static_cast<std::size_t>(j)].unknowns != 0) kink.joints.push_back(j);
    double farthest = -1;
    const std::vector<int>* kinkRun = nullptr;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (!holding[r]) continue;
        const std::vector<mechanics::Vector3> at = PlacesOf(frame, runs[r]);
        const mechanics::PrincipalFit fit = mechanics::PrincipalFitOf(at);
        for (std::size_t n = 0; n < at.size(); ++n) {
            // Measured from the run's principal line, the line through its centre along its first
            // axis.
            const double off = OffLine(at[n], fit.centre, mechanics::Plus(fit.centre, fit.axes[0]));
            if (!(off > farthest)) continue;
            farthest = off;
            kink.kink = runs[r][n];
            kinkRun = &runs[r];
        }
    }
    // Possible when the share test passes but no meant run has an element above the share of the
    // largest misfit.
    if (!kinkRun) return std::nullopt;
    std::vector<mechanics::Vector3> others;
    for (const int o : *kinkRun)
        if (o != kink.kink) others.push_back(frame.joints[static_cast<std::size_t>(o)].place);
    // A holding run is meant, so it has at least three joints and `others` has at least two. The
    // loops keep the pair farthest apart.
    mechanics::Vector3 a = others.front(), b = others.back();
    for (const auto& p : others)
        for (const auto& q : others)
            if (mechanics::Norm(mechanics::Minus(q, p)) > mechanics::Norm(mechanics::Minus(b, a))) {
                a = p;
                b = q;
            }
    // Measured from the chord of the other joints rather than the fit, which the kink itself
    // pulls. Ends (0, 0) and (10, 0) with a middle joint at (5, 0.002) give 0.002 m.
    kink.offset = OffLine(frame.joints[static_cast<std::size_t>(kink.kink)].place, a, b);
    return kink;
}

}  // namespace

AnalysisProblem NearMechanismProblem(int joint, int direction, double precision)
{
    const std::string number = std::to_string(joint);
    char mm[32];
    // The precision in metres, shown in millimetres to three significant digits: 0.001 prints as
    // "1".
    std::snprintf(mm, sizeof mm, "%.3g", precision * 1000);
    return {"Sistem, yazim hassasiyeti (" + std::string(mm) + " mm) icinde bir mekanizma: " + number + " nolu dugumu " +
                TurkishDirection[direction] + " yalniz koordinatlarin bu hassasiyetten kucuk farklari tutuyor. Dugum "
                "koordinatlarini, mesnetleri ve uc kosullarini kontrol edin.",
            "The structure is within typing precision (" + std::string(mm) + " mm) of a mechanism: only differences of "
                "its coordinates below that precision hold joint " + number + " " + EnglishDirection[direction] +
                ". Check the joint coordinates, supports and end codes."};
}

FreeMotionsFound FindFreeMotions(PlaneProgramState& s, const PlaneAnalysisWork& w)
{
    FreeMotionsFound found;
    // The kinks that hold a part, of the search that lays nothing: each search starts its list anew.
    std::vector<KinkHold> kinks;
    mechanics::FreeMotionSearch search;
    // Returning true makes the search analyse the part as typed rather than lay its joints or
    // refuse it.
    search.heldAsTyped = [&kinks](const mechanics::FrameStructure& f, const mechanics::FramePart& part, const mechanics::NearMotion& near,
                                  const mechanics::PartMeasure& measure) {
        std::optional<KinkHold> kink = HeldByAMeantKink(f, part, near, measure.tolerance);
        if (kink) kinks.push_back(std::move(*kink));
        return kink.has_value();
    };
    mechanics::FreeMotionFindings findings = mechanics::FindFreeMotionsLaying(
        [&] {
            // Runs each time the search builds the frame, so kinks from an earlier build are not
            // kept.
            kinks.clear();
            return FrameOf(s, w);
        },
        [&](const mechanics::FrameStructure& frame) {
            // Copies only indices present in both the frame and the places, starting at 1 because
            // index 0 is unused.
            for (int j = 1; j < static_cast<int>(frame.joints.size()) && static_cast<std::size_t>(j) < s.AnalysisJointPlaces.size(); ++j)
                s.AnalysisJointPlaces[static_cast<std::size_t>(j)] = {frame.joints[static_cast<std::size_t>(j)].place[0],
                                                                      frame.joints[static_cast<std::size_t>(j)].place[1]};
            found.jointsLaid = true;
        },
        search);
    if (!findings.mechanisms.empty()) {
        // Only the first mechanism is reported. `withinTyping` chooses between the near-mechanism
        // and the mechanism message.
        const mechanics::MechanismFound& m = findings.mechanisms.front();
        found.problem = m.withinTyping ? NearMechanismProblem(m.joint, PlaneDirection(m.direction), m.tolerance)
                                       : MechanismProblem(m.joint, PlaneDirection(m.direction));
        return found;
    }
    found.motions = std::move(findings.motions);
    found.kinks = std::move(kinks);
    return found;
}

}  // namespace kiv1
