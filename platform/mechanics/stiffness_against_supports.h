#pragma once
// Which members are too stiff for supports that hold by springs. An analysis that holds a supported direction
// by a spring of stiffness K added to its equation (rather than taking the equation out) solves a structure
// whose supports give way by R/K under their reactions R. Where the structure is k stiff along that direction,
// that give strains it by forces up to k·R/K: the reactions and the forces beside the support are right to
// the share k/K, and no balance check sees it (the springs' reactions balance the loads exactly, as the
// springs give). So the share is judged from the sections before the solution: the structure's stiffness
// along a held direction is at most the sum of the terms the elements meeting there put on its diagonal,
// and that sum must stay within SupportSpringShare of the spring (analysis_thresholds.h). A member typed
// "rigid" with a section of 1e16 cm⁴ on a 15 cm element puts 7.5e18 t/m on its support, 7.5 % of a spring of
// 1e20, and is refused naming it rather than given reactions 0.3 % off.
//
// Standard library only; the analysis gives each element's term on each held direction at its joints.

#include "platform/mechanics/analysis_thresholds.h"

#include <span>
#include <vector>

namespace platform::mechanics {

// Whether elements whose terms on a held direction's diagonal add up to `stiffness` are too stiff for a spring
// of `spring` there: beyond SupportSpringShare of it, or not a number. An analysis may judge the sum as it
// assembles it (the diagonal before the spring goes in), and then name the elements with TooStiffForSupports.
inline bool TooStiffForSpring(double stiffness, double spring)
{
    return !(stiffness <= thresholds::SupportSpringShare * spring);
}

// One element's term on the diagonal of its stiffness matrix (in the axes the supports hold in) for a joint of
// it and a direction the joint's support holds (t/m along an axis, tm/rad about one).
struct StiffnessAlongSupport {
    int Element = 0;
    int Joint = 0;
    int Direction = 0;
    double Stiffness = 0;
};

// A held direction whose elements together are too stiff for its spring.
struct TooStiffForSupport {
    int Joint = 0;
    int Direction = 0;
    // The elements too stiff for it: each whose own term is beyond the share, or the one with the largest
    // term where only their sum is; in the order of the elements.
    std::vector<int> Elements;
    double Stiffness = 0;    // the elements' terms there, summed
    double Share = 0;        // that sum over the spring
};

// The held directions (joint 1 .. joints, direction 1 .. directions) where the terms add up to more than
// SupportSpringShare of `spring`, or to something that is not a number, in the order of joints and
// directions; none when every support holds its elements. A term that is not a number is beyond the share;
// terms outside those ranges are left out.
std::vector<TooStiffForSupport> TooStiffForSupports(int joints, int directions, std::span<const StiffnessAlongSupport> terms,
                                                    double spring);

}  // namespace platform::mechanics
