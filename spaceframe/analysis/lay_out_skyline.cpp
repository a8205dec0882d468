/*
 * Lays out the skyline (profile) storage of the stiffness system, then assembles the system into
 * it. LayOutSkyline finds, for each equation row, the last column a joint or element couples to
 * it. It turns those row ends into DiagonalAddress offsets, allocates the skyline, element
 * stiffness and load vectors, and draws the profile into the report's picture. AddToSkyline places
 * an upper-triangle term by those offsets. AssembleSystem runs after the layout and needs the
 * stiffness file open; it adds each element's stiffness and fixed-end forces, then the joint point
 * loads, joint loads and support springs.
 */
#include "spaceframe/analysis/lay_out_skyline.h"

#include "spaceframe/analysis/touch_pages.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kiv3d {

namespace {

constexpr int ProfileFillColour = 1;      // dark blue
constexpr int CouplingColour = 14;        // yellow
constexpr int ProfileOutlineColour = 12;  // red

// Maps an equation number to a picture coordinate with a 10-pixel margin, e.g. scale 0.5 and
// equation 7 give round(13.5), which is 14 under round-to-nearest-even.
int pixel(double scale, std::int64_t value) { return static_cast<int>(std::nearbyint(10 + scale * double(value))); }

// The joint's largest equation number, or 0 when none of its six directions has an equation.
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
    // Starts each row ending at its own diagonal, so a row nothing couples still stores one term.
    // The extra slots keep rowEnd[e - 1] valid up to e = n + 1 below.
    std::vector<std::int64_t> rowEnd(size + 10);
    for (std::size_t e = 0; e < rowEnd.size(); ++e)
        rowEnd[e] = static_cast<std::int64_t>(e);

    const int height = report.PictureHeight();
    const double h = std::nearbyint(height - 20.0);
    // Shrinks the plot only when the equations outnumber the picture's height less its two
    // 10-pixel margins, so the whole matrix fits.
    a.ProfilePlotScale = n > h ? h / n : 1.0;
    const double scale = a.ProfilePlotScale;
    a.Picture = ProfilePicture(report.PictureWidth(), height);
    ProfilePicture& picture = a.Picture;
    picture.FillBox(10, 10, pixel(scale, n), pixel(scale, n), ProfileFillColour);

    // Couplings within each joint.
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        // Every direction of a joint couples with every other, so each of its rows reaches at
        // least the joint's highest equation.
        const JointRecord& joint = s.JointTable[j];
        const std::int32_t highest = highestEquation(joint);
        for (int d = 1; d <= 6; ++d)
            if (joint.Equation[d] > 0)
                rowEnd[joint.Equation[d]] = std::max<std::int64_t>(rowEnd[joint.Equation[d]], highest);
    }
    // Couplings across each element, and their points in the picture.
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        // An element couples both its joints' directions, so each row of one end reaches the other
        // end's highest equation. Every pair of its 12 equation numbers is marked in the picture.
        const JointRecord& jointA = s.JointTable[s.AnalysisElementTable[e].JointI];
        const JointRecord& jointB = s.JointTable[s.AnalysisElementTable[e].JointJ];
        const std::int32_t highestA = highestEquation(jointA), highestB = highestEquation(jointB);
        for (int d = 1; d <= 6; ++d) {
            if (jointA.Equation[d] > 0)
                rowEnd[jointA.Equation[d]] = std::max<std::int64_t>(rowEnd[jointA.Equation[d]], highestB);
            if (jointB.Equation[d] > 0)
                rowEnd[jointB.Equation[d]] = std::max<std::int64_t>(rowEnd[jointB.Equation[d]], highestA);
        }
        std::int32_t numbers[12];
        for (int d = 1; d <= 6; ++d) {
            numbers[d - 1] = jointA.Equation[d];
            numbers[5 + d] = jointB.Equation[d];
        }
        for (const std::int32_t r : numbers)
            for (const std::int32_t c : numbers)
                picture.SetPixel(pixel(scale, r), pixel(scale, c), CouplingColour);
    }
    // Every row ends no earlier than the row before it.
    for (std::int32_t e = 2; e <= n; ++e)
        rowEnd[e] = std::max(rowEnd[e], rowEnd[e - 1]);

    // Row r occupies DiagonalAddress[r] .. DiagonalAddress[r + 1] - 1, its diagonal first and then
    // columns r + 1 .. rowEnd[r]. Address 0 is unused.
    a.DiagonalAddress.assign(size, 0);
    if (n >= 1)
        a.DiagonalAddress[1] = 1;
    // Adds the length of row e - 1. For example, n = 3 with row ends 2, 3, 3 gives addresses 1, 3,
    // 5 and 6, so SkylineSize is 6 and terms 1..5 are used.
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
        // Laid out as term (e - 1) * loadCases + c for loading c in 1..loadCases, so index 0 is
        // never written.
        a.LoadVectors.assign((static_cast<std::size_t>(n) + 10) * static_cast<std::size_t>(std::max(s.LoadCaseCount, 0)) + 1,
                             0.0);
    } catch (const std::bad_alloc&) {
        // Releases whatever was allocated before the failure, so the caller sees an empty system
        // rather than a partial one.
        a.SkylineMatrix = decltype(a.SkylineMatrix)();
        a.ElementStiffness = {};
        a.LoadVectors = {};
        return false;
    }

    TouchPages(a.SkylineMatrix.data(), a.SkylineMatrix.size(), a.Workers());

    // Outline of the stored profile: each row's last column, and its mirror.
    for (std::int32_t e = 1; e <= n; ++e) {
        const std::int64_t end = rowEnd[e];
        // The last row's segment runs to n + 1, the edge of the filled box.
        const std::int64_t nextEnd = e < n ? rowEnd[e + 1] : n + 1;
        picture.SetPixel(pixel(scale, end), pixel(scale, e), ProfileOutlineColour);
        // A horizontal step from this row's end to the next row's end, which the monotone row ends
        // keep to the right.
        picture.DrawLine(pixel(scale, end), pixel(scale, e), pixel(scale, nextEnd), pixel(scale, e),
                         ProfileOutlineColour);
        picture.SetPixel(pixel(scale, e), pixel(scale, end), ProfileOutlineColour);
    }
    report.ShowProfilePicture(picture);
    report.MoveProgressLine(10, pixel(scale, n), 10);
    return true;
}

