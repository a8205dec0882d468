// The joint purge's upkeep after the unused joints are gone: which member each joint lies on between its
// ends (its host joints), and the automatic support codes of free member ends.
#pragma once

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// How a point stands to a member from p1 to p2 (m), within OnMemberTolerance (0.1 m, analysis_thresholds.h):
enum class MemberHostTest {
    NotOn,          // not between the member's ends
    OnMember,       // on a member with a plan length: it becomes the host, replacing an earlier one
    OnVerticalMember,  // on a vertical member: it becomes the host only when there is none yet
};
struct HostPoint {
    double x = 0, y = 0, z = 0;
};
MemberHostTest TestJointOnMember(const HostPoint& p, const HostPoint& p1, const HostPoint& p2);

// Sets HostJointI and HostJointJ of every joint from the members in table order by TestJointOnMember, the
// joints near each member found through a grid of cells.
void AssignJointHostsByRule(ProgramState& s);

// Support codes of the joints whose support was never typed (SupportChanged 0) and that lie on no member:
// 0, or, at the free end of exactly one member, 3 when the member's Ix is 0, else 1 for hinge case 0 at that
// end and 2 for any other hinge case.
void SetAutomaticSupports(ProgramState& s);

// After a store: the joints no member uses are removed (PurgeUnusedJoints), then hosts and automatic
// supports are set again.
void PurgeJointsAfterStore(ProgramState& s);

}  // namespace kiv3d
