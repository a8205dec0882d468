/*
 * Derives from the model tables what the analysis needs of one element: direction cosines from its
 * end joints' places, section stiffnesses from its member's area, second moment and Winkler width,
 * its release case, and the stretch of the member it covers. DescribeAnalysedElement sets the
 * free-end flags and that stretch, then calls DescribeElementSection, which reads the flags, so
 * they must be set first. MeasureElementsAlongMembers redoes only the stretch, for every element
 * of a run.
 */
#include "planeframe/analysis/elements/element_description.h"

#include <cmath>

#include "planeframe/analysis/elements/analysis_joint_places.h"

namespace kiv1 {

double AlongMember(const PlaneProgramState& s, const PlaneMemberRecord& member, int joint)
{
    const JointPlace i = AnalysisJointPlace(s, member.JointI), j = AnalysisJointPlace(s, member.JointJ),
                     k = AnalysisJointPlace(s, joint);
    const double xi = i.x, yi = i.y, xj = j.x, yj = j.y, xk = k.x, yk = k.y;
    const double length = std::hypot(xj - xi, yj - yi);
    // Scalar projection of the vector from JointI to the joint onto the member axis, so it can be
    // negative or exceed the length; e.g. member (0,0)–(4,0), joint (1,2): (1·4 + 2·0)/4 = 1.
    return ((xk - xi) * (xj - xi) + (yk - yi) * (yj - yi)) / length;
}

void DescribeElementSection(const PlaneProgramState& s, int e, ElementWork& work)
{
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
    const JointPlace ji = AnalysisJointPlace(s, element.JointI), jj = AnalysisJointPlace(s, element.JointJ);
    const double E = s.ElasticModulus, Ko = s.SubgradeModulus;
    // With y pointing down, s is positive when J lies higher than I.
    const double dx = jj.x - ji.x, dy = ji.y - jj.y;  // analysis frame, y downward
    const double length = std::hypot(dx, dy);
    work.c = dx / length;
    work.s = dy / length;
    work.section.length = length;
    work.section.EA = E * member.Area / 1e4;
    work.section.EI = E * member.Ix / 1e8;
    // A member whose Winkler width is not positive gets no foundation stiffness.
    work.section.foundation = member.WinklerWidth > 0 ? Ko * member.WinklerWidth : 0;
    work.releases = ElementReleases::ForCase(element.ReleaseCase);
    // A free end (a joint left out of the analysis) is held by nothing: every unknown there is released.
    if (work.freeEndI) work.releases.rotationI = work.releases.transverseI = work.releases.axialI = true;
    if (work.freeEndJ) work.releases.rotationJ = work.releases.transverseJ = work.releases.axialJ = true;
}

void MeasureElementsAlongMembers(const PlaneProgramState& s, PlaneAnalysisWork& w)
{
    // Element 0 is not used; the bound on w.elements keeps the index in range if it holds fewer
    // entries than the count.
    for (int e = 1; e <= s.AnalysisElementCount && e < static_cast<int>(w.elements.size()); ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
        const JointPlace mi = AnalysisJointPlace(s, member.JointI), mj = AnalysisJointPlace(s, member.JointJ);
        ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        // An end at the member's own joint takes exactly 0 or the member length, computed as
        // ElementSpanLoads computes it, so that function's first-element and last-element tests
        // hold exactly rather than through a projection's rounding.
        work.startAlongMember = element.JointI == member.JointI ? 0 : AlongMember(s, member, element.JointI);
        work.endAlongMember =
            element.JointJ == member.JointJ ? std::hypot(mj.x - mi.x, mj.y - mi.y) : AlongMember(s, member, element.JointJ);
    }
}

ElementWork DescribeAnalysedElement(const PlaneProgramState& s, int e)
{
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
    ElementWork work;
    work.freeEndI = element.SolverJointI == 0;
    work.freeEndJ = element.SolverJointJ == 0;
    const JointPlace mi = AnalysisJointPlace(s, member.JointI), mj = AnalysisJointPlace(s, member.JointJ);
    work.startAlongMember = element.JointI == member.JointI ? 0 : AlongMember(s, member, element.JointI);
    work.endAlongMember =
        element.JointJ == member.JointJ ? std::hypot(mj.x - mi.x, mj.y - mi.y) : AlongMember(s, member, element.JointJ);
    DescribeElementSection(s, e, work);
    return work;
}

}  // namespace kiv1
