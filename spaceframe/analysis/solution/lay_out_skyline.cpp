#include "spaceframe/analysis/solution/lay_out_skyline.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kiv3d {

namespace {

constexpr int ProfileFillColour = 1;      // dark blue
constexpr int CouplingColour = 14;        // yellow
constexpr int ProfileOutlineColour = 12;  // red

int pixel(double scale, std::int64_t value) { return static_cast<int>(std::nearbyint(10 + scale * double(value))); }

std::int32_t highestEquation(const JointRecord& joint)
{
    std::int32_t highest = 0;
    for (int d = 1; d <= 6; ++d)
        highest = std::max(highest, joint.Equation[d]);
    return highest;
}

}  // namespace

bool LayOutSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    const std::int32_t n = a.EquationCount;
    const std::size_t size = static_cast<std::size_t>(n) + 2;
    std::vector<std::int64_t> rowEnd(size + 10);
    for (std::size_t e = 0; e < rowEnd.size(); ++e)
        rowEnd[e] = static_cast<std::int64_t>(e);

    const int height = report.PictureHeight();
    const double h = std::nearbyint(height - 20.0);
    a.ProfilePlotScale = n > h ? h / n : 1.0;
    const double scale = a.ProfilePlotScale;
    a.Picture = ProfilePicture(report.PictureWidth(), height);
    ProfilePicture& picture = a.Picture;
    picture.FillBox(10, 10, pixel(scale, n), pixel(scale, n), ProfileFillColour);

    // Couplings within each joint.
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        const std::int32_t highest = highestEquation(joint);
        for (int d = 1; d <= 6; ++d)
            if (joint.Equation[d] > 0)
                rowEnd[joint.Equation[d]] = std::max<std::int64_t>(rowEnd[joint.Equation[d]], highest);
    }
    // Couplings across each element, and their points in the picture.
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const JointRecord& jointA = s.JointTable[s.AnalysisElementTable[e].JointI];
        const JointRecord& jointB = s.JointTable[s.AnalysisElementTable[e].JointJ];
        const std::int32_t highestA = highestEquation(jointA), highestB = highestEquation(jointB);
        for (int d = 1; d <= 6; ++d) {
            if (jointA.Equation[d] > 0)
                rowEnd[jointA.Equation[d]] = std::max<std::int64_t>(rowEnd[jointA.Equation[d]], highestB);
            if (jointB.Equation[d] > 0)
                rowEnd[jointB.Equation[d]] = std::max<std::int64_t>(rowEnd[jointB.Equation[d]], highestA);
        }
        // Every pair of the element's 12 equation numbers is a point; at the picture's scale they fall on a
        // few distinct pixel places, and each pair of places is drawn once.
        int places[12];
        int count = 0;
        for (int slot = 1; slot <= 12; ++slot) {
            const int place = pixel(scale, slot <= 6 ? jointA.Equation[slot] : jointB.Equation[slot - 6]);
            if (std::find(places, places + count, place) == places + count)
                places[count++] = place;
        }
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < count; ++c)
                picture.SetPixel(places[r], places[c], CouplingColour);
    }
    // Every row ends no earlier than the row before it.
    for (std::int32_t e = 2; e <= n; ++e)
        rowEnd[e] = std::max(rowEnd[e], rowEnd[e - 1]);

    a.DiagonalAddress.assign(size, 0);
    if (n >= 1)
        a.DiagonalAddress[1] = 1;
    for (std::int32_t e = 2; e <= n + 1; ++e)
        a.DiagonalAddress[e] = a.DiagonalAddress[e - 1] + (rowEnd[e - 1] - (e - 1) + 1);
    a.SkylineSize = n >= 1 ? a.DiagonalAddress[n + 1] : 0;

    try {
        // A new vector, not `= {}`: clearing keeps the old pages (and the last run's factor in them), and
        // growing within them constructs nothing, so the profile would start from the old terms.
        a.SkylineMatrix = decltype(a.SkylineMatrix)();
        a.SkylineMatrix.resize(static_cast<std::size_t>(a.SkylineSize) + 11);  // fresh zero pages
        a.ElementStiffness = {};
        a.ElementStiffness.resize(static_cast<std::size_t>(std::max(s.AnalysisElementCount, 0)) *
                                  ElementStiffnessTerms);  // fresh zero pages
        a.ElementFixedEndForces = decltype(a.ElementFixedEndForces)();
        a.ElementFixedEndForces.resize(static_cast<std::size_t>(std::max(s.AnalysisElementCount, 0)) * 12 *
                                       static_cast<std::size_t>(std::clamp(s.LoadCaseCount, 0, MaxAnalysisLoadings)));
        a.LoadVectors.assign((static_cast<std::size_t>(n) + 10) * static_cast<std::size_t>(std::max(s.LoadCaseCount, 0)) + 1,
                             0.0);
    } catch (const std::bad_alloc&) {
        a.SkylineMatrix = decltype(a.SkylineMatrix)();
        a.ElementStiffness = {};
        a.ElementFixedEndForces = {};
        a.LoadVectors = {};
        return false;
    }

    // Outline of the stored profile: each row's last column, and its mirror.
    for (std::int32_t e = 1; e <= n; ++e) {
        const std::int64_t end = rowEnd[e];
        const std::int64_t nextEnd = e < n ? rowEnd[e + 1] : n + 1;
        picture.SetPixel(pixel(scale, end), pixel(scale, e), ProfileOutlineColour);
        picture.DrawLine(pixel(scale, end), pixel(scale, e), pixel(scale, nextEnd), pixel(scale, e),
                         ProfileOutlineColour);
        picture.SetPixel(pixel(scale, e), pixel(scale, end), ProfileOutlineColour);
    }
    report.ShowProfilePicture(picture);
    report.MoveProgressLine(10, pixel(scale, n), 10);
    return true;
}

}  // namespace kiv3d