void AddToSkyline(AnalysisState& a, double value, std::int32_t r, std::int32_t c)
{
    // Only the upper triangle is stored, so a term with r > c is dropped. Zero terms and
    // directions without an equation (number 0) add nothing.
    if (value == 0 || r <= 0 || c <= 0 || r > c || r > a.EquationCount || c > a.EquationCount)
        return;
    const std::int64_t address = a.DiagonalAddress[r] + (c - r);
    // A column beyond the row's laid-out end has no storage and is dropped.
    if (address >= a.DiagonalAddress[r + 1])
        return;
    a.SkylineMatrix[static_cast<std::size_t>(address)] += value;
}

bool AssembleSystem(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(StiffnessFileNumber);
    if (!file)
        return false;
    const int loadCases = s.LoadCaseCount;
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    // Loads on a direction without an equation, or on a loading beyond loadCases, are left out
    // here; loads_without_equations.h reports those on free directions.
    auto addLoad = [&](std::int32_t equation, int loading, double value) {
        if (equation > 0 && equation <= a.EquationCount && loading >= 1 && loading <= loadCases)
            a.LoadVectors[(static_cast<std::size_t>(equation) - 1) * lc + static_cast<std::size_t>(loading)] += value;
    };

    ElementMatrixRecord& record = a.CurrentElementMatrix;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        if (!file->Get(e, record))
            return false;
        const auto& eqA = s.JointTable[s.AnalysisElementTable[e].JointI].Equation;
        const auto& eqB = s.JointTable[s.AnalysisElementTable[e].JointJ].Equation;
        // The terms kept in double when the element matrices were built, else those of the record.
        const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
        // Uses the double-precision terms only when ElementStiffness is long enough to hold
        // element e's block.
        const double* kept = a.ElementStiffness.size() >= first + ElementStiffnessTerms ? &a.ElementStiffness[first]
                                                                                        : nullptr;
        auto K = [&](int i, int j) -> double { return kept ? kept[ElementStiffnessIndex(i, j)] : record.K(i, j); };
        for (int i = 1; i <= 6; ++i)
            for (int j = i; j <= 6; ++j)
                AddToSkyline(a, K(i, j), eqA[i], eqA[j]);
        // Both off-diagonal blocks are offered. AddToSkyline keeps whichever has the lower
        // equation as its row, so each coupling lands exactly once.
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                AddToSkyline(a, K(i, 6 + j), eqA[i], eqB[j]);
        for (int i = 1; i <= 6; ++i)
            for (int j = i; j <= 6; ++j)
                AddToSkyline(a, K(6 + i, 6 + j), eqB[i], eqB[j]);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                AddToSkyline(a, K(6 + i, j), eqB[i], eqA[j]);
        // Fixed-end forces exist in the record for at most MaxAnalysisLoadings loadings.
        for (int c = 1; c <= std::min(loadCases, MaxAnalysisLoadings); ++c) {
            for (int d = 1; d <= 6; ++d)
                addLoad(eqA[d], c, record.FE(d, c));
            for (int d = 1; d <= 6; ++d)
                addLoad(eqB[d], c, record.FE(6 + d, c));
        }
    }

    for (const JointPointLoad& load : a.JointPointLoads)
        for (int d = 1; d <= 6; ++d)
            addLoad(s.JointTable[load.Joint].Equation[d], load.Loading, load.Forces[d]);

    // Joint loads, up to the row whose joint is 0 (at most 10000 rows).
    const int lastRow = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    // JudgeHeldMotions reads this count to walk the same joint-load rows.
    a.JointLoadRowCount = lastRow;
    for (int row = 1; row <= lastRow; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[row];
        if (load.Joint == 0) {
            a.JointLoadRowCount = row - 1;
            break;
        }
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading > loadCases || load.Joint < 1 || load.Joint > s.JointCount)
            continue;
        const auto& eq = s.JointTable[load.Joint].Equation;
        // Joint loads enter the load vectors with Px, Py and the moments negated and Pz kept;
        // ForEachLoadPart reports parts with this same sign.
        addLoad(eq[1], loading, -load.Px);
        addLoad(eq[2], loading, -load.Py);
        addLoad(eq[3], loading, +load.Pz);
        addLoad(eq[4], loading, -load.Mx);
        addLoad(eq[5], loading, -load.My);
        addLoad(eq[6], loading, -load.Mz);
    }

    // Supports: a stiff spring on each restrained direction.
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (joint.Support == 0)
            continue;
        // Support 1 holds all six directions, support 2 the three translations, and any other
        // nonzero code direction 3 alone.
        const int from = joint.Support == 1 || joint.Support == 2 ? 1 : 3;
        const int to = joint.Support == 1 ? 6 : 3;
        for (int d = from; d <= to; ++d)
            AddToSkyline(a, 1e20, joint.Equation[d], joint.Equation[d]);
    }
    return true;
}

}  // namespace kiv3d
