#include "spaceframe/analysis/solution/lay_out_skyline.h"

#include "platform/mechanics/stiffness_against_supports.h"
#include "spaceframe/analysis/solution/touch_pages.h"
#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>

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

void AddToSkyline(AnalysisState& a, double value, std::int32_t r, std::int32_t c)
{
    if (value == 0 || r <= 0 || c <= 0 || r > c || r > a.EquationCount || c > a.EquationCount)
        return;
    const std::int64_t address = a.DiagonalAddress[r] + (c - r);
    if (address >= a.DiagonalAddress[r + 1])
        return;
    a.SkylineMatrix[static_cast<std::size_t>(address)] += value;
}

namespace {

// Records read from the ".STF" file at a time, and elements one thread decodes at a time.
constexpr std::int32_t AssemblyBatchElements = 1024;
constexpr std::int64_t DecodePieceElements = 16;
// Stored terms of one range of rows in the addition (2 MB): the elements that reach a range add into it
// at scattered places, which then stay in the cache.
constexpr std::int64_t RangeTerms = std::int64_t(1) << 18;

}  // namespace

bool AssembleSystem(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(StiffnessFileNumber);
    if (!file)
        return false;
    const int loadCases = s.LoadCaseCount;
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    auto addLoad = [&](std::int32_t equation, int loading, double value) {
        if (equation > 0 && equation <= a.EquationCount && loading >= 1 && loading <= loadCases)
            a.LoadVectors[(static_cast<std::size_t>(equation) - 1) * lc + static_cast<std::size_t>(loading)] += value;
    };

    // Each element's stiffness and fixed-end forces as kept in memory when the element matrices were
    // built; where they were not kept, the records are read back a batch at a time and decoded on all
    // threads.
    const std::int32_t elements = std::max(s.AnalysisElementCount, 0);
    const int fixedEndLoadings = std::max(std::min(loadCases, MaxAnalysisLoadings), 0);
    const std::size_t forcesPerElement = 12 * static_cast<std::size_t>(fixedEndLoadings);
    auto kept = [&](std::int32_t e) -> const double* {
        const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
        return a.ElementStiffness.size() >= first + ElementStiffnessTerms ? &a.ElementStiffness[first] : nullptr;
    };
    const bool allKept = elements == 0 || kept(elements) != nullptr;
    const bool forcesKept =
        allKept && a.ElementFixedEndForces.size() >= static_cast<std::size_t>(elements) * forcesPerElement;
    std::vector<float> fixedEnd(forcesKept ? 0 : static_cast<std::size_t>(elements) * forcesPerElement);
    const float* fixedEndForces = forcesKept ? a.ElementFixedEndForces.data() : fixedEnd.data();
    auto fixedEndOf = [&](std::int32_t e) {
        return fixedEndForces + (static_cast<std::size_t>(e) - 1) * forcesPerElement;
    };
    std::vector<float> recordStiffness(allKept ? 0 : static_cast<std::size_t>(elements) * 144);
    WorkerPool& workers = a.Workers();
    std::int32_t readable = forcesKept ? elements : 0;  // elements before the first record that cannot be read
    if (!forcesKept) {
        std::vector<std::byte> bytes(static_cast<std::size_t>(std::min(elements, AssemblyBatchElements)) *
                                     ElementMatrixRecordLength);
        for (std::int32_t first = 1; first <= elements; first += AssemblyBatchElements) {
            const std::int32_t count = std::min(AssemblyBatchElements, elements - first + 1);
            const std::int64_t whole = file->ReadRecords(
                first, std::span<std::byte>(bytes.data(), static_cast<std::size_t>(count) * ElementMatrixRecordLength));
            const std::int32_t usable = static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, 0, count));
            workers.ForEachPiece(usable, DecodePieceElements, [&](std::int64_t begin, std::int64_t end) {
                ElementMatrixRecord record;
                for (std::int64_t k = begin; k < end; ++k) {
                    DecodeRecord(std::span<const std::byte, ElementMatrixRecordLength>(
                                     bytes.data() + k * ElementMatrixRecordLength, ElementMatrixRecordLength),
                                 record);
                    const std::size_t e = static_cast<std::size_t>(first + k);
                    float* forces = fixedEnd.data() + (e - 1) * forcesPerElement;
                    for (int c = 1; c <= fixedEndLoadings; ++c)
                        for (int slot = 1; slot <= 12; ++slot)
                            forces[(c - 1) * 12 + (slot - 1)] = record.FE(slot, c);
                    if (!allKept)
                        for (int i = 1; i <= 12; ++i)
                            for (int j = 1; j <= 12; ++j)
                                recordStiffness[(e - 1) * 144 + (i - 1) * 12 + (j - 1)] = record.K(i, j);
                    if (e == static_cast<std::size_t>(elements))
                        a.CurrentElementMatrix = record;  // what the last element leaves in memory
                }
            });
            readable += usable;
            if (usable < count)
                break;  // the elements before the missing record are still added; the run then fails
        }
    }

    // The additions, shared out by ranges of rows small enough to stay in the processor's cache: each
    // thread adds the terms and loads of its own rows, going through the elements that reach them in
    // order, so every term sums its parts in the order one thread would.
    const std::int32_t n = a.EquationCount;
    const std::int64_t* diagonal = a.DiagonalAddress.data();
    double* matrix = a.SkylineMatrix.data();
    std::vector<std::int32_t> rangeStart{1};  // range k holds the rows rangeStart[k] .. rangeStart[k + 1] - 1
    for (std::int32_t r = 1; r < n; ++r)
        if (diagonal[r + 1] / RangeTerms != diagonal[rangeStart.back()] / RangeTerms)
            rangeStart.push_back(r + 1);  // the range's terms reach into the next block of RangeTerms
    rangeStart.push_back(n + 1);
    const std::int64_t ranges = n <= 0 ? 0 : static_cast<std::int64_t>(rangeStart.size()) - 1;
    std::vector<std::int32_t> rangeOfRow(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    for (std::int64_t k = 0; k < ranges; ++k)
        for (std::int32_t r = rangeStart[k]; r < rangeStart[k + 1]; ++r)
            rangeOfRow[r] = static_cast<std::int32_t>(k);

    // The elements reaching each range, in ascending order: elementsOf[firstOf[k] .. firstOf[k + 1]).
    auto equationsOf = [&](std::int32_t e, std::int32_t (&eqA)[7], std::int32_t (&eqB)[7]) {
        const JointRecord& jointA = s.JointTable[s.AnalysisElementTable[e].JointI];
        const JointRecord& jointB = s.JointTable[s.AnalysisElementTable[e].JointJ];
        for (int d = 1; d <= 6; ++d) {
            eqA[d] = jointA.Equation[d];
            eqB[d] = jointB.Equation[d];
        }
    };
    auto forEachRangeOf = [&](std::int32_t e, auto&& visit) {
        std::int32_t eqA[7] = {}, eqB[7] = {}, reached[12];
        equationsOf(e, eqA, eqB);
        int count = 0;
        for (int slot = 1; slot <= 12; ++slot) {
            const std::int32_t row = slot <= 6 ? eqA[slot] : eqB[slot - 6];
            if (row < 1 || row > n)
                continue;
            const std::int32_t range = rangeOfRow[row];
            if (std::find(reached, reached + count, range) == reached + count) {
                reached[count++] = range;
                visit(range);
            }
        }
    };
    std::vector<std::int64_t> firstOf(static_cast<std::size_t>(ranges) + 1, 0);
    for (std::int32_t e = 1; e <= readable; ++e)
        forEachRangeOf(e, [&](std::int32_t range) { ++firstOf[static_cast<std::size_t>(range) + 1]; });
    for (std::int64_t k = 0; k < ranges; ++k)
        firstOf[k + 1] += firstOf[k];
    std::vector<std::int32_t> elementsOf(static_cast<std::size_t>(firstOf[ranges]));
    {
        std::vector<std::int64_t> next(firstOf.begin(), firstOf.end() - 1);
        for (std::int32_t e = 1; e <= readable; ++e)
            forEachRangeOf(e, [&](std::int32_t range) { elementsOf[static_cast<std::size_t>(next[range]++)] = e; });
    }

    workers.ForEachPiece(ranges, 1, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t range = begin; range < end; ++range) {
            const std::int32_t low = rangeStart[range], high = rangeStart[range + 1];  // rows low .. high - 1
            // The profile's pages come from the system here, the first time they are written: taken a
            // range at a time, they are still in the cache when the range's terms go in.
            PopulatePages(matrix, static_cast<std::size_t>(diagonal[low]), static_cast<std::size_t>(diagonal[high]));
            auto inRange = [&](std::int32_t row) { return row >= low && row < high; };
            // AddToSkyline for the rows of this range.
            auto addTerm = [&](double value, std::int32_t r, std::int32_t c) {
                if (value == 0 || r < low || r >= high || c < r || c > n)
                    return;
                const std::int64_t address = diagonal[r] + (c - r);
                if (address < diagonal[r + 1])
                    matrix[address] += value;
            };
            auto addElement = [&](const auto& K, const std::int32_t (&eqA)[7], const std::int32_t (&eqB)[7]) {
                for (int i = 1; i <= 6; ++i)
                    for (int j = i; j <= 6; ++j)
                        addTerm(K(i, j), eqA[i], eqA[j]);
                for (int i = 1; i <= 6; ++i)
                    for (int j = 1; j <= 6; ++j)
                        addTerm(K(i, 6 + j), eqA[i], eqB[j]);
                for (int i = 1; i <= 6; ++i)
                    for (int j = i; j <= 6; ++j)
                        addTerm(K(6 + i, 6 + j), eqB[i], eqB[j]);
                for (int i = 1; i <= 6; ++i)
                    for (int j = 1; j <= 6; ++j)
                        addTerm(K(6 + i, j), eqB[i], eqA[j]);
            };
            for (std::int64_t k = firstOf[range]; k < firstOf[range + 1]; ++k) {
                const std::int32_t e = elementsOf[static_cast<std::size_t>(k)];
                std::int32_t eqA[7] = {}, eqB[7] = {};
                equationsOf(e, eqA, eqB);
                // The terms kept in double when the element matrices were built, else those of the record.
                if (const double* terms = kept(e)) {
                    addElement([terms](int i, int j) { return terms[ElementStiffnessIndex(i, j)]; }, eqA, eqB);
                } else {
                    const float* recordTerms = recordStiffness.data() + (static_cast<std::size_t>(e) - 1) * 144;
                    addElement([recordTerms](int i, int j) { return double(recordTerms[(i - 1) * 12 + (j - 1)]); },
                               eqA, eqB);
                }
                const float* forces = fixedEndOf(e);
                for (int c = 1; c <= fixedEndLoadings; ++c) {
                    for (int d = 1; d <= 6; ++d)
                        if (inRange(eqA[d]))
                            addLoad(eqA[d], c, forces[(c - 1) * 12 + (d - 1)]);
                    for (int d = 1; d <= 6; ++d)
                        if (inRange(eqB[d]))
                            addLoad(eqB[d], c, forces[(c - 1) * 12 + 6 + (d - 1)]);
                }
            }
        }
    });
    if (readable < elements)
        return false;

    for (const JointPointLoad& load : a.JointPointLoads)
        for (int d = 1; d <= 6; ++d)
            addLoad(s.JointTable[load.Joint].Equation[d], load.Loading, load.Forces[d]);

    // Joint loads, up to the row whose joint is 0 (at most 10000 rows).
    const int lastRow = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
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
        addLoad(eq[1], loading, -load.Px);
        addLoad(eq[2], loading, -load.Py);
        addLoad(eq[3], loading, +load.Pz);
        addLoad(eq[4], loading, -load.Mx);
        addLoad(eq[5], loading, -load.My);
        addLoad(eq[6], loading, -load.Mz);
    }

    // Supports: a stiff spring on each restrained direction. What the elements put on its diagonal before
    // the spring goes in is judged against the spring on the way.
    a.TooStiffForSupport.clear();
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        if (joint.Support == 0)
            continue;
        const auto held = SupportRestraints(joint.Support);
        for (int d = 1; d <= 6; ++d) {
            const std::int32_t e = joint.Equation[d];
            if (!held[static_cast<std::size_t>(d)] || e < 1 || e > a.EquationCount)
                continue;
            if (platform::mechanics::TooStiffForSpring(a.SkylineMatrix[static_cast<std::size_t>(a.DiagonalAddress[e])], SupportSpring))
                a.TooStiffForSupport.push_back({j, d});
            AddToSkyline(a, SupportSpring, e, e);
        }
    }
    return true;
}

}  // namespace kiv3d
