/*
 * Describes the program's analysis elements to the shared free-motion search as a space frame and
 * reads its findings back in the program's own terms. frameOf builds that frame from the joint,
 * element, member and material tables at the current places. FindFreeMotions first checks the
 * element joint indices and fills `places` if it is too short. It then runs the laying search,
 * whose callbacks rebuild the frame and write laid places back. Last, it copies each motion and
 * mechanism across, turning directions from 0-based to 1..6.
 */
#include "spaceframe/analysis/free_motions/free_motions.h"

#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/analysis/threads/worker_pool.h"
#include "spaceframe/analysis/elements/write_element_matrices.h"
#include "spaceframe/model/model_validity.h"
#include "platform/mechanics/free_motion_search.h"

#include <algorithm>

namespace kiv3d {

namespace {

namespace mechanics = platform::mechanics;

// A bending end code's turns held: 0 both ends, 1 end J only, 2 end I only, others none.
void bendingEnds(int code, mechanics::BendingPlane& plane)
{
    // Codes 3 and above hold neither turn; for example, code 1 gives turnI false and turnJ true.
    plane.turnI = code == 0 || code == 2;
    plane.turnJ = code == 0 || code == 1;
}

// The analysis elements at `places` as a space frame: joint j at index j, element e at index e − 1. An
// element's stiffness (element_stiffness.h) takes a section value stored as 0 as 1, so only the modulus,
// the torsion its ends take and the end codes decide what it holds.
mechanics::FrameStructure frameOf(const ProgramState& s, const JointPlaces& places)
{
    mechanics::FrameStructure frame;
    frame.space = mechanics::AllDirections;
    // Joint j sits at index j, so index 0 is left unused; the max keeps a negative count from
    // giving a size below 1.
    frame.joints.resize(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& record = s.JointTable[static_cast<std::size_t>(j)];
        mechanics::FrameJoint& joint = frame.joints[static_cast<std::size_t>(j)];
        joint.place = PlaceOf(s, places, j);
        joint.typed = {double(record.X), double(record.Y), double(record.Z)};
        // A joint counts as laid wherever its place in `places` differs from its typed
        // single-precision coordinates.
        joint.laid = joint.place != joint.typed;
        const auto held = SupportRestraints(record.Support);
        for (int d = 1; d <= 6; ++d) {
            // A direction is an unknown only where it has an equation number above 0, as
            // CountEngagedDirections leaves it. Direction d sets bit d − 1, so direction 4 sets
            // bit 3.
            if (record.Equation[d] > 0)
                joint.unknowns = static_cast<mechanics::Directions>(joint.unknowns | (1 << (d - 1)));
            if (held[static_cast<std::size_t>(d)])
                joint.held = static_cast<mechanics::Directions>(joint.held | (1 << (d - 1)));
        }
    }
    frame.elements.reserve(static_cast<std::size_t>(std::max(s.AnalysisElementCount, 0)));
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& record = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(record.Member)];
        // The material table is read one past the member's Material value. A zero modulus leaves
        // the element holding no strain, twist or end turn.
        const bool stiff = s.MaterialTable[static_cast<std::size_t>(member.Material + 1)].E != 0;
        mechanics::FrameElement& element = frame.elements.emplace_back();
        element.jointI = record.JointI;
        element.jointJ = record.JointJ;
        element.axial = stiff;
        element.torsion = stiff && ElementTakesTorsion(s.JointTable[static_cast<std::size_t>(record.JointI)],
                                                       s.JointTable[static_cast<std::size_t>(record.JointJ)]);
        // The 5 falls among the codes bendingEnds treats as holding no turn at either end.
        const int codeYZ = stiff ? record.EndCodeYZ : 5, codeXZ = stiff ? record.EndCodeXZ : 5;
        // An element is rigid only when it holds strain, twist and both end turns in both planes.
        element.rigid = element.axial && element.torsion && codeYZ == 0 && codeXZ == 0;
        const Vector3 d = Minus(PlaceOf(s, places, record.JointJ), PlaceOf(s, places, record.JointI));
        // A rigid element gives no rows (its joints move as one body): its section axes are not needed.
        if (!element.rigid && Norm(d) > 0) {
            // Section axes x and y with the axis along: deflection along y turns about x, along x about y.
            const AxisRotation axes = ElementAxes(d[0], d[1], d[2], ElementAngleRadians(member.Angle));
            element.planes = 2;
            element.bending[0].across = {axes[2][0], axes[2][1], axes[2][2]};
            element.bending[1].across = {-axes[0][0], -axes[0][1], -axes[0][2]};
            bendingEnds(codeYZ, element.bending[0]);
            bendingEnds(codeXZ, element.bending[1]);
        }
    }
    return frame;
}

}  // namespace

