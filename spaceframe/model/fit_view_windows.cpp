#include "spaceframe/model/fit_view_windows.h"

#include "spaceframe/model/distance_from_section_plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv3d {
namespace {

// A slider position; one beyond an int (a level far out) is held at the end of the range.
int roundToInt(double value)
{
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded)) return 0;
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

bool validJoint(const ProgramState& s, int j) { return j >= 1 && j <= s.JointCount; }

// The horizontal member that gives the section line: the first along X at the lowest plan position and
// height, else the same along Y; 0 when there is none.
int chooseSectionMember(const ProgramState& s)
{
    int alongX = 0, alongY = 0;
    double bestYofX = 1000, bestZofX = 100, bestXofY = 1000, bestZofY = 100;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!validJoint(s, member.JointI) || !validJoint(s, member.JointJ)) continue;
        const JointRecord& i = s.JointTable[member.JointI];
        const JointRecord& j = s.JointTable[member.JointJ];
        if (i.Z != j.Z) continue;
        const bool runsAlongX = std::fabs(j.X - i.X) > std::fabs(j.Y - i.Y);
        double& bestPlan = runsAlongX ? bestYofX : bestXofY;
        double& bestZ = runsAlongX ? bestZofX : bestZofY;
        int& candidate = runsAlongX ? alongX : alongY;
        for (const double plan : {runsAlongX ? i.Y : i.X, runsAlongX ? j.Y : j.X}) {
            if (plan < bestPlan && i.Z < bestZ) {
                candidate = m;
                bestPlan = plan;
                bestZ = i.Z;
            }
        }
    }
    return alongX != 0 ? alongX : alongY;
}

}  // namespace

