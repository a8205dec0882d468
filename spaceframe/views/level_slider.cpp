/*
 * Turns released slider values, given in centimetres, into the view-plane state in ProgramState,
 * without redrawing. The plan slider sets the plan level and its height band, marks the joints
 * inside the band, and can refit the slider's range. The section slider sets the depth band and
 * shifts the section line sideways. Choosing a plane by a member sets the section line and plan
 * level from that member's ends. All three write the same shared arrays: SectionBand, SectionPlane
 * and SectionOrientation.
 */
#include "spaceframe/views/level_slider.h"

#include "spaceframe/model/fit_view_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv3d {
namespace {

// Rounds to the nearest integer and saturates at the int limits. A NaN fails the first test, so it
// gives the minimum int.
int RoundedCentimetres(double value)
{
    const double r = std::nearbyint(value);
    if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

}  // namespace

SliderValues PlanSliderChange(ProgramState& s, const SliderValues& slider, double canvasHeight, bool allPressed)
{
    SliderValues out = slider;
    // Slider values are centimetres; for example, Level 350 becomes 3.5 m.
    const double level = slider.Level / 100.0, upper = slider.UpperValue / 100.0, lower = slider.LowerValue / 100.0;
    s.SectionBand[2] = static_cast<float>(upper - level);
    s.SectionBand[1] = static_cast<float>(lower - level);
    auto& plane = s.SectionPlane;
    // Shifts both ends of the line (element 3 is their Z) so that their mean height equals the
    // level. For example, ends at 3.0 and 4.0 with level 4.5 give a shift of 1.0, and the ends
    // move to 4.0 and 5.0.
    const double shift = level - (static_cast<double>(plane[1][3]) + plane[2][3]) / 2;
    plane[1][3] = static_cast<float>(plane[1][3] + shift);
    plane[2][3] = static_cast<float>(plane[2][3] + shift);

    // The band runs from the lower end plus the lower offset up to the higher end plus the upper
    // offset.
    const double lo = std::min(plane[1][3], plane[2][3]) + static_cast<double>(s.SectionBand[1]);
    const double hi = std::max(plane[1][3], plane[2][3]) + static_cast<double>(s.SectionBand[2]);
    // Starting both at 5 means top is never below 5 and lowest is never above 5, even when there
    // are no joints.
    float top = 5, lowest = 5;
    for (int j = 1; j <= s.JointCount; ++j) {
        JointRecord& joint = s.JointTable[j];
        top = std::max(top, joint.Z);
        lowest = std::min(lowest, joint.Z);
        joint.InPlanBand = lo <= joint.Z && joint.Z <= hi ? 1 : 0;
    }
    s.GridStep = top;  // the model's top height, never below 5

    // For example, a 600 px canvas and a 10 m top give 60 px per metre, so the range is refitted.
    const double pixelsPerMetre = canvasHeight / top;
    if (allPressed || pixelsPerMetre > 30) {
        // The next whole metre above the top; for example, 9.4 gives 10, so Max is raised to 1000
        // only if it is smaller.
        const double topMetres = std::floor(top) + 1;
        const double bottom = lowest - (allPressed ? 1.0 : 0.0);
        if (out.Max < topMetres * 100) out.Max = RoundedCentimetres(topMetres * 100);
        out.Min = RoundedCentimetres(bottom * 100);
        // The slider keeps its lower handle between Min and Level - 50.
        out.LowerValue = std::min(std::max(out.LowerValue, out.Min), out.Level - 50);
        // When Min was above Level − 50, the clamp above left LowerValue below Min, so Min follows
        // it down.
        if (out.LowerValue < out.Min) out.Min = out.LowerValue;
    }
    if (allPressed) {
        s.SectionBand[2] = static_cast<float>(top - level);
        s.SectionBand[1] = static_cast<float>(lowest - level);
        out.UpperValue = RoundedCentimetres(top * 100.0 + 0.1);
        out.LowerValue = RoundedCentimetres(lowest * 100.0 - 0.1);
        // With "ALL", every joint counts as in the band, whatever lo and hi say.
        for (int j = 1; j <= s.JointCount; ++j) s.JointTable[j].InPlanBand = 1;
    }
    return out;
}

void SectionSliderChange(ProgramState& s, const SliderValues& slider)
{
    const double level = slider.Level / 100.0;
    // Band offsets are in metres relative to the level; element 3 keeps the level for the next
    // change.
    s.SectionOrientation[2] = static_cast<float>((slider.UpperValue - slider.Level) / 100.0);
    s.SectionOrientation[1] = static_cast<float>((slider.LowerValue - slider.Level) / 100.0);
    // Only the change since the last release moves the line; for example, going from 2.0 to 2.5
    // moves it 0.5 m.
    const double shift = level - s.SectionOrientation[3];
    s.SectionOrientation[3] = static_cast<float>(level);
    auto& plane = s.SectionPlane;
    const int across = s.SectionOrientation[0] == 1.0f ? 2 : 1;  // Y for a line along X, else X
    plane[1][across] = static_cast<float>(plane[1][across] + shift);
    plane[2][across] = static_cast<float>(plane[2][across] + shift);
}

bool ChoosePlaneByMember(ProgramState& s, int member)
{
    // An out-of-range member number or joint reference is refused before any state is touched.
    if (member < 1 || member > s.MemberCount) return false;
    const MemberRecord& m = s.MemberTable[member];
    if (m.JointI < 1 || m.JointI > s.JointCount || m.JointJ < 1 || m.JointJ > s.JointCount) return false;
    const JointRecord& i = s.JointTable[m.JointI];
    const JointRecord& j = s.JointTable[m.JointJ];
    const double dx = j.X - i.X, dy = j.Y - i.Y, dz = j.Z - i.Z;
    // A member mostly vertical is refused; for example, dz 3 against dx 1 and dy 0.
    if (std::fabs(dz) > std::fabs(dx) && std::fabs(dz) > std::fabs(dy)) return false;
    // Reached only when dz does not dominate, so here the two ends coincide.
    if (dx == 0 && dy == 0) return false;
    // The band is set to 1 m on each side of the new plane.
    s.SectionBand[1] = -1;
    s.SectionBand[2] = 1;
    auto& plane = s.SectionPlane;
    // Element 0 of each end row is kept; X, Y and Z are taken from the member's ends.
    plane[1] = {plane[1][0], i.X, i.Y, i.Z};
    plane[2] = {plane[2][0], j.X, j.Y, j.Z};
    // The plan level becomes the member's mean height.
    plane[0][3] = (i.Z + j.Z) / 2;
    FitViewWindows(s, 1);
    return true;
}

}  // namespace kiv3d