FreeMotionFindings FindFreeMotions(ProgramState& s, JointPlaces& places, WorkerPool* pool)
{
    FreeMotionFindings findings;
    // One element with a joint index outside 1..JointCount ends the search with empty findings,
    // before any table is read at that index.
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (element.JointI < 1 || element.JointI > s.JointCount || element.JointJ < 1 || element.JointJ > s.JointCount)
            return findings;
    }
    // Places too short to cover every joint are replaced as a whole by the typed places.
    if (places.size() < static_cast<std::size_t>(s.JointCount) + 1)
        places = TypedJointPlaces(s);
    mechanics::FreeMotionSearch search;
    // With one thread, parallel stays unset. Otherwise each piece of size 1 runs the body once
    // with its own index.
    if (pool && pool->Threads() > 1) {
        search.threads = pool->Threads();
        search.parallel = [pool](std::size_t count, const std::function<void(std::size_t)>& body) {
            pool->ForEachPiece(static_cast<std::int64_t>(count), 1,
                               [&body](std::int64_t piece, std::int64_t) { body(static_cast<std::size_t>(piece)); });
        };
    }
    // Laid, the joints stand at new places, where the elements may engage other directions.
    const mechanics::FreeMotionFindings found = mechanics::FindFreeMotionsLaying(
        [&s, &places] { return frameOf(s, places); },
        [&s, &places](const mechanics::FrameStructure& frame) {
            // The laid places are copied back and the engaged directions recounted, so the next
            // frameOf call builds unknowns from the new equation numbers.
            for (std::int32_t j = 1; j <= s.JointCount; ++j)
                places[static_cast<std::size_t>(j)] = frame.joints[static_cast<std::size_t>(j)].place;
            CountEngagedDirections(s, places);
        },
        search);
    for (const mechanics::FreeMotion& motion : found.motions) {
        FreeMotion m;
        for (const mechanics::MotionTerm& t : motion.terms)
            m.Terms.push_back({t.joint, t.direction + 1, t.value});
        m.RestraintJoint = motion.restraintJoint;
        m.RestraintDirection = motion.restraintDirection + 1;
        m.NamedJoint = motion.namedJoint;
        m.NamedDirection = motion.namedDirection + 1;
        m.RigidOfPart = motion.rigidOfPart;
        m.Part = motion.part;
        m.Alone = motion.alone;
        m.WithinTyping = motion.withinTyping;
        m.PartLength = motion.partLength;
        m.Reach = motion.reach;
        m.Tolerance = motion.tolerance;
        m.LaidBy = motion.laidBy;
        m.Shortest = motion.shortest;
        m.Pivots.assign(motion.pivots.begin(), motion.pivots.end());
        m.AxisTilt = motion.axisTilt;
        m.AxisTurns.assign(motion.axisTurns.begin(), motion.axisTurns.end());
        m.LoadTurn = motion.loadTurn;
        findings.Motions.push_back(std::move(m));
    }
    for (const mechanics::MechanismFound& mechanism : found.mechanisms)
        findings.Mechanisms.push_back({mechanism.joint, mechanism.direction + 1, mechanism.withinTyping});
    findings.PartsLaid = found.partsLaid;
    return findings;
}

}  // namespace kiv3d