void FitViewWindows(ProgramState& s, int mode)
{
    auto& plane = s.SectionPlane;
    int chosen = 0;
    if (mode != 1) {
        chosen = chooseSectionMember(s);
        if (chosen != 0) {
            const JointRecord& i = s.JointTable[s.MemberTable[chosen].JointI];
            const JointRecord& j = s.JointTable[s.MemberTable[chosen].JointJ];
            s.SectionBand[2] = 1;
            s.SectionBand[1] = -1;
            plane[1] = {plane[1][0], i.X, i.Y, i.Z};
            plane[2] = {plane[2][0], j.X, j.Y, j.Z};
            plane[0][3] = (i.Z + j.Z) / 2;
        }
        s.LineEnds[0] = 1000;
        s.LineEnds[1] = -1000;
        s.LineEnds[2] = 1000;
        s.LineEnds[3] = -1000;
    }
    s.SectionOrientation[1] = -1;
    s.SectionOrientation[2] = 1;

    double minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (int j = 1; j <= s.JointCount; ++j) {
        JointRecord& joint = s.JointTable[j];
        joint.OnSectionPlane = DistanceFromSectionPlane(s, joint.X, joint.Y, joint.Z, 2) == 0 ? 1 : 0;
        if (joint.OnSectionPlane) {
            minX = std::min<double>(minX, joint.X);
            maxX = std::max<double>(maxX, joint.X);
            minY = std::min<double>(minY, joint.Y);
            maxY = std::max<double>(maxY, joint.Y);
        }
    }
    if (chosen != 0) {
        plane[1][1] = static_cast<float>(minX);
        plane[1][2] = static_cast<float>(minY);
        plane[2][1] = static_cast<float>(maxX);
        plane[2][2] = static_cast<float>(maxY);
    }
    if (minX - maxX > 1000 || minY - maxY > 1000) {
        plane[1][1] = 0;
        plane[1][2] = 0;
        plane[2][1] = 10;
        plane[2][2] = 0;
    }

    const auto inSection = [&](const MemberRecord& m) {
        return (validJoint(s, m.JointI) && s.JointTable[m.JointI].OnSectionPlane == 1) ||
               (validJoint(s, m.JointJ) && s.JointTable[m.JointJ].OnSectionPlane == 1);
    };
    double guide = 0;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!validJoint(s, member.JointI) || !validJoint(s, member.JointJ) || !inSection(member)) continue;
        if (s.JointTable[member.JointI].Z == s.JointTable[member.JointJ].Z) {
            guide = s.JointTable[member.JointJ].Z;
            break;
        }
    }

    float highestZ = 5;
    for (int j = 1; j <= s.JointCount; ++j) highestZ = std::max(highestZ, s.JointTable[j].Z);
    s.GridStep = highestZ;

    const double level = plane[0][3];
    double low = level, high = level;
    for (int m = 1; m <= s.MemberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        if (!validJoint(s, member.JointI) || !validJoint(s, member.JointJ) || !inSection(member)) continue;
        const JointRecord& i = s.JointTable[member.JointI];
        const JointRecord& j = s.JointTable[member.JointJ];
        if (!(guide <= 0 || std::fabs(guide - i.Z) <= 0.5 || std::fabs(guide - j.Z) <= 0.5)) continue;
        const double z1 = std::min(i.Z, j.Z), z2 = std::max(i.Z, j.Z);
        const double planLength = std::hypot(static_cast<double>(j.X) - i.X, static_cast<double>(j.Y) - i.Y);
        if (planLength > 0 && z2 - z1 > 0 && z2 - z1 < 2.1) {
            low = std::min(low, z1);
            high = std::max(high, z2);
        }
    }
    s.SectionBand[2] = static_cast<float>(std::max(1.0, high - level + 0.1));
    s.SectionBand[1] = static_cast<float>(std::min(-1.0, low - level - 0.1));

    const double zlo = std::min(plane[1][3], plane[2][3]);
    const double zhi = std::max(plane[1][3], plane[2][3]);
    double top = zhi + 2;
    top = std::max(top, std::floor(level + s.SectionBand[2]) + 2);
    double bottom = zlo - 2;
    bottom = std::max(bottom, std::nearbyint(level + s.SectionBand[1]) - 2);
    if (s.GridStep > 0 && s.Host().PlanSurfaceHeight() / s.GridStep > 30) {
        top = std::max(top, std::floor(static_cast<double>(s.GridStep)) + 1);
        bottom = std::min(bottom, 0.0);
    }
    s.Host().SetLevelSlider(ViewWindow::Plan,
                            {roundToInt(top * 100), roundToInt(bottom * 100), roundToInt(level * 100),
                             roundToInt((level + s.SectionBand[2]) * 100), roundToInt((level + s.SectionBand[1]) * 100)});

    if (mode != 0) {
        s.SectionOrientation[1] = -1;
        s.SectionOrientation[2] = 1;
        s.SectionOrientation[3] = 0;
        s.Host().SetLevelSlider(ViewWindow::Section, {200, -200, 0, roundToInt(s.SectionOrientation[2] * 100),
                                                      roundToInt(s.SectionOrientation[1] * 100)});
        const double dx = plane[2][1] - plane[1][1], dy = plane[2][2] - plane[1][2];
        s.SectionOrientation[0] = std::fabs(dy) < std::fabs(dx) ? 1.0f : 2.0f;
    }
}

bool ModelCanBeAnalysed(const ProgramState& s) { return s.MemberCount > 0 && s.JointCount > 0; }

void FitOpenViews(ProgramState& s)
{
    ViewHost& host = s.Host();
    if (s.ViewFlags[0] == 1) host.PlanZoomAll();
    if (s.ViewFlags[1] == 1) host.SectionZoomAll();
    if (s.ViewFlags[2] == 1) {
        s.WindowLayout[1] = 1;
        host.ComputeModelExtents();
        host.RenewScene3D();
    }
    // The analysis button follows the model, not the redraws of the plan and section views.
    host.SetModeButtonEnabled(1, ModelCanBeAnalysed(s));
}

}  // namespace kiv3d
