/*
 * Builds the working description of one analysis element from the program tables: where it starts
 * and ends along its parent member, its direction cosines, its section terms and its end releases.
 * DescribeAnalysedElement is the entry point. It sets the free-end flags before it calls
 * DescribeElementSection, which reads those flags to release every unknown at a free end.
 */
#include "planeframe/analysis/element_description.h"

#include <cmath>

namespace kiv1 {

double AlongMember(const PlaneProgramState& s, const PlaneMemberRecord& member, int joint)
{
    const PlaneJointRecord& i = s.PlaneJointTable[member.JointI];
    const PlaneJointRecord& j = s.PlaneJointTable[member.JointJ];
    const PlaneJointRecord& k = s.PlaneJointTable[joint];
    const double xi = i.X, yi = i.Y, xj = j.X, yj = j.Y, xk = k.X, yk = k.Y;
    const double length = std::hypot(xj - xi, yj - yi);
    return ((xk - xi) * (xj - xi) + (yk - yi) * (yj - yi)) / length;
}

void DescribeElementSection(const PlaneProgramState& s, int e, ElementWork& work)
{
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
    const PlaneJointRecord& ji = s.PlaneJointTable[element.JointI];
    const PlaneJointRecord& jj = s.PlaneJointTable[element.JointJ];
    const double E = s.ElasticModulus, Ko = s.SubgradeModulus;
    const double dx = double(jj.X) - ji.X, dy = double(ji.Y) - jj.Y;  // analysis frame, y downward
    const double length = std::hypot(dx, dy);
    work.c = dx / length;
    work.s = dy / length;
    work.section.length = length;
    work.section.EA = E * member.Area / 1e4;
    work.section.EI = E * member.Ix / 1e8;
    // The foundation stiffness is nonzero only for a positive Winkler width; any other width gives
    // 0.
    work.section.foundation = member.WinklerWidth > 0 ? Ko * member.WinklerWidth : 0;
    work.releases = ElementReleases::ForCase(element.ReleaseCase);
    // A free end (a joint left out of the analysis) is held by nothing: every unknown there is released.
    if (work.freeEndI) work.releases.rotationI = work.releases.transverseI = work.releases.axialI = true;
    if (work.freeEndJ) work.releases.rotationJ = work.releases.transverseJ = work.releases.axialJ = true;
}

ElementWork DescribeAnalysedElement(const PlaneProgramState& s, int e)
{
    const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
    const PlaneMemberRecord& member = s.PlaneMemberTable[element.Member];
    ElementWork work;
    // A solver joint number of 0 marks a free end; these flags must be set before
    // DescribeElementSection, which releases that end's unknowns from them.
    work.freeEndI = element.SolverJointI == 0;
    work.freeEndJ = element.SolverJointJ == 0;
    const PlaneJointRecord& mi = s.PlaneJointTable[member.JointI];
    const PlaneJointRecord& mj = s.PlaneJointTable[member.JointJ];
    work.startAlongMember = element.JointI == member.JointI ? 0 : AlongMember(s, member, element.JointI);
    work.endAlongMember = element.JointJ == member.JointJ ? std::hypot(double(mj.X) - mi.X, double(mj.Y) - mi.Y)
                                                          : AlongMember(s, member, element.JointJ);
    DescribeElementSection(s, e, work);
    return work;
}

}  // namespace kiv1
